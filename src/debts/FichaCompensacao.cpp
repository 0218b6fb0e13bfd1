/*
 * Builds the compensation sheet for either kind of compensation and supplies the grid columns,
 * order, checks and computed columns that FichaCredito asks of it. The constructor adds the
 * fields, ties the process type list to the number field through ligaProcesso, and calls inicia
 * last. Without DARF the sheet also carries an origin list; aplicaOrigem reads it on each origin
 * change and each state change to open or close the process part. The process check runs when the
 * number field is left and, for the other compensations, again as the whole-sheet check.
 */
#include "FichaCompensacao.h"

#include "CampoProcesso.h"
#include "CamposFicha.h"
#include "CarregaDados.h"
#include "CicloFicha.h"
#include "CriticasCampo.h"
#include "EstadoPrograma.h"
#include "ExpressaoProcesso.h"
#include "RegrasFichaCredito.h"
#include "RetornaDados.h"

#include <QComboBox>
#include <QSqlRecord>

// The object name and title follow tipo. The three shared fields are created in the initialiser
// list so that adicionaCampo below can take them.
FichaCompensacao::FichaCompensacao(const ContextoJanela& contexto, TipoCredito tipo)
    : FichaCredito(contexto,
                   tipo == TipoCredito::CompensacaoComDarf ? QStringLiteral("frmCompCDarf") : QStringLiteral("frmCompSDarf"),
                   tipo == TipoCredito::CompensacaoComDarf ? QStringLiteral("Compensações")
                                                           : QStringLiteral("Outras Compensações "),
                   tipo)
    , cmbProcesso(new QComboBox(this))
    , TDBMNuProcesso(new CampoProcesso(this))
    , tdbnVaCompDeb(new CampoValor(false, this))
{
    const QString cpo1 = QStringLiteral("CPO1");
    // Only the other compensations get cmbOrigCred; with DARF it stays nullptr, so every use of it
    // sits behind a comDarf() test.
    if (!comDarf()) {
        cmbOrigCred = new QComboBox(this);
        cmbOrigCred->setObjectName(QStringLiteral("cmbOrigCred"));
        carregaLista(cmbOrigCred, CarregaTabela(QStringLiteral("CB_ORIGEM_CREDITO")), QStringLiteral("No_Origem"),
                     QStringLiteral("In_Origem"));
        adicionaCampo(QStringLiteral("Origem do Crédito"), cmbOrigCred, QStringLiteral("In_Origem_Credito"), cpo1);
        connect(cmbOrigCred, &QComboBox::currentIndexChanged, this, &FichaCompensacao::aplicaOrigem);
    }
    cmbProcesso->setObjectName(QStringLiteral("cmbProcesso"));
    // Each kind loads the process types with its own second argument (3 with DARF, 4 without).
    // carregaLista leaves the list with no item selected.
    carregaLista(cmbProcesso, CarregaTiposProcesso(QStringLiteral("CB_TIPO_PROCESSO"), comDarf() ? 3 : 4),
                 QStringLiteral("No_Tipo"), QStringLiteral("In_Tipo"));
    adicionaCampo(QStringLiteral("Tipo de Processo"), cmbProcesso, CampoCredito::TipoProcesso, cpo1);
    TDBMNuProcesso->setObjectName(QStringLiteral("TDBMNuProcesso"));
    // The number field is added with no column of its own: campoDe maps CampoCredito::Processo to
    // it, linhaMostrada fills it and colunasCalculadas writes it.
    adicionaCampo(QStringLiteral("Número do Processo"), TDBMNuProcesso, {}, cpo1, QStringLiteral("1"));
    tdbnVaCompDeb->setObjectName(QStringLiteral("tdbnVaCompDeb"));
    adicionaCampo(QStringLiteral("Valor Compensado do Débito"), tdbnVaCompDeb, ColunaValorCredito(tipo), cpo1,
                  QStringLiteral("1"), true);

    // Changing the type while editing empties the number and gives it the new type's digits.
    ligaProcesso(cmbProcesso, TDBMNuProcesso);
    criticaAoSair(TDBMNuProcesso, [this] { return criticaProcesso(true); });
    // aplicaOrigem also runs on every state change, so the process part is opened or closed as
    // soon as editing starts, not only when the origin changes.
    connect(this, &Ficha::estadoMudou, this, &FichaCompensacao::aplicaOrigem);
    // Comes last because it binds the grid and loads the rows, which needs every field above in
    // place.
    inicia();
}

QVector<FichaCredito::ColunaGrade> FichaCompensacao::colunasGrade() const
{
    QVector<ColunaGrade> c;
    // Only the other compensations show the origin, and it comes first; its name is looked up in
    // the code table for each row.
    if (!comDarf())
        c << ColunaGrade{QStringLiteral("(SELECT No_Origem FROM CB_ORIGEM_CREDITO WHERE In_Origem = In_Origem_Credito)"),
                         QStringLiteral("Origem do Crédito")};
    // The flag on the last column makes inicia give it the amount delegate. The process number
    // goes through ExpressaoProcesso so that it shows with its mask.
    c << ColunaGrade{QStringLiteral("(SELECT No_Tipo FROM CB_TIPO_PROCESSO WHERE In_Tipo = In_Tipo_processo)"),
                     QStringLiteral("Tipo de Processo")}
      << ColunaGrade{ExpressaoProcesso(QStringLiteral("Nu_Processo")), QStringLiteral("Número do Processo")}
      << ColunaGrade{QStringLiteral("Va_Compensado_Debito"), QStringLiteral("Valor Compensado"), true};
    return c;
}

