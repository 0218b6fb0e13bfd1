#pragma once
// "Abrir Declaração": the user chooses the declaration to open.
#include <QDialog>

class GradeDeclaracoes;
class QPushButton;
struct EstadoPrograma;

class frmAbrir_Decla : public QDialog {
    Q_OBJECT
public:
    explicit frmAbrir_Decla(EstadoPrograma& estado, QWidget* pai = nullptr);

    bool DeclaracaoAberta() const { return m_aberta; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void abre();

    EstadoPrograma& m_estado;
    bool m_aberta = false;
    bool m_centrada = false;
    GradeDeclaracoes* grdAbrir;
    QPushButton* cmdOk;
};
