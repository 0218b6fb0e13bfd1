/*
 * Tests which file names NomeImportavel accepts for the year 2016, and that ArquivosImportaveis
 * returns only the matching regular files of a folder. The _data slot builds one row per name with
 * the expected verdict, and QtTest runs nomeImportavel once for each row. The rows expect several
 * accepted shapes. One is 14 digits, any character, then "TAVO-" in any case. Another is 12 digits
 * with a 9 in the tenth place and a last digit of 0 or 2. Others are a "dec" or "orx" ending,
 * "tavo" plus the given year plus ".txt", and exactly "tavomensal.txt", all case-insensitive.
 */
#include "NomesImportaveis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which names the import lists.
class TstNomesImportaveis : public QObject {
    Q_OBJECT
private slots:
    void nomeImportavel_data();
    void nomeImportavel();
    void listaDaPasta();
};

namespace {

// Passed to both functions under test; "TAVO2015.TXT" is rejected only because it names a year
// other than this one.
const QString Ano = QStringLiteral("2016");

// Creates an empty file. A failed open is recorded as a test failure but only returns from this
// helper, so the caller carries on.
void cria(const QString& caminho)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

void TstNomesImportaveis::nomeImportavel_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("importavel");
    QTest::newRow("20 caracteres") << "11222333000181-TAVO-" << true;
    QTest::newRow("20 caracteres, minúsculas") << "11222333000181xtavo-" << true;
    QTest::newRow("20, letra entre os 14 dígitos") << "1122233300018A-TAVO-" << false;
    QTest::newRow("21 caracteres") << "11222333000181--TAVO-" << false;
    QTest::newRow("20, TAVO- fora do lugar") << "11222333000181TAVO--" << false;
    QTest::newRow("12 dígitos, 9 na 10ª, termina em 2") << "123456789912" << true;
    QTest::newRow("12 dígitos, termina em 0") << "123456789900" << true;
    QTest::newRow("12 dígitos, termina em 3") << "123456789913" << false;
    QTest::newRow("12 dígitos, sem 9 na 10ª") << "123456789812" << false;
    QTest::newRow("12 com letra") << "12345678A912" << false;
    QTest::newRow("termina em DEC") << "declaracao.DEC" << true;
    QTest::newRow("termina em dec, sem ponto") << "minhadec" << true;
    QTest::newRow("termina em orx") << "arquivo.orx" << true;
    QTest::newRow("TAVO do exercício") << "tavo2016.txt" << true;
    QTest::newRow("TAVO de outro ano") << "TAVO2015.TXT" << false;
    QTest::newRow("TAVOMENSAL.TXT") << "TAVOMENSAL.TXT" << true;
    QTest::newRow("tavomensal.txt") << "tavomensal.txt" << true;
    QTest::newRow("tavomensal.txt.bak") << "tavomensal.txt.bak" << false;
    QTest::newRow("texto qualquer") << "leiame.txt" << false;
}

void TstNomesImportaveis::nomeImportavel()
{
    QFETCH(QString, nome);
    QFETCH(bool, importavel);
    QCOMPARE(NomeImportavel(nome, Ano), importavel);
}

void TstNomesImportaveis::listaDaPasta()
{
    // The temporary folder and everything in it are removed when the slot returns.
    QTemporaryDir pasta;
    for (const char* nome : {"tavomensal.txt", "Decl.Dec", "leiame.txt", "TAVO2016.TXT"})
        cria(pasta.filePath(QString::fromUtf8(nome)));
    // A folder whose name looks importable is not a file.
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta.dec")));
    // "leiame.txt" and the folder "pasta.dec" must both be left out.
    const QStringList nomes = ArquivosImportaveis(pasta.path(), Ano);
    // QCOMPARE on QStringList is order-sensitive, so the order of the returned names is checked as
    // well as their set.
    QCOMPARE(nomes, (QStringList{"Decl.Dec", "TAVO2016.TXT", "tavomensal.txt"}));
}

QTEST_GUILESS_MAIN(TstNomesImportaveis)
#include "tst_nomesimportaveis.moc"
