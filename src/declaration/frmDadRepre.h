#pragma once
// "Dados dos Responsáveis pela Pessoa Jurídica": the representative and the
// person who filled in the declaration.
#include "RegistroFichas.h"

#include <QWidget>

class CamposLinha;
class QLineEdit;

class frmDadRepre : public QWidget {
    Q_OBJECT
public:
    explicit frmDadRepre(const ContextoJanela& contexto);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool critica(QLineEdit* campo);

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    CamposLinha* m_campos;
    QLineEdit* tdbmCPF[2];
    QLineEdit* TDBMUF_CRC_Responsavel;
    QString m_ufValida;
};
