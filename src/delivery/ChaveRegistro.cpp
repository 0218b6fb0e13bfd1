/*
 * Builds the key that opens each record from fixed-width parts. Chave appends parts until one
 * fails and keeps that first refusal as its result. Monta_CHAVE_ORX always writes the sheet, CNPJ,
 * declaration month, special situation and event date, and sheets 01, 02, 03, 10 and 20 stop
 * there. Other sheets add the debt fields; sheet 30 ends after the incorporation CNPJ, and the
 * rest add one quota digit.
 */
#include "ChaveRegistro.h"

#include <QString>

namespace {

// The longest key: 70 characters.
constexpr qsizetype TamanhoChave = 70;

// Parts are appended as views: a key opens every record of the file.
class Chave {
public:
    Chave() { m.texto.reserve(TamanhoChave); }

    // A part whose length differs from largura is refused, never padded or cut. Once any part has
    // failed, later parts are ignored.
    void parte(const QString& nome, QStringView valor, int largura)
    {
        if (!m.ok())
            return;
        if (valor.size() == largura)
            m.texto += valor;
        else
            m = TextoRegistro::falha(
                QStringLiteral("chave: %1 \"%2\" deveria ter %3 posições").arg(nome, valor).arg(largura));
    }
    // Two parts that together take largura places.
    void parte(const QString& nome, QStringView inicio, QStringView fim, int largura)
    {
        // When the two halves add up to largura, each is appended at its own length. Otherwise
        // they are joined, so the refusal message shows the whole value.
        if (inicio.size() + fim.size() == largura) {
            parte(nome, inicio, int(inicio.size()));
            parte(nome, fim, int(fim.size()));
        } else {
            parte(nome, inicio.toString().append(fim), largura);
        }
    }
    TextoRegistro resultado() const { return m; }

private:
    TextoRegistro m;
};

// Formatted "0": blank gives "0", "03" gives "3".
QString UmDigito(const QString& valor)
{
    // A single character passes as it is, even if it is not a digit. Text that is not a number is
    // kept whole and then refused by the one-place part.
    const QStringView t = QStringView(valor).trimmed();
    if (t.size() == 1)
        return t.toString();
    bool numero = false;
    const qint64 n = t.toLongLong(&numero);
    return t.isEmpty() ? QStringLiteral("0") : numero ? QString::number(n) : t.toString();
}

// Takes the last 6 characters of the trimmed establishment CNPJ, or six zeros when it is blank. A
// shorter value goes through whole and is refused by its 6-place part.
QStringView Estabelecimento(const RegistroDebito& debito)
{
    const QStringView t = QStringView(debito.CNPJEstabelecimento).trimmed();
    return t.isEmpty() ? QStringView(u"000000") : t.right(6);
}

const QStringView SemIncorporacao = u"00000000000000";

} // namespace

TextoRegistro Monta_CHAVE_ORX(const QString& nuFicha, const RegistroDeclaracao& declaracao,
                              const RegistroDebito& debito, const RegistroQuota& quota)
{
    Chave c;
    // The sheet part is "R" followed by nuFicha, so nuFicha must have 2 characters: "01" gives
    // "R01".
    c.parte(QStringLiteral("ficha"), u"R", nuFicha, 3);
    c.parte(QStringLiteral("CNPJ"), declaracao.CNPJ, 14);
    c.parte(QStringLiteral("mês da declaração"), declaracao.Mofg, 6);
    c.parte(QStringLiteral("situação especial"), declaracao.SituacaoEspecial, 1);
    const QStringView evento = QStringView(declaracao.DataEvento).trimmed();
    // A blank event date is written as eight zeros.
    c.parte(QStringLiteral("data do evento"), evento.isEmpty() ? QStringView(u"00000000") : evento, 8);
    for (const char16_t* ficha : {u"01", u"02", u"03", u"10", u"20"})
        if (nuFicha == QStringView(ficha))
            return c.resultado();

    c.parte(QStringLiteral("grupo do tributo"), debito.GrupoTributo, 2);
    c.parte(QStringLiteral("código da receita"), debito.CoReceita, 6);
    c.parte(QStringLiteral("periodicidade"), debito.Periodicidade, 1);
    c.parte(QStringLiteral("ano de apuração"), debito.AnoApuracao, 4);
    c.parte(QStringLiteral("mês de apuração"), debito.MesApuracao, 2);
    // A previous-quarter debt is stored without a sub-period; its key carries
    // the "00" of every debt without one.
    const QStringView dia = QStringView(debito.DiaApuracao).trimmed();
    c.parte(QStringLiteral("dia de apuração"), dia.isEmpty() ? QStringView(u"00") : dia, 2);
    c.parte(QStringLiteral("estabelecimento"), Estabelecimento(debito), 6);
    const QStringView incorporacao = QStringView(debito.CNPJIncorporacao).trimmed();
    const QString nomeIncorporacao = QStringLiteral("CNPJ de incorporação");
    // A blank incorporation gives fourteen zeros on every sheet. Sheet 30 accepts a value only at
    // the full 14 characters.
    if (incorporacao.isEmpty())
        c.parte(nomeIncorporacao, SemIncorporacao, 14);
    else if (nuFicha == QLatin1String("30"))
        c.parte(nomeIncorporacao, incorporacao, 14);
    // A RET incorporation is stored as the 6 digits after the declarant's
    // root; a building-work CEI (group 13) has 12 characters and two blanks
    // follow.
    else if (debito.GrupoTributo == QLatin1String("13"))
        c.parte(nomeIncorporacao, incorporacao, u"  ", 14);
    else if (incorporacao.size() == 6)
        c.parte(nomeIncorporacao, QStringView(declaracao.CNPJ).left(8), incorporacao, 14);
    else
        c.parte(nomeIncorporacao, incorporacao, 14);
    // Sheet 30's key ends with the incorporation CNPJ.
    if (nuFicha == QLatin1String("30"))
        return c.resultado();
    // Sheets 31 and 32 use the quota's own number; every other debt sheet uses the debt's quota
    // count.
    if (nuFicha == QLatin1String("31") || nuFicha == QLatin1String("32"))
        c.parte(QStringLiteral("número da quota"), UmDigito(quota.NuQuota), 1);
    else
        c.parte(QStringLiteral("quantidade de quotas"), UmDigito(debito.QtdQuotas), 1);
    return c.resultado();
}
