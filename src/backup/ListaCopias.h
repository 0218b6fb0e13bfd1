#pragma once
// The backup files the restore window lists: intact files in the company
// folders (named by 8 digits) under the chosen folder, each with the
// identification of its declaration.
#include "DiscoCopia.h"
#include "EsquemaCopia.h"

#include <QVector>

struct LinhaListaCopia {
    QString cnpj, mofg, nome, situacao, evento;
    bool retificadora = false;
    QString arquivo; // "Arquivo Texto": the full path
    QString versao;  // "Versao_Banco"
};

// Sorted by CNPJ, month descending, then the rectifying flag.
QVector<LinhaListaCopia> ListaCopias(DiscoCopia& disco, const Copia::Esquema& esquema, const QString& pasta);

enum class OrdemListaCopias { PorCNPJ, PorNome };
// Either order goes on with month descending and originals first.
void OrdenaListaCopias(QVector<LinhaListaCopia>& linhas, OrdemListaCopias ordem);
