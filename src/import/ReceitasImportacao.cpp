/*
 * Answers revenue-code questions over the run's Tributos map. The first time it is needed, it
 * builds a cache inside the state that maps each code's first four characters to the tax groups
 * found under them.
 */
#include "ReceitasImportacao.h"

namespace {

const QHash<QString, QSet<QString>>& GruposPorReceita4(EstadoImportacao& e)
{
    // The cache is filled only while it is empty and is reused on every later call.
    if (e.GruposPorReceita4.isEmpty())
        for (auto t = e.Tributos.constBegin(); t != e.Tributos.constEnd(); ++t)
            e.GruposPorReceita4[t.key().left(4)].insert(t->In_Grupo_Tributo);
    return e.GruposPorReceita4;
}

} // namespace

bool ReceitaExiste(EstadoImportacao& e, const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return false;
    // Four-character codes are answered from the cache. Other lengths scan every key for the
    // prefix, so "2089" matches "208901".
    if (c.size() == 4)
        return GruposPorReceita4(e).contains(c);
    for (auto t = e.Tributos.constBegin(); t != e.Tributos.constEnd(); ++t)
        if (t.key().startsWith(c))
            return true;
    return false;
}

bool ReceitaDoGrupo(EstadoImportacao& e, const QString& codigo, const QString& grupo)
{
    // An unknown prefix gives an empty set and so false. A code shorter than four characters is
    // looked up by its whole text.
    return GruposPorReceita4(e).value(codigo.trimmed().left(4)).contains(grupo);
}
