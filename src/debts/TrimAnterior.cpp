/*
 * Handles previous-quarter debts. It derives the quarter from the declaration's year-month, checks
 * a new code in order, then stores it as a DEBITO row with In_Tipo 2, periodicity T and the
 * quarter number in the month column. VerificaTrimAnterior and GravaDebitoTrimAnterior derive the
 * period the same way, so the conflict check compares the very values later stored.
 */
#include "TrimAnterior.h"

#include "GravacaoDebito.h"
#include "ReceitasIncompativeis.h"
#include "RetornaDados.h"

#include <QSqlQuery>

namespace {

const QString Periodicidade = QStringLiteral("T");
const QString Tipo = QStringLiteral("2");
// Stored empty rather than NULL, so that the conflict rules comparing periods
// meet the stored rows.
const QString DiaVazio = QStringLiteral("");

bool codigoNoGrupo(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& grupo, const QString& codigo)
{
    QSqlQuery q(banco);
    // Matches only type 2 rows of the same declaration, group and code, ignoring rows whose
    // In_Debito_SCP is 1.
    q.prepare(QStringLiteral("SELECT 1 FROM DEBITO WHERE Id_Declaracao = ? AND In_Grupo_Tributo = ? AND In_Tipo = ? "
                             "AND Co_Receita = ? AND In_Debito_SCP <> 1"));
    for (const QVariant& v : QVariantList{idDeclaracao, grupo, Tipo, codigo})
        q.addBindValue(v);
    return q.exec() && q.next();
}

int debitoSCP(const QSqlDatabase& banco, const QString& grupo, const QString& codigo)
{
    // The TRIBUTO flag is converted with toInt, so a missing or non-numeric value stores 0.
    return RetornaCampo(banco, QStringLiteral("TRIBUTO"), QStringLiteral("In_Grupo_Tributo = ? AND Co_Receita = ?"),
                        {grupo, codigo}, QStringLiteral("In_Debito_SCP"))
        .toInt();
}

} // namespace

QString TrimestreAnterior::rotulo() const
{
    return QString::number(trimestre) + QStringLiteral("º Trimestre");
}

QString TrimestreAnterior::mes() const
{
    // The quarter number is padded to two digits, 4 giving 04; it fills the month column.
    return QStringLiteral("%1").arg(trimestre, 2, 10, QLatin1Char('0'));
}

TrimestreAnterior TrimestreAnteriorDe(const QString& mofg)
{
    const int ano = mofg.left(4).toInt();
    // mofg is read as AAAAMM. Month 02 gives (2+2)/3 = 1, so 202402 looks back to 2023 quarter 4;
    // month 08 gives 3, so 202408 looks back to 2024 quarter 2.
    const int trimestre = (mofg.mid(4, 2).toInt() + 2) / 3;
    if (trimestre == 1)
        return {QString::number(ano - 1), 4};
    return {QString::number(ano), trimestre - 1};
}

QString NoPATrimAnterior(const QString& mofg)
{
    const TrimestreAnterior t = TrimestreAnteriorDe(mofg);
    // Differs from PeriodoTrimAnteriorGrade only by the missing space before the slash.
    return t.ano + QStringLiteral("/ ") + t.rotulo();
}

QString PeriodoTrimAnteriorGrade(const QString& mofg)
{
    const TrimestreAnterior t = TrimestreAnteriorDe(mofg);
    return t.ano + QStringLiteral(" / ") + t.rotulo();
}

std::optional<Aviso> VerificaTrimAnterior(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                          const QString& grupo, const QString& codigo)
{
    // A blank code yields a message given by text rather than by message code.
    if (codigo.trimmed().isEmpty())
        return Aviso{{}, QStringLiteral("Código da Receita ausente."), Estilo::Critico, {}, {}};
    if (codigoNoGrupo(banco, declaracao.IdDeclaracao, grupo, codigo))
        return Aviso{QStringLiteral("002020"), {}, Estilo::Critico, {}, {}};
    // The period of the stored rows, so that like meets like.
    const TrimestreAnterior t = TrimestreAnteriorDe(declaracao.Mofg);
    // cnpj stays empty, and the declaration's CNPJ goes in cnpjDeclarante.
    const DebitoNovo novo{declaracao.IdDeclaracao, grupo, codigo, Periodicidade, DiaVazio, t.mes(), t.ano, Tipo,
                          {}, declaracao.CNPJ};
    const QString conflito = CriticaReceitasIncompativeis(banco, novo);
    if (!conflito.isEmpty())
        return Aviso{conflito, {}, Estilo::Critico, {QString(), codigo.left(4) + '-' + codigo.mid(4, 2)}, {}};
    return std::nullopt;
}

qint64 GravaDebitoTrimAnterior(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const QString& grupo,
                               const QString& codigo, QSqlError* erro)
{
    const TrimestreAnterior t = TrimestreAnteriorDe(declaracao.Mofg);
    // The SCP flag is looked up in TRIBUTO at write time and stored with the debt.
    return InsereDebitoComParcelamento(banco,
                                       {{QStringLiteral("Id_Declaracao"), declaracao.IdDeclaracao},
                                        {QStringLiteral("In_Tipo"), Tipo},
                                        {QStringLiteral("In_Grupo_Tributo"), grupo},
                                        {QStringLiteral("Co_Receita"), codigo},
                                        {QStringLiteral("In_Debito_SCP"), debitoSCP(banco, grupo, codigo)},
                                        {QStringLiteral("In_Periodicidade"), Periodicidade},
                                        {QStringLiteral("In_Ano_Apuracao"), t.ano},
                                        {QStringLiteral("In_Mes_Apuracao"), t.mes()},
                                        {QStringLiteral("In_Dia_Apuracao"), DiaVazio},
                                        {QStringLiteral("No_PA"), NoPATrimAnterior(declaracao.Mofg)}},
                                       erro);
}
