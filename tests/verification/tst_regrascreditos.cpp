// The families of the credits linked to a debt and of a previous-quarter
// debt's quotas, run as the debt loop runs them: a clean declaration, one
// debt and one clean credit row; each case one change and the ERRO rows it
// adds.
#include "ApoioVerificacao.h"
#include "BancoTeste.h"
#include "ConferenciasCredito.h"
#include "DescricaoCredito.h"
#include "ExecucaoVerificacao.h"
#include "GravaLinha.h"
#include "RegrasCreditos.h"
#include "RegrasCreditosQuota.h"
#include "Validacao.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTest>

namespace {

using Familia = void (*)(ExecucaoVerificacao&, const QSqlRecord&);

// The CNPJ put in every clean credit row and that numeroDComp binds a DComp to by default. Cases
// that swap in another CNPJ or a wrong check digit expect findings, and they do so only because
// this one passes.
const QString Declarante = QStringLiteral("11222333000181");

// The first digit that makes valido hold when put at posicao (1-based).
QString completaDigito(const QString& texto, int posicao, const std::function<bool(const QString&)>& valido)
{
    // Tries the digits '0' to '9' in order, so the smallest digit that satisfies valido wins.
    // posicao is 1-based and must fall inside texto; any other character at that place is
    // overwritten.
    for (char d = '0'; d <= '9'; ++d) {
        QString t = texto;
        t[posicao - 1] = QLatin1Char(d);
        if (valido(t))
            return t;
    }
    // When no digit passes, texto comes back unchanged. The caller then holds a number that fails
    // its own check, and the expected rows built from it will not match.
    return texto;
}

// A DComp number: the first 20 characters given, the contributor-bound
// digits (21-22) for the declarant, the general ones (23-24).
QString numeroDComp(const QString& inicio, const QString& cnpj = Declarante)
{
    // Builds a 20-character string to hold the contributor-bound digits: the first 8 characters of
    // cnpj, then the first 10 of inicio, then "00" at positions 19-20 as placeholders for
    // completaDigito to replace.
    QString composto = cnpj.left(8) + inicio.left(10) + QStringLiteral("00");
    composto = completaDigito(composto, 19, [](const QString& t) { return Validacao::ConfereDVModulo11(t, 19, 9); });
    // Position 20 is filled only after position 19 is fixed, so the check on 20 runs over a string
    // that already holds the chosen 19th digit. Swapping the two calls could give a different
    // pair.
    composto = completaDigito(composto, 20, [](const QString& t) { return Validacao::ConfereDVModulo11(t, 20, 9); });
    // The two digits found for cnpj become positions 21-22. inicio is assumed to hold exactly 20
    // characters so that they land there. Positions 23-24 start as "00" and are completed over the
    // whole 24-character number.
    QString n = inicio + composto.right(2) + QStringLiteral("00");
    n = completaDigito(n, 23, [](const QString& t) { return Validacao::ConfereDVModulo11(t, 23, 9); });
    return completaDigito(n, 24, [](const QString& t) { return Validacao::ConfereDVModulo11(t, 24, 9); });
}

QString processo17()
{
    // A 15-digit base followed by two placeholder check digits. Each call passes
    // ConfereDVProcesso17 one less than the position it fills, and 17 is filled after 16 so that
    // it sees the chosen 16th digit.
    QString n = QStringLiteral("10880123456789200");
    n = completaDigito(n, 16, [](const QString& t) { return Validacao::ConfereDVProcesso17(t, 15); });
    return completaDigito(n, 17, [](const QString& t) { return Validacao::ConfereDVProcesso17(t, 16); });
}

// A court process of the justice segment given (digit 14).
QString processoCNJ(QChar segmento)
{
    // The pieces add up to 7 + 2 + 4 + 1 + 6 = 20 characters: the loop varies positions 8-9 from
    // 00 to 99, and segmento lands at position 14. The first value for which ValidaProcessoCNJ
    // does not return 1 is kept.
    for (int dv = 0; dv < 100; ++dv) {
        const QString n = QStringLiteral("0001234") + QString::number(dv).rightJustified(2, '0')
                          + QStringLiteral("2016") + segmento + QStringLiteral("260100");
        if (Validacao::ValidaProcessoCNJ(n) != 1)
            return n;
    }
    // With no acceptable value the number is empty. The clean suspension row would then carry an
    // empty process, and its clean run would stop being clean.
    return {};
}

QString identificacaoDeposito()
{
    // The 16th digit of the deposit identification is completed so that
    // ValidaIdentificacaoDeposito accepts it. The "identificação errada" case uses the same first
    // 15 digits with a fixed last digit instead.
    return completaDigito(QStringLiteral("1234567890123450"), 16, Validacao::ValidaIdentificacaoDeposito);
}

QVariantMap junta(QVariantMap base, const QVariantMap& alteracoes)
{
    // QMap::insert with a map replaces the value of any key the two maps share, so alteracoes win.
    // For example, junta(DarfLimpo, {{"Co_Receita", "7431"}}) keeps every DARF field but the code.
    base.insert(alteracoes);
    return base;
}

// "code|folder|sheet|group|revenue|period|CNPJ|quota" of each code at one place.
QStringList em(const QString& lugar, const QStringList& codigos)
{
    // Each expected row is the code followed by the place string. For example, em(p, {"001550"})
    // with p = "02|11|02|056101|Junho / 2016||" gives "001550|02|11|02|056101|Junho / 2016||".
    QStringList linhas;
    for (const QString& c : codigos)
        linhas << c + QLatin1Char('|') + lugar;
    return linhas;
}

QStringList ordenadas(QStringList linhas)
{
    // Both the rows found and the rows expected go through this sort, so comparisons ignore the
    // order in which the family raised its findings. Duplicates stay, so a code expected twice
    // must be raised twice.
    linhas.sort();
    return linhas;
}

qlonglong reais(int valor)
{
    // Amounts are stored with four implied decimals: reais(1000) is 10,000,000, which the
    // descriptions print as "1.000,00". So reais(x) + 1 is one ten-thousandth of a real above x.
    return qlonglong(valor) * 10000;
}

// The period text of a month debt as it appears in the expected place strings. It must match what
// the clean debt's No_PA holds once executa trims it.
const QString Mes = QStringLiteral("Junho / 2016");
// The default debt: group 02, revenue 056101. The clean DARF's code "0561" is that revenue's first
// four digits.
const QVariantMap DebitoIRRF{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "056101"}};
// A weekly debt of 05/05/2019 with revenue 091601. The weekly window cases in pagamentos and
// suspensoes use it, and they agree with the "S" rows of conferePeriodoDarf: 01/04 to 30/06 is
// accepted, and the days just outside are not.
const QVariantMap Semanal2019{{"In_Periodicidade", "S"}, {"In_Ano_Apuracao", "2019"}, {"In_Mes_Apuracao", "05"},
                             {"In_Dia_Apuracao", "05"}, {"Co_Receita", "091601"}, {"No_PA", "05/05/2019"}};

// The clean payment. Its period 30/06/2016 lies in the declaration's month, its due date
// 20/07/2016 falls after the period, and the principal equals the paid amount of 1000 reais, so
// the clean run adds no ERRO row.
const QVariantMap DarfLimpo{{"Da_Periodo_Apuracao", "30062016"}, {"Nu_CNPJ_DARF", Declarante},
                            {"Co_Receita", "0561"},          {"Da_Vencimento", "20072016"},
                            {"Va_Principal", reais(1000)},   {"Va_Pago_Debito", reais(1000)}};

// A clean June 2016 declaration with one debt, its credit rows and the
// family run with the debt's place as the debt loop sets it.
class Cenario {
public:
    // bt is declared before declaracao and idDebito, so it is built first and its database exists
    // when the initializers call bt.banco(). Moving the field below them would use an unbuilt
    // object. The debt map is passed whole and also supplies the group and revenue.
    explicit Cenario(const QVariantMap& debito, const QString& tipo = QStringLiteral("1"))
        : declaracao(InsereDeclaracaoLimpa(bt.banco()))
        , idDebito(InsereDebitoLimpo(bt.banco(), declaracao, tipo, debito.value("In_Grupo_Tributo").toString(),
                                     debito.value("Co_Receita").toString(), debito))
    {
    }

    QSqlDatabase& banco() { return bt.banco(); }

    // Inserts a credit row linked to its owner. The owner column defaults to Id_Debito, and idDono
    // falls back to the scenario's debt when it is 0, so 0 can never name a real owner. The id
    // returned is used later as the row's rowid or as an Id_Quota.
    qint64 credito(const QString& tabela, const QVariantMap& valores, const QString& dono = QStringLiteral("Id_Debito"),
                   qint64 idDono = 0)
    {
        return InsereLinhaTeste(banco(), tabela, junta(valores, {{dono, idDono ? idDono : idDebito}}));
    }

