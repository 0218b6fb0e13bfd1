/*
 * Tests how each debt of a declaration is printed on a recording printer. The Declaracao helper
 * writes debts and credits into the fixture's database through FixturaDebitos and GravaCredito. It
 * then prints every debt of type "1" and then of type "2" with ImprimeDebito on a
 * DocumentoDeclaracao numbered from page 2. Golden-file tests compare the whole delivered text.
 * Table-driven tests check single rules: whether an instalment row prints, how a process number is
 * formatted, where pages break and which quota or balance sentence is chosen. All data must be
 * written before imprimeDebitos or documento reads it.
 */
#include "CreditosDebito.h"
#include "CreditosImpressos.h"
#include "FixturaDebitos.h"
#include "ImpressoraGravada.h"
#include "Ouro.h"
#include "PaginasDebito.h"
#include "SQL.h"
#include "ValorDebitoImpresso.h"

#include <QtTest>

// The debt pages of the declaration printout on the recording printer: the
// two summary layouts, every credit block and the page breaks are pinned by
// golden page texts; the rules that choose lines by a few values by tables.
class TstPaginasDebito : public QObject {
    Q_OBJECT
private slots:
    void debitosDoMes();
    void debitoTrimestreAnteriorComDuasQuotas();
    void parcelamento_data();
    void parcelamento();
    void numeroDoProcesso_data();
    void numeroDoProcesso();
    void linhasNaoPassamDoFimDaPagina();
    void quebraAntesDoTitulo_data();
    void quebraAntesDoTitulo();
    void textoSaldoQuotas_data();
    void textoSaldoQuotas();
    void consultaQueFalhaEncerraDocumento();
};

namespace {

using Valores = QVariantMap;

// A declaration with its debts and credits, printed debt by debt as the
// declaration printout does after its two data pages.
struct Declaracao {
    // Database fixture that holds the declaration; every SQL statement and every debt row of these
    // tests goes through it.
    FixturaDebitos fx;
    // Records the printed pages; texto, confereOuro and the page checks read what it delivered.
    ImpressoraGravada impressora;

    // Creates the debt through the fixture and stores its period text in No_PA. For every group
    // except "10" it also inserts a blank PARCELAMENTO_FORMALIZADO row, with an empty process, a
    // zero value and an empty type. That is the empty instalment row whose absence from the
    // printout the first parcelamento case checks.
    qint64 debito(DebitoTeste d, const QString& pa)
    {
        const qint64 id = fx.debito(d);
        fx.executa("UPDATE DEBITO SET No_PA = ? WHERE Id_Debito = ?", {pa, id});
        if (d.grupo != QLatin1String("10"))
            fx.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, Va_Parcelado_Debito, "
                       "In_Tipo_processo) VALUES (?, '', 0, '')",
                       {id});
        return id;
    }

