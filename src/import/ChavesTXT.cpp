#include "ChavesTXT.h"

#include "Transacao.h"

#include <QSqlQuery>

QString ChaveRegistroTXT(const QString& registro)
{
    if (registro.startsWith(QLatin1String("R02")) || registro.startsWith(QLatin1String("R03")))
        return (registro.left(31).leftJustified(31, ' ') + QString(39, '0')).trimmed();
    return registro.left(70).trimmed();
}

void GravaChaveTXT(Importacao& imp, const QString& registro)
{
    imp.estado.Chaves.insert(ChaveRegistroTXT(registro));
}

int VerificaDuplicataTXT(const Importacao& imp, const QString& chave)
{
    return imp.estado.Chaves.contains(chave.trimmed()) ? 1 : 0;
}

QSqlError EscreveChavesTXT(const QSqlDatabase& banco, qint64 idDeclaracao, const QSet<QString>& chaves)
{
    Transacao t(banco);
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("DELETE FROM CHAVES_TXT")))
        return q.lastError();
    if (!q.prepare(QStringLiteral("INSERT INTO CHAVES_TXT (Id_Declaracao, Co_Chave) VALUES (?, ?)")))
        return q.lastError();
    for (const QString& chave : chaves) {
        q.addBindValue(idDeclaracao);
        q.addBindValue(chave);
        if (!q.exec())
            return q.lastError();
    }
    return t.confirma() ? QSqlError() : banco.lastError();
}
