/*
 * Shows and stores the current debt's assessed value. The constructor reads the DEBITO row of
 * DebitoAtual.IdDebito once to fill the value field and, with comOpcoes, the reduction-balance and
 * quota boxes; ConfiguraOpcoesDebito decides whether those boxes are visible and enabled. The
 * value is written when editing ends and again when the sheet closes. Each box writes when clicked
 * and reverts when the write is given up or refused. Writes go through GravaRepetindo, so a failed
 * write can be retried.
 */
#include "FichaValorDebito.h"

#include "AjudaContexto.h"
#include "CamposFicha.h"
#include "ContextosAjuda.h"
#include "DebitoCorrente.h"
#include "EstadoPrograma.h"
#include "MotivosGravacao.h"
#include "RegistroFichas.h"
#include "SaldoQuotas.h"
#include "TituloFicha.h"
#include "ValorDebito.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// The column's name contains the ç, and the same name is used both to read and to write the flag.
const QString ColunaBalanco = QStringLiteral("In_Balanço_Redução");

} // namespace

FichaValorDebito::FichaValorDebito(const ContextoJanela& contexto, bool comOpcoes)
    : QWidget(contexto.pai)
    , m_estado(contexto.estado)
    , m_mensagens(contexto.mensagens)
    , lblTituloForm(new QLabel(this))
    , tdbnVaCompDeb(new CampoValor(false, this))
    , lblMsgDebito(new QLabel(this))
{
    setObjectName(comOpcoes ? QStringLiteral("frmPJCSTRPPDebApur") : QStringLiteral("frmOutrosDebApur"));
    setWindowTitle(QStringLiteral("Valor do Débito"));
    AjudaContexto::define(this, ContextoAjuda::ValorDebito);
    const RegistroDebito& d = m_estado.DebitoAtual;
    const QString titulo = TituloFicha::MontaTituloFicha(m_estado, QStringLiteral("Valor do Débito"));
    lblTituloForm->setObjectName(QStringLiteral("lblTituloForm"));
    lblTituloForm->setText(titulo);
    lblTituloForm->setWordWrap(TituloFicha::TituloEmDuasLinhas(titulo));
    QFont fonte = lblTituloForm->font();
    fonte.setBold(true);
    lblTituloForm->setFont(fonte);
    tdbnVaCompDeb->setObjectName(QStringLiteral("tdbnVaCompDeb"));
    lblMsgDebito->setObjectName(QStringLiteral("lblMsgDebito"));
    lblMsgDebito->setWordWrap(true);
    lblMsgDebito->setText(QStringLiteral("\n\n") + ExplicaDebito(d.Tipo, d.GrupoTributo, d.Periodicidade, d.CoReceita, d.DebitoSCP));

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Valor do Débito"), tdbnVaCompDeb);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);
    layout->addLayout(formulario);
    layout->addWidget(lblMsgDebito);

    QSqlQuery q(m_estado.BancoDados);
    q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"));
    q.addBindValue(d.IdDebito);
    const bool achou = q.exec() && q.next();
    // When no row is found, an invalid QVariant reaches Moeda::deColuna.
    tdbnVaCompDeb->defineValor(Moeda::deColuna(achou ? q.value(QStringLiteral("Va_Debito")) : QVariant()));

    if (comOpcoes) {
        const OpcoesDebito opcoes = ConfiguraOpcoesDebito(m_estado.DeclaracaoAtual, d);
        chkBalRedu = new QCheckBox(QStringLiteral("Balanço de Redução"), this);
        chkBalRedu->setObjectName(QStringLiteral("chkBalRedu"));
        chkBalRedu->setVisible(opcoes.balancoReducaoVisivel);
        chkBalRedu->setEnabled(opcoes.balancoReducaoHabilitado);
        // Both boxes read the same row as the value; when no row was found, both start unchecked.
        chkBalRedu->setChecked(achou && q.value(ColunaBalanco).toInt() != 0);
        chkSaldoQuotas = new QCheckBox(QStringLiteral("O saldo deste débito será dividido em duas ou três quotas"), this);
        chkSaldoQuotas->setObjectName(QStringLiteral("chkSaldoQuotas"));
        chkSaldoQuotas->setVisible(opcoes.saldoQuotasVisivel);
        // Keeps the last stored state, so that a refused or failed click can put the box back.
        m_saldoQuotasGuardado = achou && q.value(QStringLiteral("In_saldo_quotas")).toInt() != 0;
        chkSaldoQuotas->setChecked(m_saldoQuotasGuardado);
        layout->addWidget(chkBalRedu);
        layout->addWidget(chkSaldoQuotas);
        connect(chkBalRedu, &QCheckBox::clicked, this, [this](bool marcado) {
            // A write the user gives up on leaves the box as it was before the click.
            if (!gravaColuna(ColunaBalanco, marcado ? 1 : 0))
                chkBalRedu->setChecked(!marcado);
        });
        connect(chkSaldoQuotas, &QCheckBox::clicked, this, &FichaValorDebito::marcaSaldoQuotas);
    }
    layout->addStretch();

    connect(tdbnVaCompDeb, &QLineEdit::editingFinished, this, &FichaValorDebito::gravaValor);
    connect(tdbnVaCompDeb, &QLineEdit::returnPressed, this, &FichaValorDebito::proximoCampo);
    // Focusing the sheet lands on the value field.
    setFocusProxy(tdbnVaCompDeb);
}

