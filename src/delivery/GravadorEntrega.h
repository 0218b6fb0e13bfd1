#pragma once
// One delivery file being written: its working values, which live only as
// long as the file, and the file's bytes, built at fixed positions before
// anything reaches the disk.
#include "Hash10.h"
#include "MontagemRegistro.h"
#include "Registros.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>

// What the fixed records read of the declaration.
struct DeclaracaoEntrega {
    QSqlRecord linha; // DECLARACAO joined with its REPRESENTANTE_RESPONSAVEL row
    RegistroDeclaracao registro;
};

// The header fills bytes 1 to 376; R01 starts after it.
inline constexpr int TamanhoHeader = 374;
inline constexpr int PosicaoR01 = TamanhoHeader + 2 + 1;

class GravadorEntrega {
public:
    int PosicaoGravacao = PosicaoR01; // next byte to write, 1-based
    int ContaRegistros = 0;           // for the trailer
    quint32 HashCorrente = 0;         // running checksum, 0 when the file starts
    QString HashCorrenteTexto = FormataHash10(0);
    QString ValorControle;            // HashCorrenteTexto right after the trailer
    // Bodies that later records repeat in part: the trailer R01's, the
    // receipt header the header's.
    QString R01;
    QString Header;

    // Why the file cannot be written: a record or field refused, or the
    // engine's error while reading.
    QString mensagem;
    QSqlError erroBanco;

    // A sheet or receipt record: the character rule, the checksum chained
    // through the running value, the length (tamanhoRegistro counts CR LF),
    // then the record at PosicaoGravacao, counted.
    bool Grava_Registro_ORX(const MontagemRegistro& registro, int tamanhoRegistro);
    // The same for R01 and the trailer, which have their own message for a
    // character refused (empty: the sheet's message, built only when due).
    bool GravaRegistro(const MontagemRegistro& registro, int tamanhoRegistro, const QString& caracterInvalido);
    // The header at byte 1, sealed by its own checksum outside the chain;
    // PosicaoGravacao stays where it was.
    bool GravaHeader(const MontagemRegistro& header, const QString& cnpj);

    bool falhaBanco(const QSqlError& erro);

    const QByteArray& arquivo() const { return m_arquivo; }

private:
    // The checked body's bytes, or false.
    bool confere(const MontagemRegistro& registro, const QString& caracterInvalido, QByteArray& bytes);
    bool confereTamanho(const QByteArray& corpo, const QString& hash, int tamanhoRegistro);
    void escreve(int posicao, const QByteArray& corpo, const QString& hash);

    QByteArray m_arquivo;
};
