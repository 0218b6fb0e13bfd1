#include "ReceitasIncompativeis.h"

#include "CNPJDebito.h"
#include "LoteComandos.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

QString codigo4(const QString& r) { return r.left(4); }
QString variacao(const QString& r) { return r.mid(4, 2); }

QString marcas(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(',');
}

// Co_Receita of the declaration's debts of the type and group that match the
// extra condition, in code order.
QStringList busca(const QSqlDatabase& banco, const DebitoNovo& n, const QString& tipo, const QString& grupo,
                  const QString& condicao, const QVariantList& valores)
{
    std::optional<QSqlQuery> q =
        ComandoPreparado(banco, QStringLiteral("SELECT Co_Receita FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ? "
                                               "AND In_Grupo_Tributo = ? AND ")
                                    + condicao + QStringLiteral(" ORDER BY Co_Receita"));
    if (!q)
        return {};
    const QVariantList todos = QVariantList{n.idDeclaracao, tipo, grupo} + valores;
    for (int i = 0; i < todos.size(); ++i)
        q->bindValue(i, todos.at(i));
    QStringList r;
    if (q->exec())
        while (q->next())
            r << q->value(0).toString();
    q->finish();
    return r;
}

// Codes by their first four digits and their variation.
QStringList buscaCodigos(const QSqlDatabase& banco, const DebitoNovo& n, const QString& tipo, const QString& grupo,
                         const QStringList& codigos, const QStringList& variacoes)
{
    QVariantList v;
    for (const QString& c : codigos)
        v << c;
    for (const QString& c : variacoes)
        v << c;
    return busca(banco, n, tipo, grupo,
                 QStringLiteral("substr(Co_Receita, 1, 4) IN (%1) AND substr(Co_Receita, 5, 2) IN (%2)")
                     .arg(marcas(codigos.size()), marcas(variacoes.size())),
                 v);
}

bool mesmoCodigoMesmoPeriodo(const QSqlDatabase& banco, const DebitoNovo& n, const QString& grupo)
{
    return !busca(banco, n, n.tipo, grupo,
                  QStringLiteral("Co_Receita = ? AND In_Debito_SCP = 0 AND In_Dia_Apuracao = ? "
                                 "AND In_Mes_Apuracao = ? AND In_Ano_Apuracao = ?"),
                  {n.coReceita, n.dia, n.mes, n.ano})
                .isEmpty();
}

QString grupo01(const QSqlDatabase& banco, const DebitoNovo& n)
{
    if (n.tipo == QLatin1String("2")) {
        const bool achou = !busca(banco, n, n.tipo, QStringLiteral("01"),
                                  QStringLiteral("substr(Co_Receita, 1, 4) IN ('0220', '1599', '2089', '3373', '5625') "
                                                 "AND substr(Co_Receita, 5, 2) IN ('01', '02') AND Co_Receita = ? "
                                                 "AND In_Debito_SCP = 0 AND In_Dia_Apuracao = ? "
                                                 "AND In_Mes_Apuracao = ? AND In_Ano_Apuracao = ?"),
                                  {n.coReceita, n.dia, n.mes, n.ano})
                               .isEmpty();
        return achou ? QStringLiteral("001980") : QString();
    }
    const QStringList achados = buscaCodigos(banco, n, QStringLiteral("1"), QStringLiteral("01"),
                                             {QStringLiteral("2605")}, {QStringLiteral("01"), QStringLiteral("02")});
    if (achados.isEmpty())
        return {};
    if (codigo4(n.coReceita) == QLatin1String("2605")
        && (variacao(n.coReceita) == QLatin1String("01") || variacao(n.coReceita) == QLatin1String("02")))
        return QStringLiteral("001215");
    return mesmoCodigoMesmoPeriodo(banco, n, QStringLiteral("01")) ? QStringLiteral("001200") : QString();
}

QString grupo05(const QSqlDatabase& banco, const DebitoNovo& n)
{
    const bool tipo1 = n.tipo == QLatin1String("1");
    const QStringList codigos = tipo1 ? QStringList{QStringLiteral("2372"), QStringLiteral("2110")}
                                      : QStringList{QStringLiteral("2372")};
    const QStringList variacoes = tipo1
        ? QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}
        : QStringList{QStringLiteral("01"), QStringLiteral("03")};
    if (buscaCodigos(banco, n, n.tipo, QStringLiteral("05"), codigos, variacoes).isEmpty())
        return {};
    if (codigos.contains(codigo4(n.coReceita)) && variacoes.contains(variacao(n.coReceita)))
        return tipo1 ? QStringLiteral("001215") : QStringLiteral("001990");
    if (mesmoCodigoMesmoPeriodo(banco, n, QStringLiteral("05")))
        return tipo1 ? QStringLiteral("001210") : QStringLiteral("002000");
    return {};
}

