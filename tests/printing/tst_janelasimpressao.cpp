/*
 * Tests of the print progress windows, the code-table command, the painting printer's page bounds
 * and the print preview. A report is a callable that takes an ObjetoImpressora. Windows run it
 * through Imprime, which returns false when the run is cancelled or fails. Each test then checks
 * the lines counted by the report, the test printer's document, whether the PDF file exists and
 * the messages recorded by apresentador. Real PDFs are read back with the external pdftotext and
 * pdffonts tools.
 */
#include "ImpressoraPintada.h"
#include "ImpressoraQt.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "RegistroImpressao.h"
#include "VisualizaImpressao.h"
#include "frmImprimir.h"
#include "frmMsgImpressao.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// The print windows and the code-table command through the printer seam:
// captions, Cancel, printer errors, no printer, and a real PDF read back.
class TstJanelasImpressao : public QObject {
    Q_OBJECT
private slots:
    void janelas_data();
    void janelas();
    void cancelarNaoDeixaDocumento();
    void arquivoSemGravacaoEhErroDaImpressora();
    void tabelaSemImpressora();
    void tabelaEmPdf();
    void nadaAbaixoDaAreaImpressa();
    void visualizacaoRodaORelatorio();
};

namespace {

// The real printer on a PDF file whose name the chooser gives.
struct ImpressoraPdf {
    // The chooser answers the question titled "Imprimir em Arquivo PDF" with this path; servicos
    // is declared last so both members exist when it is built.
    explicit ImpressoraPdf(const QString& arquivo) { arquivos.respostas.insert("Imprimir em Arquivo PDF", arquivo); }
    ImpressoraQt impressora;
    EscolhaArquivosTeste arquivos;
    Servicos servicos{impressora, arquivos, [](const QString&) {}};
};

// A long report that stops when the document is cancelled.
Relatorio relatorioLongo(int& itens, const std::function<void(int)>& aCada)
{
    // itens is captured by reference so the caller sees the count. The loop checks
    // ImpressaoCancelada before each line and stops at 500. aCada gets the count after each line,
    // which lets the caller cancel at a chosen line.
    return [&itens, aCada](ObjetoImpressora& p) {
        while (!p.ImpressaoCancelada() && itens < 500) {
            p.Print(QStringLiteral("Linha %1").arg(++itens));
            aCada(itens);
        }
        // Fewer than 500 lines means the run was cancelled; a Print after that must not add
        // anything to the last page.
        if (itens < 500) {
            const qsizetype antes = p.paginas().last().size();
            p.Print(QStringLiteral("depois do cancelamento"));
            QCOMPARE(p.paginas().last().size(), antes);
        }
        // EndDoc is called even after a cancel.
        p.EndDoc();
    };
}

} // namespace

void TstJanelasImpressao::janelas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("botao");

    // Type 0 stands for frmMsgImpressao; the other numbers are cast to TipoImpressao. The cancel
    // button's name differs in case between the two window classes.
    QTest::newRow("pendencias") << 1 << "Impressão de Pendências" << "CmdCancela";
    QTest::newRow("recibo") << 2 << "Impressão do Recibo" << "CmdCancela";
    QTest::newRow("erros de importacao") << 3 << "Impressão de Pendências" << "CmdCancela";
    QTest::newRow("declaracao") << 0 << "Impressão da declaração" << "cmdCancela";
}

void TstJanelasImpressao::janelas()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, botao);

    ProgramaTeste t;
    const ContextoJanela contexto{t.estado, t.mensagens, t.servicos, nullptr};
    std::unique_ptr<JanelaImpressao> janela;
    if (tipo == 0)
        janela = std::make_unique<frmMsgImpressao>(contexto);
    else
        janela = std::make_unique<frmImprimir>(static_cast<TipoImpressao>(tipo), contexto);
    QCOMPARE(janela->windowTitle(), titulo);
    auto* cancela = janela->findChild<QPushButton*>(botao);
    QVERIFY(cancela);
    QCOMPARE(cancela->text(), QStringLiteral("&Cancelar"));
    QVERIFY(janela->findChild<QLabel*>());
    QCOMPARE(janela->findChild<QLabel*>()->text(), QStringLiteral("Imprimindo..."));

    bool visivel = false;
    QElapsedTimer relogio;
    relogio.start();
    qint64 espera = 0;
    // The report records how long Imprime waited before running it, and whether the window was
    // visible and modal at that moment.
    QVERIFY(janela->Imprime([&](ObjetoImpressora& p) {
        espera = relogio.elapsed();
        visivel = janela->isVisible() && janela->isModal();
        p.Print(QStringLiteral("Ministério"));
        p.EndDoc();
    }));
    QVERIFY(visivel);
    // At least 150 ms pass between the Imprime call and the report running.
    QVERIFY(espera >= 150);
    QVERIFY(t.servicos.impressora.documento().startsWith("%PDF"));
    QVERIFY(t.apresentador.mostradas.isEmpty());
}

