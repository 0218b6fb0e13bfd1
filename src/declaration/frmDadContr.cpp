/*
 * Builds the Dados Iniciais window over one DECLARACAO row. The constructor loads the row through
 * m_linha, decodes the answers into m_dados, lets R::Carrega settle them, shows them and writes
 * them back. From then on each user change runs the same cycle: a mudaCaixa, mudaLista or
 * mudaRetificadora handler, or saiDe when the day or receipt field is left, lets a
 * RegrasDadosIniciais rule update m_dados. The handler then shows the messages the rule returned,
 * repaints every control with mostra and saves with grava. The rectification box and receipt are
 * not in m_dados; grava reads them straight from their widgets.
 */
#include "frmDadContr.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "Banco.h"
#include "CarregaDados.h"
#include "ComandosBanco.h"
#include "ComboCodigos.h"
#include "ContextosAjuda.h"
#include "DadosIniciaisDeclaracao.h"
#include "EstadoPrograma.h"
#include "RetornaDados.h"
#include "TeclasCadastro.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace DI = DadosIniciaisDeclaracao;
namespace R = RegrasDadosIniciais;

namespace {

const QString Titulo = QStringLiteral("Dados Iniciais");

// Creates an unparented check box; it gets its parent once the constructor's layout is installed
// on the window.
QCheckBox* caixa(const QString& nome, const QString& texto)
{
    auto* c = new QCheckBox(texto);
    c->setObjectName(nome);
    return c;
}

// Fills the list from the named code table at creation, so every list already holds its codes
// before mostra picks what to offer.
ComboCodigos* lista(const QString& nome, const QSqlDatabase& banco, const QString& tabela)
{
    auto* l = new ComboCodigos;
    l->setObjectName(nome);
    l->carrega(banco, CarregaTabela(tabela));
    return l;
}

// Copies one box's decoded state into the widget. The blocker keeps setChecked from emitting
// toggled or stateChanged, and clicked only comes from user action, so repainting never reaches
// mudaCaixa.
void aplica(QCheckBox* c, const CaixaDadosIniciais& estado)
{
    const QSignalBlocker bloqueio(c);
    c->setChecked(estado.marcada);
    c->setEnabled(estado.habilitada);
    c->setVisible(estado.visivel);
}

// Offers only the codes in estado.oferta with estado.valor chosen, then paints the list as enabled
// or not. QComboBox::activated, which drives mudaLista, fires only on a user choice, so no blocker
// is needed here.
void aplica(ComboCodigos* l, const ListaDadosIniciais& estado)
{
    l->oferece(estado.oferta, estado.valor);
    PintaCampo(l, estado.habilitada);
}

// The buddy lets the caption's mnemonic, if any, focus the field; word wrap lets the long captions
// fit column 0.
QLabel* rotulo(const QString& texto, QWidget* campo)
{
    auto* r = new QLabel(texto);
    r->setWordWrap(true);
    r->setBuddy(campo);
    return r;
}

} // namespace

