#pragma once
// Test fixtures: a fresh copy of the built seed database in a temporary
// program folder, and a message presenter that answers by code.
#include "Mensagens.h"

#include <QMap>
#include <QSqlDatabase>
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

private:
    QTemporaryDir m_pasta;
    QString m_conexao;
    QSqlDatabase m_banco;
};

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