void TstJanelasImpressao::cancelarNaoDeixaDocumento()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("cancelada.pdf");
    ProgramaTeste t;
    ImpressoraPdf pdf(arquivo);
    frmImprimir janela(TipoImpressao::Pendencias, {t.estado, t.mensagens, pdf.servicos, nullptr});
    int itens = 0;
    const bool concluida = janela.Imprime(relatorioLongo(itens, [&](int n) {
        if (n == 3)
            QTest::mouseClick(janela.findChild<QPushButton*>("CmdCancela"), Qt::LeftButton);
    }));
    QVERIFY(!concluida);
    QCOMPARE(itens, 3);
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY(t.apresentador.mostradas.isEmpty());

    // Escape cancels as well; the test printer received nothing.
    frmMsgImpressao decla({t.estado, t.mensagens, t.servicos, nullptr});
    itens = 0;
    QVERIFY(!decla.Imprime(relatorioLongo(itens, [&](int n) {
        if (n == 2)
            QTest::keyClick(&decla, Qt::Key_Escape);
    })));
    QCOMPARE(itens, 2);
    QVERIFY(t.servicos.impressora.documento().isEmpty());
}

void TstJanelasImpressao::arquivoSemGravacaoEhErroDaImpressora()
{
    QTemporaryDir pasta;
    // The subfolder is never created, so the write fails at the printer.
    const QString arquivo = pasta.filePath("nao-existe/relatorio.pdf");
    ProgramaTeste t;
    ImpressoraPdf pdf(arquivo);
    frmImprimir janela(TipoImpressao::Recibo, {t.estado, t.mensagens, pdf.servicos, nullptr});
    QVERIFY(!janela.Imprime([](ObjetoImpressora& p) {
        p.Print(QStringLiteral("Recibo"));
        p.EndDoc();
    }));
    QCOMPARE(t.apresentador.codigos(), QStringList{"990482"});
    QVERIFY(!QFile::exists(arquivo));

    // The code table shows its own box for the same fault.
    t.apresentador.mostradas.clear();
    RegistroComandos comandos;
    RegistraImpressao(comandos);
    (*comandos.busca("ImprimirTabela"))({t.estado, t.mensagens, pdf.servicos, nullptr});
    QCOMPARE(t.apresentador.mostradas.size(), 1);
    QCOMPARE(t.apresentador.mostradas[0].texto,
             QStringLiteral("Não foi posssível imprimir, verifique a impressora."));
    QCOMPARE(t.apresentador.mostradas[0].estilo & 0x70, Estilo::Exclamacao);
    QCOMPARE(t.apresentador.mostradas[0].titulo, QStringLiteral("Atenção!"));
}

void TstJanelasImpressao::tabelaSemImpressora()
{
    ProgramaTeste t;
    t.servicos.impressora.existe = false;
    RegistroComandos comandos;
    RegistraImpressao(comandos);
    // The command must be registered before busca is dereferenced.
    QVERIFY(comandos.existe("ImprimirTabela"));
    (*comandos.busca("ImprimirTabela"))({t.estado, t.mensagens, t.servicos, nullptr});
    QCOMPARE(t.apresentador.codigos(), QStringList{"990401"});
    QCOMPARE(t.apresentador.mostradas[0].estilo & 0x70, Estilo::Critico);
    QCOMPARE(t.servicos.impressora.documentos, 0);
    // With no printer, the file question is never asked.
    QVERIFY(t.servicos.arquivos.perguntas.isEmpty());
}

