/*
 * Checks the key fields of debt records. ChaveR10 parses group, code, periodicity and year from
 * the earlier fields and keeps them, so the rules of later fields can depend on them;
 * CriticaChaveR20 does the same inline. When field 6 fails, the group becomes "00", so later rules
 * run as for no group. The period fields 8 to 11 go in order and stop at the record's first error.
 * Fields 12 to 14 are checked whatever happened before. Code facts come from KwdPorReceita4,
 * Tributos and ReceitaDoGrupo in EstadoImportacao.
 */
#include "CriticaChaveDebito.h"

#include "CNPJDebito.h"
#include "ContextoDebitos.h"
#include "PeriodoDebito.h"
#include "ReceitasImportacao.h"
#include "RetornaDados.h"
#include "TrimAnterior.h"
#include "Validacao.h"

namespace {

using Validacao::TipoConteudo;

// What the TRIBUTO look-ups of field 7 found.
struct Receita {
    bool kwd3 = false;          // the first row of the 4 digits has In_KWD 3
    bool doGrupo = false;       // a row of the 4 digits is of the record's group
    bool existe = false;        // a row begins with the 6 digits
    QString periodicidade;
};

Receita LeReceita(EstadoImportacao& e, const QString& codigo, const QString& grupo)
{
    Receita r;
    // Only the first 4 characters index KwdPorReceita4; a code with no entry gets an empty value,
    // which is not "3".
    r.kwd3 = e.KwdPorReceita4.value(codigo.left(4)) == QLatin1String("3");
    r.doGrupo = ReceitaDoGrupo(e, codigo, grupo);
    const auto t = e.Tributos.constFind(codigo);
    r.existe = t != e.Tributos.constEnd();
    // periodicidade stays empty for a code without an entry, so the periodicity test of field 8
    // then fails.
    if (r.existe)
        r.periodicidade = t->In_Periodicidade;
    return r;
}

class ChaveR10 {
public:
    explicit ChaveR10(ChaveRegistro& chave) : c(chave) {}

    void critica()
    {
        const QString f6 = c.campo(6).toString();
        // Field 6 must be 2 digits from 01 to 13.
        const bool grupoOk = !CampoChave(c, 6)
                                  .exige(DigitosChave(f6, 2), "900020")
                                  .exige(f6.toInt() >= 1 && f6.toInt() <= 13, "900250")
                                  .falhou();
        grupo = grupoOk ? f6 : QStringLiteral("00");
        codigo = c.campo(7).toString();
        // A code ending in 10 is variation 10; with group 01 or 05 it relaxes the year and quarter
        // rules below.
        variacao10 = codigo.right(2) == QLatin1String("10");
        grupo0105var10 = (grupo == QLatin1String("01") || grupo == QLatin1String("05")) && variacao10;
        receita();
        // periodo runs only while fields 6 and 7 have written no error, since its rules rely on
        // their group, code and periodicity.
        if (c.erros() == 0)
            periodo();
        estabelecimento();
        incorporada();
        CampoChave(c, 14).exige(DigitosChave(c.campo(14), 1), "900020");
    }

private:
    void receita()
    {
        CampoChave f(c, 7);
        // Format and check digit come first, so the look-ups run only on a well-formed code.
        f.exige(DigitosChave(codigo, 6), "900020").exige(Validacao::ConfereDVReceita(codigo.left(4)), "900890");
        if (f.falhou())
            return;
        const Receita r = LeReceita(c.imp.estado, codigo, grupo);
        periodicidadeReceita = r.periodicidade;
        // Only the first failing look-up writes: In_KWD 3 first, then the group, then existence.
        f.exige(!r.kwd3, "900280").exige(r.doGrupo, "900290").exige(r.existe, "900890");
    }