QString FichaCompensacao::ordemGrade() const
{
    // With DARF, rows group by process type and then by the largest amount. Without DARF they sort
    // first by the origin's order, the In_Origem_Credito_Ordem value written by colunasCalculadas.
    // In_Seq_Reg breaks ties in both.
    return comDarf() ? QStringLiteral("In_Tipo_processo DESC, Va_Compensado_Debito DESC, Nu_Processo, In_Seq_Reg")
                     : QStringLiteral("In_Origem_Credito_Ordem, Va_Compensado_Debito DESC, In_Tipo_processo DESC, "
                                      "Nu_Processo, In_Seq_Reg");
}

// The process part of the other compensations is typed only for the origins
// that come with a process.
void FichaCompensacao::aplicaOrigem()
{
    // With DARF the process part is always open; otherwise the chosen origin decides. The
    // short-circuit keeps cmbOrigCred, which is null with DARF, from being read.
    const bool comProcesso = comDarf() || OrigemComProcesso(cmbOrigCred->currentData().toString());
    // The list is opened, closed or cleared only while editing. Outside editing,
    // aplicaTipoProcesso still leaves the number field enabled.
    if (CicloFicha::EmEdicao(estado())) {
        cmbProcesso->setEnabled(comProcesso);
        // Clearing the type fires currentIndexChanged, so the handler from ligaProcesso also
        // empties the number.
        if (!comProcesso)
            cmbProcesso->setCurrentIndex(-1);
    }
    // Passing comProcesso as habilitado also closes the number field when the origin comes without
    // a process.
    aplicaTipoProcesso(cmbProcesso, TDBMNuProcesso, comProcesso);
}

void FichaCompensacao::linhaMostrada(const QSqlRecord& linha)
{
    // The shown row's number gets digits worked out from that row's own process type, so a stored
    // row keeps its layout even though the type list never changed.
    const QString numero = linha.value(CampoCredito::Processo).toString();
    TDBMNuProcesso->defineNumero(
        numero, DigitosProcesso(tipoCredito(), linha.value(CampoCredito::TipoProcesso).toString(), numero, true));
}

QWidget* FichaCompensacao::campoDe(const QString& coluna) const
{
    // Only the process column is resolved here; every other column goes to the base lookup.
    return coluna == CampoCredito::Processo ? TDBMNuProcesso : FichaCredito::campoDe(coluna);
}

ResultadoCritica FichaCompensacao::criticaProcesso(bool doCampo) const
{
    const QString numero = TDBMNuProcesso->numero();
    const QString tipo = cmbProcesso->currentData().toString();
    const QString cnpj = programa().DeclaracaoAtual.CNPJ;
    // The judicial process check runs first, and a finding there stops the row before the
    // compensation check is reached.
    ResultadoCritica r = CriticaProcessoJudicial(programa().BancoDados, tipoCredito(), numero, tipo, {}, cnpj);
    if (!r.aceito())
        return r;
    // The last argument is true when the sheet is not in editing.
    return CriticaProcessoCompensacao(numero, tipo, cnpj, doCampo, !CicloFicha::EmEdicao(estado()));
}

bool FichaCompensacao::criticaFicha()
{
    // The other compensations are checked by their process alone. With DARF, the type, number and
    // amount go to CriticaCompensacaoPIM. Passing false marks both as sheet checks, so aceita does
    // not restore any field.
    if (!comDarf())
        return aceita(criticaProcesso(false), false);
    CompensacaoCredito c;
    c.tipoProcesso = cmbProcesso->currentData().toString();
    c.processo = TDBMNuProcesso->numero();
    // An empty amount is checked as a zero Moeda.
    c.valor = tdbnVaCompDeb->valor().value_or(Moeda());
    return aceita(CriticaCompensacaoPIM(contextoCredito(), c), false);
}

// The other compensations count in the balance, but the delivery file has no
// record for them: the user hears it each time one is stored.
void FichaCompensacao::depoisDeGravar(qint64 id, bool inclusao)
{
    // The base call refreshes the total line before the message is shown.
    FichaCredito::depoisDeGravar(id, inclusao);
    if (!comDarf())
        mensagens().Mensagem(QStringLiteral("500010"), Estilo::Informacao, {}, programa().tela.ModoTela);
}

QVariantMap FichaCompensacao::colunasCalculadas() const
{
    // The process number is always written from the field, since the field has no bound column.
    // Without DARF, the origin's In_Ordem is stored as well, so that ordemGrade can sort by it.
    QVariantMap v{{CampoCredito::Processo, TDBMNuProcesso->numero()}};
    if (!comDarf())
        v.insert(QStringLiteral("In_Origem_Credito_Ordem"),
                 RetornaCampo(programa().BancoDados, QStringLiteral("CB_ORIGEM_CREDITO"), QStringLiteral("In_Origem = ?"),
                              {cmbOrigCred->currentData()}, QStringLiteral("In_Ordem"))
                     .toInt());
    return v;
}
