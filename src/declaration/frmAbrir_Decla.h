/*
 * Declares the open-declaration window. The caller runs it with exec and then reads
 * DeclaracaoAberta.
 */
#pragma once
// "Abrir Declaração": the user chooses the declaration to open.
#include "JanelaModal.h"

class GradeDeclaracoes;
class Mensageiro;
class QPushButton;
struct EstadoPrograma;

class frmAbrir_Decla : public JanelaModal {
    Q_OBJECT
public:
    frmAbrir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai = nullptr);

    bool DeclaracaoAberta() const { return m_aberta; }

private:
    void abre();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    // Set only once the declaration has loaded, just before accept.
    bool m_aberta = false;
    GradeDeclaracoes* grdAbrir;
    QPushButton* cmdOk;
};
