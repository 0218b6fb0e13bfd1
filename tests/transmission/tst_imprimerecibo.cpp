/*
 * Prints receipts through RelatorioRecibo on an ImpressoraGravada and checks the output in two
 * ways. The on-time and late receipts are compared whole against golden text files. Variants are
 * compared on their words alone, with line wrapping removed. Each test builds its own
 * FixturaRecibo, edits the declaration or the receipt, and lets Le write and read back both files
 * before printing. entradaDasJanelas runs the window entry point through three cases: no receipt,
 * no printer, and success.
 */
#include "FixturaRecibo.h"
#include "ImpressaoRecibo.h"
#include "ImprimeRecibo.h"
#include "ImpressoraGravada.h"
#include "LerRecibo.h"
#include "Ouro.h"
#include "RegistroFichas.h"

#include <QtTest>

// The receipt printout on the recording printer, pinned by golden pages:
// a receipt on time, and a late one with its notification page. Then the
// entry the windows call, on the print window's printer.
class TstImprimeRecibo : public QObject {
    Q_OBJECT
private slots:
    void recibo();
    void reciboAtrasado();
    void pessoaJuridicaInativa();
    void notificacao_data();
    void notificacao();
    void entradaDasJanelas();
};

namespace {

// The pair read back as the printout gets it.
ValoresRecibo Le(FixturaRecibo& f)
{
    // qFatal is used because QVERIFY cannot return from a function that returns a value. A broken
    // fixture ends the whole run.
    if (!f.gravaDeclaracao() || !f.gravaRecibo(f.arquivoRec))
        qFatal("a declaração e o recibo não foram gravados");
    const ResultadoLerRecibo r = LerRecibo(f.pasta);
    if (!r.valores)
        qFatal("LerRecibo: %s", qPrintable(r.mensagem));
    return *r.valores;
}

struct Impressao {
    QString texto;
    int paginas = 0;
    QStringList falhas;
};

Impressao Imprime(FixturaRecibo& f, const ValoresRecibo& v)
{
    ImpressoraGravada printer;
    RelatorioRecibo(v, f.banco(), f.mensagens)(printer);
    return {ImpressoraGravada::texto(printer.entregues()), int(printer.entregues().size()), printer.falhas()};
}

// The printed words alone, lines joined and rules left out: a sentence
// wrapped anywhere still reads whole.
QString SoTexto(const QString& paginas)
{
    QStringList partes;
    // Each recorded line has a prefix before its first '|'. A line is dropped when its prefix,
    // after the first word, starts with 'L'. Of the other lines, only the text after the first '|'
    // is kept. Joining with spaces and simplifying turns a sentence split across lines into one
    // run.
    for (const QString& linha : paginas.split(QLatin1Char('\n')))
        if (!linha.section(QLatin1Char('|'), 0, 0).simplified().section(QLatin1Char(' '), 1).startsWith('L'))
            partes << linha.section(QLatin1Char('|'), 1);
    return partes.join(QLatin1Char(' ')).simplified();
}

void ConfereImpressao(const Impressao& i, const QString& ouro, int paginas)
{
    // Printer failures are checked first, so a page-count or golden mismatch cannot hide them.
    QVERIFY2(i.falhas.isEmpty(), qPrintable(i.falhas.join('\n')));
    QCOMPARE(i.paginas, paginas);
    QString diferenca;
    // The text is compared as UTF-8 bytes. On a mismatch, the actual text stays beside the golden
    // file for review.
    QVERIFY2(ConfereOuro(i.texto.toUtf8(), ouro, &diferenca), qPrintable(diferenca));
}

} // namespace

void TstImprimeRecibo::recibo()
{
    FixturaRecibo f;
    f.recibo.cnpjCertificado = QStringLiteral("11222333000181");
    f.recibo.mensagem = QStringLiteral("Declaração recebida com sucesso.");
    ConfereImpressao(Imprime(f, Le(f)), QStringLiteral("transmission/ouro/recibo.txt"), 1);
}

// An amending declaration delivered late, with a previous-quarter IRPJ
// debt: the late sentence with NumeroControle, the quarter's totals, and the
// notification with the fine of 20% on 1.000,00.
void TstImprimeRecibo::reciboAtrasado()
{
    FixturaRecibo f;
    f.debito(FixturaRecibo::Debito(QStringLiteral("01"), QStringLiteral("022001"), QStringLiteral("T"),
                                   reais("3000,00"), QStringLiteral("2"), QStringLiteral("03")));
    f.executa("UPDATE DECLARACAO SET In_Retificadora = 1, Nu_Retificada = '123456789012' WHERE Id_Declaracao = ?",
              {f.declaracao.IdDeclaracao});
    f.recarrega();
    // atrasado comes after the SQL edits and before Le, because Le writes the receipt data as it
    // stands at that point.
    f.atrasado();
    const ValoresRecibo v = Le(f);
    QVERIFY(v.temNotificacao());
    // The notification adds a second page, so two pages are expected.
    ConfereImpressao(Imprime(f, v), QStringLiteral("transmission/ouro/recibo-atrasado.txt"), 2);
}

