/*
 * Tests the help built into the program. Each test builds an Ajuda from the help file the build
 * produces, with a cache collection in its own temporary folder, so no test sees another test's
 * cache. Most checks go through Ajuda directly: pagina maps a context number to a URL, conteudo
 * reads that page, and motor exposes the Qt help engine for search and keywords. Others drive
 * JanelaAjuda as a real window. CodigosDaVerificacao finds the pendency codes the verification can
 * raise by matching six-digit string literals in its sources against the message catalogue.
 */
#include "Ajuda.h"
#include "ContextosAjuda.h"
#include "JanelaAjuda.h"

#include <QDialog>
#include <QDirIterator>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace {

const QString ArquivoAjuda = QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/TAVOMensal36.qch");

// Codes of the catalogue named in the verification's rule files: the
// pendencies it can raise (its windows and its command are left out).
QStringList CodigosDaVerificacao()
{
    QSet<QString> catalogo;
    QFile arquivo(QStringLiteral(TAVO_TESTS_DIR "/../data/rows/CB_MENSAGENS.tsv"));
    // A file that cannot be opened yields an empty list, which the caller's size check then fails.
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QByteArray& linha : arquivo.readAll().split('\n'))
        catalogo.insert(QString::fromUtf8(linha.left(6)));
    // Matches a quoted six-digit literal such as "001745" and captures just the digits.
    static const QRegularExpression literal(QStringLiteral("\"(\\d{6})\""));
    QSet<QString> codigos;
    QDirIterator fontes(QStringLiteral(TAVO_TESTS_DIR "/../src/verification"), {QStringLiteral("*.cpp")});
    while (fontes.hasNext()) {
        const QString caminho = fontes.next();
        const QString nome = fontes.fileName();
        // Sources whose names start with frm or Registro are skipped, so their literals are not
        // counted.
        if (nome.startsWith(QLatin1String("frm")) || nome.startsWith(QLatin1String("Registro")))
            continue;
        QFile fonte(caminho);
        if (!fonte.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        for (auto it = literal.globalMatch(QString::fromUtf8(fonte.readAll())); it.hasNext();) {
            const QString codigo = it.next().captured(1);
            // Only literals that are catalogue codes count; any other six-digit string in the
            // sources is ignored.
            if (catalogo.contains(codigo))
                codigos.insert(codigo);
        }
    }
    QStringList lista(codigos.begin(), codigos.end());
    // Sorting keeps the order stable, so a failure lists the missing codes the same way every run.
    lista.sort();
    return lista;
}

} // namespace

class TesteAjuda : public QObject {
    Q_OBJECT

private slots:
    void paginaDoContexto_data()
    {
        QTest::addColumn<int>("contexto");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("conteúdo") << 0 << "indice.html";
        QTest::newRow("importação") << 7 << "importacao.html";
        QTest::newRow("navegação e impressora") << 8 << "navegacao.html";
        QTest::newRow("cadastro") << 1003 << "cadastro.html";
        QTest::newRow("débitos") << 1004 << "debitos.html";
        QTest::newRow("trimestre anterior") << 1005 << "trimestre.html";
        QTest::newRow("resumo") << 1007 << "resumo.html";
        QTest::newRow("transmissão") << 6007 << "transmissao.html";
        QTest::newRow("recibo") << 58 << "recibo.html";
        QTest::newRow("cópia de segurança") << 1010 << "copia.html";
        QTest::newRow("restauração") << 1011 << "restauracao.html";
        QTest::newRow("demonstrativo de quotas") << 312 << "demonstrativo_quotas.html";
        // An unknown context falls back to the contents page, the same page as context 0.
        QTest::newRow("desconhecido") << 4242 << "indice.html";
    }
    void paginaDoContexto()
    {
        QFETCH(int, contexto);
        QFETCH(QString, pagina);
        QTemporaryDir cache;
        // The cache collection lives in a temporary directory that is removed when the test ends.
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        QVERIFY(ajuda.valida());
        const QUrl url = ajuda.pagina(contexto);
        QCOMPARE(url.fileName(), pagina);
        QVERIFY(ajuda.conteudo(url).contains("<h1>"));
    }

    // The pages' headings take their colour from the style sheet in the help file.
    void estiloDasPaginas_data() { paginaDoContexto_data(); }
    void estiloDasPaginas()
    {
        QFETCH(int, contexto);
        QTemporaryDir cache;
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        JanelaAjuda janela(ajuda);
        janela.mostra(contexto);
        const QTextDocument* pagina = janela.findChild<QTextBrowser*>()->document();
        QTextBlock titulo = pagina->begin();
        // Walks the blocks to the first level-1 heading, then compares the colour of its first
        // fragment.
        while (titulo.isValid() && titulo.blockFormat().headingLevel() != 1)
            titulo = titulo.next();
        QVERIFY(titulo.isValid());
        QCOMPARE(titulo.begin().fragment().charFormat().foreground().color(), QColor(0x1f, 0x3f, 0x77));
    }

    // Help asked for from a modal box must not be blocked by it; asked for
    // later from the main window it is an ordinary window again.
    void sobreJanelaModal()
    {
        QTemporaryDir cache;
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        QWidget principal;
        JanelaAjuda janela(ajuda, &principal);
        principal.show();
        QDialog caixa(&principal);
        bool modal = false;
        // The timer fires inside caixa.exec()'s event loop while the box is modal. The help window
        // shown there must itself become the active modal widget, or the box would block it.
        QTimer::singleShot(0, &caixa, [&] {
            janela.mostra(0);
            modal = QApplication::activeModalWidget() == &janela;
            janela.close();
            caixa.reject();
        });
        caixa.exec();
        QVERIFY(modal);
        // Shown again with no modal box open, the window goes back to being non-modal.
        janela.mostra(0);
        QCOMPARE(janela.windowModality(), Qt::NonModal);
        QVERIFY(janela.isVisible());
    }

