#pragma once
// Moving an office's declarations between the data folder's database file
// and a server database, in one transaction each way: every row of every
// table (declarations, the user's revenue codes, the code tables) keeps its
// key, so what the program shows and writes stays the same.
#include "EnderecoBanco.h"
#include "Progresso.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct ResultadoMigracao {
    bool feita = false;
    int declaracoes = 0; // how many went across
    QString motivo;      // why nothing went across, in the program's words
    QSqlError erro;      // or the engine's error
};

// From the file into a server database that holds no table yet.
ResultadoMigracao MigraParaServidor(const QSqlDatabase& arquivo, const QSqlDatabase& servidor, Progresso& progresso);

// From the server into the file, which must hold no declaration; the
// server's rows are read as one snapshot while others go on working there.
ResultadoMigracao MigraDoServidor(const QSqlDatabase& servidor, const QSqlDatabase& arquivo, Progresso& progresso);

// Either way, on a connection of its own to the server database; when it
// cannot connect, the reason.
ResultadoMigracao Migra(const QSqlDatabase& arquivo, const EnderecoServidor& servidor, bool paraServidor,
                        Progresso& progresso);

// What the window and the tool tell the user of a run that did not finish.
QString MotivoMigracao(const ResultadoMigracao& r);
