#pragma once
// Scope guard for a multi-row change: rolls back unless committed. Guards
// nest: the outermost one on a connection holds the engine transaction and
// each inner one a savepoint, so a routine that guards its own writes also
// works inside an all-or-nothing run.
#include <QSqlDatabase>
#include <QSqlError>
#include <functional>

class Transacao {
public:
    explicit Transacao(QSqlDatabase banco);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    bool aberta() const { return m_nivel > 0; }
    // Commits the transaction, or keeps the savepoint's work for the
    // enclosing guard to commit or undo. False when nothing was committed
    // (the work is then undone).
    bool confirma();

private:
    bool executa(const QString& comando);
    void desfaz();

    QSqlDatabase m_banco;
    int m_nivel = 0; // depth on the connection while open; 0 once closed
};

// Runs a step whose failure the caller survives (to report it, or to try
// again) inside the open transaction. The server refuses every statement of
// a transaction after a failed one, so there the step runs in a savepoint
// of its own, undone when it fails; the file needs none.
QSqlError ExecutaRecuperavel(const QSqlDatabase& banco, const std::function<QSqlError()>& passo);
