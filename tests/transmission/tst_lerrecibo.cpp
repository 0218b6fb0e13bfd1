#include "FixturaRecibo.h"
#include "LerRecibo.h"

#include <QtTest>
#include <ctime>

// LerRecibo on a folder holding a ".dec" from the delivery writer and its
// ".rec": what a sound pair gives, and each check's failure in its order.
class TstLerRecibo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parSao();
    void recebidaNaHoraQueFaltaNoRelogioLocal();
    void outroLugar_data();
    void outroLugar();
    void falhas_data();
    void falhas();
};

namespace {

// Changes one character of a line of the file (0-based line and position).
void AlteraLinha(const QString& caminho, int linha, int posicao)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = arquivo.readAll().split('\n');
    arquivo.close();
    char& c = linhas[linha][posicao];
    c = c == '1' ? '2' : '1';
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(linhas.join('\n'));
}

// Moves the pair to a folder of the user's outside "Declaracoes Gravadas".
QString MoveParaOutroLugar(FixturaRecibo& f, const QString& nomeDec, const QString& nomeRec)
{
    const QString lugar = QDir(f.raiz.path()).filePath(QStringLiteral("pendrive"));
    QDir().mkpath(lugar);
    QFile::rename(f.arquivoDec, QDir(lugar).filePath(nomeDec));
    QFile::rename(f.arquivoRec, QDir(lugar).filePath(nomeRec));
    return lugar;
}

// A file grown to gigabytes without taking disk space, as a stray disk
// image under a matching name would be.
void Incha(const QString& caminho)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.resize(qint64(3) << 30));
}

// Prepares the case and returns the folder LerRecibo reads.
using Caso = std::function<QString(FixturaRecibo&)>;

} // namespace

Q_DECLARE_METATYPE(Caso)

// The machine's clock is Brazilian, with a spring gap: on 04/11/2018 the
// local clock went from 00:00 straight to 01:00.
void TstLerRecibo::initTestCase()
{
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    QVERIFY2(!QDateTime(QDate(2018, 11, 4), QTime(0, 30)).isValid(), "the zone America/Sao_Paulo is missing");
}

// The authority's clock is not the machine's: a reception inside the local
// gap is read and accepted as its digits say.
void TstLerRecibo::recebidaNaHoraQueFaltaNoRelogioLocal()
{
    FixturaRecibo f;
    f.recibo.recepcao = MomentoRecepcao(QDate(2018, 11, 4), QTime(0, 30));
    QVERIFY(f.gravaDeclaracao());
    QVERIFY(f.gravaRecibo(f.arquivoRec));
    const ResultadoLerRecibo r = LerRecibo(f.pasta);
    QVERIFY2(r.valores, qPrintable(r.mensagem));
    QCOMPARE(r.valores->recibo.recepcao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
             QStringLiteral("04/11/2018 00:30:00"));
}

void TstLerRecibo::parSao()
{
    FixturaRecibo f;
    QVERIFY(f.gravaDeclaracao());
    QVERIFY(f.gravaRecibo(f.arquivoRec));
    const ResultadoLerRecibo r = LerRecibo(f.pasta);
    QVERIFY2(r.valores, qPrintable(r.mensagem));
    const ValoresRecibo& v = *r.valores;
    QCOMPARE(v.valorControle, f.valorControle);
    QCOMPARE(v.cnpj, QStringLiteral("11222333000181"));
    QCOMPARE(v.nome, QStringLiteral("INDUSTRIA SAO JOAO LTDA"));
    QCOMPARE(v.mofg, QStringLiteral("201606"));
    QVERIFY(!v.retificadora);
    QCOMPARE(v.numeroControle.size(), 14);
    QCOMPARE(v.totalDebitos, reais("1000,00"));
    QCOMPARE(v.totais.grupos[2].debito, reais("1000,00"));
    QCOMPARE(v.totais.grupos[2].saldo, reais("600,00"));
    QCOMPARE(v.totais.grupos[0].debito, Moeda());
    QCOMPARE(v.representante.nome, QStringLiteral("MARIA CONCEICAO ARAUJO"));
    QCOMPARE(v.representante.cpf, QStringLiteral("52998224725"));
    QCOMPARE(v.representante.ramal, QStringLiteral("210"));
    QCOMPARE(v.recibo, f.recibo);
    QVERIFY(!v.temNotificacao());
}

void TstLerRecibo::outroLugar_data()
{
    QTest::addColumn<QString>("nomeDec");
    QTest::addColumn<QString>("nomeRec");
    const QString nome = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI");
    QTest::newRow("nomes do gravador") << nome + ".dec" << nome + ".rec";
    QTest::newRow("extensões em maiúsculas") << nome + ".DEC" << nome + ".REC";
}

