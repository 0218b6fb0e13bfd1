/*
 * Shared bench plumbing: BancoBench gives each check its own copy of the seed database in a
 * temporary folder, opened under one fixed connection name. MelhorTempo keeps the shortest of
 * several timed runs, ExecutaBench binds and runs a prepared statement, and ConfereRazao prints a
 * measured/base ratio and judges it against a limit.
 */
#include "ApoioBench.h"

#include "Banco.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace {
const QString Conexao = QStringLiteral("bench");
}

BancoBench::BancoBench()
{
    const QString caminho = m_pasta.filePath(QStringLiteral("TAVOMensal36.mdb"));
    // On a failed copy m_banco stays a default handle that is not open, which callers detect with
    // isOpen.
    if (QFile::copy(QStringLiteral(TAVO_SEED_DIR "/TAVOMensal36.mdb"), caminho))
        m_banco = AbreConexao(caminho, Conexao);
}

BancoBench::~BancoBench()
{
    m_banco.close();
    // The handle is dropped before removeDatabase, which expects no live copies of the connection.
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(Conexao);
}

bool ConfereRazao(const char* nome, qint64 medidoNs, qint64 baseNs, double limite)
{
    const double razao = double(medidoNs) / double(baseNs);
    std::printf("%-48s %9.3f ms / %9.3f ms = %5.2fx (limit %gx)\n", nome, medidoNs / 1e6, baseNs / 1e6, razao,
                limite);
    return razao <= limite;
}

qint64 MelhorTempo(int repeticoes, const std::function<bool()>& trabalho)
{
    qint64 melhor = -1;
    for (int r = 0; r < repeticoes; ++r) {
        QElapsedTimer t;
        t.start();
        if (!trabalho())
            return -1;
        const qint64 tempo = t.nsecsElapsed();
        melhor = melhor < 0 ? tempo : std::min(melhor, tempo);
    }
    return melhor;
}

bool ExecutaBench(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}
