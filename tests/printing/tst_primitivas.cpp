/*
 * Checks the shared print primitives against ImpressoraGravada, which keeps every printed text and
 * drawn line per page instead of printing. Each test builds a fresh printer, calls a primitive,
 * and then reads the result back through paginas(), CurrentX and CurrentY, falhas() and the
 * delivered documents. textos turns the recorded page into the strings the data rows compare
 * against. erroDeImpressao works differently: it sends an error through TrataErroImpressao and
 * reads what ProgramaTeste's presenter was asked to show.
 */
#include "ImpressoraGravada.h"
#include "Primitivas.h"
#include "ProgramaTeste.h"

#include <QtTest>

// The shared primitives on the recording printer: wrapping as the layouts
// expect it, right alignment, line advance by the font's height, and what a
// killed or failed document still accepts.
class TstPrimitivas : public QObject {
    Q_OBJECT
private slots:
    void paragrafo_data();
    void paragrafo();
    void paragrafoCRLF_data();
    void paragrafoCRLF();
    void valorNaUltimaLinha();
    void linhaAvancaAlturaDaFonteEAjustaDireita();
    void itemForaDaPaginaEhFalha();
    void documentoMortoOuComErroNaoEntrega();
    void erroDeImpressao_data();
    void erroDeImpressao();
};

namespace {

// The texts printed, in order; a bold one marked with "*".
QStringList textos(const ObjetoImpressora& p)
{
    QStringList t;
    for (const auto& pagina : p.paginas())
        for (const auto& item : pagina)
            if (!item.linha)
                t << (item.fonte.negrito ? QStringLiteral("*") : QString()) + item.texto;
    return t;
}

// This is the single bold line ImprimeParagrafo prints when a word cannot fit the width. The rows
// show that lines already built before the long word are kept, and the text after that word is not
// printed.
const QString Excede = QStringLiteral("*PALAVRA EXCEDE O TAMANHO DA LINHA DE IMPRESSÃO");

} // namespace

void TstPrimitivas::paragrafo_data()
{
    QTest::addColumn<double>("largura");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("linhas");

    // As the rows show, the default font takes one unit per character. "AAA BBB CCC" is 11
    // characters, so it fits whole at width 11 and wraps after BBB at width 10.
    QTest::newRow("tres palavras em 10") << 10.0 << "AAA BBB CCC" << QStringList{"AAA BBB", "CCC"};
    QTest::newRow("cabe exato") << 11.0 << "AAA BBB CCC" << QStringList{"AAA BBB CCC"};
    QTest::newRow("brancos nas pontas") << 10.0 << "   AAA BBB CCC  " << QStringList{"AAA BBB", "CCC"};
    QTest::newRow("palavra maior que a linha") << 5.0 << "ABCDEFGH" << QStringList{Excede};
    QTest::newRow("palavra longa depois de uma linha")
        << 10.0 << "AAA BBBBBBBBBBBB CCC" << QStringList{"AAA", Excede};
    // "##" splits a text that needs wrapping. It stays literally in the output when the whole text
    // fits on one line, or when it falls inside the last line.
    QTest::newRow("## quebra o texto longo") << 10.0 << "AAA##BBB CCC DDD" << QStringList{"AAA", "BBB CCC", "DDD"};
    QTest::newRow("## no texto curto fica") << 10.0 << "AAA##BBB" << QStringList{"AAA##BBB"};
    QTest::newRow("## na ultima linha fica") << 10.0 << "AAA BBB CCC##DDD" << QStringList{"AAA BBB", "CCC##DDD"};
    QTest::newRow("largura arredondada ao par") << 10.5 << "AAA BBBBBB CCC" << QStringList{"AAA", "BBBBBB CCC"};
}

void TstPrimitivas::paragrafo()
{
    QFETCH(double, largura);
    QFETCH(QString, texto);
    QFETCH(QStringList, linhas);

    ImpressoraGravada p;
    // Starting at a non-zero Y shows that the lines stack from the current Y, one TextHeight
    // apart.
    p.CurrentY = 3;
    // ImprimeParagrafo returns how many lines it printed. Its last argument is the left margin
    // every line starts at, as the x checks below confirm.
    QCOMPARE(ImprimeParagrafo(p, largura, texto, 12), linhas.size());
    QCOMPARE(textos(p), linhas);
    const auto& itens = p.paginas().first();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        QCOMPARE(itens[i].x, 12.0);
        QCOMPARE(itens[i].y, 3 + i * p.TextHeight());
    }
    // Afterwards the font is back to regular and X is back to 0, even after the bold overflow
    // line.
    QVERIFY(!p.FontBold);
    QCOMPARE(p.CurrentX, 0.0);
}

