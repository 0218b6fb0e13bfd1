#pragma once
// Where a delivery file goes: "Declaracoes Gravadas/<folder>/<file>" under
// the data folder, or straight into another place (a mounted volume or
// a folder the user picked), and what that place holds before writing.
#include "NomeArquivoEntrega.h"

#include <QList>
#include <QString>

struct LocalGravacao {
    QString pasta;          // the data folder, or the other place itself
    bool doPrograma = false;

    bool operator==(const LocalGravacao&) const = default;
};

// The data folder first, then the writable removable volumes mounted now.
QList<LocalGravacao> LocaisGravacao(const QString& pastaDados);
// A volume the user may write a declaration onto: ready, writable, and
// mounted where removable media are.
bool VolumeDeGravacao(const QString& raiz, bool pronto, bool somenteLeitura);
// The text of a place in the list.
QString DescreveLocal(const LocalGravacao& local);

struct DestinoGravacao {
    QString base;     // "…/Declaracoes Gravadas", or the other place
    QString pasta;    // the folder whose entries are checked: the declaration's folder, or the other place
    QString arquivo;  // the ".dec"
    QString nomeArquivo;
    QString nomePasta; // the declaration's folder name; empty for another place
};

DestinoGravacao MontaDestino(const LocalGravacao& local, const NomesEntrega& nomes);

// Creates "Declaracoes Gravadas" and the declaration's folder when missing;
// another place is never created. False when a folder cannot be made.
bool CriaPastasDestino(const DestinoGravacao& destino);

// Argument #1 of 002450: line breaks, then the base folder, the declaration's
// folder and the file on lines of their own (the place and the file for
// another place). Paths keep their case: the file system tells case apart.
QString TextoDestino(const DestinoGravacao& destino);

enum class SituacaoLocal {
    Ilegivel,          // missing or unreadable: not ready
    Vazio,
    SoDeclaracao,      // only this declaration's ".dec"
    DeclaracaoERecibo, // its ".dec" and a receipt under any name NomeReciboDe accepts: transmitted
    OutrosArquivos,
};

// Counts the entries of destino.pasta (hidden ones too, not "." and "..").
SituacaoLocal ConfereLocal(const DestinoGravacao& destino);

// A receipt of the declaration lies in destino.pasta, under any name
// NomeReciboDe accepts: the declaration was transmitted.
bool ReciboPresente(const DestinoGravacao& destino);

// Deletes the files beside the target that bear its name with another
// three-character extension. The ".dec" itself stays until the new one
// replaces it whole, so a failed write keeps the earlier good file.
// Returns the system's text of the first failure, empty when all went.
QString ExcluiArquivosMesmoNome(const DestinoGravacao& destino);
