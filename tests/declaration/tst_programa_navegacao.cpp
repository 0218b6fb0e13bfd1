/*
 * Drives the main window through JanelaPrincipalTeste with key and mouse events on the real
 * widgets, then reads the database to see where the typed text landed. Helpers seed a declaration,
 * run or read SQL with bound values, and find each folder's tree and button by the object names
 * trvFormsN and cmdFormsN. Widgets throughout are found by object name, so renaming one in a form
 * breaks these tests.
 */
#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "Inicializacao.h"
#include "JanelaPrincipalTeste.h"
#include "PainelNavegacao.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

// The main window with the real sheets, driven by the keyboard and the tree
// as a user does: which field gets the keys and which debt a sheet writes.
class TstProgramaNavegacao : public QObject {
    Q_OBJECT

    std::unique_ptr<JanelaPrincipalTeste> m_j;

    QSqlDatabase& banco() { return m_j->banco(); }

    // Seeds a March 2016 declaration whose identification fields hold empty strings or zeros
    // instead of nulls. It then blanks the representative CPF so the CPF test starts from an empty
    // field, and returns the new id.
    qint64 declaracao()
    {
        const qint64 id = InsereDeclaracao(banco(), {{"In_mofg", "201603"}, {"Da_Periodo_Inicial", "01"},
                                                     {"Da_Periodo_Final", "3103"}, {"In_Retificadora", 0},
                                                     {"Nu_Retificada", ""}, {"In_PJ_Inativa", 0},
                                                     {"In_Optante_SN", 0}, {"No_Nome_Empresarial", ""}});
        executa("UPDATE REPRESENTANTE_RESPONSAVEL SET Nu_CPF_Representante = '' WHERE Id_Declaracao = ?", {id});
        return id;
    }

    void executa(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q(banco());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(sql));
    }

    QString valor(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q(banco());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        // A failed query or a missing row yields "<no row>", so the comparison fails with a
        // readable value instead of an empty string.
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }

    QTreeWidget* arvore(int pasta)
    {
        return m_j->janela->painel()->findChild<QTreeWidget*>(QStringLiteral("trvForms%1").arg(pasta));
    }

    void abrePasta(int pasta)
    {
        QTest::mouseClick(m_j->janela->painel()->findChild<QPushButton*>(QStringLiteral("cmdForms%1").arg(pasta)),
                          Qt::LeftButton);
    }

    // A node of the debt folder by its path of texts from the group node.
    void clicaNo(const QStringList& caminho)
    {
        QVERIFY2(JanelaPrincipalTeste::clicaNo(arvore(1), caminho), qPrintable(caminho.join('/')));
    }

    // Key events go to whatever widget has focus, just as a user's keys would.
    static QWidget* foco() { return QApplication::focusWidget(); }

    // After the declarations are in place: the menus follow their count.
    void abreJanela() { QVERIFY(m_j->abre()); }

