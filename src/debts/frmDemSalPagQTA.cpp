/*
 * Shows the quota demonstrative of the current debt and lets the user type its number of quotas.
 * The demonstrative is computed once by CalculaDemonstrativoQuotas and laid out as labelled lines.
 * Each edit recalculates the quota value and updates the program's current debt. Depending on the
 * reaction MudaQuantidadeQuotas returns, the number is then either confirmed by a question or
 * written at once through GravaQuantidadeQuotas. m_carregando keeps the handler silent while the
 * code itself sets the field's text.
 */
#include "frmDemSalPagQTA.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "MotivosGravacao.h"
#include "PartesDemonstrativo.h"
#include "RegistroFichas.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Display mode passed to the messenger for the texts shown in the message panel.
const QString ModoVP = QStringLiteral("VP");

} // namespace

frmDemSalPagQTA::frmDemSalPagQTA(const ContextoJanela& contexto)
    : QWidget(contexto.pai)
    , m_estado(contexto.estado)
    , m_mensagens(contexto.mensagens)
    , m_demonstrativo(CalculaDemonstrativoQuotas(contexto.estado.BancoDados, contexto.estado.DebitoAtual.IdDebito))
    , txtQtdQuotas(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmDemSalPagQTA"));
    const QString nomeFicha = QStringLiteral("Demonstrativo do Saldo a Pagar do Débito em Quotas");
    setWindowTitle(nomeFicha);
    AjudaContexto::define(this, ContextoAjuda::DemonstrativoQuotas);
    using namespace PartesDemonstrativo;
    const DemonstrativoQuotas& d = m_demonstrativo;
    auto* grade = new QGridLayout;
    Linha(grade, QStringLiteral("lblDebitoApurado"), QStringLiteral("Débito Apurado no Trimestre Anterior"),
          d.totais.debito);
    Secao(grade, QStringLiteral("Créditos Vinculados ao Débito"));
    // The label is marked "(*)" when the payments have no value; the compensations line below
    // follows the same rule.
    Linha(grade, QStringLiteral("lblPagamento"),
          d.pagamentoSemValor ? QStringLiteral("(*) Pagamento") : QStringLiteral("- Pagamento"), d.totais.pagamentos);
    Linha(grade, QStringLiteral("lblSuspensao"), QStringLiteral("- Suspensão"), d.totais.suspensao);
    Linha(grade, QStringLiteral("lblCompensacoes"),
          d.compensacaoSemValor ? QStringLiteral("(*) Compensações") : QStringLiteral("- Compensações"),
          d.totais.compensacaoComDarf);
    Linha(grade, QStringLiteral("lblSomaCreditos"), QStringLiteral("Soma dos Créditos Vinculados ao Débito"), d.soma);
    txtQtdQuotas->setObjectName(QStringLiteral("txtQtdQuotas"));
    txtQtdQuotas->setMaxLength(1);
    // Together with the length of 1, this accepts only blank, "2" or "3"; a blank field is stored
    // as "0".
    txtQtdQuotas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[23]?")), txtQtdQuotas));
    txtQtdQuotas->setAlignment(Qt::AlignRight);
    // Taken after the lines above, so the quantity row goes below them and the two lines after it
    // follow.
    const int linhaQuantidade = grade->rowCount();
    grade->addWidget(new QLabel(QStringLiteral("Quantidade de Quotas")), linhaQuantidade, 0);
    grade->addWidget(txtQtdQuotas, linhaQuantidade, 1);
    Linha(grade, QStringLiteral("lblValorQuota"), QStringLiteral("Valor da Quota"), d.valorQuota);
    Linha(grade, QStringLiteral("lblSaldoPagar"), QStringLiteral("Saldo a Pagar do Débito em Quotas"), d.saldo);
    grade->setColumnStretch(2, 1);
    lblMsgSaldoPagar = Quadro(QStringLiteral("lblMsgSaldoPagar"), {}, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titulo(m_estado, nomeFicha, true, this));
    layout->addLayout(grade);
    layout->addWidget(lblMsgSaldoPagar);
    layout->addStretch();
    // Looked up by name once the grid is in this widget's layout, which makes its labels children
    // of this widget; mudaQuantidade writes the quota value into it.
    lblValorQuota = findChild<QLabel*>(QStringLiteral("lblValorQuota"));
    mostraMensagem(d.mensagem);

    connect(txtQtdQuotas, &QLineEdit::textChanged, this, &frmDemSalPagQTA::mudaQuantidade);
    // The signal is already connected, but m_carregando is still true, so this initial text writes
    // nothing. A stored quantity of 0 or less is shown blank.
    txtQtdQuotas->setText(d.quantidade.toInt() > 0 ? d.quantidade : QString());
    txtQtdQuotas->installEventFilter(this);
    // From here on, every change of the field's text is handled as the user's.
    m_carregando = false;
    txtQtdQuotas->setFocus();
}

