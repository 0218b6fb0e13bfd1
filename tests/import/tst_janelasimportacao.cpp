/*
 * Keyboard-driven tests of the import window frmImportar and the error list frmErroImportacao.
 * Importar builds a test program whose file chooser answers the "Origem dos Dados" title with a
 * temporary folder, so picking "Outra pasta..." lands there. NaJanelaModal schedules an action on
 * the modal a blocking step opens, SemJanelaModal closes unexpected modals so a test fails instead
 * of hanging, and UltimaPintura records the progress bar's value at its last paint. The error-list
 * tests insert ERRO rows directly and open frmErroImportacao over them.
 */
#include "ArquivosImportacao.h"
#include "ImpressaoErrosImportacao.h"
#include "MotorRecusa.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "frmErroImportacao.h"
#include "frmImportar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

// The import window and the error window, driven by keys as a user does.
class TstJanelasImportacao : public QObject {
    Q_OBJECT
private slots:
    void abreNaRaizDoPrograma();
    void navegaPorTeclas();
    void arquivoETexto();
    void lugarQueSumiu_data();
    void lugarQueSumiu();
    void escapeCancela();
    void importaComErro_data();
    void importaComErro();
    void importaArquivoValido();
    void nomeForaDaPasta();
    void listaDeErros();
    void severidade_data();
    void severidade();
    void imprimeLista();
};

namespace {

// The key the chooser's canned answer is stored under; lugarQueSumiu and nomeForaDaPasta replace
// the answer under the same key.
const QString TituloOrigem = QStringLiteral("Origem dos Dados");

struct Importar {
    // A test program whose presenter can run a conserta action when a message is shown, as
    // lugarQueSumiu does.
    ProgramaTesteCom<ApresentadorQueConserta> p;
    QTemporaryDir origem;
    // Members are destroyed in reverse order, so the window goes before its source folder and the
    // program state it refers to.
    std::unique_ptr<frmImportar> janela;

    // The window opens on the root of the volume holding PastaPrograma, as abreNaRaizDoPrograma
    // checks.
    Importar()
    {
        p.estado.PastaPrograma = p.bt.pasta();
        p.estado.AnoExercicio = QStringLiteral("2016");
        p.servicos.arquivos.respostas[TituloOrigem] = origem.path();
    }

    // Creates the parent folders first, so a name like "sub/dentro.orx" works, and leaves an empty
    // file. A failed QVERIFY only returns from this helper.
    void cria(const QString& nome) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(origem.filePath(nome)).path()));
        QFile f(origem.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void abre()
    {
        // The last ContextoJanela member is left null for every window in these tests.
        janela = std::make_unique<frmImportar>(ContextoJanela{p.estado, p.mensagens, p.servicos, nullptr});
        janela->show();
        // Keys and mnemonics reach only the active window, so the steps that follow wait for it.
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    }

    template <typename T>
    T* w(const char* nome) const
    {
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }

    // "Outra pasta..." by keys: the place list by its mnemonic, then its last item.
    void escolheOrigem()
    {
        // Alt+U is the place list's mnemonic. End selects its last item, "Outra pasta...", which
        // asks the chooser and gets origem back.
        QTest::keyClick(janela.get(), Qt::Key_U, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w<QComboBox>("DrvDrive"));
        QTest::keyClick(w<QComboBox>("DrvDrive"), Qt::Key_End);
        // pastaAtual always ends with a slash, e.g. "/tmp/x/".
        QCOMPARE(janela->pastaAtual(), origem.path() + '/');
    }

    // The first file of the list, by keys.
    void escolhePrimeiroArquivo()
    {
        auto* lista = w<QListWidget>("lstArquivos");
        lista->setFocus();
        // Home selects the first file and Return chooses it, as a user would.
        QTest::keyClick(lista, Qt::Key_Home);
        QTest::keyClick(lista, Qt::Key_Return);
    }

    QStringList arquivos() const
    {
        QStringList nomes;
        auto* lista = w<QListWidget>("lstArquivos");
        for (int i = 0; i < lista->count(); ++i)
            nomes << lista->item(i)->text();
        return nomes;
    }

    int errosGravados()
    {
        QSqlQuery q(p.bt.banco());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ERRO"));
        // -1 marks a failed query, distinct from a count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// The value a progress bar showed when it was last painted.
class UltimaPintura : public QObject {
public:
    // Only watches the bar: the filter is installed on it, and the bar stays owned by its window.
    explicit UltimaPintura(QProgressBar* barra) : m_barra(barra) { barra->installEventFilter(this); }
    int valor = -1;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // The value is read as the paint event arrives, before the bar draws it.
        if (evento->type() == QEvent::Paint)
            valor = m_barra->value();
        // Returning false lets the bar paint as usual.
        return false;
    }

private:
    QProgressBar* m_barra;
};

// Runs acao on the modal window that the next step opens.
void NaJanelaModal(const std::function<void(QWidget*)>& acao)
{
    // The zero-delay timer fires once the next step's modal loop runs, so this must be called
    // before that step; importaComErro calls it before pressing OK. A failed QVERIFY returns only
    // from the lambda.
    QTimer::singleShot(0, [acao] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        // Mnemonics reach only the active window.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        acao(modal);
    });
}

