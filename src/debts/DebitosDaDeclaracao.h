#pragma once
// The declaration's debts a new debt is compared with by the duplicate and
// conflicting-code checks. The sheets read them from the database at each
// check; a run that stores many debts (an import) may hold them instead, as
// long as it adds each debt it stores. The checks' rules test the rows
// given here, whichever source gives them.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <optional>

// A debt as stored; a NULL column is a null string.
struct DebitoDaDeclaracao {
    qint64 declaracao = 0;
    QString tipo;
    QString grupo;
    QString coReceita;
    QString periodicidade;
    QString dia, mes, ano;
    QString estabelecimento;
    QString incorporacao;
    int debitoSCP = 0;
};

// The declaration's debts of the type and group whose code starts with one
// of the 4-digit roots; with estabelecimento, only those of it (a NULL
// column counting as empty).
struct ConsultaDebitos {
    qint64 declaracao = 0;
    QString tipo;
    QString grupo;
    QStringList raizes;
    std::optional<QString> estabelecimento;
};

class DebitosDaDeclaracao {
public:
    virtual ~DebitosDaDeclaracao() = default;
    virtual QVector<DebitoDaDeclaracao> debitos(const ConsultaDebitos& consulta) = 0;
};

// As the database holds them at each call.
class DebitosNoBanco : public DebitosDaDeclaracao {
public:
    explicit DebitosNoBanco(const QSqlDatabase& banco) : m_banco(banco) {}
    QVector<DebitoDaDeclaracao> debitos(const ConsultaDebitos& consulta) override;
    // All the declaration's debts; the engine's error in erro when the read fails.
    QVector<DebitoDaDeclaracao> todos(qint64 declaracao, QSqlError* erro);

private:
    QSqlDatabase m_banco;
};

// The debt a DEBITO row of the given columns stores (as InsereLinha binds
// them: a null value or null string is NULL).
DebitoDaDeclaracao DebitoDasColunas(const QVariantMap& colunas);

// A stored column equal to a value as SQL's = compares them: NULL equals nothing.
inline bool IgualGravado(const QString& gravado, const QString& valor)
{
    return !gravado.isNull() && gravado == valor;
}
