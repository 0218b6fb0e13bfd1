/*
 * Tests of the declaration print-choice window and of the print commands, driven by keys, mouse
 * clicks and timers. Each test builds a ProgramaTeste with its database and seeds three
 * declarations plus B's three debts through Declaracoes. Some tests then open a frmImprimir_Decla
 * through Janela and check enabling, default buttons, focus and the order in which choices are
 * kept. Others run a command by name through roda, with services holding either the test printer
 * or a real ImpressoraQt that writes a PDF. Modal windows opened by a command are reached from
 * timers queued before the call, which act on the window while the command is still running.
 */
#include "EscolhaArquivos.h"
#include "GradeDeclaracoes.h"
#include "ImpressoraQt.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "RegistroImpressao.h"
#include "Transacao.h"
#include "frmImprimir_Decla.h"
#include "frmMsgImpressao.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The declaration choice window driven by keys (enabling, both choices in
// the order made, header orders), and the print commands through the
// printer seam: no printer, printer error, Cancel, and a real PDF read back.
class TstImprimirDecla : public QObject {
    Q_OBJECT
private slots:
    void habilitacao();
    void declaracoesNaOrdemEscolhida();
    void debitosNaOrdemEscolhida();
    void todasECabecalho();
    void menuImprimeOEscolhido();
    void semImpressora();
    void erroDaImpressora();
    void cancelarNaoDeixaPdf();
    void botaoOitoEmPdf();
};