void TstImprimeRecibo::pessoaJuridicaInativa()
{
    FixturaRecibo f;
    f.executa("UPDATE DECLARACAO SET In_PJ_Inativa = 1 WHERE Id_Declaracao = ?", {f.declaracao.IdDeclaracao});
    f.recarrega();
    const Impressao i = Imprime(f, Le(f));
    QVERIFY2(i.falhas.isEmpty(), qPrintable(i.falhas.join('\n')));
    const QString texto = SoTexto(i.texto);
    QVERIFY2(texto.contains(QStringLiteral("Declaração de pessoa jurídica inativa no período de 1º de junho de 2016 "
                                           "a 30 de junho de 2016.")),
             qPrintable(texto));
    QVERIFY(!texto.contains(QStringLiteral("confissão de dívida")));
}

void TstImprimeRecibo::notificacao_data()
{
    QTest::addColumn<QString>("indicador");
    QTest::addColumn<bool>("ente");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // A reduced fine shows both of these lines. A minimum fine shows "Valor" in their place.
    const QString percentual = QStringLiteral("limitado a 20%: 20%");
    const QString calculada = QStringLiteral("entrega da declaração: 200,00");
    // Indicator 0 ends the fine line with "(multa mínima)" and indicator 2 ends it with "(com
    // redução)"; both show 200,00.
    QTest::newRow("multa mínima") << "0" << false
                                  << QStringList{"limitado a 20%: Valor", "declaração: Valor",
                                                 "declaração (multa mínima): 200,00"}
                                  << QStringList{percentual, calculada};
    QTest::newRow("com redução") << "2" << false
                                 << QStringList{percentual, calculada, "declaração (com redução): 200,00"}
                                 << QStringList{"multa mínima"};
    // With an entity, the entity's data take the taxpayer block. The company moves to the
    // managing-unit block, with its name in upper case and without accents. Órgão digits are
    // grouped, as in 7654321 → 76.54.3.21.
    QTest::newRow("ente federativo")
        << "1" << true
        << QStringList{"CONTRIBUINTE CNPJ: 00.394.460/0001-41 Nome Empresarial/Ente Federativo: União Federal "
                       "Órgão/Município: 76.54.3.21 / 9701",
                       "GESTORA CNPJ: 11.222.333/0001-81 Nome da Unidade Gestora: INDUSTRIA SAO JOAO LTDA "
                       "Órgão/Município: 12.34.5.67 / 7107"}
        << QStringList{};
}

// NC position 20 chooses the percentage lines and the fine line's ending;
// an entity named in NC takes the taxpayer's place.
void TstImprimeRecibo::notificacao()
{
    QFETCH(QString, indicador);
    QFETCH(bool, ente);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    FixturaRecibo f;
    f.atrasado();
    // Apart from the indicator, and the entity fields in that one row, every row prints atrasado's
    // late receipt.
    f.recibo.notificacao->indicador = indicador;
    if (ente) {
        f.recibo.notificacao->cnpjEnte = QStringLiteral("00394460000141");
        f.recibo.notificacao->nomeEnte = QStringLiteral("União Federal");
        f.recibo.notificacao->orgaoEnte = QStringLiteral("7654321");
        f.recibo.notificacao->municipioEnte = QStringLiteral("9701");
    }
    const Impressao i = Imprime(f, Le(f));
    QVERIFY2(i.falhas.isEmpty(), qPrintable(i.falhas.join('\n')));
    const QString texto = SoTexto(i.texto);
    for (const QString& p : presentes)
        QVERIFY2(texto.contains(p), qPrintable(p));
    for (const QString& a : ausentes)
        QVERIFY2(!texto.contains(a), qPrintable(a));
}

void TstImprimeRecibo::entradaDasJanelas()
{
    FixturaRecibo f;
    QVERIFY(f.gravaDeclaracao());
    const ContextoJanela contexto{f.estado, f.mensagens, f.servicos, nullptr};

    // No .rec has been written yet, so the call must fail and show a single critical message.
    QVERIFY(!ImprimeReciboArquivo(contexto, f.arquivoDec));
    QCOMPARE(f.apresentador.codigos(), QStringList{"990020"});
    QCOMPARE(f.apresentador.mostradas[0].estilo, Estilo::Critico);
    QCOMPARE(f.apresentador.mostradas[0].titulo, QStringLiteral("Imprimir Recibo"));

    QVERIFY(f.gravaRecibo(f.arquivoRec));
    // With the receipt present but no printer installed, a second message appears under the
    // application title and no document is prepared.
    f.servicos.impressora.existe = false;
    QVERIFY(!ImprimeReciboArquivo(contexto, f.arquivoDec));
    QCOMPARE(f.apresentador.codigos(), (QStringList{"990020", "990401"}));
    QCOMPARE(f.apresentador.mostradas[1].titulo, TituloAplicacao);
    QCOMPARE(f.servicos.impressora.documentos, 0);

    f.servicos.impressora.existe = true;
    // Success adds no message, prepares exactly one document and leaves PDF bytes in the test
    // printer.
    QVERIFY(ImprimeReciboArquivo(contexto, f.arquivoDec));
    QCOMPARE(f.apresentador.mostradas.size(), 2);
    QCOMPARE(f.servicos.impressora.documentos, 1);
    QVERIFY(f.servicos.impressora.documento().startsWith("%PDF"));
}

QTEST_MAIN(TstImprimeRecibo)
#include "tst_imprimerecibo.moc"
