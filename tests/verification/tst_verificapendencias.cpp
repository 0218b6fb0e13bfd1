// The pendency writer and the verification driver.
#include "ApoioVerificacao.h"
#include "BancoTeste.h"
#include "ExecucaoVerificacao.h"
#include "ListaPendencias.h"
#include "MarcaPendencias.h"
#include "Moeda.h"
#include "VerificaPendencias.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Records every percentage passed to avanca, in call order, so progressoNaOrdem can compare the
// whole sequence; texto is ignored and cancelado always answers false, so a run is never cut
// short.
class ProgressoGravado final : public Progresso {
public:
    void avanca(double percentual) override { valores << percentual; }
    void texto(const QString&) override {}
    bool cancelado() override { return false; }
    QList<double> valores;
};

// The first ERRO row's columns by the names asked for (the server gives
// its own spelling of a name in the result).
QVariantMap linhaErro(const QSqlDatabase& banco, const QStringList& colunas)
{
    QSqlQuery q(banco);
    // There is no WHERE or ORDER BY, so the callers rely on ERRO holding just the row they wrote,
    // or on any row being acceptable.
    q.exec(QStringLiteral("SELECT %1 FROM ERRO").arg(colunas.join(QStringLiteral(", "))));
    QVariantMap r;
    // With no row the map stays empty, so every value() is an invalid QVariant whose toString() is
    // empty and the comparisons fail instead of crashing.
    if (q.next())
        for (int i = 0; i < colunas.size(); ++i)
            r.insert(colunas[i], q.value(i));
    return r;
}

} // namespace

class TstVerificaPendencias : public QObject {
    Q_OBJECT
private slots:
    void adicionaPendencia_data();
    void adicionaPendencia();
    void mensagemComArgumentosENomes();
    void contagemPorSeveridade();
    void declaracaoAusenteNaoPassaPorVerificada();
    void leituraRecusadaNaoPassaPorVerificada();
    void duasExecucoesDaoAsMesmasLinhas();
    void progressoNaOrdem();
    void telefoneSemDDDeDarfComVencimentoAnterior();
    void marcaSegueOQueAListaLe_data();
    void marcaSegueOQueAListaLe();
};

// Each row gives the inputs of one AdicionaPendencia call and the six columns it must write, in
// the order of the esperado column.
void TstVerificaPendencias::adicionaPendencia_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("cei");
    QTest::addColumn<QString>("nomeGrupo");
    QTest::addColumn<QString>("formatoPedido");
    // Expected: In_Grupo_Tributo, format, Estabelecimento, Incorporacao, CEI, severity
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("debt of group 02 keeps its format")
        << "001670" << "02" << "056107" << "" << "" << "" << "04" << QStringList{"02", "04", "", "", "", "1"};
    QTest::newRow("group 10 is always shown as 09")
        << "001670" << "10" << "" << "" << "" << "" << "04" << QStringList{"10", "09", "", "", "", "1"};
    // Group 999 is replaced by the group of revenue 066801, 03, and that group forces format 09
    // although 04 was asked for.
    QTest::newRow("999 takes the code's group, whose format is forced")
        << "001670" << "999" << "066801" << "" << "" << "" << "04" << QStringList{"03", "09", "", "", "", "1"};
    QTest::newRow("branch CNPJ fills both CNPJ columns")
        << "001670" << "03" << "066801" << "000262" << "" << "" << "04"
        << QStringList{"03", "09", "000262", "000262", "", "1"};
    QTest::newRow("incorporated CNPJ only its column")
        << "001670" << "01" << "" << "11222333000181" << "" << "" << "04"
        << QStringList{"01", "04", "", "11222333000181", "", "1"};
    // A CEI is kept only at exactly 12 characters: "123456789012" is written, while the
    // 5-character "12345" of the next row leaves Nu_CEI empty.
    QTest::newRow("CEI of 12 characters")
        << "001670" << "13" << "" << "" << "123456789012" << "" << "04" << QStringList{"13", "09", "", "", "123456789012", "1"};
    QTest::newRow("CEI of another length is dropped")
        << "001670" << "13" << "" << "" << "12345" << "" << "04" << QStringList{"13", "09", "", "", "", "1"};
    QTest::newRow("PIS deduction files under 06")
        << "001670" << "09" << "" << "" << "" << "PIS-Dedução" << "04" << QStringList{"06", "09", "", "", "", "1"};
    // A code absent from the catalogue still gives a row of severity 1 whose text names the code,
    // which the check after the comparison confirms.
    QTest::newRow("unknown code is a warning")
        << "123456" << "00" << "" << "" << "" << "" << "00" << QStringList{"00", "00", "", "", "", "1"};
    QTest::newRow("an error code keeps its severity")
        << "000250" << "00" << "" << "" << "" << "" << "04" << QStringList{"00", "04", "", "", "", "2"};
}

