/*
 * Drives a Ficha subclass over the DEBITO table through its Incluir, Alterar, Excluir, Ok and
 * Cancelar buttons. Each test checks the screen state in EstadoDebito, the navigation switches,
 * field colours and read-only flags, focus under Enter and Tab, the stored rows and the messages
 * shown. init creates a fresh program with a declaration row and a shown FichaTeste for every
 * test. cleanup destroys the sheet first, then the program whose state, messages and services the
 * sheet was built on.
 */
#include "AlteraCorCampos.h"
#include "CamposFicha.h"
#include "CoresCampos.h"
#include "EstadoPrograma.h"
#include "Ficha.h"
#include "MotorRecusa.h"
#include "ProgramaTeste.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

// A small debt sheet: a key (revenue code), an amount and a free text typed
// on inclusion, the periodicity changeable afterwards.
class FichaTeste : public Ficha {
public:
    FichaTeste(const ContextoJanela& c, qint64 idDeclaracao)
        : Ficha(c, c.estado.tela.EstadoDebito, QStringLiteral("DEBITO"), QStringLiteral("Id_Debito"))
        , receita(new QLineEdit)
        , valor(new CampoValor)
        , periodo(new QLineEdit)
        , periodicidade(new QLineEdit)
        , m_idDeclaracao(idDeclaracao)
    {
        adicionaCampo("Receita", receita, "Co_Receita", "CPO1", "1");
        adicionaCampo("Valor", valor, "Va_Debito", "CPO1", "1", true);
        adicionaCampo("Período", periodo, "No_PA", "cpo1", "2");
        adicionaCampo("Periodicidade", periodicidade, "In_Periodicidade", "CPO2", "3");
        // Called at the end of the derived constructor, where the virtual call reaches this
        // class's consultaGrade. A new declaration has no debts, so the grid starts empty.
        carregaGrade();
    }

    // The answer confirmaExclusao gives; a test sets it to false to show that a refused delete
    // keeps the row.
    bool confirma = true;
    QLineEdit* receita;
    CampoValor* valor;
    QLineEdit* periodo;
    QLineEdit* periodicidade;

protected:
    ConsultaSQL consultaGrade() const override
    {
        // Only this declaration's rows, in insertion order, with the id bound to the ?
        // placeholder.
        return {"SELECT Id_Debito, Co_Receita, Va_Debito, No_PA, In_Periodicidade FROM DEBITO "
                "WHERE Id_Declaracao = ? ORDER BY Id_Debito",
                {m_idDeclaracao}};
    }
    bool criticaFicha() override
    {
        // A blank revenue code shows message 000015 and returns false, so the sheet stays in
        // editing.
        if (!receita->text().isEmpty())
            return true;
        mensagens().Mensagem("000015", 48, {}, programa().tela.ModoTela);
        return false;
    }
    bool confirmaExclusao() override { return confirma; }
    QVariantMap colunasCalculadas() const override
    {
        // Columns stored with each row that have no field on the sheet: the declaration id plus
        // fixed type and group values.
        return {{"Id_Declaracao", m_idDeclaracao}, {"In_Tipo", "1"}, {"In_Grupo_Tributo", "01"}};
    }

private:
    qint64 m_idDeclaracao;
};

// Types each character as its own key press (QTest::keyClicks takes ASCII only).
void digita(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        // Each press carries the character as text with Key_unknown, so letters such as ñ and ç
        // reach the field's own filtering.
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool branco(QWidget* w)
{
    // A white base colour marks a field open for typing; the tests read any other colour as
    // closed.
    return w->palette().color(QPalette::Base) == QColor(CoresCampos::Branco);
}

} // namespace

class TstFicha : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTesteCom<ApresentadorQueConserta>> m_p;
    // Every value passed to habilitaNavegacao, in order; last() is the latest one.
    QList<bool> m_navegacao;
    std::unique_ptr<FichaTeste> m_ficha;

    QPushButton* botao(const char* nome) { return m_ficha->findChild<QPushButton*>(nome); }
    QStringList linhas()
    {
        // Reads straight from the database rather than the grid, joining each row as
        // code|amount|period|periodicity.
        QSqlQuery q("SELECT Co_Receita, Va_Debito, No_PA, In_Periodicidade FROM DEBITO ORDER BY Id_Debito",
                    m_p->bt.banco());
        QStringList r;
        while (q.next())
            r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString()}
                     .join('|');
        return r;
    }

