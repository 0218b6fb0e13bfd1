#include "CopiaLinhas.h"

#include "Motor.h"

#include <QSqlQuery>

namespace {

// Bound values per INSERT stay well below either engine's limit.
constexpr int LinhasPorInsercao = 200;
constexpr int ValoresPorInsercao = 30000;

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
    const Motor& para = MotorDe(destino);
    QSqlQuery le(origem);
    le.setForwardOnly(true);
    if (!le.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                     .arg(listaColunas(de, colunas), de.nomeSql(tabela), de.colunaLinha(origem, tabela))))
        return le.lastError();
    const int porInsercao = qMax(1, qMin(LinhasPorInsercao, ValoresPorInsercao / int(qMax(qsizetype(1), colunas.size()))));
    const QString marcas = '(' + QStringList(colunas.size(), QStringLiteral("?")).join(',') + ')';
    const QString inicio =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(para.nomeSql(tabela), listaColunas(para, colunas));
    QVariantList valores;
    int linhas = 0;
    qint64 copiadas = 0;
    QSqlError erro;
    const auto grava = [&] {
        if (linhas == 0)
            return true;
        QSqlQuery q(destino);
        q.prepare(inicio + QStringList(linhas, marcas).join(','));
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        if (!q.exec()) {
            erro = q.lastError();
            return false;
        }
        copiadas += linhas;
        if (linhasCopiadas)
            linhasCopiadas(copiadas);
        valores.clear();
        linhas = 0;
        return true;
    };
    while (le.next()) {
        for (int i = 0; i < colunas.size(); ++i)
            valores << le.value(i);
        if (++linhas == porInsercao && !grava())
            return erro;
    }
    if (le.lastError().isValid())
        return le.lastError();
    grava();
    return erro;
}
