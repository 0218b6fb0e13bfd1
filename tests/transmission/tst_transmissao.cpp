/*
 * Drives frmMostraDclaGerada and frmImprimirRecibo with QTest mouse and key events over the
 * QuatroGravadas files, recording what reaches the transmission library and the message presenter.
 * BibliotecaRoteiro records each call's file name and mode, and answers from a queue that falls
 * back to success. InstalaPrograma writes the settings file at ArquivoIniTransmissao's path,
 * naming a folder that holds a file of the library's name. initTestCase turns on QStandardPaths
 * test mode before any of that runs, and cleanup removes the settings file after each test, so
 * every test starts without one unless it installs it.
 */
#include "EnvioDeclaracao.h"
#include "FixturaGravadas.h"
#include "IniTransmissao.h"
#include "RegistroTransmissao.h"
#include "frmImprimirRecibo.h"
#include "frmMostraDclaGerada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

// The windows of the written declarations driven as a user does, with a
// scripted transmission library and with the stand-in one.
class TstTransmissao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listaPorModoEOrdemDoCabecalho();
    void listaVaziaAvisaEFecha();
    void loteUsaModos122NaOrdemDaEscolha();
    void resultados_data();
    void resultados();
    void semProgramaMostraRecNet_data();
    void semProgramaMostraRecNet();
    void comBibliotecaSimulada();
    void reciboSoAposTransmissao();
    void outroLocal_data();
    void outroLocal();
};

namespace {

class BibliotecaRoteiro final : public BibliotecaTransmissao {
public:
    // The settings path and the third argument are ignored. Answers are consumed front to back,
    // and with none queued every call succeeds with result 0 and the text Recebida.
    RespostaBiblioteca envia(const QString&, quintptr, const QString& declaracao, int modo) override
    {
        chamadas << qMakePair(QFileInfo(declaracao).fileName(), modo);
        return respostas.isEmpty() ? RespostaBiblioteca{true, 0, QStringLiteral("Recebida.")} : respostas.takeFirst();
    }

    QList<QPair<QString, int>> chamadas;
    QList<RespostaBiblioteca> respostas;
};

// A missing child ends the run through qFatal, so callers never get a null pointer to dereference.
template <typename T>
T* filho(QObject& janela, const char* nome)
{
    T* w = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!w)
        qFatal("no child %s", nome);
    return w;
}

// Clicks the box itself: the middle of a wide check box is outside it.
void marca(QCheckBox* caixa)
{
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
}

bool mostra(QWidget& janela)
{
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Waits for the window to become active so later clicks and keys reach it; returns false if
    // that never happens.
    return QTest::qWaitForWindowActive(&janela);
}

void clicaLinha(QTableWidget* grade, int linha, Qt::KeyboardModifiers teclas = {})
{
    // Clicks the centre of the row's column 0 cell. Passing Qt::ControlModifier adds the row to
    // the selection instead of replacing it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, teclas,
                      grade->visualRect(grade->model()->index(linha, 0)).center());
}

// Reads item text row by row, so every row must have an item in that column.
QStringList Coluna(QTableWidget* grade, int coluna)
{
    QStringList r;
    for (int l = 0; l < grade->rowCount(); ++l)
        r << grade->item(l, coluna)->text();
    return r;
}

QString Nome(const QString& caminho)
{
    return QFileInfo(caminho).fileName();
}

QString ArquivoIni()
{
    return ArquivoIniTransmissao();
}

bool Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The settings file naming pasta, where a file of the library's name lies.
bool InstalaPrograma(const QString& pasta, const QString& biblioteca = {})
{
    QDir().mkpath(QFileInfo(ArquivoIni()).path());
    const QString destino = QDir(pasta).filePath(NomeBibliotecaTransmissao());
    // With no library path, a file of the expected name holding plain text is enough for the
    // scripted library, which never loads it. Otherwise the real library is copied.
    const bool ok = biblioteca.isEmpty() ? Grava(destino, "scripted") : QFile::copy(biblioteca, destino);
    return ok && Grava(ArquivoIni(), "[Lu-meo]\nPath=" + QFile::encodeName(pasta) + "\nVersao=1.0\n");
}

