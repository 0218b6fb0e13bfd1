#pragma once
// On a server database a declaration is worked on by one connection at a
// time: a lock of the server's own (an advisory lock per declaration) tied
// to the connection, so that it goes when the program ends or dies. On the
// data folder's file the single running copy already holds every
// declaration: the lock is always granted there.
#include <QSqlDatabase>
#include <QString>

struct ResultadoTrava {
    bool obtida = false;
    // Who holds it when not obtained (the holder's station, or the server's
    // reason when the lock could not be asked for).
    QString detentor;
};

// Names this program's connection on the server after the system user and
// the machine ("ana@estacao1"), which is what others are told when it holds
// a declaration. False when the server refused.
bool IdentificaEstacao(const QSqlDatabase& banco);
QString NomeEstacao();

// Takes the declaration for this connection. The server counts the takes of
// one connection: each obtained take needs its LiberaDeclaracao.
ResultadoTrava TravaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao);
void LiberaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao);

// Who else holds the declaration; empty when it is free or held here.
QString DetentorDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao);

// Message 990601 ("... aberta por #1 ...") with the holder, for refusals.
QString TextoDeclaracaoOcupada(const QSqlDatabase& banco, const QString& detentor);

// The declaration held for one run (import, restore, writing, a tool item),
// let go at the end of the scope.
class TravaExecucao {
public:
    TravaExecucao(const QSqlDatabase& banco, qint64 idDeclaracao);
    ~TravaExecucao();
    TravaExecucao(const TravaExecucao&) = delete;
    TravaExecucao& operator=(const TravaExecucao&) = delete;

    bool obtida() const { return m_resultado.obtida; }
    const QString& detentor() const { return m_resultado.detentor; }

private:
    QSqlDatabase m_banco;
    qint64 m_id;
    ResultadoTrava m_resultado;
};
