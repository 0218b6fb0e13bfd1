#pragma once
// Restoring one backup file as a new declaration: every row, the new
// revenue codes and the replacement of an existing declaration run in one
// engine transaction, so a failure, a cancel, a conflict or a kill leave the
// database as it was.
#include "Progresso.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <functional>

enum class FimRestauracao {
    Restaurada,
    Alterada,       // the checksum no longer matches
    VersaoRecusada, // not one of the six versions read
    Corrompida,     // intact checksum, but not a file this program writes
    Recusada,       // the existing declaration is kept ("Não")
    Interrompida,   // the existing declaration is kept and the run stops ("Cancelar")
    Conflito,       // a revenue code of the file belongs to another tax group
    Ocupada,        // the existing declaration is held by another station (detentor)
    Cancelada,
    ErroBanco,
};

struct ResultadoRestauracao {
    FimRestauracao fim = FimRestauracao::ErroBanco;
    qint64 novaDeclaracao = -1;
    qint64 substituida = -1;
    // Conflito: the code's first four characters, the existing and the file's group.
    QString receita{}, grupoExistente{}, grupoArquivo{};
    QString detentor{};
    QSqlError erro{};
};

// Asked when a declaration with the same CNPJ, month, special situation and
// event date exists: Resposta::Sim replaces it, Nao keeps it, Cancelar also
// stops the run.
using PerguntaSubstituicao = std::function<int(qint64 idExistente)>;

// arquivo holds the file's bytes, read once: checked and restored from them.
ResultadoRestauracao RestauraArquivoCopia(const QSqlDatabase& banco, const QByteArray& arquivo,
                                          const PerguntaSubstituicao& pergunta, Progresso& progresso);

// The new declaration's marks go to 2, the replaced one is deleted (its rows
// go with it), then the marks are cleared. substituida is -1 when none.
QSqlError ConcluiRestauracao(const QSqlDatabase& banco, qint64 novaDeclaracao, qint64 substituida);
