// The backup run: company folders, replacing an earlier backup, Cancel in
// the middle, a full disk and write errors through the file seam.
#include "ApoioCopia.h"
#include "BancoTeste.h"
#include "GravacaoCopia.h"
#include "LeituraCopia.h"
#include "Mensagens.h"
#include "NomesCopia.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A disk whose room and write result the test sets.
class DiscoTeste final : public DiscoCopia {
public:
    // When livre is below zero the real disk answers. Otherwise the test's free room is reported,
    // with twice that as the second figure.
    std::optional<Espaco> EspacoLivre(const QString& caminho) override
    {
        if (livre < 0)
            return DiscoCopia::EspacoLivre(caminho);
        return Espaco{livre, livre * 2};
    }
    // Counts every call. When erroGravacao is nonzero it returns that number instead of writing,
    // so the real file is never touched.
    int grava(const QString& caminho, const QByteArray& bytes) override
    {
        ++gravacoes;
        return erroGravacao ? erroGravacao : DiscoCopia::grava(caminho, bytes);
    }
    qint64 livre = -1;
    int erroGravacao = 0;
    int gravacoes = 0;
};

// Cancels at the given call.
class ProgressoCancela final : public Progresso {
public:
    void avanca(double) override {}
    void texto(const QString&) override {}
    // Cancels only on the call whose count equals cancelaEm. The default -1 is never reached,
    // since the first call already counts 1.
    bool cancelado() override { return ++chamadas == cancelaEm; }
    int chamadas = 0;
    int cancelaEm = -1;
};

// Members are built in declaration order, and mensagens and ambiente hold references to the
// members above them. Moving bt, tela, apresentador, disco, progresso or execucao below their
// users would hand out objects not yet built.
struct Run {
    BancoTeste bt;
    EstadoTela tela;
    ApresentadorTeste apresentador;
    Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
    DiscoTeste disco;
    ProgressoCancela progresso;
    ExecucaoCopia execucao;
    AmbienteCopia ambiente{bt.banco(), mensagens, disco, progresso, execucao};
    // A fresh temporary folder for each Run, removed with it, is the backup destination.
    QTemporaryDir destino;
    QList<qint64> ids;

    // Inserts three declarations: two of company 11222333 in different months and one of 44555666,
    // so two company folders are expected.
    Run()
    {
        ids << InsereDeclaracaoCopia(bt.banco(), QStringLiteral("11222333000181"), QStringLiteral("201602")).declaracao
            << InsereDeclaracaoCopia(bt.banco(), QStringLiteral("11222333000262"), QStringLiteral("201603")).declaracao
            << InsereDeclaracaoCopia(bt.banco(), QStringLiteral("44555666000172"), QStringLiteral("201602")).declaracao;
    }
    void executa(const QList<qint64>& escolhidos) { ExecutaCopias(ambiente, destino.path(), escolhidos); }
    // Lists files exactly one folder deep, as folder/file, which matches the company-folder
    // layout; files lying at the root are not seen.
    QStringList arquivos() const
    {
        QStringList r;
        QDir d(destino.path());
        for (const QString& pasta : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& a : QDir(d.filePath(pasta)).entryList(QDir::Files))
                r << pasta + '/' + a;
        return r;
    }
};

} // namespace

class TstGravaCopia : public QObject {
    Q_OBJECT

private slots:
    void tresDeclaracoesDuasEmpresas()
    {
        Run r;
        r.executa(r.ids);
        QCOMPARE(r.arquivos(), (QStringList{"11222333/11222333000181-TAVOM36-201602-ORIGI.DBK",
                                            "11222333/11222333000262-TAVOM36-201603-ORIGI.DBK",
                                            "44555666/44555666000172-TAVOM36-201602-ORIGI.DBK"}));
        // A single box with an empty code: the closing success message.
        QCOMPARE(r.apresentador.codigos(), QStringList{""});
        QCOMPARE(r.apresentador.mostradas.first().texto, QStringLiteral("Declarações gravadas com sucesso."));
        // Each written file is read back and must pass the same checks a restore uses.
        for (const QString& a : r.arquivos())
            QVERIFY(Copia::ConfereCopia(LeArquivoTeste(r.destino.filePath(a))));
    }