void TstVerificaPendencias::adicionaPendencia()
{
    QFETCH(QString, codigo);
    QFETCH(QString, grupo);
    QFETCH(QString, receita);
    QFETCH(QString, cnpj);
    QFETCH(QString, cei);
    QFETCH(QString, nomeGrupo);
    QFETCH(QString, formatoPedido);
    QFETCH(QStringList, esperado);

    BancoTeste bt;
    // Order needed by ExecucaoVerificacao: prepara must succeed before any field is set or
    // pendency added, and only conclui writes the result to ERRO.
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    ExecucaoVerificacao e(bt.banco(), id);
    QVERIFY(e.prepara());
    e.NomeGrupo = nomeGrupo;
    QString g = grupo;
    QString formato = formatoPedido;
    e.AdicionaPendencia(QStringLiteral("02"), QStringLiteral("10"), codigo, g, receita, QStringLiteral("Junho / 2016"),
                        cnpj, formato, {}, {}, QStringLiteral("2ª"), cei);
    QVERIFY(e.conclui());

    const QVariantMap r = linhaErro(bt.banco(), {"In_Grupo_Tributo", "In_Tipo_Formato_Mensagem", "Nu_CNPJ_Estabelecimento",
                                                 "Nu_CNPJ_Incorporacao", "Nu_CEI", "In_Mensagem", "Nu_Quota",
                                                 "id_declaracao", "No_Mensagem"});
    const QStringList obtido{r.value("In_Grupo_Tributo").toString(),
                             r.value("In_Tipo_Formato_Mensagem").toString(),
                             r.value("Nu_CNPJ_Estabelecimento").toString(),
                             r.value("Nu_CNPJ_Incorporacao").toString(),
                             r.value("Nu_CEI").toString(),
                             r.value("In_Mensagem").toString()};
    QCOMPARE(obtido, esperado);
    QCOMPARE(formato, esperado[1]);
    QCOMPARE(r.value("Nu_Quota").toString(), QStringLiteral("2"));
    // Each written row must belong to the declaration the run was prepared for.
    QCOMPARE(r.value("id_declaracao").toLongLong(), id);
    if (codigo == QLatin1String("123456"))
        QVERIFY(r.value("No_Mensagem").toString().contains(QStringLiteral("Código: 123456")));
}

void TstVerificaPendencias::mensagemComArgumentosENomes()
{
    BancoTeste bt;
    QSqlQuery q(bt.banco());
    // A catalogue message of severity 4 with placeholders #1 and #2, filled in order by the extra
    // arguments of adiciona.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO CB_MENSAGENS VALUES ('999901', '4', 'Valor #1 no mês #2.')")));
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    ExecucaoVerificacao e(bt.banco(), id);
    QVERIFY(e.prepara());
    // Button 02, sheet 11 and group 03 must appear as the names "Débitos/Créditos", "Pagamento"
    // and "IPI" in the written row.
    e.BotaoPendencia = QStringLiteral("02");
    e.FichaPendencia = QStringLiteral("11");
    e.lugar = {QStringLiteral("03"), QStringLiteral("066801"), QStringLiteral("Junho / 2016"), QStringLiteral("000262"),
               {}, {}};
    e.CreditoPendencia = QStringLiteral("PA - 30/06/2016");
    e.adiciona(QStringLiteral("999901"), QStringLiteral("1.000,00"), QStringLiteral("Junho"));
    QVERIFY(e.conclui());

    const QVariantMap r = linhaErro(bt.banco(), {"No_Mensagem", "In_Mensagem", "No_Pasta", "NO_FICHA", "Co_Grupo_Tributo",
                                                 "No_Pa_Invertido", "NO_CREDITO"});
    QCOMPARE(r.value("No_Mensagem").toString(), QStringLiteral("Valor 1.000,00 no mês Junho."));
    QCOMPARE(r.value("In_Mensagem").toString(), QStringLiteral("4"));
    QCOMPARE(r.value("No_Pasta").toString(), QStringLiteral("Débitos/Créditos"));
    QCOMPARE(r.value("NO_FICHA").toString(), QStringLiteral("Pagamento"));
    QCOMPARE(r.value("Co_Grupo_Tributo").toString(), QStringLiteral("IPI"));
    QCOMPARE(r.value("No_Pa_Invertido").toString(), QStringLiteral("Junho"));
    QCOMPARE(r.value("NO_CREDITO").toString(), QStringLiteral("PA - 30/06/2016"));
}