// Members are initialised in declaration order, so lblRegime can take the already built regime
// list as its buddy; moving lblRegime above that list in the header would break this.
frmDadContr::frmDadContr(const ContextoJanela& contexto)
    : m_estado(contexto.estado)
    , m_mensagens(contexto.mensagens)
    , m_linha(contexto.estado.BancoDados, QStringLiteral("DECLARACAO"), contexto.estado.DeclaracaoAtual.IdDeclaracao)
    , m_teclas(new TeclasCadastro(this))
    , tdbmPerInic(new QLineEdit)
    , lblAnoPerInic(new QLabel)
    , TDBMPerFim(new QLineEdit)
    , lblAnoPerFim(new QLabel)
    , chkRetificadora(caixa(QStringLiteral("chkRetificadora"), QStringLiteral("Declaração Retificadora")))
    , TDBMNu_Retificada(new QLineEdit)
    , TDBTSituacao(new QLineEdit)
    , chkIn_PJ_Inativa(caixa(QStringLiteral("chkIn_PJ_Inativa"), QStringLiteral("PJ inativa no mês da declaração")))
    , chkIn_Optante_SN(caixa(QStringLiteral("chkIn_Optante_SN"), QStringLiteral("PJ optante pelo Simples Nacional")))
    , cmbQualiPJ(lista(QStringLiteral("cmbQualiPJ"), contexto.estado.BancoDados, QStringLiteral("CB_QUALIFICACAO")))
    , cmbFormaTrib(
          lista(QStringLiteral("cmbFormaTrib"), contexto.estado.BancoDados, QStringLiteral("CB_FORMA_TRIBUTACAO")))
    , chkBalSusp(caixa(QStringLiteral("chkBalSusp"),
                       QStringLiteral("PJ levantou balanço/balancete de suspensão no mês")))
    , chkSCP(caixa(QStringLiteral("chkSCP"), QStringLiteral("PJ com débitos de SCP a serem declarados")))
    , chkIn_PJ_Optante_CPRB(caixa(QStringLiteral("chkIn_PJ_Optante_CPRB"), QStringLiteral("PJ optante pela CPRB")))
    , cmbIn_Situacao_PJ_Mes_Decla(lista(QStringLiteral("cmbIn_Situacao_PJ_Mes_Decla"), contexto.estado.BancoDados,
                                        QStringLiteral("CB_SITUACAO_PJ_MES_DECLA")))
    , cmbIn_Opcao_MP(lista(QStringLiteral("cmbIn_Opcao_MP"), contexto.estado.BancoDados, QStringLiteral("CB_OPCAO_MP")))
    , cmbIn_Variacoes_Monetarias(lista(QStringLiteral("cmbIn_Variacoes_Monetarias"), contexto.estado.BancoDados,
                                       QStringLiteral("CB_VARIACOES_MONETARIAS")))
    , cmbIn_Regime_Apuracao_PisPasep_Cofins(lista(QStringLiteral("cmbIn_Regime_Apuracao_PisPasep_Cofins"),
                                                  contexto.estado.BancoDados,
                                                  QStringLiteral("CB_REGIME_APURACAO_PISPASEP_COFINS")))
    , lblRegime(rotulo(QStringLiteral("Regime de Apuração da Contribuição para o PIS/Pasep e/ou da Cofins"),
                       cmbIn_Regime_Apuracao_PisPasep_Cofins))
{
    setWindowTitle(Titulo);
    AjudaContexto::define(this, ContextoAjuda::DadosIniciais);
    // Messages are held back while the screen is filled, and the flag is set again at the end of
    // the constructor.
    m_estado.tela.PermiteMensagem = false;
    tdbmPerInic->setObjectName(QStringLiteral("tdbmPerInic"));
    TDBMNu_Retificada->setObjectName(QStringLiteral("TDBMNu_Retificada"));
    // The day takes two digits with blanks shown as _, while the end of the period is
    // display-only, with day and month.
    tdbmPerInic->setInputMask(QStringLiteral("99;_"));
    tdbmPerInic->setMaximumWidth(40);
    TDBMPerFim->setInputMask(QStringLiteral("99/99;_"));
    SomenteLeitura(TDBMPerFim);
    TDBMPerFim->setMaximumWidth(60);
    // eventFilter swallows clicks on this field so it never takes the focus by mouse.
    TDBMPerFim->installEventFilter(this);
    TDBMNu_Retificada->setMaxLength(12);
    TDBMNu_Retificada->setMaximumWidth(140);
    SomenteLeitura(TDBTSituacao);

    auto* lblTituloForm = CriaTitulo(Titulo);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(rotulo(QStringLiteral("Período:"), tdbmPerInic));
    periodo->addWidget(tdbmPerInic);
    periodo->addWidget(lblAnoPerInic);
    periodo->addWidget(new QLabel(QStringLiteral("a")));
    periodo->addWidget(TDBMPerFim);
    periodo->addWidget(lblAnoPerFim);
    periodo->addStretch();

    auto* fraRetificadora = new QGroupBox;
    auto* retificadora = new QHBoxLayout(fraRetificadora);
    retificadora->addWidget(chkRetificadora);
    retificadora->addWidget(rotulo(QStringLiteral("Número do recibo da declaração retificada:"), TDBMNu_Retificada));
    retificadora->addWidget(TDBMNu_Retificada);
    retificadora->addStretch();

    auto* respostas = new QGridLayout;
    // l counts grid rows: a caption and its field share row l before l moves on, and the boxes
    // span both columns.
    int l = 0;
    respostas->addWidget(rotulo(QStringLiteral("Situação Especial:"), TDBTSituacao), l, 0);
    respostas->addWidget(TDBTSituacao, l++, 1);
    respostas->addWidget(chkIn_PJ_Inativa, l++, 0, 1, 2);
    respostas->addWidget(chkIn_Optante_SN, l++, 0, 1, 2);
    respostas->addWidget(rotulo(QStringLiteral("Qualificação da Pessoa Jurídica"), cmbQualiPJ), l, 0);
    respostas->addWidget(cmbQualiPJ, l++, 1);
    respostas->addWidget(rotulo(QStringLiteral("Forma de Tributação do Lucro"), cmbFormaTrib), l, 0);
    respostas->addWidget(cmbFormaTrib, l++, 1);
    respostas->addWidget(chkBalSusp, l++, 0, 1, 2);
    respostas->addWidget(chkSCP, l++, 0, 1, 2);
    respostas->addWidget(chkIn_PJ_Optante_CPRB, l++, 0, 1, 2);
    respostas->addWidget(
        rotulo(QStringLiteral("Situação da PJ no mês da declaração "), cmbIn_Situacao_PJ_Mes_Decla), l, 0);
    respostas->addWidget(cmbIn_Situacao_PJ_Mes_Decla, l++, 1);
    respostas->addWidget(rotulo(QStringLiteral("Opções referentes à Lei n° 12.973/2014                  para o "
                                               "ano-calendário de 2014"),
                                cmbIn_Opcao_MP),
                         l, 0);
    respostas->addWidget(cmbIn_Opcao_MP, l++, 1);
    respostas->addWidget(rotulo(QStringLiteral("Critério de Reconhecimento das Variações Monetárias dos Direitos de "
                                               "Crédito e das Obrigações do Contribuinte, em Função da Taxa de "
                                               "Câmbio"),
                                cmbIn_Variacoes_Monetarias),
                         l, 0);
    respostas->addWidget(cmbIn_Variacoes_Monetarias, l++, 1);
    respostas->addWidget(lblRegime, l, 0);
    respostas->addWidget(cmbIn_Regime_Apuracao_PisPasep_Cofins, l++, 1);
    respostas->setColumnStretch(0, 2);
    respostas->setColumnStretch(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);
    layout->addLayout(periodo);
    layout->addWidget(fraRetificadora);
    layout->addLayout(respostas);
    layout->addStretch();

    m_teclas->adiciona(tdbmPerInic, QStringLiteral("1"));
    m_teclas->adiciona(TDBMNu_Retificada, QStringLiteral("1"));
    // Every box and list joins the key handler. The rectification box is wired to mudaRetificadora
    // below instead of mudaCaixa, since mudaCaixa has no branch for it.
    for (QCheckBox* c : {chkRetificadora, chkIn_PJ_Inativa, chkIn_Optante_SN, chkBalSusp, chkSCP,
                         chkIn_PJ_Optante_CPRB}) {
        m_teclas->adiciona(c);
        if (c != chkRetificadora)
            connect(c, &QCheckBox::clicked, this, [this, c](bool marcada) { mudaCaixa(c, marcada); });
    }
    for (ComboCodigos* c : {cmbQualiPJ, cmbFormaTrib, cmbIn_Situacao_PJ_Mes_Decla, cmbIn_Opcao_MP,
                            cmbIn_Variacoes_Monetarias, cmbIn_Regime_Apuracao_PisPasep_Cofins}) {
        m_teclas->adiciona(c);
        connect(c, &QComboBox::activated, this, [this, c] { mudaLista(c); });
    }
    connect(chkRetificadora, &QCheckBox::clicked, this, &frmDadContr::mudaRetificadora);
    // Only digits make a receipt number, whatever was pasted.
    connect(TDBMNu_Retificada, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Pasting "12a-34" leaves "1234". setText does not emit textEdited, so the rewrite does
        // not call this handler again.
        QString digitos;
        for (const QChar c : texto)
            if (c.isDigit())
                digitos += c;
        if (digitos != texto)
            TDBMNu_Retificada->setText(digitos);
    });
    // Enter moves on from boxes and the qualification; the other lists keep it.
    m_teclas->aoEnter = [this](QWidget* campo) {
        return qobject_cast<ComboCodigos*>(campo) && campo != cmbQualiPJ;
    };
    // Leaving the day or the receipt field validates it; saiDe ignores every other field.
    m_teclas->aoSair = [this](QWidget* campo) { saiDe(campo); };
    // The day typed replaces the one shown, once the field has taken the focus.
    m_teclas->aoEntrar = [this](QWidget* campo) {
        if (campo == tdbmPerInic)
            QMetaObject::invokeMethod(tdbmPerInic, &QLineEdit::selectAll, Qt::QueuedConnection);
    };
    // Whatever is typed in the day or receipt field is checked and saved before the shortcut acts.
    m_teclas->antesDoAtalho = [this] { saiDe(QApplication::focusWidget()); };

    // mofg() reads the loaded row, so carrega must come before any mofg() call.
    m_linha.carrega();
    const QString m = mofg();
    // For an In_mofg of "201905", the start reads "/05/2019" and the end "/2019". A value shorter
    // than six characters leaves those parts short or empty.
    lblAnoPerInic->setText(QStringLiteral("/%1/%2").arg(m.mid(4, 2), m.left(4)));
    lblAnoPerFim->setText(QStringLiteral("/") + m.left(4));
    tdbmPerInic->setText(m_linha.texto(QStringLiteral("Da_Periodo_Inicial")).trimmed());
    TDBMPerFim->setText(m_linha.texto(QStringLiteral("Da_Periodo_Final")).trimmed());
    const QString situacao = m_linha.texto(QStringLiteral("In_Situacao_Especial")).trimmed();
    // An empty or "0" special situation shows as Normal; any other code is looked up in the
    // database.
    TDBTSituacao->setText(situacao.isEmpty() || situacao == QLatin1String("0")
                              ? QStringLiteral("Normal")
                              : RetornaSituacao(m_estado.BancoDados, situacao, 1));
    chkRetificadora->setChecked(m_linha.booleano(QStringLiteral("In_Retificadora")));
    TDBMNu_Retificada->setText(m_linha.texto(QStringLiteral("Nu_Retificada")).trimmed());
    // The receipt field is painted on or off by the stored rectification flag.
    PintaCampo(TDBMNu_Retificada, chkRetificadora->isChecked());

    // DI::Le decodes the row and R::Carrega settles it. grava then stores m_dados as it now
    // stands, unless the declaration is consult-only or DI::PodeGravar refuses.
    m_dados = DI::Le(m_linha.registro());
    R::Carrega(m_dados);
    mostra();
    grava();
    m_estado.tela.PermiteMensagem = true;
    tdbmPerInic->setFocus();
    // The window may only become active after the focus was given (a closing
    // dialog), and that focus-in is not an entry: select now so the first
    // digit typed replaces the day shown.
    tdbmPerInic->selectAll();
}

