/*
 * Gives the key checks access to a record's fields, and to the same fields of the declaration's
 * R01, through one table of 14 positions. erro counts each error row a ChaveRegistro writes.
 * consulta runs single-value look-ups as a step of the run.
 */
#include "ChaveRegistro.h"

#include "ErrosImportacao.h"
#include "Validacao.h"

#include <QSqlQuery>

namespace {

struct Posicao {
    int inicio;
    int tamanho;
};

// Positions are 1-based and tile characters 1 to 70: field 1 is characters 1-3, field 14 is
// character 70.
constexpr Posicao Posicoes[] = {
    {1, 3},  {4, 14}, {18, 6}, {24, 1}, {25, 8}, {33, 2},  {35, 6},
    {41, 1}, {42, 4}, {46, 2}, {48, 2}, {50, 6}, {56, 14}, {70, 1},
};

QStringView Trecho(const QString& texto, int numero)
{
    // A number outside 1..14 gives an empty view instead of reading past the table.
    if (numero < 1 || numero > int(std::size(Posicoes)))
        return {};
    const Posicao& p = Posicoes[numero - 1];
    return QStringView(texto).mid(p.inicio - 1, p.tamanho);
}

} // namespace

QString TrimestreDoMes(int mes)
{
    // Integer division sends months 1-3 to "01", 4-6 to "02" and so on; e.g. month 11 gives 13 / 3
    // = 4, so "04".
    return QStringLiteral("%1").arg((mes + 2) / 3, 2, 10, QLatin1Char('0'));
}

bool DigitosChave(QStringView campo, int n)
{
    return campo.trimmed().size() == n && Validacao::TipoConteudo(campo) == 1;
}

ChaveRegistro::ChaveRegistro(Importacao& importacao, const QString& registro)
    : imp(importacao), m_registro(registro)
{
}

QStringView ChaveRegistro::campo(int numero) const
{
    return Trecho(m_registro, numero);
}

QStringView ChaveRegistro::declaracao(int numero) const
{
    return Trecho(imp.estado.RegistroR01, numero);
}

QString ChaveRegistro::inicioPeriodo() const
{
    // Characters 33-36 of the R01, and 37-40 for the end, read directly rather than through the
    // field table.
    return imp.estado.RegistroR01.mid(32, 4);
}

QString ChaveRegistro::fimPeriodo() const
{
    return imp.estado.RegistroR01.mid(36, 4);
}

void ChaveRegistro::erro(int numero, const char* codigo, const QString& argumento)
{
    ++m_erros;
    // Each row carries the current sequence number, the record's 3-character type and the field
    // number as text.
    GravaErroImportacao(imp, imp.estado.NumeroSequencia, tipo().toString(), QString::number(numero), QLatin1String(codigo),
                        QStringLiteral("00"), {}, {}, {}, {}, argumento);
}

bool ChaveRegistro::consulta(const QString& sql, const QVariantList& valores, QString& valor)
{
    return ExecutaPasso(imp, [&] {
        QSqlQuery q(imp.banco);
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec())
            return q.lastError();
        // A query with no row gives an empty valor and counts as success; only a failed exec
        // reaches the handler.
        valor = q.next() ? q.value(0).toString().trimmed() : QString();
        return QSqlError();
    });
}
