/*
 * Restore window. A SeletorLocalCopia picks the folder. carrega lists that folder's backup files
 * through ListaCopias into m_linhas, and mostra copies m_linhas into a QStandardItemModel that the
 * grid shows through ModeloListaDeclaracoes. Model rows follow m_linhas one for one, so a selected
 * row number indexes m_linhas directly; sorting reorders m_linhas and rebuilds the model instead
 * of sorting the view. ok restores the chosen files in the shared progress window and adds the
 * count to restauradas(). When the run asks to stop, ok closes the window; otherwise it lists the
 * folder again.
 */
#include "frmUtil_Restaurar.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "frmUtil_Conf_Backup_Restaura.h"
#include "ListaDeclaracoes.h"
#include "NomesCopia.h"
#include "RegistroFichas.h"
#include "RestauraCopia.h"
#include "SeletorLocalCopia.h"
#include "Servicos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Three extra columns after the declaration columns, all hidden in the grid. They hold the file
// path, a second copy of the retificadora flag and the version.
enum ColunasExtras { ColArquivo = ListaDeclaracoes::QtdColunas, ColRetificadora, ColVersao, QtdColunasLista };
}

frmUtil_Restaurar::frmUtil_Restaurar(const ContextoJanela& c)
    : JanelaModal(c.pai)
    , m_c(c)
    , m_modelo(new QStandardItemModel(0, QtdColunasLista, this))
    , m_grade(new QTableView)
    , m_local(new SeletorLocalCopia(c.mensagens, c.servicos.arquivos, m_disco, c.estado.PastaDados,
                                    Copia::PadraoRestauracao))
    , m_ok(new QPushButton(QStringLiteral("&Ok")))
    , m_todas(new QPushButton(QStringLiteral("&Todas")))
{
    setWindowTitle(QStringLiteral("Restaurar Cópia de Segurança"));
    AjudaContexto::define(this, ContextoAjuda::RestaurarCopia);
    // The proxy formats the declaration columns. Being a plain proxy, its row numbers match the
    // source model's, which ok relies on.
    auto* formato = new ModeloListaDeclaracoes(c.estado.BancoDados, this);
    formato->setSourceModel(m_modelo);
    m_grade->setObjectName(QStringLiteral("grdRestaurar"));
    m_grade->setModel(formato);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(false);
    for (int col = ColArquivo; col < QtdColunasLista; ++col)
        m_grade->hideColumn(col);
    m_modelo->setHeaderData(ColArquivo, Qt::Horizontal, QStringLiteral("Arquivo Texto"));
    m_modelo->setHeaderData(ColVersao, Qt::Horizontal, QStringLiteral("Versao_Banco"));

    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_todas->setObjectName(QStringLiteral("cmdTodas"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* ajuda = new QPushButton(QStringLiteral("&Ajuda"));
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(m_ok, QDialogButtonBox::AcceptRole);
    botoes->addButton(m_todas, QDialogButtonBox::ActionRole);
    botoes->addButton(cancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(ajuda, QDialogButtonBox::HelpRole);
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecionar as cópias de segurança a serem restauradas:")));
    layout->addWidget(m_grade);
    layout->addWidget(m_local);
    layout->addWidget(botoes);
    resize(760, 480);

    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmUtil_Restaurar::ordena);
    connect(m_grade->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmUtil_Restaurar::atualizaOk);
    connect(m_grade, &QTableView::activated, this, &frmUtil_Restaurar::ok);
    connect(m_ok, &QPushButton::clicked, this, &frmUtil_Restaurar::ok);
    connect(m_todas, &QPushButton::clicked, this, &frmUtil_Restaurar::todas);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    // The selector already chose its folder inside its own constructor, before this connection
    // existed, so the first listing is loaded by hand just below.
    connect(m_local, &SeletorLocalCopia::pastaMudou, this, &frmUtil_Restaurar::carrega);
    carrega(m_local->pasta());
    m_grade->setFocus();
}

void frmUtil_Restaurar::carrega(const QString& pasta)
{
    const auto esquema = Copia::LeEsquema(m_c.estado.BancoDados);
    // If the schema cannot be read, no file can be checked against it and the list is left empty.
    m_linhas = esquema ? ListaCopias(m_disco, *esquema, pasta) : QVector<LinhaListaCopia>{};
    mostra();
}

void frmUtil_Restaurar::mostra()
{
    // The model is rebuilt from scratch each time, so its rows always mirror m_linhas in order.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const LinhaListaCopia& l : m_linhas) {
        QList<QStandardItem*> itens;
        // The item order follows the column order: the declaration columns come first, then the
        // file, the retificadora flag again and the version for the hidden columns.
        for (const QVariant& v : {QVariant(l.cnpj), QVariant(l.mofg), QVariant(l.nome), QVariant(l.situacao),
                                  QVariant(l.evento), QVariant(l.retificadora ? 1 : 0), QVariant(l.arquivo),
                                  QVariant(l.retificadora ? 1 : 0), QVariant(l.versao)}) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            itens << item;
        }
        m_modelo->appendRow(itens);
    }
    m_grade->resizeColumnsToContents();
    // Todas has nothing to select in an empty folder.
    m_todas->setEnabled(!m_linhas.isEmpty());
    atualizaOk();
}

