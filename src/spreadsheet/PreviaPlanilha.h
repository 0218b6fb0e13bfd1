#pragma once
// What the "Importar Planilha" window shows of a checked file: each line
// with its state, the findings that belong to no line, and a summary.
#include "ImportaPlanilha.h"

#include <QStringList>

struct LinhaPrevia {
    int numero = 0;
    QStringList campos;
    QString situacao; // "ok", the line's findings, or empty when it was not checked
    bool recusada = false;
};

struct PreviaPlanilha {
    QStringList colunas; // the header as written
    QVector<LinhaPrevia> linhas;
    QStringList avisosArquivo; // findings of the file as a whole
    QString resumo;
    bool importavel = false; // every line passed: the file may be stored
};

PreviaPlanilha MontaPrevia(const Planilha& planilha, const ResultadoPlanilha& resultado, Mensageiro& mensagens);
