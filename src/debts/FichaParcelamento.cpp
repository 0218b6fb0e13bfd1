/*
 * Edits the one instalment credit of a debt as a FichaCredito of TipoCredito::Parcelamento, only
 * through alteration. It has three fields: the kind of formalisation, the process number and the
 * instalment value. The number is not bound to a column. linhaMostrada fills it with the digit
 * count its kind needs, and colunasCalculadas writes it back. criticaProcesso checks it both when
 * the field is left and before the sheet is saved.
 */
#include "FichaParcelamento.h"

#include "CampoProcesso.h"
#include "CamposFicha.h"
#include "CarregaDados.h"
#include "CicloFicha.h"
#include "CriticasCampo.h"
#include "EstadoPrograma.h"
#include "ExpressaoProcesso.h"
#include "RegrasFichaCredito.h"

#include <QComboBox>
#include <QSqlRecord>

FichaParcelamento::FichaParcelamento(const ContextoJanela& contexto)
    : FichaCredito(contexto, QStringLiteral("frmParcelamento"), QStringLiteral("Parcelamento"),
                   TipoCredito::Parcelamento)
    , cmbProcesso(new QComboBox(this))
    , TDBMNuProcesso(new CampoProcesso(this))
    , tdbnVaParcelado(new CampoValor(false, this))
{
    const QString cpo1 = QStringLiteral("CPO1");
    // The sheet opens for changing the existing row only.
    somenteAlteracao();
    cmbProcesso->setObjectName(QStringLiteral("cmbProcesso"));
    // Items show No_Tipo and carry In_Tipo, which is read back as the kind in criticaProcesso.
    carregaLista(cmbProcesso, CarregaTiposProcesso(QStringLiteral("CB_TIPO_PROCESSO"), 5), QStringLiteral("No_Tipo"),
                 QStringLiteral("In_Tipo"));
    adicionaCampo(QStringLiteral("Formalização do Pedido"), cmbProcesso, CampoCredito::TipoProcesso, cpo1);
    TDBMNuProcesso->setObjectName(QStringLiteral("TDBMNuProcesso"));
    // No column is bound: the number is written through colunasCalculadas and shown through
    // linhaMostrada.
    adicionaCampo(QStringLiteral("Número do Parcelamento ou Processo"), TDBMNuProcesso, {}, cpo1, QStringLiteral("1"));
    tdbnVaParcelado->setObjectName(QStringLiteral("tdbnVaParcelado"));
    adicionaCampo(QStringLiteral("Valor Parcelado do Débito:"), tdbnVaParcelado,
                  ColunaValorCredito(TipoCredito::Parcelamento), cpo1, QStringLiteral("1"), true);

    ligaProcesso(cmbProcesso, TDBMNuProcesso);
    criticaAoSair(TDBMNuProcesso, [this] { return criticaProcesso(); });
    // Each state change applies the chosen kind to the number field again.
    connect(this, &Ficha::estadoMudou, this, [this] { aplicaTipoProcesso(cmbProcesso, TDBMNuProcesso, true); });
    // Started only after all fields and connections exist.
    inicia();
}

QVector<FichaCredito::ColunaGrade> FichaParcelamento::colunasGrade() const
{
    // The grid shows the kind's name by subquery on CB_TIPO_PROCESSO, the formatted number and the
    // instalment value.
    return {
        {QStringLiteral("(SELECT No_Tipo FROM CB_TIPO_PROCESSO WHERE In_Tipo = In_Tipo_processo)"),
         QStringLiteral("Formalização do Pedido")},
        {ExpressaoProcesso(QStringLiteral("Nu_Processo")), QStringLiteral("Número do Parcelamento ou Processo")},
        {QStringLiteral("Va_Parcelado_Debito"), QStringLiteral("Valor Parcelado"), true},
    };
}

QString FichaParcelamento::ordemGrade() const
{
    return QStringLiteral("Nu_Processo, Va_Parcelado_Debito");
}

void FichaParcelamento::linhaMostrada(const QSqlRecord& linha)
{
    const QString numero = linha.value(CampoCredito::Processo).toString();
    // The number of digits depends on the row's kind and on the number itself.
    TDBMNuProcesso->defineNumero(numero, DigitosProcesso(TipoCredito::Parcelamento,
                                                         linha.value(CampoCredito::TipoProcesso).toString(), numero,
                                                         true));
}

QWidget* FichaParcelamento::campoDe(const QString& coluna) const
{
    // Failures on the process column point to the number field, which has no bound column.
    return coluna == CampoCredito::Processo ? TDBMNuProcesso : FichaCredito::campoDe(coluna);
}

ResultadoCritica FichaParcelamento::criticaProcesso() const
{
    return CriticaProcessoJudicial(programa().BancoDados, TipoCredito::Parcelamento, TDBMNuProcesso->numero(),
                                   cmbProcesso->currentData().toString(), {}, programa().DeclaracaoAtual.CNPJ);
}

bool FichaParcelamento::criticaFicha()
{
    // The same check as on leaving the field decides the save.
    return aceita(criticaProcesso(), false);
}

QVariantMap FichaParcelamento::colunasCalculadas() const
{
    return {{CampoCredito::Processo, TDBMNuProcesso->numero()}};
}
