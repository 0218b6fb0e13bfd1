#pragma once
// The hand-off of one delivery file to the transmission program, apart from
// the boxes that report it.
#include "BibliotecaTransmissao.h"

#include <QString>

// Mode of EnviarDeclaracaoEx2: 0 without a digital certificate, 1 with one
// chosen now, 2 with the one chosen for the previous file of the batch. The
// unit window has no "same certificate" box: pass mesmoCertificado false.
int ModoTransmissao(bool transmitirDigital, bool mesmoCertificado, bool primeiroDoLote);

enum class SituacaoEnvio {
    SemPrograma,   // no settings file, or no library in the folder it names
    NaoCarregada,  // the library is there but could not be loaded or lacks the function
    Transmitida,   // result 0 or 2
    JaEntregue,    // result starting with "19": an original is already held; the message asks yes/no
    Recusada,      // any other result
};

struct EnvioDeclaracao {
    SituacaoEnvio situacao = SituacaoEnvio::SemPrograma;
    qint32 resultado = 0;
    QString mensagem;
};

SituacaoEnvio SituacaoResultado(qint32 resultado);

// Reads "Path" of section "Lu-meo" in arquivoIni and calls the library there.
EnvioDeclaracao EnviaDeclaracao(BibliotecaTransmissao& biblioteca, const QString& arquivoIni,
                                const QString& declaracao, quintptr janela, int modo);
