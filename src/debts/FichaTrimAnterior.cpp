/*
 * Runs the sheet of previous-quarter debts for one tax group, fixed from the current debt when the
 * sheet is built. CarregaFichaTrimAnterior rebuilds WTRIB for the group, fills the code list from
 * it, sets the year and quarter labels and loads the grid. Each change of the grid's current row
 * makes that debt the program's current debt and relabels the navigator; when no row is left,
 * another debt of the group is chosen instead. Saving only inserts a debt for the chosen code, and
 * each save or delete recounts the group's previous-quarter debts for the navigator.
 */
#include "FichaTrimAnterior.h"

#include "AjudaContexto.h"
#include "Aviso.h"
#include "Banco.h"
#include "CicloFicha.h"
#include "ContextosAjuda.h"
#include "DebitoCorrente.h"
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "MotivosGravacao.h"
#include "Navegacao.h"
#include "Navegador.h"
#include "TituloFicha.h"
#include "TrimAnterior.h"
#include "WTrib.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {

// In_Tipo of these rows; the month debts in GravacaoDebito use "1".
const QString TipoTrimAnterior = QStringLiteral("2");
// The five computed display columns lead consultaGrade's select; every DEBITO.* column after them
// is hidden.
constexpr int ColunasVisiveis = 5;

} // namespace

FichaTrimAnterior::FichaTrimAnterior(const ContextoJanela& contexto)
    : Ficha(contexto, contexto.estado.tela.EstadoTrimAnterior, QStringLiteral("DEBITO"), QStringLiteral("Id_Debito"))
    , m_grupo(contexto.estado.DebitoAtual.GrupoTributo)
    , cmbCoRec(new QComboBox(this))
    , lblAno(new QLabel(this))
    , lblTrimestre(new QLabel(this))
{
    setObjectName(QStringLiteral("frmOutrosInfTrimAnt"));
    setWindowTitle(QStringLiteral("Informações do Débito do Trimestre Anterior"));
    AjudaContexto::define(this, ContextoAjuda::DebitosTrimAnterior);
    permiteAlterar(false);
    recusaDeExclusaoVaiAoFim();
    cmbCoRec->setObjectName(QStringLiteral("cmbCoRec"));
    lblAno->setObjectName(QStringLiteral("lblAno"));
    lblTrimestre->setObjectName(QStringLiteral("lblTrimestre"));
    adicionaCampo(QStringLiteral("Código da Receita / Denominação"), cmbCoRec, QStringLiteral("Co_Receita"),
                  QStringLiteral("CPO1"));
    adicionaCampo(QStringLiteral("Ano"), lblAno, {}, QStringLiteral("CPO9"));
    adicionaCampo(QStringLiteral("Período de Apuração"), lblTrimestre, {}, QStringLiteral("CPO9"));

    connect(cmbCoRec, &QComboBox::currentIndexChanged, this, &FichaTrimAnterior::SelecionaReceita);
    connect(this, &Ficha::estadoMudou, this, [this](const QString& novo) {
        if (novo != CicloFicha::Incluir)
            return;
        // On include, the list starts with no selection, so a code has to be picked before saving.
        cmbCoRec->setCurrentIndex(-1);
        cmbCoRec->setFocus();
    });
    // This runs after every reload, so the DEBITO.* columns stay hidden and the five shown columns
    // are sized to their content again.
    connect(&modelo(), &QAbstractItemModel::modelReset, this, [this] {
        for (int c = ColunasVisiveis; c < modelo().columnCount(); ++c)
            grade()->setColumnHidden(c, true);
        for (int c = 0; c < ColunasVisiveis; ++c)
            grade()->resizeColumnToContents(c);
    });
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FichaTrimAnterior::linhaAtual);
    // The query gives 0 for columns 3 and 4; what those columns show is left to these delegates.
    grade()->setItemDelegateForColumn(2, new DelegadoValores(modelo(), DelegadoValores::Conteudo::Valor, this));
    grade()->setItemDelegateForColumn(
        3, new DelegadoValores(modelo(), DelegadoValores::Conteudo::CreditosTrimAnterior, this));
    grade()->setItemDelegateForColumn(4, new DelegadoValores(modelo(), DelegadoValores::Conteudo::SaldoEmQuotas, this));
    grade()->horizontalHeader()->setStretchLastSection(true);
    CarregaFichaTrimAnterior();
}

void FichaTrimAnterior::CarregaFichaTrimAnterior()
{
    // The current debt's Tipo is set before the title is built from the program state.
    programa().DebitoAtual.Tipo = TipoTrimAnterior;
    defineTitulo(TituloFicha::MontaTituloPasta(programa()));
    // WTRIB is rebuilt for the group, with retries on failure, before it is read for the code
    // list.
    GravaRepetindo(mensagens(),
                   [this](QSqlError* erro) { return RecriaWTRIBTrimAnterior(programa().BancoDados, m_grupo, erro); });
    QSqlQuery q(programa().BancoDados);
    // A failed or empty read leaves the list without items.
    q.exec(QStringLiteral("SELECT Descricao, Co_Receita FROM WTRIB ORDER BY Co_Receita"));
    while (q.next())
        cmbCoRec->addItem(q.value(0).toString(), q.value(1).toString());
    MostraCabecalhoTrimAnterior();
    carregaGrade();
    // Sets the current debt from the freshly loaded grid, or picks a debt of the group when the
    // grid is empty.
    linhaAtual();
}

