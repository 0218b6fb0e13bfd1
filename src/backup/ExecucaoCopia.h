#pragma once
// What a backup or restore run shares with its progress window: the run
// state of both and the services each declaration's step uses.
#include "DiscoCopia.h"
#include "Progresso.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class Mensageiro;

struct ExecucaoCopia {
    qint64 livre = 0;   // free bytes of the target volume
    bool abandona = false; // drop the declaration in progress
    bool para = false;     // stop the whole run
    int repete = 0;        // error number of a requested retry, 0 for none
    int gravados = 0;      // files written, or declarations restored
    QString ultimoArquivo, ultimaPasta;

    void inicia() { *this = ExecucaoCopia{}; }
};

struct AmbienteCopia {
    QSqlDatabase banco;
    Mensageiro& mensagens;
    DiscoCopia& disco;
    Progresso& progresso;
    ExecucaoCopia& execucao;
    // Shows "Tamanho da cópia:" with the text's size; optional.
    std::function<void(qint64)> mostraTamanho = {};
};
