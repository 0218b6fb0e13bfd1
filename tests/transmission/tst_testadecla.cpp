/*
 * Checks Testa_Decla, ListaDeclaracoesGravadas, OrdenaGravadasPor, the ExibeGravada display
 * helpers and LeValorIni on files written through the fixtures. testaDecla starts from one sound
 * .dec, changes its name or its bytes in one way per row, and compares the verdict. The listing
 * tests add extra folders under the gravadas folder of QuatroGravadas, then compare rows by
 * arquivoTexto in each mode and after each sort. Every case also requires that the presenter
 * showed no box.
 */
#include "DeclaracoesGravadas.h"
#include "FixturaGravadas.h"
#include "IniTransmissao.h"
#include "TestaDecla.h"

#include <QtTest>

// The check of written files and the list built from them, on files the
// delivery writer wrote.
class TstTestaDecla : public QObject {
    Q_OBJECT

private slots:
    void testaDecla_data();
    void testaDecla();
    void listaPorModo();
    void ordemPorColuna();
    void leValorIni_data();
    void leValorIni();
};

namespace {

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Offset of the first byte of record n (0 = the header).
qsizetype InicioRegistro(const QByteArray& bytes, int n)
{
    // Each step jumps past the next CR LF. With a 400-byte header, record 1 starts at 402. If
    // fewer than n line ends exist, indexOf gives -1 and i becomes 1, so callers ask only for
    // records the file has.
    qsizetype i = 0;
    for (int r = 0; r < n; ++r)
        i = bytes.indexOf("\r\n", i) + 2;
    return i;
}

} // namespace

void TstTestaDecla::testaDecla_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("valida");
    QTest::newRow("sound") << "sound" << true;
    QTest::newRow("extension in upper case") << "DEC" << true;
    QTest::newRow("header name edited") << "header" << false;
    QTest::newRow("record amount edited") << "registro" << false;
    QTest::newRow("receipt section edited") << "recibo" << false;
    QTest::newRow("cut inside the last record") << "truncado" << false;
    QTest::newRow("short line in the middle") << "curta" << false;
    QTest::newRow("foreign name") << "nome" << false;
    QTest::newRow("not .dec") << "extensao" << false;
    QTest::newRow("header only") << "umalinha" << false;
    QTest::newRow("grown to gigabytes") << "gigabytes" << false;
    QTest::newRow("a record without end") << "semfim" << false;
}

void TstTestaDecla::testaDecla()
{
    QFETCH(QString, caso);
    QFETCH(bool, valida);
    FixturaRecibo f;
    QVERIFY(f.gravaDeclaracao());
    QByteArray bytes = Le(f.arquivoDec);
    QString caminho = f.arquivoDec;
    // The cases split three ways. Path changes: DEC, nome, extensao. Byte edits: registro flips a
    // bit 20 bytes into record 1; curta puts a one-character record before record 2; semfim puts 1
    // MiB of 'A' with no line end there, so record 1 runs on past a megabyte. Cuts: truncado drops
    // the last 20 bytes; umalinha keeps only the header.
    const QFileInfo info(f.arquivoDec);
    if (caso == QLatin1String("DEC"))
        caminho = info.dir().filePath(info.completeBaseName() + QStringLiteral(".DEC"));
    else if (caso == QLatin1String("header"))
        bytes[45] = 'X';
    else if (caso == QLatin1String("registro"))
        bytes[InicioRegistro(bytes, 1) + 20] ^= 1;
    else if (caso == QLatin1String("recibo"))
        bytes[bytes.lastIndexOf("REC003") + 10] = 'Z';
    else if (caso == QLatin1String("truncado"))
        bytes.chop(20);
    else if (caso == QLatin1String("curta"))
        bytes.insert(InicioRegistro(bytes, 2), "R\r\n");
    else if (caso == QLatin1String("nome"))
        caminho = info.dir().filePath(QStringLiteral("declaracao.dec"));
    else if (caso == QLatin1String("extensao"))
        caminho = info.dir().filePath(info.completeBaseName() + QStringLiteral(".txt"));
    else if (caso == QLatin1String("umalinha"))
        bytes.truncate(InicioRegistro(bytes, 1));
    else if (caso == QLatin1String("semfim"))
        bytes.insert(InicioRegistro(bytes, 2), QByteArray(1 << 20, 'A'));
    // Removing the original first leaves only the altered or renamed file, so a renamed case
    // cannot be judged on the untouched one.
    QFile::remove(f.arquivoDec);
    QVERIFY(Grava(caminho, bytes));
    if (caso == QLatin1String("gigabytes"))
        QVERIFY(QFile(caminho).resize(qint64(3) << 30));
    QCOMPARE(Testa_Decla(caminho, f.mensagens), valida);
    // Invalid files are reported only through the return value: no message box is raised for any
    // row.
    QVERIFY(f.apresentador.mostradas.isEmpty());
}

