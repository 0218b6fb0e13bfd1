// The message catalogue and the code tables delivered in the database:
// every code the program uses has a text and a severity, no text asks for
// more arguments than its callers pass, and the texts the program compares
// or lists are the ones it expects.
#include "BancoTeste.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A call that names a catalogue code in the sources.
struct Chamada {
    QString local;    // file:line
    QString codigo;
    int argumentos;   // placeholders the call can fill
};

// Index of the character that closes the bracket opened at `inicio`,
// skipping string and character literals; -1 when it is not closed.
int Fechamento(const QString& texto, int inicio)
{
    const QChar abre = texto[inicio];
    const QChar fecha = abre == '(' ? QChar(')') : QChar('}');
    int nivel = 0;
    for (int i = inicio; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == '"' || c == '\'') {
            for (++i; i < texto.size() && texto[i] != c; ++i)
                if (texto[i] == '\\')
                    ++i;
        } else if (c == abre) {
            ++nivel;
        } else if (c == fecha && --nivel == 0) {
            return i;
        }
    }
    return -1;
}

// Items of a brace list "{a, f(b, c), "d,e"}" at its top level.
int ContaItens(const QString& lista)
{
    const QString dentro = lista.mid(1, lista.size() - 2).trimmed();
    if (dentro.isEmpty())
        return 0;
    int itens = 1;
    int nivel = 0;
    for (int i = 0; i < dentro.size(); ++i) {
        const QChar c = dentro[i];
        if (c == '"' || c == '\'') {
            for (++i; i < dentro.size() && dentro[i] != c; ++i)
                if (dentro[i] == '\\')
                    ++i;
        } else if (c == '(' || c == '{' || c == '[') {
            ++nivel;
        } else if (c == ')' || c == '}' || c == ']') {
            --nivel;
        } else if (c == ',' && nivel == 0) {
            ++itens;
        }
    }
    return itens;
}

// Finds the calls of Mensagem, AdicionaPendencia and GravaErroImportacao
// whose arguments hold a six-digit string literal (the message code; calls
// with a code in a variable are not seen). Mensagem takes its arguments as
// the brace list that follows the code ("{p1, p2}"; none without a list);
// the other two always pass their two placeholder arguments.
QVector<Chamada> ProcuraChamadas(const QString& texto, const QString& arquivo)
{
    static const QRegularExpression rotina(
        QStringLiteral("\\b(Mensagem|AdicionaPendencia|GravaErroImportacao)\\s*\\("));
    static const QRegularExpression codigo(QStringLiteral("\"(\\d{6})\""));
    QVector<Chamada> chamadas;
    auto it = rotina.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        const int abre = m.capturedEnd() - 1;
        const int fecha = Fechamento(texto, abre);
        if (fecha < 0)
            continue;
        const QString argumentos = texto.mid(abre, fecha - abre + 1);
        const auto c = codigo.match(argumentos);
        if (!c.hasMatch())
            continue;
        int quantos = 2;
        if (m.captured(1) == QLatin1String("Mensagem")) {
            const int chave = argumentos.indexOf('{', c.capturedEnd());
            quantos = chave < 0 ? 0 : ContaItens(argumentos.mid(chave, Fechamento(argumentos, chave) - chave + 1));
        }
        const int linha = texto.left(m.capturedStart()).count('\n') + 1;
        chamadas.append({arquivo + ':' + QString::number(linha), c.captured(1), quantos});
    }
    return chamadas;
}

// Highest placeholder number (#1 to #4) in a text; 0 when it has none.
int MaiorMarcador(const QString& texto)
{
    static const QRegularExpression marcador(QStringLiteral("#([1-4])"));
    int maior = 0;
    auto it = marcador.globalMatch(texto);
    while (it.hasNext())
        maior = qMax(maior, it.next().captured(1).toInt());
    return maior;
}

struct Mensagem {
    QString severidade;
    QString texto;
};

