/*
 * Forces the database engine to refuse one statement of each debt-writing function. The function
 * must then return failure and fill the QSqlError with the engine's native code and text. escritas
 * maps each write's name to a lambda over a shared Cena; the data table pairs a write with the
 * refused event and table, or with an empty event that puts the whole database in read-only mode.
 * The test seeds a scene, snapshots eight tables, arms the refusal, runs the write and compares
 * the snapshot. It then lifts the refusal and runs the write again, which must succeed.
 */
#include "CreditosDebito.h"
#include "FixturaDebitos.h"
#include "GravaLinha.h"
#include "MotorRecusa.h"
#include "Navegacao.h"
#include "Resumo.h"
#include "ValorDebito.h"
#include "WTrib.h"

#include <map>

// Every write of the debts comes back with the statement's own error when the
// engine refuses any of its steps, and leaves the database as it was.
class TstErrosGravacao : public QObject {
    Q_OBJECT

    struct Cena {
        FixturaDebitos f;
        // Row ids set by the test before any write runs; the lambdas read them from here, so they
        // stay 0 until seeded.
        qint64 debito = 0;
        qint64 quota = 0;
        qint64 pagamento = 0;
        // Owner of the seeded debt itself, with no quota.
        DonoCredito dono() const { return {f.declaracao.IdDeclaracao, debito}; }
    };
    using Escrita = std::function<bool(Cena&, QSqlError*)>;

    // Function-local statics are built once and shared by every row. The keys must match the
    // data-table strings exactly, because std::map::at throws std::out_of_range on a missing key.
    static const std::map<QString, Escrita>& escritas()
    {
        static const QVariantMap pago{{"Va_Pago_Debito", reais("20,00").paraColuna()}};
        static const std::map<QString, Escrita> e{
            {"GravaCredito (inclusão)",
             [](Cena& c, QSqlError* erro) { return GravaCredito(c.f.banco(), TipoCredito::Pagamento, c.dono(), 0, pago, erro) != 0; }},
            {"GravaCredito (alteração)",
             [](Cena& c, QSqlError* erro) {
                 // Updates the payment seeded by the test rather than inserting a new one.
                 return GravaCredito(c.f.banco(), TipoCredito::Pagamento, c.dono(), c.pagamento, pago, erro) != 0;
             }},
            {"GravaCredito (quota)",
             [](Cena& c, QSqlError* erro) {
                 const DonoCredito quota{c.f.declaracao.IdDeclaracao, c.debito, c.quota};
                 return GravaCredito(c.f.banco(), TipoCredito::Pagamento, quota, 0, pago, erro) != 0;
             }},
            {"ExcluiCredito",
             [](Cena& c, QSqlError* erro) {
                 return ExcluiCredito(c.f.banco(), TipoCredito::Pagamento, c.dono(), c.pagamento, erro);
             }},
            {"AtualizaTotalCredito",
             [](Cena& c, QSqlError* erro) {
                 // The write's outcome is its optional result, so failure is an empty optional.
                 return AtualizaTotalCredito(c.f.banco(), TipoCredito::Pagamento, c.dono(), erro).has_value();
             }},
            {"GravaValorDebito",
             [](Cena& c, QSqlError* erro) {
                 return GravaValorDebito(c.f.banco(), c.f.declaracao.IdDeclaracao, c.debito, "Va_Debito",
                                         reais("1,00").paraColuna(), erro);
             }},
            {"GravaSaldoQuotas",
             [](Cena& c, QSqlError* erro) { return GravaSaldoQuotas(c.f.banco(), c.debito, true, erro); }},
            {"ApagaCreditosDebito",
             [](Cena& c, QSqlError* erro) { return ApagaCreditosDebito(c.f.banco(), c.debito, erro); }},
            {"GravaWResumo",
             [](Cena& c, QSqlError* erro) {
                 // The summary is computed from the database first; only GravaWResumo's own
                 // statements are meant to be refused.
                 return GravaWResumo(c.f.banco(), CalculaResumo(c.f.banco(), c.f.declaracao.IdDeclaracao, 1), erro);
             }},
            {"RecriaWTRIB", [](Cena& c, QSqlError* erro) { return RecriaWTRIB(c.f.banco(), "07", erro); }},
            {"ExcluiDebitosTrimAnterior",
             [](Cena& c, QSqlError* erro) {
                 return Navegacao::ExcluiDebitosTrimAnterior(c.f.banco(), c.f.declaracao.IdDeclaracao, erro);
             }},
        };
        return e;
    }

