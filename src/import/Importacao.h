#pragma once
// What every routine of an import run works on, and the run's handler of
// engine errors.
#include "ArquivoImportacao.h"
#include "EstadoImportacao.h"
#include "LerDisquete.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <functional>

class Mensageiro;

struct Importacao {
    QSqlDatabase banco;
    Mensageiro& mensagens;
    EstadoImportacao& estado;
    ArquivoImportacao& arquivo;
    ObservadorImportacao& observador;
};

// Shows the error through the run-time error routine: 1 retries the failed
// step (Sim, Repetir), 0 gives the run up (any other answer).
int TrataErroImportacao(Importacao& imp, const QSqlError& erro);

// Runs a database step until it works or the user gives the run up; giving
// up marks the run aborted and stops the reading. True when the step worked.
bool ExecutaPasso(Importacao& imp, const std::function<QSqlError()>& passo);
