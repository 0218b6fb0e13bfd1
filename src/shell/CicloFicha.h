#pragma once
// The editing cycle of a sheet: browsing the grid, including a row and
// altering the current one, and how the window follows each state.
#include <QString>

namespace CicloFicha {

inline const QString Grid = QStringLiteral("GRID");
inline const QString Incluir = QStringLiteral("INCLUIR");
inline const QString Alterar = QStringLiteral("ALTERAR");

struct Aparencia {
    bool navegacao = true;   // folder buttons, tree, menus and toolbar
    bool grade = true;
    bool areaEdicao = false;
    bool okCancelar = false; // pancmdOkCancel shown in place of panInclAltExc
    int situacao = 1;        // AlteraCorCampos situation and colour state
    int corEstado = 1;
};

// situacaoAlteracao is the sheet's situation for its changeable fields.
Aparencia AparenciaDoEstado(const QString& estado, int situacaoAlteracao);

// An insertion or alteration is under way (the main window refuses to close).
bool EmEdicao(const QString& estado);

} // namespace CicloFicha