    // Every pendency code the verification can raise has its explanation,
    // which F1 on a row of the pendency list opens.
    void explicacaoDeCadaPendencia()
    {
        const QStringList codigos = CodigosDaVerificacao();
        // The lower bound catches a scan that found nothing; 001745 is one code that must be
        // found.
        QVERIFY(codigos.size() > 200);
        QVERIFY(codigos.contains(QStringLiteral("001745")));
        QTemporaryDir cache;
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        QStringList semExplicacao;
        for (const QString& codigo : codigos) {
            // A code counts as explained only if it opens a page named pendencias_… at anchor
            // p<code>, and that page holds an element with that id.
            const QUrl url = ajuda.pagina(ContextoAjuda::Pendencia(codigo));
            if (!url.fileName().startsWith(QLatin1String("pendencias_")) || url.fragment() != 'p' + codigo
                || !ajuda.conteudo(url).contains(QStringLiteral("id=\"p%1\"").arg(codigo).toUtf8()))
                semExplicacao << codigo;
        }
        QVERIFY2(semExplicacao.isEmpty(), qPrintable("no explanation: " + semExplicacao.join(' ')));
    }

    // The search finds a word typed with or without its accents.
    void pesquisaSemAcentos_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("compensação") << QStringLiteral("compensação") << QStringLiteral("compensacoes.html");
        QTest::newRow("compensacao") << QStringLiteral("compensacao") << QStringLiteral("compensacoes.html");
        QTest::newRow("debito") << QStringLiteral("debito") << QStringLiteral("valor_debito.html");
    }
    void pesquisaSemAcentos()
    {
        QFETCH(QString, palavra);
        QFETCH(QString, pagina);
        QTemporaryDir cache;
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        QHelpSearchEngine* pesquisa = ajuda.motor().searchEngine();
        // The words are indexed in the background, as the help window asks.
        pesquisa->scheduleIndexDocumentation();
        QStringList paginas;
        const auto acha = [&] {
            // The spy is created before search(), so a searchingFinished signal emitted quickly is
            // not missed.
            QSignalSpy pesquisado(pesquisa, &QHelpSearchEngine::searchingFinished);
            pesquisa->search(palavra);
            pesquisado.wait(10000);
            paginas.clear();
            for (const QHelpSearchResult& r : pesquisa->searchResults(0, pesquisa->searchResultCount()))
                paginas << r.url().fileName();
            return paginas.contains(pagina);
        };
        // Indexing runs in the background, so the search is retried until the page turns up or 60
        // seconds pass. On failure, the pages that were found are printed.
        QTRY_VERIFY2_WITH_TIMEOUT(acha(), qPrintable(paginas.join(' ')), 60000);
    }

    // Each keyword of the index also stands without its accents.
    void indiceSemAcentos()
    {
        QTemporaryDir cache;
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        const QList<QHelpLink> comAcento = ajuda.motor().documentsForKeyword(QStringLiteral("Compensação"));
        QCOMPARE(comAcento.size(), 1);
        QCOMPARE(comAcento.first().url.fileName(), QStringLiteral("compensacoes.html"));
        // value(0) gives an empty link when the unaccented keyword finds nothing, so the
        // comparison fails instead of indexing past the end.
        QCOMPARE(ajuda.motor().documentsForKeyword(QStringLiteral("Compensacao")).value(0).url, comAcento.first().url);
    }

    void escapeFechaAJanela()
    {
        QTemporaryDir cache;
        const Ajuda ajuda(ArquivoAjuda, cache.filePath(QStringLiteral("colecao.qhc")));
        JanelaAjuda janela(ajuda);
        janela.mostra(ContextoAjuda::Pendencias);
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.paginaAtual().fileName(), QStringLiteral("pendencias.html"));
        // The key goes to the focused child when there is one, as a real Escape would.
        QTest::keyClick(janela.focusWidget() ? janela.focusWidget() : &janela, Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
    }

    // The engine builds its contents and index in threads that read its
    // collection: closing the program while they run must not crash it.
    void fechaDuranteACarga()
    {
        QTemporaryDir pasta;
        for (int i = 0; i < 100; ++i) {
            // Each Ajuda is destroyed at the end of its iteration, just after processEvents has
            // started its threads. Repeating this 100 times makes a crash during teardown likely
            // to show.
            const Ajuda ajuda(ArquivoAjuda, pasta.filePath(QStringLiteral("c.qhc")));
            QVERIFY(ajuda.valida());
            QCoreApplication::processEvents(); // starts the threads
        }
    }

    void arquivoAusente()
    {
        QTemporaryDir pasta;
        // Nothing is written to the temporary folder, so the help file is absent.
        const Ajuda ajuda(pasta.filePath(QStringLiteral("TAVOMensal36.qch")), pasta.filePath(QStringLiteral("c.qhc")));
        QVERIFY(!ajuda.valida());
        // A missing file gives an empty URL, even for the contents page.
        QVERIFY(ajuda.pagina(0).isEmpty());
    }
};

QTEST_MAIN(TesteAjuda)
#include "tst_ajuda.moc"
