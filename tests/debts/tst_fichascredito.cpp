/*
 * Drives the DARF, compensation and installment sheets with clicks and typing. Every test runs
 * against a group 07 debt of 1000,00 that init() stores afresh, and checks the credit tables, the
 * debt's total columns, the total label and the presenter's messages. The presenter type
 * ApresentadorQueConserta exposes a conserta callback, which the engine-refusal test sets so the
 * engine accepts statements again. Helpers find children by object name and abort on a missing
 * one, and mostra() activates the window so key and focus events land. cleanup() destroys the
 * fixture so no rows or state carry over between tests.
 */
#include "CamposFicha.h"
#include "CreditosDebito.h"
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "FichaCompensacao.h"
#include "FichaDarf.h"
#include "FichaDebito.h"
#include "FichaParcelamento.h"
#include "FixturaDebitos.h"
#include "MotorRecusa.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>

// The credit sheets driven as the user does: each store and delete changes
// the debt's total with the row, and a refused row stores nothing.
class TstFichasCredito : public QObject {
    Q_OBJECT

    std::unique_ptr<FixturaDebitosCom<ApresentadorQueConserta>> m_f;
    // Id of the debt stored in init(); totalPago() and the credit rows are keyed on it.
    qint64 m_idDebito = 0;

    // Builds the window context from the current fixture, so it is only valid between init() and
    // cleanup().
    ContextoJanela contexto() { return {m_f->estado, m_f->mensagens, m_f->servicos, nullptr}; }

    // QVERIFY inside a helper returns from the helper only. A failed activation is recorded, but
    // the calling test keeps running.
    static void mostra(QWidget& ficha)
    {
        ficha.resize(900, 700);
        ficha.show();
        QApplication::setActiveWindow(&ficha);
        QVERIFY(QTest::qWaitForWindowActive(&ficha));
    }

    template <typename T = QLineEdit>
    static T* campo(QWidget& ficha, const char* nome)
    {
        T* c = ficha.findChild<T*>(nome);
        if (!c)
            qFatal("no field %s", nome);
        return c;
    }

    // A real mouse click, so a disabled button ignores it.
    static void clica(QWidget& ficha, const char* botao)
    {
        QTest::mouseClick(campo<QPushButton>(ficha, botao), Qt::LeftButton);
    }

    // Amount fields show 0,00 once the focus has passed through them.
    static void digitaValor(QWidget& ficha, const char* nome, const char* valor)
    {
        // Cleared first so the typed amount replaces the 0,00 instead of being appended to it.
        campo(ficha, nome)->clear();
        QTest::keyClicks(campo(ficha, nome), valor);
    }

    // Selects by item data; an unknown code leaves the list with no current item.
    static void escolhe(QWidget& ficha, const char* lista, const QString& codigo)
    {
        auto* c = campo<QComboBox>(ficha, lista);
        c->setCurrentIndex(c->findData(codigo));
    }

    // Types a payment of the debt's own DARF (due date after the period).
    static void digitaPagamento(FichaDarf& ficha, const QString& codigo, const char* principal, const char* pago)
    {
        // Enters period 30/06/2016, replaces the revenue code the sheet prefills, then types the
        // due date, principal and paid amount, and confirms with Ok.
        clica(ficha, "cmdIncluir");
        QTest::keyClicks(campo(ficha, "TDBMPerApuracao"), "30062016");
        auto* receita = campo(ficha, "tdbmCoRec");
        receita->clear();
        QTest::keyClicks(receita, codigo);
        QTest::keyClicks(campo(ficha, "TDBMVencimento"), "25072016");
        digitaValor(ficha, "tdbnVaPrincipal", principal);
        digitaValor(ficha, "tdbnValor", pago);
        clica(ficha, "cmdOk");
    }