// Errors and warnings are counted apart, and linhas must be their sum on every run.
void TstVerificaPendencias::contagemPorSeveridade()
{
    BancoTeste bt;
    // Only warnings (a debt, which the list always recalls): nothing blocks writing.
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    InsereDebitoLimpo(bt.banco(), id, QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("056101"),
                      {{"Va_Debito", Moeda::deTexto(QStringLiteral("5000,00"))->paraColuna()}});
    ProgressoNulo p;
    ResultadoVerificacao r = VerificaPendencias(bt.banco(), id, p);
    QVERIFY(r.concluida);
    QCOMPARE(r.QtdErros, 0);
    QVERIFY(r.QtdAvisos > 0);
    QCOMPARE(r.linhas, r.QtdAvisos);

    // An error besides: the company telephone without its area code.
    QSqlQuery q(bt.banco());
    // Clearing the area code must add exactly one error to the warnings the debt already gives.
    QVERIFY(q.exec(QStringLiteral("UPDATE DECLARACAO SET Nu_DDD_Logradouro = ''")));
    r = VerificaPendencias(bt.banco(), id, p);
    QVERIFY(r.concluida);
    QCOMPARE(r.QtdErros, 1);
    QCOMPARE(r.linhas, r.QtdErros + r.QtdAvisos);
}

void TstVerificaPendencias::declaracaoAusenteNaoPassaPorVerificada()
{
    BancoTeste bt;
    QSqlQuery q(bt.banco());
    // A stale list row, written before the run, must not survive a run on a missing declaration.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO ERRO (Nu_Mensagem) VALUES ('000110')")));
    ProgressoNulo p;
    // No declaration was inserted, so id 4242 does not exist.
    const ResultadoVerificacao r = VerificaPendencias(bt.banco(), 4242, p);
    QVERIFY(!r.concluida);
    QCOMPARE(r.mensagem, TextoSemDeclaracao);
    QCOMPARE(r.linhas, 0);
    // The earlier list is gone: a later delivery never reads it as this run's.
    QCOMPARE(LinhasErro(bt.banco()), QStringList());
}

void TstVerificaPendencias::leituraRecusadaNaoPassaPorVerificada()
{
    BancoTeste bt;
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    InsereDebitoLimpo(bt.banco(), id, QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("056101"));
    // A credit table the engine cannot read: the debt's credits are unknown,
    // so the run must not count as one that found nothing.
    QSqlQuery q(bt.banco());
    // Dropping SUSPENSAO makes a read fail; the run must report not concluded and carry a valid
    // erro rather than look like an empty result.
    QVERIFY(q.exec(QStringLiteral("DROP TABLE SUSPENSAO")));
    ProgressoNulo p;
    const ResultadoVerificacao r = VerificaPendencias(bt.banco(), id, p);
    QVERIFY(!r.concluida);
    QVERIFY(r.erro.isValid());
}

void TstVerificaPendencias::duasExecucoesDaoAsMesmasLinhas()
{
    BancoTeste bt;
    // An empty telephone and the e-mail "x" make sure the list is not empty, so the comparison
    // below means something.
    const qint64 id = InsereDeclaracaoLimpa(bt.banco(), {{"Nu_Telefone", ""}, {"No_Email", "x"}});
    ProgressoNulo p;
    QVERIFY(VerificaPendencias(bt.banco(), id, p).concluida);
    const QStringList primeira = LinhasErro(bt.banco());
    QVERIFY(!primeira.isEmpty());
    QVERIFY(VerificaPendencias(bt.banco(), id, p).concluida);
    // The second run must leave exactly the first run's rows: the list is replaced, not appended
    // to, and comes out in the same order.
    QCOMPARE(LinhasErro(bt.banco()), primeira);
}

