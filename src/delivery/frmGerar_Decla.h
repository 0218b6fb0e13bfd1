#pragma once
// "Gravar Declaração para Entrega à ORX": the user chooses the declarations
// that frmConfirmaGerar then verifies and writes one by one.
#include "JanelaEscolhaDeclaracoes.h"
#include "RegistroFichas.h"

class frmGerar_Decla : public JanelaEscolhaDeclaracoes {
    Q_OBJECT
public:
    explicit frmGerar_Decla(const ContextoJanela& contexto);

    // Toolbar button 6: writes the open declaration without the choice and closes.
    void GravaDeclaracaoAberta();

public slots:
    // Closing empties ERRO: its rows belonged to the declarations verified here.
    void done(int resultado) override;

private:
    void ok() override;
    void grava(const QList<qint64>& declaracoes);

    ContextoJanela m_contexto;
};
