#pragma once
// Making the engine refuse one kind of statement on a table, to see a write
// come back with the engine's own error; a message presenter that lifts the
// refusal when the user asks to retry; and a snapshot of tables to show that
// a refused write left nothing behind.
#include "BancoTeste.h"
#include "Motor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>

// The text the engine gives for a refused statement.
inline const QString TextoRecusa = QStringLiteral("recusado");

// evento: INSERT, UPDATE, DELETE or "UPDATE OF column"; motivo is the
// engine's text for the refusal. On the server a trigger runs a function.
inline void RecusaNoMotor(const QSqlDatabase& banco, const QString& evento, const QString& tabela,
                          const QString& motivo = TextoRecusa)
{
    const QString nome = QStringLiteral("recusa_%1_%2").arg(QString(evento).replace(' ', '_'), tabela);
    QStringList comandos;
    if (NoServidor(banco))
        comandos << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                                   "AS $$BEGIN RAISE EXCEPTION '%2'; END$$")
                        .arg(nome, motivo)
                 << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                        .arg(nome, evento, tabela);
    else
        comandos << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                        .arg(nome, evento, tabela, motivo);
    for (const QString& c : comandos)
        if (QSqlQuery q(banco); !q.exec(c))
            qFatal("cannot create the refusal on %s: %s", qPrintable(tabela), qPrintable(q.lastError().text()));
}

inline void AceitaNoMotor(const QSqlDatabase& banco)
{
    const bool servidor = NoServidor(banco);
    QSqlQuery nomes(banco);
    nomes.exec(servidor ? QStringLiteral("SELECT proname FROM pg_proc WHERE proname LIKE 'recusa^_%' ESCAPE '^'")
                        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' "
                                         "AND name LIKE 'recusa^_%' ESCAPE '^'"));
    QStringList nomesRecusa;
    while (nomes.next())
        nomesRecusa << nomes.value(0).toString();
    for (const QString& n : nomesRecusa)
        QSqlQuery(banco).exec(servidor ? QStringLiteral("DROP FUNCTION %1() CASCADE").arg(n)
                                       : QStringLiteral("DROP TRIGGER ") + n);
}

// Makes the connection's writes fail (ligada) or go through again.
inline void SoLeituraNoMotor(const QSqlDatabase& banco, bool ligada)
{
    const QString comando = NoServidor(banco)
        ? QStringLiteral("SET default_transaction_read_only = %1").arg(ligada ? "on" : "off")
        : QStringLiteral("PRAGMA query_only = %1").arg(ligada ? "ON" : "OFF");
    if (!QSqlQuery(banco).exec(comando))
        qFatal("cannot set the connection read-only");
}

// Every row of the tables, in storage order, as text.
inline QStringList ConteudoTabelas(const QSqlDatabase& banco, const QStringList& tabelas)
{
    QStringList r;
    for (const QString& tabela : tabelas) {
        QSqlQuery q(banco);
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, MotorDe(banco).colunaLinha(banco, tabela)));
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
