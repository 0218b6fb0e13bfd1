#pragma once
// One verification run: the place of the next pendency, the flags the rule
// families hand on to each other, and the ERRO writer with the names it reads
// once per run.
#include "InsercaoEmLotes.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <unordered_map>

// Where a pendency lies, as the list shows it, and the rows that raised it,
// where the list opens it.
struct LugarPendencia {
    QString grupo;   // In_Grupo_Tributo; "00" off the debts
    QString receita; // Co_Receita, six characters
    QString periodo; // No_Pa as on the debt
    QString cnpj;    // branch and check digits (6) or incorporated CNPJ (14)
    QString cei;     // 12 characters
    QString quota;
    qint64 idDebito = 0; // 0: none
    qint64 idQuota = 0;
    QString tabelaCredito{}; // the credit's table; empty off the credit rows
    qint64 idCredito = 0;  // its rowid; 0 for a finding on all of the table's rows
};

class ExecucaoVerificacao {
public:
    ExecucaoVerificacao(const QSqlDatabase& banco, qint64 idDeclaracao);

    // Reads the catalogue and the declaration's row; false on an engine
    // error (erro()).
    bool prepara();
    // Writes the findings still held back; false on an engine error.
    bool conclui();

    const QSqlDatabase& banco() const { return m_banco; }
    qint64 idDeclaracao() const { return m_idDeclaracao; }
    // The declaration's DECLARACAO row, read once; empty when it is missing.
    const QSqlRecord& declaracao() const { return m_declaracao; }
    bool temDeclaracao() const { return !m_declaracao.isEmpty(); }
    // A column of the declaration's row, trimmed; "" for null or a missing row.
    QString campo(const QString& coluna) const;

    void AdicionaPendencia(const QString& pasta, const QString& ficha, const QString& codigo, QString& grupo,
                           const QString& receita, const QString& periodo, const QString& cnpj, QString& formato,
                           const QString& p1 = {}, const QString& p2 = {}, const QString& quota = {},
                           const QString& cei = {}, const LugarPendencia* linhas = nullptr);
    // linhas: the place whose debt, quota and credit row raised the finding.
    // At the run's folder, sheet and place, with its rows.
    void adiciona(const QString& codigo, const QString& p1 = {}, const QString& p2 = {},
                  const QString& formato = QStringLiteral("04"));
    // At the run's folder and sheet, tax group "00" and no other place.
    void adicionaSemLugar(const QString& codigo, const QString& formato = {});

    // The credit row of the next findings: its table and the rowid the
    // family's query reads as "Id_Credito".
    void linhaCredito(const QString& tabela, const QSqlRecord& linha);

    // Run state the families share.
    QString BotaoPendencia;
    QString FichaPendencia;
    QString CreditoPendencia;
    LugarPendencia lugar;
    QString NomeGrupo; // the family's current group name ("PIS-Dedução" files under "06")
    bool VerificacaoInterrompida = false;
    bool DebitoComCredito = false;
    bool QuotaComCredito = false;
    QString ProximoMesPendencia;

    // The statement prepared once per run (the families run it per debt); the
    // caller binds its values and executes it. Not for a statement whose rows
    // are still being read by an outer loop.
    QSqlQuery& consulta(const QString& sql);

    // Runs a family's read; a failure fails the run rather than passing
    // for a declaration without rows.
    bool executa(QSqlQuery& consulta);

    // The month's ("06") last day as the month table has it, read once per
    // run: the credit families ask for it for every payment.
    QString ultimoDiaDoMes(const QString& mes);

    // The rows of a credit table "c" whose chave ("Id_Debito" or "Id_Quota")
    // is id, in their order, with their rowid as "Id_Credito" and the extra
    // colunas, which may read the owning debt "d" and the tables the juncoes
    // join: the table is read once per run for all the declaration's debts or
    // quotas, not once per debt (on a server each statement is a round trip).
    const QVector<QSqlRecord>& linhasDe(const QString& tabela, const QString& chave, qint64 id,
                                        const QString& colunas = {}, const QString& juncoes = {});

    // The first engine error met while reading or appending; the run then fails.
    const QSqlError& erro() const { return m_erro; }

private:
    struct Mensagem {
        QString texto;
        QString severidade;
    };
    const QString& nomeEmCache(QHash<QString, QString>& cache, const QString& chave,
                               QString (*busca)(const QSqlDatabase&, const QString&));
    QString grupoDaReceita(const QString& receita);

    QSqlDatabase m_banco;
    qint64 m_idDeclaracao;
    QSqlRecord m_declaracao;
    // Findings go to ERRO many per statement, in the order they were found.
    InsercaoEmLotes m_pendencias;
    QSqlError m_erro;
    QHash<QString, Mensagem> m_mensagens;
    std::unordered_map<QString, QSqlQuery> m_consultas;
    std::unordered_map<QString, QHash<qint64, QVector<QSqlRecord>>> m_linhasPorDono;
    QHash<QString, QString> m_pastas, m_fichas, m_gruposCodigo, m_gruposReceita, m_periodosInvertidos, m_ultimosDias;
};
