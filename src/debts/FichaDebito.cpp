/*
 * Lists the current declaration's debts of one tax group in a paged grid and takes new ones: a
 * revenue code, its period and, by Extra, an establishment CNPJ, an incorporation CNPJ or a CEI.
 * Choosing a code (SelecionaReceita) reads the code's periodicity and SCP kind from WTRIB.
 * PeriodoDebito then says which period lists are asked, and the year, period, month and day fields
 * are filled and enabled from that, with mudaAno refilling quarters when the year changes. While
 * browsing, each current grid row becomes the program's current debt (tornaAtual), the navigator's
 * label follows it, and the period fields hold only that debt's stored values. entrada() gathers
 * the typed values for the check, the calculated columns and the write of a new debt; after any
 * write or deletion the group's counts in the tree are refreshed.
 */
#include "FichaDebito.h"

#include "Banco.h"
#include "CamposFicha.h"
#include "CarregaDados.h"
#include "CNPJDebito.h"
#include "CicloFicha.h"
#include "DebitoCorrente.h"
#include "DelegadoIdentificacao.h"
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "GradeDebitos.h"
#include "MotivosGravacao.h"
#include "Navegacao.h"
#include "Navegador.h"
#include "RetornaDados.h"
#include "WTrib.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Field class passed to adicionaCampo for the input fields; the two shown-only fields (month text
// and periodicity) get CPO9 instead.
const QString CPO1 = QStringLiteral("CPO1");

// Characters the code list asks room for: the code and the start of its name.
constexpr int LarguraMinimaCodigos = 30;

// Filling a list is not a choice of the user: its change reactions stay silent.
void preenche(QComboBox* lista, const QStringList& itens)
{
    // The blocker lasts until return. Without it, clear() and addItem would emit
    // currentIndexChanged, so filling cmbAno would run mudaAno and refill cmbMes halfway through.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    for (const QString& i : itens)
        lista->addItem(i, i);
    // A list of one item is preselected, for example a single year. With none or several items
    // nothing is chosen (-1), so the user must pick one.
    lista->setCurrentIndex(itens.size() == 1 ? 0 : -1);
}

// The declarant's root punctuated as the start of a CNPJ, shown fixed ahead of
// a branch and its check digits.
QString prefixoRaiz(const RegistroDeclaracao& declaracao)
{
    // Only the first eight characters of the stored CNPJ, the root, are masked; the mask's
    // trailing slash marks where the typed branch begins.
    return Formatacao::AplicaMascara(declaracao.CNPJ.left(8), QStringLiteral("@@.@@@.@@@/"));
}

} // namespace

