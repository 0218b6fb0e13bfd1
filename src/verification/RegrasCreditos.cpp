/*
 * Applies the rules for a debt's deduction rows and its formal instalment row. VerificaDeducoes
 * checks each DEDUCAO_COM_DARF row's dates, CNPJ and values, and caps one group-09 code in two
 * period ranges. VerificaParcelamento checks only the first PARCELAMENTO_FORMALIZADO row and
 * raises DebitoComCredito when it carries a value. Both clear the credit description and call
 * linhaCredito before adding findings.
 */
#include "RegrasCreditos.h"

#include "ConferenciasCredito.h"
#include "ConferenciasPendencia.h"
#include "ExecucaoVerificacao.h"
#include "Formatacao.h"
#include "Moeda.h"
#include "Validacao.h"

namespace {

SomaMoeda vezes(SomaMoeda valor, int n)
{
    // The result is built by repeated addition, so the value stays in SomaMoeda's exact
    // arithmetic; an n of 0 gives an empty sum.
    SomaMoeda r;
    for (int i = 0; i < n; ++i)
        r += valor;
    return r;
}

// The cap on a group-09 deduction of code 8741 for debt 874101 in a range
// of DARF periods: numerador tenths of the principal plus 1,00, compared
// exactly (ten times each side).
bool acimaDoTeto(Moeda deducao, Moeda principal, int numerador)
{
    // Example: with a principal of 100,00 and a numerador of 7, the test is 10 × deducao > 700,00
    // + 10,00, so any deduction over 71,00 is caught.
    return vezes(deducao, 10) > vezes(principal, numerador) + vezes(Reais(1), 10);
}

void verificaDeducao(ExecucaoVerificacao& e, const QSqlRecord& debito, const QSqlRecord& d)
{
    const QString periodo = CampoLinha(d, QStringLiteral("Da_Periodo_Apuracao"));
    const QString vencimento = CampoLinha(d, QStringLiteral("Da_Vencimento"));
    const QString grupo = CampoLinha(debito, QStringLiteral("In_Grupo_Tributo"));
    const QString cnpj = CampoLinha(d, QStringLiteral("Nu_CNPJ_DARF"));
    // Validity is kept for the order check and the caps below, which act only on valid dates.
    const bool periodoValido = ConfereDataPendencia(periodo).isEmpty();
    const bool vencimentoValido = ConfereDataPendencia(vencimento).isEmpty();
    const QString dataInvalida = QStringLiteral("000040");

    if (periodo.isEmpty())
        e.adiciona(QStringLiteral("001550"));
    else if (!periodoValido)
        e.adiciona(dataInvalida);
    if (cnpj.isEmpty())
        e.adiciona(QStringLiteral("001290"));
    // The CNPJ's content is checked only in group "09", where an empty CNPJ may raise a second
    // finding after 001290.
    if (grupo == QLatin1String("09")) {
        const QString falha = ConfereCNPJPendencia(cnpj);
        if (!falha.isEmpty())
            e.adiciona(falha);
    }
    if (vencimento.isEmpty())
        e.adiciona(QStringLiteral("001610"));
    else if (!vencimentoValido)
        e.adiciona(dataInvalida);
    // The converted dates are compared as text, both with each other and with the eight-digit
    // bounds below.
    const QString inicio = Formatacao::InverteData(periodo, 0);
    if (periodoValido && vencimentoValido && inicio > Formatacao::InverteData(vencimento, 0))
        e.adiciona(QStringLiteral("001670"));

    const Moeda principal = ValorColuna(d, QStringLiteral("Va_Principal"));
    const Moeda deducao = ValorColuna(d, QStringLiteral("Va_Deducao_Debito"));
    if (TotalDarf(d) == SomaMoeda())
        e.adiciona(QStringLiteral("001620"));
    // The value checks are independent, so one row can raise 001620, 001830 and 001840 together.
    if (deducao > principal)
        e.adiciona(QStringLiteral("001830"));
    if (deducao.ehZero())
        e.adiciona(QStringLiteral("001840"));
    // The caps apply only to a group "09" debt with revenue 874101, a deduction of code 8741 and a
    // valid period.
    if (grupo != QLatin1String("09") || CampoLinha(debito, QStringLiteral("Co_Receita")) != QLatin1String("874101")
        || CampoLinha(d, QStringLiteral("Co_Receita")) != QLatin1String("8741") || !periodoValido)
        return;
    // The two ranges do not overlap, so at most one cap applies: seven tenths up to 2008 and three
    // tenths from 2009 to 2013.
    if (inicio >= QLatin1String("20040101") && inicio <= QLatin1String("20081231") && acimaDoTeto(deducao, principal, 7))
        e.adiciona(QStringLiteral("001835"));
    if (inicio >= QLatin1String("20090101") && inicio <= QLatin1String("20131231") && acimaDoTeto(deducao, principal, 3))
        e.adiciona(QStringLiteral("001845"));
}

} // namespace

void VerificaDeducoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    // Cleared once before the loop, so deduction findings carry no credit description.
    execucao.CreditoPendencia.clear();
    const QString tabela = QStringLiteral("DEDUCAO_COM_DARF");
    for (const QSqlRecord& d :
         execucao.linhasDe(tabela, QStringLiteral("Id_Debito"), debito.value(QStringLiteral("Id_Debito")).toLongLong())) {
        execucao.linhaCredito(tabela, d);
        verificaDeducao(execucao, debito, d);
    }
}

void VerificaParcelamento(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    execucao.CreditoPendencia.clear();
    const QString tabela = QStringLiteral("PARCELAMENTO_FORMALIZADO");
    const QVector<QSqlRecord>& linhas =
        execucao.linhasDe(tabela, QStringLiteral("Id_Debito"), debito.value(QStringLiteral("Id_Debito")).toLongLong());
    // A debt with no instalment row gets no findings; only the first row is checked.
    if (linhas.isEmpty())
        return;
    const QSqlRecord& p = linhas.first();
    execucao.linhaCredito(tabela, p);

    const bool comValor = !ValorColuna(p, QStringLiteral("Va_Parcelado_Debito")).ehZero();
    const QString tipo = CampoLinha(p, QStringLiteral("In_Tipo_processo"));
    const QString numero = CampoLinha(p, QStringLiteral("Nu_Processo"));
    const QString grupo = CampoLinha(debito, QStringLiteral("In_Grupo_Tributo"));
    const bool semTipo = tipo == QLatin1String("0");
    if (comValor) {
        execucao.DebitoComCredito = true;
        if (grupo == QLatin1String("02") || grupo == QLatin1String("04") || grupo == QLatin1String("08"))
            execucao.adiciona(QStringLiteral("001880"));
    }
    // A row with a value, a type or a number must have all three. A row that is fully blank (zero
    // value, type "0", no number) passes silently. Example: a value with type "0" and no number
    // gives 001865 and 001870.
    if (comValor || !semTipo || !numero.isEmpty()) {
        if (!comValor)
            execucao.adiciona(QStringLiteral("001860"));
        if (semTipo)
            execucao.adiciona(QStringLiteral("001865"));
        if (numero.isEmpty())
            execucao.adiciona(QStringLiteral("001870"));
    }
    // The number's format is checked only when both a type and a number are present.
    if (semTipo || numero.isEmpty())
        return;
    const bool administrativo = tipo == QLatin1String("1");
    // Type "1" expects 17 characters and any other type 23. The length and the validation are
    // separate tests, so both findings may be raised.
    if (numero.size() != (administrativo ? 17 : 23))
        execucao.adiciona(administrativo ? QStringLiteral("001942") : QStringLiteral("001943"));
    if (Validacao::ValidaNumeroProcesso(numero, execucao.campo(QStringLiteral("Nu_CNPJ"))) != 0)
        execucao.adiciona(administrativo ? QStringLiteral("001940") : QStringLiteral("001939"));
}