// Closes any modal window opened while it lives, keeping its title: a step
// that should open none fails its test instead of waiting for a person.
class SemJanelaModal {
public:
    // Polls every 50 ms for as long as the object lives; importaArquivoValido expects the titles
    // list to stay empty.
    SemJanelaModal()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_titulos << modal->windowTitle();
                modal->close();
            }
        });
        m_relogio.start(50);
    }
    QStringList titulos() const { return m_titulos; }

private:
    QTimer m_relogio;
    QStringList m_titulos;
};

// The seven values bind in column order; a failed insert reports the SQL error text.
void insereErro(const QSqlDatabase& banco, const QStringList& valores)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("INSERT INTO ERRO (Co_Sequencia, No_Pasta, NO_FICHA, Nu_Ficha, NO_CREDITO, In_Mensagem, "
                             "No_Mensagem) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QString& v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// "06/2016" appears as PanMofgPend; the empty fourth member makes Pandatapend read "Normal" (see
// listaDeErros).
CabecalhoErrosLista cabecalho()
{
    return {"11.222.333/0001-81", "06/2016", "JUNHO 2016", "", "EMPRESA"};
}

// A cell's display text.
QString celula(const QTableView* grade, int linha, int coluna)
{
    return grade->model()->index(linha, coluna).data().toString();
}

} // namespace

void TstJanelasImportacao::abreNaRaizDoPrograma()
{
    Importar t;
    t.abre();
    auto* lugares = t.w<QComboBox>("DrvDrive");
    const QString raiz = QStorageInfo(t.p.bt.pasta()).rootPath();
    QCOMPARE(lugares->currentText(), raiz);
    QCOMPARE(lugares->itemText(lugares->count() - 1), QStringLiteral("Outra pasta..."));
    // A root such as "/" already ends with a slash; otherwise one is added to match pastaAtual.
    QCOMPARE(t.janela->pastaAtual(), raiz.endsWith('/') ? raiz : raiz + '/');
    QCOMPARE(t.janela->windowTitle(), QStringLiteral("Importar Declaração"));
    // OK stays disabled until a file name is chosen.
    QVERIFY(!t.w<QPushButton>("cmdOk")->isEnabled());
    QVERIFY(t.w<QFrame>("fraDeclaracao")->isHidden());
    QVERIFY(t.w<QLabel>("Label1")->isVisible());
    QVERIFY(t.w<QGroupBox>("Frame1")->isVisible());
}

