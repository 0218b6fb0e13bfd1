#pragma once
// Making the engine refuse one kind of statement on a table, to see a write
// come back with the engine's own error; a message presenter that lifts the
// refusal when the user asks to retry; and a snapshot of tables to show that
// a refused write left nothing behind.
#include "BancoTeste.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>

// The text the engine gives for a refused statement.
inline const QString TextoRecusa = QStringLiteral("recusado");

// evento: INSERT, UPDATE or DELETE.
inline void RecusaNoMotor(const QSqlDatabase& banco, const QString& evento, const QString& tabela)
{
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("CREATE TRIGGER recusa_%1_%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
                    .arg(evento, tabela, TextoRecusa)))
        qFatal("cannot create the refusal on %s", qPrintable(tabela));
}

inline void AceitaNoMotor(const QSqlDatabase& banco)
{
    QSqlQuery nomes(banco);
    nomes.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'recusa^_%' ESCAPE '^'"));
    QStringList gatilhos;
    while (nomes.next())
        gatilhos << nomes.value(0).toString();
    for (const QString& g : gatilhos)
        QSqlQuery(banco).exec(QStringLiteral("DROP TRIGGER ") + g);
}

// Every row of the tables, in storage order, as text.
inline QStringList ConteudoTabelas(const QSqlDatabase& banco, const QStringList& tabelas)
{
    QStringList r;
    for (const QString& tabela : tabelas) {
        QSqlQuery q(banco);
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela));
        while (q.next()) {
            QStringList colunas;
            for (int i = 0; i < q.record().count(); ++i)
                colunas << q.value(i).toString();
            r << tabela + ':' + colunas.join('|');
        }
    }
    return r;
}

// Records the boxes like ApresentadorTeste and, when its answer to a box is
// Repetir, runs conserta first, so the retried write can succeed.
class ApresentadorQueConserta : public ApresentadorTeste {
public:
    int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) override
    {
        const int resposta = ApresentadorTeste::mostra(codigo, texto, estilo, titulo);
        if (resposta == Resposta::Repetir && conserta)
            conserta();
        return resposta;
    }

    std::function<void()> conserta;
};
