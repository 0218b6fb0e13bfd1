/*
 * Copies one table's rows between connections by reading them in row order and feeding them to
 * InsercaoEmLotes, which writes them in batches and counts what it has written. The optional
 * callback hears that count only when it grows.
 */
#include "CopiaLinhas.h"

#include "InsercaoEmLotes.h"
#include "Motor.h"

#include <QSqlQuery>

namespace {

QString listaColunas(const Motor& motor, const QStringList& colunas)
{
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << motor.nomeSql(c);
    return nomes.join(',');
}

} // namespace

QSqlError CopiaLinhas(const QSqlDatabase& origem, const QSqlDatabase& destino, const QString& tabela,
                      const QStringList& colunas, const std::function<void(qint64)>& linhasCopiadas)
{
    const Motor& de = MotorDe(origem);
    QSqlQuery le(origem);
    le.setForwardOnly(true);
    if (!le.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                     .arg(listaColunas(de, colunas), de.nomeSql(tabela), de.colunaLinha(origem, tabela))))
        return le.lastError();
    InsercaoEmLotes insercao(destino, tabela, colunas);
    qint64 avisadas = 0;
    const auto avisa = [&] {
        if (linhasCopiadas && insercao.gravadas() != avisadas)
            linhasCopiadas(avisadas = insercao.gravadas());
    };
    while (le.next()) {
        QVariantList linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha << le.value(i);
        if (!insercao.acrescenta(linha))
            return insercao.erro();
        avisa();
    }
    // next() also returns false on a read error, so the end of the loop must be checked here
    // before the last batch is written.
    if (le.lastError().isValid())
        return le.lastError();
    // Flushes the rows still held in the last, partial batch.
    if (!insercao.grava())
        return insercao.erro();
    avisa();
    return {};
}
