#pragma once
// "Dados Cadastrais do Estabelecimento Matriz": the company's name, address
// and contacts on the open declaration's row.
#include "RegistroFichas.h"

#include <QHash>
#include <QWidget>

class CamposLinha;
class QLineEdit;

class frmDadPJ : public QWidget {
    Q_OBJECT
public:
    explicit frmDadPJ(const ContextoJanela& contexto);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool critica(QLineEdit* campo);
    void depoisDeGravar(QLineEdit* campo);
    void atualizaDeclaracao();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    CamposLinha* m_campos;
    QLineEdit* TDBTNome;
    QLineEdit* TDBMUF_Logradouro;
    QLineEdit* TDBMUF_Caixa_Postal;
    // The state codes as they were when their field was entered.
    QHash<QLineEdit*, QString> m_ufValida;
};
