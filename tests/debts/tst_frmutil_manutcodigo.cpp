/*
 * Drives the revenue-code maintenance window frmUtil_ManutCodigo with simulated mouse clicks and
 * keys over a fresh FixturaDebitos database. Tela opens and activates the window so focus checks
 * work. It then offers helpers to click a named button, pick a group in trvGrupos by top-level
 * index, click a grid row by its six-digit code and read the current row's code. Tests check the
 * window's state string, the focused control, button enablement, presenter message codes and the
 * resulting TRIBUTO rows.
 */
#include "EstadoPrograma.h"
#include "FichaDebito.h"
#include "FixturaDebitos.h"
#include "frmUtil_ManutCodigo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace {

// The maintenance window over a fresh database, driven with the mouse and keys.
struct Tela {
    Tela()
    {
        f.apresentador.respostaPadrao = Resposta::Sim;
        janela = std::make_unique<frmUtil_ManutCodigo>(ContextoJanela{f.estado, f.mensagens, f.servicos, nullptr});
        janela->show();
        // Key clicks and focusWidget checks need the window active; if activation times out the
        // run is aborted.
        QApplication::setActiveWindow(janela.get());
        if (!QTest::qWaitForWindowActive(janela.get()))
            qFatal("window not active");
    }

    template <typename T>
    T* campo(const char* nome) const
    {
        T* c = janela->findChild<T*>(nome);
        if (!c)
            qFatal("no control %s", nome);
        return c;
    }

    void clica(const char* botao) { QTest::mouseClick(campo<QPushButton>(botao), Qt::LeftButton); }

    void grupo(int indice)
    {
        auto* arvore = campo<QTreeWidget>("trvGrupos");
        const QRect r = arvore->visualItemRect(arvore->topLevelItem(indice));
        // The click lands on the centre of the item's rectangle, so the group must lie inside the
        // tree's viewport.
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, r.center());
    }

    void linha(const QString& coReceita)
    {
        auto* grade = campo<QTableView>("TDBG");
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            // A row's code is columns 0 and 1 joined, e.g. "1230" and "01" give "123001"; clicking
            // its column 4 cell makes it current, and no match aborts the run.
            if (grade->model()->index(i, 0).data().toString() + grade->model()->index(i, 1).data().toString()
                == coReceita) {
                const QRect r = grade->visualRect(grade->model()->index(i, 4));
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        }
        qFatal("no row %s", qPrintable(coReceita));
    }

    QString linhaAtual() const
    {
        auto* grade = campo<QTableView>("TDBG");
        const int l = grade->currentIndex().row();
        return grade->model()->index(l, 0).data().toString() + grade->model()->index(l, 1).data().toString();
    }

    QWidget* foco() const { return QApplication::focusWidget(); }

    FixturaDebitos f;
    std::unique_ptr<frmUtil_ManutCodigo> janela;
};

} // namespace

class TstFrmUtilManutCodigo : public QObject {
    Q_OBJECT

private slots:
    // A user adds an IRRF code, sees it offered by the IRRF debt sheet and
    // cannot delete it once a debt uses it.
    void incluiCodigoDoUsuario()
    {
        Tela t;
        // Opening the window already records message 000350.
        QCOMPARE(t.f.apresentador.codigos(), QStringList{"000350"});
        t.grupo(1);
        auto* legenda = t.campo<QLabel>("lblGrupo");
        QCOMPARE(legenda->text(), QStringLiteral("Imposto sobre a Renda Retido na Fonte"));
        QVERIFY(legenda->font().bold());
        // Group index 1 gets a bold 9-point caption; alteraCodigosFornecidos shows group index 11
        // at 8.5.
        QCOMPARE(legenda->font().pointSizeF(), 9.0);

        t.clica("cmdIncluir");
        QCOMPARE(t.janela->estado(), QStringLiteral("INCLUIR"));
        auto* codigo = t.campo<QLineEdit>("tdbtCodigo");
        QCOMPARE(t.foco(), codigo);
        QTest::keyClicks(codigo, "12a34");
        // The code field rejects the letter and keeps only the digits.
        QCOMPARE(codigo->text(), QStringLiteral("1234"));
        QTest::keyClick(codigo, Qt::Key_Tab);
        // Tabbing away from "1234" is refused with 000470, which clears the field and keeps the
        // focus on it.
        QCOMPARE(t.f.apresentador.codigos().last(), QStringLiteral("000470"));
        QCOMPARE(codigo->text(), QString());
        QCOMPARE(t.foco(), codigo);

        QTest::keyClicks(codigo, "1230");
        QTest::keyClick(codigo, Qt::Key_Return);
        // Return moves to the next field, where "01" completes code 123001; single letter keys N
        // and M then pick "Não" and "Mensal".
        QTest::keyClicks(t.foco(), "01");
        QTest::keyClick(t.foco(), Qt::Key_Return);
        auto* tipo = t.campo<QComboBox>("cmbTipoDebito");
        QCOMPARE(t.foco(), tipo);
        QTest::keyClick(tipo, Qt::Key_N);
        QCOMPARE(tipo->currentText(), QStringLiteral("Não"));
        QTest::keyClick(tipo, Qt::Key_Return);
        QTest::keyClick(t.foco(), Qt::Key_M);
        QCOMPARE(t.campo<QComboBox>("cmbPeriodicidade")->currentText(), QStringLiteral("Mensal"));
        QTest::keyClick(t.foco(), Qt::Key_Return);
        QTest::keyClicks(t.foco(), "Receita de teste");
        t.clica("cmdOk");

        // Ok records 000430, returns to GRID with the new row current, and stores group, IRRF,
        // periodicity, name and In_KWD, read back as one concatenated string.
        QCOMPARE(t.f.apresentador.codigos(), (QStringList{"000350", "000470", "000430"}));
        QCOMPARE(t.janela->estado(), QStringLiteral("GRID"));
        QCOMPARE(t.linhaAtual(), QStringLiteral("123001"));
        QCOMPARE(t.f.valor("SELECT In_Grupo_Tributo || Co_Grupo_Tributo || In_Periodicidade || No_Receita || In_KWD "
                           "FROM TRIBUTO WHERE Co_Receita = '123001'")
                     .toString(),
                 QStringLiteral("02IRRFMReceita de teste1"));
        QVERIFY(t.campo<QPushButton>("cmdExcluir")->isEnabled());

        t.f.estado.DebitoAtual.GrupoTributo = QStringLiteral("02");
        // A debt sheet built for group 02 offers the new code in cmbCoRec.
        FichaDebito ficha({t.f.estado, t.f.mensagens, t.f.servicos, nullptr}, "frmOutrosInfDeb", "Informações do Débito",
                          FichaDebito::Extra::Nenhum);
        QVERIFY(ficha.findChild<QComboBox*>("cmbCoRec")->findData("123001") >= 0);

        t.f.debito({QStringLiteral("02"), QStringLiteral("123001")});
        // Once a debt uses the code, Excluir shows a message starting "Exclusão não permitida."
        // and the TRIBUTO row stays.
        t.clica("cmdExcluir");
        QVERIFY(t.f.apresentador.mostradas.last().texto.startsWith(QStringLiteral("Exclusão não permitida.")));
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM TRIBUTO WHERE Co_Receita = '123001'").toInt(), 1);
    }

