#pragma once
// A window that lists every declaration for a choice of several: the grid,
// its caption, and "&Ok" (enabled while a row is chosen), "&Todas",
// "&Cancelar" and "&Ajuda". What Ok does is the window's own.
#include "JanelaModal.h"

#include <QSqlDatabase>

class GradeDeclaracoes;
class QPushButton;

class JanelaEscolhaDeclaracoes : public JanelaModal {
    Q_OBJECT
public:
    JanelaEscolhaDeclaracoes(const QSqlDatabase& banco, const QString& nomeGrade, const QString& rotulo,
                             int contextoAjuda, QWidget* pai);

protected:
    virtual void ok() = 0;
    void atualizaOk();

    GradeDeclaracoes* grade;
    QPushButton* cmdOk;

private:
    void todas();
};
