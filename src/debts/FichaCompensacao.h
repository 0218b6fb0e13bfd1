#pragma once
// The compensation sheets of a debt: with DARF (frmCompCDarf) and the other
// compensations (frmCompSDarf), which add the origin of the credit.
#include "FichaCredito.h"

class CampoProcesso;
class CampoValor;
class QComboBox;

class FichaCompensacao : public FichaCredito {
    Q_OBJECT
public:
    // tipo: TipoCredito::CompensacaoComDarf or TipoCredito::CompensacaoSemDarf.
    FichaCompensacao(const ContextoJanela& contexto, TipoCredito tipo);

protected:
    QVector<ColunaGrade> colunasGrade() const override;
    QString ordemGrade() const override;
    bool criticaFicha() override;
    QVariantMap colunasCalculadas() const override;
    void depoisDeGravar(qint64 id, bool inclusao) override;
    void linhaMostrada(const QSqlRecord& linha) override;
    QWidget* campoDe(const QString& coluna) const override;

private:
    bool comDarf() const { return tipoCredito() == TipoCredito::CompensacaoComDarf; }
    void aplicaOrigem();
    ResultadoCritica criticaProcesso(bool doCampo) const;

    QComboBox* cmbOrigCred = nullptr;
    QComboBox* cmbProcesso;
    CampoProcesso* TDBMNuProcesso;
    CampoValor* tdbnVaCompDeb;
};
