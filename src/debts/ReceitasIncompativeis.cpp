/*
 * Decides whether a new debt's revenue code is incompatible with debts already in the declaration,
 * returning a message code or an empty string. CriticaReceitasIncompativeis picks a rule by group:
 * 01, 05, 03 with type 1, and 10 with type 1. Each rule asks DebitosDaDeclaracao for the
 * declaration's debts of a type, group and four-digit code roots, and optionally an establishment.
 * It keeps those meeting a condition, then judges the new code against them. The database overload
 * wraps DebitosNoBanco around the same checks.
 */
#include "ReceitasIncompativeis.h"

#include "CNPJDebito.h"

#include <QStringList>
#include <functional>

namespace {

QString codigo4(const QString& r) { return r.left(4); }
QString variacao(const QString& r) { return r.mid(4, 2); }

using Condicao = std::function<bool(const DebitoDaDeclaracao&)>;

// Co_Receita of the declaration's debts of the type and group whose code
// has one of the roots and that meet the condition, in code order.
QStringList busca(DebitosDaDeclaracao& existentes, const DebitoNovo& n, const QString& tipo, const QString& grupo,
                  const QStringList& raizes, const Condicao& condicao,
                  const std::optional<QString>& estabelecimento = std::nullopt)
{
    QStringList r;
    // The filter holds the declaration, type, group, roots and optional establishment. The result
    // is sorted, so rules that stop at the first match see existing debts in code order.
    for (const DebitoDaDeclaracao& d : existentes.debitos({n.idDeclaracao, tipo, grupo, raizes, estabelecimento}))
        if (condicao(d))
            r << d.coReceita;
    r.sort();
    return r;
}

bool mesmoPeriodo(const DebitoDaDeclaracao& d, const DebitoNovo& n)
{
    // Same period means day, month and year all match.
    return IgualGravado(d.dia, n.dia) && IgualGravado(d.mes, n.mes) && IgualGravado(d.ano, n.ano);
}

// Codes by their first four digits and their variation.
QStringList buscaCodigos(DebitosDaDeclaracao& existentes, const DebitoNovo& n, const QString& tipo,
                         const QString& grupo, const QStringList& codigos, const QStringList& variacoes)
{
    return busca(existentes, n, tipo, grupo, codigos,
                 [&variacoes](const DebitoDaDeclaracao& d) { return variacoes.contains(variacao(d.coReceita)); });
}

bool mesmoCodigoMesmoPeriodo(DebitosDaDeclaracao& existentes, const DebitoNovo& n, const QString& grupo)
{
    return !busca(existentes, n, n.tipo, grupo, {codigo4(n.coReceita)}, [&n](const DebitoDaDeclaracao& d) {
                // Only a debt with exactly the new code, not an SCP debt (debitoSCP 0) and with
                // the same period counts.
                return IgualGravado(d.coReceita, n.coReceita) && d.debitoSCP == 0 && mesmoPeriodo(d, n);
            }).isEmpty();
}

QString grupo01(DebitosDaDeclaracao& existentes, const DebitoNovo& n)
{
    // For type 2, the only clash is an existing debt with the new code in the listed roots:
    // variation 01 or 02, not SCP, same period.
    if (n.tipo == QLatin1String("2")) {
        const bool achou = !busca(existentes, n, n.tipo, QStringLiteral("01"),
                                  {QStringLiteral("0220"), QStringLiteral("1599"), QStringLiteral("2089"),
                                   QStringLiteral("3373"), QStringLiteral("5625")},
                                  [&n](const DebitoDaDeclaracao& d) {
                                      return (variacao(d.coReceita) == QLatin1String("01")
                                              || variacao(d.coReceita) == QLatin1String("02"))
                                          && IgualGravado(d.coReceita, n.coReceita) && d.debitoSCP == 0
                                          && mesmoPeriodo(d, n);
                                  })
                               .isEmpty();
        return achou ? QStringLiteral("001980") : QString();
    }
    // For type 1, checks apply only when a type-1 debt of root 2605 with variation 01 or 02
    // already exists. A new code of that same kind gets 001215; otherwise only a repeat of the
    // same code and period gets 001200.
    const QStringList achados = buscaCodigos(existentes, n, QStringLiteral("1"), QStringLiteral("01"),
                                             {QStringLiteral("2605")}, {QStringLiteral("01"), QStringLiteral("02")});
    if (achados.isEmpty())
        return {};
    if (codigo4(n.coReceita) == QLatin1String("2605")
        && (variacao(n.coReceita) == QLatin1String("01") || variacao(n.coReceita) == QLatin1String("02")))
        return QStringLiteral("001215");
    return mesmoCodigoMesmoPeriodo(existentes, n, QStringLiteral("01")) ? QStringLiteral("001200") : QString();
}

QString grupo05(DebitosDaDeclaracao& existentes, const DebitoNovo& n)
{
    const bool tipo1 = n.tipo == QLatin1String("1");
    // Type 1 looks at roots 2372 and 2110 with variations 01-03; other types look only at 2372
    // with 01 and 03.
    const QStringList codigos = tipo1 ? QStringList{QStringLiteral("2372"), QStringLiteral("2110")}
                                      : QStringList{QStringLiteral("2372")};
    const QStringList variacoes = tipo1
        ? QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}
        : QStringList{QStringLiteral("01"), QStringLiteral("03")};
    if (buscaCodigos(existentes, n, n.tipo, QStringLiteral("05"), codigos, variacoes).isEmpty())
        return {};
    // With such a debt present, a new code from the same set clashes outright. Otherwise only the
    // same code in the same period does.
    if (codigos.contains(codigo4(n.coReceita)) && variacoes.contains(variacao(n.coReceita)))
        return tipo1 ? QStringLiteral("001215") : QStringLiteral("001990");
    if (mesmoCodigoMesmoPeriodo(existentes, n, QStringLiteral("05")))
        return tipo1 ? QStringLiteral("001210") : QStringLiteral("002000");
    return {};
}

