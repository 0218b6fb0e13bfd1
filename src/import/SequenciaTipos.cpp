/*
 * Keeps a rolling string of two-character record codes and checks each new record against it. The
 * checks cover single header, R01, R02 and R03 records, R01's flags, the opening order, the
 * allowed predecessors and rules tied to the current debt. Count failures and the R01 flag stop
 * early. The later rules all run, so one record may write several errors or show several boxes.
 */
#include "SequenciaTipos.h"

#include "ErrosImportacao.h"
#include "Mensagens.h"

namespace {

// A previous code from primeiro to ultimo is allowed. pai and permitidos are only the texts of
// message 900055. R30 has two ranges, 20 to 25 and 30 to 32.
struct Predecessores {
    int primeiro;
    int ultimo;
    const char* pai;
    const char* permitidos;
};

// Allowed previous codes by current code, numeric ranges: a credit follows
// its debt or the credits before it; a quota follows a previous-quarter debt
// or another quota.
const QHash<int, QVector<Predecessores>> TabelaPredecessores = {
    {11, {{10, 11, "R10", "R11"}}},
    {12, {{10, 12, "R10", "R11, R12"}}},
    {14, {{10, 14, "R10", "R11, R12, R14"}}},
    {15, {{10, 15, "R10", "R11, R12, R14, R15"}}},
    {16, {{10, 16, "R10", "R11, R12, R14, R15, R16"}}},
    {21, {{20, 21, "R20", "R21"}}},
    {22, {{20, 22, "R20", "R21, R22"}}},
    {24, {{20, 24, "R20", "R21, R22, R24"}}},
    {25, {{20, 25, "R20", "R21, R22, R24, R25"}}},
    {30, {{20, 25, "R20", "R21, R22, R24, R25, R30, R31, R32"}, {30, 32, "R20", "R21, R22, R24, R25, R30, R31, R32"}}},
    {31, {{30, 31, "R30", "R31"}}},
    {32, {{30, 32, "R30", "R31, R32"}}},
};

QStringView Slot(const QString& sequencia, int n)
{
    // Slot n covers characters 2n-2 and 2n-1. Slot 1 is the header's "AV".
    return QStringView(sequencia).mid((n - 1) * 2, 2);
}

const QStringList DebitosCreditosMes = QStringLiteral("10 11 12 14 15 16").split(' ');
const QStringList CreditosMes = QStringLiteral("11 12 14 15 16").split(' ');
const QStringList MesesTrimestrais = QStringLiteral("03 06 09 12").split(' ');
const QStringList RegistrosTrimestreAnterior = QStringLiteral("20 21 22 24 25 30 31 32").split(' ');

bool Entre(const QString& codigo, const QStringList& lista)
{
    return lista.contains(codigo);
}

// Counts: none shows the box, more than one writes the row.
bool ConfereContagem(Importacao& imp, const QString& codigo, const QString& tipo, const QString& faltando)
{
    const int n = ContaTipoRegistro(imp.estado.SequenciaTipos, codigo);
    // Missing records show a box rather than an ERRO row: 900040 for the header, and 900050 naming
    // the record otherwise.
    if (n == 0) {
        if (faltando.isEmpty())
            imp.mensagens.Mensagem(QStringLiteral("900040"), Estilo::Critico);
        else
            imp.mensagens.Mensagem(QStringLiteral("900050"), Estilo::Critico, {faltando});
        return false;
    }
    if (n > 1) {
        GravaErroImportacao(imp, imp.estado.NumeroSequencia, tipo, QStringLiteral("1"), QStringLiteral("900060"));
        return false;
    }
    return true;
}

bool ConferePredecessor(Importacao& imp, const QString& codigo)
{
    const QString& seq = imp.estado.SequenciaTipos;
    const auto regras = TabelaPredecessores.constFind(codigo.toInt());
    // Codes without rules pass, and so does a window holding fewer than two codes.
    if (regras == TabelaPredecessores.constEnd() || seq.size() < 4)
        return true;
    // The previous code is the next-to-last slot. In "AV0102031011" it is "10", so R11 after R10
    // passes.
    const int anterior = QStringView(seq).mid(seq.size() - 4, 2).toInt();
    for (const Predecessores& p : *regras)
        if (anterior >= p.primeiro && anterior <= p.ultimo)
            return true;
    // The message always uses the first rule's texts; both of R30's rules share the same texts
    // anyway.
    const Predecessores& p = regras->first();
    imp.mensagens.Mensagem(QStringLiteral("900055"), Estilo::Critico,
                           {QStringLiteral("R") + codigo, QLatin1String(p.pai), QLatin1String(p.permitidos)});
    return false;
}

} // namespace

