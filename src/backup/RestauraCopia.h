#pragma once
// One row of the restore run, with its messages.
#include "ExecucaoCopia.h"
#include "RestauracaoCopia.h"

#include <QStringList>

struct EstadoPrograma;

// What a backup of a declaration changed after it was copied gets.
inline const QString TextoCopiaAlterada =
    QStringLiteral("A restauração desta declaração não será\npossível pois foi alterada.");

// Reads the file once and restores it; the run state in a.execucao says
// what happened (abandoned, stopped, a retry of a read error, counted).
void RestauraCopia(AmbienteCopia& a, EstadoPrograma& estado, const QString& arquivo);

// The restore run of the progress window over the chosen files.
void ExecutaRestauracoes(AmbienteCopia& a, EstadoPrograma& estado, const QStringList& arquivos,
                         const std::function<void(int indice)>& mostra = {});

// Without questions or messages: restores one file, replacing a declaration
// with the same identification only when substitui is set.
ResultadoRestauracao RestauraArquivo(const QSqlDatabase& banco, const QString& arquivo, bool substitui,
                                     DiscoCopia& disco, Progresso& progresso, int* erroDisco = nullptr);
