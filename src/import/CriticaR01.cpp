/*
 * Checks the initial-data record field by field. Each field is cut from r01 by its 1-based start
 * and width and tested through a Campo, which keeps only the field's first failed check. All Campo
 * objects of a call share the local ok flag by reference, and each failure sets ErroGrave. If the
 * CNPJ or the period are not digits, the call returns right after the period checks. Otherwise
 * every field is checked and ContinuaLeitura is cleared at the end if any failed. PeriodoRecusado
 * is also applied to fields 14 and 15.
 */
#include "CriticaR01.h"

#include "ErrosImportacao.h"
#include "NovaDeclaracao.h"
#include "Validacao.h"

namespace {

using Validacao::TipoConteudo;

bool Digitos(const QString& campo)
{
    return TipoConteudo(campo) == 1;
}

bool Um(const QString& valor)
{
    return valor == QLatin1String("1");
}

// The checks of one field, in order: the first that fails writes the field's
// one error row.
class Campo {
public:
    // m_ok refers to the caller's flag, so a failure in any field makes the whole record fail.
    Campo(Importacao& imp, int numero, bool& ok) : m_imp(imp), m_numero(numero), m_ok(ok) {}

    Campo& exige(bool condicao, const char* codigo)
    {
        // Once a check has failed, the later exige calls on the same object do nothing. The order
        // of a chain therefore decides which code is written.
        if (!m_falhou && !condicao) {
            m_falhou = true;
            m_ok = false;
            m_imp.estado.ErroGrave = true;
            GravaErroImportacao(m_imp, m_imp.estado.NumeroSequencia, QStringLiteral("R01"),
                                QString::number(m_numero), QLatin1String(codigo));
        }
        return *this;
    }
    bool falhou() const { return m_falhou; }

private:
    Importacao& m_imp;
    int m_numero;
    bool& m_ok;
    bool m_falhou = false;
};

bool Entre(const QString& valor, const QString& lista)
{
    // An empty value is never accepted, and the list is split on single blanks, so entries must
    // match exactly.
    return !valor.isEmpty() && lista.split(' ').contains(valor);
}

} // namespace

bool PeriodoRecusado(const QString& mofg)
{
    // The year is taken from the first four characters. A non-numeric year reads as 0 and is
    // refused only by the list comparison.
    const int ano = mofg.left(4).toInt();
    return ano == 2014 || (ano == 2015 && mofg != QLatin1String("201512")) || Entre(mofg, QStringLiteral("202110 202111 202112"))
        || ano > 2021;
}

