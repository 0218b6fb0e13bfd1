#pragma once
// A spreadsheet file of debts or DARF payments run line by line through the
// sheets' checks, all or nothing: every line is checked against the
// declaration and the file's earlier lines, and the file is stored only when
// every line passes. The preview is the same run, never kept.
#include "ErroPlanilha.h"
#include "LeituraPlanilha.h"
#include "Moeda.h"
#include "Progresso.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QVector>

struct TotalDeclaracao {
    QString cnpj;
    QString mes; // AAAAMM
    QString nome;
    int linhas = 0;
    Moeda valor; // debts' assessed values or payments' amounts paid
};

struct ResultadoPlanilha {
    QVector<ErroPlanilha> erros; // reading findings, then one per refused line
    QVector<TotalDeclaracao> totais; // of the lines that passed
    int conferidas = 0;              // lines checked, from the first
    bool gravado = false;
    bool cancelado = false;
    QSqlError erroBanco;

    bool aceito() const { return erros.isEmpty() && !cancelado && !erroBanco.isValid(); }
};

// grava false: the preview, which leaves the database as it was.
ResultadoPlanilha ImportaPlanilha(const QSqlDatabase& banco, const Planilha& planilha, bool grava,
                                  Progresso& progresso);

// The finding's text in the program's words, on one line: the catalogue's,
// or the literal.
class Mensageiro;
QString TextoErroPlanilha(Mensageiro& mensagens, const ErroPlanilha& erro);