// The field loses the focus while it is destroyed: nothing is left to store it.
FichaValorDebito::~FichaValorDebito()
{
    disconnect(tdbnVaCompDeb, nullptr, this, nullptr);
}

void FichaValorDebito::gravaValor()
{
    // Only a value that parses is written; when valor() is empty, nothing is written and the
    // stored value stays.
    if (const auto valor = tdbnVaCompDeb->valor())
        gravaColuna(QStringLiteral("Va_Debito"), valor->paraColuna());
}

bool FichaValorDebito::gravaColuna(const QString& coluna, const QVariant& valor)
{
    return GravaRepetindo(m_mensagens, [&](QSqlError* erro) {
        return GravaValorDebito(m_estado.BancoDados, m_estado.DeclaracaoAtual.IdDeclaracao,
                                m_estado.DebitoAtual.IdDebito, coluna, valor, erro);
    });
}

// After Enter the quota option, else the reduction balance, else the value again.
void FichaValorDebito::proximoCampo()
{
    // Quota box first, then the balance box. Both are null without comOpcoes and are skipped;
    // isVisibleTo counts a box as visible even while the window itself is hidden.
    for (QCheckBox* opcao : {chkSaldoQuotas, chkBalRedu}) {
        if (opcao && opcao->isVisibleTo(this) && opcao->isEnabled()) {
            opcao->setFocus();
            return;
        }
    }
    tdbnVaCompDeb->selectAll();
}

void FichaValorDebito::marcaSaldoQuotas(bool marcado)
{
    RegistroDebito& d = m_estado.DebitoAtual;
    // When the debt no longer belongs to the declaration, the box goes back to its stored state
    // and nothing is written.
    if (!DebitoDaDeclaracao(m_estado.BancoDados, m_estado.DeclaracaoAtual.IdDeclaracao, d.IdDebito)) {
        chkSaldoQuotas->setChecked(m_saldoQuotasGuardado);
        return;
    }
    // No row is ever being edited here: the box gives the navigation back.
    m_saldoQuotasGuardado = MarcaSaldoQuotas(m_mensagens, m_estado.BancoDados, m_estado.DeclaracaoAtual.Mofg,
                                             d.IdDebito, marcado, m_saldoQuotasGuardado, QStringLiteral("GRID"));
    d.SaldoQuotas = m_saldoQuotasGuardado;
    chkSaldoQuotas->setChecked(m_saldoQuotasGuardado);
}

void FichaValorDebito::closeEvent(QCloseEvent* evento)
{
    // The value is written again on close, before the base handling, even when editingFinished
    // already wrote it.
    gravaValor();
    QWidget::closeEvent(evento);
}