private slots:
    void init()
    {
        m_j = std::make_unique<JanelaPrincipalTeste>();
    }
    void cleanup()
    {
        m_j.reset();
    }

    // Choosing "Nova" must put focus on the initial-period field. processEvents lets queued events
    // run before typing, and the field must then begin with the typed day.
    void novaDaOTecladoAoPeriodo()
    {
        const qint64 id = declaracao();
        abreJanela();
        m_j->escolhePor("Nova", id);
        QVERIFY(foco());
        QCOMPARE(foco()->objectName(), QStringLiteral("tdbmPerInic"));
        QCoreApplication::processEvents();
        QTest::keyClicks(foco(), "15");
        QCOMPARE(static_cast<QLineEdit*>(foco())->text().left(2), QStringLiteral("15"));
    }

    // F6, Down to the sheet, Enter, and the first field takes what is typed.
    void cadastroPeloTeclado_data()
    {
        // descidas is how many Down presses from the top of folder 0's tree reach the sheet: one
        // for the company name, two for the representative. The query reads the stored value back,
        // trimmed for the company name.
        QTest::addColumn<int>("descidas");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("company name") << 1 << "EMPRESA DO TECLADO"
                                      << "SELECT trim(No_Nome_Empresarial) FROM DECLARACAO WHERE Id_Declaracao = ?";
        QTest::newRow("representative's CPF") << 2 << "52998224725"
                                              << "SELECT Nu_CPF_Representante FROM REPRESENTANTE_RESPONSAVEL "
                                                 "WHERE Id_Declaracao = ?";
    }
    void cadastroPeloTeclado()
    {
        QFETCH(int, descidas);
        QFETCH(QString, texto);
        QFETCH(QString, consulta);
        const qint64 id = declaracao();
        abreJanela();
        m_j->escolhePor("Abrir", id);
        QTest::keyClick(foco(), Qt::Key_F6);
        QCOMPARE(foco(), static_cast<QWidget*>(arvore(0)));
        for (int i = 0; i < descidas; ++i)
            QTest::keyClick(foco(), Qt::Key_Down);
        QTest::keyClick(foco(), Qt::Key_Return);
        // Enter must move focus into the MDI area, that is, into the opened sheet.
        QVERIFY(m_j->janela->area()->isAncestorOf(foco()));
        QCoreApplication::processEvents();
        QTest::keyClicks(foco(), texto);
        // The database is read only after the "Fechar" action has run.
        m_j->janela->acao("Fechar")->trigger();
        QCOMPARE(valor(consulta, {id}), texto);
    }

    void fichaDeDebitoSemDebitosIncluiComEnter()
    {
        const qint64 id = declaracao();
        abreJanela();
        m_j->escolhePor("Abrir", id);
        abrePasta(1);
        // With no debts, focus in the debt folder lands on cmdIncluir, so Enter starts an
        // inclusion and EstadoDebito becomes "INCLUIR".
        QCOMPARE(foco()->objectName(), QStringLiteral("cmdIncluir"));
        QTest::keyClick(foco(), Qt::Key_Return);
        QCOMPARE(m_j->p.estado.tela.EstadoDebito, QStringLiteral("INCLUIR"));
    }

    // Declaration A's COFINS debt looked at, then B opened: B's value sheet
    // shows and stores B's debt, and A's amount stays.
    void valorDoDebitoFicaNaDeclaracaoAberta()
    {
        const qint64 a = declaracao();
        const qint64 b = declaracao();
        const qint64 debitoA = InsereDebito(banco(), a, "07", "1");
        const qint64 debitoB = InsereDebito(banco(), b, "07", "1");
        // Both debts get the same amount, 100000, so only the typed value can tell them apart.
        executa("UPDATE DEBITO SET Va_Debito = 100000, No_PA = 'Março / 2016' WHERE Id_Debito IN (?, ?)",
                {debitoA, debitoB});
        abreJanela();

        m_j->escolhePor("Abrir", a);
        abrePasta(1);
        clicaNo({"COFINS"});
        QCOMPARE(m_j->p.estado.DebitoAtual.IdDebito, debitoA);

        m_j->escolhePor("Abrir", b);
        abrePasta(1);
        // The empty middle text is the tree level between the group node and the sheet node.
        clicaNo({"COFINS", "", "Valor do Débito"});
        QCOMPARE(m_j->p.estado.DebitoAtual.IdDebito, debitoB);
        QCOMPARE(foco()->objectName(), QStringLiteral("tdbnVaCompDeb"));
        static_cast<QLineEdit*>(foco())->selectAll();
        // Typed with a decimal comma and stored scaled by 10000: 777,00 gives 7770000, while A
        // keeps 100000.
        QTest::keyClicks(foco(), "777,00");
        QTest::keyClick(foco(), Qt::Key_Return);

        const QString sql = QStringLiteral("SELECT Va_Debito FROM DEBITO WHERE Id_Debito = ?");
        QCOMPARE(valor(sql, {debitoA}), QStringLiteral("100000"));
        QCOMPARE(valor(sql, {debitoB}), QStringLiteral("7770000"));
    }

    // June 2016, RET: 1068-02, then 4095-01 of the incorporation 0003-43. The
    // debt stored last is the current one: the grid, the tree and the value
    // typed in "Valor do Débito" all follow it.
    void debitoGravadoETornadoCorrente()
    {
        const qint64 id = InsereDeclaracao(banco(), {{"In_mofg", "201606"}, {"Da_Periodo_Inicial", "01"},
                                                    {"Da_Periodo_Final", "3006"}, {"In_Retificadora", 0},
                                                    {"Nu_Retificada", ""}, {"In_PJ_Inativa", 0},
                                                    {"In_Optante_SN", 0}, {"No_Nome_Empresarial", ""}});
        abreJanela();
        m_j->escolhePor("Abrir", id);
        abrePasta(1);
        const QString ret = QStringLiteral("RET/Pagamento Unificado de Tributos");
        clicaNo({ret});
        QWidget* ficha = m_j->janela->area()->findChild<QWidget*>(QStringLiteral("frmRETInfDeb"));
        QVERIFY(ficha);
        // Includes one debt on the RET sheet: cmdIncluir, then the revenue code chosen by item
        // data in cmbCoRec, then the incorporation CNPJ when one is given, then cmdOk. After each
        // inclusion the sheet must be back in "GRID".
        const auto inclui = [&](const QString& codigo, const char* incorporacao) {
            QTest::mouseClick(ficha->findChild<QPushButton*>(QStringLiteral("cmdIncluir")), Qt::LeftButton);
            auto* lista = ficha->findChild<QComboBox*>(QStringLiteral("cmbCoRec"));
            lista->setCurrentIndex(lista->findData(codigo));
            if (incorporacao)
                QTest::keyClicks(ficha->findChild<QLineEdit*>(QStringLiteral("tdbmNu_CNPJ_Incorporacao")),
                                 incorporacao);
            QTest::mouseClick(ficha->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
            QCOMPARE(m_j->p.estado.tela.EstadoDebito, QStringLiteral("GRID"));
        };
        inclui(QStringLiteral("106802"), nullptr);
        inclui(QStringLiteral("409501"), "000343");
        const QString debito = valor("SELECT Id_Debito FROM DEBITO WHERE Co_Receita = '409501'", {});
        QCOMPARE(QString::number(m_j->p.estado.DebitoAtual.IdDebito), debito);
        const auto* grade = ficha->findChild<QTableView*>(QStringLiteral("TDBG"));
        // Column 1 of the current grid row shows the code with a dash, "409501" as "4095-01". The
        // tree must hold exactly one node for that period, code and incorporation.
        QCOMPARE(grade->model()->index(grade->currentIndex().row(), 1).data().toString(), QStringLiteral("4095-01"));
        QCOMPARE(arvore(1)->findItems(QStringLiteral("Junho / 2016 / 4095-01 / 0003-43"),
                                      Qt::MatchExactly | Qt::MatchRecursive)
                     .size(),
                 1);

        clicaNo({ret, "", "Valor do Débito"});
        QCOMPARE(foco()->objectName(), QStringLiteral("tdbnVaCompDeb"));
        static_cast<QLineEdit*>(foco())->selectAll();
        QTest::keyClicks(foco(), "1.000,00");
        QTest::keyClick(foco(), Qt::Key_Return);
        // "1.000,00" uses a thousands dot: 1000.00 × 10000 = 10000000 on the last debt. 1068-02
        // keeps no value, which COALESCE reads as 0.
        QCOMPARE(valor("SELECT Va_Debito FROM DEBITO WHERE Id_Debito = ?", {debito}), QStringLiteral("10000000"));
        QCOMPARE(valor("SELECT COALESCE(Va_Debito, 0) FROM DEBITO WHERE Co_Receita = '106802'", {}),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(TstProgramaNavegacao)
#include "tst_programa_navegacao.moc"
