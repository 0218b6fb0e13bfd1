/*
 * Fills two registries at start-up: one command name bound to a modal maintenance window, and many
 * sheet numbers bound to factories that build a sheet for a window context. Each factory is a
 * lambda that RegistroFichas calls later with a ContextoJanela, so each call builds a fresh sheet
 * with new. The lambdas capture only values, so they stay valid after RegistraDebitos returns.
 * Several numbers share one factory, and one sheet class often serves many numbers, told apart
 * only by its constructor arguments and by the context.
 */
#include "RegistroDebitos.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "FichaCompensacao.h"
#include "FichaCompensacoes.h"
#include "FichaDarf.h"
#include "FichaDebito.h"
#include "FichaDemonstrativo.h"
#include "FichaDemonstrativoTrimAnterior.h"
#include "FichaParcelamento.h"
#include "FichaResumo.h"
#include "FichaSuspensao.h"
#include "FichaTrimAnterior.h"
#include "FichaValorDebito.h"
#include "RegistroFichas.h"
#include "frmDemSalPagQTA.h"
#include "frmOutrosInfQuotas.h"
#include "frmUtil_ManutCodigo.h"

namespace {

// Binds every number in the list to the same factory, in list order; an empty list registers
// nothing.
void registra(RegistroFichas& r, const QStringList& numeros, const FabricaFicha& fabrica)
{
    for (const QString& n : numeros)
        r.registra(n, fabrica);
}

// Registers FichaDebito factories that differ only by form name, caption, extra field and help
// context.
void registraFichaDebito(RegistroFichas& r, const QStringList& numeros, const QString& nome, const QString& titulo,
                         FichaDebito::Extra extra, int ajuda)
{
    // nome, titulo, extra and ajuda are captured by copy because the factory runs after this
    // function's parameters are gone.
    registra(r, numeros, [nome, titulo, extra, ajuda](const ContextoJanela& c) {
        auto* ficha = new FichaDebito(c, nome, titulo, extra);
        // The help context is attached to each new sheet rather than once per registration, since
        // each call yields a distinct object.
        AjudaContexto::define(ficha, ajuda);
        return ficha;
    });
}

} // namespace

