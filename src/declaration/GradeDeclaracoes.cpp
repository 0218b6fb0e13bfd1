#include "GradeDeclaracoes.h"

#include "DelegadoMedeTexto.h"
#include "ListaDeclaracoes.h"
#include "OrdemSelecao.h"

#include <QHeaderView>
#include <QItemSelectionModel>

GradeDeclaracoes::GradeDeclaracoes(const QSqlDatabase& banco, QAbstractItemView::SelectionMode selecao,
                                   QWidget* pai)
    : QTableView(pai)
    , m_banco(banco)
    , m_consulta(QStringLiteral("DECLARACAO"), ListaDeclaracoes::Colunas, QStringLiteral("Id_Declaracao"))
    , m_modelo(new ModeloListaDeclaracoes(banco, this))
    , m_delegado(new DelegadoMedeTexto(this))
{
    m_modelo->setSourceModel(&m_consulta);
    setModel(m_modelo);
    setItemDelegate(m_delegado);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(selecao);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Columns are sized over the rows of the first page, not over pages
    // read only for that.
    horizontalHeader()->setResizeContentsPrecision(PaginasPorChave::TamanhoPagina);
    // A header click orders the list; it does not select the column's rows.
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeDeclaracoes::ordena);
    m_ordemSelecao = new OrdemSelecao(this, [this](int linha) { return idDaLinha(linha); });
    carrega();
}

void GradeDeclaracoes::carrega()
{
    m_consulta.carrega(m_banco, SelecaoDeclaracoes::ConsultaChaves(m_ordem));
    setColumnHidden(SelecaoDeclaracoes::ColunaId, true);
    // The name column stretches over the room the others leave: its contents
    // do not size it.
    m_delegado->esquece();
    for (int coluna = 0; coluna < ListaDeclaracoes::QtdColunas; ++coluna)
        if (coluna != ListaDeclaracoes::ColNome)
            resizeColumnToContents(coluna);
    if (horizontalHeader()->count() > ListaDeclaracoes::ColNome)
        horizontalHeader()->setSectionResizeMode(ListaDeclaracoes::ColNome, QHeaderView::Stretch);
    clearSelection();
    m_ordemSelecao->limpa();
    // One choice starts on the first row; a multiple choice starts with nothing chosen.
    if (linhas() > 0) {
        const QModelIndex primeira = model()->index(0, 0);
        if (selectionMode() == QAbstractItemView::SingleSelection)
            setCurrentIndex(primeira);
        else
            selectionModel()->setCurrentIndex(primeira, QItemSelectionModel::NoUpdate);
    }
    emit recarregada();
}

int GradeDeclaracoes::linhas() const
{
    return m_consulta.rowCount();
}

qint64 GradeDeclaracoes::idDaLinha(int linha) const
{
    return m_consulta.chave(linha);
}

QList<qint64> GradeDeclaracoes::selecionados() const
{
    return m_ordemSelecao->chaves();
}

void GradeDeclaracoes::ordena(int coluna)
{
    const std::optional<SelecaoDeclaracoes::Ordem> ordem = SelecaoDeclaracoes::OrdemDaColuna(coluna);
    if (!ordem)
        return;
    m_ordem = *ordem;
    carrega();
}