    // Fields 8 to 11, each only while the record has no error.
    void periodo()
    {
        // p is upper-cased before every test, so "m" and "M" are the same periodicity.
        p = c.campo(8).toString().toUpper();
        CampoChave(c, 8)
            .exige(p.trimmed().size() == 1 && TipoConteudo(p) == 3, "900020")
            .exige(NaLista(p, QLatin1StringView("D S X Q M B T U E A")), "900070")
            .exige(p == periodicidadeReceita, "900090");
        if (c.erros() != 0)
            return;
        const QString f9 = c.campo(9).toString();
        // y is parsed before the year is tested; a non-digit year gives 0, but it fails the first
        // test and periodo stops there.
        y = f9.toInt();
        CampoChave ano(c, 9);
        ano.exige(TipoConteudo(f9) == 1, "900690").exige(f9.size() == 4, "900020");
        if (!ano.falhou())
            regrasAno(ano);
        if (c.erros() != 0)
            return;
        const QString f10 = c.campo(10).toString();
        CampoChave mes(c, 10);
        // Month 00 passes here; whether 00 is allowed is left to regrasMes.
        mes.exige(DigitosChave(f10, 2), "900020").exige(f10.toInt() <= 12, "900510");
        if (!mes.falhou())
            regrasMes(mes, f10.trimmed());
        if (c.erros() != 0)
            return;
        const QString f11 = c.campo(11).toString();
        CampoChave dia(c, 11);
        dia.exige(DigitosChave(f11, 2), "900020").exige(f11.toInt() <= 31, "900300");
        if (!dia.falhou())
            regrasDia(dia, f10.trimmed(), f11.trimmed());
    }

    void regrasAno(CampoChave& f)
    {
        const int d = c.anoDeclaracao();
        // With group 01 or 05 and variation 10, any year up to the declaration's passes.
        if (grupo0105var10) {
            f.exige(y <= d, "900436");
        } else if (p == QLatin1String("A")) {
            // Annual periodicity: a non-normal declaration whose month ends in 1, 2 or 3 allows
            // its year or the one before; a normal declaration needs the previous year.
            if (!c.declaracaoNormal()) {
                // Months 11 and 12 also end in 1 or 2.
                if (NaLista(c.mesDeclaracao().right(1), QLatin1StringView("1 2 3")))
                    f.exige(y == d || y == d - 1, "900410");
                else
                    f.exige(y == d, "900420");
            } else {
                f.exige(y == d - 1, "900430");
            }
        } else {
            // Other periodicities need the declaration's year. A quarterly one in a normal
            // declaration also needs a declaration month of 03, 06, 09 or 12, unless the code is
            // variation 10.
            f.exige(y == d, "900450")
                .exige(p != QLatin1String("T") || !c.declaracaoNormal() || variacao10
                           || NaLista(c.mesDeclaracao(), QLatin1StringView("03 06 09 12")),
                       "900440");
        }
    }

    void regrasMes(CampoChave& f, const QString& mes)
    {
        const QString m = c.mesDeclaracao().toString();
        // The month as three digits, for the periods counted in it.
        const auto tres = [&] { return QStringLiteral("%1").arg(mes.toInt(), 3, 10, QLatin1Char('0')); };
        if (p == QLatin1String("T")) {
            // Outside the group 01/05 variation 10 case, field 10 must be the declaration month's
            // quarter; e.g. month 05 needs "02".
            if (!grupo0105var10)
                f.exige(mes == TrimestreDoMes(m.toInt()), "900376");
            else if (y == c.anoDeclaracao())
                f.exige(mes.toInt() <= TrimestreDoMes(m.toInt()).toInt(), "900393");
            else
                f.exige(NaLista(mes, QLatin1StringView("01 02 03 04")), "900395");
        } else if (p == QLatin1String("A")) {
            f.exige(mes == QLatin1String("00"), "900370");
        } else if (p == QLatin1String("B")) {
            f.exige(NaLista(tres(), QLatin1StringView("001 002 003 004 005 006")), "900378");
        } else if (p == QLatin1String("U")) {
            f.exige(NaLista(tres(), QLatin1StringView("001 002 003")), "900374");
        } else if (p == QLatin1String("E")) {
            f.exige(NaLista(tres(), QLatin1StringView("001 002")), "900372");
        } else {
            // Every other periodicity needs the declaration's month itself.
            f.exige(mes == m, "900390");
        }
    }

