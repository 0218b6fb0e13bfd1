#pragma once
// The six debt sheets of the tax groups (frmIPIInfDeb and the sheets that
// differ from it only by their title and their extra field).
#include "Ficha.h"
#include "GravacaoDebito.h"
#include "PeriodoDebito.h"

class CampoMascarado;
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
    void linhaMostrada(const QSqlRecord& linha) override;

private:
    void SelecionaReceita();
    void mudaAno();
    void linhaAtual();
    void tornaAtual(const QSqlRecord& linha);
    void mostraPeriodo(const RegistroDebito& debito);
    EntradaDebito entrada() const;
    void atualizaArvore();
    void focaCampo(const QString& campo);
    void ordenaFoco();
    void mostraIncorporacao(CampoMascarado* campo);
    int colunasVisiveis() const;
    // The grid's column of the extra field, none without one.
    QString colunaIdentificacao() const;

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
    // The incorporation CNPJ in the mask of the code's kind of debt: a whole
    // CNPJ (kind 1, and disabled for codes without one) or the branch and
    // check digits after the declarant's root (kind 2); m_cnpj is the one shown.
    CampoMascarado* m_incorporacaoSCP = nullptr;
    CampoMascarado* m_incorporacaoRaiz = nullptr;
};
