#pragma once
// The workgroup file: the database accounts as user names with salted hashes.
#include <QString>
#include <QVector>

struct Conta {
    QString usuario;
    QString senha;
};

struct ContaArmazenada {
    QString usuario;
    QByteArray sal;
    QByteArray hash; // SHA-256 of sal + senha
};

QByteArray HashSenha(const QByteArray& sal, const QString& senha);
// One line per account: user, salt and hash in hexadecimal, separated by tabs.
bool GravaGrupoTrabalho(const QString& caminho, const QVector<Conta>& contas);
QVector<ContaArmazenada> LeGrupoTrabalho(const QString& caminho);
bool ContaValida(const QVector<ContaArmazenada>& contas, const Conta& conta);