QString grupo03(const QSqlDatabase& banco, const DebitoNovo& n)
{
    QStringList codigos;
    QString variacaoAchada;
    if (QStringList{"066801", "067601", "102001", "109701", "511001", "512301"}.contains(n.coReceita)) {
        codigos = {"0668", "1020", "1097"};
        variacaoAchada = QStringLiteral("02");
    } else if (QStringList{"066802", "102002", "109702"}.contains(n.coReceita)) {
        codigos = {"0668", "0676", "1020", "1097", "5110", "5123"};
        variacaoAchada = QStringLiteral("01");
    } else {
        return {};
    }
    QVariantList v{n.cnpj, n.mes, n.ano, variacaoAchada};
    for (const QString& c : codigos)
        v << c;
    const bool achou = !busca(banco, n, QStringLiteral("1"), QStringLiteral("03"),
                              QStringLiteral("Nu_CNPJ_Estabelecimento = ? AND In_Mes_Apuracao = ? "
                                             "AND In_Ano_Apuracao = ? AND substr(Co_Receita, 5, 2) = ? "
                                             "AND substr(Co_Receita, 1, 4) IN (%1)")
                                  .arg(marcas(codigos.size())),
                              v)
                            .isEmpty();
    return achou ? QStringLiteral("001220") : QString();
}

QString grupo10(const QSqlDatabase& banco, const DebitoNovo& n)
{
    const QString& novo = n.coReceita;
    const bool novoRet = QStringList{"4112", "4138", "4153", "4166"}.contains(codigo4(novo));
    QString condicao;
    QVariantList valores{n.dia, n.mes, n.ano};
    QStringList lista;
    if (novo == QLatin1String("409501"))
        lista = {"411201", "413801", "415301", "416601", "106801"};
    else if (novo == QLatin1String("106801"))
        lista = {"411202", "413802", "415302", "416602", "409501"};
    else if (novo == QLatin1String("106802"))
        lista = {"411203", "413803", "415303", "416603"};
    if (!lista.isEmpty()) {
        condicao = QStringLiteral("Co_Receita IN (%1)").arg(marcas(lista.size()));
        for (const QString& c : lista)
            valores << c;
    } else if (novoRet) {
        condicao = QStringLiteral("substr(Co_Receita, 1, 4) IN ('4095', '1068')");
    } else {
        return {};
    }
    if (novo != QLatin1String("106802")) {
        // The same incorporation whichever length each row stores.
        condicao += QStringLiteral(" AND ") + CondicaoMesmoCNPJ(QStringLiteral("Nu_CNPJ_Incorporacao"));
        valores << n.cnpjDeclarante.left(8) << CNPJCompleto(n.cnpjDeclarante, n.cnpj);
    }
    const QStringList achados =
        busca(banco, n, QStringLiteral("1"), QStringLiteral("10"),
              QStringLiteral("In_Dia_Apuracao = ? AND In_Mes_Apuracao = ? AND In_Ano_Apuracao = ? AND ") + condicao,
              valores);
    const bool comIncorporacao = !n.cnpj.trimmed().isEmpty();
    for (const QString& achado : achados) {
        if ((variacao(achado) == QLatin1String("03") && novo == QLatin1String("106802"))
            || (achado == QLatin1String("106802") && variacao(novo) == QLatin1String("03")))
            return QStringLiteral("002758");
        if (!comIncorporacao)
            continue;
        if ((achado == QLatin1String("106801") && novo == QLatin1String("409501"))
            || (achado == QLatin1String("409501") && novo == QLatin1String("106801")))
            return QStringLiteral("002757");
        if (novo == QLatin1String("106801"))
            return QStringLiteral("002755");
        if (novoRet && variacao(novo) == QLatin1String("02") && achado == QLatin1String("106801"))
            return QStringLiteral("002755");
        if (novoRet && variacao(novo) == QLatin1String("01") && achado == QLatin1String("409501"))
            return QStringLiteral("002756");
        if (novo == QLatin1String("409501"))
            return QStringLiteral("002756");
    }
    return {};
}

} // namespace

QString CriticaReceitasIncompativeis(const QSqlDatabase& banco, const DebitoNovo& novo)
{
    if (novo.grupo == QLatin1String("01"))
        return grupo01(banco, novo);
    if (novo.grupo == QLatin1String("05"))
        return grupo05(banco, novo);
    if (novo.grupo == QLatin1String("03") && novo.tipo == QLatin1String("1"))
        return grupo03(banco, novo);
    if (novo.grupo == QLatin1String("10") && novo.tipo == QLatin1String("1"))
        return grupo10(banco, novo);
    return {};
}
