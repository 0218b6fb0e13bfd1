#pragma once
// Reasons the debts' writes give when they refuse a write before the engine
// runs it, or when their transaction does not commit. They travel the same
// way as the engine's own errors, to be shown through TrataErro.
#include <QSqlError>
#include <functional>

class Mensageiro;

// The debt (or quota) is not one of the open declaration.
QSqlError RecusaDebitoAlheio();
// The owner has no such row.
QSqlError RecusaLinhaAusente();
// The work was done but the transaction did not commit (it was undone).
QSqlError FalhaConfirmacao();

// Passes the reason to the caller's out-parameter, when one was given; false.
bool Informa(QSqlError* erro, const QSqlError& motivo);

// Runs a write until it succeeds or the user, shown each failure through
// TrataErro, gives up retrying; true when it succeeded.
bool GravaRepetindo(Mensageiro& mensagens, const std::function<bool(QSqlError*)>& grava);