    void regrasDia(CampoChave& f, const QString& mes, const QString& dia)
    {
        const QString inicio = c.inicioPeriodo();
        const QString fim = c.fimPeriodo();
        const int n = dia.toInt();
        if (p == QLatin1String("D")) {
            // Daily: the date must be valid and the day inside the period's DD bounds; e.g. a
            // period of 0105 to 1505 allows days 01 to 15.
            f.exige(Validacao::ValidaData(dia + mes + QString::number(y)), "900310")
                .exige(n >= inicio.left(2).toInt() && n <= fim.left(2).toInt(), "900315");
        } else if (p == QLatin1String("S")) {
            semanas(mes, dia);
        } else if (p == QLatin1String("X")) {
            f.exige(NaLista(dia, QLatin1StringView("01 02 03")), "900340")
                .exige(n >= RetornaDecendio(inicio).toInt() && n <= RetornaDecendio(fim).toInt(), "900345");
        } else if (p == QLatin1String("Q")) {
            f.exige(NaLista(dia, QLatin1StringView("01 02")), "900350")
                .exige(n >= RetornaQuinzena(inicio).toInt() && n <= RetornaQuinzena(fim).toInt(), "900355");
        } else {
            // Monthly and longer periodicities need day 00.
            f.exige(dia == QLatin1String("00"), "900360");
        }
    }

    void semanas(const QString& mes, const QString& semana)
    {
        // In groups 02 and 04 of a normal declaration, week 05 of a month without a fifth week
        // writes a row carrying the next month's name. The list test of field 11 still runs
        // afterwards.
        if ((grupo == QLatin1String("02") || grupo == QLatin1String("04")) && c.declaracaoNormal()
            && semana == QLatin1String("05") && PeriodoDebito::SemQuintaSemana(y, mes.toInt())) {
            QString proximo;
            if (!c.consulta(QStringLiteral("SELECT No_NoMes FROM CB_PAMES WHERE In_Mes = ?"),
                            {QStringLiteral("%1").arg(mes.toInt() % 12 + 1, 2, 10, QLatin1Char('0'))}, proximo))
                return;
            c.erro(11, "900400", proximo);
        }
        if (semana == QLatin1String("06"))
            CampoChave(c, 11).exige(!c.declaracaoNormal() && c.declaracao(5).right(2).toInt() >= 30, "900320");
        else
            CampoChave(c, 11).exige(NaLista(semana, QLatin1StringView("01 02 03 04 05")), "900330");
    }

    void estabelecimento()
    {
        const QString f12 = c.campo(12).toString();
        const bool filiais = grupo == QLatin1String("03") || grupo == QLatin1String("09");
        CampoChave f(c, 12);
        f.exige(DigitosChave(f12, 6), "900020");
        if (f.falhou())
            return;
        // "000000" means no establishment, which groups 03 and 09 may not use. Any other value
        // needs one of those groups and a valid CNPJ made of the declarant's 8-character root plus
        // these 6 characters.
        if (f12 == QLatin1String("000000"))
            f.exige(!filiais, "900480");
        else
            f.exige(filiais, "900460").exige(Validacao::ValidaCNPJ(c.cnpjDeclarante().left(8) + f12), "900466");
    }

    void incorporada()
    {
        const QString f13 = c.campo(13).toString();
        const QString t = f13.trimmed();
        // zeros needs exactly 12 or 14 zeros once trimmed; an empty field is not zeros.
        const bool zeros = (t.size() == 12 || t.size() == 14) && t.count(QLatin1Char('0')) == t.size();
        CampoChave f(c, 13);
        f.exige(!t.isEmpty() && t != QLatin1String("000000000000"), "900020")
            .exige(t.size() == 12 || t.size() == 14, "900020")
            .exige(TipoConteudo(t.size() == 14 ? f13 : f13.left(12)) == 1, "900020");
        if (f.falhou())
            return;
        const bool cei = ReceitaComCEI(codigo);
        // Outside group 10, a code without CEI needs zeros.
        if (grupo != QLatin1String("10") && !cei) {
            f.exige(zeros, "900465");
            return;
        }
        const auto tributo = c.imp.estado.Tributos.constFind(codigo);
        // A code with no entry in Tributos ends the field's tests without a row.
        if (tributo == c.imp.estado.Tributos.constEnd())
            return;
        const bool scp = tributo->In_Debito_SCP == 1 || tributo->In_Debito_SCP == 2;
        // Zeros are allowed only when In_Debito_SCP is neither 1 nor 2 and the code has no CEI.
        if (zeros) {
            f.exige(!scp && !cei, "900478");
            return;
        }
        // The argument shows the code as its first 4 digits, a dash and the last 2; e.g. "123456"
        // becomes "1234-56".
        f.exige(scp || cei, "900475", codigo.left(4) + '-' + codigo.mid(4, 2));
        if (grupo == QLatin1String("10"))
            f.exige(Validacao::ValidaCNPJ(t), "900466");
        else if (grupo == QLatin1String("13"))
            f.exige(Validacao::ValidaCEI(t), "900466");
        // Reached only if the tests above passed, since the chain writes once; the value may not
        // equal the declarant's own CNPJ.
        f.exige(t != c.cnpjDeclarante(), "900485");
    }

