#pragma once
// Where a pendency leads in its declaration's navigation tree: the folder,
// the sheet and, on the debt folders, the debt, quota and credit row that
// raised it, as the verification recorded them.
#include <QSqlDatabase>
#include <QString>

struct EstadoPrograma;
struct LinhaPendencia;

struct DestinoPendencia {
    bool existe = false; // false: the debt or quota named is no longer in the declaration
    QString pasta;       // folder text of the tree
    QString grupo;       // tax group of the debt folders; empty elsewhere
    QString ficha;       // sheet number of the tree; empty opens the folder as its button does
    qint64 idDebito = 0;
    qint64 idQuota = 0;
    // The window name of the page to show on a sheet of pages ("Compensações"); empty: its first.
    QString pagina;
    // The grid row the sheet shows: the column of the grid's query and its
    // value; an empty column leaves the sheet on the row it chose itself.
    QString colunaLinha;
    qint64 chaveLinha = 0;
};

// What the literal box says when the place is gone.
extern const QString TextoLugarInexistente;

DestinoPendencia LocalizaPendencia(const QSqlDatabase& banco, qint64 idDeclaracao, const LinhaPendencia& linha);

// Makes the destination's debt and quota the current ones (the debt's first
// quota when it names none), so the tree's click opens the sheet on them.
void TornaDestinoCorrente(EstadoPrograma& estado, const DestinoPendencia& destino);
