#pragma once
// "Excluir Declaração": the user chooses declarations and confirms the
// deletion of each.
#include "JanelaEscolhaDeclaracoes.h"

class Mensageiro;
struct EstadoPrograma;

class frmExcluir_Decla : public JanelaEscolhaDeclaracoes {
    Q_OBJECT
public:
    frmExcluir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai = nullptr);

    int excluidas() const { return m_excluidas; }

private:
    void ok() override;

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    int m_excluidas = 0;
};
