// Writing the delivery file of declarations of 1,000 and 10,000 month
// debts, each paid by one DARF: against each other, and the larger one
// against a bare read of the rows that its file carries.
#include "ApoioBench.h"
#include "DeclaracaoBench.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Each writing and reading time is the best of five runs.
constexpr int Repeticoes = 5;

// Reads every column of every row.
bool leTudo(const QSqlDatabase& banco, const QString& sql, qint64 id)
{
    QSqlQuery q(banco);
    // Forward-only, since the rows are read once and in order.
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(id);
    if (!q.exec())
        return false;
    const int colunas = q.record().count();
    while (q.next())
        for (int c = 0; c < colunas; ++c)
            q.value(c);
    return true;
}

bool leDeclaracao(const QSqlDatabase& banco, qint64 id)
{
    // Three result sets for the declaration: the declaration joined with its representatives, its
    // debts, and their DARF payments.
    return leTudo(banco,
                  QStringLiteral("SELECT * FROM DECLARACAO INNER JOIN REPRESENTANTE_RESPONSAVEL "
                                 "ON DECLARACAO.Id_Declaracao = REPRESENTANTE_RESPONSAVEL.Id_Declaracao "
                                 "WHERE DECLARACAO.Id_Declaracao = ?"),
                  id)
        && leTudo(banco, QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ?"), id)
        && leTudo(banco,
                  QStringLiteral("SELECT P.* FROM PAGAMENTO_COM_DARF P INNER JOIN DEBITO D "
                                 "ON P.Id_Debito = D.Id_Debito WHERE D.Id_Declaracao = ?"),
                  id);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    QTemporaryDir pasta;
    if (!banco.isOpen() || !pasta.isValid())
        return 2;
    // Both declarations go into the same database, under different CNPJs.
    const qint64 mil = criaDeclaracao(banco, QStringLiteral("11222333000181"), 1000);
    const qint64 dezMil = criaDeclaracao(banco, QStringLiteral("44555666000100"), 10000);
    if (mil == 0 || dezMil == 0)
        return 2;

    // Each run overwrites the same file in the temporary folder.
    const qint64 tMil = MelhorTempo(Repeticoes, [&] { return grava(banco, mil, pasta.filePath(QStringLiteral("mil.dec"))); });
    const qint64 tDezMil = MelhorTempo(Repeticoes, [&] { return grava(banco, dezMil, pasta.filePath(QStringLiteral("dezmil.dec"))); });
    const qint64 tLeitura = MelhorTempo(Repeticoes, [&] { return leDeclaracao(banco, dezMil); });
    // A failed run gives -1 and stops with exit 2, before any ratio is printed.
    if (tMil <= 0 || tDezMil <= 0 || tLeitura <= 0)
        return 2;

    // Writing 10,000 debts may take up to three times the bare read of the same rows.
    bool dentro = ConfereRazao("write 10k debts / bare SELECT of their rows", tDezMil, tLeitura, 3);
    // Ten times the debts may cost up to twelve times the time; dentro is placed last so this
    // check prints even after the first one fails.
    dentro = ConfereRazao("write 10k debts / write 1k debts", tDezMil, tMil, 12) && dentro;
    return dentro ? 0 : 1;
}
