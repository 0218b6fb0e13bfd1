// The revenue-code table delivered with the program: every code must be
// usable by the debt sheets and the checks, and the codes that the rules
// name must carry the group, periodicity and origin those rules assume.
#include "BancoTeste.h"
#include "FixturaDebitos.h"
#include "GravacaoDebito.h"
#include "Validacao.h"

#include <QSqlQuery>
#include <QtTest>

class TstTributos : public QObject {
    Q_OBJECT

private slots:
    void gruposNaOrdemDaTabela();
    void todoCodigoEhConsistente();
    void todoGrupoOfereceCodigos();
    void codigosFixados_data();
    void codigosFixados();
    void crecheSemIncorporacao_data();
    void crecheSemIncorporacao();
};

void TstTributos::gruposNaOrdemDaTabela()
{
    // The short names are kept in a table indexed by group number, filled in
    // table order, and the tree compares its node texts with them.
    const QStringList esperados = {
        "IRPJ", "IRRF", "IPI", "IOF", "CSLL", "PIS/PASEP", "COFINS", "CPMF", "CIDE",
        "RET/Pagamento Unificado de Tributos", "CSRF", "COSIRF", "Contribuições Previdenciárias"};
    BancoTeste t;
    QSqlQuery q(t.banco());
    QVERIFY(q.exec("SELECT In_Grupo_Tributo, Co_Grupo_Tributo FROM TRIBUTO_GRUPO"));
    QStringList grupos, nomes;
    while (q.next()) {
        grupos << q.value(0).toString();
        nomes << q.value(1).toString();
    }
    QStringList numeros;
    for (int n = 1; n <= 13; ++n)
        numeros << QString::asprintf("%02d", n);
    QCOMPARE(grupos, numeros);
    QCOMPARE(nomes, esperados);
}

void TstTributos::todoCodigoEhConsistente()
{
    BancoTeste t;
    QSqlQuery q(t.banco());
    QVERIFY(q.exec("SELECT T.Co_Receita, T.In_Grupo_Tributo, T.Co_Grupo_Tributo, G.Co_Grupo_Tributo,"
                   " P.In_Periodicidade, T.In_KWD, T.In_Debito_SCP, TD.Co_Tipo_Debito"
                   " FROM TRIBUTO T"
                   " LEFT JOIN TRIBUTO_GRUPO G ON G.In_Grupo_Tributo = T.In_Grupo_Tributo"
                   " LEFT JOIN CB_PERIODICIDADE P ON P.In_Periodicidade = T.In_Periodicidade"
                   " LEFT JOIN CB_TIPO_DEBITO TD ON TD.Co_Tipo_Debito = CAST(T.In_Debito_SCP AS VARCHAR(1))"));
    QStringList falhas;
    QHash<QString, QString> grupoDoCodigo;
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        const QString codigo = q.value(0).toString();
        const QString grupo = q.value(1).toString();
        if (codigo.size() != 6 || !Validacao::ConfereDVReceita(codigo.left(4)))
            falhas << codigo + ": check digit";
        if (q.value(3).isNull())
            falhas << codigo + ": unknown group " + grupo;
        else if (q.value(2).toString() != q.value(3).toString())
            falhas << codigo + ": group name differs from TRIBUTO_GRUPO";
        if (q.value(4).isNull())
            falhas << codigo + ": unknown periodicity";
        if (q.value(5).toString() != "2" && q.value(5).toString() != "3")
            falhas << codigo + ": supplied codes have origin 2 or 3";
        if (q.value(7).isNull())
            falhas << codigo + ": unknown kind of debt " + q.value(6).toString();
        const QString raiz = codigo.left(4);
        if (grupoDoCodigo.contains(raiz) && grupoDoCodigo[raiz] != grupo)
            falhas << raiz + ": in groups " + grupoDoCodigo[raiz] + " and " + grupo;
        grupoDoCodigo.insert(raiz, grupo);
    }
    QVERIFY(linhas > 0);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

void TstTributos::todoGrupoOfereceCodigos()
{
    BancoTeste t;
    QSqlQuery q(t.banco());
    QVERIFY(q.exec("SELECT G.In_Grupo_Tributo FROM TRIBUTO_GRUPO G WHERE NOT EXISTS"
                   " (SELECT 1 FROM TRIBUTO T WHERE T.In_Grupo_Tributo = G.In_Grupo_Tributo"
                   " AND T.In_KWD IN ('1', '2'))"));
    QStringList semCodigos;
    while (q.next())
        semCodigos << q.value(0).toString();
    QCOMPARE(semCodigos, QStringList());
}

