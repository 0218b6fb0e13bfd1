#pragma once
// The help file's context numbers, one per window and sheet. The menus and
// the sheets fix some of them (0, 7, 8, 58, 82, 84, 90, 302, 312, 314, 318,
// 1003 to 1007, 6007); the 1010s and 2000s are the program's own. Each
// number is a keyword id of help/TAVOMensal36.qhp.
#include <QString>

namespace ContextoAjuda {

constexpr int Conteudo = 0;
constexpr int InstrucoesImportacao = 7;
constexpr int InstrucoesNavegacao = 8; // also "Configurar Impressão"
constexpr int ImprimirRecibo = 58;
constexpr int ValorDebitoIRPJCSLLTrimAnterior = 82;
constexpr int DemonstrativoSaldoPagar = 84;
constexpr int ValorDebito = 90;
constexpr int ValorDebitoTrimAnterior = 302;
constexpr int DemonstrativoQuotas = 312;
constexpr int DemonstrativoSaldoTrimAnterior = 314;
constexpr int DemonstrativoSaldoPagarTrimAnterior = 318;
constexpr int PastaCadastro = 1003;
constexpr int PastaDebitos = 1004;
constexpr int PastaTrimestreAnterior = 1005;
constexpr int PastaResumo = 1007; // the summary sheet's own page
constexpr int GravarCopia = 1010;
constexpr int RestaurarCopia = 1011;
constexpr int Transmitir = 6007;

constexpr int NovaDeclaracao = 2001;
constexpr int AbrirDeclaracao = 2002;
constexpr int ExcluirDeclaracao = 2003;
constexpr int DadosIniciais = 2010;
constexpr int DadosCadastrais = 2011;
constexpr int Responsaveis = 2012;
constexpr int DebitosIRPJCSLLPISCofins = 2020;
constexpr int DebitosOutros = 2021;
constexpr int DebitosIPI = 2022;
constexpr int DebitosCIDE = 2023;
constexpr int DebitosRET = 2024;
constexpr int DebitosPrevidenciarios = 2025;
constexpr int Pagamento = 2030;
constexpr int Compensacoes = 2031;
constexpr int OutrasCompensacoes = 2032;
constexpr int Parcelamento = 2033;
constexpr int Suspensao = 2034;
constexpr int Deducao = 2035;
constexpr int DebitosTrimAnterior = 2040;
constexpr int Quotas = 2041;
constexpr int FichaIndisponivel = 2050;
constexpr int Pendencias = 2060;
constexpr int GravarDeclaracao = 2070;
constexpr int ConfirmaGravacao = 2071;
constexpr int ErrosImportacao = 2073;
constexpr int ManutencaoCodigos = 2080;
constexpr int ImprimirDeclaracao = 2090;
constexpr int ImportarPlanilha = 2100;
constexpr int SituacaoDeclaracoes = 2101;
constexpr int CopiaDebitos = 2102;
constexpr int MigrarBanco = 2103;

// The explanation of a pendency code: a keyword id of the help file too.
inline QString Pendencia(const QString& codigo)
{
    return QStringLiteral("pendencia.") + codigo;
}

} // namespace ContextoAjuda
