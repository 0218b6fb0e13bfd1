// The delivery-file layout dictionary of the seed database: each record's
// lines are contiguous and fill its length, the places that the writer, the
// importer and the key checks share sit where they expect them, and every
// stored field's format code suits the column it comes from.
#include "BancoTeste.h"
#include "Motor.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// One row of DIC_LINHAS, in the column order of the SELECT in linhas: run and layout order,
// description, presentation type, first and last position, width and format code.
struct Linha {
    int corrida = 0;
    int ordem = 0;
    QString descricao;
    int apresentacao = 0;
    int inicio = 0;
    int fim = 0;
    int tamanho = 0;
    int codigo = 0;
};

// One row of DIC_FICHAS: the table the sheet stores into, the record length including CR LF, and
// the first and last table column and layout line of the stored fields.
struct Ficha {
    QString tabela;
    int tamanho = 0;
    int priTabela = 0;
    int ultTabela = 0;
    int priLayout = 0;
    int ultLayout = 0;
};

// A declared column's name and type text, as the engine reports them.
struct Coluna {
    QString nome;
    QString tipo;
};

// Codes with a rule in both the record writer and the importer.
const QSet<int> CodigosConhecidos = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                     16, 17, 20, 21, 22, 23, 30, 31, 32, 34, 35, 36, 38, 39, 40, 41};
// The writer formats these through an integer: no place for a long digit string.
const QSet<int> CodigosInteiros = {4, 5, 14, 38};
// These are the format codes the checks below refer to by name. Other codes are compared as plain
// numbers.
const int CodigoBrancos = 1;
const int CodigoSemLargura = 9;
const int CodigoControle = 30;
const int CodigoValor = 11;
const int CodigoIndicador = 22;
const int CodigoDataInvertida = 39;

// Binds the values in order. Any SQL error aborts the whole run with qFatal, so a broken query
// never passes as an ordinary failed row.
QSqlQuery executa(QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    return q;
}

// Aborts the run when the sheet is missing from DIC_FICHAS. The brace list must follow Ficha's
// field order.
Ficha ficha(QSqlDatabase& banco, const QString& numero)
{
    QSqlQuery q = executa(banco,
                          QStringLiteral("SELECT No_Tabela, Nu_Tamanho_Registro, Nu_Pri_Cpo_Tabela, Nu_Ult_Cpo_Tabela, "
                                         "Nu_Pri_Cpo_Layout, Nu_Ult_Cpo_Layout FROM DIC_FICHAS WHERE Nu_Ficha = ?"),
                          {numero});
    if (!q.next())
        qFatal("no DIC_FICHAS row %s", qPrintable(numero));
    return {q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(),
            q.value(3).toInt(),    q.value(4).toInt(), q.value(5).toInt()};
}

// Every line of the sheet, in the order the writer and the importer read them.
QVector<Linha> linhas(QSqlDatabase& banco, const QString& numero)
{
    QSqlQuery q = executa(banco,
                          QStringLiteral("SELECT Nu_Linha_Corrida, Nu_Ordem_Layout, No_Descricao, In_Tipo_Apresentacao, "
                                         "Nu_Pos_Inicial, Nu_Pos_Final, Nu_Tamanho, Co_FormatoCol1 FROM DIC_LINHAS "
                                         "WHERE Nu_Ficha = ? ORDER BY Nu_Linha_Corrida, Nu_Ordem_Layout"),
                          {numero});
    // Values are taken by column index, which must match Linha's member order.
    QVector<Linha> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt(),
                  q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt()});
    return r;
}

QVector<Coluna> colunas(QSqlDatabase& banco, const QString& tabela)
{
    QVector<Coluna> r;
    // A failed column lookup gives an empty list, and colunasDosCampos rejects that with its
    // non-empty check.
    for (const ColunaDeclarada& c : MotorDe(banco).colunas(banco, tabela, nullptr).value_or(QVector<ColunaDeclarada>()))
        r.append({c.nome, c.tipo});
    return r;
}

