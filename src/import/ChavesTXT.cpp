#include "ChavesTXT.h"

#include "Motor.h"
#include "TextoJson.h"
#include "Transacao.h"

#include <QSqlQuery>
#include <QStringList>

QString ChaveRegistroTXT(const QString& registro)
{
    if (registro.startsWith(QLatin1String("R02")) || registro.startsWith(QLatin1String("R03")))
        return (registro.left(31).leftJustified(31, ' ') + QString(39, '0')).trimmed();
    return QStringView(registro).left(70).trimmed().toString();
}

void GravaChaveTXT(Importacao& imp, const QString& registro)
{
    imp.estado.Chaves.insert(ChaveRegistroTXT(registro));
}

int VerificaDuplicataTXT(const Importacao& imp, const QString& chave)
{
    return imp.estado.Chaves.contains(chave.trimmed()) ? 1 : 0;
}

namespace {

// The keys as a JSON array of strings, for json_each.
QString ListaJson(const QSet<QString>& chaves)
{
    QString json;
    json.reserve(chaves.size() * 74 + 2);
    json += u'[';
    for (const QString& chave : chaves) {
        if (json.size() > 1)
            json += u',';
        AcrescentaTextoJson(json, chave);
    }
    json += u']';
    return json;
}

} // namespace

QSqlError EscreveChavesTXT(const QSqlDatabase& banco, qint64 idDeclaracao, const QSet<QString>& chaves)
{
    Transacao t(banco);
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("DELETE FROM CHAVES_TXT")))
        return q.lastError();
    // In the index's order the rows go in at its end rather than all over it;
    // one statement unpacks them all from a bound array, as a statement per
    // key costs as much as the key's row.
    if (!q.prepare(QStringLiteral("INSERT INTO CHAVES_TXT (Id_Declaracao, Co_Chave) SELECT ?, value FROM %1 "
                                  "ORDER BY value")
                       .arg(MotorDe(banco).valoresDeLista())))
        return q.lastError();
    q.addBindValue(idDeclaracao);
    q.addBindValue(ListaJson(chaves));
    if (!q.exec())
        return q.lastError();
    return t.confirma() ? QSqlError() : banco.lastError();
}