void TstPrimitivas::paragrafoCRLF_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("linhas");

    QTest::newRow("curto com quebra") << "AAA\r\nBBB" << QStringList{"AAA", "BBB"};
    QTest::newRow("duas quebras") << "AA\r\nBB\r\nC" << QStringList{"AA", "BB", "C"};
    QTest::newRow("quebra dentro do trecho longo")
        << "AAA BBB\r\nCCC DDD EEE" << QStringList{"AAA", "BBB", "CCC DDD", "EEE"};
    // "##" and CR LF break the same text: "AA##B CC\r\nDD EE" gives AA, then B CC, then DD EE.
    QTest::newRow("## e depois quebra de linha") << "AA##B CC\r\nDD EE" << QStringList{"AA", "B CC", "DD EE"};
    QTest::newRow("sem quebra") << "AAA BBB CCC" << QStringList{"AAA BBB", "CCC"};
}

void TstPrimitivas::paragrafoCRLF()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, linhas);

    ImpressoraGravada p;
    // ImprimeParagrafoCRLF uses width 10 and margin 8 and also returns its line count. The rows
    // show CR LF breaks a short text as well as one that is wrapped.
    QCOMPARE(ImprimeParagrafoCRLF(p, 10, texto, 8), linhas.size());
    QCOMPARE(textos(p), linhas);
}

void TstPrimitivas::valorNaUltimaLinha()
{
    ImpressoraGravada p;
    p.FontSize = 9;
    // With a Moeda argument, the amount is printed on the y of the paragraph's last line. The
    // returned count of 2 covers only the text lines.
    const int n = ImprimeParagrafo(p, 20, QStringLiteral("AAA BBB CCC DDD EEE FFF GGG"), 7,
                                   Moeda::deDecimosMilesimos(12345000));
    QCOMPARE(n, 2);
    QCOMPARE(textos(p), (QStringList{"AAA BBB CCC DDD EEE", "FFF GGG", "1.234,50"}));
    const auto& itens = p.paginas().first();
    QCOMPARE(itens[2].y, itens[1].y);
    QCOMPARE(itens[1].x, 7.0);
    // The amount's right edge falls 5 units short of ScaleWidth, the same right margin
    // ImprimeValorDireita and TracaRegua keep.
    QCOMPARE(itens[2].x + p.TextWidth(QStringLiteral("1.234,50")), p.ScaleWidth() - 5);
    // CurrentY ends one text height below the last line, ready for whatever is printed next.
    QCOMPARE(p.CurrentY, itens[1].y + p.TextHeight());
}

void TstPrimitivas::linhaAvancaAlturaDaFonteEAjustaDireita()
{
    ImpressoraGravada p;
    p.FontSize = 12;
    // Courier is 2320/2048 em high; a unit down is 12 points.
    QCOMPARE(p.TextHeight(), 2320.0 / 2048.0);
    // At size 12, each Courier character is 1.2 units wide, so five letters give 6.0.
    QCOMPARE(p.TextWidth(QStringLiteral("ABCDE")), 6.0);

    // SaltaLinha with a non-zero first argument moves down by exactly that amount; with 0 it moves
    // down one text height. Its second argument becomes CurrentX.
    SaltaLinha(p, 0.25, 7);
    QCOMPARE(p.CurrentY, 0.25);
    QCOMPARE(p.CurrentX, 7.0);
    SaltaLinha(p, 0, 12);
    QCOMPARE(p.CurrentY, 0.25 + p.TextHeight());
    QCOMPARE(p.CurrentX, 12.0);

    // ImprimeValorDireita counts the line it ends in the caller's counter, so 4 becomes 5.
    int linhas = 4;
    p.Print(QStringLiteral("Total"), true);
    ImprimeValorDireita(p, QStringLiteral("10,00"), linhas);
    QCOMPARE(linhas, 5);
    const auto& valor = p.paginas().first().last();
    // The value is right-aligned: its x is ScaleWidth minus its own width minus the 5-unit margin.
    QCOMPARE(valor.x, p.ScaleWidth() - p.TextWidth(QStringLiteral("10,00")) - 5);
    QCOMPARE(p.CurrentX, 0.0);
    // Together, the label and the value advance exactly one text height and return X to 0.
    QCOMPARE(p.CurrentY, 0.25 + 2 * p.TextHeight());

    p.DrawWidth = 2;
    // TracaRegua draws from the current X to 5 units short of the right edge, at DrawWidth
    // thickness, and leaves CurrentX at the rule's end.
    TracaRegua(p);
    const auto& regua = p.paginas().first().last();
    QVERIFY(regua.linha);
    QCOMPARE(regua.x, 7.0);
    QCOMPARE(regua.x2, p.ScaleWidth() - 5);
    QCOMPARE(regua.largura, 2);
    QCOMPARE(p.CurrentX, regua.x2);
    // Nothing in this sequence went off the page, so no failure is recorded.
    QVERIFY(p.falhas().isEmpty());
}