private slots:
    void init()
    {
        m_p = std::make_unique<ProgramaTesteCom<ApresentadorQueConserta>>();
        m_p->estado.tela.ModoTela = "Edicao";
        m_navegacao.clear();
        // Records each navigation switch, so the tests can see inclusion turn navigation off and
        // storing turn it back on.
        m_p->estado.tela.habilitaNavegacao = [this](bool h) { m_navegacao << h; };
        QSqlQuery q(m_p->bt.banco());
        QVERIFY2(q.exec("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento) "
                        "VALUES ('11222333000181', '201405', '0', '00000000')"),
                 qPrintable(q.lastError().text()));
        m_ficha = std::make_unique<FichaTeste>(ContextoJanela{m_p->estado, m_p->mensagens, m_p->servicos, nullptr},
                                               q.lastInsertId().toLongLong());
        m_ficha->resize(800, 600);
        m_ficha->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ficha.get()));
    }
    void cleanup()
    {
        m_ficha.reset();
        m_p.reset();
    }

    void incluiEGrava()
    {
        // A newly opened sheet starts in GRID.
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("GRID"));
        QVERIFY(m_ficha->focusWidget() == botao("cmdIncluir")); // no rows yet

        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("INCLUIR"));
        QCOMPARE(m_navegacao.last(), false);
        // Inclusion swaps the Incluir/Alterar/Excluir panel for Ok/Cancelar and disables the grid.
        QVERIFY(!m_ficha->findChild<QWidget*>("panInclAltExc")->isVisible());
        QVERIFY(m_ficha->findChild<QWidget*>("pancmdOkCancel")->isVisible());
        QVERIFY(!m_ficha->findChild<QWidget*>("PicGrid")->isEnabled());
        QVERIFY(branco(m_ficha->receita) && branco(m_ficha->periodo));
        QVERIFY(!branco(m_ficha->periodicidade) && m_ficha->periodicidade->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), m_ficha->receita);

        // "2362a01" is stored as 236201: the letter is refused by the field.
        QTest::keyClicks(m_ficha->receita, "2362a01");
        QTest::keyClick(m_ficha->receita, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_ficha->valor);
        // A typed point shows as a comma. 12,5 is stored as 125000 ten-thousandths and shown again
        // as 12,50.
        QTest::keyClicks(m_ficha->valor, "12.5");
        QCOMPARE(m_ficha->valor->text(), QStringLiteral("12,5"));
        QTest::keyClick(m_ficha->valor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_ficha->periodo);
        // "Mañ%çã" becomes "Maçã": ñ and % are refused, while ç and ã are accepted.
        digita(m_ficha->periodo, "Mañ%çã");
        QCOMPARE(m_ficha->periodo->text(), QStringLiteral("Maçã"));

        // Enter passes over the grey field to Ok, and Enter on Ok stores.
        QTest::keyClick(m_ficha->periodo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), botao("cmdOk"));
        QTest::keyClick(botao("cmdOk"), Qt::Key_Return);
        // Periodicity, closed during inclusion, is stored empty.
        QCOMPARE(linhas(), QStringList{"236201|125000|Maçã|"});
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("GRID"));
        QCOMPARE(m_navegacao.last(), true);
        QCOMPARE(m_ficha->findChild<QTableView*>("TDBG")->model()->rowCount(), 1);
        QVERIFY(!branco(m_ficha->receita));
        QCOMPARE(m_ficha->valor->text(), QStringLiteral("12,50"));
    }

    void criticaMantemEdicao()
    {
        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        // Ok with no revenue code goes through criticaFicha, which refuses it.
        QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000015"});
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("INCLUIR"));
        QVERIFY(linhas().isEmpty());

        QTest::keyClicks(m_ficha->receita, "1");
        // Escape discards the typed 1, stores nothing and returns to GRID.
        QTest::keyClick(m_ficha->receita, Qt::Key_Escape);
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("GRID"));
        QCOMPARE(m_navegacao.last(), true);
        QVERIFY(m_ficha->receita->text().isEmpty());
        QVERIFY(linhas().isEmpty());
    }

    // Escape cancels the editing wherever the focus is, on a button too.
    void escapeNoBotaoCancela_data()
    {
        QTest::addColumn<QByteArray>("botao");
        QTest::newRow("Ok") << QByteArray("cmdOk");
        QTest::newRow("Cancelar") << QByteArray("cmdCancelar");
    }
    void escapeNoBotaoCancela()
    {
        QFETCH(QByteArray, botao);
        QTest::mouseClick(this->botao("cmdIncluir"), Qt::LeftButton);
        QTest::keyClicks(m_ficha->receita, "1");
        this->botao(botao.constData())->setFocus();
        // The button has focus, so Escape is handled by the sheet even there.
        QTest::keyClick(this->botao(botao.constData()), Qt::Key_Escape);
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("GRID"));
        QVERIFY(m_ficha->receita->text().isEmpty());
        QVERIFY(linhas().isEmpty());
    }

    void tabPassaCampoCinza()
    {
        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        m_ficha->periodo->setFocus();
        // During inclusion, Tab from the period skips the grey periodicity.
        QTest::keyClick(m_ficha->periodo, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m_ficha->periodicidade);
        QTest::keyClicks(m_ficha->receita, "236201");
        QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);

        QTest::mouseClick(botao("cmdAlterar"), Qt::LeftButton);
        m_ficha->periodo->setFocus();
        QTest::keyClick(m_ficha->periodo, Qt::Key_Tab);
        // During alteration, periodicity is open and Tab reaches it. Backtab from it skips the
        // period, which is now closed.
        QCOMPARE(QApplication::focusWidget(), m_ficha->periodicidade);
        QTest::keyClick(m_ficha->periodicidade, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != m_ficha->periodo);
    }

    void tabSaiDaGrade()
    {
        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        QTest::keyClicks(m_ficha->receita, "236201");
        QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);
        QTableView* grade = m_ficha->findChild<QTableView*>("TDBG");
        grade->setFocus();
        // Tab and Backtab both move focus out of the grid rather than between its cells.
        QTest::keyClick(grade, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grade);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != grade);
    }

    void alteraEExclui()
    {
        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        QTest::keyClicks(m_ficha->receita, "236201");
        QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);

        QTest::mouseClick(botao("cmdAlterar"), Qt::LeftButton);
        QCOMPARE(m_p->estado.tela.EstadoDebito, QStringLiteral("ALTERAR"));
        QVERIFY(!branco(m_ficha->receita) && m_ficha->receita->isReadOnly());
        QVERIFY(branco(m_ficha->periodicidade));
        // "m-" is stored as m because the dash is refused. The amount is 0 and the period empty,
        // since neither was typed.
        QTest::keyClicks(m_ficha->periodicidade, "m-");
        QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);
        QCOMPARE(linhas(), QStringList{"236201|0||m"});

        m_ficha->confirma = false;
        QTest::mouseClick(botao("cmdExcluir"), Qt::LeftButton);
        QCOMPARE(linhas().size(), 1);
        m_ficha->confirma = true;
        QTest::mouseClick(botao("cmdExcluir"), Qt::LeftButton);
        QVERIFY(linhas().isEmpty());
    }

    // A write or delete the engine refuses shows the catalogue's database
    // error box, not the engine's text, and keeps the row as it was;
    // Repetir runs it again.
    void recusaDoMotorMostraCaixaDoCatalogo_data()
    {
        QTest::addColumn<QString>("evento");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("estadoFinal");
        QTest::addColumn<QStringList>("linhasFinais");
        // The row as stored before the refusal; a cancelled operation must leave it exactly like
        // this.
        const QStringList antes{"236201|0||"};
        // Cancel on a refused insert stays in INCLUIR with only the first row. Repeat, once the
        // refusal is lifted, stores the second row.
        QTest::newRow("include, cancel") << "INSERT" << int(Resposta::Cancelar) << "INCLUIR" << antes;
        QTest::newRow("include, retry") << "INSERT" << int(Resposta::Repetir) << "GRID"
                                        << QStringList{"236201|0||", "236202|0||"};
        QTest::newRow("alter, cancel") << "UPDATE" << int(Resposta::Cancelar) << "ALTERAR" << antes;
        QTest::newRow("alter, retry") << "UPDATE" << int(Resposta::Repetir) << "GRID" << QStringList{"236201|0||m"};
        QTest::newRow("delete, cancel") << "DELETE" << int(Resposta::Cancelar) << "GRID" << antes;
        QTest::newRow("delete, retry") << "DELETE" << int(Resposta::Repetir) << "GRID" << QStringList();
    }
    void recusaDoMotorMostraCaixaDoCatalogo()
    {
        QFETCH(QString, evento);
        QFETCH(int, resposta);
        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        QTest::keyClicks(m_ficha->receita, "236201");
        QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);

        // The database refuses that event on DEBITO. The presenter answers box 991000 with the
        // row's response, and conserta lifts the refusal through AceitaNoMotor so a repeat can
        // succeed.
        RecusaNoMotor(m_p->bt.banco(), evento, "DEBITO");
        m_p->apresentador.respostas.insert("991000", resposta);
        m_p->apresentador.conserta = [this] { AceitaNoMotor(m_p->bt.banco()); };
        if (evento == "DELETE") {
            QTest::mouseClick(botao("cmdExcluir"), Qt::LeftButton);
        } else if (evento == "INSERT") {
            QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
            QTest::keyClicks(m_ficha->receita, "236202");
            QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);
        } else {
            QTest::mouseClick(botao("cmdAlterar"), Qt::LeftButton);
            QTest::keyClicks(m_ficha->periodicidade, "m");
            QTest::mouseClick(botao("cmdOk"), Qt::LeftButton);
        }
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"991000"});
        const QString texto = m_p->apresentador.mostradas.first().texto;
        QVERIFY2(texto.startsWith(QStringLiteral("Erro de acesso ao banco de dados.")), qPrintable(texto));
        // The engine's own refusal text must not reach the user.
        QVERIFY(!texto.contains(TextoRecusa));
        QTEST(m_p->estado.tela.EstadoDebito, "estadoFinal");
        QTEST(linhas(), "linhasFinais");
    }

    void atalhosDeMenu()
    {
        QAction nova;
        nova.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        QAction outra;
        outra.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        m_ficha->addAction(&nova);
        m_ficha->addAction(&outra);
        QSignalSpy novaSpy(&nova, &QAction::triggered);
        QSignalSpy outraSpy(&outra, &QAction::triggered);
        QTest::mouseClick(botao("cmdIncluir"), Qt::LeftButton);
        QTest::keyClicks(m_ficha->receita, "12");
        // Ctrl+N reaches the window's action even while typing in a field; Ctrl+K does not trigger
        // its action.
        QTest::keyClick(m_ficha->receita, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(m_ficha->receita, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(m_ficha->receita, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_ficha->receita, Qt::Key_Backspace);
        QCOMPARE(novaSpy.count(), 1);
        QCOMPARE(outraSpy.count(), 0);
        // After Ctrl+A, Backspace removed only the last character of "12", so Ctrl+A did not
        // select the whole field.
        QCOMPARE(m_ficha->receita->text(), QStringLiteral("1"));
    }

    void campoMascaradoIncompleto_data()
    {
        QTest::addColumn<QString>("digitado"); // ">" moves the cursor right
        QTest::addColumn<QString>("valor");
        QTest::newRow("whole CNPJ") << "11222333000181" << "11222333000181";
        QTest::newRow("partly typed") << "11222" << "11222";
        // Three moves right leave a gap, and the value holds only the typed digits, 11 and 333.
        QTest::newRow("gap left by the cursor") << "11>>>333" << "11333";
        QTest::newRow("nothing") << "" << "";
    }
    void campoMascaradoIncompleto()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, valor);
        CampoMascarado campo(CampoMascarado::Tipo::CNPJ);
        campo.show();
        campo.setFocus();
        // Typing starts from the first position of the mask.
        campo.home(false);
        for (const QChar c : digitado) {
            if (c == '>')
                QTest::keyClick(&campo, Qt::Key_Right);
            else
                QTest::keyClick(&campo, c.toLatin1());
        }
        QCOMPARE(campo.valor(), valor);
    }

    void fechaEsvaziaEstado()
    {
        m_ficha->close();
        // Closing the sheet clears EstadoDebito, so no state lingers after the window is gone.
        QVERIFY(m_p->estado.tela.EstadoDebito.isEmpty());
    }
};

QTEST_MAIN(TstFicha)
#include "tst_ficha.moc"
