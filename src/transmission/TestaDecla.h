#pragma once
// The check of a written delivery file before it is listed or handed to the
// transmission program: its name, the header's seal and every record's
// checksum in the running chain.
#include <QByteArray>
#include <QString>

class Mensageiro;

// A declaration folder or file name as this and the five earlier layout
// versions write them: 14 digits, "-TAVOM31".."-TAVOM36", "-", 6 digits,
// "-", 5 characters, then anything. Letters are compared in upper case.
bool NomeDeclaracaoGravada(const QString& nome);

struct ExameDeclaracao {
    bool valida = false;
    bool erroLeitura = false; // the file could not be read
    QString motivo;           // why it is not valid, in the user's words
    QByteArray header;        // the first record, without CR LF
    QByteArray trailer;       // the record before the receipt section
    int registrosAteTrailer = 0; // records from the header to the trailer, both counted
    QString valorControle;    // header positions 102–111
};

// Every step of Testa_Decla, keeping what it read for the callers that go on
// checking (the stand-in transmission library).
ExameDeclaracao ExaminaDeclaracao(const QString& caminho);

// True when the file is a sound delivery file; a read error shows 999998.
// exame, when given, receives what was read.
bool Testa_Decla(const QString& caminho, Mensageiro& mensagens, ExameDeclaracao* exame = nullptr);