    // Inserts a QUOTA row for the debt. The value executa returns is passed back as the quota
    // owner for credito.
    qint64 quota(qint64 idDebito, const QString& numero)
    {
        return fx.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, ?)", {idDebito, numero}).toLongLong();
    }

    // Stores one credit owned by the fixture's declaration, the debt and the given quota. A zero
    // result from GravaCredito fails the test, with the database error text as the message.
    void credito(TipoCredito tipo, qint64 idDebito, const Valores& valores, qint64 idQuota = 0)
    {
        QSqlError erro;
        const DonoCredito dono{fx.declaracao.IdDeclaracao, idDebito, idQuota};
        QVERIFY2(GravaCredito(fx.banco(), tipo, dono, 0, valores, &erro) != 0, qPrintable(erro.text()));
    }

    // Deletes the blank instalment row that debito added, so the debt ends with exactly one
    // instalment: this credit, with its type, process and value in column form.
    void parcelamento(qint64 idDebito, const QString& tipo, const QString& processo, Moeda valor)
    {
        fx.executa("DELETE FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?", {idDebito});
        credito(TipoCredito::Parcelamento, idDebito,
                {{"In_Tipo_processo", tipo}, {"Nu_Processo", processo}, {"Va_Parcelado_Debito", valor.paraColuna()}});
    }

    // Reads the fixture's DECLARACAO row as a record, in the form DocumentoDeclaracao and
    // TextoSaldoQuotas take it.
    QSqlRecord linhaDeclaracao()
    {
        QSqlQuery q = MontaSQLTabela(QStringLiteral("DECLARACAO"), fx.declaracao.IdDeclaracao).executa(fx.banco());
        q.next();
        return q.record();
    }

    // The second data page is done: the debts start at page 3.
    DocumentoDeclaracao documento()
    {
        DocumentoDeclaracao doc{impressora, fx.banco(), linhaDeclaracao()};
        doc.NumeroPagina = 2;
        return doc;
    }

    void imprimeDebitos()
    {
        DocumentoDeclaracao doc = documento();
        // In place of the declaration's data pages.
        impressora.Print(QStringLiteral("(dados da declaração)"));
        // Every debt of type "1" is printed before any debt of type "2". Each type is printed in
        // the order its query returns the rows. One doc carries the page number and line position
        // across all of them.
        for (const QString& tipo : {QStringLiteral("1"), QStringLiteral("2")}) {
            QSqlQuery q = MontaSQLTabela(QStringLiteral("DEBITO"), fx.declaracao.IdDeclaracao, tipo).executa(fx.banco());
            while (q.next())
                ImprimeDebito(doc, q.record());
        }
        // Ends the recorded document, so that entregues holds its pages and documentos counts it.
        impressora.EndDoc();
    }

    // Text of every delivered page; golden comparisons and the contains checks run on this.
    QString texto() const { return ImpressoraGravada::texto(impressora.entregues()); }
};

// Column map of a DARF payment for the period 30/06/2016, due 25/07/2016. The paid value always
// equals the principal. Fine and interest default to "0". PA_Invertido and DV_Invertida repeat the
// two dates year first. For example, ("1000,00", "20,00", "3,50") stores principal 1000,00, fine
// 20,00, interest 3,50 and paid 1000,00.
Valores pagamento(const QString& cnpj, const QString& receita, const char* principal, const char* multa = "0",
                  const char* juros = "0")
{
    const Moeda p = reais(principal);
    return {{"Da_Periodo_Apuracao", "30062016"},
            {"Nu_CNPJ_DARF", cnpj},
            {"Co_Receita", receita},
            {"Da_Vencimento", "25072016"},
            {"Nu_Referencia", "12345678901234567"},
            {"Va_Principal", p.paraColuna()},
            {"Va_Multa", reais(multa).paraColuna()},
            {"Va_Juros", reais(juros).paraColuna()},
            {"Va_Pago_Debito", p.paraColuna()},
            {"PA_Invertido", "20160630"},
            {"DV_Invertida", "20160725"}};
}

// Columns of a compensation: the process type, the process number and the compensated value.
Valores compensacao(const QString& tipo, const QString& processo, const char* valor)
{
    return {{"In_Tipo_processo", tipo}, {"Nu_Processo", processo}, {"Va_Compensado_Debito", reais(valor).paraColuna()}};
}

// A compensation with the credit's origin added, as used with CompensacaoSemDarf.
Valores outraCompensacao(const QString& origem, const QString& tipo, const QString& processo, const char* valor)
{
    Valores v = compensacao(tipo, processo, valor);
    v.insert("In_Origem_Credito", origem);
    return v;
}

// Before comparing with the golden file, requires no recorded failures, no error and exactly one
// document. A golden mismatch therefore always comes from the page text and never from an aborted
// print. The difference text becomes the failure message.
void confereOuro(const Declaracao& d, const QString& arquivo)
{
    QVERIFY2(d.impressora.falhas().isEmpty(), qPrintable(d.impressora.falhas().join('\n')));
    QVERIFY(!d.impressora.erro());
    QCOMPARE(d.impressora.documentos(), 1);
    QString diferenca;
    QVERIFY2(ConfereOuro(d.texto().toUtf8(), arquivo, &diferenca), qPrintable(diferenca));
}

} // namespace

