#pragma once
// What every speed check shares: a private copy of the seed database and the
// printed ratio against its limit.
#include <QSqlDatabase>
#include <QVariantList>
#include <QTemporaryDir>
#include <functional>

class BancoBench {
public:
    BancoBench();
    ~BancoBench();
    BancoBench(const BancoBench&) = delete;
    BancoBench& operator=(const BancoBench&) = delete;

    // Not open when the seed could not be copied or opened.
    QSqlDatabase& banco() { return m_banco; }

private:
    QTemporaryDir m_pasta;
    QSqlDatabase m_banco;
};

class QSqlQuery;

// Runs a prepared statement with valores bound in order; prints the engine's
// error and gives false when it fails.
bool ExecutaBench(QSqlQuery& q, const QVariantList& valores);

// Prints "nome medido / base = razão (limit)"; false above the limit.
bool ConfereRazao(const char* nome, qint64 medidoNs, qint64 baseNs, double limite);

// The best of repeticoes runs of trabalho, in nanoseconds; -1 when a run fails.
qint64 MelhorTempo(int repeticoes, const std::function<bool()>& trabalho);