// Watches for the next modal window, closes it with Escape and keeps its name.
class FechaModal : public QObject {
public:
    // Every 20 ms the timer looks for a visible modal widget, then stops after the first, so only
    // one window is closed. nome stays empty if none appears. It must exist before the click that
    // opens the modal, because the modal's event loop blocks the click until Escape arrives.
    FechaModal()
    {
        m_vigia.setInterval(20);
        connect(&m_vigia, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            m_vigia.stop();
            nome = w->objectName();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        m_vigia.start();
    }

    QString nome;

private:
    QTimer m_vigia;
};

struct Janelas : QuatroGravadas {
    // Builds a fresh context from the fixture's state, messages and services on each call, with a
    // null last member.
    ContextoJanela contexto() { return {estado, mensagens, servicos, nullptr}; }
    BibliotecaRoteiro biblioteca;
};

} // namespace

void TstTransmissao::initTestCase()
{
    // Settings and standard paths then point at the test locations instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TstTransmissao::cleanup()
{
    // Removing the settings file after every test keeps an earlier InstalaPrograma from reaching
    // the next test.
    QFile::remove(ArquivoIni());
}

void TstTransmissao::listaPorModoEOrdemDoCabecalho()
{
    Janelas f;
    frmMostraDclaGerada recNet(f.contexto(), f.biblioteca, ModoListaGravadas::RecNet, f.gravadas);
    QVERIFY(mostra(recNet));
    auto* grade = filho<QTableWidget>(recNet, "grdDeclaracoes");
    QCOMPARE(recNet.windowTitle(), QStringLiteral("Transmitir via Internet - Declarações gravadas para entrega à ORX"));
    QVERIFY(filho<QCheckBox>(recNet, "chkTransmitirDigital")->isVisible());
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColArquivoTexto),
             (QStringList{f.zetaJunhoRetif, f.zetaMaio, f.alfaJunho, f.zetaJunho}));
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColCNPJ).first(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColMesAno),
             (QStringList{"2016 JUN", "2016 MAI", "2016 JUN", "2016 JUN"}));
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColTransmitida), (QStringList{"Não", "Não", "Não", "Sim"}));
    // The path column stays in the model for lookups but is not shown.
    QVERIFY(grade->isColumnHidden(frmMostraDclaGerada::ColArquivoTexto));
    // Clicking 5 pixels into the Nome header section sorts the grid by name.
    QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grade->horizontalHeader()->sectionViewportPosition(frmMostraDclaGerada::ColNome) + 5, 5));
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColNome), (QStringList{"ALFA SA", "ZETA LTDA", "ZETA LTDA", "ZETA LTDA"}));
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColTransmitida).last(), QStringLiteral("Sim"));

    frmMostraDclaGerada recibo(f.contexto(), f.biblioteca, ModoListaGravadas::Recibo, f.gravadas);
    QVERIFY(mostra(recibo));
    QCOMPARE(recibo.windowTitle(), QStringLiteral("Imprimir Recibo - Declarações gravadas para entrega à ORX"));
    QVERIFY(!filho<QCheckBox>(recibo, "chkTransmitirDigital")->isVisible());
    QCOMPARE(Coluna(filho<QTableWidget>(recibo, "grdDeclaracoes"), frmMostraDclaGerada::ColArquivoTexto),
             (QStringList{f.zetaJunho, f.zetaJunhoRetif, f.zetaMaio, f.alfaJunho}));
}

void TstTransmissao::listaVaziaAvisaEFecha()
{
    Janelas f;
    QTemporaryDir vazia;
    frmMostraDclaGerada janela(f.contexto(), f.biblioteca, ModoListaGravadas::RecNet, vazia.path());
    janela.show();
    // The window closes itself after the 000220 box. QTRY_VERIFY polls because the closing happens
    // after show returns.
    QTRY_VERIFY(!janela.isVisible());
    QCOMPARE(f.apresentador.codigos(), QStringList{"000220"});
    QCOMPARE(f.apresentador.mostradas.first().titulo, janela.windowTitle());
}

