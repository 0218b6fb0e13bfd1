/*
 * Tests the receipt file's writer and reader. A complete receipt must read back whole, with fixed
 * line widths and 1252 text. The writer must refuse bad values. The reader must refuse damaged
 * files with a specific code. Receipt numbers must pass VA5 and the amending-declaration check.
 * Completo supplies a receipt with every optional part present, and the other tests derive their
 * variants from it.
 */
#include "ArquivoRecibo.h"
#include "DadosIniciaisDeclaracao.h"

#include <QtTest>

// The receipt file: what the writer writes reads back whole; a damaged
// line is refused with its message; VA5 ties a number to one declaration
// and one moment; the printed number is one an amending declaration accepts.
class TstArquivoRecibo : public QObject {
    Q_OBJECT
private slots:
    void gravadoLidoDeVolta();
    void valoresRecusados_data();
    void valoresRecusados();
    void linhaDanificada_data();
    void linhaDanificada();
    void va5();
    void numeroAceitoPelaRetificadora();
};

namespace {

const QString Cnpj = QStringLiteral("11222333000181");
const QString Controle = QStringLiteral("0123456789");
const QDateTime Recepcao = MomentoRecepcao(QDate(2016, 7, 13), QTime(14, 25, 36));

// Every optional field is filled, including the entity data and two control lines, so each kind of
// line appears in the file.
DadosRecibo Completo()
{
    NotificacaoRecibo n;
    n.modelo = QStringLiteral("2");
    n.mesesAtraso = 4;
    n.valorMulta = Moeda::deCentavos(123456);
    n.indicador = QStringLiteral("2");
    n.vencimentoDarf = QStringLiteral("20161116");
    n.valorDarf = Moeda::deCentavos(61728);
    n.periodoDarf = QStringLiteral("20161017");
    n.prazoFinal = QStringLiteral("20160722");
    n.matricula = QStringLiteral("0123456");
    n.local = QStringLiteral("Brasília");
    n.nomeAuditor = QString(60, QLatin1Char('N'));
    n.cargo = QStringLiteral("Auditor-Fiscal");
    n.orgaoDeclarante = QStringLiteral("1234567");
    n.municipioDeclarante = QStringLiteral("7107");
    n.cnpjEnte = QStringLiteral("00394460000141");
    n.nomeEnte = QStringLiteral("União – Ente Federativo");
    n.orgaoEnte = QStringLiteral("7654321");
    n.municipioEnte = QStringLiteral("9701");
    return {QStringLiteral("0306000001"),
            Recepcao,
            NumeroRecibo(Cnpj, Controle, Recepcao),
            QStringLiteral("1"),
            QStringLiteral("12"),
            QStringLiteral("345"),
            QStringLiteral("11222333000181"),
            {QString(46, QLatin1Char('A')), QStringLiteral("SEGUNDO CONTROLE")},
            QStringLiteral("Mensagem da recepção: declaração aceita."),
            n,
            ControleMulta{16, Moeda::deCentavos(98765)}};
}

QList<QByteArray> Linhas(const QByteArray& arquivo)
{
    // Each line ends with '\n', so split leaves an empty last element. It is dropped here, and
    // Junta adds the final '\n' back.
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas.removeLast();
    return linhas;
}

QByteArray Junta(const QList<QByteArray>& linhas)
{
    return linhas.join('\n') + '\n';
}

using Dano = std::function<void(QList<QByteArray>&)>;

} // namespace

Q_DECLARE_METATYPE(Dano)
Q_DECLARE_METATYPE(DadosRecibo)

void TstArquivoRecibo::gravadoLidoDeVolta()
{
    QString erro;
    const std::optional<QByteArray> bytes = MontaArquivoRecibo(Completo(), &erro);
    QVERIFY2(bytes, qPrintable(erro));
    QList<int> tamanhos;
    // Each line ends in "\r\n". The recorded sizes leave out the '\r'.
    for (const QByteArray& l : Linhas(*bytes)) {
        QVERIFY(l.endsWith('\r'));
        tamanhos << int(l.size()) - 1;
    }
    // The message line grows with the message: 2 for "MC", plus its length, plus 10. In 1252 each
    // accented character is one byte, so character and byte counts agree.
    const int mc = int(QStringLiteral("MC").size() + Completo().mensagem.size() + 10);
    QCOMPARE(tamanhos, (QList<int>{26, 131, 58, 58, mc, 512, 28}));
    // Accented letters travel as their 1252 byte.
    QVERIFY(bytes->contains("Bras\xEDlia"));

    const LeituraRecibo lida = LeArquivoRecibo(*bytes);
    QVERIFY2(lida.ok(), qPrintable(lida.mensagem));
    QCOMPARE(lida.dados, Completo());

    // With every optional part cleared, only two lines remain, and that short form must also read
    // back equal.
    DadosRecibo simples = Completo();
    simples.cnpjCertificado.clear();
    simples.controles.clear();
    simples.mensagem.clear();
    simples.notificacao.reset();
    simples.multa.reset();
    const std::optional<QByteArray> curto = MontaArquivoRecibo(simples, &erro);
    QVERIFY2(curto, qPrintable(erro));
    QCOMPARE(Linhas(*curto).size(), 2);
    QCOMPARE(LeArquivoRecibo(*curto).dados, simples);
}