void TstTributos::codigosFixados_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("periodicidade");
    QTest::addColumn<int>("tipoDebito");
    QTest::addColumn<QString>("origem");

    auto linha = [](const char* codigo, const char* grupo, const char* periodicidade, int tipo,
                    const char* origem) {
        QTest::newRow(codigo) << QString(codigo) << QString(grupo) << QString(periodicidade) << tipo
                              << QString(origem);
    };
    // Debt codes named by the sheets and rules.
    linha("022001", "01", "T", 0, "2");   // quarterly, quotas, previous quarter
    linha("022008", "01", "T", 1, "2");   // SCP variation
    linha("236201", "01", "M", 0, "2");   // IRPJ estimate
    linha("236202", "01", "M", 0, "2");   // estimate on a suspension balance
    linha("243001", "01", "A", 0, "2");   // annual adjustment, March only
    linha("050701", "01", "M", 0, "2");   // Simples Nacional only
    linha("246901", "05", "M", 0, "2");   // CSLL estimate
    linha("237201", "05", "T", 0, "2");
    linha("237203", "05", "T", 0, "2");
    linha("677301", "05", "A", 0, "2");
    linha("066801", "03", "M", 0, "2");   // IPI variation 01 against 02
    linha("066802", "03", "X", 0, "2");
    linha("402802", "04", "M", 0, "2");   // reference number of 4028
    linha("691201", "06", "M", 0, "2");
    linha("543401", "06", "M", 0, "2");   // allowed for Simples Nacional
    linha("585601", "07", "M", 0, "2");
    linha("544201", "07", "M", 0, "2");
    linha("874101", "09", "M", 0, "2");   // deduction sheet
    linha("933101", "09", "M", 0, "2");
    linha("409501", "10", "M", 2, "2");   // RET with incorporation CNPJ
    linha("106801", "10", "M", 2, "2");   // Minha Casa, Minha Vida: an incorporation's
    linha("411202", "10", "M", 2, "2");
    linha("106802", "10", "M", 0, "2");   // day-care centres: a contracted builder's
    linha("411203", "10", "M", 0, "2");
    linha("413803", "10", "M", 0, "2");
    linha("415303", "10", "M", 0, "2");
    linha("416603", "10", "M", 0, "2");
    linha("298506", "13", "M", 0, "2");   // carries the CEI
    linha("299101", "13", "M", 0, "2");   // CPRB
    // DARF-only codes: they must sit in the debt's group to pass the
    // group check, and are never offered as debts.
    linha("900401", "01", "T", 0, "3");
    linha("903201", "01", "M", 0, "3");
    linha("936001", "05", "A", 0, "3");
    linha("943801", "09", "M", 0, "3");
    linha("742901", "01", "M", 0, "3");   // deposit codes by group
    linha("743101", "02", "M", 0, "3");
    linha("738901", "03", "M", 0, "3");
    linha("744401", "04", "M", 0, "3");
    linha("748501", "05", "M", 0, "3");
    linha("746001", "06", "M", 0, "3");
    linha("749801", "07", "M", 0, "3");
    linha("751201", "08", "M", 0, "3");
    linha("804701", "09", "M", 0, "3");
    linha("230001", "13", "M", 0, "3");
    linha("330001", "13", "M", 0, "3");
}

void TstTributos::codigosFixados()
{
    QFETCH(QString, codigo);
    QFETCH(QString, grupo);
    QFETCH(QString, periodicidade);
    QFETCH(int, tipoDebito);
    QFETCH(QString, origem);

    BancoTeste t;
    QSqlQuery q(t.banco());
    q.prepare("SELECT In_Grupo_Tributo, In_Periodicidade, In_Debito_SCP, In_KWD FROM TRIBUTO"
              " WHERE Co_Receita = ?");
    q.addBindValue(codigo);
    QVERIFY(q.exec());
    QVERIFY2(q.next(), qPrintable(codigo + " missing"));
    QCOMPARE(q.value(0).toString(), grupo);
    QCOMPARE(q.value(1).toString(), periodicidade);
    QCOMPARE(q.value(2).toInt(), tipoDebito);
    QCOMPARE(q.value(3).toString(), origem);
}

namespace {

// A RET debt of June 2016 as the sheet hands it over: the kind of debt comes
// from the code, and the incorporation is typed only when the kind asks for one.
EntradaDebito debitoRET(const QSqlDatabase& banco, const QString& codigo, const QString& cnpj)
{
    EntradaDebito e;
    e.grupo = QStringLiteral("10");
    e.coReceita = codigo;
    e.periodicidade = QStringLiteral("M");
    e.ano = QStringLiteral("2016");
    e.mes = QStringLiteral("Junho");
    QSqlQuery q(banco);
    q.prepare("SELECT In_Debito_SCP FROM TRIBUTO WHERE Co_Receita = ?");
    q.addBindValue(codigo);
    e.debitoSCP = q.exec() && q.next() ? q.value(0).toInt() : -1;
    e.cnpjHabilitado = e.debitoSCP == 1 || e.debitoSCP == 2;
    e.cnpj = e.cnpjHabilitado ? cnpj : QString();
    return e;
}

} // namespace

// 1068-02 and the variations 03 are one builder's day-care debts: they
// conflict (002758) in whichever order they are entered.
void TstTributos::crecheSemIncorporacao_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("novo");
    QTest::newRow("4112-03 depois de 1068-02") << "106802" << "411203";
    QTest::newRow("1068-02 depois de 4112-03") << "411203" << "106802";
    QTest::newRow("4166-03 depois de 1068-02") << "106802" << "416603";
    QTest::newRow("1068-02 depois de 4138-03") << "413803" << "106802";
}

void TstTributos::crecheSemIncorporacao()
{
    QFETCH(QString, guardado);
    QFETCH(QString, novo);
    FixturaDebitos f;
    const EntradaDebito existente = debitoRET(f.banco(), guardado, "99888777000100");
    QVERIFY(VerificaDebito(f.banco(), f.declaracao, existente).aceito());
    QVERIFY(GravaDebito(f.banco(), f.declaracao, existente) > 0);
    const ResultadoCritica r = VerificaDebito(f.banco(), f.declaracao, debitoRET(f.banco(), novo, "11444777000161"));
    QVERIFY(r.falha);
    QCOMPARE(r.falha->codigo, QStringLiteral("002758"));
}

QTEST_GUILESS_MAIN(TstTributos)
#include "tst_tributos.moc"
