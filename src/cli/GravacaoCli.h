#pragma once
// Writes one verified declaration for delivery without asking: the names and
// folders of the window's writer and the same writer; an existing file is
// replaced only when allowed, and one with its receipt beside it never.
#include "LocalGravacao.h"

#include <QSqlDatabase>

class Mensageiro;
struct RegistroDeclaracao;

struct GravacaoCli {
    bool gravada = false;
    QString texto; // the file written, or why nothing was written
};

GravacaoCli GravaParaEntrega(const QSqlDatabase& banco, Mensageiro& mensagens, const RegistroDeclaracao& declaracao,
                             const LocalGravacao& local, bool substituir);
