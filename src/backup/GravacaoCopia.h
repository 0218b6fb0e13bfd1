#pragma once
// Writing one declaration's backup file into its company folder, with the
// questions, the space check and the disk-error answers of the backup run.
#include "EsquemaCopia.h"
#include "ExecucaoCopia.h"

#include <QSqlError>
#include <optional>

// The identification of a declaration, read by its key.
struct DeclaracaoCopia {
    qint64 id = -1;
    QString cnpj, mofg, situacao, evento, nome;
    bool retificadora = false;
};
std::optional<DeclaracaoCopia> LeDeclaracaoCopia(const QSqlDatabase& banco, qint64 id);

// The name of an earlier backup of the same declaration in the company
// folder (CNPJ, month, situation, event date and the rectifying flag of its
// DECLARACAO line), or empty.
QString ProcuraCopiaExistente(DiscoCopia& disco, const Copia::Tabela& declaracao, const QString& pastaEmpresa,
                              const DeclaracaoCopia& d);

// One declaration of the run; ultima and unica say where it stands among the
// selected rows. The run state in a.execucao says what happened.
void GravaCopia(AmbienteCopia& a, const QString& pasta, const DeclaracaoCopia& d, bool ultima, bool unica);

// The run of the progress window: each chosen declaration in turn, run
// again while a retry is requested and it is not abandoned, until the run
// is stopped. mostra fills the window's labels before each one.
void ExecutaCopias(AmbienteCopia& a, const QString& pasta, const QList<qint64>& ids,
                   const std::function<void(const DeclaracaoCopia&)>& mostra = {});

// Removes what the abandoned declaration created (its company folder, when
// made for it and still empty; the file is only ever written whole) and
// shows "997001".
void DesfazCopia(AmbienteCopia& a, const QString& pastaCriada);

// Without questions: writes the declaration's backup into its company folder
// under pasta, replacing an earlier backup of it under that file's name.
struct ResultadoCopia {
    QString arquivo;     // the path written
    int erroDisco = 0;   // a run-time disk error number
    QString erro;        // a value that does not fit, or no such declaration
    QSqlError erroBanco;
    bool ok() const { return erroDisco == 0 && erro.isEmpty() && !erroBanco.isValid(); }
};
ResultadoCopia CopiaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& pasta,
                               DiscoCopia& disco, Progresso& progresso);
