#pragma once
// What a spreadsheet line names as the debt sheets know it: the declaration
// by CNPJ and month, and the debt's entry panel (code, period, establishment,
// incorporation) as the sheet would hold it for the same choice.
#include "ErroPlanilha.h"
#include "GravacaoDebito.h"
#include "Registros.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The digits of a text (punctuation of CNPJs, codes and dates dropped).
QString Digitos(const QString& texto);

// The declarations already looked up, by CNPJ and month.
class DeclaracoesPlanilha {
public:
    explicit DeclaracoesPlanilha(const QSqlDatabase& banco) : m_banco(banco) {}
    // The declaration of the CNPJ and month (AAAAMM); a finding on the cnpj
    // column when there is none, more than one, or an inactive company's.
    const RegistroDeclaracao* procura(const QString& cnpj, const QString& mes, Aviso* falha);

private:
    QSqlDatabase m_banco;
    QHash<std::pair<QString, QString>, QString> m_chaves; // CNPJ and month as written, to the key of m_lidas
    QHash<QString, std::optional<RegistroDeclaracao>> m_lidas;
    QHash<QString, Aviso> m_falhas;
};

// The fields of a line that name a debt.
struct ChaveDebitoLinha {
    QString codigo;          // with or without the dash
    QString periodo;         // as the sheets show it
    QString estabelecimento; // CNPJ or its last 6 digits
    QString incorporacao;    // CNPJ, its last 6 digits, or CEI
};

struct EntradaLinha {
    EntradaDebito entrada;
    PeriodoDebito::Apuracao apuracao; // the period columns the entry stores
    std::optional<Aviso> falha;       // campo: the normalised column name
};

// The entry panels of the lines, what a declaration's code and period give
// (the code's group and periodicity, the period fields and the stored
// period columns) worked out once per run for declarations alike in their
// period facts.
class EntradasPlanilha {
public:
    explicit EntradasPlanilha(const QSqlDatabase& banco) : m_banco(banco) {}
    // The entry panel the debt sheet of the code's group holds for the line;
    // a finding when the code is not offered by the sheets or the period is
    // not one the sheet's lists offer.
    EntradaLinha entrada(const RegistroDeclaracao& declaracao, const ChaveDebitoLinha& chave);

private:
    EntradaLinha doPeriodo(const RegistroDeclaracao& d, const QString& codigo, const QString& periodo);
    static std::optional<Aviso> estabelecimento(const RegistroDeclaracao& d, const ChaveDebitoLinha& chave,
                                                EntradaDebito& e);

    QSqlDatabase m_banco;
    QHash<QString, EntradaLinha> m_periodos; // by the declaration's period facts, code and period
};

// The column of a debt line that a debt sheet's finding names.
QString ColunaDoCampoDebito(const QString& campo, const QString& grupo);
