#pragma once
// A window that lists every declaration for a choice of several: the grid,
// its caption, and "&Ok" (enabled while a row is chosen), "&Todas",
// "&Cancelar" and "&Ajuda". What Ok does is the window's own.
#include "JanelaModal.h"

#include <QSqlDatabase>

class GradeDeclaracoes;
class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

class JanelaEscolhaDeclaracoes : public JanelaModal {
    Q_OBJECT
public:
    JanelaEscolhaDeclaracoes(const QSqlDatabase& banco, const QString& nomeGrade, const QString& rotulo,
                             int contextoAjuda, QWidget* pai);

protected:
    virtual void ok() = 0;
    // After each change of the chosen declarations and each new order.
    virtual void atualizaOk();
    virtual void todas();
    // Adds a control between the grid and the buttons.
    void adicionaAbaixoDaGrade(QWidget* controle);
    // A button of the window's own, after "&Todas".
    void adicionaBotao(QPushButton* botao);

    GradeDeclaracoes* grade;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;

private:
    QVBoxLayout* m_layout;
    QDialogButtonBox* m_botoes;
};
