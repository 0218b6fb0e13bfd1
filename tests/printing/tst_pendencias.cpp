/*
 * Tests the pendency list printout. Helpers insert rows into the ERRO table of a ProgramaTeste
 * database and fill the current declaration and its error and warning counts in EstadoPrograma.
 * ImprimePendencias then prints to a recording printer. The tests check golden text, page counts,
 * text positions against the body's limits, and what the presenter showed. ContaLinhasMensagem is
 * checked alone against a table of texts. The last two tests go through ImprimeListaPendencias
 * with the program's own printer service.
 */
#include "ImpressaoPendencias.h"
#include "ImpressoraGravada.h"
#include "Ouro.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "RelatorioPendencias.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The pendency-list printout on the recording printer: golden pages of a
// two-page report and of an empty list, rows moved whole to the next page,
// the message's line count, and the entry from the list window.
class TstPendencias : public QObject {
    Q_OBJECT
private slots:
    void contaLinhasMensagem_data();
    void contaLinhasMensagem();
    void relatorioEmDuasPaginas();
    void listaVazia();
    void linhaMudaInteira_data();
    void linhaMudaInteira();
    void semImpressora();
    void imprimeNaJanela();
};

namespace {

using Colunas = QMap<QString, QVariant>;

// Credit text of two lines split by CRLF, used as NO_CREDITO of the sheet-21 payment row; it takes
// two printed lines.
const QString Credito21 = QStringLiteral(
    "PA - 31/03/2024 Receita - 2362-01 Vencimento - 30/04/2024\r\nPrincipal - 1.250,00");

// Builds an INSERT with one '?' per column. Names come from keys() and values from iterating the
// map, both in QMap's sorted key order, so each value binds to its own column. A failed prepare or
// exec fails the test with the SQL error.
void pendencia(QSqlDatabase& banco, const Colunas& colunas)
{
    QStringList marcas(colunas.size(), QStringLiteral("?"));
    QSqlQuery q(banco);
    QVERIFY2(q.prepare(QStringLiteral("INSERT INTO ERRO (%1) VALUES (%2)")
                           .arg(colunas.keys().join(", "), marcas.join(", "))),
             qPrintable(q.lastError().text()));
    for (const QVariant& v : colunas)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// A row with a folder and a one-line message only.
Colunas simples(int n)
{
    // The message number is "1000" plus n padded to two digits: n = 7 gives "100007" and n = 12
    // gives "100012", so each row is distinct.
    return {{"Nu_Botao", "01"},
            {"No_Pasta", "Dados da Declaração"},
            {"Nu_Ficha", "02"},
            {"NO_FICHA", "Dados Cadastrais"},
            {"Nu_Mensagem", QStringLiteral("1000%1").arg(n, 2, 10, QLatin1Char('0'))},
            {"In_Mensagem", "2"},
            {"No_Mensagem", QStringLiteral("Pendência simples %1.").arg(n)},
            {"In_Tipo_Formato_Mensagem", "69"}};
}

// A payment of a previous-quarter debt: folder with its sheet, place, the
// credit in two lines and the message.
Colunas pagamentoTrimestre()
{
    return {{"Nu_Botao", "03"},
            {"No_Pasta", "Trimestre Anterior"},
            {"Nu_Ficha", "21"},
            {"NO_FICHA", "Pagamento com DARF"},
            {"Nu_Mensagem", "303030"},
            {"In_Mensagem", "3"},
            {"No_Mensagem", "O valor pago excede o débito.\r\nVerifique o pagamento."},
            {"In_Grupo_Tributo", "01"},
            {"Co_Grupo_Tributo", "IRPJ"},
            {"Co_Receita", "236201"},
            {"No_Pa", "1º Trimestre/2024"},
            {"NO_CREDITO", Credito21},
            {"In_Tipo_Formato_Mensagem", "04"}};
}

// Fills the current declaration and the error and warning counts that ImprimePendencias receives
// through estado.
void declaracao(EstadoPrograma& estado, const QString& situacao, bool retificadora, qint64 erros, qint64 avisos)
{
    RegistroDeclaracao& d = estado.DeclaracaoAtual;
    d.CNPJ = QStringLiteral("11222333000181");
    d.NomeEmpresarial = QStringLiteral("Companhia de Teste das Indústrias Reunidas do Vale e Comércio de Máquinas Ltda");
    d.Mofg = QStringLiteral("202406");
    d.SituacaoEspecial = situacao;
    d.DataEvento = QStringLiteral("20240615");
    d.Retificadora = retificadora;
    estado.QtdErros = erros;
    estado.QtdAvisos = avisos;
}

// Height of one line at the item's font size, measured on a fresh recording printer; an item's
// bottom is y plus this.
double alturaDoTexto(const ObjetoImpressora::Item& item)
{
    ImpressoraGravada medida;
    medida.FontSize = item.fonte.tamanho;
    return medida.TextHeight();
}

// Texts of the page body: below the header's last rule.
QStringList textosDoCorpo(const ObjetoImpressora::Pagina& pagina)
{
    QStringList textos;
    for (const auto& item : pagina)
        if (!item.linha && item.y >= 19 - 1e-6)
            textos << item.texto;
    return textos;
}

} // namespace

// The cases imply a width of 70 characters, broken at blanks, with blanks at the ends ignored.
// Empty gives 1. A text of 70 gives 1. Fifteen 9-letter words plus "X" make 150 characters and
// give 3. Three 40-letter words make 3, because 40 + 1 + 40 > 70. One 75-letter word with no blank
// gives 2. 69 letters between blanks give 1.
void TstPendencias::contaLinhasMensagem_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("linhas");

