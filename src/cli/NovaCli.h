#pragma once
// A new declaration from the command line: the copy questions of the
// new-declaration window answered by the options.
#include "ChamadaCli.h"

#include <QSqlDatabase>
#include <QTextStream>

class Mensageiro;

// Created: Saida::Sucesso, after listing the debts carried and those left
// out; an existing declaration, nothing to copy from or a failed write:
// Saida::FalhaItem.
int CriaNovaCli(const QSqlDatabase& banco, const Mensageiro& mensagens, const ChamadaCli& chamada,
                QTextStream& saida, QTextStream& erros);