void TstPaginasDebito::debitosDoMes()
{
    Declaracao d;
    // IPI: three payments, so that rows and then the next title move to
    // new pages; every other block of a month debt.
    const qint64 ipi = d.debito({"03", "067601", "M", reais("90000,00")}, "JUN/2016");
    // The establishment number is written straight into the DEBITO row after the fixture has
    // created it.
    d.fx.executa("UPDATE DEBITO SET Nu_CNPJ_Estabelecimento = '000272' WHERE Id_Debito = ?", {ipi});
    // Only this first payment carries a fine and interest; the other two have principal only.
    d.credito(TipoCredito::Pagamento, ipi, pagamento("11222333000181", "0676", "1000,00", "20,00", "3,50"));
    d.credito(TipoCredito::Pagamento, ipi, pagamento("12345678901", "0676", "2000,00"));
    // A DARF number of neither 11 nor 14 characters prints no number.
    d.credito(TipoCredito::Pagamento, ipi, pagamento("123456789", "0676", "3000,00"));
    // Type "3" with 24 digits prints as a DComp number; type "2" prints as stored, as the
    // numeroDoProcesso table shows.
    d.credito(TipoCredito::CompensacaoComDarf, ipi, compensacao("3", "123451234512345612121234", "400,00"));
    d.credito(TipoCredito::CompensacaoComDarf, ipi, compensacao("2", "0001234-56.2016", "500,00"));
    // Origin "01", type "1", 17 digits: formatted like 12345.123456/1234-12.
    d.credito(TipoCredito::CompensacaoSemDarf, ipi, outraCompensacao("01", "1", "12345123456123412", "600,00"));
    d.parcelamento(ipi, "5", "12345678901234567890123", reais("700,00"));
    d.credito(TipoCredito::Suspensao, ipi,
              {{"Va_Suspenso_Debito", reais("800,00").paraColuna()},
               {"In_Motivo_Suspensao", "02"},
               {"In_Tipo_Suspensao", 1},
               {"Nu_Processo", "12345671220164013400"},
               {"Nu_Vara", "3ª Vara Federal"},
               {"No_Municipio", "Brasília"},
               {"Co_UF", "DF"},
               {"Co_Identificacao_Deposito", "1234567123456789"},
               {"Da_Periodo_Apuracao", "30062016"},
               {"Nu_CNPJ", "11222333000181"},
               {"Co_Receita", "0676"},
               {"Da_Vencimento", "25072016"},
               {"Va_Principal", reais("800,00").paraColuna()}});
    // CIDE: a deduction and the empty instalment row every debt gets.
    const qint64 cide = d.debito({"09", "933101", "M", reais("5000,00")}, "JUN/2016");
    d.fx.executa("UPDATE DEBITO SET Nu_CNPJ_Estabelecimento = '000181' WHERE Id_Debito = ?", {cide});
    // A deduction is a payment map without the paid value and the year-first due date, plus
    // Va_Deducao_Debito.
    Valores deducao = pagamento("12345678901", "9331", "150,00");
    deducao.remove("Va_Pago_Debito");
    deducao.remove("DV_Invertida");
    deducao.insert("Va_Deducao_Debito", reais("150,00").paraColuna());
    d.credito(TipoCredito::Deducao, cide, deducao);
    // RET: an incorporation of 6 characters, no instalment in the summary.
    DebitoTeste ret{"10", "411202", "M", reais("1200,00")};
    ret.incorporacao = "000345";
    ret.scp = 1;
    d.debito(ret, "JUN/2016");
    // Social security: the work's CEI; IRPJ monthly with its reduction balance.
    DebitoTeste inss{"13", "169001", "M", reais("300,00")};
    inss.incorporacao = "123456789012";
    d.debito(inss, "JUN/2016");
    d.debito({"01", "236201", "M", reais("10,00")}, "JUN/2016");
    // IOF on gold: the reference of code 4028 is a masked code.
    const qint64 iof = d.debito({"04", "402801", "M", reais("20,00")}, "JUN/2016");
    Valores ouro = pagamento("11222333000181", "4028", "20,00");
    // Overwrites the payment's reference with the code-like value the gold rule prints.
    ouro.insert("Nu_Referencia", "402801");
    d.credito(TipoCredito::Pagamento, iof, ouro);
    d.imprimeDebitos();
    confereOuro(d, "printing/ouro/debitos-mes.txt");
}

