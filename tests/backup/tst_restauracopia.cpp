// Restoring backup files: the round trip, the older versions, damaged and
// hostile files, the revenue-code conflicts, cancel and a killed process.
#include "ApoioCopia.h"
#include "BancoTeste.h"
#include "EscritaCopia.h"
#include "EstadoPrograma.h"
#include "Inicializacao.h"
#include "ListaCopias.h"
#include "RestauraCopia.h"
#include "RestauracaoCopia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// Builds one declaration's backup bytes in memory along the same path the backup run uses. A
// failure stops the whole binary, so no check ever sees a half-built file.
QByteArray CopiaDe(const QSqlDatabase& banco, qint64 id)
{
    const auto esquema = Copia::LeEsquema(banco);
    ProgressoNulo p;
    const Copia::Montagem m = Copia::MontaArquivoCopia(banco, *esquema, id, p);
    if (!m.ok())
        qFatal("backup failed: %s", qPrintable(m.erro));
    return m.texto;
}

// The callback gives the same answer to every replace question, whatever declaration key it
// receives; the default answer is Sim.
ResultadoRestauracao Restaura(const QSqlDatabase& banco, const QByteArray& arquivo, int resposta = Resposta::Sim)
{
    ProgressoNulo p;
    return RestauraArquivoCopia(banco, arquivo, [resposta](qint64) { return resposta; }, p);
}

// Binds id to the single ? and returns the first column of the first row. When no row matches it
// returns an invalid QVariant, which the tests use to prove a row is gone.
QVariant Valor(const QSqlDatabase& banco, const QString& sql, qint64 id)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    q.addBindValue(id);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

// Cancels once asked a given number of times.
class ProgressoCancela final : public Progresso {
public:
    explicit ProgressoCancela(int vezes) : m_vezes(vezes) {}
    void avanca(double) override {}
    void texto(const QString&) override {}
    // Returns false for the first vezes calls and true from then on, so ProgressoCancela(30)
    // cancels at the 31st check.
    bool cancelado() override { return --m_vezes < 0; }

private:
    int m_vezes;
};

// Announces the middle of the restore and waits there to be killed.
class ProgressoMorre final : public Progresso {
public:
    void avanca(double) override {}
    void texto(const QString&) override {}
    // On the 150th check it prints meio and flushes, so the parent reads it at once through the
    // pipe. It then sleeps a minute, long enough for the parent to kill it mid-restore.
    bool cancelado() override
    {
        if (++m_linhas == 150) {
            std::fputs("meio\n", stdout);
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::seconds(60));
        }
        return false;
    }

private:
    int m_linhas = 0;
};

// A run of the restore window's work over chosen files, its boxes answered by a test presenter.
struct Restauracoes {
    // The order of the initializer list does not matter; members are built in declaration order.
    // estado and apresentador must stay above mensagens, and disco, p and e above a, which binds
    // them.
    explicit Restauracoes(BancoTeste& bt)
        : mensagens(bt.banco(), bt.caminho(), estado.tela, apresentador)
        , a{bt.banco(), mensagens, disco, p, e}
    {
        // The window logic reads the database from the program state, so the state must point at
        // the test database.
        estado.BancoDados = bt.banco();
    }
    void executa(const QStringList& arquivos) { ExecutaRestauracoes(a, estado, arquivos); }

    EstadoPrograma estado;
    ApresentadorTeste apresentador;
    Mensageiro mensagens;
    DiscoCopia disco;
    ProgressoNulo p;
    ExecucaoCopia e;
    AmbienteCopia a;
};

// When this variable is set, main runs the child restore instead of the tests. Its value is the
// database path and the backup file path joined by a bar.
constexpr const char* VariavelFilho = "TAVO_TESTE_RESTAURA_FILHO";

int RestauraNoFilho(int argc, char** argv)
{
    // The child needs its own application object and its own connection, named filho so it cannot
    // clash with a default connection.
    QCoreApplication app(argc, argv);
    const QStringList partes = qEnvironmentVariable(VariavelFilho).split('|');
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filho"));
    banco.setDatabaseName(partes[0]);
    if (!banco.open())
        return 2;
    // SQLite enables foreign keys per connection, so the child turns them on itself.
    QSqlQuery(banco).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    DiscoCopia disco;
    ProgressoMorre p;
    // The result is ignored because the parent kills the child inside this call. Returning 3 only
    // marks a child that got past it.
    RestauraArquivo(banco, partes[1], true, disco, p);
    return 3;
}

} // namespace

