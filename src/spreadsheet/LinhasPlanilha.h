#pragma once
// One spreadsheet line checked as its sheet checks it and, when it passes,
// stored as its sheet stores it: a debt with its assessed value, or a DARF
// payment of a debt.
#include "DebitosDaPlanilha.h"
#include "ErroPlanilha.h"
#include "LeituraPlanilha.h"
#include "LinhaDebito.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

struct ContextoLinha {
    QSqlDatabase banco;
    const Planilha& planilha;
    DeclaracoesPlanilha& declaracoes;
    EntradasPlanilha& entradas;
    DebitosDaPlanilha& existentes;
};

// What a stored line adds to the totals of its declaration (valid until the
// next line is looked up).
struct LinhaGravada {
    const RegistroDeclaracao* declaracao = nullptr;
    Moeda valor; // the debt's assessed value or the amount paid
};

// The finding that refuses the line (column as written in the header), or
// nothing when it was stored, told in gravada; an engine error is also given
// in erroBanco.
std::optional<ErroPlanilha> ImportaLinhaDebito(ContextoLinha& c, const LinhaPlanilha& linha, LinhaGravada& gravada,
                                               QSqlError* erroBanco);
std::optional<ErroPlanilha> ImportaLinhaPagamento(ContextoLinha& c, const LinhaPlanilha& linha, LinhaGravada& gravada,
                                                  QSqlError* erroBanco);
