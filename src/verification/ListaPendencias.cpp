/*
 * Builds the pendency list from the ERRO table. ConsultaPendencias and ModeloPendencias share one
 * column list and one ordering, so a full read and the model's paged read see rows in the same
 * order. The model loads only rowids through LeituraPorPaginas, which turns rows into
 * LinhaPendencia with lePendencia when a page is first needed. data then builds each cell's text
 * on request through the free functions, which other code can call on any LinhaPendencia.
 * MontaCabecalhoLista reads the declaration's row on its own to fill the header.
 */
#include "ListaPendencias.h"

#include "Formatacao.h"
#include "RetornaDados.h"
#include "SQL.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// Each mask has as many "@" as the length checked before it is applied: 6 for codes, 14 for a
// CNPJ, 12 for a CEI.
const QString MascaraCodigo = QStringLiteral("@@@@-@@");
const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
const QString MascaraCEI = QStringLiteral("@@.@@@.@@@@@/@@");
const QString DoisBrancos = QStringLiteral("  ");

// The credit sheets, whose pendencies name the credit first.
const QSet<QString> FichasCredito = {"11", "12", "14", "15", "16", "21", "22", "24", "25", "31", "32"};

// A value of any other length is returned as stored rather than forced into the mask.
QString mascaraSeTamanho(const QString& valor, int tamanho, const QString& mascara)
{
    return valor.size() == tamanho ? Formatacao::AplicaMascara(valor, mascara) : valor;
}

QString receitaFormatada(const QString& receita)
{
    return mascaraSeTamanho(receita, 6, MascaraCodigo);
}

QString identificacaoFormatada(const LinhaPendencia& l)
{
    // A group "13" row shows its CEI; with an empty CEI it falls through to the CNPJ. A
    // six-character cnpj (branch and check digits) takes the code mask, which also has six "@".
    if (l.grupo == QLatin1String("13") && !l.cei.isEmpty())
        return mascaraSeTamanho(l.cei, 12, MascaraCEI);
    if (l.cnpj.size() == 6)
        return Formatacao::AplicaMascara(l.cnpj, MascaraCodigo);
    return mascaraSeTamanho(l.cnpj, 14, MascaraCNPJ);
}

} // namespace

bool FichaDeCredito(const QString& ficha)
{
    return FichasCredito.contains(ficha);
}

QString NomeDaFichaPendencia(const LinhaPendencia& l)
{
    const QString receita = receitaFormatada(l.receita);
    // The format code picks the layout: lines are joined by newlines and fields by two spaces. Any
    // code other than "03", "04", "09" or "69" shows only the folder and sheet names.
    if (l.formato == QLatin1String("03"))
        return l.nomePasta + '\n' + l.codigoGrupo + DoisBrancos + receita;
    if (l.formato == QLatin1String("04"))
        return l.nomePasta + '\n' + l.nomeFicha + '\n' + l.codigoGrupo + DoisBrancos + receita + DoisBrancos
            + l.periodo;
    // Format "09" puts the identification before the revenue and ends with two trailing spaces
    // after the period.
    if (l.formato == QLatin1String("09"))
        return l.nomePasta + '\n' + l.nomeFicha + '\n' + l.codigoGrupo + DoisBrancos + identificacaoFormatada(l)
            + ':' + DoisBrancos + receita + DoisBrancos + l.periodo + DoisBrancos;
    if (l.formato == QLatin1String("69"))
        return l.nomeFicha;
    return l.nomePasta + '\n' + l.nomeFicha;
}

QString DefinicaoPendencia(const QString& severidade)
{
    // Any other severity, including an empty one, reads as a warning.
    return severidade == QLatin1String("2") || severidade == QLatin1String("3") ? QStringLiteral("ERRO")
                                                                                : QStringLiteral("AVISO");
}

QString DescricaoPendencia(const LinhaPendencia& l)
{
    // Only a credit sheet row that has a credit description gets it before the message.
    if (!FichaDeCredito(l.ficha) || l.credito.isEmpty())
        return l.texto;
    // The description is split before "Vr.", so the value starts its own line. For example, "DARF
    // X Vr. 10,00" gives "DARF X " on one line, then "Vr. 10,00", then the message.
    const qsizetype valor = l.credito.indexOf(QLatin1String("Vr."));
    if (valor < 0)
        return l.credito + '\n' + l.texto;
    return l.credito.left(valor) + '\n' + l.credito.mid(valor) + '\n' + l.texto;
}

