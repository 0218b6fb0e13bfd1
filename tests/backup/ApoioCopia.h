#pragma once
// Fixtures of the backup tests: a small declaration with a row in every
// table of the file, its rows for comparison, and files sealed with a
// checksum computed straight from zlib.
#include <QByteArray>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

struct DeclaracaoFixture {
    qint64 declaracao = -1;
    qint64 debito = -1;
    qint64 quota = -1;
};

// The user revenue code the fixture's debt uses (In_KWD '1').
inline const QString ReceitaUsuario = QStringLiteral("9991");

// Every table gets a row; the debt's Va_Debito is -1,5 and the company name
// has accents. Values come from the column's position so each differs.
DeclaracaoFixture InsereDeclaracaoCopia(const QSqlDatabase& banco, const QString& cnpj = QStringLiteral("11222333000181"),
                                        const QString& mofg = QStringLiteral("201602"), bool retificadora = false);
// A debt of the declaration with its instalment row only.
qint64 InsereDebitoSimples(const QSqlDatabase& banco, qint64 idDeclaracao, int n);

// The rows of a declaration, table by table, without the keys that a
// restore gives anew and without its operation marks; sorted.
QStringList LinhasDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao);
// Counts of every table of the file, to show nothing was stored.
QString ContagemTabelas(const QSqlDatabase& banco);

// Joins the lines with CR LF, ends them with the trailer's character 26 and
// writes the running checksum into the header (the record checksum chaining
// of the delivery files, computed here with zlib alone).
QByteArray SelaCopia(const QList<QByteArray>& linhas);
// The checksum a sealed file should carry, computed the same way.
QByteArray ChecksumZlib(const QByteArray& arquivo);
QList<QByteArray> LinhasDe(const QByteArray& arquivo);
QByteArray LeArquivoTeste(const QString& caminho);
