/*
 * Drives the real main window through its "Trimestre Anterior" folder for previous-quarter debts.
 * declaracao stores a declaration row for a given In_mofg. abre opens that row through the main
 * window's "Abrir" choice and keeps the folder's tree in m_arvore. no, janelaAberta and conta then
 * read the tree, the open windows and the database. The checks look at the window state in
 * m_j->p.estado and at the message codes ApresentadorTeste recorded. Some rows preset the
 * presenter's answers before abre runs.
 */
#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "JanelaPrincipalTeste.h"
#include "MotorRecusa.h"
#include "PainelNavegacao.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>

// The previous-quarter folder of the real main window, driven from its tree.
class TstTrimAnteriorNavegacao : public QObject {
    Q_OBJECT

    std::unique_ptr<JanelaPrincipalTeste> m_j;
    QTreeWidget* m_arvore = nullptr;

    QSqlDatabase& banco() { return m_j->banco(); }

    // Builds the declaration from In_mofg as year and month: for "201609" the period runs from day
    // "01" to "30" plus the month, "3009". The flag simples goes to In_Optante_SN as 1 or 0.
    qint64 declaracao(const QString& mofg, bool simples)
    {
        const qint64 id = InsereDeclaracao(
            banco(), {{"In_mofg", mofg}, {"Da_Periodo_Inicial", "01"}, {"Da_Periodo_Final", "30" + mofg.mid(4)},
                      {"In_Retificadora", 0}, {"Nu_Retificada", ""}, {"In_PJ_Inativa", 0},
                      {"In_Optante_SN", simples ? 1 : 0}, {"In_Situacao_Especial", "0"}, {"No_Nome_Empresarial", ""}});
        // Blanks the representative's CPF in the row that goes with the new declaration; the
        // result of exec is not checked.
        QSqlQuery q(banco());
        q.prepare("UPDATE REPRESENTANTE_RESPONSAVEL SET Nu_CPF_Representante = '' WHERE Id_Declaracao = ?");
        q.addBindValue(id);
        q.exec();
        return id;
    }

    int conta(const QString& sql)
    {
        QSqlQuery q(banco());
        // Yields -1 when the query fails or returns no row, so a broken query never matches an
        // expected count.
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

    void abre(qint64 id)
    {
        // The main window must open before a declaration can be chosen, and the test fails if no
        // folder tree is found.
        QVERIFY(m_j->abre());
        m_j->escolhePor("Abrir", id);
        m_arvore = m_j->pasta(QStringLiteral("Trimestre Anterior"));
        QVERIFY(m_arvore);
    }

    QTreeWidget* arvore() { return m_arvore; }

    // Without Qt::MatchRecursive, findItems looks only at top-level items of column 0, and
    // value(0) gives null when nothing matches.
    QTreeWidgetItem* no(const QString& texto) { return arvore()->findItems(texto, Qt::MatchExactly).value(0); }

    QWidget* janelaAberta(const char* nome) { return m_j->janela->findChild<QWidget*>(nome); }

private slots:
    void init()
    {
        // init runs before each test function and each data row, so every case starts on a new
        // main window with no folder tree kept.
        m_j = std::make_unique<JanelaPrincipalTeste>();
        m_arvore = nullptr;
    }
    void cleanup()
    {
        m_j.reset();
    }

    // From the tree to a stored debt whose node shows under IRPJ.
    void incluiPelaArvore()
    {
        // The folder opens on its first node, IRPJ.
        abre(declaracao("201609", false));
        QWidget* ficha = janelaAberta("frmOutrosInfTrimAnt");
        QVERIFY(ficha);
        // Opening the folder leaves it at sheet level 2 with focus on cmdIncluir.
        QCOMPARE(m_j->p.estado.tela.NivelFicha, 2);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdIncluir"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_j->p.estado.tela.EstadoTrimAnterior, QStringLiteral("INCLUIR"));
        auto* lista = ficha->findChild<QComboBox*>("cmbCoRec");
        QCOMPARE(QApplication::focusWidget(), lista);
        // Picks the entry whose item data is "022001"; the tree later shows it as 0220-01.
        lista->setCurrentIndex(lista->findData("022001"));
        // Enter goes from the list to Ok, and Enter there stores.
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOk"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // No message was shown along the way, and the counter at index 0 now counts the one stored
        // debt.
        QCOMPARE(m_j->p.apresentador.codigos(), QStringList());
        QCOMPARE(m_j->p.estado.QtdDebitosTrimAnterior[0], 1);
        QTreeWidgetItem* irpj = no("IRPJ");
        QVERIFY(irpj->childCount() > 0);
        QVERIFY(!irpj->child(0)->isHidden());
        // A declaration of September 2016 falls in the third quarter, so its previous quarter is
        // the 2nd of 2016.
        QCOMPARE(irpj->child(0)->text(0), QStringLiteral("2016/ 2º Trimestre / 0220-01"));
    }

    // The credit sheets under a previous-quarter debt open at the second
    // level on that debt, not on a debt of the month.
    void creditosNoSegundoNivel_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("classe");
        QTest::newRow("pagamento") << "Pagamento do Trimestre Anterior" << "FichaDarf";
        QTest::newRow("compensações") << "Compensações do Trimestre Anterior" << "FichaCompensacoes";
        QTest::newRow("suspensão") << "Suspensão" << "FichaSuspensao";
        QTest::newRow("parcelamento") << "Parcelamento" << "FichaParcelamento";
    }
    void creditosNoSegundoNivel()
    {
        QFETCH(QString, no);
        QFETCH(QString, classe);
        const qint64 id = declaracao("201609", false);
        // One month debt (type "1") and one previous-quarter debt (type "2") of the same code, so
        // the check on DebitoAtual tells which one the sheet opened on.
        InsereDebito(banco(), id, "01", "1");
        const qint64 trimestral = InsereDebito(banco(), id, "01", "2");
        abre(id);
        QVERIFY(JanelaPrincipalTeste::clicaNo(arvore(), {"IRPJ", "", no}));
        // Lets queued events run so that a sheet opened from the click exists before the search
        // below.
        QCoreApplication::processEvents();
        bool aberta = false;
        // Matches by class name through the meta-object; once one window matches, aberta stays
        // true.
        for (QWidget* w : m_j->janela->area()->findChildren<QWidget*>())
            aberta = aberta || classe == QLatin1String(w->metaObject()->className());
        QVERIFY2(aberta, qPrintable(classe));
        QCOMPARE(m_j->p.estado.tela.NivelFicha, 2);
        QCOMPARE(m_j->p.estado.DebitoAtual.IdDebito, trimestral);
        QCOMPARE(m_j->p.estado.DebitoAtual.Tipo, QStringLiteral("2"));
    }

