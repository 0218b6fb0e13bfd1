#pragma once
// Test fixtures: a fresh copy of the built seed database in a temporary
// program folder (on the run's test server, when there is one: the
// folder's setting then names it), and a message presenter that answers by
// code.
#include "Mensagens.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QVector>

class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    QSqlDatabase& banco() { return m_banco; }
    QString pasta() const { return m_pasta.path(); }
    QString caminho() const;
    // The server database's URL; empty on the file.
    QString endereco() const { return m_endereco; }
    // A second connection of that name on the same database, file or server.
    QSqlDatabase abreOutraConexao(const QString& nome) const;

private:
    QTemporaryDir m_pasta;
    QString m_endereco;
    QString m_bancoServidor;
    QString m_conexao;
    QSqlDatabase m_banco;
};

// Whether erro is the server refusing the value itself (letters in a
// number, a text longer than its column): a value only the file can hold.
bool ValorQueSoOArquivoGuarda(const QSqlDatabase& banco, const QSqlError& erro);

class ApresentadorTeste : public ApresentadorMensagens {
public:
    struct Mostrada {
        QString codigo;
        QString texto;
        int estilo = 0;
        QString titulo;
    };

    int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) override;

    QStringList codigos() const;

    QMap<QString, int> respostas; // answer by code; others get respostaPadrao
    int respostaPadrao = Resposta::Ok;
    QVector<Mostrada> mostradas;
};
