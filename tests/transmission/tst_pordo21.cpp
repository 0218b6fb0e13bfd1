/*
 * Sends a written declaration through EnviaDeclaracao to a copied transmission library and checks
 * the situation, result code and message of each send, plus the receipt left beside the .dec. The
 * Envio fixture builds on FixturaRecibo. Its constructor copies the library into a temporary
 * program folder, writes the settings file whose Path names that folder, and writes the library's
 * clock file. envia then hands the fixture's BibliotecaTransmissaoQt, that settings path and the
 * .dec to EnviaDeclaracao. Tests that change the declaration update the database, then call
 * recarrega and gravaDeclaracao in that order before sending again.
 */
#include "ArquivoRecibo.h"
#include "ControleEntrega.h"
#include "EnvioDeclaracao.h"
#include "FixturaRecibo.h"
#include "Hash10.h"
#include "IniTransmissao.h"
#include "TestaDecla.h"

#include <QtTest>

// The stand-in transmission library as the program reaches it: loaded by
// full path from the folder the settings file names, through the real seam.
// Each test loads its own copy, so the library's state starts fresh.
class TstPordo21 : public QObject {
    Q_OBJECT

private slots:
    void recebeEDeixaORecibo();
    void segundaOriginalPergunta();
    void retificadoraPedeReciboConhecido();
    void modo2SemModo1Falha();
    void atrasadaTrazNotificacao();
    void recusaArquivoDanificado_data();
    void recusaArquivoDanificado();
    void semProgramaOuSemFuncao();
};

namespace {

// Replaces the file's content with bytes. Returns false when the open fails or when fewer bytes
// are written than given.
bool Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Reads the whole file. A path that cannot be opened gives an empty array instead of failing the
// test here.
QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the library with its settings file and its clock on time for
// June 2016, and the declaration to send.
struct Envio : FixturaRecibo {
    // Without the library copy or the settings file no send can run, so qFatal ends the whole run
    // instead of failing one test. The settings file is written with CR LF line ends.
    Envio()
    {
        // The copy takes the platform file name from NomeBibliotecaTransmissao, the name
        // semProgramaOuSemFuncao shows being looked for in the Path folder.
        const QString biblioteca = QDir(programa.path()).filePath(NomeBibliotecaTransmissao());
        if (!QFile::copy(QStringLiteral(PORDO21_SO), biblioteca))
            qFatal("library not copied");
        ini = QDir(programa.path()).filePath(QStringLiteral("lu-meo.ini"));
        if (!Grava(ini, "[Lu-meo]\r\nPath=" + QFile::encodeName(programa.path()) + "\r\nVersao=1.0\r\n"))
            qFatal("no settings file");
        // Default reception moment; recebeEDeixaORecibo expects exactly 20/07/2016 09:30:15 in the
        // receipt.
        relogio("20/07/2016 09:30:15");
    }

    // Rewrites PORDO21.ini beside the library with one DataHora key. Calling it after the
    // constructor, before the send, replaces the default clock.
    void relogio(const char* dataHora)
    {
        if (!Grava(QDir(programa.path()).filePath(QStringLiteral("PORDO21.ini")),
                   QByteArray("[PORDO21]\nDataHora=") + dataHora + '\n'))
            qFatal("no clock");
    }

    // The mode defaults to 0, and an empty arquivo means the fixture's own .dec. The fourth
    // argument is always 0 in these tests.
    EnvioDeclaracao envia(int modo = 0, const QString& arquivo = {})
    {
        return EnviaDeclaracao(qt, ini, arquivo.isEmpty() ? arquivoDec : arquivo, 0, modo);
    }

    QTemporaryDir programa;
    QString ini;
    BibliotecaTransmissaoQt qt;
};

} // namespace

