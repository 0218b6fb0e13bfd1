#include "ChaveRegistro.h"

#include <QStringList>

namespace {

// The longest key: 70 characters.
constexpr qsizetype TamanhoChave = 70;

class Chave {
public:
    Chave() { m.texto.reserve(TamanhoChave); }

    void parte(const QString& nome, const QString& valor, int largura)
    {
        if (!m.ok())
            return;
        if (valor.size() == largura)
            m.texto += valor;
        else
            m = TextoRegistro::falha(
                QStringLiteral("chave: %1 \"%2\" deveria ter %3 posições").arg(nome, valor).arg(largura));
    }
    TextoRegistro resultado() const { return m; }

private:
    TextoRegistro m;
};

// Formatted "0": blank gives "0", "03" gives "3".
QString UmDigito(const QString& valor)
{
    const QString t = valor.trimmed();
    bool numero = false;
    const qint64 n = t.toLongLong(&numero);
    return t.isEmpty() ? QStringLiteral("0") : numero ? QString::number(n) : t;
}

QString Estabelecimento(const RegistroDebito& debito)
{
    const QString t = debito.CNPJEstabelecimento.trimmed();
    return t.isEmpty() ? QStringLiteral("000000") : t.right(6);
}

// A RET incorporation is stored as the 6 digits after the declarant's root;
// a building-work CEI (group 13) has 12 characters and two blanks follow.
QString IncorporacaoDebito(const RegistroDeclaracao& declaracao, const RegistroDebito& debito)
{
    const QString t = debito.CNPJIncorporacao.trimmed();
    if (t.isEmpty())
        return QStringLiteral("00000000000000");
    if (debito.GrupoTributo == QLatin1String("13"))
        return t + QStringLiteral("  ");
    if (t.size() == 6)
        return declaracao.CNPJ.left(8) + t;
    return t;
}

} // namespace

TextoRegistro Monta_CHAVE_ORX(const QString& nuFicha, const RegistroDeclaracao& declaracao,
                              const RegistroDebito& debito, const RegistroQuota& quota)
{
    Chave c;
    c.parte(QStringLiteral("ficha"), 'R' + nuFicha, 3);
    c.parte(QStringLiteral("CNPJ"), declaracao.CNPJ, 14);
    c.parte(QStringLiteral("mês da declaração"), declaracao.Mofg, 6);
    c.parte(QStringLiteral("situação especial"), declaracao.SituacaoEspecial, 1);
    const QString evento = declaracao.DataEvento.trimmed();
    c.parte(QStringLiteral("data do evento"), evento.isEmpty() ? QStringLiteral("00000000") : evento, 8);
    static const QStringList fichasDeclaracao{"01", "02", "03", "10", "20"};
    if (fichasDeclaracao.contains(nuFicha))
        return c.resultado();

    c.parte(QStringLiteral("grupo do tributo"), debito.GrupoTributo, 2);
    c.parte(QStringLiteral("código da receita"), debito.CoReceita, 6);
    c.parte(QStringLiteral("periodicidade"), debito.Periodicidade, 1);
    c.parte(QStringLiteral("ano de apuração"), debito.AnoApuracao, 4);
    c.parte(QStringLiteral("mês de apuração"), debito.MesApuracao, 2);
    // A previous-quarter debt is stored without a sub-period; its key carries
    // the "00" of every debt without one.
    const QString dia = debito.DiaApuracao.trimmed();
    c.parte(QStringLiteral("dia de apuração"), dia.isEmpty() ? QStringLiteral("00") : dia, 2);
    c.parte(QStringLiteral("estabelecimento"), Estabelecimento(debito), 6);
    if (nuFicha == QLatin1String("30")) {
        const QString t = debito.CNPJIncorporacao.trimmed();
        c.parte(QStringLiteral("CNPJ de incorporação"), t.isEmpty() ? QStringLiteral("00000000000000") : t, 14);
        return c.resultado();
    }
    c.parte(QStringLiteral("CNPJ de incorporação"), IncorporacaoDebito(declaracao, debito), 14);
    if (nuFicha == QLatin1String("31") || nuFicha == QLatin1String("32"))
        c.parte(QStringLiteral("número da quota"), UmDigito(quota.NuQuota), 1);
    else
        c.parte(QStringLiteral("quantidade de quotas"), UmDigito(debito.QtdQuotas), 1);
    return c.resultado();
}