QHash<QString, Mensagem> Catalogo(QSqlDatabase& banco)
{
    QHash<QString, Mensagem> catalogo;
    QSqlQuery q(banco);
    q.exec(QStringLiteral("SELECT Co_Mensagem, In_Mensagem, No_Mensagem FROM CB_MENSAGENS"));
    while (q.next())
        catalogo.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    return catalogo;
}

} // namespace

class TstCatalogo : public QObject {
    Q_OBJECT

private slots:
    void codigosEsperados_data();
    void codigosEsperados();
    void textosBemFormados();
    void varreduraReconheceChamadas();
    void codigosDoFonte();
    void tabelasComTextosFixados_data();
    void tabelasComTextosFixados();
    void versaoDoBanco();
};

void TstCatalogo::codigosEsperados_data()
{
    QTest::addColumn<QString>("codigo");
    QFile f(QFINDTESTDATA("codigos-esperados.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (!linha.isEmpty() && !linha.startsWith('#'))
            QTest::newRow(qPrintable(linha)) << linha;
    }
}

void TstCatalogo::codigosEsperados()
{
    QFETCH(QString, codigo);
    BancoTeste t;
    QSqlQuery q(t.banco());
    q.prepare(QStringLiteral("SELECT In_Mensagem, No_Mensagem FROM CB_MENSAGENS WHERE Co_Mensagem = ?"));
    q.addBindValue(codigo);
    QVERIFY(q.exec());
    QVERIFY2(q.next(), "code missing from the catalogue");
    QVERIFY(QStringLiteral("012345").contains(q.value(0).toString()) && q.value(0).toString().size() == 1);
    QVERIFY(!q.value(1).toString().trimmed().isEmpty());
}

void TstCatalogo::textosBemFormados()
{
    // A "#" must open a placeholder #1..#4 or a line break "##"; anything
    // else would reach the user as written.
    BancoTeste t;
    const auto catalogo = Catalogo(t.banco());
    QVERIFY(!catalogo.isEmpty());
    QStringList falhas;
    for (auto it = catalogo.cbegin(); it != catalogo.cend(); ++it) {
        const QString& texto = it.value().texto;
        for (int i = 0; i < texto.size(); ++i) {
            if (texto[i] != '#')
                continue;
            const QChar seguinte = i + 1 < texto.size() ? texto[i + 1] : QChar();
            if (seguinte != '#' && (seguinte < '1' || seguinte > '4')) {
                falhas << it.key() + ": " + texto;
                break;
            }
            ++i;
        }
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

void TstCatalogo::varreduraReconheceChamadas()
{
    const QString exemplo = QStringLiteral(
        "mensagens.Mensagem(QStringLiteral(\"000080\"), Estilo::SimNao, {descreve(a, b), \"x,y\"});\n"
        "Mensagem(\"000110\", Estilo::Informacao);\n"
        "QString ObtemMensagem(\"000120\");\n"
        "AdicionaPendencia(\"00\", \"01\", \"000250\", grupo);\n"
        "Mensagem(codigo, Estilo::Ok, {x});\n");
    const auto chamadas = ProcuraChamadas(exemplo, QStringLiteral("exemplo.cpp"));
    QCOMPARE(chamadas.size(), 3);
    QCOMPARE(chamadas[0].codigo, QStringLiteral("000080"));
    QCOMPARE(chamadas[0].argumentos, 2);
    QCOMPARE(chamadas[1].codigo, QStringLiteral("000110"));
    QCOMPARE(chamadas[1].argumentos, 0);
    QCOMPARE(chamadas[1].local, QStringLiteral("exemplo.cpp:2"));
    QCOMPARE(chamadas[2].codigo, QStringLiteral("000250"));
    QCOMPARE(chamadas[2].argumentos, 2);
    QCOMPARE(MaiorMarcador(QStringLiteral("a #1 b###2 #1")), 2);
}

void TstCatalogo::codigosDoFonte()
{
    BancoTeste t;
    const auto catalogo = Catalogo(t.banco());
    QVector<Chamada> chamadas;
    QDirIterator it(QStringLiteral(TAVO_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        chamadas += ProcuraChamadas(QString::fromUtf8(f.readAll()), it.fileInfo().fileName());
    }
    QVERIFY2(!chamadas.isEmpty(), "no message call found under " TAVO_SOURCE_DIR);
    QStringList falhas;
    for (const Chamada& c : chamadas) {
        if (!catalogo.contains(c.codigo))
            falhas << c.local + ": " + c.codigo + " not in CB_MENSAGENS";
        else if (MaiorMarcador(catalogo[c.codigo].texto) > c.argumentos)
            falhas << c.local + ": " + c.codigo + " uses a placeholder the call does not pass";
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

void TstCatalogo::tabelasComTextosFixados_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("texto"); // the first column of the rows, joined by commas
    // Texts the screens, the grids and the pendency descriptions show as fixed.
    QTest::newRow("processo 0") << "SELECT No_Tipo FROM CB_TIPO_PROCESSO WHERE In_Tipo = '0'" << "Sem Processo";
    QTest::newRow("processo 3") << "SELECT No_Tipo FROM CB_TIPO_PROCESSO WHERE In_Tipo = '3'" << "DComp";
    QTest::newRow("processo 4") << "SELECT No_Tipo FROM CB_TIPO_PROCESSO WHERE In_Tipo = '4'"
                                << "DComp com Direito Credit. Reconh. em Proc.";
    QTest::newRow("motivo 07") << "SELECT No_Tipo FROM CB_MOTIVO_SUSPENSAO WHERE In_Tipo = '07'"
                               << "Medida Judicial em que o declarante não é o autor";
    QTest::newRow("origem 20") << "SELECT No_Origem FROM CB_ORIGEM_CREDITO WHERE In_Origem = '20'" << "Reintegra";
    QTest::newRow("tipo de débito 1") << "SELECT No_Tipo_Debito FROM CB_TIPO_DEBITO WHERE Co_Tipo_Debito = '1'"
                                      << "SCP";
    QTest::newRow("tipo de débito 2") << "SELECT No_Tipo_Debito FROM CB_TIPO_DEBITO WHERE Co_Tipo_Debito = '2'"
                                      << "INC";
    QTest::newRow("março") << "SELECT No_NoMes || In_Trimestre || In_UltDia FROM CB_PAMES WHERE In_Mes = '03'"
                           << "Março0131";
    QTest::newRow("meses listados") << "SELECT count(*) FROM CB_PAMES WHERE In_Mes <> '00'" << "12";
    QTest::newRow("semanas") << "SELECT Co_PADia FROM CB_PADIA WHERE In_PAdia = 'S' ORDER BY Co_PADia"
                             << "01,02,03,04,05,06";
    QTest::newRow("ufs") << "SELECT count(*) FROM CB_UF" << "27";
    QTest::newRow("ficha 01") << "SELECT Nu_Tamanho_Registro FROM DIC_FICHAS WHERE Nu_Ficha = '01'" << "88";
    QTest::newRow("recibo") << "SELECT Nu_Tamanho_Registro FROM DIC_FICHAS ORDER BY Nu_Ficha DESC LIMIT 5 OFFSET 1"
                            << "144,160,74,564,222";
}

void TstCatalogo::tabelasComTextosFixados()
{
    QFETCH(QString, consulta);
    QFETCH(QString, texto);
    BancoTeste t;
    QSqlQuery q(t.banco());
    QVERIFY2(q.exec(consulta), qPrintable(q.lastError().text()));
    QStringList valores;
    while (q.next())
        valores << q.value(0).toString();
    QCOMPARE(valores.join(','), texto);
}

void TstCatalogo::versaoDoBanco()
{
    BancoTeste t;
    QSqlQuery q(t.banco());
    QVERIFY(q.exec(QStringLiteral("SELECT Versao, AnoExercicio FROM HEADER")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("TAVOM3.6360"));
    QCOMPARE(q.value(1).toString().size(), 4);
    QVERIFY(!q.next());
}

QTEST_GUILESS_MAIN(TstCatalogo)
#include "tst_catalogo.moc"