// Previous-quarter IRPJ debt (type "2") set to two quotas. Each quota owns its own payment,
// DComp-with-DARF and compensation, after two credits owned by the debt itself. Then one
// instalment replaces the blank row. The golden file pins where each block lands.
void TstPaginasDebito::debitoTrimestreAnteriorComDuasQuotas()
{
    Declaracao d;
    DebitoTeste irpj{"01", "022001", "T", reais("30000,00"), "2", "03"};
    const qint64 id = d.debito(irpj, "1º TRIMESTRE/2016");
    // The quota count is set on the DEBITO row after creation.
    d.fx.executa("UPDATE DEBITO SET Nu_Qtd_Quotas = 2 WHERE Id_Debito = ?", {id});
    d.credito(TipoCredito::Pagamento, id, pagamento("11222333000181", "0220", "1000,00"));
    d.credito(TipoCredito::CompensacaoSemDarf, id, outraCompensacao("02", "3", "123451234512345612121234", "2000,00"));
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
        const qint64 quota = d.quota(id, n);
        d.credito(TipoCredito::Pagamento, id, pagamento("11222333000181", "3373", "9000,00", "0", "90,00"), quota);
        d.credito(TipoCredito::CompensacaoComDarf, id, compensacao("1", "123456712345678120161", "500,00"), quota);
        // Type "0" with an empty process: the compensation prints with a bare process label.
        d.credito(TipoCredito::CompensacaoSemDarf, id, outraCompensacao("04", "0", "", "250,00"), quota);
    }
    d.parcelamento(id, "1", "12345123456123412", reais("1500,00"));
    d.imprimeDebitos();
    confereOuro(d, "printing/ouro/debito-trimestre-anterior.txt");
}

// An instalment prints, as both the "Parcelamento-R$" block and its value line, only when its type
// names a process or its value is not zero. An empty or "0" type with value 0 prints nothing.
void TstPaginasDebito::parcelamento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("impresso");
    QTest::newRow("linha vazia de todo débito") << "" << "0" << false;
    QTest::newRow("sem processo, sem valor") << "0" << "0" << false;
    QTest::newRow("sem processo, com valor") << "0" << "10,00" << true;
    QTest::newRow("com processo, sem valor") << "1" << "0" << true;
}

void TstPaginasDebito::parcelamento()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valor);
    QFETCH(bool, impresso);
    Declaracao d;
    const qint64 id = d.debito({"07", "217201", "M", reais("100,00")}, "JUN/2016");
    d.parcelamento(id, tipo, "", *Moeda::deTexto(valor));
    d.imprimeDebitos();
    // Both texts are checked, so the block header and its detail line must appear together or not
    // at all.
    QCOMPARE(d.texto().contains("Parcelamento-R$"), impresso);
    QCOMPARE(d.texto().contains("Valor Parcelado do Débito: "), impresso);
}

// Process number formatting by type and length. Type 1 with 17 digits groups as 5.6/4-2, and with
// 21 digits as 7.8/4-2. Type 3 with 24 digits becomes a DComp number, 5.5.6.1.1.2-4. Type 4 of
// another length and type 2 of any length print as stored. Type 0 prints the label alone.
void TstPaginasDebito::numeroDoProcesso_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QString>("linha");
    QTest::newRow("administrativo, 17") << "1" << "12345123456123412" << "N° do Processo: 12345.123456/1234-12";
    QTest::newRow("administrativo, 21")
        << "1" << "123456712345678120161" << "N° do Processo: 1234567.12345678/1201-61";
    QTest::newRow("DComp, 24") << "3" << "123451234512345612121234" << "N° da DComp: 12345.12345.123456.1.2.12-1234";
    QTest::newRow("DComp reconhecida, outro tamanho") << "4" << "98765" << "N° do Processo: 98765";
    QTest::newRow("judicial, como guardado") << "2" << "12345123456123412" << "N° do Processo: 12345123456123412";
    QTest::newRow("sem processo") << "0" << "" << "N° do Processo:";
}

void TstPaginasDebito::numeroDoProcesso()
{
    QFETCH(QString, tipo);
    QFETCH(QString, processo);
    QFETCH(QString, linha);
    Declaracao d;
    const qint64 id = d.debito({"07", "217201", "M", reais("100,00")}, "JUN/2016");
    d.credito(TipoCredito::CompensacaoComDarf, id, compensacao(tipo, processo, "10,00"));
    d.imprimeDebitos();
    // Each line is compared from after its first '|', trimmed, so the expected label and number
    // must make up that whole part of a line.
    const QStringList linhas = d.texto().split('\n');
    const auto achada = std::find_if(linhas.cbegin(), linhas.cend(), [&](const QString& l) {
        return l.section('|', 1).trimmed() == linha;
    });
    QVERIFY2(achada != linhas.cend(), qPrintable(d.texto()));
}

