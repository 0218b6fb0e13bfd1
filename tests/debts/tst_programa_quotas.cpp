/*
 * Drives the main window end to end. Each test writes a declaration and debts straight into the
 * database, opens the declaration through the window, clicks tree nodes and sheet widgets, and
 * checks the program state and the tree. init builds a new JanelaPrincipalTeste before each test
 * and cleanup destroys it, so no window, sheet or database state carries over between tests.
 * Sheets are found by type inside the MDI area after pending events are processed.
 */
#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "FichaDarf.h"
#include "FichaTrimAnterior.h"
#include "JanelaPrincipalTeste.h"
#include "frmOutrosInfQuotas.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

// The quotas through the main window and its tree, with the real sheets: a
// quota recorded on its sheet becomes the current quota, and the quota's
// payment sheet works on it.
class TstProgramaQuotas : public QObject {
    Q_OBJECT

    std::unique_ptr<JanelaPrincipalTeste> m_j;

    QSqlDatabase& banco() { return m_j->banco(); }

    // Binds the values positionally, in order, and fails the test with the SQL text if execution
    // fails. QVERIFY2 only returns from this helper, so the calling test keeps running after a
    // failure here.
    void executa(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q(banco());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(sql));
    }

    template <typename T>
    T* ficha()
    {
        // Processing events first lets a sheet opened by a click exist before the search.
        // findChild returns the first match, or null if there is none.
        QCoreApplication::processEvents();
        return m_j->janela->area()->findChild<T*>();
    }