    // A supplied code of origin 2 changes only its periodicity; origin 3 not at all.
    void alteraCodigosFornecidos()
    {
        Tela t;
        t.grupo(0);
        t.linha(QStringLiteral("022001"));
        QVERIFY(t.campo<QPushButton>("cmdAlterar")->isEnabled());
        QVERIFY(!t.campo<QPushButton>("cmdExcluir")->isEnabled());
        t.clica("cmdAlterar");
        auto* periodicidade = t.campo<QComboBox>("cmbPeriodicidade");
        // Editing a supplied code focuses the periodicity, with kind disabled and name and code
        // read-only; Ok records 000450 and stores "M".
        QCOMPARE(t.foco(), periodicidade);
        QVERIFY(!t.campo<QComboBox>("cmbTipoDebito")->isEnabled());
        QVERIFY(t.campo<QLineEdit>("tdbtDenominacao")->isReadOnly());
        QVERIFY(t.campo<QLineEdit>("tdbtCodigo")->isReadOnly());
        QTest::keyClick(periodicidade, Qt::Key_M);
        t.clica("cmdOk");
        QCOMPARE(t.f.apresentador.codigos().last(), QStringLiteral("000450"));
        QCOMPARE(t.janela->estado(), QStringLiteral("GRID"));
        QCOMPARE(t.f.valor("SELECT In_Periodicidade FROM TRIBUTO WHERE Co_Receita = '022001'").toString(),
                 QStringLiteral("M"));

        t.linha(QStringLiteral("742901"));
        QVERIFY(!t.campo<QPushButton>("cmdAlterar")->isEnabled());
        QVERIFY(!t.campo<QPushButton>("cmdExcluir")->isEnabled());
        // Called directly while its button is disabled, AlteraCodigo stays in GRID; ExcluiCodigo
        // below likewise deletes nothing.
        t.janela->AlteraCodigo();
        QCOMPARE(t.janela->estado(), QStringLiteral("GRID"));

        // Group 13 follows the same table: after a user code, a supplied one disables the buttons.
        t.f.executa("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, "
                    "In_Periodicidade, In_Debito_SCP, In_KWD) VALUES ('13', 'X', '000101', 'Do usuário', 'M', 0, '1')");
        // Index 12 shows group 13: the user row enables Excluir, then selecting supplied code
        // 230001 disables both buttons.
        t.grupo(12);
        t.linha(QStringLiteral("000101"));
        QVERIFY(t.campo<QPushButton>("cmdExcluir")->isEnabled());
        t.linha(QStringLiteral("230001"));
        QVERIFY(!t.campo<QPushButton>("cmdAlterar")->isEnabled());
        QVERIFY(!t.campo<QPushButton>("cmdExcluir")->isEnabled());
        t.janela->ExcluiCodigo();
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM TRIBUTO WHERE Co_Receita = '230001'").toInt(), 1);

        t.grupo(11);
        QCOMPARE(t.campo<QLabel>("lblGrupo")->font().pointSizeF(), 8.5);
    }

    // Escape cancels an edit, and leaves the window while browsing.
    void escape()
    {
        Tela t;
        t.clica("cmdIncluir");
        // The first Escape leaves INCLUIR for GRID with the window open; the second, while
        // browsing, hides the window.
        QTest::keyClick(t.foco(), Qt::Key_Escape);
        QCOMPARE(t.janela->estado(), QStringLiteral("GRID"));
        QVERIFY(t.janela->isVisible());
        QTest::keyClick(t.foco(), Qt::Key_Escape);
        QVERIFY(!t.janela->isVisible());
    }
};

QTEST_MAIN(TstFrmUtilManutCodigo)
#include "tst_frmutil_manutcodigo.moc"