// Outside "Declaracoes Gravadas" the folder is the user's: its name is not checked.
void TstLerRecibo::outroLugar()
{
    QFETCH(QString, nomeDec);
    QFETCH(QString, nomeRec);
    FixturaRecibo f;
    QVERIFY(f.gravaDeclaracao());
    QVERIFY(f.gravaRecibo(f.arquivoRec));
    const ResultadoLerRecibo r = LerRecibo(MoveParaOutroLugar(f, nomeDec, nomeRec));
    QVERIFY2(r.valores, qPrintable(r.mensagem));
}

void TstLerRecibo::falhas_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("três entradas") << Caso([](FixturaRecibo& f) {
        QFile extra(QDir(f.pasta).filePath("leia-me.txt"));
        extra.open(QIODevice::WriteOnly);
        return f.pasta;
    }) << "700030";
    QTest::newRow("sem .dec") << Caso([](FixturaRecibo& f) {
        QFile::remove(f.arquivoDec);
        return f.pasta;
    }) << "000220";
    QTest::newRow("pasta vazia") << Caso([](FixturaRecibo& f) {
        QFile::remove(f.arquivoDec);
        QFile::remove(f.arquivoRec);
        return f.pasta;
    }) << "000220";
    QTest::newRow("pasta inexistente") << Caso([](FixturaRecibo& f) { return f.pasta + "-x"; }) << "000220";
    QTest::newRow("pasta de outro nome em Declaracoes Gravadas") << Caso([](FixturaRecibo& f) {
        const QString outra = QDir(f.pasta).filePath("../outra");
        QDir().rename(f.pasta, outra);
        return outra;
    }) << "000220";
    QTest::newRow("nome sem CNPJ") << Caso([](FixturaRecibo& f) {
        return MoveParaOutroLugar(f, "declaracao.dec", "declaracao.rec");
    }) << "000220";
    QTest::newRow("header alterado") << Caso([](FixturaRecibo& f) {
        AlteraLinha(f.arquivoDec, 0, 50);
        return f.pasta;
    }) << "990010";
    QTest::newRow("registro alterado") << Caso([](FixturaRecibo& f) {
        AlteraLinha(f.arquivoDec, 1, 40);
        return f.pasta;
    }) << "990095";
    QTest::newRow("registro do recibo alterado") << Caso([](FixturaRecibo& f) {
        QFile dec(f.arquivoDec);
        dec.open(QIODevice::ReadOnly);
        const int linhas = int(dec.readAll().count('\n'));
        AlteraLinha(f.arquivoDec, linhas - 3, 20);
        return f.pasta;
    }) << "990095";
    QTest::newRow("linha 1 do .rec") << Caso([](FixturaRecibo& f) {
        AlteraLinha(f.arquivoRec, 0, 8);
        return f.pasta;
    }) << "990095";
    QTest::newRow("linha 2 do .rec") << Caso([](FixturaRecibo& f) {
        AlteraLinha(f.arquivoRec, 1, 17);
        return f.pasta;
    }) << "990020";
    QTest::newRow("declaração de gigabytes") << Caso([](FixturaRecibo& f) {
        Incha(f.arquivoDec);
        return f.pasta;
    }) << "990095";
    QTest::newRow("recibo de gigabytes") << Caso([](FixturaRecibo& f) {
        Incha(f.arquivoRec);
        return f.pasta;
    }) << "990020";
    QTest::newRow("sem .rec") << Caso([](FixturaRecibo& f) {
        QFile::remove(f.arquivoRec);
        return f.pasta;
    }) << "990020";
    // The receipt stays while the declaration beside it is written anew with
    // other debts: the receipt now belongs to another declaration.
    QTest::newRow("recibo de outra declaração") << Caso([](FixturaRecibo& f) {
        f.executa("UPDATE DEBITO SET Va_Debito = ?", {reais("2000,00").paraColuna()});
        ProgressoNulo progresso;
        GravaArquivoEntrega(f.banco(), f.declaracao.IdDeclaracao, f.arquivoDec, progresso);
        return f.pasta;
    }) << "990020";
}

void TstLerRecibo::falhas()
{
    QFETCH(Caso, caso);
    QFETCH(QString, mensagem);
    FixturaRecibo f;
    QVERIFY(f.gravaDeclaracao());
    QVERIFY(f.gravaRecibo(f.arquivoRec));
    const QString pasta = caso(f);
    const ResultadoLerRecibo r = LerRecibo(pasta);
    QVERIFY(!r.valores);
    QCOMPARE(r.mensagem, mensagem);
    if (mensagem == QLatin1String("700030"))
        QCOMPARE(r.argumentos, QStringList{QDir::toNativeSeparators(pasta)});
}

QTEST_MAIN(TstLerRecibo)
#include "tst_lerrecibo.moc"