namespace {

// Binds the values positionally in list order and aborts the whole run through qFatal on any SQL
// error, so a broken seed never lets a test pass. Returns the driver's last insert id as an
// integer.
qint64 insere(QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

// Every declaration gets the same period fields and an empty Nu_Numero; only the CNPJ and the
// company name vary.
qint64 declaracao(QSqlDatabase& banco, const QString& cnpj, const QString& nome)
{
    const qint64 id = insere(banco,
                             "INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                             "Da_Periodo_Inicial, Da_Periodo_Final, In_Qualificacao, In_Forma_Tributacao, "
                             "No_Nome_Empresarial, Nu_Numero) VALUES (?, '201606', '0', '00000000', '01', '3006', "
                             "'07', '1', ?, '')",
                             {cnpj, nome});
    // One representative per declaration, named from the company, e.g. "Representante de Alfa
    // Comércio Ltda".
    insere(banco, "INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao, No_Representante) VALUES (?, ?)",
           {id, QStringLiteral("Representante de %1").arg(nome)});
    return id;
}

// tipo defaults to "1", which is stored with periodicity "M"; any other tipo gets "T". All amounts
// are fixed, so the grid and PDF checks can rely on the same figures for every debt.
qint64 debito(QSqlDatabase& banco, qint64 idDeclaracao, const QString& grupo, const QString& codigo,
              const QString& tipo = "1")
{
    return insere(banco,
                  "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
                  "In_Mes_Apuracao, In_Ano_Apuracao, No_PA, Va_Debito, Va_Pagamentos_DARF, Va_Exigibilidade_Suspensa) "
                  "VALUES (?, ?, ?, ?, ?, '06', '2016', '06/2016', 15000000, 2500000, 1000000)",
                  {idDeclaracao, tipo, grupo, codigo, tipo == "1" ? "M" : "T"});
}

// Three companies in CNPJ order A, B, C; by name B, C, A. B has a debt of
// IPI and one of COFINS of the month and one of IRPJ of the previous quarter.
struct Declaracoes {
    // Members are initialised in declaration order, so b exists before the three debts that use
    // it. Ids ascend with insertion, which puts IPI in debt row 0 and IRPJ in row 2.
    explicit Declaracoes(QSqlDatabase& banco)
        : a(declaracao(banco, "11111111000191", "Zeta Indústria Ltda"))
        , b(declaracao(banco, "22222222000191", "Alfa Comércio Ltda"))
        , c(declaracao(banco, "33333333000191", "Beta Serviços Ltda"))
        , ipi(debito(banco, b, "03", "109701"))
        , cofins(debito(banco, b, "07", "217201"))
        , irpj(debito(banco, b, "01", "022001", "2"))
    {
    }
    // Ids of the three declarations and of B's three debts.
    qint64 a, b, c, ipi, cofins, irpj;
};

// Shows the window and waits until it is exposed, so key clicks reach real widgets. Children are
// found by object name, and focus starts on the declaration grid.
struct Janela {
    explicit Janela(ProgramaTeste& t)
        : janela({t.estado, t.mensagens, t.servicos, nullptr})
    {
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        grade = janela.findChild<GradeDeclaracoes*>("grdImpressao");
        debitos = janela.findChild<QTableView*>("grdDebito");
        completa = janela.findChild<QCheckBox*>("chkdeclaracaoCompleta");
        ok = janela.findChild<QPushButton*>("cmdOk");
        cancelar = janela.findChild<QPushButton*>("cmdCancelar");
        todas = janela.findChild<QPushButton*>("cmdTodas");
        QVERIFY(grade && debitos && completa && ok && cancelar && todas);
        grade->setFocus();
    }
    // One key press and release on the given widget, with optional modifiers.
    void tecla(QWidget* alvo, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(alvo, k, m); }

    frmImprimir_Decla janela;
    GradeDeclaracoes* grade = nullptr;
    QTableView* debitos = nullptr;
    QCheckBox* completa = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* todas = nullptr;
};

// The real printer on a PDF file whose name the chooser gives.
struct ImpressoraPdf {
    // The chooser answers the question titled "Imprimir em Arquivo PDF" with this path.
    explicit ImpressoraPdf(const QString& arquivo) { arquivos.respostas.insert("Imprimir em Arquivo PDF", arquivo); }
    ImpressoraQt impressora;
    EscolhaArquivosTeste arquivos;
    // Declared after impressora and arquivos, so both exist when servicos is built with them; the
    // string callback does nothing.
    Servicos servicos{impressora, arquivos, [](const QString&) {}};
};

// Builds a fresh registry on each call. Returns false when the name is not registered, otherwise
// the command's own result.
bool roda(const QString& comando, const ContextoJanela& contexto)
{
    RegistroComandos comandos;
    RegistraImpressao(comandos);
    const ComandoJanela* janela = comandos.busca(comando);
    return janela && (*janela)(contexto);
}

// Runs fn on the next modal window that shows up.
void naProximaJanela(std::function<void(QWidget*)> fn)
{
    // A zero-time shot runs on the next turn of the event loop, which is the modal window's own
    // loop once it is open. If no modal widget is up yet, the function queues itself again, so it
    // polls turn by turn and calls fn only once.
    QTimer::singleShot(0, [fn] {
        if (QWidget* w = QApplication::activeModalWidget())
            fn(w);
        else
            naProximaJanela(fn);
    });
}

} // namespace

void TstImprimirDecla::habilitacao()
{
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    Janela j(t);
    QCOMPARE(j.janela.windowTitle(), QStringLiteral("Imprimir Declaração"));
    // Nothing is chosen yet, so Ok is off, and the whole-declaration box is ticked but locked.
    QVERIFY(!j.ok->isEnabled());
    QVERIFY(j.completa->isChecked() && !j.completa->isEnabled());
    QCOMPARE(j.debitos->model()->rowCount(), 0);

    // C alone: no debts, so the whole declaration only.
    j.tecla(j.grade, Qt::Key_Down);
    // The grid opens with its current row on A but nothing chosen, so one Down picks B and a
    // second picks C.
    j.tecla(j.grade, Qt::Key_Down);
    QCOMPARE(j.grade->selecionados(), QList<qint64>{d.c});
    // Ok becomes the default button once any declaration is chosen, so Return confirms.
    QVERIFY(j.ok->isEnabled() && j.ok->isDefault());
    QVERIFY(!j.completa->isEnabled());
    QCOMPARE(j.debitos->model()->rowCount(), 0);

    // B alone: its debts, with their cells.
    j.tecla(j.grade, Qt::Key_Up);
    // m is kept and read again after the second declaration joins, so that later check relies on
    // the debt grid keeping this model.
    QAbstractItemModel* m = j.debitos->model();
    QCOMPARE(m->rowCount(), 3);
    // While the box is ticked, the debt list is shown but cannot be chosen from.
    QVERIFY(j.completa->isEnabled() && !j.debitos->isEnabled());
    // Co_Receita 109701 is shown with a dash before its last two digits.
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("1097-01"));
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("Débito"));
    // Row 2 is the IRPJ debt inserted with tipo "2"; rows of tipo "1" read "Débito".
    QCOMPARE(m->index(2, 2).data().toString(), QStringLiteral("Quotas"));
    // Va_Debito 15000000 shows as 1.500,00, the stored value divided by 10000 in Brazilian number
    // format.
    QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral("1.500,00"));
    // 350,00 matches (2500000 + 1000000) / 10000, the DARF payments plus the suspended amount.
    QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("350,00"));

    // Unticked: Ok waits for a debt; ticked again: the debt choice is dropped.
    j.completa->setFocus();
    j.tecla(j.completa, Qt::Key_Space);
    QVERIFY(!j.completa->isChecked());
    // Unticking unlocks the debts, but Ok stays off until at least one debt is chosen.
    QVERIFY(j.debitos->isEnabled() && !j.ok->isEnabled());
    j.debitos->setFocus();
    // The current row starts on the first debt, so Down chooses the second one, COFINS.
    j.tecla(j.debitos, Qt::Key_Down);
    QVERIFY(j.ok->isEnabled());
    j.completa->setFocus();
    j.tecla(j.completa, Qt::Key_Space);
    QVERIFY(j.completa->isChecked() && j.ok->isEnabled());
    // Ticking again both locks the debt grid and clears any debt already chosen.
    QVERIFY(!j.debitos->isEnabled() && !j.debitos->selectionModel()->hasSelection());

    // A second declaration: no debt choice.
    j.completa->setFocus();
    // Unticked first, so the next checks show the box ticked and locked again by the second
    // declaration alone.
    j.tecla(j.completa, Qt::Key_Space);
    j.grade->setFocus();
    // Shift+Up extends the choice from B to A.
    j.tecla(j.grade, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(j.grade->selecionados().size(), 2);
    QVERIFY(j.completa->isChecked() && !j.completa->isEnabled());
    // With more than one declaration chosen, the debt list is emptied.
    QCOMPARE(m->rowCount(), 0);
    QVERIFY(j.ok->isEnabled());
}