QString grupo03(DebitosDaDeclaracao& existentes, const DebitoNovo& n)
{
    // Built once: the check runs for every IPI debt of an import.
    static const QStringList primeiraVariacao{"066801", "067601", "102001", "109701", "511001", "512301"};
    static const QStringList segundaVariacao{"066802", "102002", "109702"};
    static const QStringList daPrimeira{"0668", "1020", "1097"};
    static const QStringList daSegunda{"0668", "0676", "1020", "1097", "5110", "5123"};
    QStringList codigos;
    QString variacaoAchada;
    // A code of the first list is checked against variation 02 of daPrimeira's roots, and one of
    // the second list against variation 01 of daSegunda's. For example, new "066801" looks for a
    // variation-02 debt of roots 0668, 1020 or 1097.
    if (primeiraVariacao.contains(n.coReceita)) {
        codigos = daPrimeira;
        variacaoAchada = QStringLiteral("02");
    } else if (segundaVariacao.contains(n.coReceita)) {
        codigos = daSegunda;
        variacaoAchada = QStringLiteral("01");
    } else {
        return {};
    }
    // The establishment is always given here: the CNPJ check comes first.
    const bool achou = !busca(existentes, n, QStringLiteral("1"), QStringLiteral("03"), codigos,
                              [&](const DebitoDaDeclaracao& d) {
                                  // The establishment, month and year must match; the day is not
                                  // compared.
                                  return IgualGravado(d.estabelecimento, n.cnpj) && IgualGravado(d.mes, n.mes)
                                      && IgualGravado(d.ano, n.ano) && variacao(d.coReceita) == variacaoAchada;
                              },
                              n.cnpj)
                            .isEmpty();
    return achou ? QStringLiteral("001220") : QString();
}

QString grupo10(DebitosDaDeclaracao& existentes, const DebitoNovo& n)
{
    const QString& novo = n.coReceita;
    const bool novoRet = QStringList{"4112", "4138", "4153", "4166"}.contains(codigo4(novo));
    QStringList lista;
    // The three listed codes are checked against a fixed set of full codes. Roots 4112, 4138, 4153
    // and 4166 are checked against any code of roots 4095 and 1068.
    if (novo == QLatin1String("409501"))
        lista = {"411201", "413801", "415301", "416601", "106801"};
    else if (novo == QLatin1String("106801"))
        lista = {"411202", "413802", "415302", "416602", "409501"};
    else if (novo == QLatin1String("106802"))
        lista = {"411203", "413803", "415303", "416603"};
    QStringList raizes;
    if (!lista.isEmpty()) {
        for (const QString& c : lista)
            raizes << codigo4(c);
    } else if (novoRet) {
        raizes = {QStringLiteral("4095"), QStringLiteral("1068")};
    } else {
        return {};
    }
    // The same incorporation whichever length each row stores.
    const bool mesmaIncorporacao = novo != QLatin1String("106802");
    const QString incorporacao = CNPJCompleto(n.cnpjDeclarante, n.cnpj);
    // Sorted, so the loop below judges the lowest matching code first and returns at its first
    // verdict.
    const QStringList achados =
        busca(existentes, n, QStringLiteral("1"), QStringLiteral("10"), raizes, [&](const DebitoDaDeclaracao& d) {
            return mesmoPeriodo(d, n) && (lista.isEmpty() || lista.contains(d.coReceita))
                && (!mesmaIncorporacao || CNPJCompleto(n.cnpjDeclarante, d.incorporacao) == incorporacao);
        });
    const bool comIncorporacao = !n.cnpj.trimmed().isEmpty();
    for (const QString& achado : achados) {
        // The variation-03 pairing with 106802 gives 002758 whether or not the new debt has a
        // CNPJ. The other messages need one.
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
        // For example, new "411202" with an existing "106801" of the same period and incorporation
        // gives 002755.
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

QString CriticaReceitasIncompativeis(DebitosDaDeclaracao& existentes, const DebitoNovo& novo)
{
    if (novo.grupo == QLatin1String("01"))
        return grupo01(existentes, novo);
    if (novo.grupo == QLatin1String("05"))
        return grupo05(existentes, novo);
    if (novo.grupo == QLatin1String("03") && novo.tipo == QLatin1String("1"))
        return grupo03(existentes, novo);
    if (novo.grupo == QLatin1String("10") && novo.tipo == QLatin1String("1"))
        return grupo10(existentes, novo);
    // Other groups, and types other than 1 in groups 03 and 10, are never refused here.
    return {};
}

QString CriticaReceitasIncompativeis(const QSqlDatabase& banco, const DebitoNovo& novo)
{
    // Existing debts are read from banco through DebitosNoBanco.
    DebitosNoBanco existentes(banco);
    return CriticaReceitasIncompativeis(existentes, novo);
}
