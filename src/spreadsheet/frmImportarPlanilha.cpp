/*
 * Runs the spreadsheet import dialog. procura reads the chosen file into m_planilha, and confere
 * checks it without storing. importa runs the same import with storing on and repeats it while the
 * user asks to retry after an engine error. Both go through roda, which adds a progress window for
 * large files, and through mostra, which rebuilds the line grid, the totals by declaration and the
 * buttons from each result. m_planilha is the state they share, so importa stores the file last
 * read.
 */
#include "frmImportarPlanilha.h"

#include "AjudaContexto.h"
#include "ComandosBanco.h"
#include "ContextosAjuda.h"
#include "EscolhaArquivos.h"
#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "ImportaPlanilha.h"
#include "JanelaProgresso.h"
#include "ModeloPrevia.h"
#include "Servicos.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Importar Planilha");
const QString FiltroArquivos = QStringLiteral("Planilhas CSV (*.csv *.CSV);;Todos os arquivos (*)");
// Below this many lines the check is quick enough to run without a progress window.
constexpr int LinhasComProgresso = 1000;
// A cap in pixels on the state column after the grid is fitted to its contents, so that long lists
// of findings do not push the fields out of view.
constexpr int LarguraMaximaSituacao = 480;

// Builds a read-only grid that selects whole rows. Tab key navigation is off so that Tab moves on
// to the next widget instead of through the cells.
QTableView* grade(const QString& nome, QAbstractItemModel* modelo)
{
    auto* g = new QTableView;
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    return g;
}

QLabel* rotulo(const QString& texto, QWidget* parceiro)
{
    auto* l = new QLabel(texto);
    // The label's mnemonic moves focus to parceiro.
    l->setBuddy(parceiro);
    return l;
}

QStandardItem* item(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* i = new QStandardItem(texto);
    // Each cell is also centred vertically, whatever horizontal alignment is asked for.
    i->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return i;
}

} // namespace

frmImportarPlanilha::frmImportarPlanilha(const ContextoJanela& c)
    : JanelaModal(c.pai)
    , m_c(c)
    , txtArquivo(new QLineEdit)
    , cmdProcurar(new QPushButton(QStringLiteral("&Procurar...")))
    , lblResumo(new QLabel(QStringLiteral("Escolha a planilha de débitos ou de pagamentos com DARF (arquivo CSV).")))
    , m_linhas(new ModeloPrevia(this))
    , m_totais(new QStandardItemModel(0, 5, this))
    , cmdImportar(new QPushButton(QStringLiteral("&Importar")))
    , cmdFechar(new QPushButton(QStringLiteral("&Fechar")))
{
    setObjectName(QStringLiteral("frmImportarPlanilha"));
    setWindowTitle(Titulo);
    AjudaContexto::define(this, ContextoAjuda::ImportarPlanilha);
    txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
    txtArquivo->setReadOnly(true);
    cmdProcurar->setObjectName(QStringLiteral("cmdProcurar"));
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setWordWrap(true);
    lblResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grdLinhas = grade(QStringLiteral("grdLinhas"), m_linhas);
    grdTotais = grade(QStringLiteral("grdTotais"), m_totais);
    grdTotais->horizontalHeader()->setStretchLastSection(true);
    m_totais->setHorizontalHeaderLabels(
        {QStringLiteral("CNPJ"), QStringLiteral("Mês"), QStringLiteral("Nome Empresarial"), QStringLiteral("Linhas"),
         QStringLiteral("Valor")});
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    // Stays off until a checked file passes; importa also tests this state before storing.
    cmdImportar->setEnabled(false);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));

    auto* arquivo = new QGridLayout;
    arquivo->addWidget(rotulo(QStringLiteral("&Arquivo:"), txtArquivo), 0, 0);
    arquivo->addWidget(txtArquivo, 0, 1);
    arquivo->addWidget(cmdProcurar, 0, 2);
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdImportar, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdFechar, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(arquivo);
    layout->addWidget(lblResumo);
    layout->addWidget(rotulo(QStringLiteral("&Linhas da planilha:"), grdLinhas));
    layout->addWidget(grdLinhas, 3);
    layout->addWidget(rotulo(QStringLiteral("&Totais por declaração das linhas sem erro:"), grdTotais));
    layout->addWidget(grdTotais, 1);
    layout->addWidget(botoes);
    resize(920, 600);

    connect(cmdProcurar, &QPushButton::clicked, this, &frmImportarPlanilha::procura);
    connect(cmdImportar, &QPushButton::clicked, this, &frmImportarPlanilha::importa);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Procurar is the default button until a file passes; mostra then gives the default to
    // Importar.
    cmdProcurar->setDefault(true);
    cmdProcurar->setFocus();
}

void frmImportarPlanilha::procura()
{
    // The file dialog opens in the home folder the first time and in the last file's folder after
    // that.
    const QString inicial = txtArquivo->text().isEmpty() ? QDir::homePath() : QFileInfo(txtArquivo->text()).path();
    const QString escolhido = m_c.servicos.arquivos.arquivoParaAbrir(Titulo, inicial, FiltroArquivos);
    // An empty name means the dialog was cancelled; the current file and its preview stay.
    if (escolhido.isEmpty())
        return;
    QFile f(escolhido);
    // On a read failure the previous path and preview stay shown.
    if (!f.open(QIODevice::ReadOnly)) {
        m_c.mensagens.MensagemLiteral(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(escolhido),
                                                                         f.errorString()),
            Estilo::Critico);
        return;
    }
    txtArquivo->setText(QDir::toNativeSeparators(escolhido));
    // The whole file is read into memory and parsed before it is checked.
    m_planilha = LePlanilha(f.readAll());
    confere();
}