private slots:
    void init()
    {
        m_j = std::make_unique<JanelaPrincipalTeste>();
    }
    void cleanup()
    {
        m_j.reset();
    }

    void quotaRegistradaEPagaPelaArvore()
    {
        // A September 2016 declaration whose period ends on 30/09, with one group-01 debt that the
        // UPDATE turns into a quarterly debt for the 2nd quarter of 2016.
        const qint64 id = InsereDeclaracao(banco(), {{"In_mofg", "201609"}, {"Da_Periodo_Inicial", "01"},
                                                    {"Da_Periodo_Final", "3009"}, {"In_Retificadora", 0},
                                                    {"Nu_Retificada", ""}, {"In_PJ_Inativa", 0},
                                                    {"In_Optante_SN", 0}, {"No_Nome_Empresarial", ""}});
        const qint64 debito = InsereDebito(banco(), id, "01", "2");
        executa("UPDATE DEBITO SET Co_Receita = '022001', In_Periodicidade = 'T', In_Mes_Apuracao = '04', "
                "In_Ano_Apuracao = '2016', Va_Debito = 60000000, No_Pa = '2016/ 2º Trimestre' WHERE Id_Debito = ?",
                {debito});
        QVERIFY(m_j->abre());
        m_j->escolhePor("Abrir", id);

        QTreeWidget* arvore = m_j->pasta(QStringLiteral("Trimestre Anterior"));
        QVERIFY(arvore);
        QVERIFY(JanelaPrincipalTeste::clicaNo(arvore, {"IRPJ"}));
        // Clicking the group node makes the only debt current.
        QCOMPARE(m_j->p.estado.DebitoAtual.IdDebito, debito);
        QVERIFY(JanelaPrincipalTeste::clicaNo(arvore, {"IRPJ", "", "Quotas"}));
        auto* quotas = ficha<frmOutrosInfQuotas>();
        QVERIFY(quotas);
        QCOMPARE(quotas->findChild<QLabel*>("lblTrimestre")->text(), QStringLiteral("2º Trimestre"));
        QTest::mouseClick(quotas->findChild<QPushButton*>("cmdIncluir"), Qt::LeftButton);
        // The debt comes with its 1st quota paid; the 2nd is recorded here.
        QCOMPARE(m_j->p.estado.QuotaAtual.NuQuota, QStringLiteral("1"));
        // Index 1 of the quota list is chosen before OK, and the current quota moves to number 2.
        quotas->findChild<QComboBox*>("cmbQuotas")->setCurrentIndex(1);
        QTest::mouseClick(quotas->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        QCOMPARE(m_j->p.estado.QuotaAtual.NuQuota, QStringLiteral("2"));

        // The tree now shows the current quota, and its payment sheet works on it.
        QVERIFY(JanelaPrincipalTeste::clicaNo(arvore, {"IRPJ", "", "Quotas", "2ª Quota", "Pagamento da Quota"}));
        auto* pagamento = ficha<FichaDarf>();
        QVERIFY(pagamento);
        // The payment sheet opens at level 3, and its grid starts empty because the new quota has
        // no payments.
        QCOMPARE(m_j->p.estado.tela.NivelFicha, 3);
        QVERIFY(pagamento->findChild<QLabel*>("lblTituloForm")->text().endsWith(QStringLiteral("2ª Quota")));
        QCOMPARE(pagamento->findChild<QTableView*>("TDBG")->model()->rowCount(), 0);
    }

    // A debt with quotas, then one without: the quota nodes go with the
    // current quota, and come back named when the first debt is current again.
    void nosDeQuotaSeguemODebitoCorrente()
    {
        // Two debts of the same group. The first keeps its quota; the second gets another code and
        // loses its QUOTA rows, so only the first has quota nodes.
        const qint64 id = InsereDeclaracao(banco(), {{"In_mofg", "201609"}, {"Da_Periodo_Inicial", "01"},
                                                    {"Da_Periodo_Final", "3009"}, {"In_Retificadora", 0},
                                                    {"Nu_Retificada", ""}, {"In_PJ_Inativa", 0},
                                                    {"In_Optante_SN", 0}, {"No_Nome_Empresarial", ""}});
        const qint64 comQuota = InsereDebito(banco(), id, "01", "2");
        const qint64 semQuota = InsereDebito(banco(), id, "01", "2");
        executa("UPDATE DEBITO SET Co_Receita = ?, In_Periodicidade = 'T', No_Pa = '2016/ 2º Trimestre' "
                "WHERE Id_Debito = ?",
                {"022001", comQuota});
        executa("UPDATE DEBITO SET Co_Receita = ?, In_Periodicidade = 'T', No_Pa = '2016/ 2º Trimestre' "
                "WHERE Id_Debito = ?",
                {"337301", semQuota});
        executa("DELETE FROM QUOTA WHERE Id_Debito = ?", {semQuota});
        QVERIFY(m_j->abre());
        m_j->escolhePor("Abrir", id);

        QTreeWidget* arvore = m_j->pasta(QStringLiteral("Trimestre Anterior"));
        QVERIFY(JanelaPrincipalTeste::clicaNo(arvore, {"IRPJ"}));
        // The grid on the previous-quarter sheet drives the current debt: selecting a row changes
        // it.
        auto* grade = ficha<FichaTrimAnterior>()->findChild<QTableView*>(QStringLiteral("TDBG"));
        // Searches the whole tree, recursively, for an item with exactly this text.
        const auto quotaNaArvore = [arvore](const QString& texto) {
            return !arvore->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
        };
        QCOMPARE(m_j->p.estado.DebitoAtual.IdDebito, comQuota);
        QVERIFY(quotaNaArvore(QStringLiteral("1ª Quota")));

        // Row 1 is the debt without quotas. Selecting it drops the quota id to 0 and removes both
        // quota nodes from the tree.
        grade->selectRow(1);
        QCOMPARE(m_j->p.estado.DebitoAtual.IdDebito, semQuota);
        QCOMPARE(m_j->p.estado.QuotaAtual.IdQuota, 0);
        QVERIFY(!quotaNaArvore(QStringLiteral("1ª Quota")));
        QVERIFY(!quotaNaArvore(QStringLiteral("Pagamento da Quota")));

        // Back on row 0, the current quota belongs to the first debt again, and its nodes and
        // payment sheet come back.
        grade->selectRow(0);
        QCOMPARE(m_j->p.estado.QuotaAtual.IdDebito, comQuota);
        QVERIFY(quotaNaArvore(QStringLiteral("1ª Quota")));
        QVERIFY(JanelaPrincipalTeste::clicaNo(arvore, {"IRPJ", "", "Quotas", "1ª Quota", "Pagamento da Quota"}));
        QVERIFY(ficha<FichaDarf>());
    }
};

QTEST_MAIN(TstProgramaQuotas)
#include "tst_programa_quotas.moc"