void TstVerificaPendencias::progressoNaOrdem()
{
    BancoTeste bt;
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    ProgressoGravado p;
    QVERIFY(VerificaPendencias(bt.banco(), id, p).concluida);
    // Ten reports in order: 0, then steps of 10 up to 80, then 100, with no 90 between them.
    QCOMPARE(p.valores, (QList<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 100}));
}

// A June 2016 company whose telephone lacks its area code, with an IPI debt
// of a branch paid by a DARF due before the period it names.
void TstVerificaPendencias::telefoneSemDDDeDarfComVencimentoAnterior()
{
    BancoTeste bt;
    const qint64 id = InsereDeclaracaoLimpa(bt.banco(), {{"Nu_DDD_Logradouro", ""}});
    const QVariant mil = Moeda::deTexto(QStringLiteral("1000,00"))->paraColuna();
    // An IPI debt of group 03, revenue 066801, branch 000262, paid in full by a DARF of 1000,00.
    const qint64 debito = InsereDebitoLimpo(bt.banco(), id, QStringLiteral("1"), QStringLiteral("03"),
                                            QStringLiteral("066801"),
                                            {{"Nu_CNPJ_Estabelecimento", "000262"}, {"Va_Debito", mil},
                                             {"Va_Pagamentos_DARF", mil}});
    // The DARF's period is 30/06/2016 but its due date is 10/06/2016, which comes before it.
    InsereLinhaTeste(bt.banco(), QStringLiteral("PAGAMENTO_COM_DARF"),
                     {{"Id_Debito", debito}, {"Da_Periodo_Apuracao", "30062016"}, {"Nu_CNPJ_DARF", "11222333000262"},
                      {"Co_Receita", "0668"}, {"Da_Vencimento", "10062016"}, {"Va_Principal", mil},
                      {"Va_Pago_Debito", mil}, {"PA_Invertido", "20160630"}, {"DV_Invertida", "20160610"}});
    ProgressoNulo p;
    ResultadoVerificacao r = VerificaPendencias(bt.banco(), id, p);
    QVERIFY(r.concluida);
    QCOMPARE(r.QtdErros, 1);
    // One error, the missing area code, and two warnings.
    QCOMPARE(r.QtdAvisos, 2);

    ModeloPendencias lista;
    // carrega reports failure as a valid QVariant, so an invalid one means the list loaded.
    QVERIFY(!lista.carrega(bt.banco()).isValid());
    QStringList codigos;
    for (int i = 0; i < lista.rowCount(); ++i)
        codigos << lista.linha(i).mensagem;
    // The list shows the rows in this order; the third, 001670, is the payment row examined below.
    QCOMPARE(codigos, (QStringList{"000740", "001965", "001670"}));
    const LinhaPendencia& pagamento = lista.linha(2);
    QCOMPARE(pagamento.nomeFicha, QStringLiteral("Pagamento"));
    // The sheet name ends with the group and the formatted codes: branch "000262" becomes
    // "0002-62" and revenue "066801" becomes "0668-01", followed by the period.
    QVERIFY2(NomeDaFichaPendencia(pagamento).endsWith(QStringLiteral("IPI  0002-62:  0668-01  Junho / 2016  ")),
             qPrintable(NomeDaFichaPendencia(pagamento)));
    QVERIFY(DescricaoPendencia(pagamento).startsWith(QStringLiteral("PA - 30/06/2016 Receita - 0668")));

    // With the area code only the two warnings are left: the writer may write it.
    QSqlQuery q(bt.banco());
    // With an area code the error goes away and both warnings stay.
    QVERIFY(q.exec(QStringLiteral("UPDATE DECLARACAO SET Nu_DDD_Logradouro = '11'")));
    r = VerificaPendencias(bt.banco(), id, p);
    QCOMPARE(r.QtdErros, 0);
    QCOMPARE(r.QtdAvisos, 2);

    // Without debts nothing is left to list.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM DEBITO")));
    r = VerificaPendencias(bt.banco(), id, p);
    QCOMPARE(r.linhas, 0);
}