    void altera(const QString& tabela, const QVariantMap& valores, const QVariantMap& chave)
    {
        // An empty map leaves the row untouched, which lets data rows pass QVariantMap() for "no
        // change". A non-empty change must succeed, since AlteraLinha reports success as an
        // invalid QSqlError.
        if (!valores.isEmpty())
            QVERIFY(!AlteraLinha(banco(), tabela, valores, chave).isValid());
    }

    void alteraDebito(const QVariantMap& valores) { altera("DEBITO", valores, {{"Id_Debito", idDebito}}); }

    // The rows the family adds to ERRO; comCredito receives DebitoComCredito.
    QStringList executa(Familia familia, const QString& pasta, const QString& ficha, bool* comCredito = nullptr)
    {
        // The ERRO rows are snapshotted before the run, so only the rows this run adds are
        // returned, even when an earlier run in the same scenario left rows behind.
        const QStringList antes = LinhasErro(banco());
        QSqlQuery q(banco());
        // The debt is read again at each run, so changes made with alteraDebito between runs reach
        // the family.
        q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"));
        q.addBindValue(idDebito);
        if (!q.exec() || !q.next())
            return {QStringLiteral("sem débito")};
        const QSqlRecord debito = q.record();
        ExecucaoVerificacao e(banco(), declaracao);
        if (!e.prepara())
            return {e.erro().text()};
        e.BotaoPendencia = pasta;
        e.FichaPendencia = ficha;
        // A 6-character establishment number goes in the place's CNPJ slot; otherwise the
        // incorporation CNPJ does. With Ipi's "000262", for example, the expected place ends in
        // "|000262|".
        const QString estabelecimento = debito.value("Nu_CNPJ_Estabelecimento").toString().trimmed();
        e.lugar = {debito.value("In_Grupo_Tributo").toString(), debito.value("Co_Receita").toString().trimmed(),
                   debito.value("No_PA").toString().trimmed(),
                   estabelecimento.size() == 6 ? estabelecimento
                                               : debito.value("Nu_CNPJ_Incorporacao").toString().trimmed(),
                   {}, {}};
        e.lugar.idDebito = idDebito;
        // A copy of the place as the loop would hold it, used to check afterwards that the family
        // restored the group, the period and the sheet.
        const LugarPendencia lugar = e.lugar;
        familia(e, debito);
        // ERRO is read only after conclui, so every finding the family raised has been through it
        // by the time Acrescimos compares.
        e.conclui();
        if (comCredito)
            *comCredito = e.DebitoComCredito;
        // The loop runs the next family at the debt's place.
        if (e.lugar.periodo != lugar.periodo || e.lugar.grupo != lugar.grupo || e.FichaPendencia != ficha)
            return {QStringLiteral("lugar do débito alterado")};
        return ordenadas(Acrescimos(antes, LinhasErro(banco())));
    }

    // Declaration order matters: bt must come before declaracao and idDebito, which the
    // constructor builds from its database.
    BancoTeste bt;
    qint64 declaracao;
    qint64 idDebito;
};

// The rows that raised each finding of a code, as the list opens them:
// "debt|quota|credit table|credit row" (empty for null).
QStringList identidades(const QSqlDatabase& banco, const QString& codigo)
{
    QSqlQuery q(banco);
    // rowid order returns the findings in the order they were written. Each row is read through
    // TextoDaColuna into "debt|quota|table|credit", with an empty field wherever the column is
    // null.
    q.prepare(QStringLiteral("SELECT Id_Debito, Id_Quota, No_Tabela_Credito, Id_Credito FROM ERRO "
                             "WHERE Nu_Mensagem = ? ORDER BY rowid"));
    q.addBindValue(codigo);
    QStringList linhas;
    if (!q.exec())
        return {q.lastError().text()};
    while (q.next())
        linhas << QStringList{TextoDaColuna(q, 0), TextoDaColuna(q, 1), TextoDaColuna(q, 2), TextoDaColuna(q, 3)}
                      .join('|');
    return linhas;
}

// A previous-quarter IRPJ paid in three quotas that the quotas' credits cover.
const QVariantMap DebitoEmQuotas{{"In_Grupo_Tributo", "01"},
                                 {"Co_Receita", "022001"},
                                 {"In_Periodicidade", "T"},
                                 {"In_Mes_Apuracao", "01"},
                                 {"No_PA", "1º Trimestre / 2016"},
                                 {"Va_Debito", 30000000},
                                 {"Nu_Qtd_Quotas", 3},
                                 {"Va_Creditos_Vinculados_Quotas", 30000000}};

// Builds a record without a database, so the Descricao functions can be fed a map. Each field
// takes the type of its value. QVariantMap iterates in key order, so the fields come out sorted by
// name.
QSqlRecord registro(const QVariantMap& valores)
{
    QSqlRecord r;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        QSqlField f(it.key(), it.value().metaType());
        f.setValue(it.value());
        r.append(f);
    }
    return r;
}

} // namespace

// Lets a Familia function pointer sit in a QTest data column and be read back with QFETCH in
// marcaDebitoComCredito.
Q_DECLARE_METATYPE(Familia)

class TstRegrasCreditos : public QObject {
    Q_OBJECT

    // Runs a family on the clean scenario (which must add nothing), applies
    // the case's changes to the debt and to the credit row, and runs it again.
    void confereFamilia(Familia familia, const QString& ficha, const QString& tabela, const QVariantMap& limpo,
                        const QVariantMap& debitoBase = DebitoIRRF)
    {
        // The data function must have declared the debito, credito and esperado columns, which
        // colunas does for each family.
        QFETCH(QVariantMap, debito);
        QFETCH(QVariantMap, credito);
        QFETCH(QStringList, esperado);
        Cenario c(debitoBase);
        // The id InsereLinhaTeste returns is used below as the rowid that picks the row to change.
        const qint64 linha = c.credito(tabela, limpo);
        // The first run proves the clean row raises nothing. Only then is the second run's list
        // attributable to the case's change. Every family runs in folder "02".
        QCOMPARE(c.executa(familia, "02", ficha), QStringList());
        c.alteraDebito(debito);
        c.altera(tabela, credito, {{"rowid", linha}});
        // Because executa snapshots ERRO before each run, the second list holds only the rows the
        // changed data raised.
        QCOMPARE(c.executa(familia, "02", ficha), ordenadas(esperado));
    }