void frmUtil_Restaurar::ordena(int coluna)
{
    // Only the CNPJ and name headers sort; clicks on other headers are ignored.
    if (coluna != ListaDeclaracoes::ColCNPJ && coluna != ListaDeclaracoes::ColNome)
        return;
    // Sorting m_linhas itself, not the view, keeps row numbers usable as indexes into m_linhas in
    // ok.
    OrdenaListaCopias(m_linhas, coluna == ListaDeclaracoes::ColNome ? OrdemListaCopias::PorNome
                                                                     : OrdemListaCopias::PorCNPJ);
    mostra();
}

void frmUtil_Restaurar::atualizaOk()
{
    m_ok->setEnabled(m_grade->selectionModel()->hasSelection());
}

void frmUtil_Restaurar::todas()
{
    // Todas toggles: with 3 of 3 rows selected it clears the selection; with 2 of 3 it selects
    // all.
    if (m_grade->selectionModel()->selectedRows().size() == m_modelo->rowCount())
        m_grade->clearSelection();
    else
        m_grade->selectAll();
    atualizaOk();
}

void frmUtil_Restaurar::ok()
{
    QList<int> linhas;
    for (const QModelIndex& i : m_grade->selectionModel()->selectedRows())
        linhas << i.row();
    // With nothing selected, the current row is restored alone; with no current row either,
    // nothing happens.
    if (linhas.isEmpty() && m_grade->currentIndex().isValid())
        linhas << m_grade->currentIndex().row();
    if (linhas.isEmpty())
        return;
    QStringList arquivos;
    for (int l : linhas)
        arquivos << m_linhas[l].arquivo;
    bool parou = false;
    frmUtil_Conf_Backup_Restaura janela(m_c.estado.BancoDados, QStringLiteral("Restaurar Cópia de Segurança"), this);
    janela.executa([&](frmUtil_Conf_Backup_Restaura& j) {
        ExecucaoCopia execucao;
        AmbienteCopia a{m_c.estado.BancoDados, m_c.mensagens, m_disco, j, execucao};
        // For the i-th file about to be restored, the callback fills the progress labels from that
        // file's listed row.
        ExecutaRestauracoes(a, m_c.estado, arquivos, [&](int i) {
            const LinhaListaCopia& l = m_linhas[linhas[i]];
            j.mostraDeclaracao(l.cnpj, l.mofg, l.nome, l.situacao, l.evento, l.retificadora);
        });
        m_restauradas += execucao.gravados;
        // Copied out because execucao lives only inside the job.
        parou = execucao.para;
    });
    if (parou) {
        // A run that asked to stop also closes this window.
        accept();
        return;
    }
    // Listing again after a restore that carried on keeps the grid in step with the folder's
    // files.
    carrega(m_local->pasta());
    m_grade->setFocus();
}
