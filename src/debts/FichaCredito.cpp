/*
 * Gives the credit sheets their shared behaviour on top of Ficha: the owner (declaration, debt
 * and, at sheet level 3, quota), the grid query, retried writes and deletes, the total label and
 * the checks. A subclass builds its fields in its constructor and then calls inicia, which reads
 * colunasGrade to place delegates and hidden columns and then loads the grid. Field checks are
 * registered with criticaAoSair and run by eventFilter when focus leaves a field. Both field
 * checks and sheet checks report through aceita, which uses campoDe and restauraCampo to focus the
 * named field and reset it.
 */
#include "FichaCredito.h"

#include "AjudaContexto.h"
#include "CampoProcesso.h"
#include "CamposFicha.h"
#include "CicloFicha.h"
#include "ContextosAjuda.h"
#include "CriticasCampo.h"
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "RegrasFichaCredito.h"
#include "TituloFicha.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Picks the help context for each credit type.
int ContextoAjudaCredito(TipoCredito tipo)
{
    switch (tipo) {
    case TipoCredito::CompensacaoSemDarf:
        return ContextoAjuda::OutrasCompensacoes;
    case TipoCredito::CompensacaoComDarf:
        return ContextoAjuda::Compensacoes;
    case TipoCredito::Parcelamento:
        return ContextoAjuda::Parcelamento;
    case TipoCredito::Suspensao:
        return ContextoAjuda::Suspensao;
    case TipoCredito::Pagamento:
        return ContextoAjuda::Pagamento;
    case TipoCredito::Deducao:
        return ContextoAjuda::Deducao;
    }
    // A value outside the listed types falls back to the debts folder context.
    return ContextoAjuda::PastaDebitos;
}

} // namespace

FichaCredito::FichaCredito(const ContextoJanela& contexto, const QString& nome, const QString& nomeFicha,
                           TipoCredito tipo)
    : Ficha(contexto, contexto.estado.tela.EstadoCredito, TabelaCredito(tipo, {}), QStringLiteral("rowid"))
    , m_tipo(tipo)
    , lblTotal(new QLabel(this))
{
    const EstadoPrograma& estado = contexto.estado;
    // The owner always names the declaration and the debt. The quota id is set only at sheet level
    // 3, and ehQuota() then switches the table, key and total lookup to the quota.
    m_dono.idDeclaracao = estado.DeclaracaoAtual.IdDeclaracao;
    m_dono.idDebito = estado.DebitoAtual.IdDebito;
    if (estado.tela.NivelFicha == 3)
        m_dono.idQuota = estado.QuotaAtual.IdQuota;
    setObjectName(nome);
    setWindowTitle(nomeFicha);
    AjudaContexto::define(this, ContextoAjudaCredito(tipo));
    defineTitulo(TituloFicha::MontaTituloFicha(estado, nomeFicha));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    QFont fonte = lblTotal->font();
    fonte.setBold(true);
    lblTotal->setFont(fonte);
    lblTotal->setAlignment(Qt::AlignRight);
    layout()->addWidget(lblTotal);
}

void FichaCredito::inicia()
{
    // Grid column 0 holds the rowid that consultaGrade selects first, so ColunaGrade c sits at
    // grid column c+1. For example, an amount flag on c=3 puts the delegate on column 4.
    const QVector<ColunaGrade> colunas = colunasGrade();
    for (int c = 0; c < colunas.size(); ++c)
        if (colunas[c].valor)
            grade()->setItemDelegateForColumn(c + 1,
                                              new DelegadoValores(modelo(), DelegadoValores::Conteudo::Valor, this));
    // After every reset, column 0 (rowid) is hidden, and so are the table's own columns that
    // follow the n titled ones. With 4 ColunaGrade, columns 5 onward are hidden.
    connect(&modelo(), &QAbstractItemModel::modelReset, this, [this, n = colunas.size()] {
        grade()->setColumnHidden(0, true);
        for (int c = n + 1; c < modelo().columnCount(); ++c)
            grade()->setColumnHidden(c, true);
        grade()->resizeColumnsToContents();
    });
    grade()->horizontalHeader()->setStretchLastSection(true);
    // Rows and total are loaded only after the delegates and the reset handler are in place.
    carregaGrade();
    mostraTotal();
}

