/*
 * Computes a digest over a fixed list of tables, each read in row-key order, so the same content
 * gives the same digest from run to run. The table name and an "R" marker before each row keep
 * tables and rows apart. acrescenta encodes each value with a type tag and, for texts, a length,
 * so neighbouring values keep their boundaries. The verification command compares this digest with
 * the one it saved to decide whether to verify again.
 */
#include "MarcaPendencias.h"

#include "Motor.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Each filter has one placeholder, bound to idDeclaracao; the lower tables reach the declaration
// through its debts and then its quotas.
const QString DaDeclaracao = QStringLiteral("Id_Declaracao = ?");
const QString DosDebitos = QStringLiteral("Id_Debito IN (SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?)");
const QString DasQuotas = QStringLiteral(
    "Id_Quota IN (SELECT Id_Quota FROM QUOTA WHERE Id_Debito IN "
    "(SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?))");

struct Leitura {
    const char* tabela;
    const QString* filtro; // nullptr: the whole table
};

// Every table whose rows the verification reads and the program changes.
const Leitura Leituras[] = {
    {"DECLARACAO", &DaDeclaracao},
    {"REPRESENTANTE_RESPONSAVEL", &DaDeclaracao},
    {"APURACAO_CREDITO_SEM_CUSTO", &DaDeclaracao},
    {"APURACAO_CREDITO_COM_CUSTO", &DaDeclaracao},
    {"DEBITO", &DaDeclaracao},
    {"PAGAMENTO_COM_DARF", &DosDebitos},
    {"COMPENSACAO_COM_DARF", &DosDebitos},
    {"COMPENSACAO_SEM_DARF", &DosDebitos},
    {"SUSPENSAO", &DosDebitos},
    {"PARCELAMENTO_FORMALIZADO", &DosDebitos},
    {"DEDUCAO_COM_DARF", &DosDebitos},
    {"QUOTA", &DosDebitos},
    {"QUOTA_PAGAMENTO_COM_DARF", &DasQuotas},
    {"QUOTA_COMPENSACAO_COM_DARF", &DasQuotas},
    {"QUOTA_COMPENSACAO_SEM_DARF", &DasQuotas},
    {"TRIBUTO", nullptr},
    {"ERRO", nullptr},
};

// Each value with its kind and size, so that no two different rows read as
// the same bytes; texts and numbers as they are held, without conversion.
void acrescenta(QCryptographicHash& hash, const QVariant& valor)
{
    // A null value gets tag -1 and number 0, apart from a non-null zero. Non-strings start with
    // the negative tag -1 - tipo, while strings start with a length of zero or more, so a number
    // never reads as a string prefix.
    const int tipo = valor.isNull() ? 0 : valor.typeId();
    if (tipo == QMetaType::QString) {
        const QString texto = valor.toString();
        // The byte length goes before the UTF-16 data, so "ab"+"c" and "a"+"bc" hash differently.
        const qsizetype bytes = texto.size() * qsizetype(sizeof(QChar));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&bytes), sizeof bytes));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(texto.constData()), bytes));
        return;
    }
    const qint64 numero = tipo == 0 ? 0 : valor.toLongLong();
    const qint64 partes[] = {-1 - tipo, numero};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(partes), sizeof partes));
    // toLongLong alone would drop a double's fraction or a byte array's contents, so these also
    // add their byte form.
    if (tipo == QMetaType::Double || tipo == QMetaType::QByteArray)
        hash.addData(valor.toByteArray());
}

} // namespace

QByteArray MarcaPendencias(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro)
{
    // Blake2b: as safe against two contents meeting as SHA-256, and four
    // times faster in Qt's implementation.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    // The table order is part of the digest: reordering Leituras changes every digest, and each
    // saved mark then fails once, forcing one new verification.
    for (const Leitura& l : Leituras) {
        QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(l.tabela);
        if (l.filtro)
            sql += QStringLiteral(" WHERE ") + *l.filtro;
        // Rows are ordered by the table's row column, so the same rows are hashed in the same
        // order each time.
        q.prepare(sql + QStringLiteral(" ORDER BY ") + MotorDe(banco).colunaLinha(banco, QLatin1String(l.tabela)));
        if (l.filtro)
            q.addBindValue(idDeclaracao);
        // Any read error returns an empty digest. listaAtual never accepts an empty saved mark,
        // and a saved mark never equals an empty fresh one, so the next run verifies again.
        if (!q.exec()) {
            if (erro)
                *erro = q.lastError();
            return {};
        }
        // The name is hashed before the rows, so rows cannot shift between tables unnoticed and an
        // empty table still adds to the digest.
        hash.addData(QByteArrayView(l.tabela));
        const int colunas = q.record().count();
        while (q.next()) {
            hash.addData(QByteArrayView("R", 1));
            for (int i = 0; i < colunas; ++i)
                acrescenta(hash, q.value(i));
        }
    }
    return hash.result();
}