// The size of a VARCHAR(n) column, 0 for other kinds.
int tamanhoTexto(const QString& tipo)
{
    // The pattern is anchored and case-sensitive. VARCHAR(40) gives 40, while varchar(40), CHAR(2)
    // or VARCHAR(40) NOT NULL give 0.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = varchar.match(tipo);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// What a stored field's line must be for its column; empty when it suits.
QString confereColuna(const Coluna& c, const Linha& l)
{
    // The prefix names the line's layout order and the column, so each message points at both.
    const QString onde = QStringLiteral("field %1 -> %2 %3: ").arg(l.ordem).arg(c.nome, c.tipo);
    if (c.tipo == QLatin1String("CURRENCY") && l.codigo != CodigoValor)
        return onde + QStringLiteral("an amount must be signed, code 11");
    if (c.tipo == QLatin1String("BOOLEAN") && (l.codigo != CodigoIndicador || l.tamanho != 1))
        return onde + QStringLiteral("a flag is one place of code 22");
    // An integer column needs either a line of code 4 with a positive width or a line of code 9
    // with no places.
    if (c.tipo == QLatin1String("INTEGER") && !(l.codigo == 4 && l.tamanho > 0)
        && !(l.codigo == CodigoSemLargura && l.tamanho == 0))
        return onde + QStringLiteral("a number is code 4, or code 9 without places");
    const int tamanho = tamanhoTexto(c.tipo);
    // Only VARCHAR columns go on to the width checks. Any other type that got this far suits its
    // line.
    if (tamanho == 0)
        return {};
    if (l.tamanho < tamanho)
        return onde + QStringLiteral("narrower than its column");
    // A VARCHAR(14) column on a 14-place line of code 4 is refused here, while VARCHAR(9) with
    // code 4 passes.
    if (tamanho > 9 && CodigosInteiros.contains(l.codigo))
        return onde + QStringLiteral("a long text through an integer code");
    // Dates are recognised only by the Da_ prefix of the name, and only among VARCHAR columns.
    if (c.nome.startsWith(QLatin1String("Da_")) && l.codigo != CodigoDataInvertida)
        return onde + QStringLiteral("a DDMMAAAA date goes out year first, code 39");
    return {};
}

// Returns the first column of each row as text, in the query's order.
QStringList numeros(QSqlDatabase& banco, const QString& sql)
{
    QSqlQuery q = executa(banco, sql, {});
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

class TstDicionarioLayout : public QObject {
    Q_OBJECT

private slots:
    void registros_data();
    void registros();
    void colunasDosCampos_data();
    void colunasDosCampos();
    void chaves_data();
    void chaves();
    void camposFixados_data();
    void camposFixados();
    void fichasSemLinhas();
};

void TstDicionarioLayout::registros_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("tamanho");
    // Record length plus CR LF, as the writer checks it and the importer's
    // length rule (N - 5 = length after the type) reads it.
    const QList<QPair<const char*, int>> fichas = {
        {"01", 88},  {"02", 477}, {"03", 615}, {"10", 111}, {"11", 199}, {"12", 131},
        {"14", 297}, {"15", 120}, {"16", 199}, {"20", 111}, {"21", 199}, {"22", 131},
        {"24", 297}, {"25", 120}, {"30", 92},  {"31", 199}, {"32", 131}};
    // Each pair becomes one row named after its sheet.
    for (const auto& [numero, tamanho] : fichas)
        QTest::newRow(numero) << QString::fromLatin1(numero) << tamanho;
}

void TstDicionarioLayout::registros()
{
    QFETCH(QString, numero);
    QFETCH(int, tamanho);
    // Each row opens its own test database.
    BancoTeste bt;
    const QVector<Linha> ls = linhas(bt.banco(), numero);
    QVERIFY(!ls.isEmpty());
    // Positions are 1-based, and each line must start where the previous one ended.
    int posicao = 1;
    for (int i = 0; i < ls.size(); ++i) {
        const Linha& l = ls[i];
        const QByteArray onde = QStringLiteral("line %1").arg(i + 1).toUtf8();
        // Run and layout order must both count 1, 2, 3 without gaps. That is also the order linhas
        // sorts by.
        QVERIFY2(l.corrida == i + 1 && l.ordem == i + 1, onde);
        QVERIFY2(l.apresentacao == 3, onde);
        QVERIFY2(!l.descricao.trimmed().isEmpty(), onde);
        QVERIFY2(CodigosConhecidos.contains(l.codigo), onde);
        QVERIFY2(l.tamanho >= 0, onde);
        // A zero-width line has fim one before inicio and does not move the position. For example,
        // a line at 88 with width 20 ends at 107, and the next line starts at 108.
        QVERIFY2(l.inicio == posicao && l.fim == l.inicio + l.tamanho - 1, onde);
        posicao += l.tamanho;
    }
    const int registrado = ficha(bt.banco(), numero).tamanho;
    // posicao ends one past the last place. Sheet 30 reaches 91, so its 90 places plus CR LF give
    // the 92 registered.
    QCOMPARE(posicao - 1 + 2, registrado);
    QCOMPARE(registrado, tamanho);
    // The checksum's places: the writer appends the checksum itself.
    QCOMPARE(ls.last().tamanho, 10);
    QCOMPARE(ls.last().codigo, CodigoControle);
}

void TstDicionarioLayout::colunasDosCampos_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("inicioDados");
    for (const char* n : {"02", "03", "10", "20", "30"})
        QTest::newRow(n) << QString::fromLatin1(n) << 33;
    for (const char* n : {"11", "12", "14", "15", "16", "21", "22", "24", "25", "31", "32"})
        QTest::newRow(n) << QString::fromLatin1(n) << 71;
}

