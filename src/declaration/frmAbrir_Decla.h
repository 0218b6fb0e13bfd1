#pragma once
// "Abrir Declaração": the user chooses the declaration to open.
#include "JanelaModal.h"

class GradeDeclaracoes;
class QPushButton;
struct EstadoPrograma;

class frmAbrir_Decla : public JanelaModal {
    Q_OBJECT
public:
    explicit frmAbrir_Decla(EstadoPrograma& estado, QWidget* pai = nullptr);

    bool DeclaracaoAberta() const { return m_aberta; }

private:
    void abre();

    EstadoPrograma& m_estado;
    bool m_aberta = false;
    GradeDeclaracoes* grdAbrir;
    QPushButton* cmdOk;
};
