/*
 * A dialog for choosing the declarations to print and, when exactly one is chosen, its debts.
 * atualizaOk runs whenever the declaration choice changes. It loads the debts of a single
 * declaration or empties the list, clears the debt order, re-ticks "Declaração completa" and sets
 * Ok and Visualizar. Unticking the box enables the debt grid, and atualizaDebitos keeps Ok and
 * Visualizar off until a debt is selected. selecao gathers both choices, with debts in the order
 * OrdemSelecao recorded. ok sets the flag the caller reads through ImpressaoConfirmada.
 */
#include "frmImprimir_Decla.h"

#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "GradeDeclaracoes.h"
#include "ImpressaoDeclaracao.h"
#include "Mensagens.h"
#include "ModeloDebitosImpressao.h"
#include "OrdemSelecao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString TextoAviso = QStringLiteral(
    "Para imprimir partes da declaração selecionada, desmarcar o item  ''Declaração Completa''     e, a "
    "seguir, selecionar os débitos desejados.");

} // namespace

frmImprimir_Decla::frmImprimir_Decla(const ContextoJanela& contexto)
    : JanelaEscolhaDeclaracoes(contexto.estado.BancoDados, QStringLiteral("grdImpressao"),
                               QStringLiteral("Selecionar as declarações a serem impressas:"), ContextoAjuda::ImprimirDeclaracao,
                               contexto.pai)
    , m_contexto(contexto)
    , chkdeclaracaoCompleta(new QCheckBox(QStringLiteral("Declaração completa")))
    , lblAviso(new QLabel(TextoAviso))
    , grdDebito(new QTableView)
    , cmdVisualizar(new QPushButton(QStringLiteral("&Visualizar")))
    , m_debitos(new ModeloDebitosImpressao(this))
{
    setWindowTitle(QStringLiteral("Imprimir Declaração"));
    // Only a title and a close button, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    chkdeclaracaoCompleta->setObjectName(QStringLiteral("chkdeclaracaoCompleta"));
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    grdDebito->setObjectName(QStringLiteral("grdDebito"));
    cmdVisualizar->setObjectName(QStringLiteral("cmdVisualizar"));

    grdDebito->setModel(m_debitos);
    grdDebito->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDebito->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdDebito->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDebito->setTabKeyNavigation(false);
    grdDebito->verticalHeader()->hide();
    grdDebito->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // OrdemSelecao names rows by the model's debt ids, so the order survives as keys rather than
    // row numbers.
    m_ordemDebitos = new OrdemSelecao(grdDebito, [this](int linha) { return m_debitos->idDaLinha(linha); });

    auto* quadro = new QGroupBox(QStringLiteral("Declaração Completa"));
    auto* corpo = new QVBoxLayout(quadro);
    corpo->addWidget(chkdeclaracaoCompleta);
    corpo->addWidget(lblAviso);
    corpo->addWidget(grdDebito);
    adicionaAbaixoDaGrade(quadro);
    adicionaBotao(cmdVisualizar);
    setFixedSize(800, 560);
    // The debt choice sits between the grid and the buttons for the keys too.
    setTabOrder(grade, chkdeclaracaoCompleta);
    setTabOrder(chkdeclaracaoCompleta, grdDebito);
    setTabOrder(grdDebito, cmdOk);

    connect(chkdeclaracaoCompleta, &QCheckBox::toggled, this, &frmImprimir_Decla::marcaCompleta);
    connect(grdDebito->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmImprimir_Decla::atualizaDebitos);
    // The preview uses the current choice and leaves the dialog open.
    connect(cmdVisualizar, &QPushButton::clicked, this, [this] { VisualizaDeclaracao(m_contexto, selecao()); });
    // Sets the starting state, before any declaration is chosen.
    atualizaOk();
}

SelecaoImpressao frmImprimir_Decla::selecao() const
{
    SelecaoImpressao s;
    s.DeclaracoesImpressao = grade->selecionados();
    s.DeclaracaoCompleta = chkdeclaracaoCompleta->isChecked();
    // A complete declaration leaves DebitosImpressao empty.
    if (!s.DeclaracaoCompleta)
        s.DebitosImpressao = m_ordemDebitos->chaves();
    return s;
}

void frmImprimir_Decla::ok()
{
    // Ok does nothing while its button is disabled.
    if (!cmdOk->isEnabled())
        return;
    m_confirmada = true;
    accept();
}

void frmImprimir_Decla::padrao(QPushButton* botao)
{
    // Exactly one of the two buttons is made the default, so Enter acts on it.
    cmdOk->setDefault(botao == cmdOk);
    cmdCancelar->setDefault(botao == cmdCancelar);
}

// Every change of the chosen declarations starts the choice of debts again.
void frmImprimir_Decla::atualizaOk()
{
    const QList<qint64> escolhidas = grade->selecionados();
    if (escolhidas.size() == 1) {
        // A load error is shown, and the dialog goes on with whatever the model then holds.
        if (const QSqlError erro = m_debitos->carrega(m_contexto.estado.BancoDados, escolhidas.first());
            erro.isValid())
            m_contexto.mensagens.MensagemLiteral(erro.text(), Estilo::Critico);
        // The keys move from the first debt, as in the declaration grid.
        if (m_debitos->rowCount() > 0)
            grdDebito->selectionModel()->setCurrentIndex(m_debitos->index(0, 0), QItemSelectionModel::NoUpdate);
    } else {
        m_debitos->esvazia();
    }
    m_ordemDebitos->limpa();
    lblAviso->setText(TextoAviso);
    {
        // The blocker keeps marcaCompleta from running, and the grid is disabled by hand below
        // instead.
        const QSignalBlocker bloqueio(chkdeclaracaoCompleta);
        chkdeclaracaoCompleta->setChecked(true);
    }
    // The box can be unticked only for a single declaration that has debts.
    chkdeclaracaoCompleta->setEnabled(escolhidas.size() == 1 && m_debitos->rowCount() > 0);
    grdDebito->setEnabled(false);
    cmdOk->setEnabled(!escolhidas.isEmpty());
    cmdVisualizar->setEnabled(!escolhidas.isEmpty());
    if (!escolhidas.isEmpty())
        padrao(cmdOk);
}

void frmImprimir_Decla::todas()
{
    // Taken before the base class acts, because the branch below depends on the state before the
    // change.
    const bool todasMarcadas = grade->selectionModel()->selectedRows().size() == grade->linhas();
    JanelaEscolhaDeclaracoes::todas();
    chkdeclaracaoCompleta->setEnabled(false);
    // If every row was already selected, Ok and Visualizar are disabled and Cancel becomes the
    // default. Otherwise the debt list and its order are cleared.
    if (todasMarcadas) {
        cmdOk->setEnabled(false);
        cmdVisualizar->setEnabled(false);
        padrao(cmdCancelar);
    } else {
        m_debitos->esvazia();
        m_ordemDebitos->limpa();
    }
    grade->setFocus();
}

void frmImprimir_Decla::marcaCompleta(bool completa)
{
    grdDebito->setEnabled(!completa);
    // Ticking the box drops any debt choice, and the call below then re-enables Ok.
    if (completa)
        grdDebito->clearSelection();
    atualizaDebitos();
}

// Without the whole declaration, Ok waits for a debt.
void frmImprimir_Decla::atualizaDebitos()
{
    const bool pode = chkdeclaracaoCompleta->isChecked() || !m_ordemDebitos->chaves().isEmpty();
    cmdOk->setEnabled(pode);
    cmdVisualizar->setEnabled(pode);
}