void TstTransmissao::loteUsaModos122NaOrdemDaEscolha()
{
    Janelas f;
    QTemporaryDir programa;
    QVERIFY(InstalaPrograma(programa.path()));
    frmMostraDclaGerada janela(f.contexto(), f.biblioteca, ModoListaGravadas::RecNet, f.gravadas);
    QVERIFY(mostra(janela));
    auto* grade = filho<QTableWidget>(janela, "grdDeclaracoes");
    auto* digital = filho<QCheckBox>(janela, "chkTransmitirDigital");
    auto* mesmo = filho<QCheckBox>(janela, "chkMesmoCertificado");
    auto* ok = filho<QPushButton>(janela, "cmdOk");
    // With no row selected, OK is disabled.
    QVERIFY(!ok->isEnabled());
    marca(digital);
    clicaLinha(grade, 2);
    QVERIFY(ok->isEnabled() && ok->isDefault());
    // With a single row selected, "same certificate" stays hidden; it appears only once two or
    // more rows are chosen.
    QVERIFY(!mesmo->isVisible());
    clicaLinha(grade, 0, Qt::ControlModifier);
    clicaLinha(grade, 1, Qt::ControlModifier);
    QVERIFY(mesmo->isVisible() && mesmo->isEnabled());
    marca(mesmo);
    QTest::mouseClick(ok, Qt::LeftButton);

    // The calls follow the order of choice: the first row picked, alfaJunho in row 2, goes in mode
    // 1 to choose the certificate. Rows 0 and 1 then go in mode 2 because "same certificate" is
    // ticked.
    const QList<QPair<QString, int>> esperadas{
        {Nome(f.alfaJunho), 1}, {Nome(f.zetaJunhoRetif), 2}, {Nome(f.zetaMaio), 2}};
    QCOMPARE(f.biblioteca.chamadas, esperadas);
    QCOMPARE(Coluna(grade, frmMostraDclaGerada::ColTransmitida), (QStringList{"Sim", "Sim", "Sim", "Sim"}));
    // One box is shown for each declaration sent.
    QCOMPARE(f.apresentador.mostradas.size(), 3);
    // Each box starts with a CNPJ and Nome Empresarial heading line, then the row's formatted
    // CNPJ, three spaces and the name, a blank line, and the library's text.
    const QString descricao = QStringLiteral("CNPJ") + QString(28, ' ') + QStringLiteral("Nome Empresarial\n")
        + QStringLiteral("11.444.777/0001-61   ALFA SA\n\nRecebida.");
    QCOMPARE(f.apresentador.mostradas.first().texto, descricao);

    // Unticking the certificate hides and clears "same certificate".
    marca(digital);
    QVERIFY(!mesmo->isVisible() && !mesmo->isChecked());
    // Todas clears a full selection.
    QTest::mouseClick(filho<QPushButton>(janela, "cmdTodas"), Qt::LeftButton);
    // The first Todas click selects all four rows; the second, on a full selection, clears it.
    QVERIFY(grade->selectionModel()->selectedRows().size() == 4);
    QTest::mouseClick(filho<QPushButton>(janela, "cmdTodas"), Qt::LeftButton);
    QVERIFY(!grade->selectionModel()->hasSelection());
    // With nothing selected, OK is disabled and Cancel becomes the default button.
    QVERIFY(!ok->isEnabled() && filho<QPushButton>(janela, "cmdCancelar")->isDefault());
}

void TstTransmissao::resultados_data()
{
    QTest::addColumn<int>("resultado");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("transmitida");
    QTest::addColumn<QString>("ultimoTexto");
    // Results 0 and 2 mark the row transmitted; any other result leaves it Não.
    QTest::newRow("0") << 0 << 0 << "Sim" << "Mensagem da biblioteca.";
    QTest::newRow("2") << 2 << 0 << "Sim" << "Mensagem da biblioteca.";
    // A result whose digits start with 19 asks a Yes/No question. Sim leads to advice to write an
    // amending declaration; Não leads to the error text.
    QTest::newRow("19, Sim") << 1901 << int(Resposta::Sim) << "Não"
                             << "Grave uma declaração retificadora e faça a transmissão";
    QTest::newRow("19, Não") << 1955 << int(Resposta::Nao) << "Não"
                             << "ERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original para "
                                "este CNPJ.";
    QTest::newRow("another") << 3 << 0 << "Não" << "Mensagem da biblioteca.";
    // The text of -1901 starts with a minus sign, so it is not taken for a 19 code.
    QTest::newRow("-1901 does not start with 19") << -1901 << 0 << "Não" << "Mensagem da biblioteca.";
}