// Entering the field selects its text, so a digit replaces it.
bool frmDemSalPagQTA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtQtdQuotas && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtQtdQuotas, &QLineEdit::selectAll);
    return QWidget::eventFilter(objeto, evento);
}

void frmDemSalPagQTA::mostraMensagem(const Aviso& aviso)
{
    // An empty code gives no main text. The no-value notice is appended after it, with a blank
    // line between them when both are present.
    QString texto = aviso.codigo.isEmpty()
        ? QString()
        : m_mensagens.Mensagem(aviso.codigo, aviso.estilo, aviso.argumentos, ModoVP).texto;
    if (m_demonstrativo.avisoSemValor)
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n\n"))
            + m_mensagens.Mensagem(QStringLiteral("002640"), Estilo::Ok, {}, ModoVP).texto;
    lblMsgSaldoPagar->setText(texto);
}

void frmDemSalPagQTA::mudaQuantidade()
{
    // Ignores text set by the constructor or by the restore below.
    if (m_carregando)
        return;
    const QString quantidade = txtQtdQuotas->text();
    const MudancaQuantidade m = MudaQuantidadeQuotas(m_demonstrativo.saldo, quantidade);
    lblValorQuota->setText(m.valorQuota.formata());
    // The state follows the field at once, even before any question or write; blank becomes "0".
    m_estado.DebitoAtual.QtdQuotas = quantidade.isEmpty() ? QStringLiteral("0") : quantidade;
    const auto grava = [&] {
        // Both lambdas capture by reference, so the write uses this call's quantity and the
        // current declaration and debt.
        return GravaRepetindo(m_mensagens, [&](QSqlError* erro) {
            return GravaQuantidadeQuotas(m_estado.BancoDados, m_estado.DeclaracaoAtual.IdDeclaracao,
                                         m_estado.DebitoAtual.IdDebito, quantidade, erro);
        });
    };
    if (m.reacao == MudancaQuantidade::Reacao::Pergunta) {
        // The panel is cleared while the question is open.
        mostraMensagem({});
        if (m_mensagens.Mensagem(m.aviso.codigo, m.aviso.estilo, m.aviso.argumentos).resposta == Resposta::Sim) {
            if (grava())
                m_demonstrativo.quantidade = quantidade;
        } else {
            // Putting the stored number back is not a change to ask about.
            m_carregando = true;
            // A stored quantity of 0 or less is put back blank, as the constructor shows it.
            const QString guardada = m_demonstrativo.quantidade.toInt() > 0 ? m_demonstrativo.quantidade : QString();
            txtQtdQuotas->setText(guardada);
            m_estado.DebitoAtual.QtdQuotas = m_demonstrativo.quantidade;
            // The value label is recalculated for the restored number, because the one set above
            // was for the refused number.
            lblValorQuota->setText(MudaQuantidadeQuotas(m_demonstrativo.saldo, guardada).valorQuota.formata());
            m_carregando = false;
        }
        txtQtdQuotas->setFocus();
    } else if (m.reacao == MudancaQuantidade::Reacao::Grava) {
        if (grava())
            m_demonstrativo.quantidade = quantidade;
        mostraMensagem(m.aviso);
    }
}