    // The three columns shared by the families run through confereFamilia: the debt change, the
    // credit row change, and the expected rows built with em.
    static void colunas()
    {
        QTest::addColumn<QVariantMap>("debito");
        QTest::addColumn<QVariantMap>("credito");
        QTest::addColumn<QStringList>("esperado");
    }

private slots:
    void pagamentos_data()
    {
        colunas();
        // The place of the default debt on sheet 11: group 02, revenue 056101, the month's period,
        // and empty CNPJ and quota slots. ipi carries the establishment number in the CNPJ slot
        // because its debt names one.
        const QString p = "02|11|02|056101|" + Mes + "||";
        const QString ipi = "02|11|03|066801|" + Mes + "|000262|";
        const QString semana = "02|11|02|091601|05/05/2019||";
        const QVariantMap Ipi{{"In_Grupo_Tributo", "03"}, {"Co_Receita", "066801"}, {"Nu_CNPJ_Estabelecimento", "000262"}};
        // An empty string and a null value are different inputs. Several families test both, as
        // the "CNPJ vazio" rows here with QVariant() and in deducoes with "" show, and each
        // expects its own set of codes.
        QTest::newRow("período vazio") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", ""}} << em(p, {"001550"});
        QTest::newRow("período inválido") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "31062016"}}
                                          << em(p, {"000040"});
        QTest::newRow("período antes do mês") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "31052016"}}
                                              << em(p, {"001815"});
        QTest::newRow("período depois do mês") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "01072016"}}
                                               << em(p, {"001805"});
        // In the weekly window, 01/04 and 30/06 are accepted while 31/03 and 01/07 raise one code
        // each. These are the same edges the mode 1 "S" rows of conferePeriodoDarf give for a debt
        // of 05/05/2019.
        QTest::newRow("semanal: 1º de abril aceito")
            << Semanal2019 << QVariantMap{{"Da_Periodo_Apuracao", "01042019"}, {"Da_Vencimento", "10072019"}, {"Co_Receita", "0916"}}
            << QStringList();
        QTest::newRow("semanal: 30 de junho aceito")
            << Semanal2019 << QVariantMap{{"Da_Periodo_Apuracao", "30062019"}, {"Da_Vencimento", "10072019"}, {"Co_Receita", "0916"}}
            << QStringList();
        QTest::newRow("semanal: 1º de julho")
            << Semanal2019
            << QVariantMap{{"Da_Periodo_Apuracao", "01072019"}, {"Da_Vencimento", "10072019"}, {"Co_Receita", "0916"}}
            << em(semana, {"001805"});
        QTest::newRow("semanal: 31 de março")
            << Semanal2019 << QVariantMap{{"Da_Periodo_Apuracao", "31032019"}, {"Da_Vencimento", "10072019"}, {"Co_Receita", "0916"}}
            << em(semana, {"001815"});
        // A single change can raise several codes. em repeats the place for each, so the expected
        // list has one row per code.
        QTest::newRow("CPF no DARF") << QVariantMap() << QVariantMap{{"Nu_CNPJ_DARF", "11144477735"}}
                                     << em(p, {"000180", "000020", "001285"});
        QTest::newRow("CNPJ com dígito errado") << QVariantMap() << QVariantMap{{"Nu_CNPJ_DARF", "11222333000182"}}
                                                << em(p, {"000020"});
        QTest::newRow("CNPJ vazio") << QVariantMap() << QVariantMap{{"Nu_CNPJ_DARF", QVariant()}}
                                    << em(p, {"000250", "001285"});
        QTest::newRow("CNPJ de outra empresa") << QVariantMap() << QVariantMap{{"Nu_CNPJ_DARF", "11444777000161"}}
                                               << em(p, {"001285"});
        QTest::newRow("estabelecimento: DARF da matriz")
            << Ipi << QVariantMap{{"Co_Receita", "0668"}} << em(ipi, {"000180"});
        QTest::newRow("código vazio") << QVariantMap() << QVariantMap{{"Co_Receita", ""}} << em(p, {"001560"});
        QTest::newRow("código de outro grupo, de estimativa")
            << QVariantMap() << QVariantMap{{"Co_Receita", "0220"}} << em(p, {"001570", "001600"});
        QTest::newRow("outro código do grupo") << QVariantMap() << QVariantMap{{"Co_Receita", "0588"}}
                                               << em(p, {"002700"});
        QTest::newRow("depósito judicial do grupo") << QVariantMap() << QVariantMap{{"Co_Receita", "7431"}}
                                                    << em(p, {"002700", "001605"});
        // The same 4028 row with a zeroed reference raises three codes on a group 02 debt, but
        // only 001585 on a group 04 debt with revenue 402801. The group of the debt decides the
        // extra two.
        QTest::newRow("4028 em débito de outra receita")
            << QVariantMap() << QVariantMap{{"Co_Receita", "4028"}, {"Nu_Referencia", "00000"}}
            << em(p, {"001570", "001600", "001585"});
        QTest::newRow("4028 com referência zerada")
            << QVariantMap{{"In_Grupo_Tributo", "04"}, {"Co_Receita", "402801"}}
            << QVariantMap{{"Co_Receita", "4028"}, {"Nu_Referencia", "00000"}}
            << em("02|11|04|402801|" + Mes + "||", {"001585"});
        QTest::newRow("vencimento vazio") << QVariantMap() << QVariantMap{{"Da_Vencimento", QVariant()}}
                                          << em(p, {"001610"});
        QTest::newRow("vencimento antes do período") << QVariantMap() << QVariantMap{{"Da_Vencimento", "10062016"}}
                                                     << em(p, {"001670"});
        QTest::newRow("DARF sem valor") << QVariantMap() << QVariantMap{{"Va_Principal", 0}, {"Va_Pago_Debito", 0}}
                                        << em(p, {"001620"});
        // One ten-thousandth above the 1000 reais principal is enough to raise 001630.
        QTest::newRow("pago acima do DARF") << QVariantMap() << QVariantMap{{"Va_Pago_Debito", reais(1000) + 1}}
                                            << em(p, {"001630"});
        QTest::newRow("nada aplicado ao débito") << QVariantMap() << QVariantMap{{"Va_Pago_Debito", 0}}
                                                 << em(p, {"001640"});
        QTest::newRow("só multa aplicada")
            << QVariantMap() << QVariantMap{{"Va_Principal", 0}, {"Va_Multa", reais(1000)}} << em(p, {"001645"});
        // Principal and fine are both at the 64-bit maximum, so their sum does not fit in
        // qlonglong. The paid amount equals the principal, and the case expects no finding at all.
        QTest::newRow("valores que não cabem em 64 bits somados")
            << QVariantMap()
            << QVariantMap{{"Va_Principal", std::numeric_limits<qlonglong>::max()},
                           {"Va_Multa", std::numeric_limits<qlonglong>::max()},
                           {"Va_Pago_Debito", std::numeric_limits<qlonglong>::max()}}
            << QStringList();
        // Letters in both dates: the period raises the invalid-date code 000040, while the due
        // date raises the same code as an empty one, 001610.
        QTest::newRow("letras nas datas") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "ab"}, {"Da_Vencimento", "x"}}
                                          << em(p, {"000040", "001610"});
    }
    // Payments are sheet 11 and the credit table is PAGAMENTO_COM_DARF, with DarfLimpo as the
    // clean row.
    void pagamentos() { confereFamilia(VerificaPagamentos, "11", "PAGAMENTO_COM_DARF", DarfLimpo); }

    void pagamentosIRPJ_data()
    {
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("darf");
        QTest::addColumn<QStringList>("codigos");
        // The debt revenue (six digits) is paired with a DARF code (four digits). 9004 is accepted
        // on a 022001 debt even though it differs from the debt's own 0220 code, while 9017 there,
        // or 9004 on a 231901 debt, raises 002785 and 001600.
        QTest::newRow("débito P4") << "023101" << "0220" << QStringList{"002780", "001600"};
        QTest::newRow("débito P1, DARF de P1") << "022001" << "9004" << QStringList{};
        QTest::newRow("débito P1, DARF de P2") << "022001" << "9017" << QStringList{"002785", "001600"};
        QTest::newRow("débito P2, DARF de P1") << "231901" << "9004" << QStringList{"002785", "001600"};
        QTest::newRow("débito P3, DARF de outra estimativa") << "239001" << "2430" << QStringList{"002785", "001600"};
        QTest::newRow("débito fora de P20") << "260501" << "0231" << QStringList{"002781"};
    }
    // Group 01 debts of the month paid with a DARF code other than their own.
    void pagamentosIRPJ()
    {
        QFETCH(QString, receita);
        QFETCH(QString, darf);
        QFETCH(QStringList, codigos);
        // A group 01 month debt. There is no clean run first: the DARF is inserted already
        // carrying the case's code, so the single run's list is the expectation.
        Cenario c({{"In_Grupo_Tributo", "01"}, {"Co_Receita", receita}});
        c.credito("PAGAMENTO_COM_DARF", junta(DarfLimpo, {{"Co_Receita", darf}}));
        QCOMPARE(c.executa(VerificaPagamentos, "02", "11"), ordenadas(em("02|11|01|" + receita + "|" + Mes + "||", codigos)));
    }

    void compensacoes_data()
    {
        colunas();
        const QString p = "02|12|02|056101|" + Mes + "||";
        // A valid DComp bound to Declarante. The other numbers are built the same way from
        // different first 20 characters, so only the part the case is about differs.
        const QString dcomp = numeroDComp(QStringLiteral("12345678900106161301"));
        QString dvGeralErrado = dcomp;
        // Index 23 is the 24th character, the last general check digit. It is moved one step, with
        // 9 wrapping to 0: a '4' becomes '5', and so on. The result is a number whose last check
        // digit no longer holds.
        dvGeralErrado[23] = dcomp[23] == '9' ? QLatin1Char('0') : QChar(dcomp[23].unicode() + 1);
        // Valid in itself, but its positions 21-22 were computed for another CNPJ, so they do not
        // match Declarante when the family checks them.
        QString dvContribuinteErrado = numeroDComp(QStringLiteral("12345678900106162301"), "11444777000161");
        QTest::newRow("sem processo") << QVariantMap() << QVariantMap{{"In_Tipo_processo", "0"}} << em(p, {"001790"});
        QTest::newRow("administrativo sem número") << QVariantMap() << QVariantMap{{"In_Tipo_processo", "1"}}
                                                   << em(p, {"001760", "001730"});
        QTest::newRow("administrativo de tamanho errado")
            << QVariantMap() << QVariantMap{{"In_Tipo_processo", "1"}, {"Nu_Processo", "123"}}
            << em(p, {"001941", "001730"});
        QTest::newRow("administrativo inválido")
            << QVariantMap() << QVariantMap{{"In_Tipo_processo", "1"}, {"Nu_Processo", "10880123456789211"}}
            << em(p, {"001940", "001730"});
        QTest::newRow("administrativo válido")
            << QVariantMap() << QVariantMap{{"In_Tipo_processo", "1"}, {"Nu_Processo", processo17()}}
            << em(p, {"001730"});
        QTest::newRow("DComp sem número") << QVariantMap() << QVariantMap{{"In_Tipo_processo", "3"}}
                                          << em(p, {"001760"});
        QTest::newRow("DComp válida") << QVariantMap() << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", dcomp}}
                                      << QStringList();
        QTest::newRow("DComp retificadora")
            << QVariantMap()
            << QVariantMap{{"In_Tipo_processo", "4"}, {"Nu_Processo", numeroDComp("12345678900106162301")}}
            << em(p, {"001740"});
        QTest::newRow("DComp de outro tipo de crédito")
            << QVariantMap()
            << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", numeroDComp("12345678900106161501")}}
            << em(p, {"001710"});
        QTest::newRow("DComp com dígito geral errado")
            << QVariantMap() << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", dvGeralErrado}}
            << em(p, {"001680", "001680"});
        QTest::newRow("DComp de outro contribuinte, retificadora")
            << QVariantMap() << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", dvContribuinteErrado}}
            << em(p, {"001700"});
        QTest::newRow("DComp curta") << QVariantMap() << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", "123"}}
                                     << em(p, {"001680", "001700"});
        QTest::newRow("DComp anterior ao período")
            << QVariantMap()
            << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", numeroDComp("12345678903105161301")}}
            << em(p, {"001820"});
        // The number that raises 001820 on the month debt also raises it on an annual debt, and
        // raises nothing on a special-period ("E") debt.
        QTest::newRow("DComp anterior a débito anual") << QVariantMap{{"In_Periodicidade", "A"}}
                                                       << QVariantMap{{"In_Tipo_processo", "3"},
                                                                      {"Nu_Processo", numeroDComp("12345678903112151301")}}
                                                       << em(p, {"001820"});
        QTest::newRow("DComp e débito de período especial")
            << QVariantMap{{"In_Periodicidade", "E"}}
            << QVariantMap{{"In_Tipo_processo", "3"}, {"Nu_Processo", numeroDComp("12345678903105161301")}}
            << QStringList();
        QTest::newRow("nada compensado") << QVariantMap() << QVariantMap{{"Va_Compensado_Debito", 0}}
                                         << em(p, {"002205"});
    }
    void compensacoes()
    {
        // The clean compensation has type 2 with an empty number and 500 reais compensated. Types
        // 1, 3 and 4 each bring their own checks on the number.
        confereFamilia(VerificaCompensacoes, "12", "COMPENSACAO_COM_DARF",
                       {{"In_Tipo_processo", "2"}, {"Nu_Processo", ""}, {"Va_Compensado_Debito", reais(500)}});
    }

    void deducoes_data()
    {
        colunas();
        // Deductions are sheet 16 on a group 09 debt whose establishment "000181" fills the CNPJ
        // slot of the place.
        const QString p = "02|16|09|874101|" + Mes + "|000181|";
        QTest::newRow("período vazio") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", ""}} << em(p, {"001550"});
        QTest::newRow("período inválido") << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "32062016"}}
                                          << em(p, {"000040"});
        QTest::newRow("CNPJ vazio") << QVariantMap() << QVariantMap{{"Nu_CNPJ_DARF", ""}} << em(p, {"001290", "000250"});
        QTest::newRow("CNPJ inválido") << QVariantMap() << QVariantMap{{"Nu_CNPJ_DARF", "11222333000182"}}
                                       << em(p, {"000020"});
        // The same invalid CNPJ that raises 000020 on the group 09 debt raises nothing once the
        // debt's group is 08.
        QTest::newRow("CNPJ inválido fora do grupo 09")
            << QVariantMap{{"In_Grupo_Tributo", "08"}} << QVariantMap{{"Nu_CNPJ_DARF", "11222333000182"}}
            << QStringList();
        QTest::newRow("vencimento vazio") << QVariantMap() << QVariantMap{{"Da_Vencimento", ""}} << em(p, {"001610"});
        QTest::newRow("vencimento inválido") << QVariantMap() << QVariantMap{{"Da_Vencimento", "2007201"}}
                                             << em(p, {"000040"});
        QTest::newRow("vencimento antes do período") << QVariantMap() << QVariantMap{{"Da_Vencimento", "29062016"}}
                                                     << em(p, {"001670"});
        QTest::newRow("DARF sem valor") << QVariantMap() << QVariantMap{{"Va_Principal", 0}}
                                        << em(p, {"001620", "001830"});
        QTest::newRow("dedução acima do principal") << QVariantMap() << QVariantMap{{"Va_Deducao_Debito", reais(101)}}
                                                    << em(p, {"001830"});
        QTest::newRow("nada deduzido") << QVariantMap() << QVariantMap{{"Va_Deducao_Debito", 0}} << em(p, {"001840"});
        // These rows bound the deduction cap by year: in 2010, 31 of 100 passes and 60 raises
        // 001845; in 2005, 60 passes and 71.0001 raises 001835. Another DARF code (9438) with 60
        // in 2010 raises nothing.
        QTest::newRow("60 de 100 em 2010")
            << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "30062010"}, {"Da_Vencimento", "20072010"}}
            << em(p, {"001845"});
        QTest::newRow("31 de 100 em 2010: no teto")
            << QVariantMap()
            << QVariantMap{{"Da_Periodo_Apuracao", "30062010"}, {"Da_Vencimento", "20072010"},
                           {"Va_Deducao_Debito", reais(31)}}
            << QStringList();
        QTest::newRow("60 de 100 em 2005")
            << QVariantMap() << QVariantMap{{"Da_Periodo_Apuracao", "30062005"}, {"Da_Vencimento", "20072005"}}
            << QStringList();
        QTest::newRow("71,0001 de 100 em 2005")
            << QVariantMap()
            << QVariantMap{{"Da_Periodo_Apuracao", "30062005"}, {"Da_Vencimento", "20072005"},
                           {"Va_Deducao_Debito", reais(71) + 1}}
            << em(p, {"001835"});
        QTest::newRow("60 de 100 em 2010, outro código")
            << QVariantMap()
            << QVariantMap{{"Da_Periodo_Apuracao", "30062010"}, {"Da_Vencimento", "20072010"}, {"Co_Receita", "9438"}}
            << QStringList();
    }
    void deducoes()
    {
        // The clean deduction: 60 reais deducted from a 100 reais principal on 30/06/2016, due
        // 20/07/2016, paid under the declarant's CNPJ with code 8741.
        confereFamilia(VerificaDeducoes, "16", "DEDUCAO_COM_DARF",
                       {{"Da_Periodo_Apuracao", "30062016"},
                        {"Nu_CNPJ_DARF", Declarante},
                        {"Co_Receita", "8741"},
                        {"Da_Vencimento", "20072016"},
                        {"Va_Principal", reais(100)},
                        {"Va_Deducao_Debito", reais(60)}},
                       {{"In_Grupo_Tributo", "09"}, {"Co_Receita", "874101"}, {"Nu_CNPJ_Estabelecimento", "000181"}});
    }

    void suspensoes_data()
    {
        colunas();
        const QString p = "02|14|02|056101|" + Mes + "||";
        // A full judicial-deposit variant of the suspension row: type 1 with a completed
        // identification, period, CNPJ, code 7431, due date and a 500 reais principal. Each
        // deposit case below changes one field of it with junta.
        const QVariantMap deposito{{"In_Tipo_Suspensao", 1},
                                   {"Co_Identificacao_Deposito", identificacaoDeposito()},
                                   {"Da_Periodo_Apuracao", "30062016"},
                                   {"Nu_CNPJ", Declarante},
                                   {"Co_Receita", "7431"},
                                   {"Da_Vencimento", "20072016"},
                                   {"Va_Principal", reais(500)}};
        QTest::newRow("nada suspenso") << QVariantMap() << QVariantMap{{"Va_Suspenso_Debito", 0}} << em(p, {"001900"});
        QTest::newRow("motivo 00") << QVariantMap() << QVariantMap{{"In_Motivo_Suspensao", "00"}} << em(p, {"001910"});
        QTest::newRow("motivo 07 no IRRF") << QVariantMap() << QVariantMap{{"In_Motivo_Suspensao", "07"}}
                                           << QStringList();
        // With reason 07 on the IRPJ debt 236201, emptying the court, municipality, state and
        // process fields still raises only 001780.
        QTest::newRow("motivo 07 no IRPJ: só 001780")
            << QVariantMap{{"In_Grupo_Tributo", "01"}, {"Co_Receita", "236201"}}
            << QVariantMap{{"In_Motivo_Suspensao", "07"}, {"Nu_Vara", ""}, {"No_Municipio", ""}, {"Co_UF", ""},
                           {"Nu_Processo", ""}, {"In_Tipo_Suspensao", 1}}
            << em("02|14|01|236201|" + Mes + "||", {"001780"});
        // Reason 07 is accepted on the IRRF debt and on PIS revenue 810907, but raises 001780 on
        // PIS 810901.
        QTest::newRow("motivo 07 no PIS 8109-07")
            << QVariantMap{{"In_Grupo_Tributo", "06"}, {"Co_Receita", "810907"}}
            << QVariantMap{{"In_Motivo_Suspensao", "07"}} << QStringList();
        QTest::newRow("motivo 07 no PIS 8109-01")
            << QVariantMap{{"In_Grupo_Tributo", "06"}, {"Co_Receita", "810901"}}
            << QVariantMap{{"In_Motivo_Suspensao", "07"}} << em("02|14|06|810901|" + Mes + "||", {"001780"});
        QTest::newRow("sem vara") << QVariantMap() << QVariantMap{{"Nu_Vara", ""}} << em(p, {"001800"});
        QTest::newRow("sem município") << QVariantMap() << QVariantMap{{"No_Municipio", QVariant()}}
                                       << em(p, {"000650"});
        QTest::newRow("sem UF") << QVariantMap() << QVariantMap{{"Co_UF", ""}} << em(p, {"000660"});
        QTest::newRow("UF inexistente") << QVariantMap() << QVariantMap{{"Co_UF", "XX"}} << em(p, {"001180"});
        QTest::newRow("sem processo") << QVariantMap() << QVariantMap{{"Nu_Processo", ""}} << em(p, {"001920"});
        QTest::newRow("processo curto") << QVariantMap() << QVariantMap{{"Nu_Processo", "123"}} << em(p, {"001934"});
        QTest::newRow("processo com dígito errado")
            << QVariantMap() << QVariantMap{{"Nu_Processo", "00012340020168260100"}} << em(p, {"001930"});
        // The segment drives 001932: the clean row uses a valid number of segment 8, and this case
        // uses a valid number of segment 2.
        QTest::newRow("processo de segmento excluído")
            << QVariantMap() << QVariantMap{{"Nu_Processo", processoCNJ('2')}} << em(p, {"001932"});
        QTest::newRow("depósito completo") << QVariantMap() << deposito << QStringList();
        QTest::newRow("depósito sem identificação")
            << QVariantMap() << junta(deposito, {{"Co_Identificacao_Deposito", ""}}) << em(p, {"001850"});
        QTest::newRow("depósito com identificação errada")
            << QVariantMap() << junta(deposito, {{"Co_Identificacao_Deposito", "1234567890123456"}})
            << em(p, {"001936"});
        QTest::newRow("depósito sem período") << QVariantMap() << junta(deposito, {{"Da_Periodo_Apuracao", ""}})
                                              << em(p, {"001550"});
        QTest::newRow("depósito com período inválido")
            << QVariantMap() << junta(deposito, {{"Da_Periodo_Apuracao", "31022016"}}) << em(p, {"000040"});
        QTest::newRow("depósito sem CNPJ") << QVariantMap() << junta(deposito, {{"Nu_CNPJ", ""}})
                                           << em(p, {"001295", "001895"});
        QTest::newRow("depósito com CPF inválido") << QVariantMap() << junta(deposito, {{"Nu_CNPJ", "11144477736"}})
                                                   << em(p, {"000025", "001895"});
        QTest::newRow("depósito com CNPJ inválido")
            << QVariantMap() << junta(deposito, {{"Nu_CNPJ", "11222333000182"}}) << em(p, {"000025"});
        QTest::newRow("depósito sem código") << QVariantMap() << junta(deposito, {{"Co_Receita", ""}})
                                             << em(p, {"001560", "001770"});
        QTest::newRow("depósito com dígito do código errado")
            << QVariantMap() << junta(deposito, {{"Co_Receita", "7439"}}) << em(p, {"001655", "001765", "001770"});
        QTest::newRow("depósito de outro grupo") << QVariantMap() << junta(deposito, {{"Co_Receita", "7429"}})
                                                 << em(p, {"001765", "001770"});
        QTest::newRow("depósito sem vencimento") << QVariantMap() << junta(deposito, {{"Da_Vencimento", ""}})
                                                 << em(p, {"001610"});
        QTest::newRow("depósito vencido antes do período")
            << QVariantMap() << junta(deposito, {{"Da_Vencimento", "29062016"}}) << em(p, {"001675"});
        // 500 reais suspended against a 400 reais deposit principal raises 001935. A zero
        // principal raises that code and 001890.
        QTest::newRow("suspenso acima do principal") << QVariantMap() << junta(deposito, {{"Va_Principal", reais(400)}})
                                                     << em(p, {"001935"});
        QTest::newRow("DARF do depósito sem valor") << QVariantMap() << junta(deposito, {{"Va_Principal", 0}})
                                                    << em(p, {"001890", "001935"});
        // For a deposit outside the weekly window, suspensions raise 001505, the mode 0 "after"
        // code of conferePeriodoDarf, where payments raise the mode 1 code 001805.
        QTest::newRow("depósito de julho num débito semanal de maio")
            << Semanal2019 << junta(deposito, {{"Da_Periodo_Apuracao", "01072019"}, {"Da_Vencimento", "10072019"}})
            << em("02|14|02|091601|05/05/2019||", {"001505"});
    }
    void suspensoes()
    {
        // The clean suspension: 500 reais suspended for reason 01, a valid segment-8 court
        // process, court 1, São Paulo, SP. The deposit fields are absent because it is not type 1.
        confereFamilia(VerificaSuspensoes, "14", "SUSPENSAO",
                       {{"Va_Suspenso_Debito", reais(500)},
                        {"In_Motivo_Suspensao", "01"},
                        {"Nu_Processo", processoCNJ('8')},
                        {"Nu_Vara", "1"},
                        {"No_Municipio", "São Paulo"},
                        {"Co_UF", "SP"}});
    }

    void parcelamento_data()
    {
        colunas();
        const QString p = "02|15|02|056101|" + Mes + "||";
        // Giving one of the three fields alone raises a code for each missing one: no value gives
        // 001860, no type gives 001865, no number gives 001870. Any value raises 001880 on this
        // debt, but not on PIS 810902.
        QTest::newRow("só valor") << QVariantMap() << QVariantMap{{"Va_Parcelado_Debito", reais(100)}}
                                  << em(p, {"001880", "001865", "001870"});
        QTest::newRow("só tipo") << QVariantMap() << QVariantMap{{"In_Tipo_processo", "1"}}
                                 << em(p, {"001860", "001870"});
        QTest::newRow("só número") << QVariantMap() << QVariantMap{{"Nu_Processo", "123"}}
                                   << em(p, {"001860", "001865"});
        QTest::newRow("administrativo curto")
            << QVariantMap()
            << QVariantMap{{"Va_Parcelado_Debito", reais(100)}, {"In_Tipo_processo", "1"}, {"Nu_Processo", "123"}}
            << em(p, {"001880", "001942", "001940"});
        QTest::newRow("administrativo válido")
            << QVariantMap()
            << QVariantMap{{"Va_Parcelado_Debito", reais(100)}, {"In_Tipo_processo", "1"}, {"Nu_Processo", processo17()}}
            << em(p, {"001880"});
        QTest::newRow("válido num débito de PIS")
            << QVariantMap{{"In_Grupo_Tributo", "06"}, {"Co_Receita", "810902"}}
            << QVariantMap{{"Va_Parcelado_Debito", reais(100)}, {"In_Tipo_processo", "1"}, {"Nu_Processo", processo17()}}
            << QStringList();
        QTest::newRow("parcelamento de 17 dígitos")
            << QVariantMap()
            << QVariantMap{{"Va_Parcelado_Debito", reais(100)}, {"In_Tipo_processo", "5"}, {"Nu_Processo", processo17()}}
            << em(p, {"001880", "001943"});
        QTest::newRow("parcelamento inválido")
            << QVariantMap()
            << QVariantMap{{"Va_Parcelado_Debito", reais(100)},
                           {"In_Tipo_processo", "5"},
                           {"Nu_Processo", "12345678901234567890123"}}
            << em(p, {"001880", "001939"});
    }
    void parcelamento()
    {
        // The clean row has neither value, type nor number, which raises nothing. Every case
        // therefore adds fields rather than removing them.
        confereFamilia(VerificaParcelamento, "15", "PARCELAMENTO_FORMALIZADO",
                       {{"Nu_Processo", ""}, {"Va_Parcelado_Debito", 0}, {"In_Tipo_processo", "0"}});
    }

    void marcaDebitoComCredito_data()
    {
        QTest::addColumn<Familia>("familia");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QVariantMap>("linha");
        QTest::addColumn<bool>("marca");
        // Turns each function into a Familia value, the exact type the "familia" column was
        // declared with, before it is streamed into the row.
        const auto f = [](Familia familia) { return familia; };
        QTest::newRow("pagamento") << f(VerificaPagamentos) << "PAGAMENTO_COM_DARF" << DarfLimpo << true;
        QTest::newRow("compensação") << f(VerificaCompensacoes) << "COMPENSACAO_COM_DARF"
                                     << QVariantMap{{"In_Tipo_processo", "2"}} << true;
        QTest::newRow("suspensão") << f(VerificaSuspensoes) << "SUSPENSAO" << QVariantMap{{"In_Motivo_Suspensao", "07"}}
                                   << true;
        // A deduction row leaves DebitoComCredito false, and so does an installment row without a
        // value. An installment with a value of one ten-thousandth sets it.
        QTest::newRow("dedução") << f(VerificaDeducoes) << "DEDUCAO_COM_DARF" << QVariantMap{} << false;
        QTest::newRow("parcelamento sem valor") << f(VerificaParcelamento) << "PARCELAMENTO_FORMALIZADO"
                                                << QVariantMap{{"In_Tipo_processo", "0"}} << false;
        QTest::newRow("parcelamento com valor") << f(VerificaParcelamento) << "PARCELAMENTO_FORMALIZADO"
                                                << QVariantMap{{"Va_Parcelado_Debito", 1}} << true;
    }
    void marcaDebitoComCredito()
    {
        QFETCH(Familia, familia);
        QFETCH(QString, tabela);
        QFETCH(QVariantMap, linha);
        QFETCH(bool, marca);
        Cenario c(DebitoIRRF);
        // Starting at true proves the first run, with no credit row, actively clears the flag
        // rather than leaving it alone.
        bool comCredito = true;
        // Every family is run on sheet 11 here. Only the flag is compared, not the findings.
        c.executa(familia, "02", "11", &comCredito);
        QVERIFY(!comCredito);
        c.credito(tabela, linha);
        c.executa(familia, "02", "11", &comCredito);
        QCOMPARE(comCredito, marca);
    }

    void quotas_data()
    {
        QTest::addColumn<QVariantMap>("debito");
        QTest::addColumn<QVariantMap>("quota");
        QTest::addColumn<QVariantMap>("pagamento");
        QTest::addColumn<QVariantMap>("compensacao");
        QTest::addColumn<QStringList>("esperado");
        const QString pa = QStringLiteral("1º Trimestre / 2016");
        // The place of quota n on a given sheet of folder 03: the debt's period followed by " - nª
        // Quota". darf is the place certain findings take instead, with sheet 31 and the DARF's
        // period 31/03/2016.
        const auto q = [&](const QString& ficha, int n) {
            return "03|" + ficha + "|01|022001|" + pa + " - " + QString::number(n) + "ª Quota||";
        };
        const QString darf = "03|31|01|022001|31/03/2016||";
        const QVariantMap nada;
        // Whole expected rows are written out here instead of built with em, because these places
        // lack the quota suffix or, for the null group, carry group 00 with empty revenue and
        // period.
        QTest::newRow("quota 0") << nada << QVariantMap{{"Nu_Quota", "0"}} << nada << nada
                                 << QStringList{"002590|03|30|01|022001|" + pa + "||"};
        // Without the credits linked to the quotas, quotas 2 and 3 each raise 002650 on sheet 27.
        // Quota 1 has its own DARF and compensation. A 3000 reais installment on the debt covers
        // the balance instead.
        QTest::newRow("saldo sem créditos nas quotas 2 e 3")
            << QVariantMap{{"Va_Creditos_Vinculados_Quotas", 0}} << nada << nada << nada
            << QStringList{"002650|" + q("27", 2), "002650|" + q("27", 3)};
        QTest::newRow("saldo coberto pelo parcelamento")
            << QVariantMap{{"Va_Creditos_Vinculados_Quotas", 0}, {"VA_Parcelamento_Formalizado", reais(3000)}} << nada
            << nada << nada << QStringList();
        // A null group on quota 2 writes 990503 at the debt's sheet 30 with group 00. Quota 3's
        // 002650 does not appear, so the run ends there.
        QTest::newRow("grupo nulo encerra a volta")
            << QVariantMap{{"Va_Creditos_Vinculados_Quotas", 0}} << QVariantMap{{"In_Grupo_Tributo", QVariant()}}
            << nada << nada << QStringList{"990503|03|30|00||||"};
        QTest::newRow("período vazio") << nada << nada << QVariantMap{{"Da_Periodo_Apuracao", ""}} << nada
                                       << em(q("31", 1), {"001550"});
        QTest::newRow("período inválido") << nada << nada << QVariantMap{{"Da_Periodo_Apuracao", "32032016"}} << nada
                                          << em(q("31", 1), {"000040"});
        QTest::newRow("período depois do trimestre")
            << nada << nada << QVariantMap{{"Da_Periodo_Apuracao", "01042016"}} << nada << em(q("31", 1), {"001805"});
        // An empty CNPJ places two codes at quota 1 and 001285 at the DARF's own place, so a
        // single change can split across both places.
        QTest::newRow("CNPJ vazio") << nada << nada << QVariantMap{{"Nu_CNPJ_DARF", ""}} << nada
                                    << em(q("31", 1), {"001290", "000250"}) + em(darf, {"001285"});
        QTest::newRow("código vazio") << nada << nada << QVariantMap{{"Co_Receita", ""}} << nada
                                      << em(q("31", 1), {"001560"});
        QTest::newRow("código de outro grupo") << nada << nada << QVariantMap{{"Co_Receita", "0561"}} << nada
                                               << em(q("31", 1), {"001570"});
        QTest::newRow("DARF 9004 do débito de P1") << nada << nada << QVariantMap{{"Co_Receita", "9004"}} << nada
                                                   << QStringList();
        QTest::newRow("outra estimativa") << nada << nada << QVariantMap{{"Co_Receita", "2089"}} << nada
                                          << em(darf, {"002785", "001600"});
        QTest::newRow("depósito judicial") << nada << nada << QVariantMap{{"Co_Receita", "7429"}} << nada
                                           << em(darf, {"002785", "001605"});
        QTest::newRow("vencimento vazio") << nada << nada << QVariantMap{{"Da_Vencimento", ""}} << nada
                                          << em(q("31", 1), {"001610"});
        QTest::newRow("vencimento inválido") << nada << nada << QVariantMap{{"Da_Vencimento", "3104201"}} << nada
                                             << em(q("31", 1), {"000040"});
        QTest::newRow("vencimento antes do período") << nada << nada << QVariantMap{{"Da_Vencimento", "30032016"}}
                                                     << nada << em(q("31", 1), {"001670"});
        QTest::newRow("DARF sem valor") << nada << nada << QVariantMap{{"Va_Principal", 0}, {"Va_Pago_Debito", 0}}
                                        << nada << em(q("31", 1), {"001620"});
        QTest::newRow("pago acima do DARF") << nada << nada << QVariantMap{{"Va_Pago_Debito", reais(1000) + 1}} << nada
                                            << em(q("31", 1), {"002790"});
        // Findings about what the DARF applies (002760 and 002765) go to the darf place, while the
        // amount checks (001620 and 002790) stay at quota 1.
        QTest::newRow("nada aplicado") << nada << nada << QVariantMap{{"Va_Pago_Debito", 0}} << nada
                                       << em(darf, {"002760"});
        QTest::newRow("só multa aplicada") << nada << nada
                                           << QVariantMap{{"Va_Principal", 0}, {"Va_Multa", reais(1000)}} << nada
                                           << em(darf, {"002765"});
        QTest::newRow("CNPJ de outra empresa") << nada << nada << QVariantMap{{"Nu_CNPJ_DARF", "11444777000161"}}
                                               << nada << em(darf, {"001285"});
        QTest::newRow("compensação administrativa sem número")
            << nada << nada << nada << QVariantMap{{"In_Tipo_processo", "1"}}
            << em(q("32", 1), {"001760", "001730"});
        QTest::newRow("compensação sem valor") << nada << nada << nada << QVariantMap{{"Va_Compensado_Debito", 0}}
                                               << em(q("32", 1), {"002205"});
    }
    // A previous-quarter IRPJ in three quotas: the first paid by a DARF and
    // with a compensation, the others covered by the quotas' credits.
    void quotas()
    {
        QFETCH(QVariantMap, debito);
        QFETCH(QVariantMap, quota);
        QFETCH(QVariantMap, pagamento);
        QFETCH(QVariantMap, compensacao);
        QFETCH(QStringList, esperado);
        // A previous-quarter debt (type "2") of 3000 reais in three quotas, fully covered by the
        // quotas' linked credits. The expected places rely on its revenue 022001 and its period
        // text.
        Cenario c({{"In_Grupo_Tributo", "01"},
                   {"Co_Receita", "022001"},
                   {"In_Periodicidade", "T"},
                   {"In_Mes_Apuracao", "01"},
                   {"No_PA", "1º Trimestre / 2016"},
                   {"Va_Debito", reais(3000)},
                   {"Nu_Qtd_Quotas", 3},
                   {"Va_Creditos_Vinculados_Quotas", reais(3000)}},
                  QStringLiteral("2"));
        QList<qint64> quotas;
        // All three quota rows are owned by the debt and numbered 1 to 3. Their ids become the
        // owners of the quota credits below.
        for (const char* n : {"1", "2", "3"})
            quotas << c.credito("QUOTA", {{"In_Grupo_Tributo", "01"}, {"Co_Receita", "022001"}, {"Nu_Quota", n}});
        // Quota 1's DARF: period 31/03/2016 inside the first quarter, code 0220, due 29/04/2016,
        // with DarfLimpo's amounts. It is owned through Id_Quota, not Id_Debito.
        const qint64 darf = c.credito("QUOTA_PAGAMENTO_COM_DARF",
                                      junta(DarfLimpo, {{"Da_Periodo_Apuracao", "31032016"},
                                                        {"Co_Receita", "0220"},
                                                        {"Da_Vencimento", "29042016"}}),
                                      "Id_Quota", quotas[0]);
        const qint64 compensada =
            c.credito("QUOTA_COMPENSACAO_COM_DARF", {{"In_Tipo_processo", "2"}, {"Va_Compensado_Debito", reais(10)}},
                      "Id_Quota", quotas[0]);
        // The quota family runs as folder 03, sheet 30, and the clean setup must raise nothing
        // before any change.
        QCOMPARE(c.executa(VerificaQuotas, "03", "30"), QStringList());
        c.alteraDebito(debito);
        // A change to Nu_Quota goes to quota 1, and any other quota change goes to quota 2. An
        // empty map changes nothing either way.
        c.altera("QUOTA", quota, {{"Id_Quota", quota.contains("Nu_Quota") ? quotas[0] : quotas[1]}});
        c.altera("QUOTA_PAGAMENTO_COM_DARF", pagamento, {{"rowid", darf}});
        c.altera("QUOTA_COMPENSACAO_COM_DARF", compensacao, {{"rowid", compensada}});
        QCOMPARE(c.executa(VerificaQuotas, "03", "30"), ordenadas(esperado));
    }

    void conferePeriodoDarf_data()
    {
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("darf");
        QTest::addColumn<QString>("modo0");
        QTest::addColumn<QString>("modo1");
        // Dates are yyyymmdd, and the debt's period keeps its kind in the day and month slots:
        // "00" days for month and quarter periods, the quarter number in the month slot for "T",
        // and "0000" for the year. An empty expectation means the DARF date is accepted.
        QTest::newRow("S: primeiro dia do mês anterior") << "S" << "20190505" << "20190401" << "" << "";
        // Before the window, mode 0 gives 001500 and mode 1 gives 001815; after it, they give
        // 001505 and 001805. The same edges raise these codes in pagamentos and suspensoes.
        QTest::newRow("S: véspera") << "S" << "20190505" << "20190331" << "001500" << "001815";
        QTest::newRow("S: último dia do mês seguinte") << "S" << "20190505" << "20190630" << "" << "";
        QTest::newRow("S: dia seguinte") << "S" << "20190505" << "20190701" << "001505" << "001805";
        QTest::newRow("S: janeiro começa em dezembro") << "S" << "20160105" << "20151201" << "" << "";
        QTest::newRow("S: dezembro termina em janeiro") << "S" << "20151205" << "20160201" << "001505" << "001805";
        QTest::newRow("M: fevereiro bissexto") << "M" << "20160200" << "20160229" << "" << "";
        // 29/02 passes in 2016 but is treated as after the window in 2015.
        QTest::newRow("M: fevereiro comum") << "M" << "20150200" << "20150229" << "001505" << "001805";
        QTest::newRow("D: outro dia") << "D" << "20160610" << "20160611" << "001505" << "001805";
        QTest::newRow("X: segundo decêndio") << "X" << "20160602" << "20160610" << "001500" << "001815";
        QTest::newRow("X: terceiro decêndio") << "X" << "20160603" << "20160630" << "" << "";
        QTest::newRow("Q: segunda quinzena") << "Q" << "20160602" << "20160701" << "001505" << "001805";
        QTest::newRow("Q: primeira quinzena") << "Q" << "20160601" << "20160616" << "001505" << "001805";
        QTest::newRow("T: segundo trimestre") << "T" << "20160200" << "20160331" << "001500" << "001815";
        QTest::newRow("T: fim do segundo trimestre") << "T" << "20160200" << "20160630" << "" << "";
        QTest::newRow("A: ano seguinte") << "A" << "20160000" << "20170101" << "001505" << "001805";
        // A "B" periodicity, and debt periods that cannot be read (month 13, quarter 5, letters in
        // the year, a single character), return empty in both modes even for a DARF dated 2099.
        QTest::newRow("B: sem janela") << "B" << "20160100" << "20990101" << "" << "";
        QTest::newRow("mês 13") << "M" << "20161300" << "20990101" << "" << "";
        QTest::newRow("trimestre 5") << "T" << "20160500" << "20990101" << "" << "";
        QTest::newRow("ano com letras") << "M" << "20a60600" << "20990101" << "" << "";
        QTest::newRow("período curto") << "M" << "2" << "20990101" << "" << "";
    }
    void conferePeriodoDarf()
    {
        QFETCH(QString, periodicidade);
        QFETCH(QString, debito);
        QFETCH(QString, darf);
        QFETCH(QString, modo0);
        QFETCH(QString, modo1);
        BancoTeste bt;
        // Declaration 0, because ConferePeriodoDarf works only from its arguments and the prepared
        // run.
        ExecucaoVerificacao e(bt.banco(), 0);
        QVERIFY(e.prepara());
        // The last argument selects the mode. Both modes run on the same inputs, so each row pins
        // the code pair together.
        QCOMPARE(ConferePeriodoDarf(e, darf, debito, periodicidade, 0), modo0);
        QCOMPARE(ConferePeriodoDarf(e, darf, debito, periodicidade, 1), modo1);
    }

    void descricoes()
    {
        // The description turns ddmmyyyy dates into dd/mm/yyyy and four-decimal amounts into reais
        // with thousands dots. Lines are separated by "\r\n": reais(1000) prints as "1.000,00".
        QCOMPARE(DescricaoPagamento(registro(DarfLimpo)),
                 QStringLiteral("PA - 30/06/2016 Receita - 0561 Vencimento - 20/07/2016\r\nPrincipal - 1.000,00"));
        // A type 1 number in the compensation description is shown masked, the same way
        // MascaraProcessoCompensacao masks it below.
        QCOMPARE(DescricaoCompensacao(registro({{"In_Tipo_processo", "1"},
                                                {"Nu_Processo", "10880123456789201"},
                                                {"Va_Compensado_Debito", reais(1234567)}}),
                                      "Processo Administrativo"),
                 QStringLiteral("Formalização - Processo Administrativo\r\nNúmero - 10880.123456/7892-01 "
                                "Valor Compensado - 1.234.567,00"));
        QCOMPARE(DescricaoSuspensao(registro({{"Va_Suspenso_Debito", reais(500)}, {"Nu_Processo", "123"}}),
                                    "Outros"),
                 QStringLiteral("Motivo - Outros\r\nValor Suspenso - 500,00 Processo - 123"));
    }

    void mascaraProcesso_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mascarado");
        // Type 1 masks 17 and 21 digits differently, and any other length is only trimmed. Types 3
        // and 4 share the 24-digit DComp mask. Type 2 is returned trimmed and unmasked.
        QTest::newRow("administrativo de 17") << "1" << "10880123456789201" << "10880.123456/7892-01";
        QTest::newRow("administrativo de 21") << "1" << "123456789012345678901" << "1234567.89012345/6789-01";
        QTest::newRow("administrativo de outro tamanho") << "1" << " 123 " << "123";
        QTest::newRow("DComp") << "3" << "123456789012345678901234" << "12345.67890.123456.7.8.90-1234";
        QTest::newRow("DComp com crédito reconhecido") << "4" << "123456789012345678901234"
                                                       << "12345.67890.123456.7.8.90-1234";
        QTest::newRow("judicial") << "2" << "10880123456789201 " << "10880123456789201";
    }
    void mascaraProcesso()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, mascarado);
        QCOMPARE(MascaraProcessoCompensacao(tipo, numero), mascarado);
    }

    // The description goes with each finding of the row, the DARF code
    // instead of it where the rule says so.
    void pendenciaLevaCredito()
    {
        Cenario c(DebitoIRRF);
        // Code 7431 and a due date before the period raise three findings on one DARF row. Each is
        // expected to carry the same description.
        c.credito("PAGAMENTO_COM_DARF", junta(DarfLimpo, {{"Co_Receita", "7431"}, {"Da_Vencimento", "10062016"}}));
        c.executa(VerificaPagamentos, "02", "11");
        QSqlQuery q(c.banco());
        QVERIFY(q.exec("SELECT Nu_Mensagem, NO_CREDITO FROM ERRO ORDER BY Nu_Mensagem"));
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString() + ": " + q.value(1).toString().section("\r\n", 0, 0);
        QCOMPARE(linhas, (QStringList{"001605: PA - 30/06/2016 Receita - 7431 Vencimento - 10/06/2016",
                                      "001670: PA - 30/06/2016 Receita - 7431 Vencimento - 10/06/2016",
                                      "002700: PA - 30/06/2016 Receita - 7431 Vencimento - 10/06/2016"}));
    }

    // Each finding of a credit row names the debt and the row, which the
    // list opens.
    void pendenciaNomeiaLinhas()
    {
        Cenario c(DebitoIRRF);
        c.credito("PAGAMENTO_COM_DARF", DarfLimpo);
        // Only the second DARF has a due date before the period. The single 001670 must name this
        // row's id, not the first row's, with an empty quota.
        const qint64 darf = c.credito("PAGAMENTO_COM_DARF", junta(DarfLimpo, {{"Da_Vencimento", "10062016"}}));
        c.executa(VerificaPagamentos, "02", "11");
        const QString debito = QString::number(c.idDebito);
        QCOMPARE(identidades(c.banco(), "001670"),
                 QStringList{debito + "||PAGAMENTO_COM_DARF|" + QString::number(darf)});
    }

    // "Outras Compensações" never reach the delivery file: one warning for
    // each debt or quota that has them, which opens their page.
    void outrasCompensacoes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("esperado");
        const QString trimestre = QStringLiteral("1º Trimestre / 2016");
        // Two compensations on the month debt still raise a single 500010 on sheet 12. The
        // previous-quarter debt reports on sheet 22, and the quota on sheet 32 with the quota
        // suffix.
        QTest::newRow("débito do mês com duas")
            << "1" << "COMPENSACAO_SEM_DARF" << 2 << QStringList{"500010|02|12|02|056101|" + Mes + "||"};
        QTest::newRow("débito do mês sem elas") << "1" << "COMPENSACAO_SEM_DARF" << 0 << QStringList();
        QTest::newRow("débito do trimestre anterior")
            << "2" << "COMPENSACAO_SEM_DARF" << 1 << QStringList{"500010|03|22|01|022001|" + trimestre + "||"};
        QTest::newRow("quota com duas")
            << "2" << "QUOTA_COMPENSACAO_SEM_DARF" << 2
            << QStringList{"500010|03|32|01|022001|" + trimestre + " - 1ª Quota||"};
    }

    void outrasCompensacoes()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, tabela);
        QFETCH(int, linhas);
        QFETCH(QStringList, esperado);
        const bool mes = tipo == QLatin1String("1");
        const bool daQuota = tabela.startsWith(QLatin1String("QUOTA_"));
        Cenario c(mes ? DebitoIRRF : DebitoEmQuotas, tipo);
        QList<qint64> quotas;
        // The loop always runs three times but inserts quotas only for the previous-quarter debt.
        // The month debt has no quota rows.
        for (const char* n : {"1", "2", "3"})
            if (!mes)
                quotas << c.credito("QUOTA", {{"In_Grupo_Tributo", "01"}, {"Co_Receita", "022001"}, {"Nu_Quota", n}});
        // Each compensation gets a different amount, 10 + i reais. It is owned by quota 1 for the
        // quota table and, by passing 0, by the scenario's debt otherwise.
        for (int i = 0; i < linhas; ++i)
            c.credito(tabela, {{"In_Origem_Credito", "01"}, {"Va_Compensado_Debito", reais(10 + i)}},
                      daQuota ? QStringLiteral("Id_Quota") : QStringLiteral("Id_Debito"), daQuota ? quotas[0] : 0);
        // Quota compensations are reached through the quota family, and debt compensations through
        // VerificaOutrasCompensacoes at the folder and sheet of the debt's type.
        const QStringList achadas = daQuota ? c.executa(VerificaQuotas, "03", "30")
                                            : c.executa(VerificaOutrasCompensacoes, mes ? "02" : "03", mes ? "12" : "22");
        QCOMPARE(achadas, esperado);
        if (esperado.isEmpty())
            return;
        const QString quota = daQuota ? QString::number(quotas[0]) : QString();
        // The warning names the debt, the quota when there is one, and the table, but no credit
        // row, since it covers all of that owner's rows.
        QCOMPARE(identidades(c.banco(), "500010"), QStringList{QString::number(c.idDebito) + '|' + quota + '|' + tabela + '|'});
        QSqlQuery q(c.banco());
        // The warning is written with In_Mensagem "1" and an empty NO_CREDITO, unlike the per-row
        // findings of pendenciaLevaCredito.
        QVERIFY(q.exec("SELECT In_Mensagem, NO_CREDITO FROM ERRO WHERE Nu_Mensagem = '500010'") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
        QCOMPARE(q.value(1).toString(), QString());
    }

    void saldoQuotaNomeiaAQuota()
    {
        // The debt has no linked credits for its quotas, and its only quota is numbered 2. The
        // 002650 message must start by naming that quota by its number.
        Cenario c({{"In_Grupo_Tributo", "01"}, {"Co_Receita", "022001"}, {"Va_Debito", reais(3000)}},
                  QStringLiteral("2"));
        c.credito("QUOTA", {{"In_Grupo_Tributo", "01"}, {"Nu_Quota", "2"}});
        c.executa(VerificaQuotas, "03", "30");
        QSqlQuery q(c.banco());
        QVERIFY(q.exec("SELECT No_Mensagem FROM ERRO WHERE Nu_Mensagem = '002650'") && q.next());
        QVERIFY2(q.value(0).toString().startsWith("A 2ª quota"), qPrintable(q.value(0).toString()));
    }

    void confereDComp_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("codigo");
        // An empty code means the number is accepted. Type 1 is not checked as a DComp at all, and
        // an empty number of type 4 raises nothing.
        QTest::newRow("válida") << "3" << numeroDComp("12345678900106161301") << "";
        QTest::newRow("tipo 1 não é DComp") << "1" << "123" << "";
        QTest::newRow("vazia") << "4" << "" << "";
        // Twenty-four zeros and twenty-four letters both raise 001700, the same code as a number
        // whose contributor digits are not Declarante's.
        QTest::newRow("zeros") << "3" << QString(24, '0') << "001700";
        QTest::newRow("letras") << "3" << "abcdefghijklmnopqrstuvwx" << "001700";
        QTest::newRow("retificadora com crédito 3") << "3" << numeroDComp("12345678900106162301") << "001740";
        QTest::newRow("crédito 5") << "3" << numeroDComp("12345678900106161501") << "001710";
        // The first 20 characters that raise 001740 or 001710 under type 3 are built the same way
        // as the one accepted here under type 4. So the result depends on the type as well as the
        // number.
        QTest::newRow("crédito 7") << "4" << numeroDComp("12345678900106161701") << "";
    }
    void confereDComp()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, codigo);
        // Called directly with Declarante, the CNPJ that numeroDComp used for the
        // contributor-bound digits.
        QCOMPARE(ConfereDComp(tipo, numero, Declarante), codigo);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The class is declared in this .cpp with
// Q_OBJECT, so the .moc include that follows is needed to link it.
QTEST_MAIN(TstRegrasCreditos)
#include "tst_regrascreditos.moc"