    // Reads the debt's stored DARF payment total, the column that each store and delete must keep
    // in step with the rows.
    Moeda totalPago() { return m_f->moeda("SELECT Va_Pagamentos_DARF FROM DEBITO WHERE Id_Debito = ?", {m_idDebito}); }

private slots:
    // Stores the debt with period Junho / 2016 and an installment row of 0. It then makes the debt
    // current, names group 7 and sets Edicao mode, all before any sheet is built.
    void init()
    {
        m_f = std::make_unique<FixturaDebitosCom<ApresentadorQueConserta>>();
        m_idDebito = m_f->debito({"07", "217201", "M", reais("1000,00")});
        m_f->executa("UPDATE DEBITO SET No_PA = 'Junho / 2016' WHERE Id_Debito = ?", {m_idDebito});
        m_f->executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, Va_Parcelado_Debito, "
                     "In_Tipo_processo) VALUES (?, '', 0, '')",
                     {m_idDebito});
        m_f->estado.DebitoAtual = m_f->registro(m_idDebito);
        m_f->estado.NomesGrupos[7] = QStringLiteral("COFINS");
        m_f->estado.tela.ModoTela = QStringLiteral("Edicao");
    }
    void cleanup()
    {
        m_f.reset();
    }

    // Incluir prefills the declarant's CNPJ and 2172, the first four digits of 217201. Storing
    // principal 300,00 and paid 250,00 writes amounts in ten-thousandths (3000000, 2500000) and
    // the due date also as 20160725, and it sets the debt's paid total to 250,00. The debt sheet's
    // grid then shows 250,00 credited and 1000,00 - 250,00 = 750,00 left.
    void pagamentoAtualizaTotalESaldoDoDebito()
    {
        FichaDarf ficha(contexto(), TipoCredito::Pagamento);
        mostra(ficha);
        QCOMPARE(campo<QLabel>(ficha, "lblTotal")->text(), QStringLiteral("Total Pago do Débito:    0,00"));

        clica(ficha, "cmdIncluir");
        QCOMPARE(campo<CampoMascarado>(ficha, "txtcpfcgc")->valor(), QStringLiteral("11222333000181"));
        QCOMPARE(campo(ficha, "tdbmCoRec")->text(), QStringLiteral("2172"));
        clica(ficha, "cmdCancelar");

        digitaPagamento(ficha, "2172", "300,00", "250,00");
        QCOMPARE(m_f->apresentador.codigos(), QStringList{});
        QCOMPARE(m_f->estado.tela.EstadoCredito, QStringLiteral("GRID"));
        QCOMPARE(m_f->valor("SELECT Nu_CNPJ_DARF || '|' || Co_Receita || '|' || Da_Vencimento || '|' || DV_Invertida "
                            "|| '|' || Va_Principal || '|' || Va_Pago_Debito FROM PAGAMENTO_COM_DARF")
                     .toString(),
                 QStringLiteral("11222333000181|2172|25072016|20160725|3000000|2500000"));
        QCOMPARE(totalPago(), reais("250,00"));
        QCOMPARE(campo<QLabel>(ficha, "lblTotal")->text(), QStringLiteral("Total Pago do Débito:    250,00"));
        QCOMPARE(campo<CampoValor>(ficha, "tdbnTotDarf")->text(), QStringLiteral("300,00"));
        QCOMPARE(campo(ficha, "TDBMVencimento")->text(), QStringLiteral("25/07/2016")); // the stored row is shown

        // The debt sheet's grid reads the balance from the same totals.
        m_f->estado.DebitoAtual.GrupoTributo = QStringLiteral("07");
        FichaDebito debitos(contexto(), "frmPJCSLLPPCOFInfDeb", "Informações do Débito", FichaDebito::Extra::Nenhum);
        auto* grade = debitos.findChild<QTableView*>("TDBG");
        QStyleOptionViewItem opcao;
        const auto texto = [&](int coluna) {
            static_cast<DelegadoValores*>(grade->itemDelegateForColumn(coluna))
                ->initStyleOption(&opcao, grade->model()->index(0, coluna));
            return opcao.text;
        };
        QCOMPARE(texto(3), QStringLiteral("250,00"));
        QCOMPARE(texto(4), QStringLiteral("750,00"));
    }

    // Code 7498 is refused with 001605 and sends focus to the code field. Paying 300,01 against a
    // 300,00 principal is refused with 001630 and sends focus to the paid field.
    void pagamentoRecusadoNaoGrava_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("judicial deposit code") << "7498" << "100,00" << "001605" << "tdbmCoRec";
        QTest::newRow("more than the DARF") << "2172" << "300,01" << "001630" << "tdbnValor";
    }
    // A refused Ok keeps the sheet in INCLUIR and puts focus on the offending field. It leaves
    // both the payment table and the debt's total untouched.
    void pagamentoRecusadoNaoGrava()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, pago);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        FichaDarf ficha(contexto(), TipoCredito::Pagamento);
        mostra(ficha);
        digitaPagamento(ficha, codigo, "300,00", pago.toLatin1());
        QCOMPARE(m_f->apresentador.codigos(), QStringList{mensagem});
        QCOMPARE(m_f->estado.tela.EstadoCredito, QStringLiteral("INCLUIR"));
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), 0);
        QCOMPARE(totalPago(), Moeda());
    }

    // 31/02/2016 is not a valid date. Leaving with Tab raises 000040 once, keeps focus in the
    // field and empties it.
    void campoRecusadoAoSairVoltaVazio()
    {
        FichaDarf ficha(contexto(), TipoCredito::Pagamento);
        mostra(ficha);
        clica(ficha, "cmdIncluir");
        auto* periodo = campo<CampoMascarado>(ficha, "TDBMPerApuracao");
        QTest::keyClicks(periodo, "31022016");
        QTest::keyClick(periodo, Qt::Key_Tab);
        QCOMPARE(m_f->apresentador.codigos(), QStringList{"000040"});
        QCOMPARE(QApplication::focusWidget(), periodo);
        QCOMPARE(periodo->valor(), QString());

        // Leaving for Cancelar drops the row without checking it again.
        QTest::keyClicks(periodo, "31022016");
        // TabFocusReason moves focus to Cancelar without a click. A message count still at 1 shows
        // the second bad date was not checked.
        campo<QPushButton>(ficha, "cmdCancelar")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_f->apresentador.codigos().size(), 1);
    }

    void exclusaoAtualizaTotal()
    {
        // The two payments are written straight through GravaCredito, each expected to return a
        // positive id, so the sheet opens on their 150,00 total.
        const DonoCredito dono{m_f->estado.DeclaracaoAtual.IdDeclaracao, m_idDebito};
        for (const char* valor : {"100,00", "50,00"})
            QVERIFY(GravaCredito(m_f->banco(), TipoCredito::Pagamento, dono, 0,
                                 {{"Va_Principal", reais(valor).paraColuna()}, {"Va_Pago_Debito", reais(valor).paraColuna()},
                                  {"Nu_CNPJ_DARF", "11222333000181"}})
                    > 0);
        FichaDarf ficha(contexto(), TipoCredito::Pagamento);
        mostra(ficha);
        QCOMPARE(campo<QLabel>(ficha, "lblTotal")->text(), QStringLiteral("Total Pago do Débito:    150,00"));

        // Answering Não to the confirmation keeps both rows and the total.
        m_f->apresentador.respostaPadrao = Resposta::Nao;
        clica(ficha, "cmdExcluir");
        QCOMPARE(m_f->apresentador.mostradas.last().texto, QStringLiteral("Confirma exclusão do registro selecionado?"));
        QCOMPARE(totalPago(), reais("150,00"));

        m_f->apresentador.respostaPadrao = Resposta::Sim;
        clica(ficha, "cmdExcluir");
        // The grid lists the smaller DARF first.
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), 1);
        // The first confirmed deletion removed the 50,00 row, leaving 100,00; the next empties the
        // grid and disables Excluir.
        QCOMPARE(totalPago(), reais("100,00"));
        clica(ficha, "cmdExcluir");
        QCOMPARE(totalPago(), Moeda());
        QCOMPARE(campo<QLabel>(ficha, "lblTotal")->text(), QStringLiteral("Total Pago do Débito:    0,00"));
        QVERIFY(!campo<QPushButton>(ficha, "cmdExcluir")->isEnabled());
    }

    // A credit row or its total refused by the engine: the catalogue's
    // database error box, and row and total as they were; Repetir runs the
    // whole change again.
    void recusaDoMotorMostraCaixaDoCatalogo_data()
    {
        // evento and tabela name the statement the engine refuses, and linhas is the payment row
        // count expected afterwards. With Cancelar, everything stays as it was before the attempt
        // (1 row). Repetir, after conserta, completes the change: 2 rows on inclusion, 0 on
        // deletion, and the sheet back in GRID.
        QTest::addColumn<bool>("inclusao");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("estado");
        const int cancelar = Resposta::Cancelar;
        const int repetir = Resposta::Repetir;
        QTest::newRow("include: row") << true << "INSERT" << "PAGAMENTO_COM_DARF" << cancelar << 1 << "INCLUIR";
        QTest::newRow("include: total") << true << "UPDATE" << "DEBITO" << cancelar << 1 << "INCLUIR";
        QTest::newRow("include: total, retry") << true << "UPDATE" << "DEBITO" << repetir << 2 << "GRID";
        QTest::newRow("delete: row") << false << "DELETE" << "PAGAMENTO_COM_DARF" << cancelar << 1 << "GRID";
        QTest::newRow("delete: total") << false << "UPDATE" << "DEBITO" << cancelar << 1 << "GRID";
        QTest::newRow("delete: total, retry") << false << "UPDATE" << "DEBITO" << repetir << 0 << "GRID";
    }
    // A 100,00 payment is stored first, then the refusal is installed. Sim answers the deletion
    // question, and the mapped answer answers 991000, which must be shown exactly once.
    void recusaDoMotorMostraCaixaDoCatalogo()
    {
        QFETCH(bool, inclusao);
        QFETCH(QString, evento);
        QFETCH(QString, tabela);
        QFETCH(int, resposta);
        QFETCH(int, linhas);
        FichaDarf ficha(contexto(), TipoCredito::Pagamento);
        mostra(ficha);
        digitaPagamento(ficha, "2172", "100,00", "100,00");
        QCOMPARE(totalPago(), reais("100,00"));

        RecusaNoMotor(m_f->banco(), evento, tabela);
        m_f->apresentador.respostaPadrao = Resposta::Sim; // the deletion question
        m_f->apresentador.respostas.insert("991000", resposta);
        m_f->apresentador.conserta = [this] { AceitaNoMotor(m_f->banco()); };
        if (inclusao)
            digitaPagamento(ficha, "2172", "300,00", "250,00");
        else
            clica(ficha, "cmdExcluir");
        QCOMPARE(m_f->apresentador.codigos().filter("991000").size(), 1);
        QVERIFY(m_f->apresentador.mostradas.last().texto.startsWith(QStringLiteral("Erro de acesso ao banco de dados.")));
        QTEST(m_f->estado.tela.EstadoCredito, "estado");
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), linhas);
        // The total must equal the sum of the rows left, so a row stored without its total, or a
        // total changed without its row, fails here.
        QCOMPARE(totalPago(), m_f->moeda("SELECT COALESCE(SUM(Va_Pago_Debito), 0) FROM PAGAMENTO_COM_DARF"));
        QCOMPARE(campo<QLabel>(ficha, "lblTotal")->text(),
                 QStringLiteral("Total Pago do Débito:    ") + totalPago().formata());
    }

    // Origin 02 enables the process list and the process number; switching to origin 13 disables
    // both. The stored row keeps origin 13, order 10, and empty process fields, and the
    // compensation total becomes 80,00. Exactly one message, 500010, is raised, and the style bits
    // selected by the mask must equal Estilo::Informacao.
    void outraCompensacaoSemProcessoPelaOrigem()
    {
        FichaCompensacao ficha(contexto(), TipoCredito::CompensacaoSemDarf);
        mostra(ficha);
        clica(ficha, "cmdIncluir");
        auto* processo = campo<QComboBox>(ficha, "cmbProcesso");
        escolhe(ficha, "cmbOrigCred", "02");
        QVERIFY(processo->isEnabled());
        escolhe(ficha, "cmbProcesso", "1");
        QVERIFY(campo(ficha, "TDBMNuProcesso")->isEnabled());
        escolhe(ficha, "cmbOrigCred", "13");
        QVERIFY(!processo->isEnabled());
        QVERIFY(!campo(ficha, "TDBMNuProcesso")->isEnabled());
        digitaValor(ficha, "tdbnVaCompDeb", "80,00");
        clica(ficha, "cmdOk");

        QCOMPARE(m_f->valor("SELECT In_Origem_Credito || '|' || In_Origem_Credito_Ordem || '|' || "
                            "COALESCE(In_Tipo_processo, '') || '|' || COALESCE(Nu_Processo, '') FROM COMPENSACAO_SEM_DARF")
                     .toString(),
                 QStringLiteral("13|10||"));
        QCOMPARE(m_f->moeda("SELECT Va_Compensacao_Sem_Darf FROM DEBITO"), reais("80,00"));
        QCOMPARE(campo<QLabel>(ficha, "lblTotal")->text(),
                 QStringLiteral("Total Compensado/Deduzido do Débito:    80,00"));
        // Stored, it is said not to reach the delivery file.
        QCOMPARE(m_f->apresentador.codigos(), QStringList{"500010"});
        QCOMPARE(m_f->apresentador.mostradas.first().estilo & 0x70, Estilo::Informacao);
    }

    // Process choice 0 disables the number. Ok on a DARF compensation then raises 001790 and
    // stores neither a row nor a total.
    void compensacaoComDarfExigeProcesso()
    {
        FichaCompensacao ficha(contexto(), TipoCredito::CompensacaoComDarf);
        mostra(ficha);
        clica(ficha, "cmdIncluir");
        escolhe(ficha, "cmbProcesso", "0");
        QVERIFY(!campo(ficha, "TDBMNuProcesso")->isEnabled());
        digitaValor(ficha, "tdbnVaCompDeb", "10,00");
        clica(ficha, "cmdOk");
        QCOMPARE(m_f->apresentador.codigos(), QStringList{"001790"});
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM COMPENSACAO_COM_DARF").toInt(), 0);
        QCOMPARE(m_f->moeda("SELECT Va_Compensacao_Com_Darf FROM DEBITO"), Moeda());
    }

    // The sheet has no Incluir and edits through Alterar the row init() created. With process 1
    // and a 17-digit number, the first message is 001940 and the total stays zero. Switching to
    // process 0 then stores type 0, an empty number and 400,00.
    void parcelamentoAlteraALinhaDoDebito()
    {
        FichaParcelamento ficha(contexto());
        mostra(ficha);
        QVERIFY(!campo<QPushButton>(ficha, "cmdIncluir")->isVisible());
        clica(ficha, "cmdAlterar");
        escolhe(ficha, "cmbProcesso", "1");
        QTest::keyClicks(campo(ficha, "TDBMNuProcesso"), "12345678901234567");
        digitaValor(ficha, "tdbnVaParcelado", "400,00");
        clica(ficha, "cmdOk");
        QCOMPARE(m_f->apresentador.codigos().value(0), QStringLiteral("001940"));
        QCOMPARE(m_f->moeda("SELECT VA_Parcelamento_Formalizado FROM DEBITO"), Moeda());

        escolhe(ficha, "cmbProcesso", "0");
        clica(ficha, "cmdOk");
        QCOMPARE(m_f->estado.tela.EstadoCredito, QStringLiteral("GRID"));
        QCOMPARE(m_f->valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 1);
        QCOMPARE(m_f->valor("SELECT In_Tipo_processo || '|' || COALESCE(Nu_Processo, '') FROM PARCELAMENTO_FORMALIZADO").toString(),
                 QStringLiteral("0|"));
        QCOMPARE(m_f->moeda("SELECT VA_Parcelamento_Formalizado FROM DEBITO"), reais("400,00"));
    }

    // The grids show a stored process number as its field does, by its length.
    void numeroDoProcessoMascaradoNaGrade_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("17") << "12345678901234567" << "12345.678901/2345-67";
        QTest::newRow("20") << "12345678901234567890" << "1234567-89.0123.4.56.7890";
        QTest::newRow("21") << "123456789012345678901" << "1234567.89012345/6789-01";
        QTest::newRow("24") << "123456789012345678901234" << "12345.67890.123456.7.8.90-1234";
        QTest::newRow("other length as stored") << "12345" << "12345";
    }
    // The row is stored with process type 1. The column is found by its header title, so the check
    // does not depend on the column's position.
    void numeroDoProcessoMascaradoNaGrade()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mostrado);
        m_f->executa("INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, In_Tipo_processo, Nu_Processo, Va_Compensado_Debito) "
                     "VALUES (?, '1', ?, 0)",
                     {m_idDebito, numero});
        FichaCompensacao ficha(contexto(), TipoCredito::CompensacaoComDarf);
        mostra(ficha);
        const QAbstractItemModel* grade = campo<QTableView>(ficha, "TDBG")->model();
        int coluna = 0;
        while (coluna < grade->columnCount() && grade->headerData(coluna, Qt::Horizontal) != "Número do Processo")
            ++coluna;
        QCOMPARE(grade->index(0, coluna).data().toString(), mostrado);
    }
};

QTEST_MAIN(TstFichasCredito)
#include "tst_fichascredito.moc"