namespace {

// The order must follow LinhaPendencia's fields, because lePendencia reads by position and
// brace-initialises the struct in declaration order.
const QString ColunasPendencia = QStringLiteral(
    "Nu_Botao, No_Pasta, Nu_Ficha, NO_FICHA, Nu_Mensagem, In_Mensagem, No_Mensagem, No_Pa, In_Grupo_Tributo, "
    "Co_Grupo_Tributo, Co_Receita, Nu_CNPJ_Incorporacao, Nu_CEI, NO_CREDITO, In_Tipo_Formato_Mensagem, Nu_Quota, "
    "Id_Debito, Id_Quota, No_Tabela_Credito, Id_Credito");

QString ordemPendencias()
{
    // The same ordering serves the rowid read and the full read, so page positions match the
    // list's row numbers.
    return QStringLiteral(" FROM ERRO ORDER BY ")
        + OrdemComNulos(QStringLiteral("Nu_Botao, In_Grupo_Tributo, Nu_CEI, Nu_CNPJ_Estabelecimento, Co_Receita, "
                                       "Nu_Ficha, No_Pa_Invertido, No_PA, Nu_Quota, Nu_Mensagem"))
        // Rows alike in every column above keep the order they were found
        // in; without it the server returns them in any order.
        + QStringLiteral(", rowid");
}

LinhaPendencia lePendencia(const QSqlQuery& q, int)
{
    // Text columns are trimmed and a null reads as "". Positions 16, 17 and 19 are keys read as
    // numbers, so a null key is 0, the struct's "none".
    const auto v = [&q](int i) { return q.value(i).toString().trimmed(); };
    const auto chave = [&q](int i) { return q.value(i).toLongLong(); };
    return {v(0),  v(1),  v(2),  v(3),  v(4),  v(5),  v(6),      v(7),      v(8),  v(9),
            v(10), v(11), v(12), v(13), v(14), v(15), chave(16), chave(17), v(18), chave(19)};
}

} // namespace

QString ConsultaPendencias()
{
    return QStringLiteral("SELECT ") + ColunasPendencia + ordemPendencias();
}

ModeloPendencias::ModeloPendencias(QObject* pai)
    : QAbstractTableModel(pai)
    , m_linhas(QStringLiteral("ERRO"), ColunasPendencia, QStringLiteral("rowid"), lePendencia)
{
}

QSqlError ModeloPendencias::carrega(const QSqlDatabase& banco)
{
    // The reset brackets the reload, so attached views drop their old rows even when the read
    // fails. The error is returned only after the reset ends.
    beginResetModel();
    const QSqlError erro = m_linhas.carrega(banco, {QStringLiteral("SELECT rowid") + ordemPendencias(), {}});
    endResetModel();
    return erro;
}

int ModeloPendencias::rowCount(const QModelIndex& pai) const
{
    // The list is flat, so any valid parent has no children.
    return pai.isValid() ? 0 : m_linhas.linhas();
}

int ModeloPendencias::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : QtdColunas;
}

QVariant ModeloPendencias::data(const QModelIndex& indice, int papel) const
{
    // Display and tooltip roles give the same text, so a tooltip shows the whole multi-line cell.
    // A row past the loaded count gives an empty value.
    if (!indice.isValid() || indice.row() >= m_linhas.linhas()
        || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole))
        return {};
    const LinhaPendencia& l = m_linhas.linha(indice.row());
    switch (indice.column()) {
    case NomeDaFicha:
        return NomeDaFichaPendencia(l);
    case Definicao:
        return DefinicaoPendencia(l.severidade);
    case Descricao:
        return DescricaoPendencia(l);
    default:
        return {};
    }
}

QVariant ModeloPendencias::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case NomeDaFicha:
        return QStringLiteral("Nome da Ficha");
    case Definicao:
        return QStringLiteral("Definição");
    case Descricao:
        return QStringLiteral("Descrição ");
    default:
        return {};
    }
}

CabecalhoLista MontaCabecalhoLista(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 qtdErros,
                                   qint64 qtdAvisos)
{
    CabecalhoLista c;
    c.erros = QStringLiteral("Erros - ") + QString::number(qtdErros);
    c.avisos = QStringLiteral("Avisos - ") + QString::number(qtdAvisos);
    QSqlQuery q(banco);
    q.prepare(QStringLiteral(
        "SELECT Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(idDeclaracao);
    // If the declaration row is missing or the read fails, only the counts are filled, and cnpj,
    // mofg and situacao stay empty.
    if (!q.exec() || !q.next())
        return c;
    const QString mofg = q.value(1).toString().trimmed();
    const QString codigoSituacao = q.value(2).toString().trimmed();
    c.cnpj = Formatacao::FormataCPFCNPJ(q.value(0).toString().trimmed(), QStringLiteral("1"));
    // The first four characters and the next two are split around " / "; a value "AAAAMM" shows as
    // "AAAA / MM".
    c.mofg = mofg.left(4) + QStringLiteral(" / ") + mofg.mid(4, 2);
    // "0" is the catalogue's own "Normal", which carries no event date.
    const QString situacao = RetornaSituacao(banco, codigoSituacao, 1);
    // A code the catalogue does not name also shows "Normal". Otherwise the event date, converted
    // by InverteData, is masked as "@@/@@/@@@@".
    if (situacao.isEmpty() || codigoSituacao == QLatin1String("0"))
        c.situacao = QStringLiteral("Normal");
    else
        c.situacao = situacao + QStringLiteral(" - ")
            + Formatacao::AplicaMascara(Formatacao::InverteData(q.value(3).toString().trimmed(), 1),
                                        QStringLiteral("@@/@@/@@@@"));
    return c;
}