void TstJanelasImpressao::tabelaEmPdf()
{
    QTemporaryDir pasta;
    // No extension is given; the written file gets ".pdf" appended.
    const QString arquivo = pasta.filePath("tabela");
    ProgramaTeste t;
    ImpressoraPdf pdf(arquivo);
    // Two groups of codes: two pages.
    QSqlQuery q(t.bt.banco());
    // Only groups 03 and 07 remain, one page each.
    QVERIFY(q.exec("DELETE FROM TRIBUTO WHERE In_Grupo_Tributo NOT IN ('03', '07')"));
    // A name long enough for continuation lines.
    QVERIFY(q.exec("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Receita, No_Receita, In_Periodicidade, In_KWD) "
                   "VALUES ('03', '199901', 'IPI - Regime especial de tributação aplicável às incorporações "
                   "imobiliárias - Pagamento unificado de tributos - Patrimônio de afetação - Obras iniciadas até "
                   "31/03/2009 - Incorporação imobiliária', 'M', '2')"));
    RegistroComandos comandos;
    RegistraImpressao(comandos);
    (*comandos.busca("ImprimirTabela"))({t.estado, t.mensagens, pdf.servicos, nullptr});
    QVERIFY(t.apresentador.mostradas.isEmpty());
    QVERIFY(QFile::exists(arquivo + ".pdf"));

    QProcess texto;
    texto.start("pdftotext", {"-layout", arquivo + ".pdf", "-"});
    QVERIFY2(texto.waitForFinished(), "pdftotext is missing: run scripts/setup-debian.sh");
    const QString saida = QString::fromUtf8(texto.readAllStandardOutput());
    // Every line within the printable width of an A4 page at 10 points,
    // about 95 columns; pdftotext starts the lines at the leftmost text,
    // the 7-column margin, which leaves 88.
    for (const QString& linha : saida.split('\n')) {
        const QString texto = QString(linha).remove('\f');
        QVERIFY2(texto.size() <= 95 - 7, qPrintable(QStringLiteral("%1 columns: %2").arg(texto.size()).arg(texto)));
    }
    // The layout of pdftotext does not keep runs of blanks.
    QStringList paginas = saida.split('\f', Qt::SkipEmptyParts);
    for (QString& pagina : paginas)
        pagina = pagina.simplified();
    QCOMPARE(paginas.size(), 2);
    QVERIFY(paginas[0].contains("MINISTÉRIO QUELVAR DECLARAÇÃO DE TERMOS APURADOS"));
    QVERIFY(paginas[0].contains("TABELA DE CÓDIGOS Página: 001"));
    QVERIFY(paginas[0].contains("IPI - Imposto sobre Produtos Industrializados"));
    QVERIFY(paginas[0].contains("Periodicidade: D-Diário S-Semanal"));
    QVERIFY(paginas[0].contains("E-Semestral A-Anual"));
    QVERIFY(paginas[1].contains("Página: 002"));
    QVERIFY(paginas[1].contains("COFINS - Contribuição para o Financiamento da Seguridade Social"));
    QVERIFY(paginas[1].contains("T-Trimestral A-Anual"));
    QVERIFY(!paginas[1].contains("U-Quadrimestral"));

    QProcess fontes;
    fontes.start("pdffonts", {arquivo + ".pdf"});
    QVERIFY(fontes.waitForFinished());
    // Every font of the file is embedded, and "Courier New" became the metric-compatible family.
    const QStringList listadas = QString::fromUtf8(fontes.readAllStandardOutput()).split('\n').mid(2);
    // Anchors the last five columns, three yes/no flags then object and generation numbers;
    // captured(1) is the first flag, the embedded column.
    const QRegularExpression embutida(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    int fontesDoArquivo = 0;
    for (const QString& linha : listadas) {
        if (linha.isEmpty())
            continue;
        ++fontesDoArquivo;
        QVERIFY2(linha.startsWith("LiberationMono"), qPrintable(linha));
        QCOMPARE(embutida.match(linha).captured(1), QStringLiteral("yes"));
    }
    // Guards against an empty listing that would pass the loop vacuously.
    QVERIFY(fontesDoArquivo > 0);
}

void TstJanelasImpressao::nadaAbaixoDaAreaImpressa()
{
    ImpressoraTeste impressora;
    EscolhaArquivosTeste arquivos;
    // The document must be prepared through the chooser before anything is painted.
    QVERIFY(impressora.preparaDocumento(arquivos));
    ImpressoraPintada p(impressora);
    // "Courier New" measures as Courier: a cell per character at 10 points,
    // and its own height per line.
    QVERIFY(qAbs(p.TextWidth(QString(50, 'M')) - 50) < 0.5);
    // The expected line height works out to about 0.944 of a cell.
    QVERIFY(qAbs(p.TextHeight() - 2320.0 / 2048 * 10 / 12) < 0.02);

    // 150 lines overflow onto more than one page.
    for (int i = 0; i < 150; ++i)
        p.Print(QStringLiteral("Linha %1").arg(i));
    QVERIFY(p.paginas().size() > 1);
    for (const auto& pagina : p.paginas())
        for (const auto& item : pagina)
            QVERIFY(item.y + p.TextHeight() <= p.ScaleHeight() + 1e-6);
    p.EndDoc();
    QVERIFY(!p.erro());
    QVERIFY(impressora.documento().startsWith("%PDF"));
}

void TstJanelasImpressao::visualizacaoRodaORelatorio()
{
    ProgramaTeste t;
    int vezes = 0;
    // Closes the preview after 300 ms so VisualizaImpressao returns.
    QTimer::singleShot(300, [] {
        if (QWidget* previa = QApplication::activeModalWidget())
            previa->close();
    });
    VisualizaImpressao({t.estado, t.mensagens, t.servicos, nullptr}, [&](ObjetoImpressora& p) {
        ++vezes;
        p.Print(QStringLiteral("Prévia"));
        p.EndDoc();
        QVERIFY(!p.erro());
    });
    // The preview must have run the report at least once.
    QVERIFY(vezes > 0);
    QVERIFY(t.apresentador.mostradas.isEmpty());
}

QTEST_MAIN(TstJanelasImpressao)
#include "tst_janelasimpressao.moc"
