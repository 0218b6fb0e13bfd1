/*
 * Drives the quota sheet (frmOutrosInfQuotas) and the quota balance demonstrative
 * (frmDemSalPagQTA) through their real widgets, found by object name, against a debt fixture
 * database. init builds a fresh fixture with one quarterly debt, plus program state and a
 * messenger; cleanup tears them down in reverse. The presenter records every message code shown
 * and returns the answers set per code. Tests check the boxes asked, the rows and columns stored,
 * and the state the sheets leave in EstadoPrograma. NavegadorTeste logs the tree calls the quota
 * sheet makes.
 */
#include "CreditosDebito.h"
#include "EstadoPrograma.h"
#include "FixturaDebitos.h"
#include "MotorRecusa.h"
#include "Navegador.h"
#include "Quotas.h"
#include "ServicosTeste.h"
#include "frmDemSalPagQTA.h"
#include "frmOutrosInfQuotas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Records what the sheets ask of the tree.
class NavegadorTeste : public Navegador {
public:
    void AtualizaNosGrupo(const QString&) override {}
    void AtualizaNosTrimAnterior(const QString&) override {}
    // Only quota-node refreshes and the quota label are logged, as "nós <group>" and "quota
    // <number> <group>". The other overrides do nothing, so the last entry is always the latest
    // quota label.
    void AtualizaNosQuotas(const QString& nomeGrupo) override { chamadas << "nós " + nomeGrupo; }
    void RotuloDebitoCorrente(const QString&, const QString&, bool) override {}
    void RotuloQuotaCorrente(const QString& nuQuota, const QString& nomeGrupo) override
    {
        chamadas << "quota " + nuQuota + " " + nomeGrupo;
    }
    void FocaArvore() override {}
    // Entries are kept in call order, so the test can check last().
    QStringList chamadas;
};

} // namespace

// The quota sheet and the demonstrative of the balance in quotas, driven as
// the user does.
class TstFichasQuotas : public QObject {
    Q_OBJECT

    std::unique_ptr<FixturaDebitos> m_f;
    // Rebuilt in every init and pointed at the fixture's database, declaration and debt.
    std::unique_ptr<EstadoPrograma> m_estado;
    ServicosTeste m_servicos;
    // A plain member rather than a pointer, so init must reassign it to clear the codes and
    // answers left by the previous test.
    ApresentadorQueConserta m_apresentador;
    std::unique_ptr<Mensageiro> m_mensagens;
    // Id of the single debt that init inserts; every quota in these tests hangs from it.
    qint64 m_idDebito = 0;

    // Builds a new context for each sheet from the shared state, messenger and services. Both
    // pointers are dereferenced, so it needs init to have run.
    ContextoJanela contexto() { return {*m_estado, *m_mensagens, m_servicos, nullptr}; }

    // The fixed size and activation let clicks and key presses reach the sheet. A failed QVERIFY
    // returns only from this helper, not from the calling test.
    static void mostra(QWidget& ficha)
    {
        ficha.resize(900, 700);
        ficha.show();
        QApplication::setActiveWindow(&ficha);
        QVERIFY(QTest::qWaitForWindowActive(&ficha));
    }

    template <typename T>
    static T* campo(QWidget& ficha, const char* nome)
    {
        // qFatal stops the whole run when a name is wrong, instead of crashing later on a null
        // pointer.
        T* c = ficha.findChild<T*>(nome);
        if (!c)
            qFatal("no field %s", nome);
        return c;
    }

    static void clica(QWidget& ficha, const char* botao) { QTest::mouseClick(campo<QPushButton>(ficha, botao), Qt::LeftButton); }

    // Repeats the user's path: Incluir, choose the number by its text, then Ok. If numero is not
    // listed, findText gives -1 and the combo is left with nothing chosen.
    void incluiQuota(QWidget& ficha, const QString& numero)
    {
        clica(ficha, "cmdIncluir");
        auto* lista = campo<QComboBox>(ficha, "cmbQuotas");
        lista->setCurrentIndex(lista->findText(numero));
        clica(ficha, "cmdOk");
    }

