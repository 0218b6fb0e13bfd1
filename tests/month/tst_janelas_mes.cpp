/*
 * GUI tests for the month windows: creating a declaration through the registered "Nova" command,
 * and the declaration-status window frmSituacao. Modal dialogs are driven by quandoAbrir, which
 * queues a zero-delay timer before the code that opens the dialog runs. The queued action then
 * fires inside the dialog's own event loop. Nested calls chain one dialog into the next.
 * Situacao2016 reuses the EmpresasSituacao data, points the state's data folder at the fixture
 * root and fixes "today" at 20/09/2016. Every frmSituacao test shows the window and waits until it
 * is active, because the keyboard checks depend on focus.
 */
#include "EmpresasSituacao.h"
#include "RegistroFichas.h"
#include "RegistroMes.h"
#include "SituacaoCli.h"
#include "frmCopiaDebitos.h"
#include "frmNova.h"
#include "frmSituacao.h"
#include "ModeloSituacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace {

// Looks a child up by object name. A missing widget aborts with qFatal because callers use the
// pointer at once and often run inside timer lambdas.
template <typename T>
T* filho(QWidget* janela, const QString& nome)
{
    T* w = janela ? janela->findChild<T*>(nome) : nullptr;
    if (!w)
        qFatal("no child %s", qPrintable(nome));
    return w;
}

// Runs acao on the next modal window of type T once it is up.
template <typename T>
void quandoAbrir(std::function<void(T*)> acao)
{
    // The zero timer fires only once control is back in an event loop, which by then is the modal
    // dialog's. QTRY_VERIFY keeps processing events until the dialog is the active modal widget.
    // If it fails, it returns from the lambda without calling acao.
    QTimer::singleShot(0, [acao] {
        QTRY_VERIFY(qobject_cast<T*>(QApplication::activeModalWidget()));
        acao(qobject_cast<T*>(QApplication::activeModalWidget()));
    });
}

bool mostra(QWidget& janela)
{
    // qWaitForWindowActive reports whether the window really got activation; the focus and
    // mnemonic checks need that.
    janela.show();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
}

// The column of every row as the grid shows it, top to bottom.
QStringList coluna(QTableView* grade, int c)
{
    QStringList l;
    // Reads the display text through the view's model, so filtering and sorting done by that model
    // are reflected.
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        l << grade->model()->index(i, c).data().toString();
    return l;
}

// June 2016 seen on 20/09/2016: three companies late, one received on time.
struct Situacao2016 : EmpresasSituacao {
    // Points the data folder at the fixture root so the window finds the saved declarations.
    Situacao2016() { estado.PastaDados = raiz.path(); }
    const QDate hoje{2016, 9, 20};
};

} // namespace

class TstJanelasMes : public QObject {
    Q_OBJECT

private slots:
    void novaCopiaDebitos_data();
    void novaCopiaDebitos();
    void situacaoLinhasEFiltros();
    void situacaoEnterAbre();
    void situacaoMesDigitadoCarregaNoEnter();
    void situacaoExportaImprimeVerifica();
};

void TstJanelasMes::novaCopiaDebitos_data()
{
    QTest::addColumn<bool>("copiar");
    QTest::addColumn<bool>("manter");
    QTest::addColumn<QStringList>("debitos");
    QTest::addColumn<QStringList>("codigos");

    // copiar and manter set the two choices in frmCopiaDebitos. debitos is "code value" for each
    // DEBITO row of the new declaration. codigos is the message codes the presenter saw; copying
    // adds a second message with an empty code after 000080.
    QTest::newRow("valores zerados") << true << false << QStringList{"236201 0"} << QStringList{"000080", ""};
    QTest::newRow("manter valores") << true << true << QStringList{"236201 12345600"} << QStringList{"000080", ""};
    QTest::newRow("só os dados") << false << false << QStringList{} << QStringList{"000080"};
}