// The suspension rows' limit (77 lines) is more than an A4 page holds at
// the font's own line height: the page breaks where the lines run out.
void TstPaginasDebito::linhasNaoPassamDoFimDaPagina()
{
    Declaracao d;
    const qint64 id = d.debito({"07", "217201", "M", reais("1000,00")}, "JUN/2016");
    // Six suspensions of 100,00, with process numbers ending in 1 to 6.
    for (int i = 1; i <= 6; ++i)
        d.credito(TipoCredito::Suspensao, id,
                  {{"Va_Suspenso_Debito", reais("100,00").paraColuna()},
                   {"In_Motivo_Suspensao", "01"},
                   {"Nu_Processo", QStringLiteral("1234567122016401340%1").arg(i)}});
    d.imprimeDebitos();
    QVERIFY2(d.impressora.falhas().isEmpty(), qPrintable(d.impressora.falhas().join('\n')));
    const auto& paginas = d.impressora.entregues();
    // Three pages are delivered. The last one repeats the debt header, code 217201 printed as
    // 2172-01.
    QCOMPARE(paginas.size(), 3);
    QVERIFY(ImpressoraGravada::texto({paginas[2]}).contains("CÓDIGO DA RECEITA: 2172-01"));
    // Each of the six suspension rows appears exactly once across the breaks, none lost or
    // doubled.
    QCOMPARE(d.texto().count("Valor Suspenso do Débito: 100,00"), 6);
}

void TstPaginasDebito::quebraAntesDoTitulo_data()
{
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("paginaDoTitulo");
    QTest::newRow("cabe: 46 + 11 = 57") << 46 << "10,00" << 1;
    QTest::newRow("excede: 50 + 11 > 57") << 50 << "10,00" << 2;
    // The row that follows still breaks: the title is printed again.
    QTest::newRow("total zero: o título fica") << 50 << "0" << 1;
}

void TstPaginasDebito::quebraAntesDoTitulo()
{
    QFETCH(int, linhas);
    QFETCH(QString, valor);
    QFETCH(int, paginaDoTitulo);
    Declaracao d;
    const qint64 id = d.debito({"07", "217201", "M", reais("100,00")}, "JUN/2016");
    d.credito(TipoCredito::Pagamento, id, pagamento("11222333000181", "2172", "10,00"));
    // The total a block tests is the debt's, as stored.
    d.fx.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ? WHERE Id_Debito = ?",
                 {reais(qPrintable(valor)).paraColuna(), id});
    // Reads the debt after the update, so FolhaDebito sees the changed Va_Pagamentos_DARF.
    QSqlQuery q = MontaSQLTabela(QStringLiteral("DEBITO"), d.fx.declaracao.IdDeclaracao).executa(d.fx.banco());
    QVERIFY(q.next());
    const QSqlRecord debito = q.record();
    DocumentoDeclaracao doc = d.documento();
    LeiturasImpressao leituras(d.fx.banco());
    FolhaDebito f{doc, debito, leituras};
    // Set after the sheet is built and right before the payments block, so the block starts at
    // exactly this line.
    doc.LinhasPagina = static_cast<short>(linhas);
    // Prints only the payments block, not the whole debt.
    ImprimePagamentos(f, id);
    d.impressora.EndDoc();
    const auto& paginas = d.impressora.entregues();
    const QString primeira = ImpressoraGravada::texto({paginas[0]});
    // "Pagamento" is on page 1 exactly when the table expects the title there.
    QCOMPARE(primeira.contains("Pagamento"), paginaDoTitulo == 1);
    // A second page must open with the debt's code before the title and repeat its period of
    // assessment.
    if (paginas.size() > 1) {
        const QString pagina = ImpressoraGravada::texto({paginas[1]});
        const qsizetype continuacao = pagina.indexOf("CÓDIGO DA RECEITA: 2172-01");
        QVERIFY(continuacao >= 0);
        QVERIFY(continuacao < pagina.indexOf("Pagamento"));
        QVERIFY(pagina.contains("PERÍODO DE APURAÇÃO: JUN/2016"));
    }
}

