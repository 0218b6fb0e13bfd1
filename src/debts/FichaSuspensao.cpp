/*
 * Builds the suspension sheet on top of FichaCredito. The constructor creates the value, motive,
 * process, court, municipality, state and deposit fields plus a DARF block, registers each one
 * against its column and group, and hooks checks that run when the user leaves a field.
 * aplicaMotivoEDeposito runs on every motive change, every deposit toggle and every state change
 * of the sheet; while editing, it enables or empties the process and deposit fields. On save,
 * criticaFicha gathers every field into one SuspensaoCredito for CriticaSuspensao.
 * colunasCalculadas then adds the process number and the motive's sort order, which ordemGrade
 * sorts by.
 */
#include "FichaSuspensao.h"

#include "CampoProcesso.h"
#include "CamposFicha.h"
#include "CarregaDados.h"
#include "CicloFicha.h"
#include "CriticasCampo.h"
#include "EstadoPrograma.h"
#include "ExpressaoProcesso.h"
#include "RegrasFichaCredito.h"
#include "RetornaDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

namespace {

const QString MotivoSemProcesso = QStringLiteral("07");

} // namespace

FichaSuspensao::FichaSuspensao(const ContextoJanela& contexto)
    : FichaCredito(contexto, QStringLiteral("frmSuspensao"), QStringLiteral("Suspensão"), TipoCredito::Suspensao)
    , tdbnVaSuspenso(new CampoValor(false, this))
    , cmbMotivo(new QComboBox(this))
    , TDBMNuProcesso(new CampoProcesso(this))
    , TDBTNuVara(new QLineEdit(this))
    , TDBTMunicipio(new QLineEdit(this))
    , TDBMCo_UF(new QComboBox(this))
    , chkCDeposito(new QCheckBox(QStringLiteral("Com Depósito"), this))
    , TDBMIdDeposito(new QLineEdit(this))
    , m_darf{}
{
    // Every field below goes to group CPO1. Vara and Município pass texto as the fifth argument,
    // where the value, process and deposit fields pass "1".
    const QString cpo1 = QStringLiteral("CPO1");
    const QString texto = QStringLiteral("2");
    tdbnVaSuspenso->setObjectName(QStringLiteral("tdbnVaSuspenso"));
    cmbMotivo->setObjectName(QStringLiteral("cmbMotivo"));
    TDBMNuProcesso->setObjectName(QStringLiteral("TDBMNuProcesso"));
    TDBTNuVara->setObjectName(QStringLiteral("TDBTNuVara"));
    // These lengths cap what can be typed. The process number is limited separately, through
    // defineDigitos(20).
    TDBTNuVara->setMaxLength(20);
    TDBTMunicipio->setObjectName(QStringLiteral("TDBTMunicipio"));
    TDBTMunicipio->setMaxLength(50);
    TDBMCo_UF->setObjectName(QStringLiteral("TDBMCo_UF"));
    chkCDeposito->setObjectName(QStringLiteral("chkCDeposito"));
    TDBMIdDeposito->setObjectName(QStringLiteral("TDBMIdDeposito"));
    TDBMIdDeposito->setMaxLength(16);
    // The motive's item data is what aplicaMotivoEDeposito compares with MotivoSemProcesso and
    // what colunasCalculadas looks up as In_Tipo.
    carregaLista(cmbMotivo, CarregaTabela(QStringLiteral("CB_MOTIVO_SUSPENSAO")), QStringLiteral("No_Tipo"),
                 QStringLiteral("In_Tipo"));
    carregaLista(TDBMCo_UF, CarregaTabela(QStringLiteral("CB_UF")), QStringLiteral("Co_UF"), QStringLiteral("Co_UF"));

    adicionaCampo(QStringLiteral("Valor Suspenso do Débito"), tdbnVaSuspenso, ColunaValorCredito(TipoCredito::Suspensao),
                  cpo1, QStringLiteral("1"), true);
    adicionaCampo(QStringLiteral("Motivo da Suspensão"), cmbMotivo, CampoCredito::Motivo, cpo1);
    // The process field is bound to no column. linhaMostrada fills it from CampoCredito::Processo,
    // colunasCalculadas writes it back, and campoDe maps that column to it.
    adicionaCampo(QStringLiteral("Número do Processo"), TDBMNuProcesso, {}, cpo1, QStringLiteral("1"));
    adicionaCampo(QStringLiteral("Vara"), TDBTNuVara, CampoCredito::Vara, cpo1, texto);
    adicionaCampo(QStringLiteral("Município"), TDBTMunicipio, CampoCredito::Municipio, cpo1, texto);
    adicionaCampo(QStringLiteral("UF"), TDBMCo_UF, CampoCredito::UF, cpo1);
    // The box is bound straight to In_Tipo_Suspensao, which the grid shows as 'Sim' only when it
    // holds 1.
    adicionaCampo(QStringLiteral("Informações do DJE"), chkCDeposito, QStringLiteral("In_Tipo_Suspensao"), cpo1);
    adicionaCampo(QStringLiteral("Identificação do Depósito"), TDBMIdDeposito, CampoCredito::Deposito, cpo1,
                  QStringLiteral("1"));
    // The DARF fields returned here are listed in camposDeposito, so they follow the deposit box
    // the same way TDBMIdDeposito does.
    m_darf = adicionaCamposDarf(CampoCredito::CNPJDeposito, QStringLiteral("001655"), false);

    // The process check reads the motive selected at the moment the field is left, so the same
    // number can pass or fail depending on the motive.
    criticaAoSair(TDBMNuProcesso, [this] {
        return CriticaProcessoJudicial(programa().BancoDados, TipoCredito::Suspensao, TDBMNuProcesso->numero(), {},
                                       cmbMotivo->currentData().toString(), programa().DeclaracaoAtual.CNPJ);
    });
    criticaAoSair(TDBMIdDeposito, [this] { return CriticaIdentificacaoDeposito(TDBMIdDeposito->text().trimmed()); });
    connect(cmbMotivo, &QComboBox::currentIndexChanged, this, &FichaSuspensao::aplicaMotivoEDeposito);
    connect(chkCDeposito, &QCheckBox::toggled, this, &FichaSuspensao::aplicaMotivoEDeposito);
    // Entering or leaving edit mode re-applies the enabling; outside edit, every field is enabled
    // again.
    connect(this, &Ficha::estadoMudou, this, &FichaSuspensao::aplicaMotivoEDeposito);
    inicia();
}

