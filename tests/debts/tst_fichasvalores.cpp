/*
 * Tests the sheets that type or show a debt's amounts: FichaValorDebito, FichaDemonstrativo and
 * FichaResumo. Each test uses a fixture that bundles the database, program state, messenger,
 * services and a presenter that records boxes and answers them. A test inserts debts and payments
 * with SQL, makes one debt current with tornaAtual, then builds a sheet through contexto. It
 * checks labels, grid text and stored columns. The engine-refusal test makes one event on one
 * table fail and lets the presenter lift the refusal through its conserta callback. That lets a
 * Repetir answer be seen to store the value.
 */
#include "CamposFicha.h"
#include "EstadoPrograma.h"
#include "FichaDemonstrativo.h"
#include "FichaResumo.h"
#include "FichaValorDebito.h"
#include "FixturaDebitos.h"
#include "MotorRecusa.h"
#include "RegistroFichas.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>

// The sheets that show or type a debt's amounts: the assessed value with its
// quota option, the demonstrative of the balance and the summary.
class TstFichasValores : public QObject {
    Q_OBJECT

    std::unique_ptr<FixturaDebitosCom<ApresentadorQueConserta>> m_f;
    // Each bool passed to habilitaNavegacao, in order. init clears it and hooks it up.
    QList<bool> m_navegacao; // habilitaNavegacao calls

    ContextoJanela contexto() { return {m_f->estado, m_f->mensagens, m_f->servicos, nullptr}; }

    // Copies the stored row into DebitoAtual. Call it after any direct SQL that the sheet must
    // see.
    void tornaAtual(qint64 id) { m_f->estado.DebitoAtual = m_f->registro(id); }

    // Adds a payment row and raises the debt's DARF total by the same amount, so the two stay
    // consistent as the assertions expect.
    void pagamento(qint64 idDebito, const char* valor)
    {
        m_f->executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, ?)",
                     {idDebito, reais(valor).paraColuna()});
        m_f->executa("UPDATE DEBITO SET Va_Pagamentos_DARF = Va_Pagamentos_DARF + ? WHERE Id_Debito = ?",
                     {reais(valor).paraColuna(), idDebito});
    }

