/*
 * A modal form that gathers a CNPJ, a month, a year and, for a special situation, an event date
 * and a situation code, and hands them to NovaDeclaracao. Every edit rebuilds a DadosNova through
 * dados() and asks NovaDeclaracao::PodeConfirmar whether OK may be enabled. Picking both a month
 * and a year enables the special-situation box. Ticking that box enables the event frame and
 * limits the date mask to the chosen month and year. TeclasCadastro sends field exits to saiDe,
 * which checks the CNPJ and the event date, and Enter presses to enter, which moves focus; OK
 * calls NovaDeclaracao::Confirma.
 */
#include "frmNova.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "CamposFicha.h"
#include "CarregaDados.h"
#include "ComboCodigos.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "Mensagens.h"
#include "TeclasCadastro.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In a Qt input mask each 9 requires a digit, and the part after the semicolon sets '_' as the
// blank shown in empty positions.
const QString MascaraData = QStringLiteral("99/99/9999;_");

// Only the day is typed: the declaration's month and year stand as fixed text.
QString mascaraDia(const QString& mes, const QString& ano)
{
    // Digits are mask characters in Qt, so each month and year character is escaped with a
    // backslash to show as fixed text. For mes "05" and ano "2000" the mask becomes
    // 99/\0\5/\2\0\0\0;_ and leaves only the two day positions editable.
    QString fixo;
    for (const QChar c : mes + '/' + ano)
        fixo += c == '/' ? QString(c) : QStringLiteral("\\") + c;
    return QStringLiteral("99/") + fixo + QStringLiteral(";_");
}

// Wraps one widget in a titled group box, which is parented by the layout it is later added to.
QGroupBox* moldura(const QString& titulo, QWidget* campo)
{
    auto* grupo = new QGroupBox(titulo);
    auto* l = new QVBoxLayout(grupo);
    l->addWidget(campo);
    return grupo;
}

} // namespace