void TstPordo21::recebeEDeixaORecibo()
{
    Envio e;
    QVERIFY(e.gravaDeclaracao());
    // Mode 1 is the certificate send; the folder then holds the receipt that LeArquivoRecibo reads
    // back below.
    const EnvioDeclaracao r = e.envia(1);
    QCOMPARE(r.situacao, SituacaoEnvio::Transmitida);
    QCOMPARE(r.resultado, 0);
    QVERIFY2(r.mensagem.startsWith(QStringLiteral("Declaração recebida com sucesso.")), qPrintable(r.mensagem));

    const LeituraRecibo lido = LeArquivoRecibo(Le(e.arquivoRec));
    QVERIFY2(lido.ok(), qPrintable(lido.mensagem));
    const DadosRecibo& d = lido.dados;
    QCOMPARE(d.recepcao, MomentoRecepcao(QDate(2016, 7, 20), QTime(9, 30, 15)));
    // The test expects -1 from VA5 when the library's number is checked against the CNPJ, the
    // control value and the reception moment split into day, month, year, hour, minute and second.
    QCOMPARE(VA5(d.numero, e.declaracao.CNPJ, e.valorControle, 20, 7, 2016, 9, 30, 15), -1);
    QCOMPARE(d.cnpjCertificado, e.declaracao.CNPJ);
    QVERIFY(!d.notificacao && !d.multa);
    // The message quotes the number an amending declaration asks for.
    QVERIFY(r.mensagem.contains(NumeroReciboCompleto(d.numero).right(2)));
    // The folder holds the pair only: register and clock stay beside the library.
    QCOMPARE(QDir(e.pasta).entryList(QDir::Files).size(), 2);
}

void TstPordo21::segundaOriginalPergunta()
{
    Envio e;
    QVERIFY(e.gravaDeclaracao());
    QCOMPARE(e.envia().resultado, 0);
    // Removing the first receipt makes the final exists check speak only of this second send,
    // which must write none.
    QVERIFY(QFile::remove(e.arquivoRec));
    const EnvioDeclaracao r = e.envia();
    QCOMPARE(r.situacao, SituacaoEnvio::JaEntregue);
    // The result is matched by its decimal digits: any code starting with 19, such as 1901, counts
    // as already delivered.
    QVERIFY(QString::number(r.resultado).startsWith(QLatin1String("19")));
    QVERIFY(r.mensagem.endsWith('?'));
    QVERIFY(!QFile::exists(e.arquivoRec));
}

void TstPordo21::retificadoraPedeReciboConhecido()
{
    Envio e;
    QVERIFY(e.gravaDeclaracao());
    QCOMPARE(e.envia().resultado, 0);
    const QString numero = LeArquivoRecibo(Le(e.arquivoRec)).dados.numero;
    // An amending declaration naming a receipt number the library never issued must be refused and
    // leave no receipt.
    e.executa("UPDATE DECLARACAO SET In_Retificadora = 1, Nu_Retificada = '999999999999' WHERE Id_Declaracao = ?",
              {e.declaracao.IdDeclaracao});
    // A database change reaches the .dec only through recarrega followed by a new gravaDeclaracao.
    e.recarrega();
    QVERIFY(e.gravaDeclaracao());
    const EnvioDeclaracao desconhecido = e.envia();
    QCOMPARE(desconhecido.situacao, SituacaoEnvio::Recusada);
    QVERIFY(!QFile::exists(e.arquivoRec));

    e.executa("UPDATE DECLARACAO SET Nu_Retificada = ? WHERE Id_Declaracao = ?",
              {NumeroReciboCompleto(numero), e.declaracao.IdDeclaracao});
    e.recarrega();
    QVERIFY(e.gravaDeclaracao());
    QCOMPARE(e.envia().situacao, SituacaoEnvio::Transmitida);
    QVERIFY(QFile::exists(e.arquivoRec));
}