    // A Simples Nacional declarant keeps the folder in March only; elsewhere
    // opening a debt sheet deletes the previous-quarter debts.
    void simplesNacional_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<bool>("recusaExclusao");
        QTest::addColumn<bool>("bloqueada");
        QTest::addColumn<int>("debitos");
        QTest::newRow("março abre") << "201603" << false << false << 2;
        QTest::newRow("junho bloqueia e exclui") << "201606" << false << true << 0;
        QTest::newRow("exclusão recusada fica como estava") << "201606" << true << true << 2;
    }
    void simplesNacional()
    {
        QFETCH(QString, mofg);
        QFETCH(bool, recusaExclusao);
        const qint64 id = declaracao(mofg, true);
        // Two previous-quarter debts, codes "01" and "05", and one month debt.
        InsereDebito(banco(), id, "01", "2");
        InsereDebito(banco(), id, "05", "2");
        InsereDebito(banco(), id, "01", "1");
        // Makes the engine refuse DELETE on DEBITO and answers message 991000 with Cancelar, so
        // the deletion fails and the row shows how the window reacts.
        if (recusaExclusao) {
            RecusaNoMotor(banco(), "DELETE", "DEBITO");
            m_j->p.apresentador.respostas["991000"] = Resposta::Cancelar;
        }
        abre(id); // on IRPJ's debt sheet

        QFETCH(bool, bloqueada);
        // In each row exactly one of the blocking window and the debt sheet is open.
        QCOMPARE(janelaAberta("frmJanela_Impeditiva") != nullptr, bloqueada);
        QCOMPARE(janelaAberta("frmOutrosInfTrimAnt") != nullptr, !bloqueada);
        QTEST(conta("SELECT COUNT(*) FROM DEBITO WHERE In_Tipo = '2'"), "debitos");
        // The month debt is never touched; only type "2" rows can go.
        QCOMPARE(conta("SELECT COUNT(*) FROM DEBITO WHERE In_Tipo = '1'"), 1);
        QCOMPARE(m_j->p.apresentador.codigos().contains("991000"), recusaExclusao);
        // The CSLL counter follows what the database holds.
        QFETCH(int, debitos);
        // One of the two type-2 debts has code 05, so the CSLL counter is half the type-2 count: 2
        // gives 1, and 0 gives 0.
        QCOMPARE(m_j->p.estado.QtdDebitosTrimAnterior[1], debitos / 2);
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TstTrimAnteriorNavegacao)
#include "tst_trimanteriornavegacao.moc"
