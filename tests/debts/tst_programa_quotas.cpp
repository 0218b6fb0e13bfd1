#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "FichaDarf.h"
#include "MDITavo.h"
#include "PainelNavegacao.h"
#include "ProgramaTeste.h"
#include "RegistroDebitos.h"
#include "RegistroDeclaracao.h"
#include "RegistroFichas.h"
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

    std::unique_ptr<ProgramaTeste> m_p;
    RegistroFichas m_fichas;
    RegistroComandos m_comandos;
    std::unique_ptr<MDITavo> m_janela;

    QSqlDatabase& banco() { return m_p->bt.banco(); }

    void executa(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q(banco());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(sql));
    }

    void abre(qint64 id)
    {
        m_comandos.registra("Abrir", [id](const ContextoJanela& c) {
            QSqlQuery q(c.estado.BancoDados);
            q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
            q.addBindValue(id);
            if (!q.exec() || !q.next())
                return false;
            CarregaDeclaracao(c.estado.DeclaracaoAtual, q.record());
            return true;
        });
        m_janela->acao("Abrir")->trigger();
    }

    QTreeWidget* arvoreTrimAnterior()
    {
        for (QPushButton* b : m_janela->painel()->findChildren<QPushButton*>())
            if (b->objectName().startsWith("cmdForms") && b->text() == QStringLiteral("Trimestre Anterior")) {
                QTest::mouseClick(b, Qt::LeftButton);
                return m_janela->painel()->findChild<QTreeWidget*>("trvForms" + b->objectName().mid(8));
            }
        return nullptr;
    }

    // A node by its path of texts from the group node ("" is the first child).
    static void clicaNo(QTreeWidget* t, const QStringList& caminho)
    {
        QTreeWidgetItem* item = t->findItems(caminho.first(), Qt::MatchExactly).value(0);
        for (const QString& texto : caminho.mid(1)) {
            QTreeWidgetItem* filho = nullptr;
            for (int i = 0; item && i < item->childCount(); ++i)
                if (!item->child(i)->isHidden() && (item->child(i)->text(0) == texto || (texto.isEmpty() && i == 0)))
                    filho = item->child(i);
            item = filho;
        }
        QVERIFY2(item, qPrintable(caminho.join('/')));
        QCoreApplication::processEvents();
        t->scrollToItem(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
    }

    template <typename T>
    T* ficha()
    {
        QCoreApplication::processEvents();
        return m_janela->area()->findChild<T*>();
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

    void quotaRegistradaEPagaPelaArvore()
    {
        const qint64 id = InsereDeclaracao(banco(), {{"In_mofg", "201609"}, {"Da_Periodo_Inicial", "01"},
                                                    {"Da_Periodo_Final", "3009"}, {"In_Retificadora", 0},
                                                    {"Nu_Retificada", ""}, {"In_PJ_Inativa", 0},
                                                    {"In_Optante_SN", 0}, {"No_Nome_Empresarial", ""}});
        const qint64 debito = InsereDebito(banco(), id, "01", "2");
        executa("UPDATE DEBITO SET Co_Receita = '022001', In_Periodicidade = 'T', In_Mes_Apuracao = '04', "
                "In_Ano_Apuracao = '2016', Va_Debito = 60000000, No_Pa = '2016/ 2º Trimestre' WHERE Id_Debito = ?",
                {debito});
        m_comandos = RegistroComandos{};
        RegistraDeclaracao(m_comandos, m_fichas);
        RegistraDebitos(m_comandos, m_fichas);
        m_janela = std::make_unique<MDITavo>(m_p->estado, m_p->mensagens, m_p->servicos, m_fichas, m_comandos);
        QVERIFY(m_janela->Carrega());
        m_janela->resize(1280, 900);
        m_janela->show();
        QApplication::setActiveWindow(m_janela.get());
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
        abre(id);

        QTreeWidget* arvore = arvoreTrimAnterior();
        QVERIFY(arvore);
        clicaNo(arvore, {"IRPJ"});
        QCOMPARE(m_p->estado.DebitoAtual.IdDebito, debito);
        clicaNo(arvore, {"IRPJ", "", "Quotas"});
        auto* quotas = ficha<frmOutrosInfQuotas>();
        QVERIFY(quotas);
        QCOMPARE(quotas->findChild<QLabel*>("lblTrimestre")->text(), QStringLiteral("2º Trimestre"));
        QTest::mouseClick(quotas->findChild<QPushButton*>("cmdIncluir"), Qt::LeftButton);
        // The debt comes with its 1st quota paid; the 2nd is recorded here.
        QCOMPARE(m_p->estado.QuotaAtual.NuQuota, QStringLiteral("1"));
        quotas->findChild<QComboBox*>("cmbQuotas")->setCurrentIndex(1);
        QTest::mouseClick(quotas->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        QCOMPARE(m_p->estado.QuotaAtual.NuQuota, QStringLiteral("2"));

        // The tree now shows the current quota, and its payment sheet works on it.
        clicaNo(arvore, {"IRPJ", "", "Quotas", "2ª Quota", "Pagamento da Quota"});
        auto* pagamento = ficha<FichaDarf>();
        QVERIFY(pagamento);
        QCOMPARE(m_p->estado.tela.NivelFicha, 3);
        QVERIFY(pagamento->findChild<QLabel*>("lblTituloForm")->text().endsWith(QStringLiteral("2ª Quota")));
        QCOMPARE(pagamento->findChild<QTableView*>("TDBG")->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TstProgramaQuotas)
#include "tst_programa_quotas.moc"