void AcrescentaSequencia(QString& sequencia, const QString& codigo)
{
    // For example, "AV0102031011" plus "12": remove drops "10", giving "AV01020311", and the
    // append gives "AV0102031112".
    if (sequencia.size() >= 12) {
        sequencia.remove(8, 2);
        sequencia.truncate(10);
    }
    sequencia += codigo.left(2);
}

int ContaTipoRegistro(const QString& sequencia, const QString& codigo)
{
    // Codes of any other length count as 0.
    if (codigo.size() != 2)
        return 0;
    // Every record asks four times: characters, not string compares.
    int n = 0;
    // Stepping by two keeps a match inside one slot, so "01" straddling "1011" is not counted.
    for (qsizetype i = 0; i + 1 < sequencia.size(); i += 2)
        if (sequencia[i] == codigo[0] && sequencia[i + 1] == codigo[1])
            ++n;
    return n;
}

bool Critica_Sequencia(Importacao& imp, const QString& codigo)
{
    EstadoImportacao& e = imp.estado;
    const auto erro = [&](const char* mensagem) {
        GravaErroImportacao(imp, e.NumeroSequencia, QStringLiteral("R") + codigo, QStringLiteral("1"),
                            QLatin1String(mensagem));
    };
    // Each count runs even after an earlier one failed, because ok stays on the right of &&, so
    // every missing or repeated record is reported.
    bool ok = ConfereContagem(imp, CodigoHeader, QStringLiteral("HEADER"), {});
    ok = ConfereContagem(imp, QStringLiteral("01"), QStringLiteral("R01"), QStringLiteral("R01")) && ok;
    ok = ConfereContagem(imp, QStringLiteral("02"), QStringLiteral("R02"), QStringLiteral("R02")) && ok;
    // R03 is not required while the code is 01 or 02, since those precede R03.
    if (codigo != QLatin1String("01") && codigo != QLatin1String("02"))
        ok = ConfereContagem(imp, QStringLiteral("03"), QStringLiteral("R03"), QStringLiteral("R03")) && ok;

    const QStringView r01 = e.RegistroR01;
    // When R01's character 61 is "1", monthly debts and credits R10 to R16 are refused.
    if (r01.mid(60, 1) == QLatin1String("1") && Entre(codigo, DebitosCreditosMes)) {
        erro("900036");
        ok = false;
    }
    // Count failures and the R01 flag stop the checks here, before the order rules run.
    if (!ok) {
        e.ContinuaLeitura = false;
        return false;
    }

    const QString& seq = e.SequenciaTipos;
    // Once six codes are held, the first four must be the header, R01, R02 and R03, so
    // "AV0103020310" fails.
    if (seq.size() == 12
        && !(Slot(seq, 1) == CodigoHeader && Slot(seq, 2) == QLatin1String("01") && Slot(seq, 3) == QLatin1String("02")
             && Slot(seq, 4) == QLatin1String("03"))) {
        imp.mensagens.Mensagem(QStringLiteral("900050"), Estilo::Critico, {QStringLiteral("R") + codigo});
        ok = false;
    }
    if (!ConferePredecessor(imp, codigo))
        ok = false;
    // While the current debt has a quota balance, monthly credits are refused.
    if (e.DebitoAtual.SaldoQuotas && Entre(codigo, CreditosMes)) {
        erro("900085");
        ok = false;
    }
    if (e.DebitoAtual.GrupoTributo == QLatin1String("10") && codigo == QLatin1String("15")) {
        erro("900045");
        ok = false;
    }
    // The month is the last two of R01's characters 18 to 23: "201606" gives "06", a quarter-end
    // month.
    const QStringView mes = r01.mid(17, 6).right(2);
    const bool mesTrimestral = MesesTrimestrais.contains(mes) && !mes.isEmpty();
    // Previous-quarter records are refused in two cases. The first is a month that is not a
    // quarter end while R01's character 24 is "0". The second is R01's character 59 being "1"
    // while the month is not "03".
    const bool semTrimestre = (!mesTrimestral && r01.mid(23, 1) == QLatin1String("0"))
        || (r01.mid(58, 1) == QLatin1String("1") && mes != QLatin1String("03"));
    if (semTrimestre && Entre(codigo, RegistrosTrimestreAnterior)) {
        erro("900035");
        ok = false;
    }
    if (!ok)
        e.ContinuaLeitura = false;
    return ok;
}
