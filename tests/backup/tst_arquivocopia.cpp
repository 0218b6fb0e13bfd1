// The backup file as written: the golden file, the widths, values that do
// not fit, the revenue-code lines, names and sizes.
#include "ApoioCopia.h"
#include "BancoTeste.h"
#include "EscritaCopia.h"
#include "LeituraCopia.h"
#include "NomesCopia.h"
#include "Ouro.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

using namespace Copia;

// Each private slot is one test case. A slot whose name ends in _data fills the rows that QFETCH
// reads in the slot of the same name, and that slot runs once per row.
class TstArquivoCopia : public QObject {
    Q_OBJECT

    Esquema esquema(BancoTeste& bt)
    {
        // Reads the schema from the test database. A failure aborts the whole binary through
        // qFatal, not just one case, because no backup can be built without a schema.
        const auto e = LeEsquema(bt.banco());
        if (!e)
            qFatal("schema");
        return *e;
    }

private slots:
    void arquivoOuro()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        ProgressoNulo p;
        // ProgressoNulo never cancels, so the build runs to the end and any failure in m.erro
        // comes from the data.
        const Montagem m = MontaArquivoCopia(bt.banco(), esquema(bt), f.declaracao, p);
        QVERIFY2(m.ok(), qPrintable(m.erro));
        QString diferenca;
        // Compares the built bytes with the pinned golden file. On a mismatch ConfereOuro fills
        // diferenca, which becomes the failure text.
        QVERIFY2(ConfereOuro(m.texto, QStringLiteral("backup/ouro/copia36.dbk"), &diferenca), qPrintable(diferenca));
        // The pinned file itself must carry the checksum zlib gives.
        QCOMPARE(m.texto.mid(28, 10), ChecksumZlib(m.texto));
        // The fixture's debt of -1,5 must appear as the sign followed by zero padding, 18
        // characters in all, which is the CURRENCY width checked in larguras.
        QVERIFY(m.texto.contains("-00000000000015000"));
        // The written file must also pass ConfereCopia, the same check applied to files when they
        // are read back.
        QVERIFY(ConfereCopia(m.texto));
    }

    void larguras_data()
    {
        // chave marks an auto-incrementing key column. A largura of -1 with a genero of -1 means
        // ColunaDoTipo is expected to give no column at all.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("chave");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("genero");
        QTest::newRow("varchar") << "VARCHAR(14)" << false << 14 << int(Tipo::Texto);
        QTest::newRow("text") << "TEXT" << false << 300 << int(Tipo::Texto);
        QTest::newRow("memo") << "MEMO" << false << 300 << int(Tipo::Texto);
        QTest::newRow("boolean") << "BOOLEAN" << false << 1 << int(Tipo::Booleano);
        QTest::newRow("integer") << "INTEGER" << false << 2 << int(Tipo::Inteiro);
        // The same INTEGER type gives a 10-wide Longo as a key but is 2 wide otherwise, so the key
        // flag alone decides the width.
        QTest::newRow("growing key") << "INTEGER" << true << 10 << int(Tipo::Longo);
        QTest::newRow("long") << "LONG" << false << 10 << int(Tipo::Longo);
        QTest::newRow("currency") << "CURRENCY" << false << 18 << int(Tipo::Moeda);
        // A type outside the list, such as BLOB, must give an empty optional rather than a guessed
        // width.
        QTest::newRow("unknown") << "BLOB" << false << -1 << -1;
    }
    void larguras()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, chave);
        QFETCH(int, largura);
        QFETCH(int, genero);
        const auto c = ColunaDoTipo(QStringLiteral("x"), tipo, chave);
        // has_value is compared with largura >= 0, so only the BLOB row expects no column.
        QCOMPARE(c.has_value(), largura >= 0);
        if (c) {
            QCOMPARE(c->largura, largura);
            QCOMPARE(int(c->tipo), genero);
        }
    }

    // SQLite keeps whatever is stored: a value that would shift the line
    // stops the backup naming table and column.
    void valorQueNaoCabe_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        // Each row below has a value that cannot sit in its fixed-width field. 100 needs three
        // digits against the INTEGER width 2. 1e18 has 19 digits against the CURRENCY width 18. 2
        // is neither boolean value. CR, LF or character 26 would split a line or end the file
        // early.
        QTest::newRow("text too long") << "DECLARACAO" << "No_Nome_Empresarial" << QVariant(QString(116, 'x'));
        QTest::newRow("outside 1252") << "DECLARACAO" << "No_Bairro" << QVariant(QStringLiteral("Ĉentro"));
        QTest::newRow("carriage return") << "REPRESENTANTE_RESPONSAVEL" << "No_Representante" << QVariant("a\rb");
        QTest::newRow("line feed") << "DEBITO" << "No_PA" << QVariant("a\nb");
        QTest::newRow("character 26") << "DEBITO" << "No_PA" << QVariant(QStringLiteral("a\x1a"));
        QTest::newRow("integer 100") << "DEBITO" << "Nu_Qtd_Quotas" << QVariant(100);
        QTest::newRow("integer -1") << "DEBITO" << "Nu_Qtd_Quotas" << QVariant(-1);
        QTest::newRow("amount 18 digits") << "DEBITO" << "Va_Debito" << QVariant(qint64(1e18));
        QTest::newRow("amount not whole") << "DEBITO" << "Va_Debito" << QVariant(1.5);
        QTest::newRow("boolean 2") << "DEBITO" << "In_saldo_quotas" << QVariant(2);
    }
    void valorQueNaoCabe()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        QSqlQuery q(bt.banco());
        // With no WHERE, the UPDATE changes every row of the table, here the rows the fixture
        // inserted.
        q.prepare(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabela, coluna));
        q.addBindValue(valor);
        const bool gravado = q.exec();
        // A non-empty endereco means a server database rather than SQLite. There the value is read
        // back, and the case is skipped when the server refused or changed it, since the check
        // needs the value actually stored.
        if (!bt.endereco().isEmpty()) {
            QSqlQuery lido(bt.banco());
            if (!gravado || !lido.exec(QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela)) || !lido.next()
                || lido.value(0).toString() != valor.toString())
                QSKIP("the server refuses or rounds this value; only the file can hold it");
        }
        QVERIFY(gravado);
        ProgressoNulo p;
        const Montagem m = MontaArquivoCopia(bt.banco(), esquema(bt), f.declaracao, p);
        // The build must fail rather than write a shifted line. Its message must name both the
        // table and the column.
        QVERIFY(!m.ok());
        QVERIFY2(m.erro.contains(coluna) && m.erro.contains(tabela), qPrintable(m.erro));
    }

    // One line per user code of this declaration, however many debts of this
    // or other declarations use it; codes of other declarations stay out.
    void receitasDoUsuario()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        const DeclaracaoFixture outra = InsereDeclaracaoCopia(bt.banco(), QStringLiteral("99888777000100"));
        QSqlQuery q(bt.banco());
        // Adds a second user code (last column '1', like the fixture's 9991) and moves the other
        // declaration's debt onto it, so 9992 belongs only to the other declaration.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO TRIBUTO VALUES ('01', 'IRPJ', '9992', 'Outro', 'M', 0, '1')")));
        q.prepare(QStringLiteral("UPDATE DEBITO SET Co_Receita = '9992' WHERE Id_Debito = ?"));
        q.addBindValue(outra.debito);
        QVERIFY(q.exec());
        // A second debt of this declaration on 9991 checks that two debts sharing one code still
        // yield a single line.
        const qint64 segundo = InsereDebitoSimples(bt.banco(), f.declaracao, 2);
        q.prepare(QStringLiteral("UPDATE DEBITO SET Co_Receita = ? WHERE Id_Debito = ?"));
        q.addBindValue(ReceitaUsuario);
        q.addBindValue(segundo);
        QVERIFY(q.exec());
        ProgressoNulo p;
        const Montagem m = MontaArquivoCopia(bt.banco(), esquema(bt), f.declaracao, p);
        QVERIFY(m.ok());
        QStringList tributos;
        // Type 14 lines carry the user revenue codes. The code sits in the six characters from
        // offset 44, padded, which is why it is trimmed.
        for (const QByteArray& l : LinhasDe(m.texto))
            if (l.startsWith("14"))
                tributos << QString::fromLatin1(l.mid(44, 6)).trimmed();
        QCOMPARE(tributos, QStringList{ReceitaUsuario});
    }

    void declaracaoSemDebitos()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        QSqlQuery q(bt.banco());
        // With every debt removed, only the header, the 01 and 02 lines and the trailer may
        // remain.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM DEBITO")));
        ProgressoNulo p;
        const Montagem m = MontaArquivoCopia(bt.banco(), esquema(bt), f.declaracao, p);
        QVERIFY(m.ok());
        QStringList tipos;
        for (const QByteArray& l : LinhasDe(m.texto))
            tipos << QString::fromLatin1(l.left(2));
        QCOMPARE(tipos, (QStringList{"00", "01", "02", "99"}));
        // The trailer text is followed directly by character 26, with no CR LF after it.
        QVERIFY(m.texto.endsWith("99COPSEG01\x1a"));
    }

    void nomeArquivo_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<bool>("retificadora");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("nome");
        // A name is built from the CNPJ, TAVOM36, the month, then ORIGI or RETIF. Situation 2 adds
        // FUSAO in the rectifying row.
        QTest::newRow("original") << "11222333000181" << "201602" << false << "0"
                                  << "11222333000181-TAVOM36-201602-ORIGI.DBK";
        QTest::newRow("rectifying, merger") << "11222333000181" << "201602" << true << "2"
                                            << "11222333000181-TAVOM36-201602-RETIF-FUSAO.DBK";
        // An invalid CNPJ or month must give an empty name, so a value with slashes never becomes
        // a path.
        QTest::newRow("CNPJ with a path") << "../../etc/0001" << "201602" << false << "0" << "";
        QTest::newRow("month not digits") << "11222333000181" << "2016/2" << false << "0" << "";
    }
    void nomeArquivo()
    {
        QFETCH(QString, cnpj);
        QFETCH(QString, mofg);
        QFETCH(bool, retificadora);
        QFETCH(QString, situacao);
        QFETCH(QString, nome);
        BancoTeste bt;
        QCOMPARE(NomeArquivoCopia(bt.banco(), cnpj, mofg, retificadora, situacao), nome);
        // The save pattern is tried on the lower-cased name and the restore pattern on the name as
        // built, so a valid name must satisfy both.
        if (!nome.isEmpty())
            QVERIFY(QDir::match(PadraoGravacao, nome.toLower()) && QDir::match(PadraoRestauracao, nome));
    }

    void pastaEmpresa()
    {
        // The company folder is the first eight digits of the CNPJ under the chosen root, with a
        // trailing slash.
        QCOMPARE(PastaEmpresa(QStringLiteral("/media/pen"), QStringLiteral("11222333000181")),
                 QStringLiteral("/media/pen/11222333/"));
        QVERIFY(NomePastaEmpresa(QStringLiteral("11222333")));
        // Only exactly eight digits count as a company folder; a letter or a ninth digit is
        // refused.
        QVERIFY(!NomePastaEmpresa(QStringLiteral("1122233a")));
        QVERIFY(!NomePastaEmpresa(QStringLiteral("112223334")));
    }

    void tamanhoPorExtenso_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "0 Byte(s)";
        // Byte counts use a dot for thousands. From 1024 the unit changes, with a comma as the
        // decimal mark: one decimal for KByte, two for MByte, three for GByte.
        QTest::newRow("1023") << qint64(1023) << "1.023 Byte(s)";
        QTest::newRow("1024") << qint64(1024) << "1,0 KByte(s)";
        QTest::newRow("1536") << qint64(1536) << "1,5 KByte(s)";
        // 1048575 bytes is 1023.999 KB, which rounds to 1.024,0 KByte(s). The unit stays KByte
        // until 1048576.
        QTest::newRow("below a mega") << qint64(1048575) << "1.024,0 KByte(s)";
        QTest::newRow("one mega") << qint64(1048576) << "1,00 MByte(s)";
        // 1610612736 is 1.5 times 2 to the 30th, written with the three GByte decimals.
        QTest::newRow("1.5 giga") << qint64(1610612736) << "1,500 GByte(s)";
    }
    void tamanhoPorExtenso()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(TamanhoPorExtenso(bytes), texto);
    }

    void mensagemErroDisco_data()
    {
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("inicio");
        // 52 and 76 share one text, and 70 and 75 share another; 1000 gets the corrupted-file
        // text.
        QTest::newRow("52") << 52 << "A unidade indicada não está pronta";
        QTest::newRow("76") << 76 << "A unidade indicada não está pronta";
        QTest::newRow("61") << 61 << "Não há espaço suficiente na unidade /";
        QTest::newRow("64") << 64 << "Erro no nome do arquivo.\nInsira um novo disco para continuar.";
        QTest::newRow("70") << 70 << "Erro de acesso ao caminho ou arquivo.";
        QTest::newRow("75") << 75 << "Erro de acesso ao caminho ou arquivo.";
        QTest::newRow("1000") << 1000 << "Arquivo corrompido.";
    }
    void mensagemErroDisco()
    {
        QFETCH(int, erro);
        QFETCH(QString, inicio);
        BancoTeste bt;
        EstadoTela tela;
        ApresentadorTeste apresentador;
        // The messenger is built on a real database, path, screen state and presenter, even though
        // composing the text is expected to show nothing.
        Mensageiro m(bt.banco(), bt.caminho(), tela, apresentador);
        // Only the start of each text is pinned, since some texts go on with the folder passed in.
        QVERIFY2(MensagemErroDisco(m, erro, bt.pasta()).startsWith(inicio),
                 qPrintable(MensagemErroDisco(m, erro, bt.pasta())));
        // An empty mostradas proves MensagemErroDisco composed the text without showing a box
        // itself.
        QVERIFY(apresentador.mostradas.isEmpty());
    }
};

// Runs every case without a GUI application, as no window is opened here.
QTEST_GUILESS_MAIN(TstArquivoCopia)
#include "tst_arquivocopia.moc"