void frmImportarPlanilha::confere()
{
    // grava false only checks the lines; nothing is stored.
    mostra(roda(false));
}

// Stored, the file's lines now conflict with themselves: the window shows
// the result and waits for the next file.
void frmImportarPlanilha::importa()
{
    // Returns at once unless the last preview made the file importable.
    if (!cmdImportar->isEnabled())
        return;
    // Storing runs the whole import again with grava true rather than reusing the preview's
    // result.
    ResultadoPlanilha r = roda(true);
    // Each retry reruns the store from the start. Declining leaves the engine error in r for
    // mostra to show.
    while (r.erroBanco.isValid() && RepeteAposErro(m_c.mensagens, r.erroBanco))
        r = roda(true);
    mostra(r);
    // A refused or failed store keeps the button state that mostra set from this result.
    if (!r.gravado)
        return;
    // Stored lines are summed from the totals by declaration; for example, declarations with 3 and
    // 4 lines give 7.
    int linhas = 0;
    for (const TotalDeclaracao& t : r.totais)
        linhas += t.linhas;
    // A running count across every file stored while the window is open, read through gravadas().
    m_gravadas += linhas;
    // Importar stays off until procura reads another file and that file's check passes.
    cmdImportar->setEnabled(false);
    cmdImportar->setDefault(false);
    cmdProcurar->setDefault(true);
    const QString texto = QStringLiteral("Planilha importada: %1 linhas gravadas.").arg(linhas);
    // Replaces the summary that mostra wrote for this result.
    lblResumo->setText(texto);
    m_c.mensagens.MensagemLiteral(texto, Estilo::Informacao);
    cmdProcurar->setFocus();
}

ResultadoPlanilha frmImportarPlanilha::roda(bool grava)
{
    const QSqlDatabase& banco = m_c.estado.BancoDados;
    // Files below LinhasComProgresso lines run directly with a ProgressoNulo: 999 lines run
    // without a window, and 1000 open one.
    if (m_planilha.linhas.size() < LinhasComProgresso) {
        ProgressoNulo nulo;
        return ImportaPlanilha(banco, m_planilha, grava, nulo);
    }
    ResultadoPlanilha r;
    JanelaProgresso progresso(Titulo,
                              grava ? QStringLiteral("Gravando as linhas da planilha...")
                                    : QStringLiteral("Conferindo as linhas da planilha..."),
                              this);
    // The lambda captures r by reference, so roda returns whatever ImportaPlanilha produced inside
    // executa. If the lambda never ran, r stays default-built.
    progresso.executa([&](Progresso& p) { r = ImportaPlanilha(banco, m_planilha, grava, p); });
    return r;
}

void frmImportarPlanilha::mostra(const ResultadoPlanilha& r)
{
    const PreviaPlanilha previa = MontaPrevia(m_planilha, r, m_c.mensagens);
    // The overall summary comes first, then each file-wide warning on its own line.
    QStringList resumo = previa.avisosArquivo;
    resumo.prepend(previa.resumo);
    lblResumo->setText(resumo.join('\n'));
    m_linhas->mostra(previa);
    // Every column is fitted to its contents first; only the state column is then cut back to the
    // cap.
    grdLinhas->resizeColumnsToContents();
    if (grdLinhas->columnWidth(ModeloPrevia::ColSituacao) > LarguraMaximaSituacao)
        grdLinhas->setColumnWidth(ModeloPrevia::ColSituacao, LarguraMaximaSituacao);

    // The totals are rebuilt from scratch for each result.
    m_totais->removeRows(0, m_totais->rowCount());
    // The value header follows the file's layout: the amount paid for payment files, the debts'
    // value otherwise.
    m_totais->setHeaderData(4, Qt::Horizontal,
                            m_planilha.layout == LayoutPlanilha::Pagamentos ? QStringLiteral("Valor Pago")
                                                                            : QStringLiteral("Valor dos Débitos"));
    for (const TotalDeclaracao& t : r.totais)
        m_totais->appendRow({item(Formatacao::FormataCPFCNPJ(t.cnpj, QStringLiteral("1"))),
                             item(t.mes.mid(4, 2) + '/' + t.mes.left(4)), item(t.nome),
                             item(QString::number(t.linhas), Qt::AlignRight), item(t.valor.formata(), Qt::AlignRight)});
    grdTotais->resizeColumnsToContents();

    // Importar gets the default button only when the file passes; otherwise Procurar keeps it.
    cmdImportar->setEnabled(previa.importavel);
    cmdImportar->setDefault(previa.importavel);
    cmdProcurar->setDefault(!previa.importavel);
    if (previa.importavel) {
        cmdImportar->setFocus();
        return;
    }
    // The first refused line, so the keyboard starts where the fault is.
    for (int i = 0; i < previa.linhas.size(); ++i)
        if (previa.linhas.at(i).recusada) {
            // The cursor lands on the state column, where that line's findings are listed.
            grdLinhas->setCurrentIndex(m_linhas->index(i, ModeloPrevia::ColSituacao));
            grdLinhas->scrollTo(grdLinhas->currentIndex());
            grdLinhas->setFocus();
            break;
        }
}