// Which sentence TextoSaldoQuotas returns, with In_Balanço_Redução always 1. Monthly IRPJ and CSLL
// get the reduction-balance line, except when the declaration has a suspension balance or the code
// is 331701. Quarterly IRPJ and CSLL of type 1 get the quotas line, except codes 022010, 208902
// and 2089, or type 2. IPI gets none. An empty QString means no sentence.
void TstPaginasDebito::textoSaldoQuotas_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("periodicidade");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("balancoSuspensao");
    QTest::addColumn<QString>("texto");
    const QString balanco = QStringLiteral("Balanço de redução:  Sim");
    const QString quotas = QStringLiteral("O saldo deste débito será dividido em duas ou três quotas: Não");
    QTest::newRow("IRPJ mensal") << "01" << "236201" << "M" << "1" << false << balanco;
    QTest::newRow("IRPJ mensal, balanço de suspensão") << "01" << "236201" << "M" << "1" << true << QString();
    QTest::newRow("CSLL mensal") << "05" << "318601" << "M" << "1" << false << balanco;
    QTest::newRow("IRPJ mensal 3317") << "01" << "331701" << "M" << "1" << false << QString();
    QTest::newRow("IRPJ trimestral") << "01" << "022001" << "T" << "1" << false << quotas;
    QTest::newRow("IRPJ trimestral, variação 10") << "01" << "022010" << "T" << "1" << false << QString();
    QTest::newRow("IRPJ trimestral 208902") << "01" << "208902" << "T" << "1" << false << QString();
    QTest::newRow("IRPJ trimestral, trimestre anterior") << "01" << "022001" << "T" << "2" << false << QString();
    QTest::newRow("IRPJ código de quatro dígitos da lista") << "01" << "2089" << "T" << "1" << false << QString();
    QTest::newRow("CSLL trimestral") << "05" << "237201" << "T" << "1" << false << quotas;
    QTest::newRow("IPI") << "03" << "067601" << "M" << "1" << false << QString();
}

void TstPaginasDebito::textoSaldoQuotas()
{
    QFETCH(QString, grupo);
    QFETCH(QString, codigo);
    QFETCH(QString, periodicidade);
    QFETCH(QString, tipo);
    QFETCH(bool, balancoSuspensao);
    QFETCH(QString, texto);
    Declaracao d;
    // The suspension-balance flag is on the declaration; this updates every DECLARACAO row.
    d.fx.executa("UPDATE DECLARACAO SET In_Balanco_Suspensao = ?", {balancoSuspensao ? 1 : 0});
    // No debt value is needed; the fifth field is the type from the table.
    DebitoTeste debito{grupo, codigo, periodicidade, Moeda(), tipo};
    const qint64 id = d.debito(debito, "JUN/2016");
    d.fx.executa("UPDATE DEBITO SET \"In_Balanço_Redução\" = 1 WHERE Id_Debito = ?", {id});
    QSqlQuery q(d.fx.banco());
    // Takes the first DEBITO row; this test creates only one debt.
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM DEBITO")) && q.next());
    QCOMPARE(TextoSaldoQuotas(q.record(), d.linhaDeclaracao()), texto);
}

// Renaming SUSPENSAO makes the suspension query fail while printing. The printer must then hold an
// error other than ErroImpressora, and it must deliver no document.
void TstPaginasDebito::consultaQueFalhaEncerraDocumento()
{
    Declaracao d;
    d.debito({"07", "217201", "M", reais("100,00")}, "JUN/2016");
    d.fx.executa("ALTER TABLE SUSPENSAO RENAME TO SUSPENSAO_FORA");
    d.imprimeDebitos();
    QVERIFY(d.impressora.erro());
    QVERIFY(d.impressora.erro()->numero != ErroImpressao::ErroImpressora);
    QCOMPARE(d.impressora.documentos(), 0);
}

// QTEST_MAIN builds main to run every private slot; the moc include is needed because Q_OBJECT is
// declared in this .cpp.
QTEST_MAIN(TstPaginasDebito)
#include "tst_paginasdebito.moc"
