#pragma once
// The quotas of the current previous-quarter debt paid in the declaration
// (sheets of IRPJ and CSLL): a grid of its QUOTA rows, inclusion by number
// and deletion; the selected row is the current quota.
#include "Ficha.h"

class QComboBox;
class QLabel;

class frmOutrosInfQuotas : public Ficha {
    Q_OBJECT
public:
    explicit frmOutrosInfQuotas(const ContextoJanela& contexto);

protected:
    ConsultaSQL consultaGrade() const override;
    bool criticaFicha() override;
    bool confirmaExclusao() override;
    qint64 gravaLinha(qint64 id, const QVariantMap& valores) override;
    bool excluiLinha(qint64 id) override;
    void depoisDeGravar(qint64 id, bool inclusao) override;
    void depoisDeExcluir() override;
    void linhaMostrada(const QSqlRecord& linha) override;
    void showEvent(QShowEvent* evento) override;

private:
    void MostraCabecalhoQuotas();
    void SelecionaQuota(const QSqlRecord& linha);
    void AtualizaNosQuotas();
    void mostraNumero(bool lista);

    QString m_grupo;
    qint64 m_idDebito;
    QLabel* lblAno;
    QLabel* lblTrimestre;
    QLabel* lblReceita;
    QLabel* lblQuota;
    QComboBox* cmbQuotas;
};