frmNova::frmNova(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai,
                 NovaDeclaracao::CopiaAdicional* adicional)
    : JanelaModal(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , m_adicional(adicional)
    , mskCNPJ(new CampoMascarado(CampoMascarado::Tipo::CNPJ))
    , cboMes(new ComboCodigos)
    , cboAnoApuracao(new QComboBox)
    , chkSituacaoEspecial(new QCheckBox(QStringLiteral("Situação Especial")))
    , fraEvento(new QGroupBox)
    , lblDataEvento(new QLabel(QStringLiteral("Data do Evento")))
    , dateEvento(new QLineEdit)
    , lblEvento(new QLabel(QStringLiteral("Evento")))
    , cboSitEsp(new ComboCodigos)
    , cmdOk(new QPushButton(QStringLiteral("&OK")))
    , cmdCancelar(new QPushButton(QStringLiteral("&Cancelar")))
    , cmdAjuda(new QPushButton(QStringLiteral("&Ajuda")))
    , m_teclas(new TeclasCadastro(this))
{
    setWindowTitle(QStringLiteral("Nova Declaração"));
    AjudaContexto::define(this, ContextoAjuda::NovaDeclaracao);
    mskCNPJ->setObjectName(QStringLiteral("mskCNPJ"));
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboAnoApuracao->setObjectName(QStringLiteral("cboAnoApuracao"));
    chkSituacaoEspecial->setObjectName(QStringLiteral("chkSituacaoEspecial"));
    dateEvento->setObjectName(QStringLiteral("dateEvento"));
    cboSitEsp->setObjectName(QStringLiteral("cboSitEsp"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    const QSqlDatabase& banco = estado.BancoDados;
    cboMes->carrega(banco, CarregaTabela(QStringLiteral("CB_PAMES"), QStringLiteral("NOVA")));
    // The year list runs from PrimeiroAno to UltimoAno inclusive. Index -1 leaves it blank, so
    // mudaPeriodo sees no year until the user picks one.
    for (int ano = NovaDeclaracao::PrimeiroAno.toInt(); ano <= NovaDeclaracao::UltimoAno.toInt(); ++ano)
        cboAnoApuracao->addItem(QString::number(ano));
    cboAnoApuracao->setCurrentIndex(-1);
    // "Normal" is the absence of a special situation, not an event.
    cboSitEsp->carrega(banco, CarregaTabela(QStringLiteral("CB_SITUACAO"),
                                            QStringLiteral("WHERE In_Situacao <> '0' ORDER BY In_Situacao")));
    // The full date mask is the starting state; mudaSituacaoEspecial swaps it for the day-only
    // mask and back.
    dateEvento->setInputMask(MascaraData);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(moldura(QStringLiteral("Mês"), cboMes));
    periodo->addWidget(moldura(QStringLiteral("Ano de Apuração"), cboAnoApuracao));
    auto* evento = new QGridLayout(fraEvento);
    evento->addWidget(lblDataEvento, 0, 0);
    evento->addWidget(dateEvento, 0, 1);
    evento->addWidget(lblEvento, 1, 0);
    evento->addWidget(cboSitEsp, 1, 1);
    evento->setColumnStretch(1, 1);
    lblDataEvento->setBuddy(dateEvento);
    lblEvento->setBuddy(cboSitEsp);

    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);
    // OK starts disabled and is turned on only by atualizaOk, once PodeConfirmar accepts the
    // current fields.
    cmdOk->setEnabled(false);
    cmdOk->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moldura(QStringLiteral("CNPJ"), mskCNPJ));
    layout->addLayout(periodo);
    layout->addWidget(chkSituacaoEspecial);
    layout->addWidget(fraEvento);
    layout->addWidget(botoes);
    setMinimumWidth(420);

    // CNPJ and event date are registered with the extra "1" argument that the other four inputs do
    // not get. Every registered field reports its exits to saiDe and its Enter presses to enter.
    for (QWidget* campo : {static_cast<QWidget*>(mskCNPJ), static_cast<QWidget*>(dateEvento)})
        m_teclas->adiciona(campo, QStringLiteral("1"));
    for (QWidget* campo : {static_cast<QWidget*>(cboMes), static_cast<QWidget*>(cboAnoApuracao),
                           static_cast<QWidget*>(chkSituacaoEspecial), static_cast<QWidget*>(cboSitEsp)})
        m_teclas->adiciona(campo);
    m_teclas->aoSair = [this](QWidget* campo) { saiDe(campo); };
    m_teclas->aoEnter = [this](QWidget* campo) { return enter(campo); };

    // The tab order follows the screen from the CNPJ down to the buttons, the same path enter
    // walks.
    setTabOrder(mskCNPJ, cboMes);
    setTabOrder(cboMes, cboAnoApuracao);
    setTabOrder(cboAnoApuracao, chkSituacaoEspecial);
    setTabOrder(chkSituacaoEspecial, dateEvento);
    setTabOrder(dateEvento, cboSitEsp);
    setTabOrder(cboSitEsp, cmdOk);
    setTabOrder(cmdOk, cmdCancelar);
    setTabOrder(cmdCancelar, cmdAjuda);

    // Each change that can alter PodeConfirmar's verdict ends in atualizaOk. Period changes go
    // through mudaPeriodo first, which also clears the event date.
    connect(mskCNPJ, &QLineEdit::textChanged, this, &frmNova::atualizaOk);
    connect(cboMes, &QComboBox::currentIndexChanged, this, &frmNova::mudaPeriodo);
    connect(cboAnoApuracao, &QComboBox::currentIndexChanged, this, &frmNova::mudaPeriodo);
    connect(chkSituacaoEspecial, &QCheckBox::clicked, this, &frmNova::mudaSituacaoEspecial);
    connect(dateEvento, &QLineEdit::textChanged, this, &frmNova::atualizaOk);
    connect(cboSitEsp, &QComboBox::currentIndexChanged, this, &frmNova::atualizaOk);
    connect(cmdOk, &QPushButton::clicked, this, &frmNova::confirma);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });

    // The special-situation box waits for a month and a year, and the event frame waits for the
    // box, so both start disabled.
    chkSituacaoEspecial->setEnabled(false);
    habilitaEvento(false);
    mskCNPJ->setFocus();
}

// Reads the current widget values into a DadosNova. The event date loses its slashes, so a filled
// entry becomes eight DDMMAAAA digits.
DadosNova frmNova::dados() const
{
    DadosNova d;
    d.cnpj = mskCNPJ->valor();
    d.mes = cboMes->codigo();
    d.ano = cboAnoApuracao->currentText();
    d.situacaoEspecial = chkSituacaoEspecial->isChecked();
    d.situacao = cboSitEsp->codigo();
    d.dataEvento = QString(dateEvento->text()).remove('/');
    return d;
}

void frmNova::atualizaOk()
{
    cmdOk->setEnabled(NovaDeclaracao::PodeConfirmar(dados()));
}

