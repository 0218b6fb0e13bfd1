/*
 * Lists the QUOTA rows of the current debt, joined to DEBITO for code and period, in a Ficha grid.
 * The user can include a quota by choosing its number, 1 to 3, or delete one; alteration is turned
 * off. The Ficha base drives the cycle through the overrides: criticaFicha checks the number,
 * gravaLinha writes it with GravaQuota, excluiLinha removes it with ExcluiQuota, and the
 * after-hooks refresh the navigator's quota nodes. Each row shown becomes the program's current
 * quota. The year, quarter and revenue header is rebuilt on construction and on every show.
 */
#include "frmOutrosInfQuotas.h"

#include "AjudaContexto.h"
#include "CicloFicha.h"
#include "ContextosAjuda.h"
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "MotivosGravacao.h"
#include "Navegacao.h"
#include "Navegador.h"
#include "Quotas.h"
#include "RetornaDados.h"
#include "TituloFicha.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// The quota number is the query's third column; the next one, the linked credits, is shown as a
// value, and the QUOTA columns after it are hidden.
constexpr int ColunaNumero = 2;

// "1ª Quota" in place of the stored number.
class DelegadoNumeroQuota : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        return Navegacao::RotuloQuota(valor.toString());
    }
};

} // namespace

frmOutrosInfQuotas::frmOutrosInfQuotas(const ContextoJanela& contexto)
    : Ficha(contexto, contexto.estado.tela.EstadoQuota, QStringLiteral("QUOTA"), QStringLiteral("Id_Quota"))
    , m_grupo(contexto.estado.DebitoAtual.GrupoTributo)
    , m_idDebito(contexto.estado.DebitoAtual.IdDebito)
    , lblAno(new QLabel(this))
    , lblTrimestre(new QLabel(this))
    , lblReceita(new QLabel(this))
    , lblQuota(new QLabel(this))
    , cmbQuotas(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmOutrosInfQuotas"));
    setWindowTitle(QStringLiteral("Quotas"));
    AjudaContexto::define(this, ContextoAjuda::Quotas);
    // Sets the current debt's kind before the title is built from the program's state.
    programa().DebitoAtual.Tipo = QStringLiteral("2");
    defineTitulo(TituloFicha::MontaTituloPasta(programa()));
    permiteAlterar(false);
    recusaDeExclusaoVaiAoFim();

    lblAno->setObjectName(QStringLiteral("lblAno"));
    lblTrimestre->setObjectName(QStringLiteral("lblTrimestre"));
    lblReceita->setObjectName(QStringLiteral("lblReceita"));
    lblQuota->setObjectName(QStringLiteral("lblQuota"));
    cmbQuotas->setObjectName(QStringLiteral("cmbQuotas"));
    cmbQuotas->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    auto* cabecalho = new QWidget(this);
    auto* linhaCabecalho = new QHBoxLayout(cabecalho);
    linhaCabecalho->setContentsMargins(0, 0, 0, 0);
    linhaCabecalho->addWidget(new QLabel(QStringLiteral("Ano:"), cabecalho));
    linhaCabecalho->addWidget(lblAno);
    linhaCabecalho->addWidget(lblTrimestre);
    linhaCabecalho->addWidget(lblReceita, 1);
    // The header goes second in the base's box layout, between whatever the base put first and the
    // rest.
    static_cast<QBoxLayout*>(layout())->insertWidget(1, cabecalho);

    // Both fields share one caption; mostraNumero keeps only one visible at a time: the label
    // while browsing, the list while including.
    adicionaCampo(QStringLiteral("Número da Quota"), lblQuota, {}, QStringLiteral("CPO9"));
    adicionaCampo(QStringLiteral("Número da Quota"), cmbQuotas, {}, QStringLiteral("CPO1"));
    mostraNumero(false);

    connect(this, &Ficha::estadoMudou, this, [this](const QString& estado) {
        // When including, the list starts with no choice and takes the focus, so a number must be
        // picked; in any other state it shows the first number.
        mostraNumero(estado == CicloFicha::Incluir);
        if (estado == CicloFicha::Incluir) {
            cmbQuotas->setCurrentIndex(-1);
            cmbQuotas->setFocus();
        } else {
            cmbQuotas->setCurrentIndex(0);
        }
    });
    grade()->setItemDelegateForColumn(ColunaNumero, new DelegadoNumeroQuota(this));
    grade()->setItemDelegateForColumn(ColunaNumero + 1,
                                      new DelegadoValores(modelo(), DelegadoValores::Conteudo::Valor, this));
    // Every model reset reloads the columns, so the QUOTA columns are hidden again and the widths
    // recomputed.
    connect(&modelo(), &QAbstractItemModel::modelReset, this, [this] {
        for (int c = ColunaNumero + 2; c < modelo().columnCount(); ++c)
            grade()->setColumnHidden(c, true);
        grade()->resizeColumnsToContents();
    });
    grade()->horizontalHeader()->setStretchLastSection(true);
    // The header is filled before the first load of the grid.
    MostraCabecalhoQuotas();
    carregaGrade();
}

void frmOutrosInfQuotas::mostraNumero(bool lista)
{
    // The form layout is reached through the list's parent, so both fields must sit in that same
    // layout, as adicionaCampo places them.
    auto* formulario = qobject_cast<QFormLayout*>(cmbQuotas->parentWidget()->layout());
    formulario->setRowVisible(lblQuota, !lista);
    formulario->setRowVisible(cmbQuotas, lista);
}