// Fields are built first, then the grid is loaded and placed on the tree's current debt. Only
// after that are the current debt and the code's fields derived from the shown row.
FichaDebito::FichaDebito(const ContextoJanela& contexto, const QString& nome, const QString& titulo, Extra extra)
    : Ficha(contexto, contexto.estado.tela.EstadoDebito, QStringLiteral("DEBITO"), QStringLiteral("Id_Debito"))
    , m_grupo(contexto.estado.DebitoAtual.GrupoTributo)
    , m_extra(extra)
    , cmbCoRec(new QComboBox(this))
    , cmbAno(new QComboBox(this))
    , cmbMes(new QComboBox(this))
    , TDBTMes(new QLineEdit(this))
    , CmbDia(new QComboBox(this))
    , lblPeriodicidade(new QLabel(this))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    defineTitulo(titulo);
    permiteAlterar(false);
    recusaDeExclusaoVaiAoFim();
    gradePorPaginas(GradeDebitos::Colunas(colunaIdentificacao()));
    // WTRIB is rebuilt for this group before the code list is read from it on the next lines, so
    // this order must stay. GravaRepetindo repeats the rebuild through mensagens while it fails.
    GravaRepetindo(mensagens(), [this](QSqlError* erro) { return RecriaWTRIB(programa().BancoDados, m_grupo, erro); });
    QSqlQuery q(programa().BancoDados);
    // Codes come in code order. Each item shows Descricao and keeps Co_Receita as data, which
    // SelecionaReceita and entrada read back.
    q.exec(QStringLiteral("SELECT Descricao, Co_Receita FROM WTRIB ORDER BY Co_Receita"));
    while (q.next())
        cmbCoRec->addItem(q.value(0).toString(), q.value(1).toString());
    cmbCoRec->setObjectName(QStringLiteral("cmbCoRec"));
    // Some code names are wider than the sheet: the list takes the room it is
    // given instead of pushing the sheet's buttons out of the window.
    cmbCoRec->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbCoRec->setMinimumContentsLength(LarguraMinimaCodigos);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    TDBTMes->setObjectName(QStringLiteral("TDBTMes"));
    CmbDia->setObjectName(QStringLiteral("CmbDia"));
    lblPeriodicidade->setObjectName(QStringLiteral("lblPeriodicidade"));
    TDBTMes->setReadOnly(true);
    // A text that is only shown: Enter and Tab pass it by.
    TDBTMes->setFocusPolicy(Qt::NoFocus);

    // With Extra::Nenhum no extra field is added and m_cnpj stays null; every later use of m_cnpj
    // checks for that.
    if (m_extra == Extra::Estabelecimento) {
        auto* estabelecimento = new CampoMascarado(CampoMascarado::Tipo::Estabelecimento, this);
        estabelecimento->fixaPrefixo(prefixoRaiz(contexto.estado.DeclaracaoAtual));
        m_cnpj = estabelecimento;
        m_cnpj->setObjectName(QStringLiteral("tdbmCNPJEstabelecimento"));
        adicionaCampo(QStringLiteral("CNPJ do Estabelecimento"), m_cnpj, QStringLiteral("Nu_CNPJ_Estabelecimento"), CPO1,
                      QStringLiteral("1"));
    } else if (m_extra == Extra::CEI) {
        m_cnpj = new CampoMascarado(CampoMascarado::Tipo::CEI, this);
        m_cnpj->setObjectName(QStringLiteral("TDBMNu_CEI"));
        // The CEI is stored in Nu_CNPJ_Incorporacao, the same column the incorporation uses (see
        // colunaIdentificacao).
        adicionaCampo(QStringLiteral("CEI da Obra"), m_cnpj, QStringLiteral("Nu_CNPJ_Incorporacao"), CPO1,
                      QStringLiteral("1"));
    } else if (m_extra == Extra::Incorporacao) {
        // One row of the form at a time; the stored value comes from the
        // sheet's columns in its stored form.
        m_incorporacaoSCP = new CampoMascarado(CampoMascarado::Tipo::CNPJ, this);
        m_incorporacaoSCP->setObjectName(QStringLiteral("tdbmNu_CNPJ_SCP"));
        m_incorporacaoRaiz = new CampoMascarado(CampoMascarado::Tipo::Estabelecimento, this);
        m_incorporacaoRaiz->setObjectName(QStringLiteral("tdbmNu_CNPJ_Incorporacao"));
        m_incorporacaoRaiz->fixaPrefixo(prefixoRaiz(contexto.estado.DeclaracaoAtual));
        // Both masks go in with an empty column name, so neither is bound to the table. The shown
        // one, m_cnpj, is what entrada reads and linhaMostrada fills.
        for (CampoMascarado* campo : {m_incorporacaoSCP, m_incorporacaoRaiz})
            adicionaCampo(QStringLiteral("CNPJ da Incorporação"), campo, {}, CPO1, QStringLiteral("1"));
        // The whole-CNPJ mask is shown until a code or a stored row asks for the root mask.
        mostraIncorporacao(m_incorporacaoSCP);
    }
    adicionaCampo(QStringLiteral("Código da Receita / Denominação"), cmbCoRec, QStringLiteral("Co_Receita"), CPO1);
    adicionaCampo(QStringLiteral("Período de Apuração"), cmbAno, {}, CPO1);
    adicionaCampo(QStringLiteral("Período"), cmbMes, {}, CPO1);
    adicionaCampo(QStringLiteral("Mês"), TDBTMes, {}, QStringLiteral("CPO9"));
    adicionaCampo(QStringLiteral("Dia/Semana/Decêndio/Quinzena"), CmbDia, {}, CPO1);
    adicionaCampo(QStringLiteral("Periodicidade"), lblPeriodicidade, {}, QStringLiteral("CPO9"));

    // Runs after every field exists, because the order also links the base's Ok and Cancel
    // buttons.
    ordenaFoco();

    connect(cmbCoRec, &QComboBox::currentIndexChanged, this, &FichaDebito::SelecionaReceita);
    connect(cmbAno, &QComboBox::currentIndexChanged, this, &FichaDebito::mudaAno);
    // A new debt starts with no code chosen: no period field is asked yet.
    connect(this, &Ficha::estadoMudou, this, [this](const QString& novo) {
        if (novo != CicloFicha::Incluir)
            return;
        // SelecionaReceita returns early outside edition, so the period lists of a new debt are
        // built only here, once the state has become Incluir.
        SelecionaReceita();
        cmbCoRec->setFocus();
    });
    // After each reload, columns past the visible ones are hidden and the visible ones are fitted.
    // For example, with Extra::Nenhum columns 0 to 4 are fitted and column 5 onward are hidden.
    connect(&modelo(), &QAbstractItemModel::modelReset, this, [this] {
        for (int c = colunasVisiveis(); c < modelo().columnCount(); ++c)
            grade()->setColumnHidden(c, true);
        for (int c = 0; c < colunasVisiveis(); ++c)
            grade()->resizeColumnToContents(c);
    });
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FichaDebito::linhaAtual);
    // Column 0 is the extra identification column only when there is an extra field.
    if (m_extra != Extra::Nenhum)
        grade()->setItemDelegateForColumn(0, new DelegadoIdentificacao(modelo(), this));
    // The last three visible columns get the value, linked credits and balance-to-pay delegates.
    // With 5 visible columns primeiroCalculado is 3, so the delegates go to columns 2, 3 and 4;
    // with 6 visible columns they go to 3, 4 and 5.
    const int primeiroCalculado = colunasVisiveis() - 2;
    grade()->setItemDelegateForColumn(primeiroCalculado - 1,
                                      new DelegadoValores(modelo(), DelegadoValores::Conteudo::Valor, this));
    grade()->setItemDelegateForColumn(
        primeiroCalculado, new DelegadoValores(modelo(), DelegadoValores::Conteudo::CreditosVinculados, this));
    grade()->setItemDelegateForColumn(primeiroCalculado + 1,
                                      new DelegadoValores(modelo(), DelegadoValores::Conteudo::SaldoAPagar, this));
    grade()->horizontalHeader()->setStretchLastSection(true);
    // Read before carregaGrade: a row change while loading runs linhaAtual, which can overwrite
    // the program's current debt.
    const qint64 corrente = contexto.estado.DebitoAtual.IdDebito;
    carregaGrade();
    // The sheet opens on the group's current debt, which the tree chose.
    mostraLinhaDoId(corrente);
    // Called directly in case placing the row emitted no currentRowChanged, so the current debt
    // and the navigator label still follow the grid.
    linhaAtual();
    SelecionaReceita();
}