    ChaveRegistro& c;
    QString grupo;
    QString codigo;
    QString periodicidadeReceita;
    QString p;
    int y = 0;
    bool variacao10 = false;
    bool grupo0105var10 = false;
};

} // namespace

void CriticaChaveR10(ChaveRegistro& chave)
{
    ChaveR10(chave).critica();
}

void CriticaChaveR20(ChaveRegistro& c)
{
    const QString f6 = c.campo(6).toString();
    // Field 6 must be 2 digits, either 01 or 05.
    const bool grupoOk = !CampoChave(c, 6)
                              .exige(DigitosChave(f6, 2), "900020")
                              .exige(f6 == QLatin1String("01") || f6 == QLatin1String("05"), "900255")
                              .falhou();
    const QString grupo = grupoOk ? f6 : QStringLiteral("00");

    const QString codigo = c.campo(7).toString();
    CampoChave formato(c, 7);
    formato.exige(DigitosChave(codigo, 6), "900020").exige(Validacao::ConfereDVReceita(codigo.left(4)), "900020");
    bool codigoOk = !formato.falhou();
    Receita r;
    if (codigoOk) {
        r = LeReceita(c.imp.estado, codigo, grupo);
        // antes lets codigoOk reflect any row field 7 writes below, from either branch.
        const int antes = c.erros();
        // In_KWD 3 writes directly, so the tests after it still run and may add more rows for
        // field 7.
        if (r.kwd3)
            c.erro(7, "900280");
        else
            CampoChave(c, 7).exige(r.doGrupo, "900290").exige(r.existe, "900890");
        if (r.existe) {
            // Each exclusion is its own CampoChave, independent of the look-up rows above.
            CampoChave(c, 7).exige(!NaLista(codigo, QLatin1StringView("208902 208909 562502 562509")), "900810");
            CampoChave(c, 7).exige(codigo.right(2) != QLatin1String("10"), "900810");
        }
        codigoOk = c.erros() == antes;
    }

    // Field 8 is checked only when group and code are good; it must be T and match the code's
    // periodicity.
    if (grupoOk && codigoOk) {
        const QString p = c.campo(8).toString().toUpper();
        CampoChave(c, 8)
            .exige(p.trimmed().size() == 1 && Validacao::TipoConteudo(p) == 3, "900020")
            .exige(p == QLatin1String("T"), "900075")
            .exige(p == r.periodicidade, "900090");
    }

    const TrimestreAnterior anterior = TrimestreAnteriorDe(c.declaracao(3).toString());
    // When the previous quarter is 4, a wrong year writes 900700 instead of 900780.
    const bool primeiroTrimestre = anterior.trimestre == 4;
    const QString f9 = c.campo(9).toString();
    CampoChave(c, 9)
        .exige(DigitosChave(f9, 4), "900690")
        .exige(primeiroTrimestre || f9 == anterior.ano, "900780")
        .exige(!primeiroTrimestre || f9 == anterior.ano, "900700");

    const QString f10 = c.campo(10).toString();
    const int trimestre = f10.toInt();
    // When the previous quarter is 4, any other quarter writes 900830 before the general test of
    // 900840 can.
    CampoChave(c, 10)
        .exige(DigitosChave(f10, 2), "900020")
        .exige(trimestre >= 1 && trimestre <= 4, "900515")
        .exige(!primeiroTrimestre || trimestre == 4, "900830")
        .exige(trimestre == anterior.trimestre, "900840");

    // Fields 11, 13 and 14 get only format tests, and field 12 none.
    CampoChave(c, 11).exige(DigitosChave(c.campo(11), 2), "900020");
    const QString f13 = c.campo(13).toString();
    CampoChave(c, 13).exige(f13.size() == 14 && Validacao::TipoConteudo(f13) == 1, "900020");
    CampoChave(c, 14).exige(DigitosChave(c.campo(14), 1), "900020");
}
