#pragma once
// What the key checks of one record share: its key fields by number, the
// declaration's identification from its R01 and the error rows.
#include "Importacao.h"

#include <QString>
#include <QVariantList>

// The quarter "01".."04" of a month number.
QString TrimestreDoMes(int mes);

class ChaveRegistro {
public:
    ChaveRegistro(Importacao& imp, const QString& registro);

    QStringView tipo() const { return QStringView(m_registro).left(3); }
    // Key field 1..14 as written; a short record gives what it has. Views
    // into the record, which outlives the checks.
    QStringView campo(int numero) const;
    // The same field of the declaration's R01 (2..5).
    QStringView declaracao(int numero) const;

    QString cnpjDeclarante() const { return declaracao(2).toString(); }
    int anoDeclaracao() const { return declaracao(3).left(4).toInt(); }
    QStringView mesDeclaracao() const { return declaracao(3).mid(4, 2); }
    bool declaracaoNormal() const { return declaracao(4) == QLatin1String("0"); }
    // DDMM of the declaration's period.
    QString inicioPeriodo() const;
    QString fimPeriodo() const;

    // Writes one error row of the field.
    void erro(int numero, const char* codigo, const QString& argumento = {});
    int erros() const { return m_erros; }

    // The first value of a look-up ('?' bound to valores); a failed query
    // goes to the run's error handler. False when the run was given up.
    bool consulta(const QString& sql, const QVariantList& valores, QString& valor);

    Importacao& imp;

private:
    QString m_registro;
    int m_erros = 0;
};

// The tests of one field in order: the first failure writes the field's row
// and ends the field.
class CampoChave {
public:
    CampoChave(ChaveRegistro& chave, int numero) : m_chave(chave), m_numero(numero) {}

    CampoChave& exige(bool condicao, const char* codigo, const QString& argumento = {})
    {
        if (!m_falhou && !condicao) {
            m_falhou = true;
            m_chave.erro(m_numero, codigo, argumento);
        }
        return *this;
    }
    bool falhou() const { return m_falhou; }

private:
    ChaveRegistro& m_chave;
    int m_numero;
    bool m_falhou = false;
};

// n digits: the trimmed field is n long and the whole field is digits.
bool DigitosChave(QStringView campo, int n);
