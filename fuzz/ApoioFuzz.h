#pragma once
// What the fuzz targets share: the application object, an in-memory copy of
// the seed database, a message presenter that answers every box, and input
// files on a memory-backed folder.
#include "Mensagens.h"

#include <QSqlDatabase>
#include <QString>
#include <cstddef>
#include <cstdint>

// Stops the run with a finding the fuzzer reports.
[[noreturn]] void Falha(const char* alvo, const char* o_que);

// Answers every box with Sim, so that replacing is accepted and retries
// stop at once (a run gives up on any engine error after one retry box).
class ApresentadorSim : public ApresentadorMensagens {
public:
    int mostra(const QString&, const QString&, int estilo, const QString&) override;
};

// Makes the one QCoreApplication of the process.
void IniciaAplicacaoFuzz();

// The seed database copied into memory under that connection name.
QSqlDatabase CopiaSementeEmMemoria(const QString& conexao);

// A folder for input files: under /dev/shm when it can be written (no disk
// write per input), else the temporary folder. Lives for the process.
QString PastaEntradas();

// Writes the input bytes to the file, replacing it.
void GravaEntrada(const QString& caminho, const uint8_t* dados, size_t tamanho);