void FichaTrimAnterior::showEvent(QShowEvent* evento)
{
    // The labels are recomputed from the declaration's Mofg on every show, not only when the sheet
    // loads.
    MostraCabecalhoTrimAnterior();
    Ficha::showEvent(evento);
}

void FichaTrimAnterior::MostraCabecalhoTrimAnterior()
{
    const TrimestreAnterior t = TrimestreAnteriorDe(programa().DeclaracaoAtual.Mofg);
    lblAno->setText(t.ano);
    lblTrimestre->setText(t.rotulo());
}

ConsultaSQL FichaTrimAnterior::consultaGrade() const
{
    // Bound in the order of the ? marks: the period text (the same for every row), the
    // declaration, the group and the type.
    return {QStringLiteral("SELECT substr(Co_Receita, 1, 4) || '-' || substr(Co_Receita, 5, 2) AS \"Código Receita\", "
                           "? AS \"Período de Apuração\", Va_Debito AS \"Valor do Débito Apurado\", "
                           "0 AS \"Créditos Vinculados\", 0 AS \"Saldo a Pagar em Quotas\", DEBITO.* FROM DEBITO "
                           "WHERE Id_Declaracao = ? AND In_Grupo_Tributo = ? AND In_Tipo = ? ORDER BY Co_Receita"),
            {PeriodoTrimAnteriorGrade(programa().DeclaracaoAtual.Mofg), programa().DeclaracaoAtual.IdDeclaracao,
             m_grupo, TipoTrimAnterior}};
}

// The code's name is also the list's tooltip.
void FichaTrimAnterior::SelecionaReceita()
{
    cmbCoRec->setToolTip(cmbCoRec->currentText());
}

void FichaTrimAnterior::linhaAtual()
{
    // While a row is being edited, row changes do not switch the program's current debt.
    if (CicloFicha::EmEdicao(estado()))
        return;
    // The row is -1 when the grid has no current index, which leads to the fallback below.
    const int linha = grade()->currentIndex().row();
    if (linha >= 0) {
        tornaAtual(registroDaLinha(linha));
        return;
    }
    // No debt of the group is left to be the current one.
    EscolheDebitoDoGrupo(programa(), TipoTrimAnterior, m_grupo);
    if (navegador())
        navegador()->RotuloDebitoCorrente(m_grupo, Navegacao::TextoDebitoCorrente, true);
}

void FichaTrimAnterior::tornaAtual(const QSqlRecord& linha)
{
    RegistroDebito& d = programa().DebitoAtual;
    // Remembers the previous id, so the first quota becomes current only when a different debt is
    // loaded; re-selecting the same row keeps the current quota.
    const qint64 anterior = d.IdDebito;
    CarregaDebito(d, linha);
    if (d.IdDebito != anterior)
        TornaPrimeiraQuotaCorrente(programa());
    if (navegador())
        navegador()->RotuloDebitoCorrente(m_grupo, Navegacao::RotuloDebito(d, true), true);
}

bool FichaTrimAnterior::criticaFicha()
{
    // The flag is consumed: a set flag fails this check once, clears itself and sends focus back
    // to the code list.
    bool& invalido = programa().tela.CampoInvalido;
    if (invalido) {
        invalido = false;
        cmbCoRec->setFocus();
        return false;
    }
    // An empty result means the chosen code passes; otherwise the returned warning is shown in the
    // screen's mode.
    const auto falha = VerificaTrimAnterior(programa().BancoDados, programa().DeclaracaoAtual, m_grupo,
                                            cmbCoRec->currentData().toString());
    if (!falha)
        return true;
    MostraAviso(mensagens(), *falha, programa().tela.ModoTela);
    cmbCoRec->setFocus();
    return false;
}

// The sheet only includes: the code comes from the list, the rest from the
// declaration's month.
qint64 FichaTrimAnterior::gravaLinha(qint64 /*id*/, const QVariantMap& /*valores*/)
{
    // The insert repeats while it returns 0 and informaErro(erro) returns true. When informaErro
    // returns false, 0 is returned.
    QSqlError erro;
    qint64 gravado = 0;
    do
        gravado = GravaDebitoTrimAnterior(programa().BancoDados, programa().DeclaracaoAtual, m_grupo,
                                          cmbCoRec->currentData().toString(), &erro);
    while (gravado == 0 && informaErro(erro));
    return gravado;
}

void FichaTrimAnterior::depoisDeGravar(qint64 /*id*/, bool /*inclusao*/)
{
    AtualizaNosTrimAnterior();
}

bool FichaTrimAnterior::confirmaExclusao()
{
    // The group's counts and navigator nodes are refreshed before the question is asked.
    AtualizaNosTrimAnterior();
    // Only a Sim answer lets the deletion go ahead.
    return mensagens().Mensagem(QStringLiteral("002620"), Estilo::SimNao | Estilo::Pergunta, {}, QStringLiteral("GRID"))
               .resposta
        == Resposta::Sim;
}

void FichaTrimAnterior::depoisDeExcluir()
{
    AtualizaNosTrimAnterior();
    // A grid left empty changes no current row by itself.
    if (modelo().rowCount() == 0)
        linhaAtual();
    // Scrolls the grid back to its first column after a deletion.
    grade()->horizontalScrollBar()->setValue(0);
}

void FichaTrimAnterior::recarregaListas()
{
    // Reloading the lists only re-syncs the current debt with the grid's current row.
    linhaAtual();
}

void FichaTrimAnterior::AtualizaNosTrimAnterior()
{
    ContaDebitosTrimAnterior(programa());
    if (navegador())
        navegador()->AtualizaNosTrimAnterior(m_grupo);
}