void TstImprimirDecla::declaracoesNaOrdemEscolhida()
{
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    Janela j(t);
    // C, then B by Shift+Up, then A by Ctrl+Space; B dropped again.
    j.tecla(j.grade, Qt::Key_Down);
    j.tecla(j.grade, Qt::Key_Down);
    // Shift+Up adds B after C.
    j.tecla(j.grade, Qt::Key_Up, Qt::ShiftModifier);
    // Ctrl moves the current row to A without changing the choice; Ctrl+Space then toggles A in.
    j.tecla(j.grade, Qt::Key_Up, Qt::ControlModifier);
    j.tecla(j.grade, Qt::Key_Space, Qt::ControlModifier);
    // selecionados keeps the order of choosing, not row order: C, B, A rather than A, B, C.
    QCOMPARE(j.grade->selecionados(), (QList<qint64>{d.c, d.b, d.a}));
    j.tecla(j.grade, Qt::Key_Down, Qt::ControlModifier);
    // Toggling B off keeps C and A in their chosen order.
    j.tecla(j.grade, Qt::Key_Space, Qt::ControlModifier);
    QTest::mouseClick(j.ok, Qt::LeftButton);
    // Ok records a confirmed print and the selection it was made with.
    QVERIFY(j.janela.ImpressaoConfirmada());
    const SelecaoImpressao s = j.janela.selecao();
    QCOMPARE(s.DeclaracoesImpressao, (QList<qint64>{d.c, d.a}));
    QVERIFY(s.DeclaracaoCompleta);
    QVERIFY(s.DebitosImpressao.isEmpty());
}