// Places, folders and files: a lower-case tavomensal.txt is listed, Enter
// in the folder list opens the folder under the cursor, and a chooser left
// without answer keeps the place.
void TstJanelasImportacao::navegaPorTeclas()
{
    Importar t;
    for (const char* nome : {"tavomensal.txt", "leiame.txt", "outra.DEC", "sub/dentro.orx"})
        t.cria(QString::fromLatin1(nome));
    t.abre();
    t.escolheOrigem();
    // leiame.txt is left out while outra.DEC and lower-case tavomensal.txt are listed, in name
    // order; dentro.orx sits in the subfolder.
    QCOMPARE(t.arquivos(), (QStringList{"outra.DEC", "tavomensal.txt"}));

    auto* pastas = t.w<QTreeWidget>("DirDiretorio");
    // Alt+D focuses the folder tree, whose current item is the source folder; Down moves to "sub".
    QTest::keyClick(t.janela.get(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), pastas);
    QCOMPARE(pastas->currentItem()->text(0), t.origem.path());
    QTest::keyClick(pastas, Qt::Key_Down);
    QCOMPARE(pastas->currentItem()->text(0), QStringLiteral("sub"));
    QTest::keyClick(pastas, Qt::Key_Return);
    QCOMPARE(t.janela->pastaAtual(), t.origem.path() + QStringLiteral("/sub/"));
    QCOMPARE(t.arquivos(), QStringList{"dentro.orx"});
    QVERIFY(t.janela->isVisible());

    // Up returns to the source folder's item, and Return opens it again.
    QTest::keyClick(pastas, Qt::Key_Up);
    QTest::keyClick(pastas, Qt::Key_Return);
    QCOMPARE(t.janela->pastaAtual(), t.origem.path() + '/');

    // With no canned answer, choosing "Outra pasta..." again leaves both the index and the folder
    // as they were.
    t.p.servicos.arquivos.respostas.clear();
    auto* lugares = t.w<QComboBox>("DrvDrive");
    const int antes = lugares->currentIndex();
    lugares->setFocus();
    QTest::keyClick(lugares, Qt::Key_End);
    QCOMPARE(lugares->currentIndex(), antes);
    QCOMPARE(t.janela->pastaAtual(), t.origem.path() + '/');
}

// A file chosen by Enter fills the name, enables OK and moves there; an
// emptied name disables OK; Escape in the name is ignored.
void TstJanelasImportacao::arquivoETexto()
{
    Importar t;
    t.cria(QStringLiteral("tavomensal.txt"));
    t.abre();
    t.escolheOrigem();
    t.escolhePrimeiroArquivo();
    auto* nome = t.w<QLineEdit>("Text1");
    auto* ok = t.w<QPushButton>("cmdOk");
    QCOMPARE(nome->text(), QStringLiteral("tavomensal.txt"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ok);

    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_End);
    // Fourteen backspaces, the length of "tavomensal.txt" (10 letters plus ".txt"), empty the
    // name.
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(nome, Qt::Key_Backspace);
    QVERIFY(nome->text().isEmpty());
    QVERIFY(!ok->isEnabled());
    // A name of only blanks counts as empty and keeps OK disabled.
    QTest::keyClicks(nome, QStringLiteral("   "));
    QVERIFY(!ok->isEnabled());
    // Escape in the name field does not close the window.
    QTest::keyClick(nome, Qt::Key_Escape);
    QVERIFY(t.janela->isVisible());
    QTest::keyClicks(nome, QStringLiteral("x.dec"));
    QVERIFY(ok->isEnabled());
    // Return in the name field moves the focus to OK.
    QTest::keyClick(nome, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ok);
}

void TstJanelasImportacao::lugarQueSumiu_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("volta");
    // Stored as int because the presenter's default answer is compared as an int.
    QTest::newRow("repetir, de volta") << int(Resposta::Repetir) << true;
    QTest::newRow("ok, primeiro lugar") << int(Resposta::Ok) << false;
}

// A place taken away (a volume removed) is a drive not ready: retried, it
// is used once back; otherwise the list returns to the first place.
void TstJanelasImportacao::lugarQueSumiu()
{
    QFETCH(int, resposta);
    QFETCH(bool, volta);
    Importar t;
    const QString pasta = t.origem.filePath(QStringLiteral("volume"));
    QVERIFY(QDir().mkpath(pasta));
    t.p.servicos.arquivos.respostas[TituloOrigem] = pasta;
    t.abre();
    auto* lugares = t.w<QComboBox>("DrvDrive");
    lugares->setFocus();
    // End adds the chooser's folder as a place, and its index is kept. Home goes back to the first
    // place before the folder is removed.
    QTest::keyClick(lugares, Qt::Key_End);
    const int indice = lugares->currentIndex();
    QCOMPARE(lugares->currentText(), pasta);
    QTest::keyClick(lugares, Qt::Key_Home);
    QVERIFY(QDir(pasta).removeRecursively());

    t.p.apresentador.respostaPadrao = resposta;
    // Answering the not-ready message recreates the folder, so Repetir finds it on retry.
    t.p.apresentador.conserta = [&] { QDir().mkpath(pasta); };
    // Walking Down to the removed place shows exactly one message. Repetir keeps that place; Ok
    // returns to index 0 and the first place's text.
    for (int i = 0; i < indice; ++i)
        QTest::keyClick(lugares, Qt::Key_Down);
    QCOMPARE(t.p.apresentador.mostradas.size(), 1);
    QCOMPARE(lugares->currentIndex(), volta ? indice : 0);
    QCOMPARE(t.janela->pastaAtual(), volta ? pasta + '/' : lugares->itemText(0));
}

