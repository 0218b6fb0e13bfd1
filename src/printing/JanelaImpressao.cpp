#include "JanelaImpressao.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "Impressora.h"
#include "ImpressoraPintada.h"
#include "Primitivas.h"
#include "Servicos.h"

#include <QProgressBar>
#include <QPushButton>

// A progress window whose bar stays hidden; Imprime runs the report on a printer object, and
// reject kills that printer's document.
JanelaImpressao::JanelaImpressao(const ContextoJanela& contexto, const QString& titulo, const QString& nomeCancelar)
    : JanelaProgresso(titulo, QStringLiteral("Imprimindo..."), contexto.pai)
    , m_contexto(contexto)
{
    barra()->hide();
    cancelar()->setObjectName(nomeCancelar);
    AjudaContexto::define(this, ContextoAjuda::ImprimirDeclaracao);
}

bool JanelaImpressao::Imprime(const Relatorio& relatorio)
{
    Impressora& impressora = m_contexto.servicos.impressora;
    if (!impressora.preparaDocumento(m_contexto.servicos.arquivos))
        return false;
    ImpressoraPintada printer(impressora);
    m_printer = &printer;
    // m_printer points at the stack object only while executa runs, so a reject after Imprime
    // returns never reaches a destroyed printer.
    const bool concluida = executa([&](Progresso&) { relatorio(printer); });
    m_printer = nullptr;
    // An error overrides completion: a report that ran to its end but failed to deliver still
    // returns false, after the message.
    if (const auto& erro = printer.erro()) {
        TrataErroImpressao(m_contexto.mensagens, *erro);
        return false;
    }
    return concluida;
}

void JanelaImpressao::reject()
{
    JanelaProgresso::reject();
    if (m_printer)
        m_printer->KillDoc();
}