void TstImprimirDecla::debitosNaOrdemEscolhida()
{
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    Janela j(t);
    j.tecla(j.grade, Qt::Key_Down);
    // Tab walks from the declarations to the check box and on to the debts.
    j.tecla(j.grade, Qt::Key_Tab);
    QCOMPARE(j.janela.focusWidget(), j.completa);
    // Unticking lets the debt grid take focus through Tab.
    j.tecla(j.completa, Qt::Key_Space);
    j.tecla(j.completa, Qt::Key_Tab);
    QCOMPARE(j.janela.focusWidget(), j.debitos);
    // The last debt, then the first.
    j.tecla(j.debitos, Qt::Key_Down);
    // Two Downs from the first row land on IRPJ, the last debt.
    j.tecla(j.debitos, Qt::Key_Down);
    j.tecla(j.debitos, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home moves to IPI without dropping IRPJ; Ctrl+Space adds IPI after it, hence the order
    // irpj, ipi.
    j.tecla(j.debitos, Qt::Key_Space, Qt::ControlModifier);
    // Return on the window presses the default Ok.
    j.tecla(&j.janela, Qt::Key_Return);
    QVERIFY(j.janela.ImpressaoConfirmada());
    const SelecaoImpressao s = j.janela.selecao();
    QCOMPARE(s.DeclaracoesImpressao, QList<qint64>{d.b});
    QVERIFY(!s.DeclaracaoCompleta);
    QCOMPARE(s.DebitosImpressao, (QList<qint64>{d.irpj, d.ipi}));
}

void TstImprimirDecla::todasECabecalho()
{
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    Janela j(t);
    j.tecla(j.grade, Qt::Key_Down);
    QCOMPARE(j.debitos->model()->rowCount(), 3);

    // Todas chooses every declaration, relocks the box ticked, empties the debts and keeps focus
    // on the grid.
    QTest::mouseClick(j.todas, Qt::LeftButton);
    QCOMPARE(j.grade->selecionados().size(), 3);
    QVERIFY(!j.completa->isEnabled() && j.completa->isChecked());
    QCOMPARE(j.debitos->model()->rowCount(), 0);
    QVERIFY(j.ok->isEnabled() && j.ok->isDefault());
    QVERIFY(j.grade->hasFocus());
    // A second click clears the whole choice, and Cancelar becomes the default.
    QTest::mouseClick(j.todas, Qt::LeftButton);
    QVERIFY(j.grade->selecionados().isEmpty());
    QVERIFY(!j.ok->isEnabled() && j.cancelar->isDefault());

    // A name-heading click orders by name and drops the choice.
    j.tecla(j.grade, Qt::Key_Down);
    QHeaderView* cabecalho = j.grade->horizontalHeader();
    // Clicks 5 pixels inside header section 2, the name column, mid-height.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(2) + 5, cabecalho->height() / 2));
    // By name the rows run Alfa (B), Beta (C), Zeta (A).
    QCOMPARE(j.grade->idDaLinha(0), d.b);
    QCOMPARE(j.grade->idDaLinha(2), d.a);
    QVERIFY(j.grade->selecionados().isEmpty());
    QVERIFY(!j.ok->isEnabled());
    QCOMPARE(j.debitos->model()->rowCount(), 0);
}

void TstImprimirDecla::menuImprimeOEscolhido()
{
    ProgramaTeste t;
    // A temporary: the ids are not needed, only the rows it inserts.
    Declaracoes(t.bt.banco());
    // Cancelar prints nothing.
    naProximaJanela([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton); });
    roda("ImprimirDeclaracao", {t.estado, t.mensagens, t.servicos, nullptr});
    // documentos counts what the test printer received; Cancelar must leave it at zero.
    QCOMPARE(t.servicos.impressora.documentos, 0);

    QString titulo;
    naProximaJanela([&](QWidget* w) {
        titulo = w->windowTitle();
        // Space chooses the grid's current row, then Return presses the default Ok.
        QTest::keyClick(w->findChild<GradeDeclaracoes*>("grdImpressao"), Qt::Key_Space);
        QTest::keyClick(w, Qt::Key_Return);
    });
    roda("ImprimirDeclaracao", {t.estado, t.mensagens, t.servicos, nullptr});
    QCOMPARE(titulo, QStringLiteral("Imprimir Declaração"));
    QCOMPARE(t.servicos.impressora.documentos, 1);
    // The test printer keeps the PDF bytes it was given.
    QVERIFY(t.servicos.impressora.documento().startsWith("%PDF"));
    QVERIFY(t.apresentador.mostradas.isEmpty());
}

