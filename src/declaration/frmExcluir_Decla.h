#pragma once
// "Excluir Declaração": the user chooses declarations and confirms the
// deletion of each.
#include <QDialog>

class GradeDeclaracoes;
class Mensageiro;
class QPushButton;
struct EstadoPrograma;

class frmExcluir_Decla : public QDialog {
    Q_OBJECT
public:
    frmExcluir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai = nullptr);

    int excluidas() const { return m_excluidas; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void atualizaOk();
    void todas();
    void confirma();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    int m_excluidas = 0;
    bool m_centrada = false;
    GradeDeclaracoes* grdExcluir;
    QPushButton* cmdOk;
};