    const QString palavra40(40, QLatin1Char('P'));
    QTest::newRow("vazio") << QString() << 1;
    QTest::newRow("70 com brancos") << QString(QStringLiteral("Aviso ") + QString(64, QLatin1Char('x'))) << 1;
    QTest::newRow("150 caracteres") << QStringList(15, QStringLiteral("AAAAAAAAA")).join(' ').append("X") << 3;
    QTest::newRow("brancos cedo") << QStringList(3, palavra40).join(' ') << 3;
    QTest::newRow("palavra de 75") << QString(75, QLatin1Char('y')) << 2;
    QTest::newRow("brancos nas pontas") << QString(QStringLiteral("   ") + QString(69, QLatin1Char('z')) + "   ") << 1;
}

void TstPendencias::contaLinhasMensagem()
{
    QFETCH(QString, texto);
    QFETCH(int, linhas);
    QCOMPARE(ContaLinhasMensagem(texto), linhas);
}

void TstPendencias::relatorioEmDuasPaginas()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    declaracao(t.estado, "0", false, 7, 4);
    pendencia(banco, {{"Nu_Botao", "00"},
                      {"No_Pasta", "Identificação da Declaração"},
                      {"Nu_Ficha", "01"},
                      {"NO_FICHA", "Dados Iniciais"},
                      {"Nu_Mensagem", "000101"},
                      {"In_Mensagem", "2"},
                      {"No_Mensagem", "A data do evento deve estar dentro do mês de referência."},
                      {"In_Tipo_Formato_Mensagem", "00"}});
    pendencia(banco, {{"Nu_Botao", "01"},
                      {"No_Pasta", "Dados da Declaração"},
                      {"Nu_Ficha", "04"},
                      {"NO_FICHA", "Representante"},
                      {"Nu_Mensagem", "000201"},
                      {"In_Mensagem", "5"},
                      {"No_Mensagem", QStringLiteral("Verifique os dados do representante: o CPF informado não consta "
                                                     "do cadastro e o telefone está incompleto, o que pode impedir o "
                                                     "contato da ORX com a pessoa jurídica.")},
                      {"In_Tipo_Formato_Mensagem", "69"}});
    // Shared columns of a debt row; comDebito lays each row's extra columns over them, and
    // QMap::insert overwrites keys present in both, so a row can change its sheet, period or
    // severity.
    const Colunas debito{{"Nu_Botao", "02"}, {"No_Pasta", "Débitos/Créditos"}, {"Nu_Ficha", "10"},
                         {"NO_FICHA", "Débito"}, {"In_Mensagem", "2"}, {"No_Pa", "06/2024"}};
    const auto comDebito = [&](const Colunas& extra) {
        Colunas c = debito;
        c.insert(extra);
        pendencia(banco, c);
    };
    comDebito({{"In_Grupo_Tributo", "01"}, {"Co_Grupo_Tributo", "IRPJ"}, {"Co_Receita", "236201"},
               {"Nu_Mensagem", "000301"}, {"No_Mensagem", "Débito sem crédito vinculado."},
               {"In_Tipo_Formato_Mensagem", "02"}});
    comDebito({{"In_Grupo_Tributo", "02"}, {"Co_Grupo_Tributo", "IRRF"}, {"Co_Receita", "056101"},
               {"Nu_Mensagem", "000302"}, {"In_Mensagem", "1"}, {"No_Mensagem", "Código de receita em desuso."},
               {"In_Tipo_Formato_Mensagem", "03"}});
    comDebito({{"In_Grupo_Tributo", "02"}, {"Co_Grupo_Tributo", "IRRF"}, {"Co_Receita", "058801"},
               {"Nu_Mensagem", "000303"}, {"In_Mensagem", "4"}, {"No_Mensagem", "Período de apuração incompatível."},
               {"In_Tipo_Formato_Mensagem", "04"}});
    comDebito({{"In_Grupo_Tributo", "03"}, {"Co_Grupo_Tributo", "IPI"}, {"Co_Receita", "109701"},
               {"Nu_CNPJ_Incorporacao", "000191"}, {"Nu_CNPJ_Estabelecimento", "000191"},
               {"No_Pa", "1º Decêndio de 06/2024"}, {"Nu_Mensagem", "000304"},
               {"No_Mensagem", "Estabelecimento sem débito de IPI."}, {"In_Tipo_Formato_Mensagem", "09"}});
    comDebito({{"In_Grupo_Tributo", "06"}, {"Co_Grupo_Tributo", "PIS/PASEP"}, {"Co_Receita", "691201"},
               {"Nu_Ficha", "11"}, {"NO_FICHA", "Pagamento com DARF"}, {"Nu_Mensagem", "000305"},
               {"No_Mensagem", "DARF pago antes do período de apuração."},
               {"NO_CREDITO", "PA - 30/06/2024 Receita - 6912-01 Vencimento - 25/07/2024\r\nPrincipal - 310,00"},
               {"In_Tipo_Formato_Mensagem", "04"}});
    comDebito({{"In_Grupo_Tributo", "10"}, {"Co_Grupo_Tributo", "RET"}, {"Co_Receita", "409501"},
               {"Nu_CNPJ_Incorporacao", "000272"}, {"Nu_CNPJ_Estabelecimento", "000272"},
               {"Nu_Mensagem", "000306"}, {"No_Mensagem", "Incorporação sem patrimônio de afetação."},
               {"In_Tipo_Formato_Mensagem", "09"}});
    comDebito({{"In_Grupo_Tributo", "10"}, {"Co_Grupo_Tributo", "RET"}, {"Co_Receita", "409501"},
               {"Nu_CNPJ_Incorporacao", "44555666000199"}, {"Nu_Mensagem", "000307"},
               {"No_Mensagem", "Incorporadora de outra pessoa jurídica."}, {"In_Tipo_Formato_Mensagem", "09"}});
    comDebito({{"In_Grupo_Tributo", "13"}, {"Co_Grupo_Tributo", "CP"}, {"Co_Receita", "229901"},
               {"Nu_CEI", "123456789012"}, {"Nu_Mensagem", "000308"}, {"No_Mensagem", "Obra sem débito."},
               {"In_Tipo_Formato_Mensagem", "09"}});
    comDebito({{"In_Grupo_Tributo", "13"}, {"Co_Grupo_Tributo", "CP"}, {"Co_Receita", "229901"},
               {"Nu_Mensagem", "000309"}, {"No_Mensagem", "Contribuição sem obra."},
               {"In_Tipo_Formato_Mensagem", "09"}});
    pendencia(banco, pagamentoTrimestre());

    ImpressoraGravada p;
    ImprimePendencias(p, t.estado, t.mensagens);
    // The presenter shows nothing when there are pendencies.
    QVERIFY(t.apresentador.mostradas.isEmpty());
    QVERIFY2(p.falhas().isEmpty(), qPrintable(p.falhas().join('\n')));
    QCOMPARE(p.documentos(), 1);
    // The rows fill exactly two pages.
    QCOMPARE(p.entregues().size(), 2);
    QString diferenca;
    QVERIFY2(ConfereOuro(ImpressoraGravada::texto(p.entregues()).toUtf8(), "printing/ouro/pendencias.txt", &diferenca),
             qPrintable(diferenca));
}

