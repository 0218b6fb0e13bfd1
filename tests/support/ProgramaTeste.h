#pragma once
// A program state on a fresh database copy, with a message routine whose
// boxes the test answers and records, and services that answer tests. A test
// that needs its own presenter names it.
#include "BancoTeste.h"
#include "EstadoPrograma.h"
#include "ServicosTeste.h"

template <typename Apresentador>
struct ProgramaTesteCom {
    // The database's folder is the data folder, as in a build folder.
    ProgramaTesteCom()
    {
        estado.PastaDados = bt.pasta();
        estado.Servidor = InterpretaEnderecoBanco(bt.endereco()).servidor;
        estado.BancoDados = bt.banco();
    }
    ~ProgramaTesteCom() { estado.BancoDados = QSqlDatabase(); }
    ProgramaTesteCom(const ProgramaTesteCom&) = delete;
    ProgramaTesteCom& operator=(const ProgramaTesteCom&) = delete;

    BancoTeste bt;
    EstadoPrograma estado;
    Apresentador apresentador;
    Mensageiro mensagens{estado.BancoDados, bt.caminho(), estado.tela, apresentador};
    ServicosTeste servicos;
};

using ProgramaTeste = ProgramaTesteCom<ApresentadorTeste>;
