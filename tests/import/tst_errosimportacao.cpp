/*
 * Tests the import's error listing, built from the ERRO table. Rows are inserted directly with
 * insere, read back and ordered by LeErrosImportacao, and counted by severity with
 * ContaErrosImportacao. ImprimeErrosImportacao prints them on ImpressoraGravada, which records
 * each page's text items with position and font. Whole printouts are compared with golden text
 * files through ConfereOuro, and single items by text, coordinates and boldness. Each test builds
 * its own ProgramaTeste.
 */
#include "ImprimeErrosImportacao.h"
#include "ImpressoraGravada.h"
#include "LerDisquete.h"
#include "Ouro.h"
#include "ProgramaTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The import's error list: its order and header, and its printout on the
// recording printer (golden pages of a two-page list and of an empty one).
class TstErrosImportacao : public QObject {
    Q_OBJECT
private slots:
    void ordemPeloCampo();
    void cabecalho_data();
    void cabecalho();
    void impressaoEmDuasPaginas();
    void registroDozeCampoSete();
    void listaVazia();
};

namespace {

// One ERRO row held as text. campo goes to Nu_Ficha and severidade to In_Mensagem.
struct Erro {
    QString sequencia;
    QString pasta;
    QString ficha;
    QString campo;
    QString credito;
    QString severidade;
    QString mensagem;
};

void insere(const QSqlDatabase& banco, const Erro& e)
{
    QSqlQuery q(banco);
    // Nu_Mensagem is fixed in the SQL, so the seven values are bound to the seven placeholders in
    // exactly this order.
    q.prepare(QStringLiteral("INSERT INTO ERRO (Co_Sequencia, No_Pasta, NO_FICHA, Nu_Ficha, NO_CREDITO, Nu_Mensagem, "
                             "In_Mensagem, No_Mensagem) VALUES (?, ?, ?, ?, ?, '900000', ?, ?)"));
    for (const QString& v : {e.sequencia, e.pasta, e.ficha, e.campo, e.credito, e.severidade, e.mensagem})
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// credito joins the field number and its description with "\r\n", which the printout turns into "
// - ".
const Erro Cabecalho{"000001", "TAVOM", "Header da Declaração", "4",
                     "Campo 04 \r\nAno-calendário", "2", "O ano informado no header não é válido."};
const Erro Doze{"000012", "R12", "Pagamento com DARF", "7",
                "Campo 07 \r\nValor do principal pago", "2",
                "O valor informado é inválido.\r\nInforme um valor maior que zero."};
// A row about the whole record: field 0 and an empty credito.
const Erro Registro{"000005", "R10", "Débitos", "0", "", "4", "Registro repetido no arquivo."};

CabecalhoErrosLista dados()
{
    // Shared by all three print tests, so the golden pages are compared against output made with
    // these values.
    return {"11.222.333/0001-81", "06/2016", "JUNHO 2016", "Normal",
            "EMPRESA DE DEMONSTRAÇÃO COM UM NOME EMPRESARIAL BEM COMPRIDO LTDA"};
}

QString textoDasPaginas(const ImpressoraGravada& p)
{
    // Flattens every delivered page into one string for the golden comparison.
    return ImpressoraGravada::texto(p.entregues());
}

} // namespace

// Nu_Ficha holds the field number as text: 10 comes after 7, and rows of one
// field keep the order they were written in.
void TstErrosImportacao::ordemPeloCampo()
{
    ProgramaTeste t;
    // Expected order: the field-0 rows 000005 and 000009 first, then fields 4, 7 and 10.
    Erro dez = Doze;
    dez.campo = "10";
    dez.sequencia = "000013";
    Erro outroZero = Registro;
    outroZero.sequencia = "000009";
    for (const Erro& e : {dez, Doze, Registro, Cabecalho, outroZero})
        insere(t.bt.banco(), e);
    QVector<LinhaErroImportacao> linhas;
    QVERIFY(!LeErrosImportacao(t.bt.banco(), linhas).isValid());
    QStringList sequencias;
    for (const auto& l : linhas)
        sequencias << l.sequencia;
    QCOMPARE(sequencias, (QStringList{"000005", "000009", "000001", "000012", "000013"}));
    // Severity "2" covers dez, Doze and Cabecalho, and "4" covers the two field-0 rows.
    QCOMPARE(ContaErrosImportacao(linhas, "2"), 3);
    QCOMPARE(ContaErrosImportacao(linhas, "4"), 2);
}

void TstErrosImportacao::cabecalho_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("mofg");
    QTest::addColumn<QString>("situacaoMostrada");
    // mofg follows the month: "MARÇO 2016" gives "03/2016", the file form "201613" gives
    // "13/2016", and an unnamed month keeps its text. Every row sets an event date, but only
    // "Extinção" shows it.
    QTest::newRow("normal") << "JUNHO 2016" << "Normal" << "06/2016" << "Normal";
    QTest::newRow("mês acentuado, evento") << "MARÇO 2016" << "Extinção" << "03/2016" << "Extinção - 15/03/2016";
    QTest::newRow("mês como no arquivo") << "201613" << "" << "13/2016" << "";
    QTest::newRow("mês sem nome") << "XYZ 2016" << "" << "XYZ 2016" << "";
}