// "Nova" as registered: 000080 answered Yes offers the debts; July takes the
// monthly debt, never the quarterly one, and the list names what was left.
void TstJanelasMes::novaCopiaDebitos()
{
    QFETCH(bool, copiar);
    QFETCH(bool, manter);
    QFETCH(QStringList, debitos);
    QFETCH(QStringList, codigos);

    // One monthly debt and one quarterly debt set in month 02; only the monthly one should reach
    // July.
    FixturaDebitos f;
    f.debito(DebitoTeste("01", "236201", "M", reais("1.234,56")));
    DebitoTeste trimestral("01", "208901", "T", reais("10,00"));
    trimestral.mes = QStringLiteral("02");
    f.debito(trimestral);
    // Answers Yes to message 000080, which is what makes the copy dialog appear.
    f.apresentador.respostas.insert(QStringLiteral("000080"), Resposta::Sim);

    RegistroComandos comandos;
    RegistraMes(comandos);
    // Queued before the command runs, because the command blocks inside frmNova's modal loop.
    quandoAbrir<frmNova>([copiar, manter](frmNova* nova) {
        QTest::keyClicks(filho<QLineEdit>(nova, "mskCNPJ"), "11222333000181");
        // Index 6 is the seventh month in the list; together with 2016 this must yield the In_mofg
        // 201607 checked below.
        filho<QComboBox>(nova, "cboMes")->setCurrentIndex(6);
        filho<QComboBox>(nova, "cboAnoApuracao")->setCurrentText(QStringLiteral("2016"));
        // Queued from inside frmNova before Ok is clicked, since clicking Ok opens this dialog
        // modally.
        quandoAbrir<frmCopiaDebitos>([copiar, manter](frmCopiaDebitos* escolha) {
            auto* chk = filho<QCheckBox>(escolha, "chkCopiarDebitos");
            QVERIFY(!chk->isChecked());
            QVERIFY(filho<QRadioButton>(escolha, "optZerados")->isChecked());
            if (copiar)
                QTest::keyClick(chk, Qt::Key_Space);
            if (manter)
                filho<QRadioButton>(escolha, "optManter")->click();
            // Return triggers the dialog's default button.
            QTest::keyClick(escolha, Qt::Key_Return);
        });
        filho<QPushButton>(nova, "cmdOk")->click();
    });
    const ComandoJanela* nova = comandos.busca(QStringLiteral("Nova"));
    QVERIFY(nova);
    // Runs the command with no parent widget; it returns true only when a declaration was created.
    QVERIFY((*nova)(ContextoJanela{f.estado, f.mensagens, f.servicos, nullptr}));

    QCOMPARE(f.apresentador.codigos(), codigos);
    const qint64 id = f.estado.DeclaracaoAtual.IdDeclaracao;
    QCOMPARE(f.valor("SELECT In_mofg FROM DECLARACAO WHERE Id_Declaracao = ?", {id}).toString(), QString("201607"));
    QSqlQuery q(f.banco());
    // Ordering by Id_Debito keeps the list in insertion order, so the comparison does not depend
    // on the database's row order.
    q.prepare(QStringLiteral("SELECT Co_Receita, Va_Debito FROM DEBITO WHERE Id_Declaracao = ? ORDER BY Id_Debito"));
    q.addBindValue(id);
    QVERIFY(q.exec());
    QStringList gravados;
    while (q.next())
        gravados << q.value(0).toString() + ' ' + q.value(1).toString();
    QCOMPARE(gravados, debitos);
    if (copiar) {
        const QString lista = f.apresentador.mostradas.last().texto;
        QVERIFY2(lista.contains(QStringLiteral("Débitos trazidos: 1.")), qPrintable(lista));
        QVERIFY2(lista.contains(QStringLiteral("2089-01 ")), qPrintable(lista));
    }
}

