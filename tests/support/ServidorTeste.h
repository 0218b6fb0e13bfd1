#pragma once
// The throw-away server of a test run (scripts/servidor-teste.sh, started
// by a CTest fixture), named by the folder in TAVO_TESTE_SERVIDOR. Each
// test database on it is a database of its own, copied from a seed
// database made once per run from the built seed file.
#include "EnderecoBanco.h"

#include <optional>

// The run's server, with its password put where the client library reads
// it; nothing when the tests run on the file alone.
std::optional<EnderecoServidor> ServidorTeste();

// Makes the database nome on the run's server from the seed (made from the
// file arquivoSemente the first time); the error's text, empty when done.
QString CriaBancoServidorTeste(const QString& nome, const QString& arquivoSemente);
void ExcluiBancoServidorTeste(const QString& nome);
// An empty database nome on the run's server; the error's text, empty when done.
QString CriaBancoVazioServidorTeste(const QString& nome);
