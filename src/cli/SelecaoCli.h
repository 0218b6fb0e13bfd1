#pragma once
// The declarations a call selects, in the open window's order, with the
// columns its list shows.
#include "ChamadaCli.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

struct DeclaracaoCli {
    qint64 id = 0;
    QString cnpj; // digits
    QString mes;  // AAAAMM
    QStringList colunas; // the list's cells: CNPJ with mask, month, kind, situation, event date, name
};

struct ResultadoSelecao {
    QList<DeclaracaoCli> declaracoes;
    QSqlError erro;
};

ResultadoSelecao SelecionaDeclaracoes(const QSqlDatabase& banco, const ChamadaCli& chamada);

// The selected rows as aligned columns, one line each.
QStringList LinhasListagem(const QList<DeclaracaoCli>& declaracoes);

inline const QString TextoNenhumaSelecionada = QStringLiteral("nenhuma declaração selecionada");
