#pragma once
// A connection of its own for one maintenance step, closed and removed on
// scope exit.
#include <QSqlDatabase>
#include <QString>

class ConexaoTemporaria {
public:
    explicit ConexaoTemporaria(const QString& caminho);
    ~ConexaoTemporaria();
    ConexaoTemporaria(const ConexaoTemporaria&) = delete;
    ConexaoTemporaria& operator=(const ConexaoTemporaria&) = delete;

    QSqlDatabase& banco() { return m_banco; }

private:
    QString m_nome;
    QSqlDatabase m_banco;
};