QList<QWidget*> FichaSuspensao::camposProcesso() const
{
    return {TDBMNuProcesso, TDBTNuVara, TDBTMunicipio, TDBMCo_UF};
}

QList<QWidget*> FichaSuspensao::camposDeposito() const
{
    return {TDBMIdDeposito, m_darf.periodo, m_darf.cpfcnpj, m_darf.codigo, m_darf.vencimento,
            m_darf.principal, m_darf.multa, m_darf.juros};
}

// Motive 7 needs no process; without a deposit its DARF stays empty.
void FichaSuspensao::aplicaMotivoEDeposito()
{
    // Example: while editing with the no-process motive selected and the box unchecked, all four
    // process fields and all eight deposit fields are disabled and emptied. Outside edit, nothing
    // is disabled or cleared.
    const bool editando = CicloFicha::EmEdicao(estado());
    const bool comProcesso = cmbMotivo->currentData().toString() != MotivoSemProcesso;
    const bool comDeposito = chkCDeposito->isChecked();
    for (QWidget* c : camposProcesso()) {
        c->setEnabled(!editando || comProcesso);
        if (editando && !comProcesso)
            LimpaCampo(c);
    }
    // The digit limit is re-applied on every pass in edit mode, including after the field has been
    // cleared.
    if (editando)
        TDBMNuProcesso->defineDigitos(20);
    for (QWidget* c : camposDeposito()) {
        c->setEnabled(!editando || comDeposito);
        if (editando && !comDeposito)
            LimpaCampo(c);
    }
    // The total is recomputed after clearing, so an emptied DARF no longer shows its old total.
    calculaTotalDarf(m_darf);
}