void TstImprimirDecla::semImpressora()
{
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    // Makes the test printer report that no printer exists.
    t.servicos.impressora.existe = false;
    // The "Corrente" command prints the current declaration, so it needs an id.
    t.estado.DeclaracaoAtual.IdDeclaracao = d.b;
    bool janelaAberta = false;
    // Polls every 50 ms and closes any modal window, so a window opened by mistake ends the call
    // instead of hanging the test.
    QTimer guarda;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            janelaAberta = true;
            w->close();
        }
    });
    guarda.start(50);

    roda("ImprimirDeclaracao", {t.estado, t.mensagens, t.servicos, nullptr});
    roda("ImprimirDeclaracaoCorrente", {t.estado, t.mensagens, t.servicos, nullptr});
    QVERIFY(!janelaAberta);
    // Both commands report the same code, one message each.
    QCOMPARE(t.apresentador.codigos(), (QStringList{"990401", "990401"}));
    // Only the bits under 0x70 are compared, so other style bits do not matter; the two commands
    // use different styles for the same code.
    QCOMPARE(t.apresentador.mostradas[0].estilo & 0x70, Estilo::Critico);
    QCOMPARE(t.apresentador.mostradas[1].estilo & 0x70, Estilo::Informacao);
    QCOMPARE(t.servicos.impressora.documentos, 0);
}

void TstImprimirDecla::erroDaImpressora()
{
    QTemporaryDir pasta;
    // The subfolder is never created, so the PDF cannot be written.
    const QString arquivo = pasta.filePath("nao-existe/declaracao.pdf");
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    t.estado.DeclaracaoAtual.IdDeclaracao = d.b;
    ImpressoraPdf pdf(arquivo);
    roda("ImprimirDeclaracaoCorrente", {t.estado, t.mensagens, pdf.servicos, nullptr});
    QCOMPARE(t.apresentador.codigos(), QStringList{"990482"});
    // A failed write leaves no partial file.
    QVERIFY(!QFile::exists(arquivo));

    // A failed read shows its own description and hands nothing over.
    t.apresentador.mostradas.clear();
    QSqlQuery q(t.bt.banco());
    // Renaming DEBITO makes the debt read fail while the declaration still loads.
    QVERIFY(q.exec("ALTER TABLE DEBITO RENAME TO DEBITO_FORA"));
    roda("ImprimirDeclaracaoCorrente", {t.estado, t.mensagens, t.servicos, nullptr});
    QCOMPARE(t.apresentador.mostradas.size(), 1);
    // The message carries the SQL error text, which names the missing table.
    QVERIFY(t.apresentador.mostradas[0].texto.contains("DEBITO"));
    QCOMPARE(t.apresentador.mostradas[0].estilo & 0x70, Estilo::Critico);
    QVERIFY(t.servicos.impressora.documento().isEmpty());
}

