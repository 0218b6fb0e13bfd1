#pragma once
// Writes one declaration for delivery into the chosen place: shows where,
// checks what the place holds, asks before replacing the same declaration,
// never overwrites one whose receipt lies beside it, then writes the file.
#include "LocalGravacao.h"
#include "Progresso.h"

#include <QSqlDatabase>
#include <functional>

class Mensageiro;
struct RegistroDeclaracao;

enum class ResultadoGravacao {
    Gravada,
    NaoGravada, // declined, refused or failed: the batch moves on
    Cancelada,  // GravacaoCancelada: the place was not ready; the batch stays on this declaration
};

// mostraDestino receives the text of 002450 naming the target.
ResultadoGravacao GravarDisqueteORX(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                    const LocalGravacao& local, Mensageiro& mensagens, Progresso& progresso,
                                    const std::function<void(const QString&)>& mostraDestino);
