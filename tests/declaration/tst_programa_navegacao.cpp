#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "Inicializacao.h"
#include "MDITavo.h"
#include "PainelNavegacao.h"
#include "ProgramaTeste.h"
#include "RegistroDebitos.h"
#include "RegistroDeclaracao.h"
#include "RegistroFichas.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>

// The main window with the real sheets, driven by the keyboard and the tree
// as a user does: which field gets the keys and which debt a sheet writes.
class TstProgramaNavegacao : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> m_p;
    RegistroFichas m_fichas;
    RegistroComandos m_comandos;
    std::unique_ptr<MDITavo> m_janela;

    QSqlDatabase& banco() { return m_p->bt.banco(); }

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
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }

    // The command (menu item) chooses the declaration as its window would.
    void escolhePor(const QString& comando, qint64 id)
    {
        m_comandos.registra(comando, [id](const ContextoJanela& c) {
            QSqlQuery q(c.estado.BancoDados);
            q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
            q.addBindValue(id);
            if (!q.exec() || !q.next())
                return false;
            CarregaDeclaracao(c.estado.DeclaracaoAtual, q.record());
            return true;
        });
        m_janela->acao(comando)->trigger();
    }

    QTreeWidget* arvore(int pasta)
    {
        return m_janela->painel()->findChild<QTreeWidget*>(QStringLiteral("trvForms%1").arg(pasta));
    }

    void abrePasta(int pasta)
    {
        QTest::mouseClick(m_janela->painel()->findChild<QPushButton*>(QStringLiteral("cmdForms%1").arg(pasta)),
                          Qt::LeftButton);
    }

    // A node of the debt folder by its path of texts from the group node.
    void clicaNo(const QStringList& caminho)
    {
        QTreeWidget* t = arvore(1);
        QTreeWidgetItem* item = t->findItems(caminho.first(), Qt::MatchExactly).value(0);
        for (const QString& texto : caminho.mid(1)) {
            QTreeWidgetItem* filho = nullptr;
            for (int i = 0; item && i < item->childCount(); ++i)
                if (item->child(i)->text(0) == texto || (texto.isEmpty() && i == 0))
                    filho = item->child(i);
            item = filho;
        }
        QVERIFY2(item, qPrintable(caminho.join('/')));
        QCoreApplication::processEvents();
        t->scrollToItem(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
    }

    static QWidget* foco() { return QApplication::focusWidget(); }

    // After the declarations are in place: the menus follow their count.
    void abreJanela()
    {
        m_fichas = RegistroFichas{};
        m_comandos = RegistroComandos{};
        RegistraDeclaracao(m_comandos, m_fichas);
        RegistraDebitos(m_comandos, m_fichas);
        m_janela = std::make_unique<MDITavo>(m_p->estado, m_p->mensagens, m_p->servicos, m_fichas, m_comandos);
        QVERIFY(m_janela->Carrega());
        m_janela->resize(1280, 900);
        m_janela->show();
        QApplication::setActiveWindow(m_janela.get());
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    }

private slots:
    void init()
    {
        m_p = std::make_unique<ProgramaTeste>();
        m_p->estado.PastaPrograma = m_p->bt.pasta();
    }
    void cleanup()
    {
        m_janela.reset();
        m_p.reset();
    }

    void novaDaOTecladoAoPeriodo()
    {
        const qint64 id = declaracao();
        abreJanela();
        escolhePor("Nova", id);
        QVERIFY(foco());
        QCOMPARE(foco()->objectName(), QStringLiteral("tdbmPerInic"));
        QCoreApplication::processEvents();
        QTest::keyClicks(foco(), "15");
        QCOMPARE(static_cast<QLineEdit*>(foco())->text().left(2), QStringLiteral("15"));
    }

    // F6, Down to the sheet, Enter, and the first field takes what is typed.
    void cadastroPeloTeclado_data()
    {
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
        escolhePor("Abrir", id);
        QTest::keyClick(foco(), Qt::Key_F6);
        QCOMPARE(foco(), static_cast<QWidget*>(arvore(0)));
        for (int i = 0; i < descidas; ++i)
            QTest::keyClick(foco(), Qt::Key_Down);
        QTest::keyClick(foco(), Qt::Key_Return);
        QVERIFY(m_janela->area()->isAncestorOf(foco()));
        QCoreApplication::processEvents();
        QTest::keyClicks(foco(), texto);
        m_janela->acao("Fechar")->trigger();
        QCOMPARE(valor(consulta, {id}), texto);
    }

    void fichaDeDebitoSemDebitosIncluiComEnter()
    {
        const qint64 id = declaracao();
        abreJanela();
        escolhePor("Abrir", id);
        abrePasta(1);
        QCOMPARE(foco()->objectName(), QStringLiteral("cmdIncluir"));
        QTest::keyClick(foco(), Qt::Key_Return);
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("INCLUIR"));
    }

    // Declaration A's COFINS debt looked at, then B opened: B's value sheet
    // shows and stores B's debt, and A's amount stays.
    void valorDoDebitoFicaNaDeclaracaoAberta()
    {
        const qint64 a = declaracao();
        const qint64 b = declaracao();
        const qint64 debitoA = InsereDebito(banco(), a, "07", "1");
        const qint64 debitoB = InsereDebito(banco(), b, "07", "1");
        executa("UPDATE DEBITO SET Va_Debito = 100000, No_PA = 'Março / 2016' WHERE Id_Debito IN (?, ?)",
                {debitoA, debitoB});
        abreJanela();

        escolhePor("Abrir", a);
        abrePasta(1);
        clicaNo({"COFINS"});
        QCOMPARE(m_p->estado.DebitoAtual.IdDebito, debitoA);

        escolhePor("Abrir", b);
        abrePasta(1);
        clicaNo({"COFINS", "", "Valor do Débito"});
        QCOMPARE(m_p->estado.DebitoAtual.IdDebito, debitoB);
        QCOMPARE(foco()->objectName(), QStringLiteral("tdbnVaCompDeb"));
        static_cast<QLineEdit*>(foco())->selectAll();
        QTest::keyClicks(foco(), "777,00");
        QTest::keyClick(foco(), Qt::Key_Return);

        const QString sql = QStringLiteral("SELECT Va_Debito FROM DEBITO WHERE Id_Debito = ?");
        QCOMPARE(valor(sql, {debitoA}), QStringLiteral("100000"));
        QCOMPARE(valor(sql, {debitoB}), QStringLiteral("7770000"));
    }
};

QTEST_MAIN(TstProgramaNavegacao)
#include "tst_programa_navegacao.moc"