    // The same declaration again: "000260"; "Sim" writes under the earlier
    // file's name, even when that name differs from the standard one.
    void substituiAnterior()
    {
        Run r;
        r.executa({r.ids[0]});
        const QString pasta = r.destino.filePath(QStringLiteral("11222333/"));
        // The rename gives the earlier backup a lower-case, suffixed name, so it can only be found
        // by its content and not by the standard name.
        QVERIFY(QFile::rename(pasta + "11222333000181-TAVOM36-201602-ORIGI.DBK",
                              pasta + "11222333000181-tavom36-201602-origi-antiga.dbk"));
        QSqlQuery q(r.bt.banco());
        QVERIFY(q.exec(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Nova Razão'")));
        // A stray image of gigabytes beside it: only its first lines are looked at.
        QFile imagem(pasta + "11222333000181-TAVOM36-201601-ORIGI.DBK");
        // resize makes a 3 GiB file (3 << 30 bytes) without writing data; the run must not read it
        // whole.
        QVERIFY(imagem.open(QIODevice::WriteOnly) && imagem.resize(qint64(3) << 30));
        imagem.close();
        r.apresentador.mostradas.clear();
        // The replace question 000260 is answered Sim. The empty code that follows it is the
        // success box.
        r.apresentador.respostas.insert(QStringLiteral("000260"), Resposta::Sim);
        r.executa({r.ids[0]});
        QCOMPARE(r.apresentador.codigos(), (QStringList{"000260", ""}));
        // No standard-named file appears: the new backup went into the renamed file, and the stray
        // image is left alone.
        QCOMPARE(r.arquivos(), (QStringList{"11222333/11222333000181-TAVOM36-201601-ORIGI.DBK",
                                            "11222333/11222333000181-tavom36-201602-origi-antiga.dbk"}));
        // The new company name is stored in Windows-1252, where ã is byte E3.
        QVERIFY(LeArquivoTeste(pasta + "11222333000181-tavom36-201602-origi-antiga.dbk").contains("Nova Raz\xe3o"));
    }

    void recusaSubstituir_data()
    {
        QTest::addColumn<QList<int>>("escolhidos");
        QTest::addColumn<int>("resposta310");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("gravados");
        // resposta310 is -1 in this row and never used, since with one declaration no 000310 box
        // follows the refusal.
        QTest::newRow("only row") << QList<int>{0} << -1 << QStringList{"000260"} << 0;
        // Refusing to replace the first of two declarations raises 000310. Answering Nao goes on
        // and writes the second; answering Sim ends the run with nothing written.
        QTest::newRow("go on") << QList<int>{0, 2} << int(Resposta::Nao) << QStringList{"000260", "000310", ""} << 1;
        QTest::newRow("stop") << QList<int>{0, 2} << int(Resposta::Sim) << QStringList{"000260", "000310"} << 0;
    }
    void recusaSubstituir()
    {
        QFETCH(QList<int>, escolhidos);
        QFETCH(int, resposta310);
        QFETCH(QStringList, codigos);
        QFETCH(int, gravados);
        Run r;
        r.executa({r.ids[0]});
        r.apresentador.mostradas.clear();
        r.apresentador.respostas.insert(QStringLiteral("000260"), Resposta::Nao);
        r.apresentador.respostas.insert(QStringLiteral("000310"), resposta310);
        QList<qint64> ids;
        for (int i : escolhidos)
            ids << r.ids[i];
        r.executa(ids);
        QCOMPARE(r.apresentador.codigos(), codigos);
        // gravados is expected to count only this second run, not the file written during setup.
        QCOMPARE(r.execucao.gravados, gravados);
    }

    // Cancel drops the declaration in progress; the other two are written.
    void cancelaComTresEscolhidas()
    {
        Run r;
        r.progresso.cancelaEm = 12; // nine checkpoints per declaration: the third of the second
        r.executa(r.ids);
        // The second declaration, in progress at the cancel, is dropped. The third is still
        // written, and 997001 reports the cancel before the success box.
        QCOMPARE(r.arquivos(), (QStringList{"11222333/11222333000181-TAVOM36-201602-ORIGI.DBK",
                                            "44555666/44555666000172-TAVOM36-201602-ORIGI.DBK"}));
        QCOMPARE(r.apresentador.codigos(), (QStringList{"997001", ""}));
        QCOMPARE(r.execucao.gravados, 2);
    }

    // A full disk or a failing write leaves the earlier file as it was.
    void errosDeGravacao_data()
    {
        QTest::addColumn<qint64>("livre");
        QTest::addColumn<int>("erro");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<bool>("para");
        QTest::newRow("no room, go on") << qint64(100) << 0 << int(Resposta::Sim) << "Não há espaço suficiente" << false;
        QTest::newRow("no room, stop") << qint64(100) << 0 << int(Resposta::Nao) << "Não há espaço suficiente" << true;
        QTest::newRow("full while writing") << qint64(-1) << 61 << int(Resposta::Sim) << "Não há espaço suficiente" << false;
        QTest::newRow("denied, go on") << qint64(-1) << 70 << int(Resposta::Sim) << "Erro de acesso ao caminho" << false;
        QTest::newRow("denied, stop") << qint64(-1) << 70 << int(Resposta::Nao) << "Erro de acesso ao caminho" << true;
    }
    void errosDeGravacao()
    {
        QFETCH(qint64, livre);
        QFETCH(int, erro);
        QFETCH(int, resposta);
        QFETCH(QString, inicio);
        QFETCH(bool, para);
        Run r;
        r.executa({r.ids[0]});
        const QString arquivo = r.destino.filePath(r.arquivos().first());
        const QByteArray anterior = LeArquivoTeste(arquivo);
        // The new file outgrows the room the earlier one frees.
        for (int i = 0; i < 3; ++i)
            InsereDebitoSimples(r.bt.banco(), r.ids[0], i);
        r.apresentador.mostradas.clear();
        // Only the replace question 000260 gets Sim; every other box, the disk error included,
        // gets resposta.
        r.apresentador.respostas.insert(QStringLiteral("000260"), Resposta::Sim);
        r.apresentador.respostaPadrao = resposta;
        // 100 bytes of room is too little for the grown file, so the shortage is found before
        // writing. A livre of -1 lets the real disk report room and leaves erroGravacao to fail
        // the write itself.
        r.disco.livre = livre;
        r.disco.erroGravacao = erro;
        r.executa({r.ids[0], r.ids[1]});
        // value(1) is the box after the replace question, which is the disk error and must be
        // critical. value returns an empty entry when the box is missing, so the check fails
        // instead of crashing.
        QVERIFY2(r.apresentador.mostradas.value(1).texto.startsWith(inicio),
                 qPrintable(r.apresentador.mostradas.value(1).texto));
        QVERIFY(r.apresentador.mostradas.value(1).estilo & Estilo::Critico);
        // The earlier backup must stay byte for byte intact, whether the failure came from room or
        // from the write.
        QCOMPARE(LeArquivoTeste(arquivo), anterior);
        // Sim on the error box goes on to the second declaration; Nao sets para and stops the run.
        QCOMPARE(r.execucao.para, para);
    }

    // The real file seam: a target that cannot be written keeps the earlier
    // file and gives the mapped number.
    void gravacaoAtomica()
    {
        QTemporaryDir d;
        DiscoCopia disco;
        const QString arquivo = d.filePath(QStringLiteral("a.dbk"));
        // 0 means success. A target under a missing folder gives 53, the number ENOENT maps to in
        // erroDoSistema.
        QCOMPARE(disco.grava(arquivo, "antes"), 0);
        QCOMPARE(disco.grava(d.filePath(QStringLiteral("falta/a.dbk")), "x"), 53);
        QCOMPARE(disco.grava(arquivo, "depois"), 0);
        QCOMPARE(LeArquivoTeste(arquivo), QByteArray("depois"));
        // Hidden files are listed too, to show that neither the failed write nor the replacing
        // write left a temporary file beside the target.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.dbk"});
    }

    void erroDoSistema_data()
    {
        QTest::addColumn<int>("sistema");
        QTest::addColumn<int>("numero");
        // ENOSPC and EDQUOT both map to 61, the number whose message reports a lack of room.
        QTest::newRow("ENOSPC") << ENOSPC << 61;
        QTest::newRow("EDQUOT") << EDQUOT << 61;
        QTest::newRow("EACCES") << EACCES << 70;
        QTest::newRow("EROFS") << EROFS << 75;
        QTest::newRow("ENOENT") << ENOENT << 53;
        QTest::newRow("ENOTDIR") << ENOTDIR << 76;
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 64;
    }
    void erroDoSistema()
    {
        QFETCH(int, sistema);
        QFETCH(int, numero);
        QCOMPARE(ErroDoSistema(sistema), numero);
    }

    // The copy is of the chosen row: an original and its rectifying
    // declaration share CNPJ, month, situation and date.
    void copiaPelaChave()
    {
        Run r;
        // The rectifying declaration shares every naming field with the original Run already
        // inserted, so only the key tells the two apart.
        const qint64 retificadora = InsereDeclaracaoCopia(r.bt.banco(), QStringLiteral("11222333000181"),
                                                          QStringLiteral("201602"), true).declaracao;
        DiscoCopia disco;
        ProgressoNulo p;
        const ResultadoCopia c = CopiaDeclaracao(r.bt.banco(), retificadora, r.destino.path(), disco, p);
        QVERIFY(c.ok());
        QVERIFY(c.arquivo.endsWith(QStringLiteral("11222333/11222333000181-TAVOM36-201602-RETIF.DBK")));
        const QByteArray texto = LeArquivoTeste(c.arquivo);
        // 40 skips the 38-byte header line and its CR LF, and 2 skips the line type. The next 10
        // digits, the Long width, must be the rectifying row's key.
        QCOMPARE(texto.mid(40 + 2, 10), QByteArray::number(retificadora).rightJustified(10, '0'));
    }
};

// The generated main runs every slot without a GUI application.
QTEST_GUILESS_MAIN(TstGravaCopia)
#include "tst_gravacopia.moc"
