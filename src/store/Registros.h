#pragma once
// In-memory records of the open declaration, the current debt and the current quota.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <array>

struct RegistroDeclaracao {
    qint64 IdDeclaracao = 0;
    QString CNPJ;               // 14
    QString Mofg;               // 6, AAAAMM
    QString SituacaoEspecial;   // 1
    QString DataEvento;         // 8, AAAAMMDD
    QString NomeEmpresarial;    // 115
    QString NaturezaJuridica;   // 4
    QString PeriodoInicial;     // 4, DDMM
    QString PeriodoFinal;       // 4, DDMM
    bool Retificadora = false;
    QString Qualificacao;       // 2
    QString FormaTributacao;    // 1
    bool BalancoSuspensao = false;
    bool PJ_SCP = false;
    bool InativaInicioAno = false;
    bool ObrigadaAnoAnterior = false;
    QString VariacoesMonetarias;        // 1
    std::array<bool, 12> AD_Mes{};      // months 1..12 at 0..11
    QString RegimeApuracaoPisCofins;    // 1
    QString SituacaoPJMesDecla;         // 1
    QString OpcaoMP;                    // 1
    bool OptanteSN = false;
    bool PJInativa = false;
    bool OptanteCPRB = false;
    QString Importacao;                 // 1
    QString UFLogradouro;               // 2

    bool operator==(const RegistroDeclaracao&) const = default;
};

struct RegistroDebito {
    qint64 IdDeclaracao = 0;
    qint64 IdDebito = 0;
    QString Tipo;
    QString GrupoTributo;
    QString CoReceita;
    QString Periodicidade;
    QString NoPA;
    QString DiaApuracao;
    QString MesApuracao;
    QString AnoApuracao;
    QString TrimestreApuracao;
    QString CNPJEstabelecimento;
    QString CNPJIncorporacao;
    QString CNPJIncorporacaoAparado;
    QString QtdQuotas = QStringLiteral("0");
    bool SaldoQuotas = false;
    int DebitoSCP = 0;

    bool operator==(const RegistroDebito&) const = default;
};

struct RegistroQuota {
    qint64 IdDebito = 0;
    qint64 IdQuota = 0;
    QString NuQuota;

    bool operator==(const RegistroQuota&) const = default;
};

// Record loaders: clear, fill from a row, save to and restore from the copy.
void LimpaDeclaracao(RegistroDeclaracao& r);
void LimpaDebito(RegistroDebito& r);
void LimpaQuota(RegistroQuota& r);
void CarregaDeclaracao(RegistroDeclaracao& r, const QSqlRecord& linha);
void CarregaDebito(RegistroDebito& r, const QSqlRecord& linha);

// Where the debt's fields sit among a row's columns, found once for rows
// that share their columns; -1 for a column the row lacks.
struct PosicoesDebito {
    explicit PosicoesDebito(const QSqlRecord& modelo);
    int IdDeclaracao, IdDebito, Tipo, GrupoTributo, CoReceita, Periodicidade, NoPA, DiaApuracao, MesApuracao,
        AnoApuracao, TrimestreApuracao, CNPJEstabelecimento, CNPJIncorporacao, QtdQuotas, SaldoQuotas, DebitoSCP;
};
// The same from values in the columns' order.
void CarregaDebito(RegistroDebito& r, const PosicoesDebito& colunas, const QList<QVariant>& valores);
void CarregaQuota(RegistroQuota& r, const QSqlRecord& linha);
