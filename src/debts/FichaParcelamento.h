#pragma once
// The formalised instalment of a debt (frmParcelamento): the one row made
// with the debt, changed through A&lterar.
#include "FichaCredito.h"

class CampoProcesso;
class CampoValor;
class QComboBox;

class FichaParcelamento : public FichaCredito {
    Q_OBJECT
public:
    explicit FichaParcelamento(const ContextoJanela& contexto);

protected:
    QVector<ColunaGrade> colunasGrade() const override;
    QString ordemGrade() const override;
    bool criticaFicha() override;
    QVariantMap colunasCalculadas() const override;
    void linhaMostrada(const QSqlRecord& linha) override;
    QWidget* campoDe(const QString& coluna) const override;

private:
    ResultadoCritica criticaProcesso() const;

    QComboBox* cmbProcesso;
    CampoProcesso* TDBMNuProcesso;
    CampoValor* tdbnVaParcelado;
};