void TstPordo21::modo2SemModo1Falha()
{
    Envio e;
    QVERIFY(e.gravaDeclaracao());
    // Mode 2 before any mode 1 send in this library copy has no certificate to reuse, so it is
    // refused with a message.
    const EnvioDeclaracao semCertificado = e.envia(2);
    QCOMPARE(semCertificado.situacao, SituacaoEnvio::Recusada);
    QVERIFY(!semCertificado.mensagem.isEmpty());
    QVERIFY(!QFile::exists(e.arquivoRec));
    QCOMPARE(e.envia(1).situacao, SituacaoEnvio::Transmitida);
    // The next file of the batch signs with the certificate chosen for the first.
    e.executa("UPDATE DECLARACAO SET In_mofg = '201605', Da_Periodo_Final = '3105' WHERE Id_Declaracao = ?",
              {e.declaracao.IdDeclaracao});
    // A different month makes this a new declaration; resending the same original would instead
    // meet JaEntregue, as segundaOriginalPergunta shows.
    e.recarrega();
    QVERIFY(e.gravaDeclaracao());
    QCOMPARE(e.envia(2).situacao, SituacaoEnvio::Transmitida);
    QCOMPARE(LeArquivoRecibo(Le(e.arquivoRec)).dados.cnpjCertificado, QStringLiteral("11222333000181"));
}

void TstPordo21::atrasadaTrazNotificacao()
{
    Envio e;
    // June 2016 is due on 15/08/2016: two months and a fraction late.
    e.relogio("20/10/2016 10:00:00");
    QVERIFY(e.gravaDeclaracao());
    const EnvioDeclaracao r = e.envia();
    // Result 2 still counts as Transmitida; the difference lies in the notice and fine the receipt
    // carries.
    QCOMPARE(r.resultado, 2);
    QCOMPARE(r.situacao, SituacaoEnvio::Transmitida);
    const LeituraRecibo lido = LeArquivoRecibo(Le(e.arquivoRec));
    QVERIFY2(lido.ok(), qPrintable(lido.mensagem));
    QVERIFY(lido.dados.notificacao && lido.dados.multa);
    const NotificacaoRecibo& n = *lido.dados.notificacao;
    QCOMPARE(n.modelo, QStringLiteral("1"));
    // From 15/08 to 20/10 is two months and five days, and the expected count of 3 shows the
    // fraction counts as a whole month.
    QCOMPARE(n.mesesAtraso, 3);
    QCOMPARE(n.prazoFinal, QStringLiteral("20160815"));
    QCOMPARE(lido.dados.multa->percentual, 6);
    // 6% of the 1.000,00 debt is below the minimum fine.
    QCOMPARE(lido.dados.multa->valor, reais("60,00"));
    // The notice carries 200,00 while the fine record keeps the computed 60,00.
    QCOMPARE(n.valorMulta, reais("200,00"));
    QCOMPARE(n.indicador, QStringLiteral("0"));
    QCOMPARE(n.vencimentoDarf, QStringLiteral("20161119"));
}

void TstPordo21::recusaArquivoDanificado_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("record edited") << "registro";
    QTest::newRow("control number check digits") << "controle";
    QTest::newRow("trailer count") << "trailer";
}