ConsultaSQL FichaCredito::consultaGrade() const
{
    // The query selects the rowid, then each ColunaGrade aliased by its quoted title, then every
    // column of the table. The extra table columns stay hidden, but they can still be read by
    // name, as valorGuardado does.
    QStringList expressoes{QStringLiteral("rowid AS rowid")};
    for (const ColunaGrade& c : colunasGrade())
        expressoes << c.expressao + QStringLiteral(" AS \"") + c.titulo + '"';
    // The table name here takes the owner, unlike the owner-less TabelaCredito given to the
    // constructor.
    const QString tabela = TabelaCredito(m_tipo, m_dono);
    // The bound key is the quota id for a quota owner and the debt id otherwise.
    return {QStringLiteral("SELECT %1, %2.* FROM %2 WHERE %3 = ? ORDER BY %4")
                .arg(expressoes.join(QStringLiteral(", ")), tabela, ChaveCredito(m_dono), ordemGrade()),
            {m_dono.ehQuota() ? m_dono.idQuota : m_dono.idDebito}};
}

bool FichaCredito::confirmaExclusao()
{
    return mensagens().MensagemLiteral(QStringLiteral("Confirma exclusão do registro selecionado?"),
                                       Estilo::SimNao | Estilo::Pergunta)
        == Resposta::Sim;
}

qint64 FichaCredito::gravaLinha(qint64 id, const QVariantMap& valores)
{
    QSqlError erro;
    qint64 gravado = 0;
    // The write is repeated while it returns 0 and informaErro returns true. A 0 is returned once
    // the user stops retrying.
    do {
        gravado = GravaCredito(programa().BancoDados, m_tipo, m_dono, id, valores, &erro);
    } while (gravado == 0 && informaErro(erro));
    return gravado;
}

bool FichaCredito::excluiLinha(qint64 id)
{
    QSqlError erro;
    bool excluiu = false;
    // The delete is retried the same way, until it succeeds or informaErro returns false.
    do {
        excluiu = ExcluiCredito(programa().BancoDados, m_tipo, m_dono, id, &erro);
    } while (!excluiu && informaErro(erro));
    return excluiu;
}

void FichaCredito::depoisDeGravar(qint64 /*id*/, bool /*inclusao*/)
{
    mostraTotal();
}

void FichaCredito::depoisDeExcluir()
{
    mostraTotal();
}

void FichaCredito::mostraTotal()
{
    // The total is written with every change; here it is only read back.
    const QString coluna = Definicao(m_tipo).colunaTotal;
    // A quota owner reads its total from QUOTA by Id_Quota, and a debt owner from DEBITO by
    // Id_Debito.
    const QString tabela = m_dono.ehQuota() ? QStringLiteral("QUOTA") : QStringLiteral("DEBITO");
    const QString chave = m_dono.ehQuota() ? QStringLiteral("Id_Quota") : QStringLiteral("Id_Debito");
    QSqlQuery q(programa().BancoDados);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, chave));
    q.addBindValue(m_dono.ehQuota() ? m_dono.idQuota : m_dono.idDebito);
    // A failed query or a missing row shows a zero total.
    const Moeda total = q.exec() && q.next() ? Moeda::deColuna(q.value(0)) : Moeda();
    lblTotal->setText(LegendaTotalCredito(m_tipo, debito().GrupoTributo, m_dono.ehQuota(), total));
}

void FichaCredito::criticaAoSair(QWidget* campo, std::function<ResultadoCritica()> critica)
{
    // There is one check per widget; registering the same widget again replaces its earlier check.
    m_criticas.insert(campo, std::move(critica));
}

bool FichaCredito::aceita(const ResultadoCritica& resultado, bool doCampo)
{
    const QString modo = programa().tela.ModoTela;
    // Every notice is shown first, even when there is also a failure, and the failure comes last.
    for (const Aviso& a : resultado.avisos)
        MostraAviso(mensagens(), a, modo);
    if (!resultado.falha)
        return true;
    programa().tela.CampoInvalido = doCampo;
    MostraAviso(mensagens(), *resultado.falha, modo);
    // Only a field check puts the field back. A sheet check leaves the typed values in place.
    if (doCampo)
        restauraCampo(resultado.falha->campo);
    // The field is focused only when it exists and is enabled, so a finding on a closed field
    // leaves the focus where it was.
    if (QWidget* campo = campoDe(resultado.falha->campo); campo && campo->isEnabled())
        campo->setFocus();
    return false;
}

void FichaCredito::restauraCampo(const QString& coluna)
{
    QWidget* campo = campoDe(coluna);
    if (!campo)
        return;
    // The stored value is put back only in Alterar; in every other state the field is emptied.
    if (estado() == CicloFicha::Alterar)
        MostraNoCampo(campo, valorGuardado(coluna));
    else
        LimpaCampo(campo);
}

