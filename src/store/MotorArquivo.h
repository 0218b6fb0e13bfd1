/*
 * Declares the SQLite-file engine as a final Motor. Every method overrides the interface, and
 * Motor.cpp keeps one static instance of it that is chosen for any non-PostgreSQL driver.
 */
#pragma once
// The data folder's SQLite file.
#include "Motor.h"

// Holds no state, so the single shared const instance serves all connections.
class MotorArquivo final : public Motor {
public:
    bool preparaConexao(const QSqlDatabase& banco) const override;
    QString nomeSql(const QString& nome) const override;
    QString colunaLinha(const QSqlDatabase& banco, const QString& tabela) const override;
    QString valoresDeLista() const override;
    QString insercaoComChave(const QSqlDatabase& banco, const QString& insercao) const override;
    QVariant chaveInserida(QSqlQuery& q) const override;
    std::optional<QVector<ColunaDeclarada>> colunas(const QSqlDatabase& banco, const QString& tabela,
                                                    QSqlError* erro) const override;
    bool leSoParaFrente() const override;
    QString usaIndice(const QString& indice) const override;
    int linhasPorInsercao() const override;
    QStringList recriaTabelaTrabalho(const QString& tabela, const QString& colunas) const override;
};