void TstDicionarioLayout::colunasDosCampos()
{
    QFETCH(QString, numero);
    QFETCH(int, inicioDados);
    BancoTeste bt;
    // Checks that a sheet's stored fields map one to one onto table columns and start right after
    // the key.
    const Ficha f = ficha(bt.banco(), numero);
    const QVector<Linha> ls = linhas(bt.banco(), numero);
    const QVector<Coluna> cs = colunas(bt.banco(), f.tabela);
    QVERIFY(!cs.isEmpty());

    // ultLayout must be the last line, because the reserved pair is found from it.
    QCOMPARE(f.ultLayout, ls.size());
    QVERIFY(f.priLayout >= 2 && f.priLayout <= f.ultLayout - 2);
    // Data start right after the key: at 33 after the 32-place declaration key, and at 71 after
    // the 70-place debt key.
    QCOMPARE(ls[f.priLayout - 1].inicio, inicioDados);
    // The importer leaves the last two fields: a blank filler (or a line
    // without places) before the checksum.
    const Linha& reservada = ls[f.ultLayout - 2];
    QVERIFY((reservada.codigo == CodigoBrancos && reservada.tamanho > 0)
            || (reservada.codigo == CodigoSemLargura && reservada.tamanho == 0));

    // priTabela indexes the column list directly from 0. Column 0 is never paired, and ultTabela
    // must be a valid index.
    QVERIFY(f.priTabela >= 1 && f.priTabela <= f.ultTabela && f.ultTabela < cs.size());
    const int guardados = f.ultLayout - 2 - f.priLayout + 1;
    QCOMPARE(f.ultTabela - f.priTabela + 1, guardados);
    QStringList falhas;
    // All mismatches are collected before the check fails, so one run lists every bad field.
    for (int k = 0; k < guardados; ++k) {
        // Pair k is column priTabela + k with the 1-based line priLayout + k.
        const QString falha = confereColuna(cs[f.priTabela + k], ls[f.priLayout - 1 + k]);
        if (!falha.isEmpty())
            falhas << falha;
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

void TstDicionarioLayout::chaves_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QList<int>>("inicios");
    // These are the starts of type, CNPJ, month, situation and event date, the 32-place
    // declaration key.
    const QList<int> declaracao = {1, 4, 18, 24, 25};
    // Debt sheets add group, revenue code, periodicity, year, month, day, establishment,
    // incorporation and quota place. These are the places the debt key of Monta_CHAVE_ORX fills,
    // and the key ends at 70.
    const QList<int> debito = declaracao + QList<int>{33, 35, 41, 42, 46, 48, 50, 56, 70};
    // Sheet 01 shares the first five starts and then follows its own list.
    QTest::newRow("01") << QStringLiteral("01")
                        << QList<int>{1,  4,  18, 24, 25, 33, 37, 41, 42, 54, 55,
                                      57, 58, 59, 60, 61, 62, 63, 74, 75, 76, 77};
    for (const char* n : {"02", "03"})
        QTest::newRow(n) << QString::fromLatin1(n) << declaracao;
    for (const char* n : {"10", "11", "12", "14", "15", "16", "20", "21", "22", "24", "25", "30", "31", "32"})
        QTest::newRow(n) << QString::fromLatin1(n) << debito;
}

void TstDicionarioLayout::chaves()
{
    QFETCH(QString, numero);
    QFETCH(QList<int>, inicios);
    BancoTeste bt;
    const QVector<Linha> ls = linhas(bt.banco(), numero);
    // Only the first inicios.size() lines are compared, and the lines after them are not
    // constrained.
    QVERIFY(ls.size() >= inicios.size());
    QList<int> lidos;
    for (int i = 0; i < inicios.size(); ++i)
        lidos << ls[i].inicio;
    QCOMPARE(lidos, inicios);
}

void TstDicionarioLayout::camposFixados_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("campo");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("codigo");
    // campo is the 1-based layout line, and each row pins its start, width and code.
    QTest::newRow("R10 incorporação: RET após a raiz") << "10" << 13 << 56 << 14 << 40;
    QTest::newRow("R20 estabelecimento em zeros") << "20" << 12 << 50 << 6 << 20;
    QTest::newRow("R20 incorporação em zeros") << "20" << 13 << 56 << 14 << 20;
    for (const QString& n : {QStringLiteral("14"), QStringLiteral("24")}) {
        QTest::addRow("R%s ordem do motivo sem posições", qPrintable(n)) << n << 18 << 88 << 0 << CodigoSemLargura;
        QTest::addRow("R%s processo", qPrintable(n)) << n << 19 << 88 << 20 << 2;
        QTest::addRow("R%s depósito com quatro brancos", qPrintable(n)) << n << 23 << 180 << 20 << 3;
    }
    for (const QString& n : {QStringLiteral("15"), QStringLiteral("25")})
        QTest::addRow("R%s processo na posição 71", qPrintable(n)) << n << 15 << 71 << 23 << 2;
    QTest::newRow("R30 número da quota") << "30" << 14 << 70 << 1 << 4;
}