    // Counts every QUOTA row. All of them belong to m_idDebito here.
    int quotas() { return m_f->valor("SELECT COUNT(*) FROM QUOTA").toInt(); }

private slots:
    void init()
    {
        m_f = std::make_unique<FixturaDebitos>(QStringLiteral("201609"));
        // The debt is for 6000,00. incluiQuotasEAsChecaNaFicha and quantidadeDeQuotas rely on that
        // amount.
        FixturaDebitos::Debito d("01", "022001", "T", reais("6000,00"), "2");
        d.mes = "04";
        m_idDebito = m_f->debito(d);
        // No_PA feeds the year and quarter labels and the grid's period column ("2016/ 2º
        // Trimestre").
        m_f->executa("UPDATE DEBITO SET No_PA = '2016/ 2º Trimestre' WHERE Id_Debito = ?", {m_idDebito});
        m_estado = std::make_unique<EstadoPrograma>();
        m_estado->BancoDados = m_f->banco();
        m_estado->DeclaracaoAtual = m_f->declaracao;
        m_estado->DebitoAtual = m_f->registro(m_idDebito);
        // Edit mode at sheet level 3 is the quota sheet's setting; quantidadeDeQuotas lowers the
        // level to 2.
        m_estado->tela.ModoTela = QStringLiteral("Edicao");
        m_estado->tela.NivelFicha = 3;
        m_apresentador = ApresentadorQueConserta{};
        // The messenger is given the screen state inside m_estado and the presenter, so it must
        // not outlive either of them.
        m_mensagens = std::make_unique<Mensageiro>(m_f->banco(), QString(), m_estado->tela, m_apresentador);
    }
    void cleanup()
    {
        // The messenger goes first because it refers to m_estado->tela. The fixture goes last
        // because it owns the database the others use.
        m_mensagens.reset();
        m_estado.reset();
        m_f.reset();
    }

    void incluiQuotasEAsChecaNaFicha()
    {
        NavegadorTeste navegador;
        frmOutrosInfQuotas ficha(contexto());
        ficha.defineNavegador(&navegador);
        mostra(ficha);
        QCOMPARE(campo<QLabel>(ficha, "lblAno")->text(), QStringLiteral("2016"));
        QCOMPARE(campo<QLabel>(ficha, "lblTrimestre")->text(), QStringLiteral("2º Trimestre"));
        QVERIFY(campo<QLabel>(ficha, "lblReceita")->text().startsWith(QStringLiteral("0220-01 - ")));
        // With no quota yet there is nothing to delete, so Excluir starts disabled.
        QVERIFY(!campo<QPushButton>(ficha, "cmdExcluir")->isEnabled());

        // Ok with no number chosen.
        clica(ficha, "cmdIncluir");
        // Incluir switches the sheet into INCLUIR with no number chosen.
        QCOMPARE(m_estado->tela.EstadoQuota, QStringLiteral("INCLUIR"));
        QCOMPARE(campo<QComboBox>(ficha, "cmbQuotas")->currentIndex(), -1);
        clica(ficha, "cmdOk");
        // Ok with nothing chosen is refused with 002590, and the sheet stays in INCLUIR until
        // Cancelar.
        QCOMPARE(m_apresentador.codigos(), QStringList{"002590"});
        QCOMPARE(m_estado->tela.EstadoQuota, QStringLiteral("INCLUIR"));
        clica(ficha, "cmdCancelar");

        // Quotas are added out of order: 2 first, then 1. Each Ok takes the sheet back to GRID.
        incluiQuota(ficha, "2");
        incluiQuota(ficha, "1");
        QCOMPARE(m_estado->tela.EstadoQuota, QStringLiteral("GRID"));
        QCOMPARE(quotas(), 2);
        QVERIFY(navegador.chamadas.contains(QStringLiteral("nós IRPJ")));
        // The quota just recorded is the current one.
        QCOMPARE(m_estado->QuotaAtual.NuQuota, QStringLiteral("1"));
        QCOMPARE(navegador.chamadas.last(), QStringLiteral("quota 1 IRPJ"));
        auto* grade = campo<QTableView>(ficha, "TDBG");
        // Column 2 holds the raw number. Its delegate shows "1" as "1ª Quota", and grid row 0 is
        // quota 1.
        auto* numero = qobject_cast<QStyledItemDelegate*>(grade->itemDelegateForColumn(2));
        QCOMPARE(numero->displayText(grade->model()->index(0, 2).data(), QLocale()), QStringLiteral("1ª Quota"));
        QCOMPARE(grade->model()->index(0, 1).data().toString(), QStringLiteral("2016/ 2º Trimestre"));

        // The same number again.
        incluiQuota(ficha, "2");
        QCOMPARE(m_apresentador.codigos().last(), QStringLiteral("002020"));
        QCOMPARE(campo<QComboBox>(ficha, "cmbQuotas")->currentIndex(), -1);
        QCOMPARE(quotas(), 2);
        clica(ficha, "cmdCancelar");

        // Row 1 is quota 2. Selecting it makes that quota current and relabels lblQuota.
        grade->selectRow(1);
        QCOMPARE(m_estado->QuotaAtual.NuQuota, QStringLiteral("2"));
        QCOMPARE(campo<QLabel>(ficha, "lblQuota")->text(), QStringLiteral("2ª Quota"));
    }

