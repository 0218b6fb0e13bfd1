#pragma once
// The small progress window of the verification: its bar moves with the run,
// which starts 200 ms after the window shows and cannot be cancelled.
#include "JanelaProgresso.h"
#include "VerificaPendencias.h"

class frmEscala : public JanelaProgresso {
    Q_OBJECT
public:
    frmEscala(const QSqlDatabase& banco, qint64 idDeclaracao, QWidget* pai = nullptr);

    // Shows the window modally, verifies the declaration and closes.
    ResultadoVerificacao Verifica();

private:
    QSqlDatabase m_banco;
    qint64 m_idDeclaracao;
};
