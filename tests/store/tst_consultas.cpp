/*
 * Tests the query builders and lookups against a test database. Before each test, init opens a new
 * BancoTeste and inserts one declaration with a representative; cleanup destroys the database
 * afterwards. MontaSQLTabela returns a ConsultaSQL (SQL text plus bound values), and coluna runs
 * it and reads one column by name in result order. The tests cover four things: which table and
 * mode pairs yield no query, the read-back order of debts, compensations and quotas, that the plan
 * reads through an index without a temporary sort, and the code-table and text lookups.
 */
#include "BancoTeste.h"
#include "CarregaDados.h"
#include "Dicionario.h"
#include "RetornaDados.h"
#include "SQL.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Binds the values positionally in list order. Any failure ends the whole test run through qFatal
// instead of failing one test. The return value is the inserted row's key from lastInsertId.
QVariant insere(QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.lastInsertId();
}

// Runs the query through its own executa, so the bound values travel with it. It aborts the run if
// the query is not active, and returns the named column of every row as text, keeping row order
// because the ordering tests compare whole lists.
QStringList coluna(QSqlDatabase& banco, const ConsultaSQL& c, const QString& nome)
{
    QStringList r;
    QSqlQuery q = c.executa(banco);
    if (!q.isActive())
        qFatal("%s: %s", qPrintable(c.texto), qPrintable(q.lastError().text()));
    while (q.next())
        r << q.record().value(nome).toString();
    return r;
}

} // namespace

class TstConsultas : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_bt;
    // Key of the declaration inserted in init; every test uses it as the parent of the rows it
    // adds.
    qint64 m_declaracao = 0;

