#pragma once
// Reading a backup file: the checksum check, the split into lines, and the
// decoding of the data lines by the layout of the file's version, refusing
// anything that is not what the program writes.
#include "EsquemaCopia.h"

#include <QByteArray>
#include <QSet>
#include <QVariant>
#include <QVector>

namespace Copia {

// The lines of an intact file: header (with its stored checksum in place),
// data lines, trailer; each without its CR LF. Empty when the checksum does
// not match, a line does not end in CR LF, or the file does not end in the
// trailer and character 26 (optionally followed by CR LF).
QVector<QByteArray> LinhasConferidas(const QByteArray& arquivo);
bool ConfereCopia(const QByteArray& arquivo);

// Positions 18 to 28 of the header.
QString VersaoDoCabecalho(const QByteArray& cabecalho);

struct LinhaDados {
    int tabela = 0; // 1 to 14
    // One value per column of the version's layout: int for Booleans and
    // Integers, qint64 for Longs and amounts (ten-thousandths), trimmed text.
    QVector<QVariant> valores;
};

struct ConteudoCopia {
    QString versao;
    Esquema esquema; // the version's layout
    QVector<LinhaDados> linhas;
};

// Decodes an intact file's lines. nullopt when a line's length is not its
// table's width, a number is not digits, a Boolean not 0/1, the DECLARACAO
// line is not first or comes twice, the representative line is missing or
// repeated, a credit line precedes its debt or quota, or the identification
// is malformed (situacoes: the codes of CB_SITUACAO).
std::optional<ConteudoCopia> DecodificaCopia(const QVector<QByteArray>& linhas, const Esquema& atual,
                                             const QSet<QString>& situacoes);

// The identification read from a file's DECLARACAO line.
struct IdentificacaoCopia {
    QString cnpj, mofg, situacao, evento, nome;
    bool retificadora = false;
};
// Reads only the columns up to No_Nome_Empresarial; nullopt when the line is
// too short or not a DECLARACAO line.
std::optional<IdentificacaoCopia> IdentificacaoDaLinha(const QByteArray& linha, const Tabela& declaracao);

} // namespace Copia