// The special-situation box is enabled only when a month code and a year are both chosen. A ticked
// box gets its day-only mask rebuilt for the new month and year. The date is cleared in every
// case, so no day typed under the old period survives.
void frmNova::mudaPeriodo()
{
    const bool escolhido = !cboMes->codigo().isEmpty() && cboAnoApuracao->currentIndex() >= 0;
    chkSituacaoEspecial->setEnabled(escolhido);
    if (chkSituacaoEspecial->isChecked())
        dateEvento->setInputMask(mascaraDia(cboMes->codigo(), cboAnoApuracao->currentText()));
    dateEvento->clear();
    atualizaOk();
}

// Ticking shows informational message "000030" and fixes the date to the chosen month and year.
// Unticking restores the full mask and empties the situation code, so dados() then carries none.
void frmNova::mudaSituacaoEspecial(bool marcada)
{
    if (marcada) {
        m_mensagens.Mensagem(QStringLiteral("000030"), Estilo::Informacao);
        dateEvento->setInputMask(mascaraDia(cboMes->codigo(), cboAnoApuracao->currentText()));
    } else {
        dateEvento->setInputMask(MascaraData);
        cboSitEsp->defineCodigo({});
    }
    dateEvento->clear();
    habilitaEvento(marcada);
    atualizaOk();
}

// Enables or disables the event frame and repaints its two inputs and two labels to match that
// state.
void frmNova::habilitaEvento(bool habilita)
{
    fraEvento->setEnabled(habilita);
    PintaCampo(dateEvento, habilita);
    PintaCampo(cboSitEsp, habilita);
    PintaRotulo(lblDataEvento, habilita);
    PintaRotulo(lblEvento, habilita);
}

// Runs when focus leaves a registered field. If focus is moving to Cancel or Help, every check is
// skipped, so an invalid entry never blocks leaving or reading help.
void frmNova::saiDe(QWidget* campo)
{
    QWidget* destino = QApplication::focusWidget();
    if (destino == cmdCancelar || destino == cmdAjuda)
        return;
    // A CNPJ that CriticaCNPJ rejects shows that reason, is emptied and takes focus back, so the
    // user cannot move on with it.
    if (campo == mskCNPJ) {
        const QString critica = NovaDeclaracao::CriticaCNPJ(mskCNPJ->valor());
        if (critica.isEmpty())
            return;
        m_mensagens.Mensagem(critica, Estilo::Critico);
        mskCNPJ->clear();
        mskCNPJ->setFocus();
    } else if (campo == dateEvento && destino != cboAnoApuracao) {
        const QString data = QString(dateEvento->text()).remove('/');
        if (data.left(2).trimmed().isEmpty())
            return;
        const QString critica = NovaDeclaracao::CriticaDataEvento(data, cboMes->codigo());
        if (critica.isEmpty())
            return;
        m_mensagens.Mensagem(critica, Estilo::Critico);
        // OK is turned off together with the rejected date, which is then cleared and given focus
        // again.
        cmdOk->setEnabled(false);
        dateEvento->clear();
        dateEvento->setFocus();
    }
}

// Chooses where Enter moves focus. It returns false, leaving the key unhandled here, for any field
// not listed, such as the CNPJ.
bool frmNova::enter(QWidget* campo)
{
    QWidget* proximo = nullptr;
    // Focus lands on OK when it is enabled, otherwise on Cancel.
    const auto okOuCancelar = [this]() -> QWidget* { return cmdOk->isEnabled() ? cmdOk : cmdCancelar; };
    // From the year combo, Enter skips a special-situation box that is still disabled and goes to
    // Cancel. From the box, it skips the event fields while their frame is disabled.
    if (campo == cboMes)
        proximo = cboAnoApuracao;
    else if (campo == cboAnoApuracao)
        proximo = chkSituacaoEspecial->isEnabled() ? static_cast<QWidget*>(chkSituacaoEspecial) : cmdCancelar;
    else if (campo == chkSituacaoEspecial)
        proximo = fraEvento->isEnabled() ? dateEvento : okOuCancelar();
    else if (campo == dateEvento)
        proximo = cboSitEsp;
    else if (campo == cboSitEsp)
        proximo = okOuCancelar();
    if (!proximo)
        return false;
    proximo->setFocus(Qt::TabFocusReason);
    return true;
}

// ocupado lets Confirma show a wait cursor around its long work. Qt override cursors stack, so
// each true call needs a matching false call.
void frmNova::confirma()
{
    const auto ocupado = [](bool sim) {
        if (sim)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Fica keeps the dialog open for corrections. Any other result records that a declaration was
    // created or opened and closes the dialog with accept.
    if (NovaDeclaracao::Confirma(m_estado, m_mensagens, dados(), ocupado, m_adicional) == NovaDeclaracao::Resultado::Fica)
        return;
    m_criada = true;
    accept();
}
