#pragma once
// "Excluir Declaração": the user chooses declarations and confirms the
// deletion of each.
#include "JanelaModal.h"

class GradeDeclaracoes;
class Mensageiro;
class QPushButton;
struct EstadoPrograma;

class frmExcluir_Decla : public JanelaModal {
    Q_OBJECT
public:
    frmExcluir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai = nullptr);

    int excluidas() const { return m_excluidas; }

private:
    void atualizaOk();
    void todas();
    void confirma();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    int m_excluidas = 0;
    GradeDeclaracoes* grdExcluir;
    QPushButton* cmdOk;
};
