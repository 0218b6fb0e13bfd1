#include "RegistroDebitos.h"

#include "FichaDebito.h"
#include "RegistroFichas.h"

namespace {

void registraFichaDebito(RegistroFichas& r, const QStringList& numeros, const QString& nome, const QString& titulo,
                         FichaDebito::Extra extra)
{
    for (const QString& n : numeros)
        r.registra(n, [nome, titulo, extra](const ContextoJanela& c) { return new FichaDebito(c, nome, titulo, extra); });
}

} // namespace

void RegistraDebitos(RegistroFichas& r)
{
    const QString informacoes = QStringLiteral("Informações do Débito");
    registraFichaDebito(r, {"4", "16", "17", "18"}, QStringLiteral("frmPJCSLLPPCOFInfDeb"), informacoes,
                        FichaDebito::Extra::Nenhum);
    registraFichaDebito(r, {"12", "14", "19", "58", "59"}, QStringLiteral("frmOutrosInfDeb"), informacoes,
                        FichaDebito::Extra::Nenhum);
    registraFichaDebito(r, {"13"}, QStringLiteral("frmIPIInfDeb"), informacoes + QStringLiteral(" - IPI"),
                        FichaDebito::Extra::Estabelecimento);
    registraFichaDebito(r, {"15"}, QStringLiteral("frmCideInfDeb"), informacoes + QStringLiteral(" - CIDE"),
                        FichaDebito::Extra::Estabelecimento);
    registraFichaDebito(r, {"57"}, QStringLiteral("frmRETInfDeb"),
                        informacoes + QStringLiteral(" - Regime Especial de Tributação/Pagamento Unificado de Tributos"),
                        FichaDebito::Extra::Incorporacao);
    registraFichaDebito(r, {"63"}, QStringLiteral("frmCPSSInfDeb"),
                        informacoes + QStringLiteral(" - Contribuições Previdenciárias"), FichaDebito::Extra::CEI);
}
