/*
 * Tests of the monthly text import, LerDisquete. Most tests build an Execucao, edit a generated
 * file with ArquivoTeste, import it, then check three things: the completion flag, the boxes the
 * test presenter showed, and the rows written to ERRO. Failing runs must also leave DECLARACAO,
 * REPRESENTANTE_RESPONSAVEL and DEBITO exactly as Despejo found them. Some tests drive
 * ArquivoImportacao directly to check read buffering and code page decoding. The kill test reruns
 * this executable with --mata, which main sends to Filho; Filho imports and raises SIGKILL at a
 * chosen record, and the parent then compares dumps.
 */
#include "ArquivoImportacao.h"
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "ChavesTXT.h"
#include "Banco.h"
#include "DeclaracaoTeste.h"
#include "LerDisquete.h"
#include "MotorRecusa.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// One ERRO row read back as text; campo holds Nu_Ficha and mensagem holds Nu_Mensagem.
struct Erro {
    QString sequencia, pasta, ficha, campo, mensagem;
};

// Every row of the tables an import writes, as text, for before/after checks.
QString Despejo(const QSqlDatabase& banco)
{
    // Table blocks are concatenated without a separator, so the result is only fit for equality
    // checks. ERRO is not dumped, so a failed run may write error rows and still compare equal.
    QString texto;
    for (const char* tabela : {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL", "DEBITO"}) {
        // ORDER BY 1 keeps each dump in the same row order, so two dumps of the same data compare
        // equal.
        QSqlQuery q(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabela)), banco);
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                texto += q.value(i).toString() + '|';
            texto += '\n';
        }
    }
    return texto;
}

// Rows come back in rowid order, which is the order the import wrote them.
QVector<Erro> Erros(const QSqlDatabase& banco)
{
    QVector<Erro> erros;
    QSqlQuery q(QStringLiteral("SELECT Co_Sequencia, No_Pasta, NO_FICHA, Nu_Ficha, Nu_Mensagem FROM ERRO ORDER BY rowid"),
                banco);
    while (q.next())
        erros.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString()});
    return erros;
}

// Builds "sequence:folder:field:message" with the ficha name left out, for example
// "000002:R01:9:900020". The _data tables match against this form.
QStringList CodigosErro(const QSqlDatabase& banco)
{
    QStringList c;
    for (const Erro& e : Erros(banco))
        c << e.sequencia + ':' + e.pasta + ':' + e.campo + ':' + e.mensagem;
    return c;
}

// Kills its own process when the run reaches a record.
class ObservadorMata : public ObservadorImportacao {
public:
    explicit ObservadorMata(int registro) : m_registro(registro) {}
    // SIGKILL cannot be caught, so the process ends at once without rollback or cleanup. The
    // parent sees this as a crash exit.
    void registro(int, int numeroSequencia, const QString&) override
    {
        // Uses >= rather than ==, so the kill still happens if a sequence number is skipped.
        if (numeroSequencia >= m_registro)
            std::raise(SIGKILL);
    }

private:
    int m_registro;
};

} // namespace

class TstLerDisquete : public QObject {
    Q_OBJECT

    struct Execucao {
        // Members are built in declaration order, and mensagens needs bt, tela and apresentador,
        // so those must stay above it.
        BancoTeste bt;
        EstadoTela tela;
        ApresentadorTeste apresentador;
        Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
        ObservadorImportacao observador;

        ResultadoImportacao importa(const ArquivoTeste& a)
        {
            // grava writes the test file into the database's folder and returns the name
            // LerDisquete opens there.
            return LerDisquete(bt.banco(), bt.pasta(), a.grava(bt.pasta()), mensagens, observador);
        }
    };

private slots:
    void importaDeclaracaoValida()
    {
        Execucao x;
        const ResultadoImportacao r = x.importa(ArquivoTeste());
        // On failure, the message lists both the boxes shown and the recorded error codes.
        QVERIFY2(r.concluida, qPrintable(x.apresentador.codigos().join(' ') + " / " + CodigosErro(x.bt.banco()).join(' ')));
        // A valid file produces only the completion box 990040, with no question and no error box.
        QCOMPARE(x.apresentador.codigos(), QStringList{QStringLiteral("990040")});
        QVERIFY(Erros(x.bt.banco()).isEmpty());
        QSqlQuery q(x.bt.banco());
        q.exec(QStringLiteral("SELECT Nu_CNPJ, In_mofg, In_Operacao, In_Decla_Excluida, Nu_Retificada, In_Importacao, "
                              "In_AD_Mes12, In_PJ_Optante_CPRB, Da_Periodo_Inicial FROM DECLARACAO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("11222333000181"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("201606"));
        QCOMPARE(q.value(2).toInt(), 0);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toString(), QString()); // twelve zeros stored empty
        QCOMPARE(q.value(5).toString(), QStringLiteral("1"));
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toInt(), 1);
        // A DECLARACAO row read as 201606 plus "01" shows the period field is kept as the day
        // text.
        QCOMPARE(q.value(8).toString(), QStringLiteral("01"));
        QVERIFY(!q.next());
        QCOMPARE(ContaLinhas(x.bt.banco(), QStringLiteral("REPRESENTANTE_RESPONSAVEL")), 1);
        // The id returned in the result must be the id of the stored declaration.
        QCOMPARE(ContaLinhas(x.bt.banco(), QStringLiteral("DECLARACAO"), QStringLiteral("Id_Declaracao = ?"),
                             {r.idDeclaracao}),
                 1);
    }