// The key handler is a child, so it survives until the base destructor deletes the children. Its
// callbacks capture this, so desliga is called here, while the members they reach still exist.
frmDadContr::~frmDadContr()
{
    m_teclas->desliga();
}

// This is the trimmed In_mofg text of the loaded row. The constructor shows characters 5–6 and 1–4
// of it after the day.
QString frmDadContr::mofg() const
{
    return m_linha.texto(QStringLiteral("In_mofg")).trimmed();
}

bool frmDadContr::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click on the period end goes to the period start.
    if (objeto == TDBMPerFim && evento->type() == QEvent::MouseButtonPress) {
        // The press is swallowed in every mode, so the read-only end never takes focus. The start
        // only takes it while it is enabled and the screen is in Edicao mode.
        if (tdbmPerInic->isEnabled() && m_estado.tela.ModoTela == QLatin1String("Edicao"))
            tdbmPerInic->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmDadContr::closeEvent(QCloseEvent* evento)
{
    // The field being left is checked and saved before the row is copied into the program's
    // current declaration.
    saiDe(QApplication::focusWidget());
    CarregaDeclaracao(m_estado.DeclaracaoAtual, m_linha.registro());
    m_estado.tela.PermiteMensagem = true;
    QWidget::closeEvent(evento);
}

// Repaints every box and list from m_dados, because a rule changing one answer may also change,
// enable or hide others. The rectification controls are not touched here.
void frmDadContr::mostra()
{
    aplica(chkIn_PJ_Inativa, m_dados.inativa);
    aplica(chkIn_Optante_SN, m_dados.optanteSN);
    aplica(chkBalSusp, m_dados.balancoSuspensao);
    aplica(chkSCP, m_dados.scp);
    aplica(chkIn_PJ_Optante_CPRB, m_dados.optanteCPRB);
    aplica(cmbQualiPJ, m_dados.qualificacao);
    aplica(cmbFormaTrib, m_dados.formaTributacao);
    aplica(cmbIn_Situacao_PJ_Mes_Decla, m_dados.situacaoMes);
    aplica(cmbIn_Opcao_MP, m_dados.opcaoMP);
    aplica(cmbIn_Variacoes_Monetarias, m_dados.variacoes);
    aplica(cmbIn_Regime_Apuracao_PisPasep_Cofins, m_dados.regimePisCofins);
    PintaRotulo(lblRegime, m_dados.regimePisCofins.habilitada);
    cmbQualiPJ->setToolTip(RetornaQualificacao(m_estado.BancoDados, m_dados.qualificacao.valor));
}

// Shows each code as an information message, in the order the rule returned them.
void frmDadContr::mostraMensagens(const QStringList& codigos)
{
    for (const QString& codigo : codigos)
        m_mensagens.Mensagem(codigo, Estilo::Informacao);
}

void frmDadContr::grava()
{
    // Another station holds the declaration: nothing is written here.
    if (m_estado.Posse.somenteConsulta())
        return;
    // The answers and both rectification fields go into the row in memory before DI::PodeGravar
    // checks it. A refused check leaves them unsaved in m_linha until a later grava succeeds.
    DI::Escreve(m_dados, m_linha);
    const bool retificadora = chkRetificadora->isChecked();
    const QString recibo = TDBMNu_Retificada->text().trimmed();
    m_linha.altera(QStringLiteral("In_Retificadora"), retificadora ? 1 : 0);
    m_linha.altera(QStringLiteral("Nu_Retificada"), recibo);
    if (!DI::PodeGravar(m_dados.diaInicial, mofg(), m_linha.texto(QStringLiteral("Da_Periodo_Final")), retificadora,
                        recibo))
        return;
    QSqlError erro;
    // After each failed write RepeteAposErro is asked; if it declines, grava gives up and leaves
    // the current declaration unrefreshed.
    while (!m_linha.grava(&erro))
        if (!RepeteAposErro(m_mensagens, erro))
            return;
    // Only a successful write refreshes the program's copy of the declaration.
    CarregaDeclaracao(m_estado.DeclaracaoAtual, m_linha.registro());
}

// Each branch lets one rule update m_dados. Checking the inactive or suspension-balance box also
// changes other data in the database.
void frmDadContr::mudaCaixa(QCheckBox* caixa, bool marcada)
{
    QStringList mensagens;
    const qint64 id = m_estado.DeclaracaoAtual.IdDeclaracao;
    if (caixa == chkIn_Optante_SN) {
        mensagens = R::MudaOptanteSN(m_dados, marcada);
    } else if (caixa == chkIn_PJ_Inativa) {
        mensagens = R::MudaInativa(m_dados, marcada);
        // An inactive company declares no debts of the month.
        if (marcada) {
            QSqlError erro;
            bool excluiu = false;
            // The delete is retried while it fails and RepeteAposErro agrees. The group's debt
            // count is refreshed even when the user gives up.
            do {
                excluiu = DI::ExcluiDebitosMes(m_estado.BancoDados, id, &erro);
            } while (!excluiu && RepeteAposErro(m_mensagens, erro));
            ContaDebitosGrupo(m_estado);
        }
    } else if (caixa == chkBalSusp) {
        // This rule returns no messages, so none are shown for this box.
        R::MudaBalancoSuspensao(m_dados, marcada);
        if (marcada)
            DI::DesmarcaBalancoReducao(m_estado.BancoDados, id);
    } else if (caixa == chkSCP) {
        mensagens = R::MudaSCP(m_dados, marcada);
    } else if (caixa == chkIn_PJ_Optante_CPRB) {
        mensagens = R::MudaOptanteCPRB(m_dados, marcada);
    }
    // Messages are shown before the repaint and the save, whichever box changed.
    mostraMensagens(mensagens);
    mostra();
    grava();
}

void frmDadContr::mudaLista(ComboCodigos* lista)
{
    // The code of the item just chosen is what the rule receives.
    const QString codigo = lista->codigo();
    QStringList mensagens;
    if (lista == cmbQualiPJ)
        mensagens = R::MudaQualificacao(m_dados, codigo);
    else if (lista == cmbFormaTrib)
        mensagens = R::MudaFormaTributacao(m_dados, codigo);
    else if (lista == cmbIn_Situacao_PJ_Mes_Decla)
        mensagens = R::MudaSituacaoMes(m_dados, codigo);
    else if (lista == cmbIn_Opcao_MP)
        mensagens = R::MudaOpcaoMP(m_dados, codigo);
    else if (lista == cmbIn_Variacoes_Monetarias)
        mensagens = R::MudaVariacoes(m_dados, codigo);
    else
        m_dados.regimePisCofins.valor = codigo;
    mostraMensagens(mensagens);
    mostra();
    grava();
    // Focus goes back to the list just used once any messages have been shown.
    lista->setFocus();
}

// Checking the box shows message 000870 and moves to the receipt. Unchecking it clears the
// receipt, so grava writes an empty number with the flag off. Either way the row is saved at once.
void frmDadContr::mudaRetificadora(bool marcada)
{
    if (marcada) {
        m_mensagens.Mensagem(QStringLiteral("000870"), Estilo::Informacao);
        PintaCampo(TDBMNu_Retificada, true);
        TDBMNu_Retificada->setFocus();
    } else {
        TDBMNu_Retificada->clear();
        PintaCampo(TDBMNu_Retificada, false);
    }
    grava();
}

void frmDadContr::saiDe(QWidget* campo)
{
    // Only the day and receipt fields have exit checks. Any other widget, or a null focus widget,
    // does nothing.
    if (campo == tdbmPerInic)
        saiPeriodoInicial();
    else if (campo == TDBMNu_Retificada)
        saiRecibo();
}

void frmDadContr::saiPeriodoInicial()
{
    // The mask shows blanks as _, and they become spaces before validation, so a half-typed "5_"
    // is checked as "5 ".
    const QString digitado = QString(tdbmPerInic->displayText()).replace('_', ' ');
    const DI::ResultadoPeriodo r =
        DI::ValidaPeriodoInicial(m_mensagens, digitado, m_linha.texto(QStringLiteral("Da_Periodo_Inicial")).trimmed(),
                                 mofg(), m_linha.texto(QStringLiteral("Da_Periodo_Final")).trimmed());
    // The field takes the day the check returns whether or not it was accepted, so a refused entry
    // is replaced on screen.
    tdbmPerInic->setText(r.dia);
    // Nothing changes or is saved when the day was refused or equals the one already in m_dados.
    if (!r.aceito || r.dia == m_dados.diaInicial)
        return;
    R::MudaDiaInicial(m_dados, r.dia);
    mostra();
    grava();
}

void frmDadContr::saiRecibo()
{
    const QString recibo = TDBMNu_Retificada->text().trimmed();
    // A non-empty critique means the number is refused: the field is cleared and refocused without
    // saving.
    if (!DI::CriticaRecibo(recibo).isEmpty()) {
        m_mensagens.Mensagem(QStringLiteral("000191"), Estilo::Critico);
        TDBMNu_Retificada->clear();
        TDBMNu_Retificada->setFocus();
        return;
    }
    grava();
}
