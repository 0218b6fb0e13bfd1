#pragma once
// The declarations' debts as an import run sees them: each declaration's
// stored debts read once, when a line first names it, and every debt the
// run stores added as it is stored. The sheets' checks consult them instead
// of reading the database at every line; a run keeps them only while it
// lasts, so the next run reads them again.
#include "DebitosDaDeclaracao.h"

#include <QHash>
#include <QMap>
#include <QSet>

class DebitosDaPlanilha : public DebitosDaDeclaracao {
public:
    explicit DebitosDaPlanilha(const QSqlDatabase& banco) : m_banco(banco) {}

    // Reads the declaration's debts unless they were read; false with the
    // engine's error in erro when the read fails.
    bool le(qint64 declaracao, QSqlError* erro);
    QVector<DebitoDaDeclaracao> debitos(const ConsultaDebitos& consulta) override;
    // A debt the run stored in a declaration already read.
    void acrescenta(const DebitoDaDeclaracao& debito);

    struct Chave {
        qint64 declaracao;
        QString tipo;
        QString grupo;
        QString raiz; // the code's first 4 digits
        bool operator==(const Chave&) const = default;
    };

private:
    DebitosNoBanco m_banco;
    QSet<qint64> m_lidas;
    // Then by establishment, a NULL one as empty: an establishment's checks
    // read only its debts. A tree: comparing establishments costs less than
    // hashing them at every line.
    QHash<Chave, QMap<QString, QVector<DebitoDaDeclaracao>>> m_debitos;
};

size_t qHash(const DebitosDaPlanilha::Chave& chave, size_t semente = 0);