void TstJanelasImportacao::escapeCancela()
{
    Importar t;
    // Set to a non-zero id to see that cancelling clears it to 0.
    t.p.estado.DeclaracaoAtual.IdDeclaracao = 7;
    t.abre();
    // Escape anywhere in the window rejects the dialog.
    QTest::keyClick(t.w<QTreeWidget>("DirDiretorio"), Qt::Key_Escape);
    QVERIFY(!t.janela->isVisible());
    QCOMPARE(t.janela->result(), int(QDialog::Rejected));
    QCOMPARE(t.p.estado.DeclaracaoAtual.IdDeclaracao, 0);
}

void TstJanelasImportacao::importaComErro_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("cnpj");
    // Each row gives the line and position to change, the new text, and the expected sequence,
    // record-type prefix, field prefix and CNPJ panel. The CNPJ is empty for the header, since
    // nothing identifies the company yet.
    QTest::newRow("header de 2013") << 0 << 13 << "2013" << "000001" << "TAVOM\nHeader da Declaração" << "Campo 04"
                                    << "";
    QTest::newRow("R01 de julho de 2014") << 1 << 18 << "201407" << "000002" << "R01\n" << "Campo 03"
                                          << "11.222.333/0001-81";
}

// A file refused at its header or R01: the error window lists the row with
// the identification read so far, and closing it empties ERRO.
void TstJanelasImportacao::importaComErro()
{
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(QString, texto);
    QFETCH(QString, registro);
    QFETCH(QString, tipo);
    QFETCH(QString, campo);
    QFETCH(QString, cnpj);
    Importar t;
    ArquivoTeste arquivo;
    arquivo.troca(linha, posicao, texto);
    arquivo.grava(t.origem.path(), QStringLiteral("tavomensal.txt"));
    t.abre();
    t.escolheOrigem();
    t.escolhePrimeiroArquivo();

    // What the error window showed, read before it is closed by its keys.
    QString titulo;
    QStringList paineis;
    QStringList linhas;
    // Collects the title, the three panels and every grid cell row by row; Alt+F then closes
    // whichever modal opened.
    NaJanelaModal([&](QWidget* modal) {
        if (auto* erros = qobject_cast<frmErroImportacao*>(modal)) {
            titulo = erros->windowTitle();
            for (const char* nome : {"PanCgcPend", "PanErro0", "PanErro1"})
                paineis << erros->findChild<QLabel*>(nome)->text();
            const auto* grade = erros->findChild<QTableView*>("TDBGrid1");
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                for (int c = 0; c < grade->model()->columnCount(); ++c)
                    linhas << celula(grade, i, c);
        }
        QTest::keyClick(modal, Qt::Key_F, Qt::AltModifier);
    });
    QTest::keyClick(t.w<QPushButton>("cmdOk"), Qt::Key_Return);
    QCOMPARE(titulo, QStringLiteral("Relação de Pendências da Importação"));
    QVERIFY(!linhas.isEmpty());
    // The grid has five columns, so the error count is the cell count divided by 5.
    QCOMPARE(paineis, (QStringList{cnpj, QStringLiteral("Erros - %1").arg(linhas.size() / 5), "Avisos - 0"}));
    bool achada = false;
    // Scans five cells at a time: sequence, record type, "ERRO", field, and a non-empty
    // description.
    for (qsizetype i = 0; i + 4 < linhas.size(); i += 5)
        achada = achada
            || (linhas[i] == registro && linhas[i + 1].startsWith(tipo) && linhas[i + 2] == QLatin1String("ERRO")
                && linhas[i + 3].startsWith(campo) && !linhas[i + 4].isEmpty());
    QVERIFY2(achada, qPrintable(linhas.join('|')));
    // Closing the error window leaves ERRO empty.
    QCOMPARE(t.errosGravados(), 0);
    QVERIFY(t.w<QFrame>("fraDeclaracao")->isHidden());
    QVERIFY(t.w<QGroupBox>("Frame1")->isVisible());
    QVERIFY(t.w<QPushButton>("cmdCancelar")->isEnabled());
    QVERIFY(t.w<QPushButton>("cmdOk")->isEnabled());
    QCOMPARE(t.w<QLabel>("lblCGC")->text(), cnpj);
    // The record counter shows every line of the file even though the import was refused at its
    // first lines.
    QCOMPARE(t.w<QLabel>("lblSeqReg1")->text(), QString::number(arquivo.linhas.size()));
    QSqlQuery q(t.p.bt.banco());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

// A good file is stored; the counters followed the run to its last record.
// The window stays on the chosen folder, ready for its next file: its list is
// read again and Ok follows the name still chosen.
void TstJanelasImportacao::importaArquivoValido()
{
    Importar t;
    const ArquivoTeste arquivo;
    // An upper-case name is listed too. outra.dec is written after the list was read and appears
    // only when the import reads the folder again.
    arquivo.grava(t.origem.path(), QStringLiteral("TAVOMENSAL.TXT"));
    t.abre();
    t.escolheOrigem();
    const int origem = t.w<QComboBox>("DrvDrive")->currentIndex();
    t.escolhePrimeiroArquivo();
    arquivo.grava(t.origem.path(), QStringLiteral("outra.dec"));
    // Created before OK so any modal opened by the import is closed and its title recorded.
    SemJanelaModal semModal;
    auto* barra = t.w<QProgressBar>("ProgressBar1");
    const UltimaPintura pintura(barra);
    QTest::keyClick(t.w<QPushButton>("cmdOk"), Qt::Key_Return);
    QCOMPARE(semModal.titulos(), QStringList());
    QCOMPARE(t.p.apresentador.codigos(), QStringList{"990040"});
    // The closing message stands over the panel: it shows the run at its end,
    // though the receipt's lines after the trailer count in the estimate.
    QCOMPARE(barra->value(), barra->maximum());
    QCOMPARE(pintura.valor, barra->maximum());
    QCOMPARE(t.errosGravados(), 0);
    QSqlQuery q(t.p.bt.banco());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao = 0")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(t.w<QLabel>("lblNome")->text().isEmpty(), false);
    // The bar's maximum is the file's line count, and the counter reaches the same number.
    QCOMPARE(barra->maximum(), arquivo.linhas.size());
    QCOMPARE(t.w<QLabel>("lblSeqReg1")->text(), QString::number(arquivo.linhas.size()));
    QVERIFY(t.w<QLabel>("lblSeqReg3")->text().toInt() > 2);
    QCOMPARE(t.w<QComboBox>("DrvDrive")->currentIndex(), origem);
    QCOMPARE(t.janela->pastaAtual(), t.origem.path() + '/');
    QCOMPARE(t.arquivos(), (QStringList{"TAVOMENSAL.TXT", "outra.dec"}));
    QCOMPARE(t.w<QLineEdit>("Text1")->text(), QStringLiteral("TAVOMENSAL.TXT"));
    QVERIFY(t.w<QPushButton>("cmdOk")->isEnabled());
    // A finished import leaves no current declaration selected.
    QCOMPARE(t.p.estado.DeclaracaoAtual.IdDeclaracao, 0);
}

void TstJanelasImportacao::nomeForaDaPasta()
{
    Importar t;
    t.cria(QStringLiteral("dentro/a.txt"));
    ArquivoTeste().grava(t.origem.path(), QStringLiteral("fora.dec"));
    // The chooser answers with "dentro", so "../fora.dec" names a file outside the chosen folder.
    // It is refused with 990053 and nothing is stored, although the file itself is valid.
    t.p.servicos.arquivos.respostas[TituloOrigem] = t.origem.filePath(QStringLiteral("dentro"));
    t.abre();
    QTest::keyClick(t.janela.get(), Qt::Key_U, Qt::AltModifier);
    QTest::keyClick(t.w<QComboBox>("DrvDrive"), Qt::Key_End);
    auto* nome = t.w<QLineEdit>("Text1");
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("../fora.dec"));
    QTest::keyClick(nome, Qt::Key_Return);
    QTest::keyClick(t.w<QPushButton>("cmdOk"), Qt::Key_Return);
    QCOMPARE(t.p.apresentador.codigos(), QStringList{"990053"});
    QSqlQuery q(t.p.bt.banco());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

// The grid in the order of the field number, the counts, and "Normal" for
// a situation without name; Escape closes and empties ERRO.
void TstJanelasImportacao::listaDeErros()
{
    ProgramaTeste p;
    const QSqlDatabase& banco = p.bt.banco();
    // Three rows with field numbers 7, 10 and 0 and In_Mensagem 2, 4 and 3, inserted out of order
    // to test the grid's sort.
    insereErro(banco, {"000012", "R12", "Pagamento", "7", "Campo 07 \r\nValor", "2", "Valor inválido."});
    insereErro(banco, {"000003", "R02", "Dados", "10", "Campo 10 \r\nNome", "4", "Confira o nome."});
    insereErro(banco, {"000001", "TAVOM", "Header da Declaração", "0", "", "3", "Header inválido."});
    frmErroImportacao janela({p.estado, p.mensagens, p.servicos, nullptr}, cabecalho());
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QCOMPARE(janela.findChild<QLabel*>("PanMofgPend")->text(), QStringLiteral("06/2016"));
    QCOMPARE(janela.findChild<QLabel*>("Pandatapend")->text(), QStringLiteral("Normal"));
    QCOMPARE(janela.findChild<QLabel*>("PanErro0")->text(), QStringLiteral("Erros - 1"));
    QCOMPARE(janela.findChild<QLabel*>("PanErro1")->text(), QStringLiteral("Avisos - 1"));
    auto* grade = janela.findChild<QTableView*>("TDBGrid1");
    // The description header keeps its trailing space.
    QCOMPARE(grade->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Descrição "));
    QStringList ordem;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        ordem << celula(grade, i, 0) + ':' + celula(grade, i, 2);
    QCOMPARE(ordem, (QStringList{"000001:ERRO", "000012:ERRO", "000003:AVISO"}));
    // The field text keeps its embedded CRLF as stored.
    QCOMPARE(celula(grade, 1, 3), QStringLiteral("Campo 07 \r\nValor"));
    QTest::keyClick(grade, Qt::Key_Escape);
    QVERIFY(!janela.isVisible());
    QSqlQuery q(banco);
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM ERRO")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void TstJanelasImportacao::severidade_data()
{
    // In_Mensagem 2 and 3 read "ERRO"; 1, 4 and 5 read "AVISO".
    QTest::addColumn<QString>("inMensagem");
    QTest::addColumn<QString>("palavra");
    QTest::newRow("1") << "1" << "AVISO";
    QTest::newRow("2") << "2" << "ERRO";
    QTest::newRow("3") << "3" << "ERRO";
    QTest::newRow("4") << "4" << "AVISO";
    QTest::newRow("5") << "5" << "AVISO";
}

void TstJanelasImportacao::severidade()
{
    QFETCH(QString, inMensagem);
    QFETCH(QString, palavra);
    ProgramaTeste p;
    insereErro(p.bt.banco(), {"000002", "R01", "Dados Iniciais", "3", "", inMensagem, "Texto."});
    ModeloErrosImportacao modelo;
    // An invalid result from carrega means no error was reported.
    QVERIFY(!modelo.carrega(p.bt.banco()).isValid());
    QCOMPARE(modelo.index(0, ModeloErrosImportacao::Definicao).data().toString(), palavra);
}

// Imprimir without a printer says 990401; with one the list reaches it.
void TstJanelasImportacao::imprimeLista()
{
    ProgramaTeste p;
    insereErro(p.bt.banco(), {"000012", "R12", "Pagamento", "7", "Campo 07 \r\nValor", "2", "Valor inválido."});
    frmErroImportacao janela({p.estado, p.mensagens, p.servicos, nullptr}, cabecalho());
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    auto* imprimir = janela.findChild<QPushButton*>("CmdImprimir");
    imprimir->setFocus();
    // Without a printer only the critical message 990401 appears and nothing is printed.
    p.servicos.impressora.existe = false;
    QTest::keyClick(imprimir, Qt::Key_Space);
    QCOMPARE(p.apresentador.codigos(), QStringList{"990401"});
    QCOMPARE(p.apresentador.mostradas[0].estilo, Estilo::Critico);
    QCOMPARE(p.servicos.impressora.documentos, 0);

    // With a printer no new message is added, and one document starting with a PDF header reaches
    // the printer.
    p.servicos.impressora.existe = true;
    QTest::keyClick(imprimir, Qt::Key_Space);
    QCOMPARE(p.apresentador.codigos(), QStringList{"990401"});
    QCOMPARE(p.servicos.impressora.documentos, 1);
    QVERIFY(p.servicos.impressora.documento().startsWith("%PDF"));
}

// Widgets are shown, so a full QApplication is created.
QTEST_MAIN(TstJanelasImportacao)
#include "tst_janelasimportacao.moc"
