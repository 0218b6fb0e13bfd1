/*
 * Provides credit checks on record fields: code-list membership, the matching DARF codes, and
 * period, DComp and DARF total helpers. Periods are YYYYMMDD strings. janelaPeriodo turns a debt
 * period and a periodicity letter into a start and end date, and ConferePeriodoDarf compares a
 * DARF's period with that window as text. ConfereDComp validates a DComp number's length, check
 * digits and fixed positions, and returns one message code or an empty string.
 */
#include "ConferenciasCredito.h"

#include "ExecucaoVerificacao.h"
#include "Validacao.h"

#include <QStringList>
#include <optional>

namespace {

// These lists hold four-digit codes, while the P lists hold six-digit codes with their two-digit
// suffix.
const QStringList Estimativa{"0220", "1599", "2030", "2089", "2319", "2362", "2372", "2390",
                             "2430", "2456", "2469", "2484", "5625", "6012", "6758", "6773"};
const QStringList Deposito{"7429", "7431", "7389", "7444", "7460", "7485", "7512",
                           "7498", "8047", "1947", "1994", "2300", "3300", "0868"};
const QStringList P1{"022001", "022008", "159901", "337301", "337308"};
const QStringList P2{"231901", "236201", "236208", "599301", "599308"};
const QStringList P3{"239001", "243001", "243008", "245601", "245608"};
const QStringList P4{"023101", "050701", "322501", "331701", "908601"};
// P20 holds the codes of P1 to P4 together with 239001 and its related codes.
const QStringList P20{"022001", "022008", "023101", "050701", "159901", "231901", "236201",
                      "236208", "239001", "243001", "243008", "245601", "245608", "322501",
                      "331701", "337301", "337308", "599301", "599308", "908601"};
const QStringList DarfP1{"9004", "9020", "9045"};
const QStringList DarfP2{"9017", "9032", "9058"};
const QStringList DarfP3{"9344", "9360", "9372"};

// A value outside the enum falls back to P20.
const QStringList& codigos(ListaCodigos lista)
{
    switch (lista) {
    case ListaCodigos::Estimativa: return Estimativa;
    case ListaCodigos::Deposito: return Deposito;
    case ListaCodigos::P1: return P1;
    case ListaCodigos::P2: return P2;
    case ListaCodigos::P3: return P3;
    case ListaCodigos::P4: return P4;
    case ListaCodigos::P20: return P20;
    }
    return P20;
}

QString doisDigitos(int n)
{
    // Pads to at least two digits, so 3 gives "03"; wider numbers are left unchanged.
    return QString::number(n).rightJustified(2, '0');
}

QString quatroDigitos(int n)
{
    return QString::number(n).rightJustified(4, '0');
}

// February has 29 days in any year divisible by 4; other months as the
// month table says.
QString ultimoDia(ExecucaoVerificacao& e, int ano, int mes)
{
    if (mes == 2 && ano % 4 == 0)
        return QStringLiteral("29");
    return e.ultimoDiaDoMes(doisDigitos(mes));
}

struct Janela {
    QString inicio;
    QString fim;
};

// Returns nothing when the year is not four digits or the letter is unknown. For "T" the month
// field is the quarter: "20230200" gives 20230401 to 20230630. For "Q" day "01" means the first
// half of the month, otherwise the second. For "X" days "01" and "02" pick the first two tenths of
// the month, otherwise the last. For "S" the window runs from the start of the previous month to
// the end of the next.
std::optional<Janela> janelaPeriodo(ExecucaoVerificacao& e, const QString& periodo, const QString& p)
{
    bool anoOk = false;
    const int ano = periodo.left(4).toInt(&anoOk);
    const int mes = periodo.mid(4, 2).toInt();
    const QString dia = periodo.mid(6, 2);
    // Checking the size catches periods shorter than four characters, which toInt alone could
    // still accept.
    if (!anoOk || periodo.left(4).size() != 4)
        return std::nullopt;
    const QString a = quatroDigitos(ano);
    if (p == QLatin1String("A"))
        return Janela{a + QStringLiteral("0101"), a + QStringLiteral("1231")};
    if (p == QLatin1String("D"))
        return Janela{periodo, periodo};
    if (p == QLatin1String("T")) {
        if (mes < 1 || mes > 4)
            return std::nullopt;
        return Janela{a + doisDigitos(3 * mes - 2) + QStringLiteral("01"),
                      a + doisDigitos(3 * mes) + ultimoDia(e, ano, 3 * mes)};
    }
    if (mes < 1 || mes > 12)
        return std::nullopt;
    const QString m = a + doisDigitos(mes);
    if (p == QLatin1String("M"))
        return Janela{m + QStringLiteral("01"), m + ultimoDia(e, ano, mes)};
    if (p == QLatin1String("Q"))
        return dia == QLatin1String("01") ? Janela{m + QStringLiteral("01"), m + QStringLiteral("15")}
                                          : Janela{m + QStringLiteral("16"), m + ultimoDia(e, ano, mes)};
    if (p == QLatin1String("X")) {
        if (dia == QLatin1String("01"))
            return Janela{m + QStringLiteral("01"), m + QStringLiteral("10")};
        if (dia == QLatin1String("02"))
            return Janela{m + QStringLiteral("11"), m + QStringLiteral("20")};
        return Janela{m + QStringLiteral("21"), m + ultimoDia(e, ano, mes)};
    }
    if (p == QLatin1String("S")) {
        // A week may start in the month before and end in the month after.
        const QString inicio = mes == 1 ? quatroDigitos(ano - 1) + QStringLiteral("1201")
                                        : a + doisDigitos(mes - 1) + QStringLiteral("01");
        const QString fim = mes == 12 ? quatroDigitos(ano + 1) + QStringLiteral("01") + ultimoDia(e, ano + 1, 1)
                                      : a + doisDigitos(mes + 1) + ultimoDia(e, ano, mes + 1);
        return Janela{inicio, fim};
    }
    return std::nullopt;
}

} // namespace