// Keeps only each row's arquivoTexto, so list comparisons check which files are listed and in what
// order.
QStringList Arquivos(const QList<DeclaracaoGravada>& linhas)
{
    QStringList r;
    for (const DeclaracaoGravada& l : linhas)
        r << l.arquivoTexto;
    return r;
}

void TstTestaDecla::listaPorModo()
{
    QuatroGravadas f;
    // An empty declaration folder goes, a folder of another name stays, a damaged file is left out.
    const QDir base(f.gravadas);
    // A folder with a declaration's name but no files, which the RecNet listing must delete.
    QVERIFY(base.mkdir(QStringLiteral("11222333000181-TAVOM36-201604-ORIGI")));
    QVERIFY(base.mkdir(QStringLiteral("outra")));
    const QString estragado = base.filePath(QStringLiteral("11222333000181-TAVOM35-201603-ORIGI"));
    QVERIFY(base.mkpath(estragado));
    QByteArray bytes = Le(f.zetaMaio);
    // One byte of a sound file is changed, so the damaged declaration under a valid name must be
    // left out of both lists.
    bytes[50] = '#';
    QVERIFY(Grava(QDir(estragado).filePath(QStringLiteral("11222333000181-TAVOM35-201603-ORIGI.dec")), bytes));
    // A stray image of gigabytes under a declaration's name: refused unread.
    const QString imagem = base.filePath(QStringLiteral("11444777000161-TAVOM36-201605-ORIGI"));
    QVERIFY(base.mkpath(imagem));
    QFile grande(QDir(imagem).filePath(QStringLiteral("11444777000161-TAVOM36-201605-ORIGI.dec")));
    QVERIFY(grande.open(QIODevice::WriteOnly) && grande.resize(qint64(3) << 30));
    grande.close();

    const QList<DeclaracaoGravada> recNet = ListaDeclaracoesGravadas(f.gravadas, ModoListaGravadas::RecNet, f.mensagens);
    // With these four files, RecNet lists the transmitted zetaJunho last, while Recibo below lists
    // it first.
    QCOMPARE(Arquivos(recNet), (QStringList{f.zetaJunhoRetif, f.zetaMaio, f.alfaJunho, f.zetaJunho}));
    QVERIFY(!base.exists(QStringLiteral("11222333000181-TAVOM36-201604-ORIGI")));
    QVERIFY(base.exists(QStringLiteral("outra")));

    const QList<DeclaracaoGravada> recibo = ListaDeclaracoesGravadas(f.gravadas, ModoListaGravadas::Recibo, f.mensagens);
    QCOMPARE(Arquivos(recibo), (QStringList{f.zetaJunho, f.zetaJunhoRetif, f.zetaMaio, f.alfaJunho}));

    // The columns of one row and their display.
    const DeclaracaoGravada& l = recibo.first();
    QCOMPARE(l.cnpj, QStringLiteral("11222333000181"));
    QCOMPARE(l.mesAno, QStringLiteral("201606"));
    QCOMPARE(l.nome, QStringLiteral("ZETA LTDA"));
    QCOMPARE(l.situacao, QStringLiteral("00"));
    QCOMPARE(l.dataEvento, QStringLiteral("00000000"));
    QCOMPARE(l.tipo, QStringLiteral("Original"));
    QCOMPARE(l.transmitida, QStringLiteral("Sim"));
    QCOMPARE(recibo[1].tipo, QStringLiteral("Retificadora"));
    QVERIFY(recibo[1].retificadora);
    QCOMPARE(recibo[1].transmitida, QStringLiteral("Não"));
    // The helpers turn stored codes into display text. A 14-digit CNPJ gets dots, slash and dash.
    // 201606 becomes 2016 JUN through the database. Situation 00 and the all-zero event date show
    // as empty text.
    QCOMPARE(ExibeGravada::Cnpj(l.cnpj), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(ExibeGravada::MesAno(f.banco(), l.mesAno), QStringLiteral("2016 JUN"));
    QCOMPARE(ExibeGravada::Situacao(f.banco(), l.situacao), QString());
    QCOMPARE(ExibeGravada::Situacao(f.banco(), QStringLiteral("01")), QStringLiteral("EXTINÇÃO"));
    QCOMPARE(ExibeGravada::DataEvento(l.dataEvento), QString());
    QCOMPARE(ExibeGravada::DataEvento(QStringLiteral("20160615")), QStringLiteral("15/06/2016"));
    QVERIFY(f.apresentador.mostradas.isEmpty());
}

void TstTestaDecla::ordemPorColuna()
{
    QuatroGravadas f;
    QList<DeclaracaoGravada> linhas = ListaDeclaracoesGravadas(f.gravadas, ModoListaGravadas::Recibo, f.mensagens);
    // Each sort rearranges the list in place, starting from the order the previous call left.
    OrdenaGravadasPor(linhas, ColunaOrdem::Nome);
    QCOMPARE(Arquivos(linhas), (QStringList{f.alfaJunho, f.zetaJunhoRetif, f.zetaMaio, f.zetaJunho}));
    OrdenaGravadasPor(linhas, ColunaOrdem::CNPJ);
    QCOMPARE(Arquivos(linhas), (QStringList{f.zetaJunhoRetif, f.zetaMaio, f.alfaJunho, f.zetaJunho}));
}

void TstTestaDecla::leValorIni_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("esperado");
    // 5 + 200 + 6 = 211 characters, well past 128, so a value that long must come back whole.
    const QString longa = QStringLiteral("/opt/") + QString(200, 'p') + QStringLiteral("/lumeo");
    QTest::newRow("plain") << QByteArray("[Lu-meo]\nPath=/opt/lumeo\nVersao=1.0\n") << QStringLiteral("/opt/lumeo");
    // Section and key match regardless of case and surrounding blanks, the value is trimmed but
    // keeps its inner space, and a Path in another section is ignored.
    QTest::newRow("case and blanks") << QByteArray("[other]\npath=/no\n[ LU-MEO ]\n  PATH = /opt/lu meo  \n")
                                     << QStringLiteral("/opt/lu meo");
    QTest::newRow("longer than 128") << ("[Lu-meo]\r\nPath=" + longa.toUtf8() + "\r\n") << longa;
    // With no matching section, the result is an empty QString.
    QTest::newRow("other section only") << QByteArray("[Outro]\nPath=/opt/lumeo\n") << QString();
}

void TstTestaDecla::leValorIni()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, esperado);
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("lu-meo.ini"));
    QVERIFY(Grava(ini, conteudo));
    // Each row writes its content to a fresh temporary ini, so no row sees another's file.
    QCOMPARE(LeValorIni(ini, QStringLiteral("Lu-meo"), QStringLiteral("Path")), esperado);
}

QTEST_MAIN(TstTestaDecla)
#include "tst_testadecla.moc"