    static QStringList conteudo(Cena& c)
    {
        // The snapshot covers every table the listed writes touch, and is compared before and
        // after each refused write.
        return ConteudoTabelas(c.f.banco(), {"DEBITO", "QUOTA", "PAGAMENTO_COM_DARF", "QUOTA_PAGAMENTO_COM_DARF",
                                             "SUSPENSAO", "PARCELAMENTO_FORMALIZADO", "WRESUMO", "WTRIB"});
    }

private slots:
    void motorRecusaDevolveOErro_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("evento"); // the statement refused; empty: the database is read-only
        QTest::addColumn<QString>("tabela");
        // Names each row "write: event table" from the same three strings it stores.
        const auto linha = [](const char* escrita, const char* evento, const char* tabela) {
            QTest::addRow("%s: %s %s", escrita, evento, tabela) << QString(escrita) << QString(evento) << QString(tabela);
        };
        linha("GravaCredito (inclusão)", "INSERT", "PAGAMENTO_COM_DARF");
        linha("GravaCredito (inclusão)", "UPDATE", "DEBITO");
        linha("GravaCredito (alteração)", "UPDATE", "PAGAMENTO_COM_DARF");
        linha("GravaCredito (alteração)", "UPDATE", "DEBITO");
        linha("GravaCredito (quota)", "UPDATE", "QUOTA");
        linha("GravaCredito (quota)", "UPDATE", "DEBITO");
        linha("ExcluiCredito", "DELETE", "PAGAMENTO_COM_DARF");
        linha("ExcluiCredito", "UPDATE", "DEBITO");
        linha("AtualizaTotalCredito", "UPDATE", "DEBITO");
        linha("GravaValorDebito", "UPDATE", "DEBITO");
        linha("GravaSaldoQuotas", "UPDATE", "DEBITO");
        linha("ApagaCreditosDebito", "DELETE", "SUSPENSAO");
        linha("ApagaCreditosDebito", "UPDATE", "PARCELAMENTO_FORMALIZADO");
        linha("ApagaCreditosDebito", "UPDATE", "DEBITO");
        linha("GravaWResumo", "DELETE", "WRESUMO");
        linha("GravaWResumo", "INSERT", "WRESUMO");
        // An empty event and table select read-only mode instead of a single refused statement.
        linha("RecriaWTRIB", "", "");
        linha("ExcluiDebitosTrimAnterior", "DELETE", "DEBITO");
    }
    void motorRecusaDevolveOErro()
    {
        QFETCH(QString, escrita);
        QFETCH(QString, evento);
        QFETCH(QString, tabela);
        Cena c;
        FixturaDebitos::Debito trimestral("01", "208901", "T", reais("500,00"), "1", "03");
        c.debito = c.f.debito(trimestral);
        // A second debt with the same group and code; only the first gets the quota, credits and
        // parcelamento row.
        c.f.debito(FixturaDebitos::Debito("01", "208901", "T", reais("80,00"), "2", "03"));
        c.quota = c.f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, '1')", {c.debito}).toLongLong();
        c.pagamento = GravaCredito(c.f.banco(), TipoCredito::Pagamento, c.dono(), 0,
                                   {{"Va_Pago_Debito", reais("10,00").paraColuna()}});
        QVERIFY(c.pagamento != 0);
        QVERIFY(GravaCredito(c.f.banco(), TipoCredito::Suspensao, c.dono(), 0,
                             {{"Va_Suspenso_Debito", reais("5,00").paraColuna()}}));
        c.f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, Va_Parcelado_Debito) VALUES (?, '1', 0)",
                    {c.debito});
        // Seeds WTRIB and WRESUMO so the snapshot holds rows that a partially applied delete or
        // insert would change.
        QVERIFY(RecriaWTRIB(c.f.banco(), "01"));
        QVERIFY(GravaWResumo(c.f.banco(), CalculaResumo(c.f.banco(), c.f.declaracao.IdDeclaracao, 1)));
        const QStringList antes = conteudo(c);

        if (evento.isEmpty())
            SoLeituraNoMotor(c.f.banco(), true);
        else
            RecusaNoMotor(c.f.banco(), evento, tabela);
        QSqlError erro;
        // The write must report failure, and the error must come from the engine, with a native
        // code and, for single refusals, the refusal text.
        QVERIFY(!escritas().at(escrita)(c, &erro));
        QVERIFY(erro.isValid());
        QVERIFY(!erro.nativeErrorCode().isEmpty()); // the engine's, not a stand-in
        if (!evento.isEmpty())
            QVERIFY2(erro.databaseText().contains(TextoRecusa), qPrintable(erro.databaseText()));
        // Read-only mode is turned off in every row, refusal rows included, before the tables are
        // compared.
        SoLeituraNoMotor(c.f.banco(), false);
        QCOMPARE(conteudo(c), antes);

        // The same write goes through once the engine accepts it.
        AceitaNoMotor(c.f.banco());
        QVERIFY(escritas().at(escrita)(c, &erro));
    }
};

QTEST_GUILESS_MAIN(TstErrosGravacao)
#include "tst_errosgravacao.moc"
