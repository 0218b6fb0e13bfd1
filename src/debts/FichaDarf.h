#pragma once
// The DARF sheets of a debt: payments (frmPagamDarf) and deductions
// (frmDeducaoComDarf), which differ in the amount applied, the prefilled
// CPF/CNPJ and revenue code, and their whole-sheet check.
#include "FichaCredito.h"

class FichaDarf : public FichaCredito {
    Q_OBJECT
public:
    // tipo: TipoCredito::Pagamento or TipoCredito::Deducao.
    FichaDarf(const ContextoJanela& contexto, TipoCredito tipo);

protected:
    QVector<ColunaGrade> colunasGrade() const override;
    QString ordemGrade() const override;
    bool criticaFicha() override;
    QVariantMap colunasCalculadas() const override;
    void linhaMostrada(const QSqlRecord& linha) override;

private:
    bool pagamento() const { return tipoCredito() == TipoCredito::Pagamento; }
    void preparaEstado(const QString& estado);
    DarfCredito darf() const;

    CamposDarf m_darf;
    CampoValor* tdbnValor;
};
