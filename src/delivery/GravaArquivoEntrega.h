#pragma once
// Writes one declaration as its delivery file: R01 and the sheet records,
// the trailer, the header sealing them at byte 1, then the receipt section.
// The file is written beside the target under a temporary name and renamed
// over it only when complete, so a failure never leaves half a file.
#include "Progresso.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct ResultadoArquivoEntrega {
    bool gravado = false;
    // Why it was not written, for a box titled "Gravar Declaração": an invalid
    // character or length naming record and field, a code without rule, the
    // declaration held by another station.
    QString mensagem;
    QSqlError erroBanco;  // reading the declaration failed
    QString erroArquivo;  // the file could not be written (the system's text)
};

// caminho is the final ".dec" path; its folder exists. Progress 0..100 as
// the writer's window shows it (5 after R01, 90.24 after the trailer, 92.12
// after the header, 100 at the end).
ResultadoArquivoEntrega GravaArquivoEntrega(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& caminho,
                                            Progresso& progresso);
