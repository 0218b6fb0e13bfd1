#pragma once
// A program state on a fresh database copy, with a message routine whose
// boxes the test answers and records, and services that answer tests.
#include "BancoTeste.h"
#include "EstadoPrograma.h"
#include "ServicosTeste.h"

struct ProgramaTeste {
    ProgramaTeste() { estado.BancoDados = bt.banco(); }
    ~ProgramaTeste() { estado.BancoDados = QSqlDatabase(); }
    ProgramaTeste(const ProgramaTeste&) = delete;
    ProgramaTeste& operator=(const ProgramaTeste&) = delete;

    BancoTeste bt;
    EstadoPrograma estado;
    ApresentadorTeste apresentador;
    Mensageiro mensagens{estado.BancoDados, bt.caminho(), estado.tela, apresentador};
    ServicosTeste servicos;
};
