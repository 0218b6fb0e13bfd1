#pragma once
// Builds a declaration's backup file in memory: the header, the data lines
// in file order, the trailer, and the running checksum sealed into the header.
#include "EsquemaCopia.h"
#include "Progresso.h"

#include <QByteArray>
#include <QSqlQuery>

namespace Copia {

inline const QByteArray InicioCabecalho = QByteArrayLiteral("00TAVOM36COPSEG01");
inline const QByteArray Trailer = QByteArrayLiteral("99COPSEG01\x1a");
inline const QByteArray FimLinha = QByteArrayLiteral("\r\n");
constexpr int TamanhoCabecalho = 38;
constexpr int PosicaoChecksum = 28; // zero-based start of the 10 checksum digits

// The line of one row (without CR LF); an empty text in erro when it fits.
// A value too wide for its column, a character outside code page 1252, CR,
// LF or character 26 inside a text, or a number that is not whole stops it
// with a message naming table and column.
QByteArray LinhaCopia(const Tabela& tabela, const QSqlQuery& linha, QString& erro);

// Appends every row of the query as a line with CR LF, each passed to the
// running checksum. False with erro set when a row does not fit.
bool LinhasTabela(const Tabela& tabela, QSqlQuery& linhas, QByteArray& saida, quint32& hash, QString& erro);

struct Montagem {
    QByteArray texto;
    QString erro;        // a value that does not fit, or the declaration is gone
    QSqlError erroBanco; // reading failed
    bool abandonada = false;
    bool ok() const { return !abandonada && erro.isEmpty() && !erroBanco.isValid(); }
};

// The whole file of the declaration. Progress is reported on the scale the
// progress window uses (1, 2, 8 and 10 of 15); progresso.cancelado() is
// polled before each debt, each of its tables and each quota, and abandons.
Montagem MontaArquivoCopia(const QSqlDatabase& banco, const Esquema& esquema, qint64 idDeclaracao,
                           Progresso& progresso);

// Reports a step of the 15-step scale as a percentage.
void PassoCopia(Progresso& progresso, int passo);

} // namespace Copia