QVector<FichaCredito::ColunaGrade> FichaSuspensao::colunasGrade() const
{
    return {
        {QStringLiteral("Va_Suspenso_Debito"), QStringLiteral("Valor Suspenso"), true},
        {QStringLiteral("(SELECT No_Tipo FROM CB_MOTIVO_SUSPENSAO WHERE In_Tipo = In_Motivo_Suspensao)"),
         QStringLiteral("Motivo")},
        {QStringLiteral("CASE In_Tipo_Suspensao WHEN 1 THEN 'Sim' ELSE 'Não' END"), QStringLiteral("Com Depósito")},
        {ExpressaoProcesso(QStringLiteral("Nu_Processo")), QStringLiteral("Número do Processo")},
        {QStringLiteral("Nu_Vara"), QStringLiteral("Vara")},
        {QStringLiteral("No_Municipio"), QStringLiteral("Município")},
        {QStringLiteral("Co_UF"), QStringLiteral("UF")},
    };
}

QString FichaSuspensao::ordemGrade() const
{
    // Rows are sorted by largest value first, then by the motive order that colunasCalculadas
    // stores, then by the deposit flag and the process number. In_Seq_Reg breaks any remaining
    // tie.
    return QStringLiteral("Va_Suspenso_Debito DESC, In_Motivo_Suspensao_Ordem, In_Tipo_Suspensao, Nu_Processo, In_Seq_Reg");
}

void FichaSuspensao::linhaMostrada(const QSqlRecord& linha)
{
    // The number is loaded by hand because the field has no bound column; the total is refreshed
    // for the DARF just shown.
    TDBMNuProcesso->defineNumero(linha.value(CampoCredito::Processo).toString(), 20);
    calculaTotalDarf(m_darf);
}

QWidget* FichaSuspensao::campoDe(const QString& coluna) const
{
    // Lookups by column, such as moving focus to a field named by a failed check, reach the
    // process field even though it is not bound.
    return coluna == CampoCredito::Processo ? TDBMNuProcesso : FichaCredito::campoDe(coluna);
}

bool FichaSuspensao::criticaFicha()
{
    SuspensaoCredito s;
    // Empty money fields count as a zero Moeda. The deposit and the DARF code are trimmed before
    // the check.
    s.valor = tdbnVaSuspenso->valor().value_or(Moeda());
    s.motivo = cmbMotivo->currentData().toString();
    s.processo = TDBMNuProcesso->numero();
    s.vara = TDBTNuVara->text();
    s.municipio = TDBTMunicipio->text();
    s.uf = TDBMCo_UF->currentData().toString();
    s.comDeposito = chkCDeposito->isChecked();
    s.deposito = TDBMIdDeposito->text().trimmed();
    s.periodo = m_darf.periodo->valor();
    s.cpfcnpj = m_darf.cpfcnpj->valor();
    s.codigo = m_darf.codigo->text().trimmed();
    s.vencimento = m_darf.vencimento->valor();
    s.principal = m_darf.principal->valor().value_or(Moeda());
    s.multa = m_darf.multa->valor().value_or(Moeda());
    s.juros = m_darf.juros->valor().value_or(Moeda());
    // The whole verdict of CriticaSuspensao, run with the sheet's credit context, goes through
    // aceita.
    return aceita(CriticaSuspensao(contextoCredito(), s), false);
}

QVariantMap FichaSuspensao::colunasCalculadas() const
{
    // The stored order is CB_MOTIVO_SUSPENSAO.In_Ordem for the motive now selected, converted to
    // an int for the grid's sort.
    return {
        {CampoCredito::Processo, TDBMNuProcesso->numero()},
        {QStringLiteral("In_Motivo_Suspensao_Ordem"),
         RetornaCampo(programa().BancoDados, QStringLiteral("CB_MOTIVO_SUSPENSAO"), QStringLiteral("In_Tipo = ?"),
                      {cmbMotivo->currentData()}, QStringLiteral("In_Ordem"))
             .toInt()},
    };
}