bool FichaCredito::eventFilter(QObject* objeto, QEvent* evento)
{
    // Checks run only while editing. m_criticando keeps a check from starting again while aceita
    // is showing its own boxes.
    if (evento->type() == QEvent::FocusOut && !m_criticando && CicloFicha::EmEdicao(estado())) {
        const auto critica = m_criticas.constFind(objeto);
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        const QWidget* destino = QApplication::focusWidget();
        // A box coming up takes the focus too; leaving for Cancelar drops the row anyway.
        if (critica != m_criticas.constEnd() && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason
            && !(destino && destino->objectName() == QLatin1String("cmdCancelar"))) {
            // The flag is set around the call, so a focus loss caused during the check is passed
            // on without being checked.
            m_criticando = true;
            aceita((*critica)(), true);
            m_criticando = false;
        }
    }
    // The event always goes on to Ficha, so a check never swallows the focus loss.
    return Ficha::eventFilter(objeto, evento);
}

FichaCredito::CamposDarf FichaCredito::adicionaCamposDarf(const QString& colunaCPFCNPJ, const QString& mensagemCodigo,
                                                          bool comReferencia)
{
    const QString cpo1 = QStringLiteral("CPO1");
    const QString numero = QStringLiteral("1");
    // The braces fill CamposDarf in member order (periodo, cpfcnpj, codigo, vencimento,
    // referencia, principal, multa, juros, total), so this list must follow that order.
    CamposDarf d{new CampoMascarado(CampoMascarado::Tipo::Data, this),
                 new CampoMascarado(CampoMascarado::Tipo::CNPJ, this),
                 new QLineEdit(this),
                 new CampoMascarado(CampoMascarado::Tipo::Data, this),
                 comReferencia ? new QLineEdit(this) : nullptr,
                 new CampoValor(false, this),
                 new CampoValor(false, this),
                 new CampoValor(false, this),
                 new CampoValor(false, this)};
    d.periodo->setObjectName(QStringLiteral("TDBMPerApuracao"));
    d.cpfcnpj->setObjectName(QStringLiteral("txtcpfcgc"));
    d.codigo->setObjectName(QStringLiteral("tdbmCoRec"));
    d.codigo->setMaxLength(4);
    d.vencimento->setObjectName(QStringLiteral("TDBMVencimento"));
    d.principal->setObjectName(QStringLiteral("tdbnVaPrincipal"));
    d.multa->setObjectName(QStringLiteral("tdbnVaMulta"));
    d.juros->setObjectName(QStringLiteral("tdbnVaJuros"));
    d.total->setObjectName(QStringLiteral("tdbnTotDarf"));

    adicionaCampo(QStringLiteral("Período de Apuração"), d.periodo, CampoCredito::Periodo, cpo1, numero);
    // Payments label the field CNPJ; the other sheets label it CPF/CNPJ.
    adicionaCampo(m_tipo == TipoCredito::Pagamento ? QStringLiteral("CNPJ") : QStringLiteral("CPF/CNPJ"), d.cpfcnpj, colunaCPFCNPJ, cpo1, numero);
    adicionaCampo(QStringLiteral("Código da Receita"), d.codigo, CampoCredito::Receita, cpo1, numero);
    adicionaCampo(QStringLiteral("Data de Vencimento"), d.vencimento, CampoCredito::Vencimento, cpo1, numero);
    if (d.referencia) {
        d.referencia->setObjectName(QStringLiteral("TDBMNuRef"));
        d.referencia->setMaxLength(17);
        adicionaCampo(QStringLiteral("Número de Referência"), d.referencia, CampoCredito::Referencia, cpo1, numero);
    }
    adicionaCampo(QStringLiteral("Valor do Principal"), d.principal, CampoCredito::Principal, cpo1, numero, true);
    adicionaCampo(QStringLiteral("Valor da Multa"), d.multa, QStringLiteral("Va_Multa"), cpo1, numero, true);
    adicionaCampo(QStringLiteral("Valor dos Juros"), d.juros, QStringLiteral("Va_Juros"), cpo1, numero, true);
    // The total has no column of its own; calculaTotalDarf fills it.
    adicionaCampo(QStringLiteral("Valor Total do DARF"), d.total, {}, QStringLiteral("CPO9"));

    // Each lambda captures d by value, a copy of the pointers, so the checks stay usable after
    // this function returns.
    const TipoCredito folha = m_tipo;
    criticaAoSair(d.periodo, [folha, d] { return CriticaDataCampo(folha, CampoCredito::Periodo, d.periodo->valor()); });
    // The due date check also reads the period and whether the screen is in Edicao mode.
    criticaAoSair(d.vencimento, [this, folha, d] {
        return CriticaDataCampo(folha, CampoCredito::Vencimento, d.vencimento->valor(), d.periodo->valor(),
                                contextoCredito().edicao, false);
    });
    criticaAoSair(d.cpfcnpj, [folha, d, colunaCPFCNPJ] {
        return CriticaCPFCNPJ(folha, colunaCPFCNPJ, d.cpfcnpj->valor());
    });
    // The revenue code gets a check only when a message for an unknown code is given.
    if (!mensagemCodigo.isEmpty())
        criticaAoSair(d.codigo, [this, d, mensagemCodigo] {
            return CriticaCodigoReceita(programa().BancoDados, d.codigo->text().trimmed(), mensagemCodigo);
        });
    if (d.referencia)
        criticaAoSair(d.referencia, [d] {
            return CriticaNumeroReferencia(d.codigo->text().trimmed(), d.referencia->text().trimmed(), true);
        });
    // The three amounts share one check, which fails with 000010 on that amount's own column when
    // CalculaTotalDarf gives no total. Every edit to an amount also refreshes the total.
    for (CampoValor* parcela : {d.principal, d.multa, d.juros}) {
        const QString coluna = parcela == d.principal ? CampoCredito::Principal
            : parcela == d.multa                      ? QStringLiteral("Va_Multa")
                                                      : QStringLiteral("Va_Juros");
        criticaAoSair(parcela, [d, coluna] {
            ResultadoCritica r;
            if (!CalculaTotalDarf(d.principal->valor().value_or(Moeda()), d.multa->valor().value_or(Moeda()),
                                  d.juros->valor().value_or(Moeda())))
                r.falha = Aviso{QStringLiteral("000010"), {}, Estilo::Critico, {}, coluna};
            return r;
        });
        connect(parcela, &QLineEdit::textChanged, this, [this, d] { calculaTotalDarf(d); });
    }
    return d;
}

