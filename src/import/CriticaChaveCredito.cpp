/*
 * Checks key fields 6 to 14 of records that hang from a debt against DebitoAtual, which must
 * already hold that debt. Most fields go through a CampoChave, so only their first failed test
 * writes a row. In a credit, field 6 can write two rows. Field 13 of a credit has its own rules in
 * Incorporada, which depend on the group and on the code's In_Debito_SCP in Tributos.
 */
#include "CriticaChaveCredito.h"

#include "CNPJDebito.h"
#include "ContextoDebitos.h"
#include "Validacao.h"

namespace {

bool Zeros(QStringView texto)
{
    // An empty text does not count as zeros.
    return !texto.isEmpty() && texto.count(QLatin1Char('0')) == texto.size();
}

// Field 13 of a credit: the incorporated entity the debt allows.
void Incorporada(ChaveRegistro& c, QStringView grupo)
{
    const RegistroDebito& debito = c.imp.estado.DebitoAtual;
    const QStringView f13 = c.campo(13);
    const QStringView t = f13.trimmed();
    CampoChave f(c, 13);
    // The three format tests share one code. For 14 characters the digit test covers the whole
    // field, otherwise only its first 12 characters as written.
    f.exige(!t.isEmpty() && t != QLatin1String("000000000000"), "900020")
        .exige(t.size() == 12 || t.size() == 14, "900020")
        .exige(Validacao::TipoConteudo(t.size() == 14 ? f13 : f13.left(12)) == 1, "900020");
    if (f.falhou())
        return;
    // Outside groups 10 and 13 the field must be all zeros.
    if (grupo != QLatin1String("10") && grupo != QLatin1String("13")) {
        f.exige(Zeros(t), "900605");
        return;
    }
    // In groups 10 and 13, zeros pass with no further test.
    if (Zeros(t))
        return;
    f.exige(Validacao::ValidaCNPJouCEI(t.toString()), "900020");
    const QString codigo = c.campo(7).trimmed().toString();
    const auto tributo = c.imp.estado.Tributos.constFind(codigo);
    // After a failed CNPJ or CEI test, or when the code has no entry in Tributos, the comparison
    // with the debt is skipped.
    if (f.falhou() || tributo == c.imp.estado.Tributos.constEnd())
        return;
    // The field matches when either its untrimmed or trimmed form equals the value.
    const auto igual = [&](QStringView valor) { return f13 == valor || t == valor; };
    switch (tributo->In_Debito_SCP) {
    case 1:
        f.exige(igual(debito.CNPJIncorporacao) || igual(debito.CNPJIncorporacaoAparado), "900605");
        break;
    case 2:
        // For In_Debito_SCP 2, the debt's value is placed after the first 8 characters of the
        // declarant's CNPJ.
        f.exige(igual(c.cnpjDeclarante().left(8) + debito.CNPJIncorporacao)
                    || igual(debito.CNPJIncorporacaoAparado),
                "900605");
        break;
    default:
        // Any other In_Debito_SCP passes only when ReceitaComCEI holds for the code.
        f.exige(ReceitaComCEI(codigo), "900605");
    }
}

} // namespace

void CriticaChaveCreditoDebito(ChaveRegistro& c)
{
    const RegistroDebito& debito = c.imp.estado.DebitoAtual;
    const bool r16 = c.tipo() == QLatin1String("R16");
    // Field 6 is compared as written, untrimmed.
    const bool grupoOk = c.campo(6) == debito.GrupoTributo;
    if (!grupoOk)
        c.erro(6, "900540");
    // An R16 also needs the debt's group to be "09", whatever field 6 holds.
    if (r16 && debito.GrupoTributo != QLatin1String("09"))
        c.erro(6, "901010");
    const QStringView codigo = c.campo(7).trimmed();
    CampoChave(c, 7)
        .exige(codigo == debito.CoReceita, "900550")
        .exige(!r16 || NaLista(codigo, QLatin1StringView("874101 933101")), "901050");
    CampoChave(c, 8).exige(c.campo(8).toString().toUpper() == debito.Periodicidade, "900560");
    CampoChave(c, 9).exige(c.campo(9).trimmed() == debito.AnoApuracao, "900590");
    CampoChave(c, 10).exige(c.campo(10).trimmed() == debito.MesApuracao, "900580");
    CampoChave(c, 11).exige(c.campo(11).trimmed() == debito.DiaApuracao, "900570");
    const QStringView f12 = c.campo(12);
    if (NaLista(debito.GrupoTributo, QLatin1StringView("03 09")))
        CampoChave(c, 12).exige(f12 == debito.CNPJEstabelecimento, "900600");
    else
        CampoChave(c, 12).exige(f12 == QLatin1String("000000"), "900020");
    // A wrong group is passed as "00", so Incorporada treats it as outside groups 10 and 13 and
    // requires zeros.
    Incorporada(c, grupoOk ? c.campo(6) : QStringView(u"00"));
    CampoChave(c, 14).exige(c.campo(14) == QLatin1String("0"), "900720");
}

void CriticaChaveTrimestreAnterior(ChaveRegistro& c)
{
    const EstadoImportacao& e = c.imp.estado;
    const RegistroDebito& debito = e.DebitoAtual;
    CampoChave(c, 6).exige(c.campo(6) == debito.GrupoTributo, "900920");
    CampoChave(c, 7).exige(c.campo(7).trimmed() == debito.CoReceita, "900930");
    CampoChave(c, 8).exige(c.campo(8).toString().toUpper() == debito.Periodicidade, "900950");
    CampoChave(c, 9).exige(c.campo(9).trimmed() == debito.AnoApuracao, "900990");
    CampoChave(c, 10).exige(c.campo(10).trimmed() == debito.MesApuracao, "900980");
    // These records need zeros in the day and establishment fields.
    CampoChave(c, 11).exige(c.campo(11) == QLatin1String("00"), "900720");
    CampoChave(c, 12).exige(c.campo(12) == QLatin1String("000000"), "900720");
    const QStringView f13 = c.campo(13);
    // Field 13 must be 14 digits, and then all of them zeros.
    CampoChave(c, 13)
        .exige(f13.size() == 14 && Validacao::TipoConteudo(f13) == 1, "900020")
        .exige(Zeros(f13), "900720");
    const QStringView tipo = c.tipo();
    const QStringView f14 = c.campo(14);
    // Only R30, R31 and R32 get a field 14 test; R30's value is tested against the list "1 2 3",
    // R31 and R32 against the current quota's number.
    if (tipo == QLatin1String("R30"))
        CampoChave(c, 14).exige(NaLista(f14, QLatin1StringView("1 2 3")), "900800");
    else if (tipo == QLatin1String("R31") || tipo == QLatin1String("R32"))
        CampoChave(c, 14).exige(f14 == e.QuotaAtual.NuQuota, "901180");
}
