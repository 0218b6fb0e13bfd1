#pragma once
// "Migrar Banco de Dados" (Ferramentas): copies every declaration and the
// user's revenue codes from the data folder's database file to an empty
// server database, or from a server database into the file, with the
// progress window.
#include "JanelaModal.h"

class Mensageiro;
class QLineEdit;
class QRadioButton;
struct EstadoPrograma;

class frmMigracao : public JanelaModal {
    Q_OBJECT
public:
    frmMigracao(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai = nullptr);

    bool migrou() const { return m_migrou; }

private:
    void ok();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    QRadioButton* optParaServidor;
    QRadioButton* optDoServidor;
    QLineEdit* txtEndereco;
    bool m_migrou = false;
};