class TstRestauraCopia : public QObject {
    Q_OBJECT

private slots:
    // Backup then restore over the same declaration: the same rows under new
    // keys, the old declaration gone, the marks cleared.
    void idaEVolta()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        InsereDebitoSimples(bt.banco(), f.declaracao, 2);
        // A second declaration checks that restoring one leaves another's rows untouched.
        const DeclaracaoFixture outra = InsereDeclaracaoCopia(bt.banco(), QStringLiteral("99888777000100"));
        const QStringList antes = LinhasDeclaracao(bt.banco(), f.declaracao);
        const QStringList outraAntes = LinhasDeclaracao(bt.banco(), outra.declaracao);
        // Restores into the same database the file came from; the default Sim answers the replace
        // question.
        const ResultadoRestauracao r = Restaura(bt.banco(), CopiaDe(bt.banco(), f.declaracao));
        QCOMPARE(int(r.fim), int(FimRestauracao::Restaurada));
        // substituida names the replaced key, while the restored tree gets a fresh key.
        QCOMPARE(r.substituida, f.declaracao);
        QVERIFY(r.novaDeclaracao != f.declaracao);
        // LinhasDeclaracao drops keys and operation marks, so the trees compare equal despite
        // their new keys.
        QCOMPARE(LinhasDeclaracao(bt.banco(), r.novaDeclaracao), antes);
        QCOMPARE(LinhasDeclaracao(bt.banco(), outra.declaracao), outraAntes);
        QVERIFY(!Valor(bt.banco(), "SELECT 1 FROM DECLARACAO WHERE Id_Declaracao = ?", f.declaracao).isValid());
        // Both marks must be cleared on the restored declaration, so their sum is 0.
        QCOMPARE(Valor(bt.banco(), "SELECT In_Operacao + In_Decla_Excluida FROM DECLARACAO WHERE Id_Declaracao = ?",
                       r.novaDeclaracao).toInt(), 0);
        // Every reference points into the new tree.
        QCOMPARE(Valor(bt.banco(), "SELECT count(*) FROM QUOTA_PAGAMENTO_COM_DARF WHERE Id_Quota IN (SELECT Id_Quota "
                                   "FROM QUOTA JOIN DEBITO USING (Id_Debito) WHERE Id_Declaracao = ?)",
                       r.novaDeclaracao).toInt(), 1);
        // Two debts: the fixture's own and the one added by InsereDebitoSimples.
        QCOMPARE(Valor(bt.banco(), "SELECT count(*) FROM DEBITO WHERE Id_Declaracao = ?", r.novaDeclaracao).toInt(), 2);
    }

    void semSubstituir()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        const QByteArray arquivo = CopiaDe(bt.banco(), f.declaracao);
        const QString contagem = ContagemTabelas(bt.banco());
        // Nao refuses the file and Cancelar interrupts it; both must leave every table count as it
        // was.
        QCOMPARE(int(Restaura(bt.banco(), arquivo, Resposta::Nao).fim), int(FimRestauracao::Recusada));
        QCOMPARE(int(Restaura(bt.banco(), arquivo, Resposta::Cancelar).fim), int(FimRestauracao::Interrompida));
        QCOMPARE(ContagemTabelas(bt.banco()), contagem);
        // Deleted first, it comes back as a new declaration without a question.
        QSqlQuery(bt.banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
        // With no declaration to replace, no question is asked. Nao would otherwise refuse, so
        // Restaurada proves nothing was asked.
        const ResultadoRestauracao r = Restaura(bt.banco(), arquivo, Resposta::Nao);
        QCOMPARE(int(r.fim), int(FimRestauracao::Restaurada));
        // -1 means no declaration was replaced.
        QCOMPARE(r.substituida, -1);
        // Equal counts mean the delete removed the declaration's whole tree and the restore
        // rebuilt every row of it.
        QCOMPARE(ContagemTabelas(bt.banco()), contagem);
    }

    // Files of the earlier versions, written by hand from the format.
    void versoesAnteriores_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("optantes");      // In_Optante_SN + In_PJ_Optante_CPRB + In_PJ_Inativa
        QTest::addColumn<QString>("processo");  // instalment's Nu_Processo
        QTest::addColumn<QString>("tipo");      // instalment's In_Tipo_processo
        QTest::addColumn<int>("scp");           // the group-10 debt's In_Debito_SCP
        // The rows pin how fields missing from older versions are filled. 3.1 and 3.2 give 0 for
        // the three flags and a 17-digit process number; 3.5 gives a 23-digit one, type 2 and
        // In_Debito_SCP 0.
        QTest::newRow("3.1") << "copia31.txt" << 0 << QString(17, '1') << "0" << 2;
        QTest::newRow("3.2") << "copia32.txt" << 0 << QString(17, '1') << "0" << 2;
        QTest::newRow("3.3") << "copia33.txt" << 2 << QString(21, '1') << "0" << 2;
        QTest::newRow("3.4") << "copia34.txt" << 3 << QString(21, '1') << "0" << 2;
        QTest::newRow("3.5") << "copia35.txt" << 3 << QString(23, '1') << "2" << 0;
    }
    void versoesAnteriores()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, optantes);
        QFETCH(QString, processo);
        QFETCH(QString, tipo);
        QFETCH(int, scp);
        BancoTeste bt;
        const QByteArray texto = LeArquivoTeste(QStringLiteral(TAVO_TESTS_DIR "/backup/versoes/") + arquivo);
        // The hand-written files hold one record per line with no seal. Trimmed and split, they
        // are sealed by SelaCopia the way a real file is.
        QList<QByteArray> linhas = texto.trimmed().split('\n');
        const ResultadoRestauracao r = Restaura(bt.banco(), SelaCopia(linhas));
        QCOMPARE(int(r.fim), int(FimRestauracao::Restaurada));
        const qint64 id = r.novaDeclaracao;
        QCOMPARE(Valor(bt.banco(), "SELECT In_Optante_SN + In_PJ_Optante_CPRB + In_PJ_Inativa FROM DECLARACAO "
                                   "WHERE Id_Declaracao = ?", id).toInt(), optantes);
        // The data tag, such as 3.1, is part of the expected company name, so each file must carry
        // its own version in that name.
        QCOMPARE(Valor(bt.banco(), "SELECT No_Nome_Empresarial || '|' || In_Retificadora || In_PJ_SCP || '|' || "
                                   "Nu_Retificada FROM DECLARACAO WHERE Id_Declaracao = ?", id).toString(),
                 QStringLiteral("Versao %1 Ltda|11|123456789012").arg(QTest::currentDataTag()));
        QCOMPARE(Valor(bt.banco(), "SELECT Nu_Processo || '|' || In_Tipo_processo || '|' || Va_Parcelado_Debito "
                                   "FROM PARCELAMENTO_FORMALIZADO JOIN DEBITO USING (Id_Debito) WHERE Id_Declaracao = ?",
                       id).toString(),
                 processo + '|' + tipo + QStringLiteral("|123456"));
        QCOMPARE(Valor(bt.banco(), "SELECT In_Debito_SCP FROM DEBITO WHERE Id_Declaracao = ?", id).toInt(), scp);
        QCOMPARE(Valor(bt.banco(), "SELECT No_Representante FROM REPRESENTANTE_RESPONSAVEL WHERE Id_Declaracao = ?",
                       id).toString(), QStringLiteral("Maria"));
    }

    // Nothing of a damaged or hostile file is stored, even when its checksum
    // was made right again.
    void recusados_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<int>("fim");
        // The rows start from a real backup, made in a database of their own, and alter it line by
        // line.
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco(), QStringLiteral("55666777000188"));
        const QByteArray bom = CopiaDe(bt.banco(), f.declaracao);
        const QList<QByteArray> l = LinhasDe(bom); // 00 01 02 03 04..09 10 11..13 14 99
        // Each helper copies the good lines, changes them and reseals, so the checksum is right
        // and only the content checks can reject the file.
        const auto sela = [&](QList<QByteArray> linhas) { return SelaCopia(linhas); };
        const auto troca = [&](int linha, int pos, const QByteArray& por) {
            QList<QByteArray> c = l;
            c[linha].replace(pos, por.size(), por);
            return sela(c);
        };
        const auto sem = [&](int linha) {
            QList<QByteArray> c = l;
            c.removeAt(linha);
            return sela(c);
        };
        const auto move = [&](int de, int para) {
            QList<QByteArray> c = l;
            c.move(de, para);
            return sela(c);
        };
        // Alterada is expected for files that fail the seal itself; Corrompida for sealed files
        // whose content breaks the format.
        const int alterada = int(FimRestauracao::Alterada);
        const int corrompida = int(FimRestauracao::Corrompida);
        QByteArray umByte = bom;
        // Flips byte 200 between x and y, so it always differs from the original, and does not
        // reseal.
        umByte[200] = umByte[200] == 'x' ? 'y' : 'x';
        QByteArray checksum = bom;
        // Byte 37 is the last of the ten checksum bytes that start at offset 28.
        checksum[37] = checksum[37] == '0' ? '1' : '0';
        QTest::newRow("one byte changed") << umByte << alterada;
        QTest::newRow("wrong checksum") << checksum << alterada;
        // A halved file, LF-only lines, an empty file and a missing trailer must all come out as
        // Alterada; the missing trailer does so even after resealing.
        QTest::newRow("truncated") << bom.left(bom.size() / 2) << alterada;
        QTest::newRow("LF only") << QByteArray(bom).replace("\r\n", "\n") << alterada;
        QTest::newRow("empty") << QByteArray() << alterada;
        QTest::newRow("trailer missing") << sela(l.mid(0, l.size() - 1)) << alterada;
        // A line one byte longer or shorter than its fixed width is refused.
        QTest::newRow("line too long") << [&] { QList<QByteArray> c = l; c[3] += ' '; return sela(c); }() << corrompida;
        QTest::newRow("line too short") << [&] { QList<QByteArray> c = l; c[3].chop(1); return sela(c); }() << corrompida;
        QTest::newRow("Long not digits") << troca(3, 2, "00000000x1") << corrompida;
        QTest::newRow("amount not digits") << troca(3, 62, "0000000000000012 4") << corrompida;
        QTest::newRow("Boolean 2") << troca(1, 47, "2") << corrompida;
        // 15 is not a known line type.
        QTest::newRow("table 15") << troca(4, 0, "15") << corrompida;
        // The ordering rules: 01 comes first and only once, 02 appears exactly once, and credits
        // follow the debts and quotas they belong to.
        QTest::newRow("01 not first") << move(1, 2) << corrompida;
        QTest::newRow("01 twice") << [&] { QList<QByteArray> c = l; c.insert(2, l[1]); return sela(c); }() << corrompida;
        QTest::newRow("02 missing") << sem(2) << corrompida;
        QTest::newRow("02 twice") << [&] { QList<QByteArray> c = l; c.insert(2, l[2]); return sela(c); }() << corrompida;
        QTest::newRow("credit before its debt") << move(4, 3) << corrompida;
        QTest::newRow("quota credit before its quota") << move(11, 10) << corrompida;
        QTest::newRow("CNPJ of 13 digits") << troca(1, 12, "1822233300018 ") << corrompida;
        QTest::newRow("CNPJ with a path") << troca(1, 12, "../../../etc/") << corrompida;
        QTest::newRow("month 13") << troca(1, 26, "201613") << corrompida;
        QTest::newRow("unknown situation") << troca(1, 32, "X") << corrompida;
        QTest::newRow("event date not digits") << troca(1, 33, "2016-1-1") << corrompida;
    }
    void recusados()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(int, fim);
        BancoTeste bt;
        // The target holds a declaration with a different CNPJ from the file's, so no replacement
        // is at stake and any stored row would change the counts.
        InsereDeclaracaoCopia(bt.banco());
        const QString contagem = ContagemTabelas(bt.banco());
        QCOMPARE(int(Restaura(bt.banco(), arquivo).fim), fim);
        // Every refusal must leave every table count as it was.
        QCOMPARE(ContagemTabelas(bt.banco()), contagem);
    }

    // The window's messages around the logic, on the message presenter.
    void mensagens_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("receita");   // of the file's user code
        QTest::addColumn<QString>("existente"); // a code already in TRIBUTO
        QTest::addColumn<QString>("grupo");     // and its group
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("restored") << "TAVOM3.6360" << "9991" << "" << "" << QStringList{"000340"};
        QTest::newRow("unknown version") << "TAVOM3.7370" << "9991" << "" << "" << QStringList{"999997"};
        QTest::newRow("same code, other group") << "TAVOM3.6360" << "9981" << "9981" << "05" << QStringList{"000330"};
        QTest::newRow("four digits and one more, other group") << "TAVOM3.6360" << "9971" << "99715" << "05"
                                                               << QStringList{"000330"};
        QTest::newRow("same code, same group") << "TAVOM3.6360" << "9961" << "9961" << "01" << QStringList{"000340"};
        QTest::newRow("four digits and one more, same group") << "TAVOM3.6360" << "9951" << "99515" << "01"
                                                              << QStringList{"000340"};
    }
    void mensagens()
    {
        QFETCH(QString, versao);
        QFETCH(QString, receita);
        QFETCH(QString, existente);
        QFETCH(QString, grupo);
        QFETCH(QStringList, codigos);
        QTemporaryDir pasta;
        QByteArray arquivo;
        {
            BancoTeste origem;
            QSqlQuery q(origem.banco());
            // Removes the fixture's user codes and adds receita as the only one, then moves every
            // debt onto it, so the file's type 14 line carries receita.
            q.exec(QStringLiteral("DELETE FROM TRIBUTO WHERE In_KWD = '1'"));
            q.prepare(QStringLiteral("INSERT INTO TRIBUTO VALUES ('01', 'IRPJ', ?, 'Do usuário', 'M', 0, '1')"));
            q.addBindValue(receita);
            q.exec();
            const DeclaracaoFixture f = InsereDeclaracaoCopia(origem.banco());
            q.prepare(QStringLiteral("UPDATE DEBITO SET Co_Receita = ?"));
            q.addBindValue(receita);
            q.exec();
            QList<QByteArray> l = LinhasDe(CopiaDe(origem.banco(), f.declaracao));
            // The version is the 11 bytes at offset 17 of the header. The file is resealed, so
            // only the version differs from a real backup.
            l[0].replace(17, 11, versao.toLatin1());
            arquivo = SelaCopia(l);
        }
        QFile f(pasta.filePath(QStringLiteral("a.dbk")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(arquivo) == arquivo.size());
        f.close();

        BancoTeste bt;
        QSqlQuery q(bt.banco());
        // Before restoring, an existing code of the given group is put into the target TRIBUTO;
        // group 05 gets the name CSLL and 01 gets IRPJ.
        if (!existente.isEmpty()) {
            q.prepare(QStringLiteral("INSERT INTO TRIBUTO VALUES (?, ?, ?, 'Existente', 'M', 0, '1')"));
            q.addBindValue(grupo);
            q.addBindValue(grupo == QLatin1String("05") ? QStringLiteral("CSLL") : QStringLiteral("IRPJ"));
            q.addBindValue(existente);
            QVERIFY(q.exec());
        }
        const QString contagem = ContagemTabelas(bt.banco());
        Restauracoes r(bt);
        r.executa({f.fileName()});
        const ApresentadorTeste& apresentador = r.apresentador;
        QCOMPARE(apresentador.codigos(), codigos);
        // Only 000340 means a restore happened. Every other result must leave the counts as they
        // were.
        QCOMPARE(r.e.gravados, codigos == QStringList{"000340"} ? 1 : 0);
        if (r.e.gravados == 0)
            QCOMPARE(ContagemTabelas(bt.banco()), contagem);
        // The text names the file's first four digits. An existing code that starts with them,
        // such as 99715 for 9971, conflicts just as the same code does.
        if (codigos == QStringList{"000330"})
            QVERIFY2(apresentador.mostradas.first().texto.contains(receita.left(4) + " da cópia de segurança pertence "
                                                                                     "ao grupo de tributo IRPJ, mas "
                                                                                     "está cadastrado no grupo CSLL"),
                     qPrintable(apresentador.mostradas.first().texto));
    }

    // Only intact files in 8-digit company folders are listed, in order.
    void lista()
    {
        BancoTeste bt;
        QTemporaryDir pasta;
        // Creates the folders of the path and writes the bytes, reporting success only when every
        // byte was written.
        const auto grava = [&](const QString& caminho, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(pasta.filePath(caminho)).path());
            QFile f(pasta.filePath(caminho));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        const DeclaracaoFixture a = InsereDeclaracaoCopia(bt.banco(), QStringLiteral("11222333000181"), "201602");
        const DeclaracaoFixture b = InsereDeclaracaoCopia(bt.banco(), QStringLiteral("11222333000181"), "201603");
        // Same CNPJ and month as b but rectifying, which checks that the original is listed before
        // the rectifying one.
        const DeclaracaoFixture c = InsereDeclaracaoCopia(bt.banco(), QStringLiteral("11222333000181"), "201603", true);
        const QByteArray velha = SelaCopia(LeArquivoTeste(QStringLiteral(TAVO_TESTS_DIR "/backup/versoes/copia32.txt"))
                                               .trimmed().split('\n'));
        QByteArray alterada = CopiaDe(bt.banco(), a.declaracao);
        // Changing byte 300 breaks the seal, so this file must not be listed.
        alterada[300] = '#';
        QVERIFY(grava("11222333/11222333000181-TAVOM36-201602-ORIGI.DBK", CopiaDe(bt.banco(), a.declaracao)));
        // A lower-case file name is still listed.
        QVERIFY(grava("11222333/11222333000181-tavom36-201603-origi.dbk", CopiaDe(bt.banco(), b.declaracao)));
        QVERIFY(grava("11222333/11222333000181-TAVOM36-201603-RETIF.DBK", CopiaDe(bt.banco(), c.declaracao)));
        QVERIFY(grava("44555666/44555666000172-TAVOM32-200911-RETIF.DBK", velha));
        QVERIFY(grava("44555666/44555666000172-TAVOM36-200912-ORIGI.DBK", alterada));
        // Three files are left out: one at the root, one in a folder that is not eight digits, and
        // one whose name is outside the pattern.
        QVERIFY(grava("11222333000181-TAVOM36-201602-ORIGI.DBK", CopiaDe(bt.banco(), a.declaracao)));
        QVERIFY(grava("1122233x/11222333000181-TAVOM36-201602-ORIGI.DBK", CopiaDe(bt.banco(), a.declaracao)));
        QVERIFY(grava("11222333/outro.DBK", CopiaDe(bt.banco(), a.declaracao)));
        // A stray image of gigabytes under a backup's name is left out unread.
        QVERIFY(grava("11222333/11222333000181-TAVOM36-201601-ORIGI.DBK", {}));
        // Resized to 3 GiB under a valid name without being written; it must be skipped unread.
        QVERIFY(QFile(pasta.filePath("11222333/11222333000181-TAVOM36-201601-ORIGI.DBK")).resize(qint64(3) << 30));
        DiscoCopia disco;
        QVector<LinhaListaCopia> l = ListaCopias(disco, *Copia::LeEsquema(bt.banco()), pasta.path());
        const auto resumo = [&] {
            QStringList r;
            for (const LinhaListaCopia& x : l)
                r << x.cnpj.left(8) + ' ' + x.mofg + (x.retificadora ? " R " : " O ") + x.versao;
            return r;
        };
        // The default order is company ascending, then month descending, with the original ahead
        // of the rectifying one for the same month.
        QCOMPARE(resumo(), (QStringList{"11222333 201603 O TAVOM3.6360", "11222333 201603 R TAVOM3.6360",
                                        "11222333 201602 O TAVOM3.6360", "44555666 200911 R TAVOM3.2320"}));
        QCOMPARE(l.last().nome, QStringLiteral("Versao 3.2 Ltda"));
        QCOMPARE(l.first().nome, QStringLiteral("Indústria e Comércio Ação Ltda"));
        // Sorted by company name, the fixture's accented name stays ahead of Versao 3.2 Ltda.
        OrdenaListaCopias(l, OrdemListaCopias::PorNome);
        QCOMPARE(resumo().first(), QStringLiteral("11222333 201603 O TAVOM3.6360"));
        QCOMPARE(resumo().last(), QStringLiteral("44555666 200911 R TAVOM3.2320"));
    }

    // Chosen, then grown past any backup: refused as damaged, nothing to retry.
    void arquivoDeGigabytes()
    {
        BancoTeste bt;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("a.dbk"));
        QFile f(arquivo);
        // The file is already 3 GiB when chosen, and the restore must refuse it as corrupted
        // without loading it.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(3) << 30));
        f.close();
        Restauracoes r(bt);
        r.executa({arquivo});
        // First a box with an empty code and the corrupted-file text, then 997005.
        QCOMPARE(r.apresentador.codigos(), (QStringList{"", "997005"}));
        QCOMPARE(r.apresentador.mostradas.first().texto, QStringLiteral("Arquivo corrompido."));
        QCOMPARE(r.e.gravados, 0);
    }

    void cancelada()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        // Twenty more debts give the restore more checks than the 30 that ProgressoCancela lets
        // pass.
        for (int i = 0; i < 20; ++i)
            InsereDebitoSimples(bt.banco(), f.declaracao, i);
        const QByteArray arquivo = CopiaDe(bt.banco(), f.declaracao);
        const QString contagem = ContagemTabelas(bt.banco());
        const QStringList antes = LinhasDeclaracao(bt.banco(), f.declaracao);
        ProgressoCancela p(30);
        const ResultadoRestauracao r = RestauraArquivoCopia(bt.banco(), arquivo, [](qint64) { return Resposta::Sim; }, p);
        QCOMPARE(int(r.fim), int(FimRestauracao::Cancelada));
        // A cancel in the middle must roll everything back: the counts and the old declaration's
        // rows are as before.
        QCOMPARE(ContagemTabelas(bt.banco()), contagem);
        QCOMPARE(LinhasDeclaracao(bt.banco(), f.declaracao), antes);
    }

    // kill -9 in the middle of replacing a declaration: at the next start
    // the database holds the declarations as they were.
    void processoMorto()
    {
        BancoTeste bt;
        const DeclaracaoFixture f = InsereDeclaracaoCopia(bt.banco());
        // The 300 extra debts are committed together, and they make the restore long enough for
        // the 150th check to fall inside it.
        bt.banco().transaction();
        for (int i = 0; i < 300; ++i)
            InsereDebitoSimples(bt.banco(), f.declaracao, i);
        bt.banco().commit();
        const QByteArray arquivo = CopiaDe(bt.banco(), f.declaracao);
        QFile a(bt.pasta() + QStringLiteral("/copia.dbk"));
        QVERIFY(a.open(QIODevice::WriteOnly) && a.write(arquivo) == arquivo.size());
        a.close();
        const QString contagem = ContagemTabelas(bt.banco());
        const QStringList antes = LinhasDeclaracao(bt.banco(), f.declaracao);

        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The child receives the database path and the file path in the variable that main checks.
        ambiente.insert(QString::fromLatin1(VariavelFilho), bt.caminho() + '|' + a.fileName());
        filho.setProcessEnvironment(ambiente);
        // The child's stderr goes straight to the test's output, while stdout is read here to
        // catch the marker.
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this same executable with no arguments; the environment variable alone makes it
        // act as the child.
        filho.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(filho.waitForStarted());
        QByteArray saida;
        // Keeps reading until meio arrives, and gives up after 20 seconds without output.
        while (!saida.contains("meio") && filho.waitForReadyRead(20000))
            saida += filho.readAllStandardOutput();
        // A child still running proves it is asleep inside the restore, neither finished nor
        // crashed.
        QCOMPARE(filho.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
        QVERIFY(filho.waitForFinished());
        // SIGKILL leaves the child no chance to clean up, so CrashExit is expected.
        QCOMPARE(filho.exitStatus(), QProcess::CrashExit);

        EstadoPrograma estado;
        estado.BancoDados = bt.banco();
        // Startup recovery runs on a fresh program state. Afterwards the counts and the
        // declaration's rows must match those taken before the child started.
        RecuperaOperacoesInterrompidas(estado);
        QCOMPARE(ContagemTabelas(bt.banco()), contagem);
        QCOMPARE(LinhasDeclaracao(bt.banco(), f.declaracao), antes);
    }
};

int main(int argc, char** argv)
{
    // The check for the child must come before the test run; the environment variable alone
    // decides it.
    if (qEnvironmentVariableIsSet(VariavelFilho))
        return RestauraNoFilho(argc, argv);
    QCoreApplication app(argc, argv);
    TstRestauraCopia t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_restauracopia.moc"