bool NaLista(ListaCodigos lista, const QString& codigo)
{
    return codigos(lista).contains(codigo);
}

// Only P1 to P3 have DARF codes; every other list gives false.
bool DarfDaLista(ListaCodigos lista, const QString& darf)
{
    switch (lista) {
    case ListaCodigos::P1: return DarfP1.contains(darf);
    case ListaCodigos::P2: return DarfP2.contains(darf);
    case ListaCodigos::P3: return DarfP3.contains(darf);
    default: return false;
    }
}

QString CampoLinha(const QSqlRecord& linha, const QString& coluna)
{
    return linha.value(coluna).toString().trimmed();
}

// Joins the trimmed fields, for example "2023", "05" and "01" give "20230501".
QString PeriodoApuracaoDebito(const QSqlRecord& debito)
{
    return CampoLinha(debito, QStringLiteral("In_Ano_Apuracao")) + CampoLinha(debito, QStringLiteral("In_Mes_Apuracao"))
           + CampoLinha(debito, QStringLiteral("In_Dia_Apuracao"));
}

// Text comparison orders dates correctly only because both sides are eight-digit YYYYMMDD strings.
// With no window, the function returns an empty result and no message. Mode 1 chooses its own pair
// of codes for "before" and "after".
QString ConferePeriodoDarf(ExecucaoVerificacao& execucao, const QString& periodoDarf,
                           const QString& periodoDebito, const QString& periodicidade, int modo)
{
    const std::optional<Janela> janela = janelaPeriodo(execucao, periodoDebito, periodicidade.trimmed());
    if (!janela)
        return {};
    if (periodoDarf < janela->inicio)
        return modo == 1 ? QStringLiteral("001815") : QStringLiteral("001500");
    if (periodoDarf > janela->fim)
        return modo == 1 ? QStringLiteral("001805") : QStringLiteral("001505");
    return {};
}

// Only types "3" and "4" with a non-empty number are checked. The first failing format check sets
// the code, and the contributor check that follows replaces it whenever it fails.
QString ConfereDComp(const QString& tipo, const QString& numero, const QString& cnpjDeclarante)
{
    const QString n = numero.trimmed();
    if ((tipo != QLatin1String("3") && tipo != QLatin1String("4")) || n.isEmpty())
        return {};
    QString codigo;
    if (n.size() != 24 || Validacao::ValidaDVDComp(n) != 0 || n.count('0') == n.size())
        codigo = QStringLiteral("001680");
    else if (n[16] != '1')
        codigo = QStringLiteral("001740");
    else if (n[17] != '3' && n[17] != '7')
        codigo = QStringLiteral("001710");
    // Joins the first 8 characters of the CNPJ, the number's first 10 characters and its
    // characters 20–21 into the 20 characters that are checked.
    if (Validacao::ValidaDVDCompContribuinte(cnpjDeclarante.left(8) + n.left(10) + n.mid(20, 2)) != 0)
        codigo = QStringLiteral("001700");
    return codigo;
}

Moeda ValorColuna(const QSqlRecord& linha, const QString& coluna)
{
    return Moeda::deColuna(linha.value(coluna));
}

// Adds the principal, fine and interest columns of the DARF row.
SomaMoeda TotalDarf(const QSqlRecord& darf)
{
    return Soma({ValorColuna(darf, QStringLiteral("Va_Principal")), ValorColuna(darf, QStringLiteral("Va_Multa")),
                 ValorColuna(darf, QStringLiteral("Va_Juros"))});
}