private slots:
    void init()
    {
        m_f = std::make_unique<FixturaDebitosCom<ApresentadorQueConserta>>();
        m_f->estado.tela.ModoTela = QStringLiteral("Edicao");
        m_navegacao.clear();
        // The lambda captures this; m_f is rebuilt in every init, so the hook never outlives the
        // test object.
        m_f->estado.tela.habilitaNavegacao = [this](bool habilita) { m_navegacao << habilita; };
    }
    void cleanup()
    {
        m_f.reset();
    }

    void valorDigitadoGravadoNoDebito()
    {
        // A debt given only group and code starts at 0,00.
        const qint64 id = m_f->debito({"07", "217201"});
        tornaAtual(id);
        FichaValorDebito ficha(contexto(), false);
        ficha.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ficha));
        auto* valor = ficha.findChild<CampoValor*>("tdbnVaCompDeb");
        QCOMPARE(valor->text(), QStringLiteral("0,00"));
        valor->clear();
        // Typed with a thousands separator and confirmed with Return, the value is stored as
        // 1234,56.
        QTest::keyClicks(valor, "1.234,56");
        QTest::keyClick(valor, Qt::Key_Return);
        QCOMPARE(m_f->moeda("SELECT Va_Debito FROM DEBITO"), reais("1234,56"));
        QCOMPARE(ficha.findChild<QLabel*>("lblMsgDebito")->text(),
                 QStringLiteral("\n\n Total da Contribuição no período, antes de efetuadas as compensações"));
    }

    void opcaoDeQuotas_data()
    {
        QTest::addColumn<bool>("comPagamento");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("emQuotas");
        QTest::addColumn<int>("pagamentos");
        // Without credits, 001520 only informs and the option is set. With a payment, 002310 asks:
        // Sim removes the payment and its total, while Não keeps both and leaves the option off.
        QTest::newRow("no credits: informed") << false << Resposta::Ok << "001520" << true << 0;
        QTest::newRow("credits removed") << true << Resposta::Sim << "002310" << true << 0;
        QTest::newRow("credits kept") << true << Resposta::Nao << "002310" << false << 1;
    }
    void opcaoDeQuotas()
    {
        QFETCH(bool, comPagamento);
        QFETCH(int, resposta);
        QFETCH(QString, mensagem);
        QFETCH(bool, emQuotas);
        QFETCH(int, pagamentos);
        FixturaDebitos::Debito trimestral{"01", "022001", "T", reais("5000,00")};
        trimestral.mes = QStringLiteral("02");
        const qint64 id = m_f->debito(trimestral);
        if (comPagamento)
            pagamento(id, "100,00");
        tornaAtual(id);
        m_f->apresentador.respostaPadrao = resposta;

        FichaValorDebito ficha(contexto(), true);
        auto* opcao = ficha.findChild<QCheckBox*>("chkSaldoQuotas");
        // For this quarterly debt the quota option is shown and the reduction-balance box is not.
        QVERIFY(opcao->isVisibleTo(&ficha));
        QVERIFY(!ficha.findChild<QCheckBox*>("chkBalRedu")->isVisibleTo(&ficha));
        opcao->click();
        QCOMPARE(m_f->apresentador.codigos(), QStringList{mensagem});
        // The sheet is browsing: the navigation is given back once the box is answered.
        QCOMPARE(m_navegacao, (QList<bool>{false, true}));
        QCOMPARE(opcao->isChecked(), emQuotas);
        QCOMPARE(m_f->estado.DebitoAtual.SaldoQuotas, emQuotas);
        QCOMPARE(m_f->valor("SELECT In_saldo_quotas FROM DEBITO").toBool(), emQuotas);
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), pagamentos);
        // When the payment is removed, the DARF total drops to zero along with it.
        QCOMPARE(m_f->moeda("SELECT Va_Pagamentos_DARF FROM DEBITO"), pagamentos ? reais("100,00") : Moeda());
    }

    // Each write of these sheets refused by the engine: the catalogue's
    // database error box once, and the sheet shows what is stored; Repetir
    // runs the write again.
    void recusaDoMotorMostraCaixaDoCatalogo_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("gravou");
        // Stored as int to match the "resposta" column type.
        const int cancelar = Resposta::Cancelar;
        const int repetir = Resposta::Repetir;
        QTest::newRow("value") << "valor" << "UPDATE" << "DEBITO" << cancelar << false;
        QTest::newRow("value, retry") << "valor" << "UPDATE" << "DEBITO" << repetir << true;
        QTest::newRow("reduction balance") << "balanço" << "UPDATE" << "DEBITO" << cancelar << false;
        QTest::newRow("quota option") << "quotas" << "UPDATE" << "DEBITO" << cancelar << false;
        QTest::newRow("quota option, retry") << "quotas" << "UPDATE" << "DEBITO" << repetir << true;
        // With a linked payment, refusing either the payment DELETE or the later total UPDATE must
        // leave both the payment and its total as they were.
        QTest::newRow("quota option: credits kept") << "quotas com créditos" << "DELETE" << "PAGAMENTO_COM_DARF"
                                                    << cancelar << false;
        QTest::newRow("quota option: totals kept") << "quotas com créditos" << "UPDATE" << "DEBITO" << cancelar
                                                   << false;
        QTest::newRow("summary") << "resumo" << "INSERT" << "WRESUMO" << cancelar << false;
        QTest::newRow("summary, retry") << "resumo" << "INSERT" << "WRESUMO" << repetir << true;
    }
    void recusaDoMotorMostraCaixaDoCatalogo()
    {
        QFETCH(QString, acao);
        QFETCH(QString, evento);
        QFETCH(QString, tabela);
        QFETCH(int, resposta);
        FixturaDebitos::Debito trimestral{"01", "022001", "T", reais("5000,00")};
        trimestral.mes = QStringLiteral("02");
        // chkBalRedu is hidden for the quarterly debt, so the "balanço" row uses a monthly debt
        // instead.
        const qint64 id = m_f->debito(acao == "balanço" ? FixturaDebitos::Debito{"01", "236201", "M", reais("5000,00")}
                                                        : trimestral);
        if (acao == "quotas com créditos")
            pagamento(id, "100,00");
        tornaAtual(id);
        // 002310 is answered Sim so the credit-removal writes are reached. The 991000 answer comes
        // from the row, and conserta lifts the refusal so that a retry can succeed.
        RecusaNoMotor(m_f->banco(), evento, tabela);
        m_f->apresentador.respostas.insert("002310", Resposta::Sim);
        m_f->apresentador.respostas.insert("991000", resposta);
        m_f->apresentador.conserta = [this] { AceitaNoMotor(m_f->banco()); };

        bool gravou = false;
        if (acao == "resumo") {
            // The summary sheet writes WRESUMO while it is being built. It still shows its 14 rows
            // when that write is refused.
            FichaResumo ficha(contexto(), 1);
            QCOMPARE(ficha.findChild<QTableView*>("TDBGResumo")->model()->rowCount(), 14);
            gravou = m_f->moeda("SELECT Va_Debito FROM WRESUMO WHERE In_Grupo = '01'") == reais("5000,00");
        } else {
            FichaValorDebito ficha(contexto(), true);
            if (acao == "valor") {
                auto* valor = ficha.findChild<CampoValor*>("tdbnVaCompDeb");
                valor->clear();
                QTest::keyClicks(valor, "1.234,56");
                QTest::keyClick(valor, Qt::Key_Return);
                gravou = m_f->moeda("SELECT Va_Debito FROM DEBITO") == reais("1234,56");
            } else {
                auto* opcao = ficha.findChild<QCheckBox*>(acao == "balanço" ? "chkBalRedu" : "chkSaldoQuotas");
                opcao->click();
                gravou = m_f->valor(acao == "balanço" ? "SELECT \"In_Balanço_Redução\" FROM DEBITO"
                                                      : "SELECT In_saldo_quotas FROM DEBITO")
                             .toBool();
                // The box must match what is stored, so a refused write leaves it unchecked.
                QCOMPARE(opcao->isChecked(), gravou);
            }
        }
        // The database error box appears exactly once, even when Repetir runs the write again.
        QCOMPARE(m_f->apresentador.codigos().filter("991000").size(), 1);
        QVERIFY(m_f->apresentador.mostradas.last().texto.startsWith(QStringLiteral("Erro de acesso ao banco de dados.")));
        // QTEST compares against the "gravou" column of the current row.
        QTEST(gravou, "gravou");
        if (acao == "quotas com créditos") {
            QCOMPARE(m_f->valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), 1);
            QCOMPARE(m_f->moeda("SELECT Va_Pagamentos_DARF FROM DEBITO"), reais("100,00"));
        }
    }

    void demonstrativoMostraSaldo()
    {
        // Worked numbers: 1000,00 minus the 250,00 paid gives 750,00. The 0,00 payment adds
        // nothing to the sum but adds the "(*)" warning line.
        const qint64 id = m_f->debito({"07", "217201", "M", reais("1000,00")});
        pagamento(id, "250,00");
        pagamento(id, "0,00");
        tornaAtual(id);
        FichaDemonstrativo ficha(contexto(), false);
        QCOMPARE(ficha.findChild<QLabel*>("lblSomaCreditos")->text(), QStringLiteral("250,00"));
        QCOMPARE(ficha.findChild<QLabel*>("lblSaldoPagar")->text(), QStringLiteral("750,00"));
        QCOMPARE(ficha.findChild<QLabel*>("lblMsgSaldoPagar")->text(),
                 QStringLiteral("Saldo a pagar do débito: R$ 750,00.\n\n(*) Há crédito vinculado com valor igual a "
                                "zero. Verifique."));
        // The demonstrative reports through its label and opens no message box.
        QVERIFY(m_f->apresentador.mostradas.isEmpty());
    }

    void resumoMostraTotaisEMarca()
    {
        pagamento(m_f->debito({"07", "217201", "M", reais("1000,00")}), "250,00");
        pagamento(m_f->debito({"01", "236201", "M", reais("100,00")}), "101,50");
        FichaResumo ficha(contexto(), 1);
        const QAbstractItemModel* grade = ficha.findChild<QTableView*>("TDBGResumo")->model();
        // Joins one grid row's display text with '|', giving one string to compare per row.
        const auto linha = [grade](int l) {
            QStringList r;
            for (int c = 0; c < grade->columnCount(); ++c)
                r << grade->index(l, c).data().toString();
            return r.join('|');
        };
        QCOMPARE(grade->rowCount(), 14);
        // IRPJ is paid 1,50 over its 100,00 and is marked "* ", but its balance shows 0,00 rather
        // than a negative amount. Rows without a mark have an empty last column.
        QCOMPARE(linha(0), QStringLiteral("* IRPJ|100,00|101,50|0,00|0,00"));
        QCOMPARE(linha(1), QStringLiteral("  IRRF|0,00|0,00|0,00|"));
        QCOMPARE(linha(6), QStringLiteral("  COFINS|1.000,00|250,00|750,00|"));
        // TOTAL: 1000,00 + 100,00 = 1.100,00 and 250,00 + 101,50 = 351,50. The balance is 750,00
        // because IRPJ adds 0,00 to it.
        QCOMPARE(linha(13), QStringLiteral("TOTAL|1.100,00|351,50|750,00|0,00"));
        QVERIFY(ficha.findChild<QLabel*>("lblMensagem")->text().startsWith(QStringLiteral("( * ) Há um ou mais débitos")));
        // The grid has 14 rows but WRESUMO stores 13; the TOTAL row is not among the stored ones.
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM WRESUMO").toInt(), 13);
        QCOMPARE(m_f->moeda("SELECT Va_Saldo FROM WRESUMO WHERE In_Grupo = '07'"), reais("750,00"));
    }
};

// QTEST_MAIN supplies main(), and the moc include serves the Q_OBJECT declared in this file.
QTEST_MAIN(TstFichasValores)
#include "tst_fichasvalores.moc"