void TstArquivoRecibo::valoresRecusados_data()
{
    QTest::addColumn<DadosRecibo>("dados");
    DadosRecibo d = Completo();
    // Each row changes one field of the complete receipt. The writer must refuse it and fill erro.
    d.numero = QStringLiteral("123456789");
    QTest::newRow("número de nove dígitos") << d;
    d = Completo();
    d.recepcao = {};
    QTest::newRow("sem data de recepção") << d;
    d = Completo();
    d.notificacao->nomeEnte = QString(61, QLatin1Char('X'));
    QTest::newRow("nome longo demais") << d;
    d = Completo();
    d.multa.reset();
    // Notification and fine control are each optional, but a notification without the fine is
    // refused.
    QTest::newRow("notificação sem percentual") << d;
    d = Completo();
    d.mensagem = QStringLiteral("duas\r\nlinhas");
    QTest::newRow("mensagem em duas linhas") << d;
    d = Completo();
    d.notificacao->local = QStringLiteral("Brasília ✓");
    QTest::newRow("caractere fora da página 1252") << d;
}

void TstArquivoRecibo::valoresRecusados()
{
    QFETCH(DadosRecibo, dados);
    QString erro;
    QVERIFY(!MontaArquivoRecibo(dados, &erro));
    QVERIFY(!erro.isEmpty());
}

void TstArquivoRecibo::linhaDanificada_data()
{
    QTest::addColumn<Dano>("dano");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("vazio") << Dano([](QList<QByteArray>& l) { l.clear(); }) << "990095";
    QTest::newRow("linha 1 alterada") << Dano([](QList<QByteArray>& l) { l[0][7] = '9'; }) << "990095";
    QTest::newRow("linha 2 cortada") << Dano([](QList<QByteArray>& l) { l[1].remove(5, 1); }) << "990095";
    QTest::newRow("só a linha 1") << Dano([](QList<QByteArray>& l) { l = l.mid(0, 1); }) << "990095";
    QTest::newRow("linha 2 alterada") << Dano([](QList<QByteArray>& l) { l[1][60] = '9'; }) << "990020";
    QTest::newRow("TC alterada") << Dano([](QList<QByteArray>& l) { l[2][10] = 'B'; }) << "990020";
    QTest::newRow("NC sem VC") << Dano([](QList<QByteArray>& l) { l.removeLast(); }) << "990020";
    // The added line keeps the '\r' that every written line carries before its '\n'.
    QTest::newRow("linha desconhecida") << Dano([](QList<QByteArray>& l) { l.append("XX0000000000\r"); }) << "990020";
}

void TstArquivoRecibo::linhaDanificada()
{
    QFETCH(Dano, dano);
    QFETCH(QString, mensagem);
    QList<QByteArray> linhas = Linhas(*MontaArquivoRecibo(Completo(), nullptr));
    dano(linhas);
    // An emptied list is passed as an empty array, not as the lone "\n" Junta would make.
    QCOMPARE(LeArquivoRecibo(linhas.isEmpty() ? QByteArray() : Junta(linhas)).mensagem, mensagem);
}

void TstArquivoRecibo::va5()
{
    const QString numero = NumeroRecibo(Cnpj, Controle, Recepcao);
    // With the very inputs given to NumeroRecibo, VA5 gives -1. Changing any single one gives 0,
    // and so does the impossible date 31 February.
    QCOMPARE(numero.size(), 10);
    QCOMPARE(VA5(numero, Cnpj, Controle, 13, 7, 2016, 14, 25, 36), -1);
    QCOMPARE(VA5(numero, QStringLiteral("11222333000262"), Controle, 13, 7, 2016, 14, 25, 36), 0);
    QCOMPARE(VA5(numero, Cnpj, QStringLiteral("0123456780"), 13, 7, 2016, 14, 25, 36), 0);
    QCOMPARE(VA5(numero, Cnpj, Controle, 13, 7, 2016, 14, 25, 37), 0);
    QCOMPARE(VA5(numero, Cnpj, Controle, 31, 2, 2016, 14, 25, 36), 0);
}

void TstArquivoRecibo::numeroAceitoPelaRetificadora()
{
    // 0000000001 and 9999999999 test the edges beside a generated number.
    for (const QString& numero : {NumeroRecibo(Cnpj, Controle, Recepcao), QStringLiteral("0000000001"),
                                  QStringLiteral("9999999999")}) {
        // The full number keeps the ten digits in front. Adding one to the digit at index 11 (9
        // wraps to 0) must turn CriticaRecibo's empty answer into 000191.
        const QString completo = NumeroReciboCompleto(numero);
        QCOMPARE(completo.left(10), numero);
        QCOMPARE(DadosIniciaisDeclaracao::CriticaRecibo(completo), QString());
        QString alterado = completo;
        alterado[11] = QChar('0' + (completo[11].digitValue() + 1) % 10);
        QCOMPARE(DadosIniciaisDeclaracao::CriticaRecibo(alterado), QStringLiteral("000191"));
    }
}

QTEST_MAIN(TstArquivoRecibo)
#include "tst_arquivorecibo.moc"