private slots:
    // Qt Test calls this before each test function, so every test starts from a new BancoTeste
    // holding exactly this declaration and its representative.
    void init()
    {
        m_bt = std::make_unique<BancoTeste>();
        m_declaracao = insere(m_bt->banco(),
                              "INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento) "
                              "VALUES ('11222333000181', '201603', '0', '00000000')",
                              {})
                           .toLongLong();
        insere(m_bt->banco(), "INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao, No_Representante) VALUES (?, 'Ana')",
               {m_declaracao});
    }
    // Destroying the BancoTeste after each test keeps rows from leaking into the next one.
    void cleanup() { m_bt.reset(); }

    // Each row is a table and mode for which MontaSQLTabela must build nothing: an unknown table,
    // DEBITO with an unrecognised mode, and a credit table or the declaration given a mode.
    void consultaVazia_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("modo");
        QTest::newRow("unknown table") << "NAO_EXISTE" << "";
        QTest::newRow("debt in another mode") << "DEBITO" << "XYZ";
        QTest::newRow("credit table with a mode") << "PAGAMENTO_COM_DARF" << "VP";
        QTest::newRow("declaration with a mode") << "DECLARACAO" << "IMP";
    }
    void consultaVazia()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, modo);
        QVERIFY(MontaSQLTabela(tabela, m_declaracao, "1", modo).isEmpty());
    }

    // The table name is given in lower case here, and the declaration query still exposes the
    // representative's name inserted in init.
    void declaracaoComRepresentante()
    {
        QCOMPARE(coluna(m_bt->banco(), MontaSQLTabela("declaracao", m_declaracao), "No_Representante"),
                 QStringList{"Ana"});
    }

    // Each row is kind, group, establishment, revenue code, year, quarter and month. Sorted by
    // kind, then group, establishment, code and period, the kind-1 group-03 debts come first (0001
    // before 0002), then the group-07 debts (month 02 before 03), then the kind-2 debt with month
    // 00.
    void ordemDosDebitos()
    {
        // Inserted out of order; read back by kind, group, establishment, code and period.
        const QList<QStringList> debitos{
            {"2", "01", "", "236201", "2016", "1", "00"},
            {"1", "07", "", "217201", "2016", "0", "03"},
            {"1", "03", "0002", "100101", "2016", "0", "03"},
            {"1", "03", "0001", "100101", "2016", "0", "03"},
            {"1", "07", "", "217201", "2016", "0", "02"},
        };
        for (const QStringList& d : debitos)
            insere(m_bt->banco(),
                   "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, Co_Receita, "
                   "In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, In_Periodicidade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'M')",
                   {m_declaracao, d[0], d[1], d[2], d[3], d[4], d[5], d[6]});
        const ConsultaSQL todos = MontaSQLTabela("DEBITO", m_declaracao);
        QCOMPARE(coluna(m_bt->banco(), todos, "Nu_CNPJ_Estabelecimento") + coluna(m_bt->banco(), todos, "In_Mes_Apuracao"),
                 QStringList({"0001", "0002", "", "", ""}) + QStringList({"03", "03", "02", "03", "00"}));
        // The first debt has group code 03, and the query returns its group name, IPI, alongside
        // it.
        QCOMPARE(coluna(m_bt->banco(), todos, "Co_Grupo_Tributo").first(), QString("IPI"));
        // Filtering on kind 2 with mode VP returns only the single kind-2 debt, while kind 1
        // without a mode returns the other four.
        QCOMPARE(coluna(m_bt->banco(), MontaSQLTabela("DEBITO", m_declaracao, "2", "VP"), "Co_Receita"),
                 QStringList{"236201"});
        QCOMPARE(coluna(m_bt->banco(), MontaSQLTabela("DEBITO", m_declaracao, "1"), "Co_Receita").size(), 4);
    }

    // Traced order: type 3 (sequence 2) comes first, then among type 1 the 9000 amount (3), then
    // the two 5000 rows by process, A (4) before B (1).
    void ordemDasCompensacoesEQuotas()
    {
        const qint64 debito = insere(m_bt->banco(),
                                     "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade) "
                                     "VALUES (?, '1', '01', '236201', 'T')",
                                     {m_declaracao})
                                  .toLongLong();
        // type descending, amount descending, process, sequence
        const QList<QVariantList> compensacoes{
            {"1", 5000, "B", 1}, {"3", 100, "A", 2}, {"1", 9000, "A", 3}, {"1", 5000, "A", 4}};
        for (const QVariantList& c : compensacoes)
            insere(m_bt->banco(),
                   "INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, In_Tipo_processo, Va_Compensado_Debito, Nu_Processo, "
                   "In_Seq_Reg) VALUES (?, ?, ?, ?, ?)",
                   {debito, c[0], c[1], c[2], c[3]});
        QCOMPARE(coluna(m_bt->banco(), MontaSQLTabela("COMPENSACAO_COM_DARF", debito), "In_Seq_Reg"),
                 QStringList({"2", "3", "4", "1"}));

        // The quotas are inserted as 3, 1, 2 and read back ascending. RetornaPrimeiraQuota returns
        // the lowest number.
        for (const char* n : {"3", "1", "2"})
            insere(m_bt->banco(), "INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, ?)", {debito, n});
        QCOMPARE(coluna(m_bt->banco(), MontaSQLTabela("QUOTA", debito), "Nu_Quota"), QStringList({"1", "2", "3"}));
        QCOMPARE(RetornaPrimeiraQuota(m_bt->banco(), debito), QString("1"));
    }

    // A debt's sheets are listed, printed and written in the order of their
    // index: a selection whose order drifts from its index sorts every time.
    void ordemPeloIndice_data()
    {
        QTest::addColumn<QString>("tabela");
        for (const char* t : {"DEBITO", "PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF",
                              "SUSPENSAO", "DEDUCAO_COM_DARF", "PARCELAMENTO_FORMALIZADO", "QUOTA"})
            QTest::newRow(t) << t;
    }
    // EXPLAIN QUERY PLAN is SQLite syntax, so the test is skipped when BancoTeste points at a
    // server. "TEMP B-TREE" in a plan line means SQLite sorts the rows itself, and "USING" shows
    // an index or key is read.
    void ordemPeloIndice()
    {
        QFETCH(QString, tabela);
        if (!m_bt->endereco().isEmpty())
            QSKIP("the query plan read here is the file engine's");
        const ConsultaSQL c = MontaSQLTabela(tabela, m_declaracao, "1");
        QSqlQuery q(m_bt->banco());
        // The prefix only changes the text, so the query's own bound values still line up with its
        // placeholders.
        QVERIFY(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + c.texto));
        for (const QVariant& v : c.valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QStringList plano;
        while (q.next())
            plano << q.record().value("detail").toString();
        QVERIFY2(plano.filter("TEMP B-TREE").isEmpty(), qPrintable(plano.join(" | ")));
        QVERIFY2(!plano.filter("USING").isEmpty(), qPrintable(plano.join(" | ")));
    }

    // With mode IMP and a filter, CB_UF yields just the asked code. CB_PAMES yields 12 rows with
    // NOVA and 13 without. CarregaTiposProcesso with 4 must leave out process types 0, 2 and 4.
    void tabelasDeCodigo()
    {
        QCOMPARE(coluna(m_bt->banco(), MontaSQLTabela("CB_UF", 0, {}, "IMP", "SP"), "Co_Uf"), QStringList{"SP"});
        QVERIFY(coluna(m_bt->banco(), MontaSQLTabela("CB_UF", 0), "Co_Uf").size() >= 27);
        QCOMPARE(coluna(m_bt->banco(), CarregaTabela("CB_PAMES", "NOVA"), "In_Mes").size(), 12);
        QCOMPARE(coluna(m_bt->banco(), CarregaTabela("CB_PAMES"), "In_Mes").size(), 13);
        QCOMPARE(coluna(m_bt->banco(), CarregaTiposProcesso("CB_TIPO_PROCESSO", 4), "In_Tipo").filter(QRegularExpression("^[024]$")),
                 QStringList{});
    }

    // CarregaGrupos is indexed by group number. RetornaGrupo maps a code to a name in mode 1 and a
    // name to a code in mode 2. In mode 4, code 10 gives the listed name, while 07 gives a longer
    // text starting "COFINS - ". Empty input gives an empty string.
    void gruposEmOrdem()
    {
        const auto nomes = CarregaGrupos(m_bt->banco());
        QCOMPARE(nomes[1], QString("IRPJ"));
        QCOMPARE(nomes[3], QString("IPI"));
        QCOMPARE(nomes[7], QString("COFINS"));
        QCOMPARE(nomes[12], QString("COSIRF"));
        QVERIFY(!nomes[13].isEmpty());
        QCOMPARE(RetornaGrupo(m_bt->banco(), 1, "07", "", ""), QString("COFINS"));
        QCOMPARE(RetornaGrupo(m_bt->banco(), 2, "", "COFINS", ""), QString("07"));
        QCOMPARE(RetornaGrupo(m_bt->banco(), 4, "10", "", ""), nomes[10]);
        QVERIFY(RetornaGrupo(m_bt->banco(), 4, "07", "", "").startsWith("COFINS - "));
        QCOMPARE(RetornaGrupo(m_bt->banco(), 1, "", "", ""), QString());
    }

    // Lookups with known values: an unknown or empty situation gives an empty string, and
    // qualifications 15 and 07 share a text. A period of 201611 falls due in March of the next
    // year, and 201602 in June. The day digits decide the period: day 10 is the first ten-day
    // period and day 21 the third, and day 15 is the first half-month and day 16 the second.
    void consultasSimples()
    {
        auto& b = m_bt->banco();
        QCOMPARE(RetornaSituacao(b, "7", 1), QString());
        QCOMPARE(RetornaSituacao(b, "", 1), QString());
        QVERIFY(!RetornaSituacao(b, "0", 1).isEmpty());
        QCOMPARE(RetornaQualificacao(b, "15"), RetornaQualificacao(b, "07"));
        QVERIFY(!RetornaQualificacao(b, "07").isEmpty());
        const QString marco = RetornaCampo(b, "CB_PAMES", "In_Mes = ?", {"03"}, "No_NoMes");
        const QString junho = RetornaCampo(b, "CB_PAMES", "In_Mes = ?", {"06"}, "No_NoMes");
        QCOMPARE(RetornaMesPrazo(b, "201611"), marco + " do próximo ano");
        QCOMPARE(RetornaMesPrazo(b, "201602"), junho);
        QCOMPARE(RetornaTipoDeclaracao(true, 2), QString("RETIF"));
        QCOMPARE(RetornaTipoDeclaracao(false, 1), QString("Original"));
        QCOMPARE(RetornaDecendio("1003"), QString("1"));
        QCOMPARE(RetornaDecendio("2103"), QString("3"));
        QCOMPARE(RetornaQuinzena("1503"), QString("1"));
        QCOMPARE(RetornaQuinzena("1603"), QString("2"));
        // The quote-laden value goes in as a bound parameter, so it is only compared as data; no
        // code matches and the result is empty.
        QCOMPARE(RetornaCampo(b, "CB_UF", "Co_Uf = ?", {"'; DROP TABLE CB_UF; --"}, "Co_Uf"), QString());
    }
};

QTEST_GUILESS_MAIN(TstConsultas)
#include "tst_consultas.moc"
