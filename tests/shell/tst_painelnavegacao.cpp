/*
 * Exercises the navigation panel end to end inside a real window. Each test builds a fresh program
 * state and test database, inserts declaration and debt rows through SQL, then clicks folder
 * buttons and tree nodes as a user would. Every sheet number is registered with a factory that
 * logs the sheet, debt group, sheet level and debt kind it was opened with. Assertions compare
 * that log, the visible MDI subwindows and the program state. Each test loads and shows a
 * declaration through abreDeclaracao before clicking any folder.
 */
#include "AvisoImpeditivo.h"
#include "Banco.h"
#include "EstadoPrograma.h"
#include "PainelNavegacao.h"
#include "ProgramaTeste.h"
#include "frmJanela_Impeditiva.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>

// Drives the real panel: folder buttons and tree nodes are clicked, and every
// sheet number is registered with a factory that records the state it saw.
class TstPainelNavegacao : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> m_p;
    // Sheet factories by number. registraFichas reassigns this object in place, so the registry
    // handed to the panel in init stays the same object.
    RegistroFichas m_fichas;
    // Grows by one entry per sheet opened, in opening order. An empty group or kind leaves an
    // empty field, as in "0::1:" for the first registration sheet.
    QStringList m_abertas; // "sheet:group:level:kind"
    // Owns the layout, the panel and the MDI area through Qt parenting, and is destroyed first in
    // cleanup.
    std::unique_ptr<QWidget> m_janela;
    // Non-owning pointers to children of m_janela, valid only between init and cleanup.
    QMdiArea* m_area = nullptr;
    PainelNavegacao* m_painel = nullptr;

    // Inserts a declaration for a fixed CNPJ with month mofg and the inactive and optanteSN flags
    // as 1 or 0. It reads the row back by its new id, loads it as the current declaration, then
    // has the panel position on the registration data and show it, which opens the remembered
    // sheet. A failing QVERIFY here ends only this helper: the caller goes on, but the test is
    // still marked failed.
    void abreDeclaracao(const QString& mofg, bool inativa = false, bool optanteSN = false)
    {
        QSqlQuery q(m_p->bt.banco());
        q.prepare("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, In_PJ_Inativa, "
                  "In_Optante_SN) VALUES ('11222333000181', ?, '0', '00000000', ?, ?)");
        q.addBindValue(mofg);
        q.addBindValue(inativa ? 1 : 0);
        q.addBindValue(optanteSN ? 1 : 0);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // Reading the whole row back lets columns the INSERT left out reach CarregaDeclaracao as
        // they are stored.
        QSqlQuery l(QString("SELECT * FROM DECLARACAO WHERE Id_Declaracao = %1").arg(q.lastInsertId().toLongLong()),
                    m_p->bt.banco());
        QVERIFY(l.next());
        CarregaDeclaracao(m_p->estado.DeclaracaoAtual, l.record());
        m_painel->PosicionaDadosCadastrais();
        m_painel->MostraDeclaracao();
    }

    // Adds a debt of the given group and kind to the current declaration, with a fixed revenue
    // code and period, and returns its id. Failure goes through qFatal because QVERIFY returns
    // without a value and cannot be used in a function returning qint64.
    qint64 insereDebito(const QString& grupo, const QString& tipo)
    {
        QSqlQuery q(m_p->bt.banco());
        q.prepare("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, No_PA) "
                  "VALUES (?, ?, ?, '123401', 'MAI/2014')");
        q.addBindValue(m_p->estado.DeclaracaoAtual.IdDeclaracao);
        q.addBindValue(tipo);
        q.addBindValue(grupo);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        return q.lastInsertId().toLongLong();
    }

    // Trees and buttons are found by object name with the folder index appended, counted from 0. A
    // name that is not there yields nullptr.
    QTreeWidget* arvore(int pasta) { return m_painel->findChild<QTreeWidget*>(QString("trvForms%1").arg(pasta)); }
    QPushButton* botao(int pasta) { return m_painel->findChild<QPushButton*>(QString("cmdForms%1").arg(pasta)); }

    // Searches every level for exactly this text and returns nullptr when nothing matches, which
    // clica then reports as a failure.
    QTreeWidgetItem* no(int pasta, const QString& texto)
    {
        const auto achados = arvore(pasta)->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        return achados.isEmpty() ? nullptr : achados.first();
    }

    void clica(int pasta, QTreeWidgetItem* item)
    {
        QVERIFY(item);
        QTreeWidget* t = arvore(pasta);
        // A user clicks once the column has taken the width of its names.
        QCoreApplication::processEvents();
        // The item has to lie inside the viewport for its visual rectangle to be a point the click
        // can hit.
        t->scrollToItem(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
    }

    QList<QWidget*> janelasAbertas()
    {
        // Windows closed by the panel may only be scheduled for deletion, so DeferredDelete events
        // are flushed before counting. Only visible subwindows are kept, as their inner widgets,
        // so tests can cast them to frmJanela_Impeditiva.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QWidget*> r;
        for (QMdiSubWindow* s : m_area->subWindowList())
            if (s->isVisible())
                r << s->widget();
        return r;
    }

    // Registers the sheets numbered 0 to 64 that the filter lets through.
    void registraFichas(const std::function<bool(int)>& registrada)
    {
        // Starts from an empty registry so a narrower filter really drops sheets registered
        // before.
        m_fichas = RegistroFichas{};
        for (int n = 0; n <= 64; ++n) {
            if (!registrada(n))
                continue;
            const QString ficha = QString::number(n);
            // For example, sheet 4 opened on a group 01, kind 1 debt at level 1 logs "4:01:1:1".
            // The returned QLabel is the sheet's window content.
            m_fichas.registra(ficha, [this, ficha](const ContextoJanela& c) {
                m_abertas << QStringList{ficha, c.estado.DebitoAtual.GrupoTributo,
                                         QString::number(c.estado.tela.NivelFicha), c.estado.DebitoAtual.Tipo}
                                 .join(':');
                return new QLabel(ficha);
            });
        }
    }

private slots:
    void init()
    {
        // Each test gets a new program and database, placed in edit mode.
        m_p = std::make_unique<ProgramaTeste>();
        m_p->estado.PastaPrograma = m_p->bt.pasta();
        m_p->estado.tela.ModoTela = "Edicao";
        m_abertas.clear();
        registraFichas([](int) { return true; });
        m_janela = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_janela.get());
        m_area = new QMdiArea;
        // The panel is given the program's state, messages, services, the sheet registry and the
        // MDI area it opens sheets in.
        m_painel = new PainelNavegacao(m_p->estado, m_p->mensagens, m_p->servicos, m_fichas, *m_area);
        layout->addWidget(m_painel);
        layout->addWidget(m_area, 1);
        m_janela->resize(1000, 2000);
        m_janela->show();
        // Waiting for exposure gives the trees real geometry before any click is computed.
        QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    }
    void cleanup()
    {
        // The window, with the panel in it, goes before the program whose state and services the
        // panel was built from.
        m_janela.reset();
        m_p.reset();
    }

    void pastasPorMes_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QStringList>("botoes");
        // May shows three folders; June adds "Trimestre Anterior" before "Resumo".
        QTest::newRow("maio") << "201405" << QStringList{"Cadastro", "Débitos/Créditos", "Resumo"};
        QTest::newRow("junho") << "201406"
                               << QStringList{"Cadastro", "Débitos/Créditos", "Trimestre Anterior", "Resumo"};
    }
    void pastasPorMes()
    {
        QFETCH(QString, mofg);
        QFETCH(QStringList, botoes);
        abreDeclaracao(mofg);
        QStringList visiveis;
        for (int i = 0; i < PainelNavegacao::MaxPastas; ++i)
            if (botao(i)->isVisible())
                visiveis << botao(i)->text();
        QCOMPARE(visiveis, botoes);
        // "Dados Cadastrais" as the remembered place opens the first node of "Cadastro".
        QCOMPARE(m_abertas, QStringList{"0::1:"});
        QCOMPARE(arvore(0)->topLevelItemCount(), 3);
        QCOMPARE(janelasAbertas().size(), 1);

        // The last visible button is "Resumo" in both rows. Its tree has two top-level nodes in
        // June and one in May, and it opens sheet 26.
        QTest::mouseClick(botao(botoes.size() - 1), Qt::LeftButton);
        QCOMPARE(arvore(botoes.size() - 1)->topLevelItemCount(), botoes.size() == 4 ? 2 : 1);
        // Switching folder hides the previous folder's tree.
        QVERIFY(arvore(0)->isHidden());
        QCOMPARE(m_abertas.last(), QStringLiteral("26::1:"));
    }

    void gruposEDebitoCorrente()
    {
        abreDeclaracao("201405");
        QTest::mouseClick(botao(1), Qt::LeftButton);
        QTreeWidget* t = arvore(1);
        // With no debts yet, the debt folder lists 13 groups with no children, and opening it logs
        // sheet 4 on group 01.
        QCOMPARE(t->topLevelItemCount(), 13);
        for (int i = 0; i < 13; ++i)
            QCOMPARE(t->topLevelItem(i)->childCount(), 0);
        QCOMPARE(m_abertas.last(), QStringLiteral("4:01:1:1"));

        // Clicking a group opens its sheet (15 for group 09) in place of the open one, so one
        // window remains.
        clica(1, no(1, "CIDE"));
        QCOMPARE(m_abertas.last(), QStringLiteral("15:09:1:1"));
        QCOMPARE(janelasAbertas().size(), 1);

        // The first debt of a group makes its nodes appear without reopening the folder.
        insereDebito("09", "1");
        // Refreshing only group 09 adds a single "Débito Corrente" node holding seven sheet nodes,
        // and expands both.
        m_painel->AtualizaNosGrupo("09");
        QTreeWidgetItem* cide = no(1, "CIDE");
        QCOMPARE(cide->childCount(), 1);
        QTreeWidgetItem* corrente = cide->child(0);
        QCOMPARE(corrente->text(0), QStringLiteral("Débito Corrente"));
        QCOMPARE(corrente->childCount(), 7);
        QVERIFY(cide->isExpanded() && corrente->isExpanded());

        // The generic label gives way to the debt's period and revenue code.
        m_painel->RotuloDebitoCorrente("09", "MAI/2014 / 1234-01", false);
        QCOMPARE(corrente->text(0), QStringLiteral("MAI/2014 / 1234-01"));

        // The labelled node, collapsed by the user, opens again when clicked.
        corrente->setExpanded(false);
        // A click on the collapsed labelled node opens no sheet and closes the one that was open.
        // It expands the node and selects its first child instead.
        const int antes = m_abertas.size();
        clica(1, corrente);
        QCOMPARE(m_abertas.size(), antes);
        QVERIFY(janelasAbertas().isEmpty());
        QVERIFY(corrente->isExpanded());
        QCOMPARE(t->currentItem()->text(0), QStringLiteral("Valor do Débito"));

        t->setFocus();
        // Return on the selected child opens that child's sheet, here 49 for group 09.
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(m_abertas.last(), QStringLiteral("49:09:1:1"));

        // The longest name is shown whole, however narrow the panel.
        t->setFixedWidth(120);
        QCoreApplication::processEvents();
        QCOMPARE(t->textElideMode(), Qt::ElideNone);
        for (int i = 0; i < corrente->childCount(); ++i) {
            QTreeWidgetItem* filho = corrente->child(i);
            // Each child's text must fit between its indented left edge and the right edge of the
            // column.
            QVERIFY2(t->columnWidth(0) - t->visualItemRect(filho).left()
                         >= t->fontMetrics().horizontalAdvance(filho->text(0)),
                     qPrintable(filho->text(0)));
        }
    }

    void pessoaJuridicaInativa()
    {
        // For an inactive legal entity, both the debt folder and the next folder show a blocking
        // window instead of their sheets. Only the sheet opened when the declaration loaded stays
        // in the log.
        abreDeclaracao("201405", true);
        QTest::mouseClick(botao(1), Qt::LeftButton);
        QVERIFY(m_abertas.filter(QRegularExpression("^4:")).isEmpty());
        QList<QWidget*> janelas = janelasAbertas();
        QCOMPARE(janelas.size(), 1);
        QVERIFY(qobject_cast<frmJanela_Impeditiva*>(janelas.first()));

        QTest::mouseClick(botao(2), Qt::LeftButton);
        janelas = janelasAbertas();
        QCOMPARE(janelas.size(), 1);
        QVERIFY(qobject_cast<frmJanela_Impeditiva*>(janelas.first()));
        QCOMPARE(m_abertas, QStringList{"0::1:"});
    }

    void trimestreAnteriorBloqueado()
    {
        // June with the optanteSN flag. Opening the previous-quarter folder deletes every kind 2
        // debt in all groups, leaving only kind 1. The first entry of QtdDebitosTrimAnterior reads
        // zero, IRPJ gets no nodes, and a blocking window appears where sheet 20 would open.
        abreDeclaracao("201406", false, true);
        insereDebito("01", "2");
        insereDebito("05", "2");
        insereDebito("05", "1");
        QTest::mouseClick(botao(2), Qt::LeftButton);
        QSqlQuery q("SELECT In_Tipo FROM DEBITO", m_p->bt.banco());
        QStringList tipos;
        while (q.next())
            tipos << q.value(0).toString();
        QCOMPARE(tipos, QStringList{"1"});
        QCOMPARE(m_p->estado.QtdDebitosTrimAnterior[0], 0);
        QCOMPARE(no(2, "IRPJ")->childCount(), 0);
        const QList<QWidget*> janelas = janelasAbertas();
        QCOMPARE(janelas.size(), 1);
        QVERIFY(qobject_cast<frmJanela_Impeditiva*>(janelas.first()));
        QVERIFY(m_abertas.filter(QRegularExpression("^20:")).isEmpty());
    }

    void voltaAoLugarLembrado()
    {
        // After the trees are cleared, windows are closed and the current debt is reset,
        // MostraDeclaracao goes back to sheet 10 for group 09. It selects "Pagamento" again and
        // relabels the first child of CIDE from the stored debt.
        abreDeclaracao("201405");
        insereDebito("09", "1");
        QTest::mouseClick(botao(1), Qt::LeftButton);
        clica(1, no(1, "CIDE"));
        clica(1, no(1, "Pagamento"));
        QCOMPARE(m_abertas.last(), QStringLiteral("10:09:1:1"));

        m_painel->LimpaArvores();
        m_area->closeAllSubWindows();
        m_p->estado.DebitoAtual = RegistroDebito{};
        m_painel->MostraDeclaracao();
        QCOMPARE(m_abertas.last(), QStringLiteral("10:09:1:1"));
        QCOMPARE(arvore(1)->currentItem()->text(0), QStringLiteral("Pagamento"));
        QCOMPARE(no(1, "CIDE")->child(0)->text(0), QStringLiteral("MAI/2014 / 1234-01"));
    }

    // A click under a group works on that group's debt of the open
    // declaration, never on the debt current before in another group.
    void cliqueSobGrupoTornaAtualODebitoDoGrupo()
    {
        abreDeclaracao("201405");
        const qint64 ipi = insereDebito("03", "1");
        const qint64 cofins = insereDebito("07", "1");
        QTest::mouseClick(botao(1), Qt::LeftButton);
        clica(1, no(1, "IPI"));
        // Clicking the IPI group makes IPI's debt current and labels its node.
        QCOMPARE(m_p->estado.DebitoAtual.IdDebito, ipi);
        QTreeWidgetItem* correnteIpi = no(1, "IPI")->child(0);
        QCOMPARE(correnteIpi->text(0), QStringLiteral("MAI/2014 / 1234-01"));

        QTreeWidgetItem* correnteCofins = no(1, "COFINS")->child(0);
        clica(1, correnteCofins->child(1)); // "Pagamento"
        QCOMPARE(m_abertas.last(), QStringLiteral("10:07:1:1"));
        QCOMPARE(m_p->estado.DebitoAtual.IdDebito, cofins);
        QCOMPARE(correnteCofins->text(0), QStringLiteral("MAI/2014 / 1234-01"));
        // Moving to COFINS puts IPI's node back to the generic label, so only the current group
        // shows a debt label.
        QCOMPARE(correnteIpi->text(0), QStringLiteral("Débito Corrente"));

        // The debt went away behind the tree's back: nothing opens, the tree says why.
        QSqlQuery(m_p->bt.banco()).exec(QString("DELETE FROM DEBITO WHERE Id_Debito = %1").arg(cofins));
        const int antes = m_abertas.size();
        clica(1, no(1, "COFINS")->child(0)->child(0)); // "Valor do Débito"
        QCOMPARE(m_abertas.size(), antes);
        // The current debt is cleared to 0. The notice text is the one AvisoDoTipo gives for
        // BloqueioSemDebito with these flags.
        QCOMPARE(m_p->estado.DebitoAtual.IdDebito, 0);
        const QList<QWidget*> janelas = janelasAbertas();
        QCOMPARE(janelas.size(), 1);
        auto* aviso = qobject_cast<frmJanela_Impeditiva*>(janelas.first());
        QVERIFY(aviso);
        QCOMPARE(aviso->texto(), AvisoDoTipo(Navegacao::BloqueioSemDebito, false, true).texto);
    }

    // A node whose sheet this version lacks says so, as a command without a window does.
    void fichaNaoRegistradaAvisa()
    {
        // Only sheets 0 to 19 exist. The declaration still opens sheet 0, but the June
        // previous-quarter folder reaches a sheet that is not registered.
        registraFichas([](int n) { return n < 20; });
        abreDeclaracao("201406");
        // Clearing after the declaration loads leaves only the message produced by the folder
        // click.
        m_p->apresentador.mostradas.clear();
        QTest::mouseClick(botao(2), Qt::LeftButton);
        QVERIFY(janelasAbertas().isEmpty());
        QCOMPARE(m_p->apresentador.mostradas.size(), 1);
        QCOMPARE(m_p->apresentador.mostradas.first().texto, QStringLiteral("Função não disponível nesta versão."));
        QCOMPARE(m_p->apresentador.mostradas.first().estilo, int(Estilo::Informacao));
    }
};

QTEST_MAIN(TstPainelNavegacao)
#include "tst_painelnavegacao.moc"
