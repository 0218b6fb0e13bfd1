#pragma once
// The previous-quarter debt sheets of IRPJ and CSLL (frmOutrosInfTrimAnt):
// one debt per code, of the quarter before the declaration's month.
#include "Ficha.h"

class QComboBox;
class QLabel;
class QSqlRecord;

class FichaTrimAnterior : public Ficha {
    Q_OBJECT
public:
    explicit FichaTrimAnterior(const ContextoJanela& contexto);

protected:
    ConsultaSQL consultaGrade() const override;
    bool criticaFicha() override;
    bool confirmaExclusao() override;
    qint64 gravaLinha(qint64 id, const QVariantMap& valores) override;
    void depoisDeGravar(qint64 id, bool inclusao) override;
    void depoisDeExcluir() override;
    void recarregaListas() override;
    void showEvent(QShowEvent* evento) override;

private:
    void CarregaFichaTrimAnterior();
    void MostraCabecalhoTrimAnterior();
    void SelecionaReceita();
    void linhaAtual();
    void tornaAtual(const QSqlRecord& linha);
    void AtualizaNosTrimAnterior();

    QString m_grupo;
    QComboBox* cmbCoRec;
    QLabel* lblAno;
    QLabel* lblTrimestre;
};