void TstPendencias::listaVazia()
{
    ProgramaTeste t;
    declaracao(t.estado, "1", true, 0, 0);
    ImpressoraGravada p;
    ImprimePendencias(p, t.estado, t.mensagens);
    // With no rows, the message is shown, yet one document is still printed and compared with the
    // empty golden page.
    QCOMPARE(t.apresentador.mostradas.size(), 1);
    QCOMPARE(t.apresentador.mostradas[0].texto, QStringLiteral("Não existe Pendência."));
    QVERIFY2(p.falhas().isEmpty(), qPrintable(p.falhas().join('\n')));
    QCOMPARE(p.documentos(), 1);
    QString diferenca;
    QVERIFY2(ConfereOuro(ImpressoraGravada::texto(p.entregues()).toUtf8(), "printing/ouro/pendencias-vazia.txt",
                         &diferenca),
             qPrintable(diferenca));
}

// Eleven rows of two lines leave the body at line 50.8: a third line of two
// still fits above 54; the payment row's five lines do not, though its
// message alone would.
void TstPendencias::linhaMudaInteira_data()
{
    QTest::addColumn<bool>("pagamento");
    QTest::addColumn<int>("paginas");

    QTest::newRow("linha de duas cabe") << false << 1;
    QTest::newRow("pagamento de cinco muda") << true << 2;
}