// Enter and Tab go through CNPJ or CEI, code, year, period, day, then Ok;
// the base skips the disabled ones.
void FichaDebito::ordenaFoco()
{
    // Only consecutive pairs are chained. With an incorporation the order is SCP mask, root mask,
    // code, year, period, day, Ok, Cancel; with a single CNPJ or CEI it starts at m_cnpj.
    QList<QWidget*> ordem;
    if (m_incorporacaoSCP)
        ordem << m_incorporacaoSCP << m_incorporacaoRaiz;
    else if (m_cnpj)
        ordem << m_cnpj;
    ordem << cmbCoRec << cmbAno << cmbMes << CmbDia << findChild<QPushButton*>(QStringLiteral("cmdOk"))
          << findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

void FichaDebito::mostraIncorporacao(CampoMascarado* campo)
{
    // The field's parent must be laid out by a QFormLayout. Only the chosen mask's row stays
    // visible, and m_cnpj then points to it, so focus, enabling and entrada all use the shown one.
    auto* formulario = qobject_cast<QFormLayout*>(campo->parentWidget()->layout());
    for (CampoMascarado* c : {m_incorporacaoSCP, m_incorporacaoRaiz})
        formulario->setRowVisible(c, c == campo);
    m_cnpj = campo;
}

// A stored incorporation is shown in the mask of its stored length.
void FichaDebito::linhaMostrada(const QSqlRecord& linha)
{
    // Only the incorporation sheet has two masks to choose between.
    if (!m_incorporacaoSCP)
        return;
    const QString valor = linha.value(QStringLiteral("Nu_CNPJ_Incorporacao")).toString().trimmed();
    // Six characters are the branch and check digits kept after the root, for example "000190", so
    // they go to the root mask; any other length goes to the whole-CNPJ mask.
    mostraIncorporacao(valor.size() == 6 ? m_incorporacaoRaiz : m_incorporacaoSCP);
    // The hidden mask is emptied so it carries no value from a previous row.
    for (CampoMascarado* c : {m_incorporacaoSCP, m_incorporacaoRaiz})
        c->defineValor(c == m_cnpj ? valor : QString());
}

int FichaDebito::colunasVisiveis() const
{
    // The extra field adds its identification column ahead of the others.
    return m_extra == Extra::Nenhum ? 5 : 6;
}

QString FichaDebito::colunaIdentificacao() const
{
    // Each case gives the SQL column with its header as alias. Nenhum returns an empty text, which
    // GradeDebitos::Colunas receives as is.
    switch (m_extra) {
    case Extra::Estabelecimento:
        return QStringLiteral("Nu_CNPJ_Estabelecimento AS \"CNPJ do Estabelecimento\"");
    case Extra::Incorporacao:
        return QStringLiteral("Nu_CNPJ_Incorporacao AS \"CNPJ da Incorporação\"");
    case Extra::CEI:
        return QStringLiteral("Nu_CNPJ_Incorporacao AS \"CEI da Obra\"");
    case Extra::Nenhum:
        break;
    }
    return {};
}

ConsultaSQL FichaDebito::consultaGrade() const
{
    // Keys of the debts of this group in the current declaration.
    return GradeDebitos::Chaves(programa().DeclaracaoAtual.IdDeclaracao, m_grupo);
}

void FichaDebito::SelecionaReceita()
{
    // With no code chosen the data is empty, the query finds no row, achou is false and the
    // periodicity stays empty.
    const QString codigo = cmbCoRec->currentData().toString();
    QSqlQuery q(programa().BancoDados);
    q.prepare(QStringLiteral("SELECT In_Periodicidade, In_Debito_SCP FROM WTRIB WHERE Co_Receita = ?"));
    q.addBindValue(codigo);
    const bool achou = q.exec() && q.next();
    const QString periodicidade = achou ? q.value(0).toString() : QString();
    // The periodicity name comes from CB_PERIODICIDADE and is shown both while browsing and while
    // editing.
    lblPeriodicidade->setText(RetornaCampo(programa().BancoDados, QStringLiteral("CB_PERIODICIDADE"),
                                           QStringLiteral("In_Periodicidade = ?"), {periodicidade},
                                           QStringLiteral("No_Periodicidade")));
    // Outside edition the period fields keep what mostraPeriodo showed for the current row.
    if (!CicloFicha::EmEdicao(estado()))
        return;

    // An unknown code gets a default CamposPeriodo, so every list is filled empty.
    m_periodo = achou ? PeriodoDebito::CamposPedidos(programa().BancoDados, programa().DeclaracaoAtual, m_grupo, codigo,
                                                     periodicidade)
                      : PeriodoDebito::CamposPeriodo{};
    preenche(cmbAno, achou ? m_periodo.anos : QStringList());
    cmbAno->setEnabled(m_periodo.listaAno);
    preenche(cmbMes, m_periodo.periodos);
    cmbMes->setEnabled(m_periodo.listaPeriodo);
    TDBTMes->setText(m_periodo.nomeMes);
    preenche(CmbDia, m_periodo.dias);
    // The day is left unchosen even when preenche preselected a single day.
    CmbDia->setCurrentIndex(-1);
    CmbDia->setEnabled(m_periodo.listaDia);
    if (m_cnpj) {
        // The code's SCP kind decides the incorporation field. Kind 2 uses the root mask, and
        // kinds 1 and 2 enable it. A CEI is enabled only for codes ReceitaComCEI accepts, and an
        // establishment is always enabled.
        const int scp = achou ? q.value(1).toInt() : 0;
        if (m_incorporacaoSCP)
            mostraIncorporacao(scp == 2 ? m_incorporacaoRaiz : m_incorporacaoSCP);
        const bool habilita = m_extra == Extra::Estabelecimento || (m_extra == Extra::Incorporacao && (scp == 1 || scp == 2))
            || (m_extra == Extra::CEI && ReceitaComCEI(codigo));
        // A field that is no longer asked is emptied, so the previous code's value cannot reach
        // entrada.
        if (!habilita)
            m_cnpj->clear();
        m_cnpj->setEnabled(habilita);
    }
}

void FichaDebito::mudaAno()
{
    // Only a quarterly period depends on the year: the chosen year's quarters replace the period
    // list.
    if (!CicloFicha::EmEdicao(estado()) || !m_periodo.listaTrimestre)
        return;
    preenche(cmbMes, PeriodoDebito::TrimestresDoAno(programa().BancoDados, programa().DeclaracaoAtual,
                                                    cmbAno->currentData().toString()));
    // A year with no quarters leaves the period list disabled.
    cmbMes->setEnabled(cmbMes->count() > 0);
}

void FichaDebito::linhaAtual()
{
    // During edition the fields hold the new debt, and a row change must not overwrite them.
    if (CicloFicha::EmEdicao(estado()))
        return;
    const int linha = grade()->currentIndex().row();
    // The row is -1 when the grid is empty or has no current row.
    if (linha < 0) {
        mostraPeriodo({});
        lblPeriodicidade->clear();
        // No debt of the group is left to be the current one.
        EscolheDebitoDoGrupo(programa(), QStringLiteral("1"), m_grupo);
        if (navegador())
            navegador()->RotuloDebitoCorrente(m_grupo, Navegacao::TextoDebitoCorrente, false);
        return;
    }
    tornaAtual(registroDaLinha(linha));
}

void FichaDebito::tornaAtual(const QSqlRecord& linha)
{
    RegistroDebito& d = programa().DebitoAtual;
    // CarregaDebito fills the program's current debt from the row; the demonstrative sheets read
    // this record when they open.
    CarregaDebito(d, linha);
    mostraPeriodo(d);
    if (navegador())
        navegador()->RotuloDebitoCorrente(m_grupo, Navegacao::RotuloDebito(d, false), false);
}

// Browsing shows the current debt's period in the fields it was typed in.
void FichaDebito::mostraPeriodo(const RegistroDebito& debito)
{
    const PeriodoDebito::PeriodoMostrado p = PeriodoDebito::PeriodoDoDebito(debito);
    // An empty part gives an empty list, so its combo shows nothing. A value gives one item, which
    // preenche preselects.
    const auto item = [](const QString& valor) { return valor.isEmpty() ? QStringList() : QStringList{valor}; };
    preenche(cmbAno, item(p.ano));
    preenche(cmbMes, item(p.periodo));
    preenche(CmbDia, item(p.dia));
    TDBTMes->setText(PeriodoDebito::TextoMes(programa().BancoDados, debito.Periodicidade, debito.MesApuracao));
}

EntradaDebito FichaDebito::entrada() const
{
    EntradaDebito e;
    e.grupo = m_grupo;
    e.coReceita = cmbCoRec->currentData().toString();
    // Periodicity and SCP kind are read again for the chosen code; if it is not found they keep
    // EntradaDebito's defaults.
    QSqlQuery q(programa().BancoDados);
    q.prepare(QStringLiteral("SELECT In_Periodicidade, In_Debito_SCP FROM WTRIB WHERE Co_Receita = ?"));
    q.addBindValue(e.coReceita);
    if (q.exec() && q.next()) {
        e.periodicidade = q.value(0).toString();
        e.debitoSCP = q.value(1).toInt();
    }
    // The enabled states tell the check which fields were actually asked for this code.
    e.listaAnoHabilitada = cmbAno->isEnabled();
    e.ano = cmbAno->currentData().toString();
    e.listaPeriodoHabilitada = cmbMes->isEnabled();
    e.periodo = cmbMes->currentData().toString();
    e.mes = TDBTMes->text();
    e.dia = CmbDia->currentData().toString();
    // A CEI fills the CEI members; an establishment or incorporation CNPJ fills the CNPJ members.
    if (m_cnpj && m_extra == Extra::CEI) {
        e.ceiHabilitado = m_cnpj->isEnabled();
        e.cei = ValorDoCampo(m_cnpj).toString();
    } else if (m_cnpj) {
        e.cnpjHabilitado = m_cnpj->isEnabled();
        e.cnpj = ValorDoCampo(m_cnpj).toString();
    }
    return e;
}

void FichaDebito::focaCampo(const QString& campo)
{
    // Unknown field names fall back to the code list. A period with its list disabled goes to the
    // month text, and the target is focused only if it is enabled.
    QWidget* alvo = cmbCoRec;
    if (campo == CampoDebito::Ano)
        alvo = cmbAno;
    else if (campo == CampoDebito::Periodo)
        alvo = cmbMes->isEnabled() ? static_cast<QWidget*>(cmbMes) : TDBTMes;
    else if (campo == CampoDebito::Dia)
        alvo = CmbDia;
    else if ((campo == CampoDebito::CNPJ || campo == CampoDebito::CEI) && m_cnpj)
        alvo = m_cnpj;
    if (alvo->isEnabled())
        alvo->setFocus();
}

bool FichaDebito::criticaFicha()
{
    const ResultadoCritica r = VerificaDebito(programa().BancoDados, programa().DeclaracaoAtual, entrada());
    const QString modo = programa().tela.ModoTela;
    // A failure stops the write and focuses its field. Warnings are only shown, and the write goes
    // on.
    if (r.falha) {
        MostraAviso(mensagens(), *r.falha, modo);
        focaCampo(r.falha->campo);
        return false;
    }
    for (const Aviso& a : r.avisos)
        MostraAviso(mensagens(), a, modo);
    return true;
}

QVariantMap FichaDebito::colunasCalculadas() const
{
    return ColunasDebito(programa().BancoDados, programa().DeclaracaoAtual, entrada());
}

// A new debt is stored with its instalment row by the debts' own routine.
qint64 FichaDebito::gravaLinha(qint64 id, const QVariantMap& valores)
{
    // Existing rows go through the base. A new row (id 0) is retried while GravaDebito returns 0
    // and informaErro returns true; giving up returns 0.
    if (id != 0)
        return Ficha::gravaLinha(id, valores);
    QSqlError erro;
    qint64 gravado = 0;
    do
        gravado = GravaDebito(programa().BancoDados, programa().DeclaracaoAtual, entrada(), &erro);
    while (gravado == 0 && informaErro(erro));
    return gravado;
}

void FichaDebito::depoisDeGravar(qint64 /*id*/, bool /*inclusao*/)
{
    // The group's debt count changed, so the tree nodes are refreshed.
    atualizaArvore();
}

bool FichaDebito::confirmaExclusao()
{
    // Only a Sim answer to message 002620 lets the deletion go on.
    return mensagens().Mensagem(QStringLiteral("002620"), Estilo::SimNao | Estilo::Pergunta, {}, QStringLiteral("GRID"))
               .resposta
        == Resposta::Sim;
}

void FichaDebito::depoisDeExcluir()
{
    atualizaArvore();
    // A grid left empty changes no current row by itself.
    if (modelo().rowCount() == 0)
        linhaAtual();
}

void FichaDebito::recarregaListas()
{
    // Reloading the lists only derives the current debt and its fields again from the current row.
    linhaAtual();
}

void FichaDebito::atualizaArvore()
{
    // The group's debts are counted first, then the navigator redraws that group's nodes from the
    // new count.
    ContaDebitosGrupo(programa());
    if (navegador())
        navegador()->AtualizaNosGrupo(m_grupo);
}
