#pragma once
// What the debt rules read besides the debt: the declaration's values and
// the small code tables, each read once per debt loop, and the debt's own
// columns read once per debt.
#include "SaldoDebito.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QString>

class ExecucaoVerificacao;

// valor is one of the blank-separated items of lista ("01 02 05").
bool NaLista(QStringView valor, QLatin1StringView lista);

// The columns of the debt under check, trimmed ("" for null).
struct DadosDebito {
    explicit DadosDebito(const QSqlRecord& linha);

    qint64 id = 0;
    QString grupo;
    QString receita;
    QString periodicidade;
    QString ano;
    QString mes;
    QString dia;
    QString estabelecimento;
    QString incorporacao;
    QString noPA;
    int debitoSCP = 0;
    int qtdQuotas = 0; // 0 also when null
    bool saldoQuotas = false;
    TotaisDebito totais;

    QString variacao() const { return receita.mid(4, 2); }
};

class ContextoDebitos {
public:
    explicit ContextoDebitos(ExecucaoVerificacao& execucao);

    ExecucaoVerificacao& e;

    // The declaration's values.
    QString mofg;
    QString anoDeclaracao;
    QString mesDeclaracao;
    QString diaInicial;   // Da_Periodo_Inicial (day)
    QString periodoFinal; // Da_Periodo_Final (day and month)
    QString situacao;     // In_Situacao_Especial
    QString qualificacao;
    QString regime;
    QString formaTributacao;
    QString cnpj;
    QString raiz;
    bool inativa = false;

    bool grupoExiste(const QString& grupo);
    // TRIBUTO.In_Periodicidade of the code, trimmed; "" for an unknown code.
    QString periodicidade(const QString& receita);
    // CB_PAMES: the quarter of a month ("01".."12") and a month's name.
    QString trimestre(const QString& mes);
    QString nomeMes(const QString& mes);
    // The deadline month of the declaration's quarter (RetornaMesPrazo).
    const QString& mesPrazo();

private:
    void carregaMeses();

    QSet<QString> m_grupos;
    QHash<QString, QString> m_periodicidades;
    QHash<QString, QString> m_trimestres;
    QHash<QString, QString> m_nomesMeses;
    QString m_mesPrazo;
    bool m_temMesPrazo = false;
};