void TstPordo21::recusaArquivoDanificado()
{
    QFETCH(QString, caso);
    Envio e;
    QVERIFY(e.gravaDeclaracao());
    QByteArray bytes = Le(e.arquivoDec);
    if (caso == QLatin1String("registro")) {
        // The raw bit flip is written without asking ExaminaDeclaracao whether the program's own
        // check passes it.
        bytes[400] ^= 1;
    } else {
        // The program's own check passes these: the trailer's count and the
        // control number's check digits are the authority's.
        QList<QByteArray> linhas = bytes.split('\n');
        // Each line loses its last byte, the CR before the newline, so field offsets count from
        // the line start. The CR LF join at the end restores the ends, and the empty piece after
        // the final newline stays empty.
        for (QByteArray& l : linhas)
            l.chop(1);
        if (caso == QLatin1String("controle")) {
            QByteArray& h = linhas[0];
            h[196] = h[196] == '0' ? '1' : '0';
            // The header hash covers the first 364 bytes and is keyed by the 14 characters from
            // offset 21. It is rewritten into the 10 bytes at 364 so that only the flipped byte
            // 196 differs.
            h.replace(364, 10, CalcHashHeader(h.first(364), QString::fromLatin1(h.mid(21, 14))).toLatin1());
        } else {
            // An extra blank record before the trailer, sealed like the others.
            const qsizetype trailer = std::find_if(linhas.cbegin(), linhas.cend(),
                                                   [](const QByteArray& l) { return l.startsWith("T9"); })
                - linhas.cbegin();
            // Inserting at the trailer's index pushes the trailer to index trailer + 1.
            linhas.insert(trailer, "R99" + QByteArray(20, ' '));
            quint32 hash = 0;
            QString texto;
            // The loop walks from the first record up to the last non-empty line, skipping the
            // header and the empty piece after the final newline. CalcHash10 threads hash and
            // texto through every record in order, so every later seal must be redone. The new
            // record has no seal yet, so it is the only one not chopped.
            for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
                QByteArray& l = linhas[i];
                if (i != trailer)
                    l.chop(10);
                l += CalcHash10(l, hash, texto).toLatin1();
                // Once the moved trailer is sealed, texto holds the running value the header keeps
                // at offset 101. After writing it there, the header hash is recomputed.
                if (i == trailer + 1) {
                    QByteArray& h = linhas[0];
                    h.replace(101, 10, texto.toLatin1());
                    h.replace(364, 10, CalcHashHeader(h.first(364), QString::fromLatin1(h.mid(21, 14))).toLatin1());
                }
            }
        }
        bytes = linhas.join("\r\n");
        // The rewritten file must pass the program's own check, so the refusal below can only come
        // from the library.
        QVERIFY(ExaminaDeclaracao(e.arquivoDec).valida);
    }
    QVERIFY(Grava(e.arquivoDec, bytes));
    const EnvioDeclaracao r = e.envia();
    QCOMPARE(r.situacao, SituacaoEnvio::Recusada);
    QVERIFY2(r.mensagem.startsWith(QStringLiteral("Declaração recusada:")), qPrintable(r.mensagem));
    QVERIFY(!QFile::exists(e.arquivoRec));
}

void TstPordo21::semProgramaOuSemFuncao()
{
    Envio e;
    QVERIFY(e.gravaDeclaracao());
    BibliotecaTransmissaoQt qt;
    QTemporaryDir vazia;
    // At this point no settings file exists in vazia; it is written only further down.
    QCOMPARE(EnviaDeclaracao(qt, vazia.filePath(QStringLiteral("lu-meo.ini")), e.arquivoDec, 0, 0).situacao,
             SituacaoEnvio::SemPrograma);
    // A settings file naming a folder without the library.
    const QString ini = vazia.filePath(QStringLiteral("lu-meo.ini"));
    QVERIFY(Grava(ini, "[Lu-meo]\nPath=" + QFile::encodeName(vazia.path()) + "\n"));
    QCOMPARE(EnviaDeclaracao(qt, ini, e.arquivoDec, 0, 0).situacao, SituacaoEnvio::SemPrograma);
    // A file of the library's name that is no library is reported, never read as transmitted.
    QVERIFY(Grava(vazia.filePath(NomeBibliotecaTransmissao()), "not a library"));
    const EnvioDeclaracao r = EnviaDeclaracao(qt, ini, e.arquivoDec, 0, 0);
    // A file that fails to load gets its own situation, NaoCarregada, distinct from SemPrograma.
    QCOMPARE(r.situacao, SituacaoEnvio::NaoCarregada);
    QVERIFY(!r.mensagem.isEmpty());
}

QTEST_MAIN(TstPordo21)
#include "tst_pordo21.moc"