void TstTransmissao::resultados()
{
    QFETCH(int, resultado);
    QFETCH(int, resposta);
    QFETCH(QString, transmitida);
    QFETCH(QString, ultimoTexto);
    Janelas f;
    QTemporaryDir programa;
    QVERIFY(InstalaPrograma(programa.path()));
    // A single queued answer; the next send would fall back to the default success.
    f.biblioteca.respostas << RespostaBiblioteca{true, resultado, QStringLiteral("Mensagem da biblioteca.")};
    // The presenter's answer is keyed by the empty code. A resposta of 0 means a plain Ok.
    f.apresentador.respostas.insert(QString(), resposta ? resposta : Resposta::Ok);
    frmMostraDclaGerada janela(f.contexto(), f.biblioteca, ModoListaGravadas::RecNet, f.gravadas);
    QVERIFY(mostra(janela));
    auto* grade = filho<QTableWidget>(janela, "grdDeclaracoes");
    // A double click on a row is Ok.
    // A real double click opens with a click.
    const QPoint ponto = grade->visualRect(grade->model()->index(1, 0)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QCOMPARE(f.biblioteca.chamadas.size(), 1);
    // Mode 0 because the certificate box was never ticked.
    QCOMPARE(f.biblioteca.chamadas.first().second, 0);
    QCOMPARE(grade->item(1, frmMostraDclaGerada::ColTransmitida)->text(), transmitida);
    const QString ultimo = f.apresentador.mostradas.last().texto;
    QVERIFY2(ultimo.endsWith(ultimoTexto), qPrintable(ultimo));
    QVERIFY(ultimo.startsWith(QStringLiteral("CNPJ")));
    // When a question was asked, two boxes appear: first the Yes/No question ending with the
    // library's text, then the box reporting the outcome.
    if (resposta) {
        QCOMPARE(f.apresentador.mostradas.size(), 2);
        QVERIFY(f.apresentador.mostradas.first().estilo & Estilo::SimNao);
        QVERIFY(f.apresentador.mostradas.first().texto.endsWith(QStringLiteral("Mensagem da biblioteca.")));
    }
    // Every box of this flow carries the transmission title, not the window's.
    for (const auto& caixa : f.apresentador.mostradas)
        QCOMPARE(caixa.titulo, QStringLiteral("Transmitir via Internet"));
}

void TstTransmissao::semProgramaMostraRecNet_data()
{
    QTest::addColumn<bool>("comIni");
    QTest::newRow("no settings file") << false;
    QTest::newRow("no library in its folder") << true;
}

void TstTransmissao::semProgramaMostraRecNet()
{
    QFETCH(bool, comIni);
    Janelas f;
    QTemporaryDir programa;
    if (comIni) {
        QDir().mkpath(QFileInfo(ArquivoIni()).path());
        // The settings file names an empty folder, so no library file is found there.
        QVERIFY(Grava(ArquivoIni(), "[Lu-meo]\nPath=" + QFile::encodeName(programa.path()) + "\n"));
    }
    frmMostraDclaGerada janela(f.contexto(), f.biblioteca, ModoListaGravadas::RecNet, f.gravadas);
    QVERIFY(mostra(janela));
    auto* grade = filho<QTableWidget>(janela, "grdDeclaracoes");
    clicaLinha(grade, 0);
    // Created before the click, because the frmRecNet window opened by OK blocks until this
    // watcher sends Escape.
    FechaModal aviso;
    QTest::mouseClick(filho<QPushButton>(janela, "cmdOk"), Qt::LeftButton);
    QCOMPARE(aviso.nome, QStringLiteral("frmRecNet"));
    // With no program found, the library is never called and the row stays Não.
    QVERIFY(f.biblioteca.chamadas.isEmpty());
    QCOMPARE(grade->item(0, frmMostraDclaGerada::ColTransmitida)->text(), QStringLiteral("Não"));

    // The command itself goes straight to frmRecNet without a settings file.
    if (!comIni) {
        RegistroComandos comandos;
        // The registry must be filled before busca can find the Transmitir command.
        RegistraTransmissao(comandos);
        FechaModal doComando;
        (*comandos.busca(QStringLiteral("Transmitir")))(f.contexto());
        QCOMPARE(doComando.nome, QStringLiteral("frmRecNet"));
    }
}

void TstTransmissao::comBibliotecaSimulada()
{
    Janelas f;
    QTemporaryDir programa;
    // The real library is copied here, and PORDO21.ini beside it fixes the reception clock.
    QVERIFY(InstalaPrograma(programa.path(), QStringLiteral(PORDO21_SO)));
    QVERIFY(Grava(QDir(programa.path()).filePath(QStringLiteral("PORDO21.ini")),
                  "[PORDO21]\nDataHora=20/07/2016 09:30:15\n"));
    // The loader reads the settings file InstalaPrograma wrote and loads the library from the
    // folder it names.
    BibliotecaTransmissaoQt qt;
    frmMostraDclaGerada janela(f.contexto(), qt, ModoListaGravadas::RecNet, f.gravadas);
    QVERIFY(mostra(janela));
    auto* grade = filho<QTableWidget>(janela, "grdDeclaracoes");
    // In RecNet order alfaJunho is row 2; the check guards the row index used below.
    QCOMPARE(grade->item(2, frmMostraDclaGerada::ColArquivoTexto)->text(), f.alfaJunho);
    clicaLinha(grade, 2);
    QTest::mouseClick(filho<QPushButton>(janela, "cmdOk"), Qt::LeftButton);
    QCOMPARE(grade->item(2, frmMostraDclaGerada::ColTransmitida)->text(), QStringLiteral("Sim"));
    QVERIFY(f.apresentador.mostradas.last().texto.contains(QStringLiteral("Declaração recebida com sucesso.")));
    QVERIFY(ReciboExiste(f.alfaJunho));

    // The same original again: the authority's question, then the answer to write an amending one.
    QVERIFY(QFile::remove(QDir(QFileInfo(f.alfaJunho).path()).filePath(
        QFileInfo(f.alfaJunho).completeBaseName() + QStringLiteral(".rec"))));
    frmMostraDclaGerada outra(f.contexto(), qt, ModoListaGravadas::RecNet, f.gravadas);
    QVERIFY(mostra(outra));
    auto* grade2 = filho<QTableWidget>(outra, "grdDeclaracoes");
    // The row is found by its path instead of a fixed index, since the new window rebuilds its
    // list from the folder.
    const int linha = Coluna(grade2, frmMostraDclaGerada::ColArquivoTexto).indexOf(f.alfaJunho);
    clicaLinha(grade2, linha);
    f.apresentador.respostas.insert(QString(), Resposta::Sim);
    // Clearing the shown boxes makes the count below cover only the second send.
    f.apresentador.mostradas.clear();
    QTest::mouseClick(filho<QPushButton>(outra, "cmdOk"), Qt::LeftButton);
    QCOMPARE(f.apresentador.mostradas.size(), 2);
    QVERIFY(f.apresentador.mostradas.first().texto.endsWith('?'));
    QVERIFY(f.apresentador.mostradas.last().texto.endsWith(
        QStringLiteral("Grave uma declaração retificadora e faça a transmissão")));
    QCOMPARE(grade2->item(linha, frmMostraDclaGerada::ColTransmitida)->text(), QStringLiteral("Não"));
}

void TstTransmissao::reciboSoAposTransmissao()
{
    Janelas f;
    frmMostraDclaGerada janela(f.contexto(), f.biblioteca, ModoListaGravadas::Recibo, f.gravadas);
    QVERIFY(mostra(janela));
    auto* grade = filho<QTableWidget>(janela, "grdDeclaracoes");
    clicaLinha(grade, 1);
    QTest::mouseClick(filho<QPushButton>(janela, "cmdOk"), Qt::LeftButton);
    QCOMPARE(f.apresentador.mostradas.size(), 1);
    const QString esperado = QStringLiteral("CNPJ: 11.222.333/0001-81     Mês/Ano: 2016 JUN\n\nZETA LTDA\n\n"
                                            "Tipo: Retificadora\n\n"
                                            "O Recibo será impresso somente após a transmissão da declaração.");
    QCOMPARE(f.apresentador.mostradas.first().texto, esperado);
    QCOMPARE(f.apresentador.mostradas.first().titulo,
             QStringLiteral("Imprimir Recibo - Declarações gravadas para entrega à ORX"));
    QVERIFY(f.biblioteca.chamadas.isEmpty());
}

void TstTransmissao::outroLocal_data()
{
    QTest::addColumn<bool>("recNet");
    QTest::addColumn<QStringList>("arquivos");
    QTest::addColumn<QStringList>("codigos");
    // The third column lists the expected message codes; an empty code stands for the library's
    // own box.
    QTest::addColumn<int>("modo"); // of the library call; -1 none
    // Two .dec files in the chosen folder, or none, both give 000210, and the window stays open.
    QTest::newRow("two .dec") << true << QStringList{"zeta.dec", "alfa.DEC"} << QStringList{"000210"} << -1;
    QTest::newRow("none") << false << QStringList{"zeta.rec"} << QStringList{"000210"} << -1;
    // In Recibo mode a .dec without its .rec gives 000240.
    QTest::newRow("no receipt") << false << QStringList{"zeta.dec"} << QStringList{"000240"} << -1;
    // The library's answer is a box of its own text.
    QTest::newRow("one, with certificate") << true << QStringList{"zeta.dec"} << QStringList{QString()} << 1;
}

void TstTransmissao::outroLocal()
{
    QFETCH(bool, recNet);
    QFETCH(QStringList, arquivos);
    QFETCH(QStringList, codigos);
    QFETCH(int, modo);
    Janelas f;
    QTemporaryDir programa;
    QVERIFY(InstalaPrograma(programa.path()));
    QTemporaryDir outro;
    const QString nomeDec = Nome(f.zetaMaio);
    for (const QString& a : arquivos) {
        // Every file is a copy of zetaMaio. Names starting with zeta take zetaMaio's base name
        // with the listed suffix. Others take alfaJunho's file name with its last three characters
        // dropped, so alfa.DEC ends in .DEC.
        const QString destino = outro.filePath(a.startsWith(QLatin1String("zeta"))
                                                   ? QFileInfo(nomeDec).completeBaseName() + '.' + QFileInfo(a).suffix()
                                                   : Nome(f.alfaJunho).chopped(3) + QFileInfo(a).suffix());
        QVERIFY(QFile::copy(f.zetaMaio, destino));
    }
    // The folder prompt with this title is answered with outro's path, without a real dialog.
    f.servicos.arquivos.respostas.insert(QStringLiteral("Pasta da Declaração Gravada"), outro.path());
    frmImprimirRecibo janela(f.contexto(), f.biblioteca, recNet ? ModoListaGravadas::RecNet : ModoListaGravadas::Recibo);
    QVERIFY(mostra(janela));
    QCOMPARE(janela.windowTitle(), recNet ? QStringLiteral("Transmitir via internet") : QStringLiteral("Imprimir Recibo"));
    auto* unidade = filho<QComboBox>(janela, "cboUnidade");
    auto* digital = filho<QCheckBox>(janela, "chkTransmitirDigital");
    QVERIFY(!digital->isVisible());
    unidade->setFocus();
    // End picks the combo's last entry, which the test expects to be the chosen folder in
    // cleanPath form.
    QTest::keyClick(unidade, Qt::Key_End);
    QCOMPARE(unidade->currentText(), QDir::cleanPath(outro.path()));
    // The certificate box appears only in RecNet mode, once the other folder has been chosen.
    QCOMPARE(digital->isVisible(), recNet);
    if (recNet)
        marca(digital);
    QTest::mouseClick(filho<QPushButton>(janela, "cmdOk"), Qt::LeftButton);
    QCOMPARE(f.apresentador.codigos(), codigos);
    // The window's boxes carry its title; the library's answer the transmission's.
    QCOMPARE(f.apresentador.mostradas.first().titulo,
             modo < 0 ? janela.windowTitle() : QStringLiteral("Transmitir via Internet"));
    if (codigos == QStringList{"000240"})
        QCOMPARE(f.apresentador.mostradas.first().texto,
                 f.mensagens.Mensagem(QStringLiteral("000240"), Estilo::Ok,
                                      {QFileInfo(nomeDec).completeBaseName().toUpper() + QStringLiteral(".REC")},
                                      QStringLiteral("VP"))
                     .texto);
    // The window stays open only after 000210; every other outcome closes it.
    QCOMPARE(janela.isVisible(), codigos == QStringList{"000210"});
    if (modo < 0)
        QVERIFY(f.biblioteca.chamadas.isEmpty());
    else
        QCOMPARE(f.biblioteca.chamadas, (QList<QPair<QString, int>>{{nomeDec, modo}}));
}

QTEST_MAIN(TstTransmissao)
#include "tst_transmissao.moc"