void RegistraDebitos(RegistroComandos& comandos, RegistroFichas& r)
{
    // The window lives on the stack and runs modally, so it is destroyed when exec returns; the
    // lambda then reports false to the command registry.
    comandos.registra(QStringLiteral("Manutencao"), [](const ContextoJanela& c) {
        frmUtil_ManutCodigo janela(c);
        janela.exec();
        return false;
    });
    const QString informacoes = QStringLiteral("Informações do Débito");
    // The caption is shared: these groups get the plain title, while IPI, CIDE, RET and social
    // security append a suffix to it.
    registraFichaDebito(r, {"4", "16", "17", "18"}, QStringLiteral("frmPJCSLLPPCOFInfDeb"), informacoes,
                        FichaDebito::Extra::Nenhum, ContextoAjuda::DebitosIRPJCSLLPISCofins);
    registraFichaDebito(r, {"12", "14", "19", "58", "59"}, QStringLiteral("frmOutrosInfDeb"), informacoes,
                        FichaDebito::Extra::Nenhum, ContextoAjuda::DebitosOutros);
    // Only IPI and CIDE ask for an establishment, RET for an incorporation and social security for
    // a CEI; the two lists above use Nenhum.
    registraFichaDebito(r, {"13"}, QStringLiteral("frmIPIInfDeb"), informacoes + QStringLiteral(" - IPI"),
                        FichaDebito::Extra::Estabelecimento, ContextoAjuda::DebitosIPI);
    registraFichaDebito(r, {"15"}, QStringLiteral("frmCideInfDeb"), informacoes + QStringLiteral(" - CIDE"),
                        FichaDebito::Extra::Estabelecimento, ContextoAjuda::DebitosCIDE);
    registraFichaDebito(r, {"57"}, QStringLiteral("frmRETInfDeb"),
                        informacoes + QStringLiteral(" - Regime Especial de Tributação/Pagamento Unificado de Tributos"),
                        FichaDebito::Extra::Incorporacao, ContextoAjuda::DebitosRET);
    registraFichaDebito(r, {"63"}, QStringLiteral("frmCPSSInfDeb"),
                        informacoes + QStringLiteral(" - Contribuições Previdenciárias"), FichaDebito::Extra::CEI,
                        ContextoAjuda::DebitosPrevidenciarios);

    // Sheets 5 and 44 build FichaValorDebito with true; the eleven numbers below build it with
    // false.
    registra(r, {"5", "44"}, [](const ContextoJanela& c) { return new FichaValorDebito(c, true); });
    registra(r, {"40", "41", "42", "45", "46", "47", "49", "60", "61", "62", "64"},
             [](const ContextoJanela& c) { return new FichaValorDebito(c, false); });
    // One DARF class serves payments (10) and deductions (50); the TipoCredito passed decides
    // which.
    registra(r, {"10"}, [](const ContextoJanela& c) { return new FichaDarf(c, TipoCredito::Pagamento); });
    registra(r, {"50"}, [](const ContextoJanela& c) { return new FichaDarf(c, TipoCredito::Deducao); });
    registra(r, {"7"}, [](const ContextoJanela& c) { return new FichaCompensacoes(c); });
    registra(r, {"8"}, [](const ContextoJanela& c) { return new FichaParcelamento(c); });
    registra(r, {"9"}, [](const ContextoJanela& c) { return new FichaSuspensao(c); });
    registra(r, {"11"}, [](const ContextoJanela& c) { return new FichaDemonstrativo(c, false); });
    registra(r, {"51"}, [](const ContextoJanela& c) { return new FichaDemonstrativo(c, true); });
    registra(r, {"26"}, [](const ContextoJanela& c) { return new FichaResumo(c, 1); });
    registra(r, {"27"}, [](const ContextoJanela& c) { return new FichaResumo(c, 2); });
    // The previous quarter: its debt sheets, the assessed value, the debt's
    // credit sheets at level 2 and its two demonstratives.
    registra(r, {"20", "22"}, [](const ContextoJanela& c) { return new FichaTrimAnterior(c); });
    // Sheet 23 is the same value sheet as the false group above, with its own help context set
    // before it is returned.
    registra(r, {"23"}, [](const ContextoJanela& c) {
        auto* ficha = new FichaValorDebito(c, false);
        AjudaContexto::define(ficha, ContextoAjuda::ValorDebitoTrimAnterior);
        return ficha;
    });
    registra(r, {"34"}, [](const ContextoJanela& c) { return new FichaDarf(c, TipoCredito::Pagamento); });
    registra(r, {"31"}, [](const ContextoJanela& c) { return new FichaCompensacoes(c); });
    registra(r, {"33"}, [](const ContextoJanela& c) { return new FichaSuspensao(c); });
    registra(r, {"32"}, [](const ContextoJanela& c) { return new FichaParcelamento(c); });
    // The two previous-quarter demonstratives are one class, split by Tipo: 36 the debt's balance,
    // 37 the balance to pay.
    registra(r, {"36"}, [](const ContextoJanela& c) {
        return new FichaDemonstrativoTrimAnterior(c, FichaDemonstrativoTrimAnterior::Tipo::SaldoDebito);
    });
    registra(r, {"37"}, [](const ContextoJanela& c) {
        return new FichaDemonstrativoTrimAnterior(c, FichaDemonstrativoTrimAnterior::Tipo::SaldoAPagar);
    });
    registra(r, {"35"}, [](const ContextoJanela& c) { return new frmDemSalPagQTA(c); });
    registra(r, {"52", "53"}, [](const ContextoJanela& c) { return new frmOutrosInfQuotas(c); });
    // The quota's credits: the debt's credit sheets opened at quota level.
    registra(r, {"56"}, [](const ContextoJanela& c) { return new FichaDarf(c, TipoCredito::Pagamento); });
    registra(r, {"54"}, [](const ContextoJanela& c) { return new FichaCompensacoes(c); });
    // Unlike 54, which opens the compensation list, 55 opens a single FichaCompensacao fixed to
    // compensation without DARF.
    registra(r, {"55"}, [](const ContextoJanela& c) { return new FichaCompensacao(c, TipoCredito::CompensacaoSemDarf); });
}