// The digest that lets the list come back unverified changes with every
// row the verification reads and with the list's own rows, and with
// nothing of another declaration.
void TstVerificaPendencias::marcaSegueOQueAListaLe_data()
{
    // alteracao is a statement that may use :d for the tested declaration; muda says whether the
    // digest must differ afterwards.
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<bool>("muda");
    // An empty statement changes nothing: two digests taken in a row must be equal.
    QTest::newRow("nada") << "" << false;
    QTest::newRow("declaração") << "UPDATE DECLARACAO SET Nu_Telefone = '1' WHERE Id_Declaracao = :d" << true;
    QTest::newRow("representante")
        << "UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'X' WHERE Id_Declaracao = :d" << true;
    QTest::newRow("débito") << "UPDATE DEBITO SET Va_Debito = 1 WHERE Id_Declaracao = :d" << true;
    QTest::newRow("crédito do débito") << "UPDATE COMPENSACAO_SEM_DARF SET Va_Compensado_Debito = 2" << true;
    QTest::newRow("crédito da quota") << "DELETE FROM QUOTA_COMPENSACAO_SEM_DARF" << true;
    // The tested debt uses revenue 022001, so its TRIBUTO row counts as something the verification
    // reads.
    QTest::newRow("código de receita") << "UPDATE TRIBUTO SET In_Periodicidade = 'A' WHERE Co_Receita = '022001'"
                                       << true;
    QTest::newRow("linha da lista") << "UPDATE ERRO SET No_Mensagem = 'x'" << true;
    // Touching only the other declaration's debt must leave the digest as it was.
    QTest::newRow("outra declaração") << "UPDATE DEBITO SET Va_Debito = 1 WHERE Id_Declaracao <> :d" << false;
}

void TstVerificaPendencias::marcaSegueOQueAListaLe()
{
    QFETCH(QString, alteracao);
    QFETCH(bool, muda);
    BancoTeste bt;
    QSqlDatabase& banco = bt.banco();
    const qint64 id = InsereDeclaracaoLimpa(banco);
    // A second declaration, with its own debt, gives the "outra declaração" row something to
    // change.
    const qint64 outra = InsereDeclaracaoLimpa(banco, {{"In_mofg", "201605"}});
    InsereDebitoLimpo(banco, outra, "1", "02", "056101");
    // A debt of two quotas, with one quota row and a credit on both the debt and the quota, so
    // that every table the rows alter holds data of this declaration.
    const qint64 debito = InsereDebitoLimpo(banco, id, "2", "01", "022001", {{"Nu_Qtd_Quotas", 2}});
    const qint64 quota = InsereLinhaTeste(banco, "QUOTA", {{"Id_Debito", debito}, {"In_Grupo_Tributo", "01"},
                                                           {"Co_Receita", "022001"}, {"Nu_Quota", "1"}});
    InsereLinhaTeste(banco, "COMPENSACAO_SEM_DARF", {{"Id_Debito", debito}, {"Va_Compensado_Debito", 1}});
    InsereLinhaTeste(banco, "QUOTA_COMPENSACAO_SEM_DARF", {{"Id_Quota", quota}, {"Va_Compensado_Debito", 1}});
    ProgressoGravado progresso;
    // The run must come first so ERRO has rows for the "linha da lista" case and the digest covers
    // them.
    QVERIFY(VerificaPendencias(banco, id, progresso).concluida);

    const QByteArray antes = MarcaPendencias(banco, id);
    QVERIFY(!antes.isEmpty());
    if (!alteracao.isEmpty()) {
        QSqlQuery q(banco);
        q.prepare(alteracao);
        // Only statements that contain :d get the id bound.
        if (alteracao.contains(QLatin1String(":d")))
            q.bindValue(QStringLiteral(":d"), id);
        // At least one row must really change, or a statement that matches nothing would pass as
        // "no change".
        QVERIFY2(q.exec() && q.numRowsAffected() > 0, qPrintable(alteracao));
    }
    QCOMPARE(MarcaPendencias(banco, id) != antes, muda);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstVerificaPendencias)
#include "tst_verificapendencias.moc"