void TstJanelasMes::situacaoLinhasEFiltros()
{
    Situacao2016 f;
    frmSituacao janela(f.estado, f.mensagens, f.servicos, f.hoje);
    QVERIFY(mostra(janela));
    auto* mes = filho<QDateEdit>(&janela, "dtMes");
    QCOMPARE(mes->date(), QDate(2016, 8, 1)); // the month whose deadline has not passed
    // June is chosen after the window has opened on the default month, so the grid must reload.
    mes->setDate(QDate(2016, 6, 1));
    auto* grade = filho<QTableView>(&janela, "grdSituacao");
    QCOMPARE(QApplication::focusWidget(), grade);
    QCOMPARE(coluna(grade, ModeloSituacao::CNPJ),
             (QStringList{"11.222.333/0001-81", "11.444.777/0001-61", "11.444.777/0002-42", "11.444.777/0003-23"}));
    QCOMPARE(coluna(grade, ModeloSituacao::Declaracao),
             (QStringList{"Original", "Retificadora", "Nenhuma", "Original"}));
    QVERIFY(coluna(grade, ModeloSituacao::Recibo).first().startsWith("Recebido em 13/07/2016, nº "));
    QCOMPARE(coluna(grade, ModeloSituacao::Arquivo).last(), QString("Danificado"));
    // Receipt on 13/07 against the 15/08 deadline: 18 days left in July plus 15 in August = 33.
    // Late rows: 16 days left in August plus 20 in September = 36.
    QCOMPARE(coluna(grade, ModeloSituacao::Dias),
             (QStringList{"No prazo, 33 dia(s) antes", "36 dia(s) de atraso", "36 dia(s) de atraso", "36 dia(s) de atraso"}));
    // The amending company is two months late on 100.000,00 (4%); the companies without debts pay
    // the R$ 200,00 minimum.
    QCOMPARE(coluna(grade, ModeloSituacao::Multa), (QStringList{"", "R$ 4.000,00", "R$ 200,00", "R$ 200,00"}));

    // Alt+T is the mnemonic of the late-only filter.
    QTest::keyClick(grade, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(filho<QRadioButton>(&janela, "optAtrasadas")->isChecked()); // a mnemonic clicks after a beat
    // The company received on time is dropped and the three late ones remain.
    QCOMPARE(grade->model()->rowCount(), 3);
    QVERIFY(!coluna(grade, ModeloSituacao::CNPJ).contains("11.222.333/0001-81"));
    // Alt+O switches the filter back so all four rows show.
    QTest::keyClick(grade, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(grade->model()->rowCount(), 4);

    // Sorting is driven through the header's sort indicator, as a click on the column would do.
    grade->horizontalHeader()->setSortIndicator(ModeloSituacao::Multa, Qt::DescendingOrder);
    QCOMPARE(coluna(grade, ModeloSituacao::Multa).first(), QString("R$ 4.000,00"));
    grade->horizontalHeader()->setSortIndicator(ModeloSituacao::Dias, Qt::DescendingOrder);
    QCOMPARE(coluna(grade, ModeloSituacao::Dias).first(), QString("No prazo, 33 dia(s) antes"));
}

// Typing a month passes through other months ("1" before "12"): the table
// follows the month typed only when it is confirmed.
void TstJanelasMes::situacaoMesDigitadoCarregaNoEnter()
{
    Situacao2016 f;
    frmSituacao janela(f.estado, f.mensagens, f.servicos, f.hoje);
    QVERIFY(mostra(janela));
    auto* mes = filho<QDateEdit>(&janela, "dtMes");
    auto* grade = filho<QTableView>(&janela, "grdSituacao");
    mes->setFocus();
    // With the month section selected, the typed digits replace the month and keep the year 2016.
    mes->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(mes, "06");
    QCOMPARE(mes->text(), QString("06/2016"));
    const QStringList junho{"Original", "Retificadora", "Nenhuma", "Original"};
    QVERIFY(coluna(grade, ModeloSituacao::Declaracao) != junho); // still August's
    QTest::keyClick(mes, Qt::Key_Return);
    QCOMPARE(coluna(grade, ModeloSituacao::Declaracao), junho);
    QVERIFY(janela.isVisible()); // Enter in the field does not close the window
}

// Enter on a row opens its declaration; on a company without one it says so.
void TstJanelasMes::situacaoEnterAbre()
{
    Situacao2016 f;
    frmSituacao janela(f.estado, f.mensagens, f.servicos, f.hoje);
    QVERIFY(mostra(janela));
    filho<QDateEdit>(&janela, "dtMes")->setDate(QDate(2016, 6, 1));
    auto* grade = filho<QTableView>(&janela, "grdSituacao");
    grade->setFocus();
    // The two Down presses land on the company with no June declaration: the Up press below
    // reaches the amending company, as the CNPJ check proves.
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Return);
    // Return on that row only shows one message and leaves the window open.
    QCOMPARE(f.apresentador.mostradas.size(), 1);
    QVERIFY(janela.isVisible());
    QTest::keyClick(grade, Qt::Key_Up);
    QTest::keyClick(grade, Qt::Key_Return);
    // Opening a declaration hides the window and makes it current in the shared state.
    QVERIFY(janela.DeclaracaoAberta());
    QVERIFY(!janela.isVisible());
    QCOMPARE(f.estado.DeclaracaoAtual.CNPJ, Retificadora);
    QCOMPARE(f.estado.DeclaracaoAtual.Mofg, QString("201606"));
}

// "Exportar" writes what `tavo situacao --formato csv` prints; "Imprimir"
// prints through the printer; "Verificar" fills the counts of every row.
void TstJanelasMes::situacaoExportaImprimeVerifica()
{
    Situacao2016 f;
    frmSituacao janela(f.estado, f.mensagens, f.servicos, f.hoje);
    QVERIFY(mostra(janela));
    filho<QDateEdit>(&janela, "dtMes")->setDate(QDate(2016, 6, 1));

    const QString caminho = QDir(f.raiz.path()).filePath("situacao.csv");
    // The fake file service answers the save dialog with this title by returning caminho.
    f.servicos.arquivos.respostas.insert("Exportar Situação das Declarações", caminho);
    filho<QPushButton>(&janela, "cmdExportar")->click();
    QFile exportado(caminho);
    QVERIFY(exportado.open(QIODevice::ReadOnly));
    // The CLI is called with the same month, format and today as the window, so both must produce
    // identical text.
    ChamadaCli chamada;
    chamada.comando = "situacao";
    chamada.mes = "201606";
    chamada.formato = "csv";
    chamada.hoje = "20/09/2016";
    QString saida, erros;
    QTextStream fluxo(&saida), fluxoErros(&erros);
    QCOMPARE(SituacaoCli(f.estado, chamada, fluxo, fluxoErros), 0);
    QCOMPARE(QString::fromUtf8(exportado.readAll()), saida);
    // Five lines: one per fixture company plus one more.
    QCOMPARE(saida.count('\n'), 5);

    filho<QPushButton>(&janela, "cmdImprimir")->click();
    // The fake printer captures each printed job; exactly one job, and it is PDF data.
    QCOMPARE(f.servicos.impressora.documentos, 1);
    QVERIFY(f.servicos.impressora.documento().startsWith("%PDF"));
    // Ten columns on a landscape page; the printer is left as it was.
    const QRegularExpressionMatch pagina =
        QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]").match(QString::fromLatin1(f.servicos.impressora.documento()));
    QVERIFY(pagina.hasMatch());
    QVERIFY(pagina.captured(1).toDouble() > pagina.captured(2).toDouble());
    QCOMPARE(f.servicos.impressora.dispositivo().pageLayout().orientation(), QPageLayout::Portrait);

    // The fixture only has the amending company's single debt, so its declaration must show at
    // least one error.
    filho<QPushButton>(&janela, "cmdVerificar")->click();
    auto* grade = filho<QTableView>(&janela, "grdSituacao");
    const QStringList contagens = coluna(grade, ModeloSituacao::Erros);
    QVERIFY2(!contagens.contains("não verificada"), qPrintable(contagens.join('|')));
    QCOMPARE(contagens.at(2), QString()); // no declaration to verify
    QVERIFY(contagens.at(1).toInt() > 0);
}

QTEST_MAIN(TstJanelasMes)
#include "tst_janelas_mes.moc"