void frmOutrosInfQuotas::showEvent(QShowEvent* evento)
{
    MostraCabecalhoQuotas();
    Ficha::showEvent(evento);
}

void frmOutrosInfQuotas::MostraCabecalhoQuotas()
{
    const EstadoPrograma& estado = programa();
    // The year and quarter come from TrimestreDasQuotas for the declaration's Mofg.
    const PeriodoQuotas periodo = TrimestreDasQuotas(estado.BancoDados, estado.DeclaracaoAtual.Mofg);
    lblAno->setText(periodo.ano);
    lblTrimestre->setText(periodo.trimestre);
    const QString codigo = estado.DebitoAtual.CoReceita;
    // The code is masked as four digits, a dash and two digits, followed by its name read from
    // TRIBUTO.
    lblReceita->setText(Formatacao::AplicaMascara(codigo, QStringLiteral("@@@@-@@")) + QStringLiteral(" - ")
                        + RetornaCampo(estado.BancoDados, QStringLiteral("TRIBUTO"), QStringLiteral("Co_Receita = ?"),
                                       {codigo}, QStringLiteral("no_receita")));
}

ConsultaSQL frmOutrosInfQuotas::consultaGrade() const
{
    // The first four columns are for display; QUOTA.* follows them, so linhaMostrada and
    // SelecionaQuota can read Nu_Quota and the rest from the same record.
    return {QStringLiteral("SELECT substr(DEBITO.Co_Receita, 1, 4) || '-' || substr(DEBITO.Co_Receita, 5, 2) "
                           "AS \"Código da Receita\", DEBITO.No_PA AS \"Período de Apuração\", "
                           "QUOTA.Nu_Quota AS \"Número da Quota\", "
                           "COALESCE(QUOTA.Va_Credito_Vinculados, 0) AS \"Créditos Vinculados\", QUOTA.* "
                           "FROM QUOTA INNER JOIN DEBITO ON DEBITO.Id_Debito = QUOTA.Id_Debito "
                           "WHERE QUOTA.Id_Debito = ? ORDER BY QUOTA.Nu_Quota"),
            {m_idDebito}};
}

bool frmOutrosInfQuotas::criticaFicha()
{
    // An empty code means the number may be included. Any other code is shown as critical and
    // keeps the sheet open; only code "002020" also clears the choice.
    const QString codigo = CriticaQuota(programa().BancoDados, m_idDebito, cmbQuotas->currentText());
    if (codigo.isEmpty())
        return true;
    mensagens().Mensagem(codigo, Estilo::Critico, {}, programa().tela.ModoTela);
    if (codigo == QLatin1String("002020"))
        cmbQuotas->setCurrentIndex(-1);
    cmbQuotas->setFocus();
    return false;
}

qint64 frmOutrosInfQuotas::gravaLinha(qint64 /*id*/, const QVariantMap& /*valores*/)
{
    QSqlError erro;
    qint64 gravada = 0;
    // The row id and values are ignored, since the number comes from the list. The write is
    // retried while GravaQuota returns 0 and informaErro accepts another try; the id returned is
    // what the base receives.
    do
        gravada = GravaQuota(programa().BancoDados, programa().DeclaracaoAtual.IdDeclaracao, m_idDebito,
                             cmbQuotas->currentText(), &erro);
    while (gravada == 0 && informaErro(erro));
    return gravada;
}

void frmOutrosInfQuotas::depoisDeGravar(qint64 /*id*/, bool /*inclusao*/)
{
    AtualizaNosQuotas();
}

bool frmOutrosInfQuotas::confirmaExclusao()
{
    // The navigator is refreshed before the question; only a Yes lets the deletion go on.
    AtualizaNosQuotas();
    return mensagens().Mensagem(QStringLiteral("000370"), Estilo::SimNao | Estilo::Pergunta, {}, CicloFicha::Grid)
               .resposta
        == Resposta::Sim;
}

bool frmOutrosInfQuotas::excluiLinha(qint64 id)
{
    // The deletion is keyed by declaration, debt and row, and GravaRepetindo decides whether a
    // failure is retried.
    return GravaRepetindo(mensagens(), [&](QSqlError* erro) {
        return ExcluiQuota(programa().BancoDados, programa().DeclaracaoAtual.IdDeclaracao, m_idDebito, id, erro);
    });
}

void frmOutrosInfQuotas::depoisDeExcluir()
{
    AtualizaNosQuotas();
    grade()->setFocus();
}

void frmOutrosInfQuotas::linhaMostrada(const QSqlRecord& linha)
{
    // An empty record, with no row selected, leaves the label blank.
    lblQuota->setText(linha.isEmpty() ? QString() : Navegacao::RotuloQuota(linha.value(QStringLiteral("Nu_Quota")).toString()));
    SelecionaQuota(linha);
}

void frmOutrosInfQuotas::SelecionaQuota(const QSqlRecord& linha)
{
    RegistroQuota& quota = programa().QuotaAtual;
    // An empty record clears the current quota; otherwise it is loaded from the row.
    if (linha.isEmpty())
        LimpaQuota(quota);
    else
        CarregaQuota(quota, linha);
    // The navigator's caption changes only when a navigator exists and a row is shown.
    if (navegador() && !linha.isEmpty())
        navegador()->RotuloQuotaCorrente(quota.NuQuota, Navegacao::TextoGrupoTrimAnterior(m_grupo));
}

void frmOutrosInfQuotas::AtualizaNosQuotas()
{
    if (navegador())
        navegador()->AtualizaNosQuotas(Navegacao::TextoGrupoTrimAnterior(m_grupo));
}
