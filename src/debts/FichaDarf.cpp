/*
 * Builds the DARF sheet for payments or deductions on top of FichaCredito: the shared DARF fields
 * with their checks, plus the amount applied to the debt. preparaEstado runs on each state change;
 * it opens or closes the code and CPF/CNPJ fields and, when including, zeroes the amounts and
 * prefills the CPF/CNPJ and revenue code. The whole-sheet check gathers the fields through darf()
 * and passes them to the payment check or the deduction check.
 */
#include "FichaDarf.h"

#include "CamposFicha.h"
#include "CicloFicha.h"
#include "CriticasCampo.h"
#include "EstadoPrograma.h"
#include "RegrasFichaCredito.h"

FichaDarf::FichaDarf(const ContextoJanela& contexto, TipoCredito tipo)
    : FichaCredito(contexto, tipo == TipoCredito::Pagamento ? QStringLiteral("frmPagamDarf") : QStringLiteral("frmDeducaoComDarf"),
                   tipo == TipoCredito::Pagamento ? QStringLiteral("Pagamento") : QStringLiteral("Dedução com Darf"), tipo)
    , m_darf(adicionaCamposDarf(CampoCredito::CPFCNPJ, pagamento() ? QStringLiteral("001650") : QString(), true))
    , tdbnValor(new CampoValor(false, this))
{
    tdbnValor->setObjectName(QStringLiteral("tdbnValor"));
    adicionaCampo(pagamento() ? QStringLiteral("Valor Pago do Débito") : QStringLiteral("Valor Deduzido do Débito"),
                  tdbnValor, ColunaValorCredito(tipo), QStringLiteral("CPO1"), QStringLiteral("1"), true);
    // A payment's DARF bears a CNPJ: the CPF that the shared CPF/CNPJ check takes is refused.
    if (pagamento())
        criticaAoSair(m_darf.cpfcnpj, [this] { return CriticaCNPJDarf(m_darf.cpfcnpj->valor()); });
    // inicia comes after the connection and after every field is added.
    connect(this, &Ficha::estadoMudou, this, &FichaDarf::preparaEstado);
    inicia();
}

QVector<FichaCredito::ColunaGrade> FichaDarf::colunasGrade() const
{
    return {
        {ExpressaoData(QStringLiteral("Da_Periodo_Apuracao")), QStringLiteral("Período Apuração")},
        {ExpressaoCPFCNPJ(QStringLiteral("Nu_CNPJ_DARF")), QStringLiteral("CNPJ")},
        {QStringLiteral("Co_Receita"), QStringLiteral("Código Receita")},
        {ExpressaoData(QStringLiteral("Da_Vencimento")), QStringLiteral("Data Vencimento")},
        {QStringLiteral("Nu_Referencia"), QStringLiteral("Número Referência")},
        {QStringLiteral("Va_Principal"), QStringLiteral("Principal"), true},
        {QStringLiteral("Va_Multa"), QStringLiteral("Multa"), true},
        {QStringLiteral("Va_Juros"), QStringLiteral("Juros"), true},
        {ColunaValorCredito(tipoCredito()), pagamento() ? QStringLiteral("Valor Pago do Débito") : QStringLiteral("Valor Deduzido"),
         true},
    };
}

QString FichaDarf::ordemGrade() const
{
    // Periods sort through PA_Invertido. Payments sort due dates through DV_Invertida, which
    // colunasCalculadas writes; deductions sort on Da_Vencimento itself.
    return pagamento() ? QStringLiteral("Nu_CNPJ_DARF, Co_Receita, PA_Invertido, DV_Invertida, Nu_Referencia, "
                                        "Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, In_Seq_Reg")
                       : QStringLiteral("Nu_CNPJ_DARF, Co_Receita, PA_Invertido, Da_Vencimento, Nu_Referencia, "
                                        "Va_Principal, Va_Deducao_Debito, In_Seq_Reg");
}

void FichaDarf::preparaEstado(const QString& estado)
{
    const RegistroDebito& d = debito();
    // The revenue code can be edited only on payments. On deductions it is closed while editing
    // and filled by preparaEstado.
    m_darf.codigo->setEnabled(pagamento() || !CicloFicha::EmEdicao(estado));
    // While editing, the CPF/CNPJ is closed only for a payment whose debt does not allow it.
    m_darf.cpfcnpj->setEnabled(!CicloFicha::EmEdicao(estado) || !pagamento() || CPFCNPJPagamentoHabilitado(d));
    // On Incluir the amounts are zeroed, and cnpj.habilitado then overrides the enabled state set
    // just above.
    if (estado == CicloFicha::Incluir) {
        for (CampoValor* v : {m_darf.principal, m_darf.multa, m_darf.juros, tdbnValor})
            v->defineValor(Moeda());
        const CPFCNPJDarf cnpj = PreparaCPFCNPJCredito(tipoCredito(), programa().DeclaracaoAtual, d);
        m_darf.cpfcnpj->defineValor(cnpj.valor);
        m_darf.cpfcnpj->setEnabled(cnpj.habilitado);
    }
    // The code is refilled on every inclusion, and on alteration only for deductions, where the
    // user cannot edit it.
    if (estado == CicloFicha::Incluir || (estado == CicloFicha::Alterar && !pagamento()))
        m_darf.codigo->setText(CodigoReceitaCredito(tipoCredito(), d));
}

void FichaDarf::linhaMostrada(const QSqlRecord& /*linha*/)
{
    // The total has no column, so it is worked out again from the three amounts each time a row is
    // shown.
    calculaTotalDarf(m_darf);
}

DarfCredito FichaDarf::darf() const
{
    DarfCredito p;
    p.periodo = m_darf.periodo->valor();
    p.cpfcnpj = m_darf.cpfcnpj->valor();
    p.codigo = m_darf.codigo->text().trimmed();
    p.vencimento = m_darf.vencimento->valor();
    // This sheet always asks for the reference field, so it is never null here.
    p.referencia = m_darf.referencia->text().trimmed();
    p.principal = m_darf.principal->valor().value_or(Moeda());
    p.multa = m_darf.multa->valor().value_or(Moeda());
    p.juros = m_darf.juros->valor().value_or(Moeda());
    p.valor = tdbnValor->valor().value_or(Moeda());
    return p;
}

bool FichaDarf::criticaFicha()
{
    const ContextoCredito c = contextoCredito();
    return aceita(pagamento() ? CriticaPagamentoDarf(c, darf()) : CriticaDeducaoDarf(c, darf()), false);
}

QVariantMap FichaDarf::colunasCalculadas() const
{
    // Deductions add no computed columns; payments add the inverted due date used by ordemGrade.
    if (!pagamento())
        return {};
    return {{QStringLiteral("DV_Invertida"), DataInvertida(m_darf.vencimento->valor())}};
}