void FichaCredito::calculaTotalDarf(const CamposDarf& darf)
{
    const auto total = CalculaTotalDarf(darf.principal->valor().value_or(Moeda()),
                                        darf.multa->valor().value_or(Moeda()), darf.juros->valor().value_or(Moeda()));
    // When CalculaTotalDarf gives no total, the field shows a zero Moeda.
    darf.total->defineValor(total.value_or(Moeda()));
}

void FichaCredito::ligaProcesso(QComboBox* tipo, CampoProcesso* numero)
{
    // Type changes outside editing are ignored, so showing a row never clears its number. The
    // list's enabled state is passed on as habilitado.
    connect(tipo, &QComboBox::currentIndexChanged, this, [this, tipo, numero] {
        if (!CicloFicha::EmEdicao(estado()))
            return;
        numero->clear();
        aplicaTipoProcesso(tipo, numero, tipo->isEnabled());
    });
}

void FichaCredito::aplicaTipoProcesso(QComboBox* tipo, CampoProcesso* numero, bool habilitado)
{
    const QString t = tipo->currentData().toString();
    // The number is open only while editing with an enabled list and a chosen type other than "0".
    // For example, index -1 gives an empty t and closes the number.
    const bool comNumero = habilitado && CicloFicha::EmEdicao(estado()) && !t.isEmpty() && t != QLatin1String("0");
    // While editing, a closed number is emptied and an open one gets the type's digits. Outside
    // editing, the content is left as it is and the field stays enabled.
    if (!comNumero && CicloFicha::EmEdicao(estado()))
        numero->clear();
    else if (comNumero)
        numero->defineDigitos(DigitosProcesso(m_tipo, t, {}, false));
    numero->setEnabled(comNumero || !CicloFicha::EmEdicao(estado()));
}

void FichaCredito::carregaLista(QComboBox* lista, const ConsultaSQL& consulta, const QString& texto,
                                const QString& codigo)
{
    // Each item carries the code as its data, so currentData() returns the code.
    QSqlQuery q = consulta.executa(programa().BancoDados);
    while (q.next())
        lista->addItem(q.value(texto).toString(), q.value(codigo).toString());
    // The list starts with nothing selected.
    lista->setCurrentIndex(-1);
}

ContextoCredito FichaCredito::contextoCredito() const
{
    ContextoCredito c;
    c.banco = programa().BancoDados;
    c.declaracao = programa().DeclaracaoAtual;
    c.debito = programa().DebitoAtual;
    c.quota = m_dono.ehQuota();
    // edicao is true only when ModoTela is exactly "Edicao".
    c.edicao = programa().tela.ModoTela == QLatin1String("Edicao");
    return c;
}

const RegistroDebito& FichaCredito::debito() const
{
    return programa().DebitoAtual;
}

QVariant FichaCredito::valorGuardado(const QString& coluna) const
{
    // With no current row, the result is a null QVariant.
    const int linha = grade()->currentIndex().row();
    return linha < 0 ? QVariant() : registroDaLinha(linha).value(coluna);
}