void TstDicionarioLayout::camposFixados()
{
    QFETCH(QString, numero);
    QFETCH(int, campo);
    QFETCH(int, inicio);
    QFETCH(int, tamanho);
    QFETCH(int, codigo);
    BancoTeste bt;
    const QVector<Linha> ls = linhas(bt.banco(), numero);
    // Guards the index before ls[campo - 1] is read.
    QVERIFY(campo <= ls.size());
    const Linha& l = ls[campo - 1];
    QCOMPARE(l.inicio, inicio);
    QCOMPARE(l.tamanho, tamanho);
    QCOMPARE(l.codigo, codigo);
}

void TstDicionarioLayout::fichasSemLinhas()
{
    BancoTeste bt;
    QSqlDatabase& b = bt.banco();
    // The record sheets above are the only ones with lines: the balance
    // places and the hard-coded receipt and trailer records have none.
    QCOMPARE(numeros(b, QStringLiteral("SELECT DISTINCT Nu_Ficha FROM DIC_LINHAS ORDER BY Nu_Ficha")),
             QStringList({"01", "02", "03", "10", "11", "12", "14", "15", "16", "20", "21", "22", "24", "25", "30",
                          "31", "32"}));
    // Sheets 17, 26, 27 and 28 have a registered length of 0, and none of them is among the sheets
    // with lines above.
    QCOMPARE(numeros(b, QStringLiteral("SELECT Nu_Ficha FROM DIC_FICHAS WHERE Nu_Tamanho_Registro = 0 "
                                       "ORDER BY Nu_Ficha")),
             QStringList({"17", "26", "27", "28"}));
    // The writer walks the six rows after sheet 10 and the nine after 20.
    const QStringList ordem = numeros(b, QStringLiteral("SELECT Nu_Ficha FROM DIC_FICHAS ORDER BY Nu_Ficha"));
    // Sheet numbers sort as text, and there is no 13. The six rows after 10 are therefore 11, 12,
    // 14, 15, 16 and the zero-length 17.
    QCOMPARE(ordem.mid(ordem.indexOf("10") + 1, 6), QStringList({"11", "12", "14", "15", "16", "17"}));
    QCOMPARE(ordem.mid(ordem.indexOf("20") + 1, 9),
             QStringList({"21", "22", "24", "25", "26", "27", "28", "30", "31"}));
    // Receipt section in the five rows before the last, the trailer last.
    QCOMPARE(numeros(b, QStringLiteral("SELECT Nu_Tamanho_Registro FROM DIC_FICHAS ORDER BY Nu_Ficha DESC LIMIT 6")),
             QStringList({"104", "144", "160", "74", "564", "222"}));
}

QTEST_GUILESS_MAIN(TstDicionarioLayout)
#include "tst_dicionario_layout.moc"
