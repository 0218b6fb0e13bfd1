#pragma once
// The window a printout runs behind: "Imprimindo..." and a Cancel button.
// The report starts once the window is painted; Cancel kills the document,
// so the report draws nothing more and nothing of it reaches the printer.
#include "JanelaProgresso.h"
#include "ObjetoImpressora.h"
#include "RegistroFichas.h"

class JanelaImpressao : public JanelaProgresso {
    Q_OBJECT
public:
    // Prepares the document on the printer of the services (the PDF file
    // printer asks for its file), runs the report and shows a printer error.
    // True when the report ran to its end.
    bool Imprime(const Relatorio& relatorio);

protected:
    JanelaImpressao(const ContextoJanela& contexto, const QString& titulo, const QString& nomeCancelar);
    void reject() override;

private:
    ContextoJanela m_contexto;
    ObjetoImpressora* m_printer = nullptr;
};
