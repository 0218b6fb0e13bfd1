#pragma once
// Revenue codes against the company's qualification, PIS/Pasep-Cofins
// regime and form of taxation.
#include <span>

class ContextoDebitos;
struct DadosDebito;

enum class CampoDeclaracao { Qualificacao, Regime, Forma, FormaDoisDigitos };

enum class Teste {
    Em,              // the value is one of valores
    ForaDe,          // it is none of them
    EmSemVariacao10, // one of them, and the code's variation is not "10"
};

struct RegraReceita {
    const char* grupos;  // blank-separated; "" for every group
    const char* codigos; // an item of four digits stands for the code's first four
    CampoDeclaracao campo;
    const char* valores;
    const char* mensagem;
    Teste teste = Teste::Em;
};

// Raises the message of each rule that holds for the debt, in order.
void AplicaRegrasReceita(ContextoDebitos& c, const DadosDebito& d, std::span<const RegraReceita> regras);

// The qualification, regime and taxation tables of a debt of the month.
void VerificaCompatibilidadeReceita(ContextoDebitos& c, const DadosDebito& d);
