/*
 * Presents SituacaoDeclaracao rows as a ten-column table. texto builds what each cell shows, ordem
 * gives the value FiltroSituacao sorts by through PapelOrdem, and data adds colour and alignment
 * on top. define replaces the rows with a model reset, while atualiza only repaints after counts
 * were filled in place through linhas(). FiltroSituacao reads the same rows by source index to
 * hide received or on-time companies.
 */
#include "ModeloSituacao.h"

#include "Formatacao.h"

#include <QBrush>
#include <QColor>

namespace {

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString texto(const SituacaoDeclaracao& s, int coluna)
{
    switch (coluna) {
    case ModeloSituacao::CNPJ:
        return Formatacao::FormataCPFCNPJ(s.cnpj, QStringLiteral("1"));
    case ModeloSituacao::Nome:
        return s.nome;
    case ModeloSituacao::Declaracao:
        return s.declaracao == TipoSituacao::Nenhuma ? QStringLiteral("Nenhuma")
            : s.declaracao == TipoSituacao::Original ? QStringLiteral("Original")
                                                      : QStringLiteral("Retificadora");
    case ModeloSituacao::Erros:
    // Both count columns stay blank for a company without a declaration, and say "não verificada"
    // until a verification fills the count.
    case ModeloSituacao::Avisos: {
        const std::optional<qint64>& n = coluna == ModeloSituacao::Erros ? s.erros : s.avisos;
        if (s.declaracao == TipoSituacao::Nenhuma)
            return QString();
        return n ? QString::number(*n) : QStringLiteral("não verificada");
    }
    case ModeloSituacao::Arquivo:
        return s.arquivo == ArquivoSituacao::Nenhum ? QStringLiteral("Nenhum")
            : s.arquivo == ArquivoSituacao::Gravado ? QStringLiteral("Gravado em ") + data(s.dataArquivo)
                                                    : QStringLiteral("Danificado");
    case ModeloSituacao::Recibo:
        return s.recibo.isEmpty() ? QStringLiteral("Nenhum")
                                  : QStringLiteral("Recebido em %1, nº %2").arg(data(s.dataRecibo), s.recibo);
    case ModeloSituacao::Vencimento:
        return data(s.vencimento);
    case ModeloSituacao::Dias:
        // dias is negative when late, so -5 shows as "5 dia(s) de atraso".
        if (s.dias < 0)
            return QStringLiteral("%1 dia(s) de atraso").arg(-s.dias);
        // Received on time, nothing is left to do: the days are those before the deadline.
        if (s.dataRecibo.isValid())
            return QStringLiteral("No prazo, %1 dia(s) antes").arg(s.dias);
        return QStringLiteral("%1 dia(s) restante(s)").arg(s.dias);
    case ModeloSituacao::Multa:
        return s.multa ? QStringLiteral("R$ ") + s.multa->formata(true) : QString();
    }
    return {};
}

// Sort keys are numbers where the text would sort wrongly; for example, dates become Julian days
// so "01/02/2024" comes after "31/01/2024". Nome falls through to its text.
QVariant ordem(const SituacaoDeclaracao& s, int coluna)
{
    switch (coluna) {
    case ModeloSituacao::Declaracao:
        return int(s.declaracao);
    case ModeloSituacao::Erros:
        // -1 puts unverified declarations before those with zero errors in ascending order.
        return s.erros ? *s.erros : -1;
    case ModeloSituacao::Avisos:
        return s.avisos ? *s.avisos : -1;
    case ModeloSituacao::Arquivo:
        // The file state is weighted far above any Julian day, so rows group by Nenhum, Gravado
        // and Danificado first, and by file date within each group.
        return int(s.arquivo) * 100000000LL + s.dataArquivo.toJulianDay();
    case ModeloSituacao::Recibo:
        // Rows without a receipt get 0 and sort before any received one.
        return s.dataRecibo.isValid() ? s.dataRecibo.toJulianDay() : 0;
    case ModeloSituacao::Vencimento:
        return s.vencimento.toJulianDay();
    case ModeloSituacao::Dias:
        return s.dias;
    case ModeloSituacao::Multa:
        // -1 sorts rows with no estimated fine before any fine.
        return qlonglong(s.multa ? s.multa->decimosMilesimos() : -1);
    case ModeloSituacao::CNPJ:
        return s.cnpj;
    }
    return texto(s, coluna);
}

} // namespace

void ModeloSituacao::define(QVector<SituacaoDeclaracao> linhas)
{
    // The reset tells attached views and the proxy that every row may have changed.
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

void ModeloSituacao::atualiza()
{
    // Skipped on an empty table, where index(-1, 0) would be invalid; rows and columns stay the
    // same, so only a data change is announced.
    if (!m_linhas.isEmpty())
        emit dataChanged(index(0, 0), index(m_linhas.size() - 1, Colunas - 1));
}

int ModeloSituacao::rowCount(const QModelIndex& pai) const
{
    // A flat table: only the invisible root has children.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloSituacao::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloSituacao::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const SituacaoDeclaracao& s = m_linhas.at(indice.row());
    switch (papel) {
    case Qt::DisplayRole:
        return texto(s, indice.column());
    case PapelOrdem:
        return ordem(s, indice.column());
    case Qt::ForegroundRole:
        // A second sign only: the texts already say it.
        if (Situacao::Atrasada(s) || s.arquivo == ArquivoSituacao::Danificado || s.erros.value_or(0) > 0)
            return QBrush(QColor(0xb0, 0x00, 0x00));
        if (!Situacao::Pendente(s))
            return QBrush(QColor(0x00, 0x60, 0x00));
        return {};
    case Qt::TextAlignmentRole:
        // Right-aligns Erros, Avisos, Vencimento, Dias and Multa; Arquivo and Recibo come after
        // Erros but hold text.
        return indice.column() >= Erros && indice.column() != Arquivo && indice.column() != Recibo
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant();
    }
    return {};
}

QVariant ModeloSituacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const QStringList titulos = {QStringLiteral("CNPJ"),       QStringLiteral("Nome Empresarial"),
                                        QStringLiteral("Declaração"), QStringLiteral("Erros"),
                                        QStringLiteral("Avisos"),     QStringLiteral("Arquivo de Entrega"),
                                        QStringLiteral("Recibo"),     QStringLiteral("Vencimento"),
                                        QStringLiteral("Dias"),       QStringLiteral("Multa Estimada")};
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return titulos.value(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

FiltroSituacao::FiltroSituacao(ModeloSituacao& modelo, QObject* pai)
    : QSortFilterProxyModel(pai)
    , m_modelo(modelo)
{
    setSourceModel(&modelo);
    // Sorting uses ordem's keys instead of the shown texts.
    setSortRole(ModeloSituacao::PapelOrdem);
}

void FiltroSituacao::defineFiltro(Filtro filtro)
{
    m_filtro = filtro;
    // Re-runs filterAcceptsRow on every row with the new choice.
    invalidateFilter();
}

bool FiltroSituacao::filterAcceptsRow(int linha, const QModelIndex&) const
{
    // linha is a source row, read straight from the model; the proxy maps it into its own order.
    const SituacaoDeclaracao& s = m_modelo.linha(linha);
    switch (m_filtro) {
    case Filtro::Pendentes:
        return Situacao::Pendente(s);
    case Filtro::Atrasadas:
        return Situacao::Atrasada(s);
    case Filtro::Todas:
        break;
    }
    return true;
}
