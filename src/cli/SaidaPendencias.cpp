/*
 * Formats one pendency as text, CSV or a JSON line. The CSV and JSON forms share the field order
 * of Campos.
 */
#include "SaidaPendencias.h"

#include "Formatacao.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList Campos(const PendenciaCli& p)
{
    // Must follow the order of CabecalhoCsv, because LinhaJson pairs the header's keys with these
    // fields by position.
    return {p.cnpj, p.mes, p.codigo, p.tipo, p.pasta, p.ficha, p.local, p.mensagem};
}

} // namespace

QString EmUmaLinha(const QString& texto, const QString& separador)
{
    static const QRegularExpression quebra(QStringLiteral("[\r\n]+"));
    QStringList partes;
    // For example, "a\r\n\r\n  b " gives "a" and "b", which are then joined by the separator.
    for (const QString& parte : texto.split(quebra)) {
        if (const QString limpa = parte.simplified(); !limpa.isEmpty())
            partes << limpa;
    }
    return partes.join(separador);
}

QString LinhaCsv(const PendenciaCli& p)
{
    QStringList campos;
    for (const QString& c : Campos(p))
        campos << Formatacao::CampoCsv(c);
    return campos.join(';');
}

QString LinhaJson(const PendenciaCli& p)
{
    const QStringList chaves = CabecalhoCsv.split(';');
    const QStringList campos = Campos(p);
    QJsonObject objeto;
    for (int i = 0; i < chaves.size(); ++i)
        objeto.insert(chaves[i], campos[i]);
    return QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

QString LinhaTexto(const PendenciaCli& p)
{
    // The type is padded to five characters, so ERRO and AVISO lines line up.
    return p.tipo.leftJustified(5) + ' ' + p.codigo + ' ' + p.local + QStringLiteral(": ") + p.mensagem;
}
