#pragma once
// The import of declaration files without a window: the import routine of
// the import window, its boxes and its error list turned into lines.
#include <QSqlDatabase>
#include <QStringList>

class ApresentadorLinha;
class Mensageiro;

// The files a call names: a folder stands for the files the import window
// lists in it, a file for itself. semArquivos gets the folders without any.
QStringList ArquivosAImportar(const QStringList& caminhos, const QString& anoExercicio, QStringList& semArquivos);

struct ItemImportacaoCli {
    bool importada = false;
    QStringList linhas; // the outcome, the first line after the file's name, then the error rows
};

// Imports one file. The question about an existing declaration is answered
// by the presenter, which mensagens shows its boxes through.
ItemImportacaoCli ImportaDeArquivo(const QSqlDatabase& banco, Mensageiro& mensagens, ApresentadorLinha& apresentador,
                                   const QString& arquivo);
