/*
 * Declares the suspension sheet as a FichaCredito that overrides the grid's columns and order, the
 * whole-sheet check, the computed columns, the row display and the column-to-field lookup. Its
 * private helpers keep the process and deposit fields in step with the motive and the deposit box.
 */
#pragma once
// Suspensions of exigibility of a debt (frmSuspensao), with the DARF of a
// judicial deposit when there is one.
#include "FichaCredito.h"

class CampoProcesso;
class CampoValor;
class QCheckBox;
class QComboBox;
class QLineEdit;

class FichaSuspensao : public FichaCredito {
    Q_OBJECT
public:
    explicit FichaSuspensao(const ContextoJanela& contexto);

protected:
    QVector<ColunaGrade> colunasGrade() const override;
    QString ordemGrade() const override;
    bool criticaFicha() override;
    QVariantMap colunasCalculadas() const override;
    void linhaMostrada(const QSqlRecord& linha) override;
    QWidget* campoDe(const QString& coluna) const override;

private:
    void aplicaMotivoEDeposito();
    QList<QWidget*> camposProcesso() const;
    QList<QWidget*> camposDeposito() const;

    CampoValor* tdbnVaSuspenso;
    QComboBox* cmbMotivo;
    CampoProcesso* TDBMNuProcesso;
    QLineEdit* TDBTNuVara;
    QLineEdit* TDBTMunicipio;
    QComboBox* TDBMCo_UF;
    QCheckBox* chkCDeposito;
    QLineEdit* TDBMIdDeposito;
    // Filled once by adicionaCamposDarf in the constructor, and read by the deposit list, the
    // total and the check.
    CamposDarf m_darf;
};