    // The first quota has a payment credit of 2000,00 linked to it. Deleting the quota must also
    // take that amount back out of the debt's linked-credit total.
    void excluirQuotaDevolveOSaldoDoDebito()
    {
        const qint64 declaracao = m_f->declaracao.IdDeclaracao;
        const qint64 quota =
            m_f->executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, '1')", {m_idDebito}).toLongLong();
        QVERIFY(GravaCredito(m_f->banco(), TipoCredito::Pagamento, {declaracao, m_idDebito, quota}, 0,
                             {{"Va_Pago_Debito", reais("2000,00").paraColuna()}}));
        NavegadorTeste navegador;
        frmOutrosInfQuotas ficha(contexto());
        ficha.defineNavegador(&navegador);
        mostra(ficha);
        // On opening, the only quota is the current one.
        QCOMPARE(m_estado->QuotaAtual.IdQuota, quota);

        // Não keeps the row and goes to the last one.
        const qint64 segunda =
            m_f->executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, '2')", {m_idDebito}).toLongLong();
        // The second quota was inserted straight into the database, so the grid must be reloaded
        // before it shows.
        ficha.carregaGrade();
        m_apresentador.respostas["000370"] = Resposta::Nao;
        clica(ficha, "cmdExcluir");
        QCOMPARE(quotas(), 2);
        QCOMPARE(m_estado->QuotaAtual.IdQuota, segunda);
        // The second quota is removed directly, which leaves only the one with the credit for the
        // Sim run.
        QVERIFY(ExcluiQuota(m_f->banco(), declaracao, m_idDebito, segunda));
        ficha.carregaGrade();

        m_apresentador.respostas["000370"] = Resposta::Sim;
        clica(ficha, "cmdExcluir");
        // Each Excluir asks 000370 once, whether the answer is Não or Sim.
        QCOMPARE(m_apresentador.codigos(), (QStringList{"000370", "000370"}));
        QCOMPARE(quotas(), 0);
        // Moeda() is the zero amount: the linked total goes back to nothing.
        QCOMPARE(m_f->moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {m_idDebito}),
                 Moeda());
        // With no quotas left, the current quota is reset to an empty record and Excluir is
        // disabled again.
        QCOMPARE(m_estado->QuotaAtual, RegistroQuota{});
        QVERIFY(!campo<QPushButton>(ficha, "cmdExcluir")->isEnabled());
    }

    // Columns: DARF payments, the number typed over the stored 2, the answer to 002100, the codes
    // expected, the number then stored, the quota value label, and the frame message code
    // expected. Worked numbers: 6000,00 / 3 = 2.000,00, and 6000,00 / 2 = 3.000,00.
    void quantidadeDeQuotas_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("valorQuota");
        QTest::addColumn<QString>("quadro");
        QTest::newRow("Sim to 002100") << "0" << "3" << int(Resposta::Sim) << QStringList{"002100"} << "3" << "2.000,00"
                                       << "";
        QTest::newRow("Não puts the stored number back")
            << "0" << "3" << int(Resposta::Nao) << QStringList{"002100"} << "2" << "3.000,00" << "";
        // Typing 4 asks nothing and leaves the stored 2 in place.
        QTest::newRow("4 ignored") << "0" << "4" << int(Resposta::Sim) << QStringList{} << "2" << "3.000,00" << "";
        // With 3000,01 paid, the balance is 6000,00 − 3000,01 = 2.999,99, the figure that 002270
        // quotes in the frame.
        QTest::newRow("quota below 1000 stored") << "3000,01" << "3" << int(Resposta::Sim) << QStringList{} << "3"
                                                 << "1.000,00" << "002270";
    }
    void quantidadeDeQuotas()
    {
        QFETCH(QString, pago);
        QFETCH(QString, digitado);
        QFETCH(int, resposta);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, guardada);
        QFETCH(QString, valorQuota);
        QFETCH(QString, quadro);
        // Every row starts from two stored quotas and the given payments. DebitoAtual is reloaded
        // because the sheet reads that copy, not the table.
        m_f->executa("UPDATE DEBITO SET Nu_Qtd_Quotas = '2', Va_Pagamentos_DARF = ? WHERE Id_Debito = ?",
                     {reais(pago.toUtf8()).paraColuna(), m_idDebito});
        m_estado->DebitoAtual = m_f->registro(m_idDebito);
        m_estado->tela.NivelFicha = 2;
        m_apresentador.respostas["002100"] = resposta;
        frmDemSalPagQTA ficha(contexto());
        mostra(ficha);
        auto* quantidade = campo<QLineEdit>(ficha, "txtQtdQuotas");
        QCOMPARE(quantidade->text(), QStringLiteral("2"));
        QCOMPARE(m_apresentador.codigos(), QStringList{}); // loading asks nothing

        // Selecting all first makes the typed text replace the stored "2" rather than add to it.
        quantidade->setFocus();
        quantidade->selectAll();
        QTest::keyClicks(quantidade, digitado);
        QCOMPARE(m_apresentador.codigos(), perguntas);
        // The table, the field and DebitoAtual must all agree on the number in the end, including
        // after a Não answer.
        QCOMPARE(m_f->valor("SELECT Nu_Qtd_Quotas FROM DEBITO WHERE Id_Debito = ?", {m_idDebito}).toString(), guardada);
        QCOMPARE(quantidade->text(), guardada);
        QCOMPARE(m_estado->DebitoAtual.QtdQuotas, guardada);
        QCOMPARE(campo<QLabel>(ficha, "lblValorQuota")->text(), valorQuota);
        const QString frame = campo<QLabel>(ficha, "lblMsgSaldoPagar")->text();
        // The frame is empty exactly when no message code is expected for the row.
        QCOMPARE(frame.isEmpty(), quadro.isEmpty());
        if (!quadro.isEmpty())
            QCOMPARE(frame, m_mensagens->Mensagem(quadro, Estilo::Ok, {QStringLiteral("2.999,99")}, "VP").texto);
    }

    void saldoAbaixoDe2000NoQuadro()
    {
        // The debt is lowered to 1500,00 and given a zero-valued compensation row. The frame then
        // joins 002260, carrying the balance, and 002640, separated by a blank line.
        m_f->executa("UPDATE DEBITO SET Va_Debito = ? WHERE Id_Debito = ?", {reais("1500,00").paraColuna(), m_idDebito});
        m_f->executa("INSERT INTO COMPENSACAO_SEM_DARF (Id_Debito, Va_Compensado_Debito) VALUES (?, 0)", {m_idDebito});
        m_estado->DebitoAtual = m_f->registro(m_idDebito);
        frmDemSalPagQTA ficha(contexto());
        mostra(ficha);
        const QString esperado = m_mensagens->Mensagem("002260", Estilo::Ok, {QStringLiteral("1.500,00")}, "VP").texto
            + "\n\n" + m_mensagens->Mensagem("002640", Estilo::Ok, {}, "VP").texto;
        QCOMPARE(campo<QLabel>(ficha, "lblMsgSaldoPagar")->text(), esperado);
    }
};

// QTEST_MAIN supplies the application and main(). The moc include is needed because a Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstFichasQuotas)
#include "tst_fichasquotas.moc"