bool R01_Critica_DadosIniciais(Importacao& imp, const QString& r01, const QString& linha)
{
    EstadoImportacao& e = imp.estado;
    e.NumeroSequencia = 2;
    bool ok = true;
    // Positions are 1-based: campo(4, 14) returns the 14 characters starting at index 3.
    const auto campo = [&](int inicio, int tamanho) { return r01.mid(inicio - 1, tamanho); };
    const auto c = [&](int numero) { return Campo(imp, numero, ok); };

    const QString cnpj = campo(4, 14);
    c(2).exige(Digitos(cnpj) && Validacao::ValidaCNPJ(cnpj), "900020");
    const QString mofg = campo(18, 6);
    const QString ano = mofg.left(4);
    const QString mes = mofg.mid(4, 2);
    const int y = ano.toInt();
    // The format check comes first, then the lower bound, the upper bound and the month list, so
    // only the first failing one is reported.
    c(3).exige(Digitos(mofg) && mofg.size() == 6 && Validacao::ValidaData(QStringLiteral("01") + mes + ano), "900020")
        .exige(!(y < 2014 || (y == 2014 && mes.toInt() < 8)), "900016")
        .exige(y <= 2023, "900110")
        .exige(Entre(mes, QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12")), "900015");
    // Every later field depends on the CNPJ and on the year and month parsed from the period, so
    // reading stops here.
    if (!Digitos(cnpj) || !Digitos(mofg)) {
        e.ContinuaLeitura = false;
        return false;
    }

    const QString situacao = campo(24, 1);
    c(4).exige(Digitos(situacao), "900020").exige(Entre(situacao, QStringLiteral("0 1 2 3 4 5 6")), "900135");

    const QString evento = campo(25, 8); // AAAAMMDD
    // Situation "0" requires an all-zero event. Any other situation requires a valid event date in
    // the declared year and month.
    const bool normal = situacao == QLatin1String("0");
    {
        Campo f = c(5);
        if (normal) {
            f.exige(evento == QLatin1String("00000000"), "900150");
        } else {
            const int anoEvento = evento.left(4).toInt();
            // 1, 2 or 3 as the month's last digit, as the original compares it.
            const bool inicioAno = Entre(mes.right(1), QStringLiteral("1 2 3"));
            f.exige(!evento.trimmed().isEmpty() && evento != QLatin1String("00000000"), "900130")
                .exige(Validacao::ValidaData(evento.right(2) + evento.mid(4, 2) + evento.left(4)), "900020");
            // A year mismatch fails whenever the earlier event checks passed. Only the code
            // varies: 900410 when the month ends in 1, 2 or 3 and the event is not in the previous
            // year, and 900420 otherwise.
            if (!f.falhou() && anoEvento != y)
                f.exige(false, inicioAno && anoEvento != y - 1 ? "900410" : "900420");
            f.exige(evento.mid(4, 2) == mes, "900140");
        }
    }

    const QString inicial = campo(33, 4); // DDMM
    // The DDMM value plus the declared year must form a valid date whose month equals the declared
    // month.
    c(6).exige(Validacao::ValidaData(inicial + ano), "900020").exige(inicial.mid(2, 2) == mes, "900140");
    const QString final_ = campo(37, 4);
    {
        Campo f = c(7);
        f.exige(Validacao::ValidaData(final_ + ano), "900020");
        if (normal)
            f.exige(final_ == QStringLiteral("%1").arg(NovaDeclaracao::UltimoDiaMes(y, mes.toInt()), 2, 10, QLatin1Char('0')) + mes,
                    "900160");
        else
            f.exige(final_ == evento.right(2) + evento.mid(4, 2), "900170");
        // Both values are reordered from DDMM to MMDD, so the integers order by month and then by
        // day; the final value may not precede the initial one.
        f.exige((final_.mid(2, 2) + final_.left(2)).toInt() >= (inicial.mid(2, 2) + inicial.left(2)).toInt(), "900120");
    }

    const QString retificadora = campo(41, 1);
    c(8).exige(Digitos(retificadora), "900020").exige(Entre(retificadora, QStringLiteral("0 1")), "900165");
    const QString retificada = campo(42, 12);
    {
        Campo f = c(9);
        f.exige(Digitos(retificada) && retificada.size() == 12, "900020");
        // Value "0" needs twelve zeros and value "1" needs both check digits. Any other value gets
        // only the format check.
        if (retificadora == QLatin1String("0"))
            f.exige(retificada == QString(12, '0'), "900180");
        else if (Um(retificadora))
            f.exige(Validacao::ConfereDVModulo11(retificada, 11, 9) && Validacao::ConfereDVModulo11(retificada, 12, 9),
                    "900020");
    }

    const QString optanteSN = campo(59, 1);
    const QString inativa = campo(61, 1);
    const QString forma = campo(54, 1);
    // The form must be "9" exactly when the inactive or the option mark is "1". The code written
    // depends on which side of that rule failed.
    c(10).exige(Digitos(forma), "900020")
        .exige(Entre(forma, QStringLiteral("0 1 2 3 4 5 8 9")), "900167")
        .exige(Um(inativa) || Um(optanteSN) ? forma == QLatin1String("9") : forma != QLatin1String("9"),
               Um(inativa) || Um(optanteSN) ? "900175" : "900196");
    const QString qualificacao = campo(55, 2);
    c(11).exige(Digitos(qualificacao) && qualificacao.size() == 2, "900020")
        .exige(Entre(qualificacao, QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12")), "900172");
    for (int numero : {12, 13}) {
        // Fields 12 and 13 sit at positions 57 and 58.
        const QString v = campo(45 + numero, 1);
        c(numero).exige(Digitos(v), "900020").exige(Entre(v, QStringLiteral("0 1")), "900165");
    }

    // Older layouts must carry "0" at positions 59 and 60 of the line as read, not of the
    // converted r01.
    const bool antigo = e.Versao < 330;
    const bool recusado = PeriodoRecusado(mofg);
    for (int numero : {14, 15}) {
        const int posicao = 45 + numero;
        const QString v = campo(posicao, 1);
        // Fields 14 and 15 are at positions 59 and 60. A "1" in a period refused by
        // PeriodoRecusado fails with 900202.
        c(numero)
            .exige(!antigo || linha.mid(posicao - 1, 1) == QLatin1String("0"), "900720")
            .exige(Digitos(v), "900020")
            .exige(Entre(v, QStringLiteral("0 1")), "900165")
            .exige(!(Um(v) && recusado), "900202");
    }
    c(16).exige(Digitos(inativa), "900020")
        .exige(Entre(inativa, QStringLiteral("0 1")), "900165")
        .exige(!(Um(inativa) && (y == 2014 || y == 2015)), "900202");
    const QString variacoes = campo(62, 1);
    c(17).exige(Digitos(variacoes), "900020")
        .exige(Entre(variacoes, QStringLiteral("0 1 2 3 4 5")), "900195")
        .exige(!(variacoes != QLatin1String("0") && (Um(inativa) || Um(optanteSN))), "900178");
    // Field 18, positions 63 to 73, must be eleven zeros.
    c(18).exige(campo(63, 11) == QString(11, '0'), "900020");
    const QString regime = campo(74, 1);
    c(19).exige(Digitos(regime), "900020").exige(Entre(regime, QStringLiteral("0 1 2 3 4")), "900192");
    const QString situacaoMes = campo(75, 1);
    c(20).exige(Digitos(situacaoMes), "900020").exige(Entre(situacaoMes, QStringLiteral("1 2 3 4")), "900193");
    const QString opcaoMP = campo(76, 1);
    c(21).exige(Digitos(opcaoMP), "900020")
        .exige(Entre(opcaoMP, QStringLiteral("0 1 2 3 4")), "900192")
        .exige(!(opcaoMP != QLatin1String("0") && y > 2014), "900202")
        .exige(!(opcaoMP != QLatin1String("0") && situacaoMes == QLatin1String("4")
                 && mofg != QLatin1String("201408") && mofg != QLatin1String("201412")),
               "900202");
    // Any failure, including those after the early return point, stops further reading.
    if (!ok)
        e.ContinuaLeitura = false;
    return ok;
}