void TstImprimirDecla::cancelarNaoDeixaPdf()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("grande.pdf");
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    // 150 debts make the run long enough to be cancelled partway.
    const qint64 id = declaracao(banco, "44444444000191", "Grande Indústria Ltda");
    {
        // A single transaction for the inserts; confirma commits and must succeed.
        Transacao transacao(banco);
        for (int i = 0; i < 150; ++i)
            debito(banco, id, "07", "217201");
        QVERIFY(transacao.confirma());
    }
    t.estado.DeclaracaoAtual.IdDeclaracao = id;
    ImpressoraPdf pdf(arquivo);

    // Cancel once the run is under way: the document asked for its file, so
    // the timer now fires from the run's own checks between debts.
    QTimer relogio;
    // A zero interval fires on every turn of whatever event loop is running.
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* janela = qobject_cast<frmMsgImpressao*>(QApplication::activeModalWidget());
        // Waits for the progress window and for the chooser to have been asked, which shows the
        // document is already open.
        if (!janela || pdf.arquivos.perguntas.isEmpty())
            return;
        // Stopped before clicking, so the cancel is sent once, and the later check can tell
        // whether it ever fired.
        relogio.stop();
        QTest::mouseClick(janela->findChild<QPushButton*>("cmdCancela"), Qt::LeftButton);
    });
    relogio.start();
    roda("ImprimirDeclaracaoCorrente", {t.estado, t.mensagens, pdf.servicos, nullptr});
    QVERIFY2(!relogio.isActive(), "the printout ended before it could be cancelled");
    // A cancelled run removes the PDF it started.
    QVERIFY(!QFile::exists(arquivo));
    // Cancelling is silent: no message is shown.
    QVERIFY(t.apresentador.mostradas.isEmpty());
}

void TstImprimirDecla::botaoOitoEmPdf()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("declaracao.pdf");
    ProgramaTeste t;
    const Declaracoes d(t.bt.banco());
    t.estado.DeclaracaoAtual.IdDeclaracao = d.b;
    ImpressoraPdf pdf(arquivo);
    roda("ImprimirDeclaracaoCorrente", {t.estado, t.mensagens, pdf.servicos, nullptr});
    QVERIFY(t.apresentador.mostradas.isEmpty());
    QVERIFY(QFile::exists(arquivo));

    QProcess texto;
    // Layout mode keeps columns together; "-" sends the text to standard output.
    texto.start("pdftotext", {"-layout", arquivo, "-"});
    QVERIFY2(texto.waitForFinished(), "pdftotext is missing: run scripts/setup-debian.sh");
    // pdftotext ends each page with a form feed, so splitting gives one entry per page; simplified
    // collapses the layout gaps so phrases match as single spaces.
    QStringList paginas = QString::fromUtf8(texto.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    for (QString& pagina : paginas)
        pagina = pagina.simplified();
    // Two data pages and one per debt.
    QCOMPARE(paginas.size(), 5);
    QVERIFY(paginas[0].contains("MINISTÉRIO QUELVAR DECLARAÇÃO DE TERMOS APURADOS"));
    QVERIFY(paginas[0].contains("Nome Empresarial: Alfa Comércio Ltda"));
    QVERIFY(paginas[0].contains("NÚMERO: S/N"));
    // The first page carries no page number.
    QVERIFY(!paginas[0].contains("Página"));
    // CNPJ 22222222000191 is printed as 22.222.222/0001-91 in the header of later pages.
    QVERIFY(paginas[1].contains("CNPJ: 22.222.222/0001-91 JUN/2016 Página 2"));
    QVERIFY(paginas[1].contains("Dados do Responsável pelo Preenchimento"));
    QVERIFY(paginas[2].contains("Página 3"));
    QVERIFY(paginas[2].contains("1097-01"));
    QVERIFY(paginas[4].contains("Página 5"));
    // The last page holds the IRPJ debt of tipo "2".
    QVERIFY(paginas[4].contains("Trimestre Anterior"));
    QVERIFY(paginas[4].contains("***** FIM DE IMPRESSÃO *****"));
    // The end marker appears only on the last page.
    QVERIFY(!paginas[3].contains("FIM DE IMPRESSÃO"));
}

QTEST_MAIN(TstImprimirDecla)
#include "tst_imprimirdecla.moc"
