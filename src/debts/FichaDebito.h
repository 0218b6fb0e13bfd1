#pragma once
// The six debt sheets of the tax groups (frmIPIInfDeb and the sheets that
// differ from it only by their title and their extra field).
#include "Ficha.h"
#include "GravacaoDebito.h"
#include "PeriodoDebito.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSqlRecord;

class FichaDebito : public Ficha {
    Q_OBJECT
public:
    enum class Extra { Nenhum, Estabelecimento, Incorporacao, CEI };

    FichaDebito(const ContextoJanela& contexto, const QString& nome, const QString& titulo, Extra extra);

protected:
    ConsultaSQL consultaGrade() const override;
    bool criticaFicha() override;
    bool confirmaExclusao() override;
    QVariantMap colunasCalculadas() const override;
    int situacaoAlteracao() const override { return 1; }
    qint64 gravaLinha(qint64 id, const QVariantMap& valores) override;
    void depoisDeGravar(qint64 id, bool inclusao) override;
    void depoisDeExcluir() override;
    void recarregaListas() override;

private:
    void SelecionaReceita();
    void mudaAno();
    void linhaAtual();
    void tornaAtual(const QSqlRecord& linha);
    EntradaDebito entrada() const;
    void atualizaArvore();
    void focaCampo(const QString& campo);
    void ordenaFoco();
    int colunasVisiveis() const;

    QString m_grupo;
    Extra m_extra;
    PeriodoDebito::CamposPeriodo m_periodo;
    QComboBox* cmbCoRec;
    QComboBox* cmbAno;
    QComboBox* cmbMes;
    QLineEdit* TDBTMes;
    QComboBox* CmbDia;
    QLabel* lblPeriodicidade;
    QLineEdit* m_cnpj = nullptr; // establishment or incorporation CNPJ, or CEI
};