void TstPrimitivas::itemForaDaPaginaEhFalha()
{
    // The page is 20 wide and 3 high: the three prints that follow fit, and a fourth falls below
    // the bottom.
    ImpressoraGravada p(20, 3);
    p.Print(QStringLiteral("cabe"));
    p.Print(QStringLiteral("cabe"));
    p.Print(QStringLiteral("cabe"));
    QVERIFY(p.falhas().isEmpty());
    p.Print(QStringLiteral("abaixo"));
    p.CurrentY = 0;
    p.CurrentX = 15;
    p.Print(QStringLiteral("a direita"));
    p.Line(0, 1, 21, 1);
    // Each item off the page gives one failure: the text below the bottom, the text starting at X
    // 15 that runs past the width of 20, and the line ending at 21. The first failure names its
    // text.
    QCOMPARE(p.falhas().size(), 3);
    QVERIFY(p.falhas()[0].contains(QStringLiteral("abaixo")));
}

void TstPrimitivas::documentoMortoOuComErroNaoEntrega()
{
    ImpressoraGravada morto;
    morto.Print(QStringLiteral("antes"));
    QVERIFY(!morto.ImpressaoCancelada());
    // KillDoc cancels the document. Later prints, new pages and EndDoc are ignored, so only
    // "antes" on one page remains and nothing is delivered.
    morto.KillDoc();
    QVERIFY(morto.ImpressaoCancelada());
    morto.Print(QStringLiteral("depois"));
    morto.NewPage();
    morto.EndDoc();
    QCOMPARE(textos(morto), QStringList{"antes"});
    QCOMPARE(morto.paginas().size(), 1);
    QCOMPARE(morto.documentos(), 0);

    ImpressoraGravada falhou;
    falhou.Print(QStringLiteral("antes"));
    // Falha cancels the document just as KillDoc does. erro() keeps the first failure reported,
    // 3021, not the later 482.
    falhou.Falha({3021, QStringLiteral("Registro atual inexistente")});
    falhou.Falha({482, QString()});
    QVERIFY(falhou.ImpressaoCancelada());
    falhou.EndDoc();
    QCOMPARE(falhou.documentos(), 0);
    QCOMPARE(falhou.erro()->numero, 3021);

    ImpressoraGravada inteiro;
    inteiro.Print(QStringLiteral("um"));
    inteiro.NewPage();
    inteiro.Print(QStringLiteral("dois"));
    inteiro.EndDoc();
    QCOMPARE(inteiro.documentos(), 1);
    // NewPage made two pages, and the single EndDoc delivered them both as one document.
    QCOMPARE(inteiro.entregues().size(), 2);
    QVERIFY(!inteiro.ImpressaoCancelada());
}

void TstPrimitivas::erroDeImpressao_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");

    // Error 482 is shown with code 990482 and a fixed printer text under the application title.
    // Any other number shows its own description, with no code, under "Atenção!".
    QTest::newRow("impressora") << 482 << "990482"
                                << "Erro na impressora. Verifique se ela está ligada e disponível." << TituloAplicacao;
    QTest::newRow("outro") << 3021 << "" << "Registro atual inexistente" << "Atenção!";
}

void TstPrimitivas::erroDeImpressao()
{
    QFETCH(int, numero);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);

    ProgramaTeste t;
    // Both rows pass the same description, so the printer row proves that 482 replaces it with the
    // fixed text.
    TrataErroImpressao(t.mensagens, {numero, QStringLiteral("Registro atual inexistente")});
    QCOMPARE(t.apresentador.mostradas.size(), 1);
    QCOMPARE(t.apresentador.mostradas[0].codigo, codigo);
    QCOMPARE(t.apresentador.mostradas[0].texto, texto);
    // Only the bits under 0x70 are compared, so other flags in the style don't affect the check;
    // both cases must come out as Critico.
    QCOMPARE(t.apresentador.mostradas[0].estilo & 0x70, Estilo::Critico);
    QTEST(t.apresentador.mostradas[0].titulo, "titulo");
}

QTEST_MAIN(TstPrimitivas)
#include "tst_primitivas.moc"