void TstErrosImportacao::cabecalho()
{
    QFETCH(QString, mes);
    QFETCH(QString, situacao);
    QFETCH(QString, mofg);
    QFETCH(QString, situacaoMostrada);
    ProgramaTeste t;
    IdentificacaoImportada id;
    id.nomeEmpresarial = "EMPRESA";
    id.cnpj = "11.222.333/0001-81";
    id.mes = mes;
    id.situacao = situacao;
    id.dataEvento = "15/03/2016";
    const CabecalhoErrosLista c = MontaCabecalhoErros(t.bt.banco(), id);
    QCOMPARE(c.mofg, mofg);
    QCOMPARE(c.mesAno, mes);
    QCOMPARE(c.situacao, situacaoMostrada);
    QCOMPARE(c.cnpj, id.cnpj);
    QCOMPARE(c.nome, id.nomeEmpresarial);
}

// Enough rows to pass line 54: the second page repeats the header without
// the legend and the count, and every row starts at or above line 55.
void TstErrosImportacao::impressaoEmDuasPaginas()
{
    ProgramaTeste t;
    insere(t.bt.banco(), Cabecalho);
    insere(t.bt.banco(), Doze);
    for (int i = 0; i < 12; ++i) {
        Erro e = Registro;
        // Sequences 000020 to 000031; with the two rows above, 14 rows in all.
        e.sequencia = QStringLiteral("%1").arg(20 + i, 6, 10, QLatin1Char('0'));
        insere(t.bt.banco(), e);
    }
    ImpressoraGravada p;
    ImprimeErrosImportacao(p, t.bt.banco(), dados(), t.mensagens);
    QVERIFY(t.apresentador.mostradas.isEmpty());
    QVERIFY2(p.falhas().isEmpty(), qPrintable(p.falhas().join('\n')));
    QCOMPARE(p.documentos(), 1);
    QCOMPARE(p.entregues().size(), 2);
    for (const auto& pagina : p.entregues())
        for (const auto& item : pagina)
            if (item.texto.startsWith(QLatin1String("Registro ")))
                QVERIFY2(item.y <= 55 + 1e-6, qPrintable(item.texto));
    QString diferenca;
    QVERIFY2(ConfereOuro(textoDasPaginas(p).toUtf8(), "import/ouro/erros-importacao.txt", &diferenca),
             qPrintable(diferenca));
}

// Record 12, field 7: the record line in bold, the field with its
// description, then the severity and the message on one line.
void TstErrosImportacao::registroDozeCampoSete()
{
    ProgramaTeste t;
    insere(t.bt.banco(), Doze);
    ImpressoraGravada p;
    ImprimeErrosImportacao(p, t.bt.banco(), dados(), t.mensagens);
    QCOMPARE(p.entregues().size(), 1);
    const auto& pagina = p.entregues().first();
    const auto registro = std::find_if(pagina.begin(), pagina.end(), [](const ObjetoImpressora::Item& i) {
        return i.texto == QLatin1String("Registro 000012 - Pagamento com DARF");
    });
    QVERIFY(registro != pagina.end());
    QVERIFY(registro->fonte.negrito);
    QCOMPARE(registro->x, 9.0);
    // Items are compared in the order they were drawn, so the field, "Erro - " and the message
    // must follow the record line directly.
    const auto campo = std::next(registro);
    QCOMPARE(campo->texto, QStringLiteral("Campo 07 - Valor do principal pago"));
    QCOMPARE(campo->x, 8.0);
    const auto erro = std::next(campo);
    QCOMPARE(erro->texto, QStringLiteral("Erro - "));
    QVERIFY(erro->fonte.negrito);
    const auto mensagem = std::next(erro);
    // The "\r\n" inside the message is printed as two spaces.
    QCOMPARE(mensagem->texto,
             QStringLiteral("O valor informado é inválido.  Informe um valor maior que zero."));
    QVERIFY(!mensagem->fonte.negrito);
    QCOMPARE(mensagem->y, erro->y);
    QCOMPARE(mensagem->x, 16.0);
}

void TstErrosImportacao::listaVazia()
{
    ProgramaTeste t;
    ImpressoraGravada p;
    ImprimeErrosImportacao(p, t.bt.banco(), dados(), t.mensagens);
    // An empty list shows information message 000110 and still delivers one document, compared to
    // its own golden page.
    QCOMPARE(t.apresentador.codigos(), QStringList{"000110"});
    QCOMPARE(t.apresentador.mostradas[0].estilo, Estilo::Informacao);
    QCOMPARE(p.documentos(), 1);
    QVERIFY2(p.falhas().isEmpty(), qPrintable(p.falhas().join('\n')));
    QString diferenca;
    QVERIFY2(ConfereOuro(textoDasPaginas(p).toUtf8(), "import/ouro/erros-importacao-vazia.txt", &diferenca),
             qPrintable(diferenca));
}

QTEST_MAIN(TstErrosImportacao)
#include "tst_errosimportacao.moc"