void TstPendencias::linhaMudaInteira()
{
    QFETCH(bool, pagamento);
    QFETCH(int, paginas);

    ProgramaTeste t;
    declaracao(t.estado, "0", false, 12, 0);
    // Eleven simple rows, then a twelfth that is either simple or the five-line payment.
    for (int n = 1; n <= 11; ++n)
        pendencia(t.bt.banco(), simples(n));
    pendencia(t.bt.banco(), pagamento ? pagamentoTrimestre() : simples(12));

    ImpressoraGravada p;
    ImprimePendencias(p, t.estado, t.mensagens);
    QCOMPARE(p.entregues().size(), paginas);
    for (const auto& pagina : p.entregues())
        for (const auto& item : pagina)
            QVERIFY2(item.linha || item.y + alturaDoTexto(item) <= 54 + 1e-6, qPrintable(item.texto));
    const QStringList ultima = textosDoCorpo(p.entregues().last());
    if (pagamento) {
        QCOMPARE(ultima.first(), QStringLiteral("Trimestre Anterior- Pagamento com DARF"));
        // A whole moved row: its six texts all sit on the last page.
        QCOMPARE(ultima.size(), 6); // folder, place, two credit lines, severity, message
        // The first page keeps the eleven simple rows at three texts each: folder, severity and
        // message.
        QCOMPARE(textosDoCorpo(p.entregues().first()).size(), 11 * 3);
    } else {
        // All twelve simple rows stay on one page.
        QCOMPARE(ultima.size(), 12 * 3);
    }
}

void TstPendencias::semImpressora()
{
    ProgramaTeste t;
    pendencia(t.bt.banco(), simples(1));
    // With no printer installed, ImprimeListaPendencias shows the message and prints no document.
    t.servicos.impressora.existe = false;
    ImprimeListaPendencias({t.estado, t.mensagens, t.servicos, nullptr});
    QCOMPARE(t.apresentador.mostradas.size(), 1);
    QCOMPARE(t.apresentador.mostradas[0].texto, QStringLiteral("Não há impressora instalada."));
    QCOMPARE(t.servicos.impressora.documentos, 0);
}

void TstPendencias::imprimeNaJanela()
{
    ProgramaTeste t;
    declaracao(t.estado, "0", false, 1, 0);
    pendencia(t.bt.banco(), simples(1));
    // Prints through the program's printer service; the document it receives must start with
    // "%PDF", and no message is shown.
    ImprimeListaPendencias({t.estado, t.mensagens, t.servicos, nullptr});
    QVERIFY(t.apresentador.mostradas.isEmpty());
    QCOMPARE(t.servicos.impressora.documentos, 1);
    QVERIFY(t.servicos.impressora.documento().startsWith("%PDF"));
}

// QTEST_MAIN builds main to run every private slot; the moc include is needed because Q_OBJECT is
// declared in this .cpp.
QTEST_MAIN(TstPendencias)
#include "tst_pendencias.moc"