    void identificacaoMostrada()
    {
        // Keeps every identification reported and the last registro call, to see what the screen
        // would show during the run.
        struct Guarda : ObservadorImportacao {
            QVector<IdentificacaoImportada> vistas;
            int maiorRegistro = 0;
            int qtdLinhas = 0;
            void identificacao(const IdentificacaoImportada& d) override { vistas.append(d); }
            void registro(int qtd, int numeroSequencia, const QString&) override
            {
                qtdLinhas = qtd;
                maiorRegistro = numeroSequencia;
            }
        } guarda;
        Execucao x;
        const ArquivoTeste a;
        LerDisquete(x.bt.banco(), x.bt.pasta(), a.grava(x.bt.pasta()), x.mensagens, guarda);
        QVERIFY(guarda.vistas.size() >= 2);
        // The first identification sent is an empty one, before any header field has been read.
        QCOMPARE(guarda.vistas.first(), IdentificacaoImportada());
        const IdentificacaoImportada& d = guarda.vistas.last();
        QCOMPARE(d.nomeEmpresarial, QStringLiteral("INDUSTRIA SAO JOAO & FILHOS LTDA"));
        QCOMPARE(d.cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(d.tipo, QStringLiteral("Original"));
        QVERIFY(d.mes.contains(QStringLiteral("2016")));
        QVERIFY(!d.situacao.isEmpty());
        QCOMPARE(d.dataEvento, QString());
        // The qtd passed to registro is the file's total line count.
        QCOMPARE(guarda.qtdLinhas, a.linhas.size());
        // Last seen at the trailer, with the records before it counted; the
        // receipt after it is not read.
        QCOMPARE(guarda.maiorRegistro, a.indice(QStringLiteral("T9")));
    }

    // The error list names the declaration of R01 and R02, not the one the
    // header names.
    void identificacaoDaListaDeErros()
    {
        Execucao x;
        ArquivoTeste a;
        // The header's CNPJ (position 22) and name (position 40) are made to differ from R01/R02.
        a.troca(0, 22, QStringLiteral("11444777000161"));
        a.troca(0, 40, QStringLiteral("OUTRA EMPRESA DO HEADER").leftJustified(60));
        // The R11 value at position 164 is replaced with text ending in a letter, so the run fails
        // and writes errors.
        a.troca(a.indice(QStringLiteral("R11")), 164, QStringLiteral("0000000004000A"));
        ObservadorImportacao observador;
        const ResultadoImportacao r = LerDisquete(x.bt.banco(), x.bt.pasta(), a.grava(x.bt.pasta()), x.mensagens, observador);
        QVERIFY(!r.concluida && r.errosGravados);
        const IdentificacaoImportada& d = r.identificacaoErros;
        QCOMPARE(d.cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(d.nomeEmpresarial, QStringLiteral("INDUSTRIA SAO JOAO & FILHOS LTDA"));
        QCOMPARE(d.tipo, QStringLiteral("Original"));
        QVERIFY(d.mes.contains(QStringLiteral("2016")));
    }

    void verificacoesPrevias_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("caixa");
        const QByteArray bom = ArquivoTeste().bytes();
        // A null QByteArray means no file is written at all. "vazio" below uses QByteArray(""),
        // which writes a zero-length file instead.
        QTest::newRow("ausente") << "NADA.TXT" << QByteArray() << "990053";
        // The file is written in the parent of the read folder, and the name climbs out with
        // "../".
        QTest::newRow("fora da pasta") << "../TAVOMENSAL.TXT" << bom << "990053";
        // Names the folder itself rather than a file.
        QTest::newRow("pasta") << "." << QByteArray() << "990053";
        // The file is cut just before the trailer, so the last record the run sees is not T9.
        QTest::newRow("sem trailler") << "A.TXT" << bom.left(bom.indexOf("T9")) << "Trailler inexistente.";
        // Lines ending in LF only are not taken as records, so no trailer is found.
        QTest::newRow("só LF") << "A.TXT" << QByteArray(bom).replace("\r\n", "\n") << "Trailler inexistente.";
        QTest::newRow("vazio") << "A.TXT" << QByteArray("") << "Trailler inexistente.";
        // Changes the first five bytes, where the file starts with "TAVOM".
        QTest::newRow("sem TAVOM") << "A.TXT" << QByteArray(bom).replace(0, 5, "XAVOM") << "900040";
    }
    void verificacoesPrevias()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, caixa);
        Execucao x;
        // Every case reads from the "sub" subfolder, so the ".." case can put its file outside it.
        QDir(x.bt.pasta()).mkdir(QStringLiteral("sub"));
        if (!conteudo.isNull()) {
            // For "../NAME", mid(3) strips "../" so the file lands in bt.pasta(), one level above
            // sub.
            QFile a(x.bt.pasta() + (nome.startsWith("..") ? "/" + nome.mid(3) : "/sub/" + nome));
            QVERIFY(a.open(QIODevice::WriteOnly));
            a.write(conteudo);
        }
        const QString antes = Despejo(x.bt.banco());
        const ResultadoImportacao r =
            LerDisquete(x.bt.banco(), x.bt.pasta() + "/sub", nome, x.mensagens, x.observador);
        QVERIFY(!r.concluida);
        QVERIFY(!x.apresentador.mostradas.isEmpty());
        const auto& primeira = x.apresentador.mostradas.first();
        // A box either carries a message code or only free text, and the expected value matches
        // whichever it has.
        QCOMPARE(primeira.codigo.isEmpty() ? primeira.texto : primeira.codigo, caixa);
        // A check that fails before the import starts must not write any data.
        QCOMPARE(Despejo(x.bt.banco()), antes);
    }

    // Header and R01 checks: the error rows they write.
    void cabecalhoEDadosIniciais_data()
    {
        QTest::addColumn<QStringList>("trocas"); // "line:position:text"
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("erro");       // "sequence:folder:field:message"
        QTest::newRow("ano 2013") << QStringList{"0:13:2013"} << 360 << "000001:TAVOM:4:900016";
        QTest::newRow("ano 2024") << QStringList{"0:13:2024"} << 360 << "000001:TAVOM:4:900110";
        QTest::newRow("evento sem situação") << QStringList{"0:148:01062016"} << 360 << "000001:TAVOM:20:900150";
        QTest::newRow("situação sem evento") << QStringList{"0:113:01"} << 360 << "000001:TAVOM:20:900130";
        // A 1 at position 59 of R01 is refused as field 14 under version 310. Under 360 the same
        // change is refused as field 10 (the "Simples com lucro real" row).
        QTest::newRow("versão 310, posição 59") << QStringList{"1:59:1"} << 310 << "000002:R01:14:900720";
        QTest::newRow("julho de 2014") << QStringList{"1:18:201407"} << 360 << "000002:R01:3:900016";
        QTest::newRow("Simples com lucro real") << QStringList{"1:59:1"} << 360 << "000002:R01:10:900175";
        // Two changes on the same line: the flag at 41 and the number at 42.
        QTest::newRow("retificadora sem DV") << QStringList{"1:41:1", "1:42:123456789012"} << 360
                                             << "000002:R01:9:900020";
        QTest::newRow("original com número") << QStringList{"1:42:123456789012"} << 360 << "000002:R01:9:900180";
        QTest::newRow("período final") << QStringList{"1:37:2906"} << 360 << "000002:R01:7:900160";
    }
    void cabecalhoEDadosIniciais()
    {
        QFETCH(QStringList, trocas);
        QFETCH(int, versao);
        QFETCH(QString, erro);
        ArquivoTeste a;
        // 360 is the version ArquivoTeste builds by default, so versao is only called for other
        // versions.
        if (versao != 360)
            a.versao(versao);
        for (const QString& t : trocas) {
            const QStringList p = t.split(':');
            // Each change is "line:position:text", split on ':'; the text itself must not contain
            // ':'.
            a.troca(p[0].toInt(), p[1].toInt(), p[2]);
        }
        Execucao x;
        const QString antes = Despejo(x.bt.banco());
        QVERIFY(!x.importa(a).concluida);
        QVERIFY2(CodigosErro(x.bt.banco()).contains(erro), qPrintable(CodigosErro(x.bt.banco()).join(' ')));
        // Errors in the header or R01 still write error rows, but never declaration data.
        QCOMPARE(Despejo(x.bt.banco()), antes);
    }

    void agosto2014Passa()
    {
        ArquivoTeste a;
        // The month at position 18 is set on every line, and R01's period at 33 is set to match
        // it, so only the month differs.
        a.trocaEmTodas(18, QStringLiteral("201408"));
        a.troca(1, 33, QStringLiteral("01083108"));
        Execucao x;
        x.importa(a);
        // August 2014 must not get the field-3 refusal that "julho de 2014" gets; other errors are
        // allowed here.
        for (const Erro& e : Erros(x.bt.banco()))
            QVERIFY(!(e.pasta == "R01" && e.campo == "3"));
    }

    // Records whose line end or type straddles the edge of a 64 KB read.
    void linhasNaBordaDaLeitura_data()
    {
        QTest::addColumn<int>("tamanho"); // of the first line, without its CR LF
        // A 65535-character line puts CR at byte 65535, the last byte of a 65536-byte read, and LF
        // in the next read.
        QTest::newRow("CR e LF separados") << 65535;
        // The CR LF ends at byte 65533, so "R03" takes bytes 65534 to 65536 and crosses the
        // boundary.
        QTest::newRow("tipo separado") << 65532;
        // The CR LF ends at byte 65535, so the next line starts exactly on the boundary.
        QTest::newRow("linha seguinte na borda") << 65534;
        // 65525 + 8 + 2 bytes come before the trailer, so the "T" is byte 65535 and the "9" is
        // byte 65536.
        QTest::newRow("trailler separado") << 65523;
    }
    void linhasNaBordaDaLeitura()
    {
        QFETCH(int, tamanho);
        QTemporaryDir pasta;
        QFile f(pasta.filePath(QStringLiteral("a.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line count is 4: R02, R03, the empty line and T9.
        f.write("R02" + QByteArray(tamanho - 3, 'A') + "\r\nR03XYZ\r\n\r\nT9\r\n");
        f.close();
        ArquivoImportacao arquivo(f.fileName());
        QVERIFY(arquivo.abre());
        int linhas = 0;
        QVERIFY(arquivo.ContaRegistros(linhas));
        QCOMPARE(linhas, 4);
        EstadoImportacao e;
        QCOMPARE(arquivo.Obtem_Tipo(e), QStringLiteral("R02"));
        // The line returned is cut to TamanhoMaximoRegistro characters, even though the line on
        // disk is longer.
        QCOMPARE(arquivo.leLinha(e), "R02" + QString(ArquivoImportacao::TamanhoMaximoRegistro - 3, 'A'));
        // The read position still moves past the whole line and its CR LF. For example, 65535 + 2
        // = 65537.
        QCOMPARE(e.PosicaoLeitura, qint64(tamanho) + 2);
        QCOMPARE(arquivo.Obtem_Tipo(e), QStringLiteral("R03"));
        QCOMPARE(arquivo.leLinha(e), QStringLiteral("R03XYZ"));
        // The empty line counts as a record of the sequence.
        QCOMPARE(arquivo.Obtem_Tipo(e), QStringLiteral("T9 "));
        QCOMPARE(e.NumeroSequencia, 1);
        QVERIFY(!arquivo.fim(e));
        QCOMPARE(arquivo.leLinha(e), QStringLiteral("T9"));
        // fim only becomes true once the trailer line itself has been read.
        QVERIFY(arquivo.fim(e));
    }

    // Bytes 0x80-0x9F are where code page 1252 parts from Latin-1.
    void lidoEmCp1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("linha");
        QTest::newRow("Latin-1") << QByteArray("R02 \xC9\xE7\xFF") << "R02" << QStringLiteral("R02 Éçÿ");
        // The cp1252 characters can fall inside the three-character type as well, not only in the
        // rest of the line.
        QTest::newRow("faixa 0x80") << QByteArray("R\x80\x9F \xC9\x8A") << QStringLiteral("R€Ÿ")
                                    << QStringLiteral("R€Ÿ ÉŠ");
        // Byte 0x81 has no cp1252 character and is read as U+0081.
        QTest::newRow("só na linha") << QByteArray("R02 \x93x\x94\x81") << "R02" << QStringLiteral("R02 “x”\u0081");
    }
    void lidoEmCp1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, tipo);
        QFETCH(QString, linha);
        QTemporaryDir pasta;
        QFile f(pasta.filePath(QStringLiteral("a.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A trailer is appended so the reader has a complete file.
        f.write(bytes + "\r\nT9\r\n");
        f.close();
        ArquivoImportacao arquivo(f.fileName());
        QVERIFY(arquivo.abre());
        EstadoImportacao e;
        QCOMPARE(arquivo.Obtem_Tipo(e), tipo);
        QCOMPARE(arquivo.leLinha(e), linha);
    }

    // The run's keys go in whole and as text, whatever they hold, in order.
    void chavesGravadas()
    {
        BancoTeste bt;
        const QSet<QString> chaves{QStringLiteral("R10 \"aspas\" \\barra\t"), QStringLiteral("R02 Éçÿ €  "),
                                   QStringLiteral("R11 0001")};
        // An invalid return means the keys were written without error.
        QVERIFY(!EscreveChavesTXT(bt.banco(), 7, chaves).isValid());
        // The QSet's iteration order is unspecified, but rows are read in rowid order, so the
        // writer must store the keys sorted.
        QStringList esperadas(chaves.begin(), chaves.end());
        esperadas.sort();
        QStringList lidas;
        // The file keeps any kind in any column; the server's column holds text only.
        const QString tipo = bt.endereco().isEmpty() ? QStringLiteral("typeof(Co_Chave)") : QStringLiteral("'text'");
        QSqlQuery q(QStringLiteral("SELECT Id_Declaracao, %1, Co_Chave FROM CHAVES_TXT ORDER BY rowid").arg(tipo),
                    bt.banco());
        while (q.next()) {
            // Every key row carries the declaration id passed in, 7.
            QCOMPARE(q.value(0).toLongLong(), 7);
            QCOMPARE(q.value(1).toString(), QStringLiteral("text"));
            lidas << q.value(2).toString();
        }
        QCOMPARE(lidas, esperadas);
    }

    void cabecalhoComprimento()
    {
        ArquivoTeste a;
        // Dropping the header's last character makes it one character short.
        a.linhas[0].chop(1);
        Execucao x;
        QVERIFY(!x.importa(a).concluida);
        QCOMPARE(x.apresentador.codigos().first(), QStringLiteral("900003"));
    }

    // The order rules, each on the record that breaks them.
    void ordem_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("caixa"); // part of a box's text
        QTest::addColumn<QString>("erro");
        // An empty erro column means no ERRO row is checked, and an empty caixa means no box text
        // is checked.
        QTest::newRow("R11 depois de R12") << "R11R12"
                                           << "O registro R11 não pode seguir o registro do débito R10. "
                                              "Registros permitidos antes dele: R11."
                                           << "";
        QTest::newRow("R11 depois de R03") << "R11R03" << "O registro R11 não pode seguir o registro do débito R10" << "";
        QTest::newRow("R30 depois de R10") << "R30R10" << "O registro R30 não pode seguir o registro do débito R20" << "";
        QTest::newRow("R20 em maio") << "maio" << "" << "000012:R20:1:900035";
        QTest::newRow("R02 repetido") << "R02R02" << "" << "000004:R02:1:900060";
        // The duplicated line is inserted just before T9, so it becomes sequence 000021.
        QTest::newRow("R10 duplicado") << "dupR20" << "" << "000021:R20:0:900060";
        QTest::newRow("tipo desconhecido") << "R99" << "" << "000005:R99:01:900065";
        // 900002 is the error for a line of the wrong length, reported with field 0.
        QTest::newRow("R12 curto") << "R12curto" << "" << "000007:R12:0:900002";
        QTest::newRow("CNPJ de outra declaração") << "cnpj" << "" << "000005:R10:2:900230";
        // Sequence 000008 here versus 000007 for "R12 curto": the inserted blank line moves R12
        // one sequence down.
        QTest::newRow("linha vazia conta") << "vazia" << "" << "000008:R12:0:900002";
        QTest::newRow("PJ inativa com débito") << "inativa" << "" << "000005:R10:1:900036";
        QTest::newRow("pagamento de débito em quotas") << "quotas" << "" << "000013:R11:1:900085";
        QTest::newRow("parcelamento de RET") << "RET" << "" << "000012:R15:1:900045";
    }
    void ordem()
    {
        QFETCH(QString, caso);
        QFETCH(QString, caixa);
        QFETCH(QString, erro);
        ArquivoTeste a;
        auto& l = a.linhas;
        // QList::move takes R11 out and puts it at R12's index, so it now follows R12.
        if (caso == "R11R12")
            l.move(a.indice("R11"), a.indice("R12"));
        else if (caso == "R11R03")
            l.removeAt(a.indice("R10"));
        else if (caso == "R30R10")
            l.insert(a.indice("R11"), l[a.indice("R30")]);
        else if (caso == "maio") {
            a.trocaEmTodas(18, QStringLiteral("201605"));
            a.troca(1, 33, QStringLiteral("01053105"));
            // The month's debts move with the declaration, so the R20 is the first refusal.
            for (int i = 0; i < l.size(); ++i)
                if (l[i].startsWith(QLatin1String("R1")))
                    a.troca(i, 42, QStringLiteral("201605"));
        } else if (caso == "R02R02")
            l.insert(a.indice("R03"), l[a.indice("R02")]);
        else if (caso == "dupR20")
            l.insert(a.indice("T9"), l[a.indice("R20")]);
        else if (caso == "R99")
            l.insert(a.indice("R10"), "R99" + l[a.indice("R10")].mid(3));
        else if (caso == "R12curto")
            l[a.indice("R12")].chop(1);
        else if (caso == "vazia") {
            l[a.indice("R12")].chop(1);
            l.insert(a.indice("R12"), QString());
        } else if (caso == "inativa") {
            // Sets R01's positions 54 and 61 so it declares the company inactive while the file
            // still carries a debt.
            a.troca(1, 54, QStringLiteral("9"));
            a.troca(1, 61, QStringLiteral("10"));
        } else if (caso == "cnpj")
            a.troca(a.indice("R10"), 4, QStringLiteral("11222333000262"));
        else if (caso == "quotas") {
            // The quarter's IRPJ as a debt of the month paid in quotas, then a DARF for it.
            const int r20 = a.indice("R20");
            // The debt and payment lines are built from the R20 and R21 bodies under the types R10
            // and R11.
            QString debito = "R10" + l[r20].mid(3);
            QString pagamento = "R11" + l[a.indice("R21")].mid(3);
            // replace changes the strings in place and returns them, so the inserted lines carry
            // the new text.
            l.insert(r20, debito.replace(45, 2, "02"));
            l.insert(r20 + 1, pagamento.replace(45, 2, "02").replace(69, 1, "0"));
        } else if (caso == "RET") {
            // An instalment with the key of the group-10 debt, after its DARF.
            const int r20 = a.indice("R20");
            // Keeps R15's first 32 and last characters, and takes positions 32 to 69 from the line
            // two above R20.
            l.insert(r20, l[a.indice("R15")].left(32) + l[r20 - 2].mid(32, 38) + l[a.indice("R15")].mid(70));
        }
        Execucao x;
        const QString antes = Despejo(x.bt.banco());
        QVERIFY(!x.importa(a).concluida);
        if (!caixa.isEmpty()) {
            QStringList textos;
            for (const auto& m : x.apresentador.mostradas)
                textos << m.texto;
            QVERIFY2(textos.join('|').contains(caixa), qPrintable(textos.join('|')));
        }
        if (!erro.isEmpty())
            QVERIFY2(CodigosErro(x.bt.banco()).contains(erro), qPrintable(CodigosErro(x.bt.banco()).join(' ')));
        // Every order refusal must leave the data tables untouched.
        QCOMPARE(Despejo(x.bt.banco()), antes);
    }

    void duplicataDeSCPPassa()
    {
        ArquivoTeste a;
        // Changes position 35 of R20 before duplicating it. With that value, a repeated R20 must
        // not give the 900060 duplicate error seen in "dupR20".
        a.troca(a.indice("R20"), 35, QStringLiteral("022008"));
        a.linhas.insert(a.indice("T9"), a.linhas[a.indice("R20")]);
        Execucao x;
        x.importa(a);
        for (const Erro& e : Erros(x.bt.banco()))
            QVERIFY(e.mensagem != "900060");
    }

    void tamanhoPorVersao_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("encurta");
        QTest::addColumn<QString>("erro");
        // encurta shortens the lines to the given version's length. With it, a R12 cut by five
        // characters is accepted under 330 and 310.
        QTest::newRow("330 curto") << 330 << true << "";
        // Without encurta, the R15 line keeps the 360 length and is refused under 330.
        QTest::newRow("330 R15 longo") << 330 << false << "000009:R15:0:900002";
        QTest::newRow("310 curto") << 310 << true << "";
    }
    void tamanhoPorVersao()
    {
        QFETCH(int, versao);
        QFETCH(bool, encurta);
        QFETCH(QString, erro);
        ArquivoTeste a;
        a.versao(versao, encurta);
        a.linhas[a.indice("R12")].chop(5);
        Execucao x;
        const bool concluida = x.importa(a).concluida;
        if (erro.isEmpty()) {
            // The message shows both error rows and box codes, since either can explain a failed
            // run.
            QVERIFY2(concluida, qPrintable(CodigosErro(x.bt.banco()).join(' ') + x.apresentador.codigos().join(' ')));
        } else {
            QVERIFY(!concluida);
            QVERIFY2(CodigosErro(x.bt.banco()).contains(erro), qPrintable(CodigosErro(x.bt.banco()).join(' ')));
        }
    }

    void colunasDoErro()
    {
        ArquivoTeste a;
        a.troca(1, 59, QStringLiteral("1")); // field 10 then fails
        a.linhas[a.indice("R12")].chop(1);
        Execucao x;
        x.importa(a);
        // Filtering on Nu_Ficha '10' skips the row written for the short R12.
        QSqlQuery q(QStringLiteral("SELECT Co_Sequencia, No_Pasta, NO_FICHA, Nu_Ficha, NO_CREDITO, In_Mensagem, "
                                   "No_Mensagem, In_Grupo_Tributo FROM ERRO WHERE Nu_Ficha = '10'"),
                    x.bt.banco());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("000002"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("R01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Dados Iniciais"));
        // NO_CREDITO starts with "Campo 10 " and a CR LF, followed by more text, hence the length
        // check above 12.
        QVERIFY(q.value(4).toString().startsWith(QStringLiteral("Campo 10 \r\n")));
        QVERIFY(q.value(4).toString().size() > 12);
        QCOMPARE(q.value(5).toString(), QStringLiteral("2"));
        QVERIFY(!q.value(6).toString().isEmpty());
        QCOMPARE(q.value(7).toString(), QStringLiteral("00"));

        Execucao y;
        ArquivoTeste b;
        b.linhas[b.indice("R12")].chop(1);
        y.importa(b);
        QSqlQuery r(QStringLiteral("SELECT Co_Sequencia, No_Pasta, NO_FICHA, Nu_Ficha, NO_CREDITO FROM ERRO"), y.bt.banco());
        QVERIFY(r.next());
        // In the second run the short R12 is the only fault, written as sequence 000007 with field
        // 0.
        QCOMPARE(r.value(0).toString(), QStringLiteral("000007"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("R12"));
        QVERIFY(!r.value(2).toString().isEmpty());
        QSqlQuery nome(QStringLiteral("SELECT No_Descricao FROM DIC_FICHAS WHERE Nu_Ficha = '12'"), y.bt.banco());
        QVERIFY(nome.next());
        // The ficha name written is the DIC_FICHAS description for ficha 12.
        QCOMPARE(r.value(2).toString(), nome.value(0).toString());
        QCOMPARE(r.value(3).toString(), QStringLiteral("0"));
        QCOMPARE(r.value(4).toString(), QString());
    }

    void substituicao()
    {
        Execucao x;
        QVERIFY(x.importa(ArquivoTeste()).concluida);
        const QString depoisPrimeira = Despejo(x.bt.banco());

        // mostradas is cleared between imports so codigos only holds the boxes of the current run.
        x.apresentador.mostradas.clear();
        // 900010 asks whether to replace the stored declaration; answering Nao stops the run with
        // data untouched.
        x.apresentador.respostas.insert(QStringLiteral("900010"), Resposta::Nao);
        QVERIFY(!x.importa(ArquivoTeste()).concluida);
        QCOMPARE(x.apresentador.codigos(), QStringList{QStringLiteral("900010")});
        QCOMPARE(Despejo(x.bt.banco()), depoisPrimeira);

        x.apresentador.mostradas.clear();
        x.apresentador.respostas.insert(QStringLiteral("900010"), Resposta::Sim);
        ArquivoTeste falha;
        falha.troca(falha.indice("R10"), 4, QStringLiteral("11222333000262"));
        // Agreeing to replace and then failing validation must still keep the first declaration's
        // data.
        QVERIFY(!x.importa(falha).concluida);
        QCOMPARE(Despejo(x.bt.banco()), depoisPrimeira); // marks 0, data unchanged
        QVERIFY(CodigosErro(x.bt.banco()).contains("000005:R10:2:900230"));
        QVERIFY(x.apresentador.codigos().contains("990045"));

        const ResultadoImportacao r = x.importa(ArquivoTeste());
        QVERIFY(r.concluida);
        // The final replacement leaves one declaration, not two, with In_Operacao 0.
        QCOMPARE(ContaLinhas(x.bt.banco(), QStringLiteral("DECLARACAO")), 1);
        QCOMPARE(ContaLinhas(x.bt.banco(), QStringLiteral("DECLARACAO"), QStringLiteral("Id_Declaracao = ? AND In_Operacao = 0"),
                             {r.idDeclaracao}),
                 1);
    }

    // An engine error: Repetir retries the step, Cancelar gives the run up
    // with nothing stored. The payments are written in batches on the server.
    void erroDoMotor_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("concluida");
        for (const char* tabela : {"REPRESENTANTE_RESPONSAVEL", "DEBITO", "PAGAMENTO_COM_DARF"}) {
            // The same question is answered Repetir or Cancelar for each table whose INSERT is
            // refused.
            QTest::addRow("%s, Repetir", tabela) << tabela << int(Resposta::Repetir) << true;
            QTest::addRow("%s, Cancelar", tabela) << tabela << int(Resposta::Cancelar) << false;
        }
    }
    void erroDoMotor()
    {
        QFETCH(QString, tabela);
        QFETCH(int, resposta);
        QFETCH(bool, concluida);
        BancoTeste bt;
        EstadoTela tela;
        ApresentadorQueConserta apresentador;
        // respostaPadrao answers every box, and only 990040 gets its own answer, Ok.
        apresentador.respostaPadrao = resposta;
        apresentador.respostas.insert(QStringLiteral("990040"), Resposta::Ok);
        // AceitaNoMotor is handed to the presenter as conserta; the Repetir rows expect the
        // retried step to succeed.
        apresentador.conserta = [&] { AceitaNoMotor(bt.banco()); };
        Mensageiro mensagens(bt.banco(), bt.caminho(), tela, apresentador);
        ObservadorImportacao observador;
        const QString antes = Despejo(bt.banco());
        // The refusal is set after the dump, so antes holds the data from before the run.
        RecusaNoMotor(bt.banco(), QStringLiteral("INSERT"), tabela);
        const ResultadoImportacao r =
            LerDisquete(bt.banco(), bt.pasta(), ArquivoTeste().grava(bt.pasta()), mensagens, observador);
        QCOMPARE(r.concluida, concluida);
        // Whatever the answer, the first box is always 991000, the engine's refusal.
        QCOMPARE(apresentador.codigos().first(), QStringLiteral("991000"));
        if (!concluida) {
            // Cancelar ends the run after that single box and leaves the data as it was.
            QCOMPARE(apresentador.codigos().size(), 1);
            QCOMPARE(Despejo(bt.banco()), antes);
            return;
        }
        // The retried step wrote its rows once: as a run without the refusal.
        BancoTeste limpo;
        EstadoTela telaLimpa;
        ApresentadorTeste semRecusa;
        semRecusa.respostaPadrao = Resposta::Ok;
        Mensageiro mensagensLimpas(limpo.banco(), limpo.caminho(), telaLimpa, semRecusa);
        QVERIFY(LerDisquete(limpo.banco(), limpo.pasta(), ArquivoTeste().grava(limpo.pasta()), mensagensLimpas,
                            observador)
                    .concluida);
        // Equal counts show the retried step did not write its rows twice.
        QCOMPARE(ContaLinhas(bt.banco(), tabela), ContaLinhas(limpo.banco(), tabela));
        // Zero rows on both sides would also be equal, so the table must not be empty.
        QVERIFY(ContaLinhas(bt.banco(), tabela) > 0);
    }

    // A run killed at any record leaves the database as it was.
    void interrompida_data()
    {
        QTest::addColumn<int>("registro");
        QTest::addColumn<bool>("substitui");
        for (bool substitui : {false, true}) {
            // Each point is run twice: once importing fresh, and once replacing a stored
            // declaration.
            const char* s = substitui ? " substituindo" : " nova";
            QTest::newRow(QByteArray("header").append(s).constData()) << 1 << substitui;
            QTest::newRow(QByteArray("R01").append(s).constData()) << 2 << substitui;
            QTest::newRow(QByteArray("meio").append(s).constData()) << 10 << substitui;
            // The T9 index is the last sequence the observer reports (see identificacaoMostrada),
            // so the kill comes right before the run would finish.
            QTest::newRow(QByteArray("antes do commit").append(s).constData())
                << ArquivoTeste().indice(QStringLiteral("T9")) << substitui;
        }
    }
    void interrompida()
    {
        QFETCH(int, registro);
        QFETCH(bool, substitui);
        Execucao x;
        // For the replacing runs, a completed import is stored first, so the child's run has to
        // replace it.
        if (substitui)
            QVERIFY(x.importa(ArquivoTeste()).concluida);
        // The child opens TAVOMENSAL.TXT from this folder, so the file is written again before it
        // starts.
        ArquivoTeste().grava(x.bt.pasta());
        const QString antes = Despejo(x.bt.banco());
        QProcess filho;
        // Restarts this executable in child mode; main sends the --mata arguments to Filho.
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--mata"), QString::number(registro), x.bt.pasta()});
        QVERIFY(filho.waitForFinished(60000));
        // A crash exit confirms the child was killed. If it had returned from Filho, the exit
        // would be normal.
        QCOMPARE(filho.exitStatus(), QProcess::CrashExit);
        QCOMPARE(Despejo(x.bt.banco()), antes);
    }
};

// The child of the kill test: imports the folder's file into its database,
// answering Sim, and dies at the given record.
static int Filho(int registro, const QString& pasta)
{
    // Opens its own connection, named "filho", to the database in the parent's folder.
    const QSqlDatabase banco = AbreConexao(pasta + QStringLiteral("/TAVOMensal36.mdb"), QStringLiteral("filho"));
    EstadoTela tela;
    ApresentadorTeste apresentador;
    // Sim accepts the replace question, so the replacing cases reach the data writes.
    apresentador.respostaPadrao = Resposta::Sim;
    Mensageiro mensagens(banco, pasta + QStringLiteral("/TAVOMensal36.mdb"), tela, apresentador);
    ObservadorMata observador(registro);
    LerDisquete(banco, pasta, QStringLiteral("TAVOMENSAL.TXT"), mensagens, observador);
    // Reached only if no record reached the kill sequence.
    return 0;
}

int main(int argc, char** argv)
{
    // QCoreApplication is created before any QProcess or database use, in both child and test
    // mode.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly "--mata registro pasta" selects child mode; any other arguments run the tests.
    if (args.size() == 4 && args[1] == QLatin1String("--mata"))
        return Filho(args[2].toInt(), args[3]);
    TstLerDisquete t;
    // The generated moc file is included at the end because the Q_OBJECT class is declared in this
    // .cpp file.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lerdisquete.moc"
