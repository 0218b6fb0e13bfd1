/*
 * Runs the database layer against a fresh test database made by BancoTeste for each test. It
 * covers work-group area creation, repair and compaction of the database file, loading and
 * clearing of declaration and debt records, debt counters, and the wording of connection failures.
 * init builds the database, plus a Mensageiro from the screen state and a test presenter whose
 * shown messages the tests inspect. cleanup drops the Mensageiro before the database. Helpers
 * insert DECLARACAO and DEBITO rows with fixed filler columns and read a single count.
 */
#include "Banco.h"
#include "BancoTeste.h"
#include "EnderecoBanco.h"
#include "EstadoPrograma.h"
#include "Registros.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Inserts a declaration with fixed values for every column except the CNPJ and In_mofg, and
// returns the new row's id; qFatal ends the run if the insert fails.
qint64 insereDeclaracao(QSqlDatabase& banco, const QString& cnpj, const QString& mofg)
{
    QSqlQuery q(banco);
    q.prepare("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, Da_Periodo_Inicial, "
              "Da_Periodo_Final, In_Retificadora, No_Nome_Empresarial, In_Qualificacao, In_AD_Mes3, In_Operacao) "
              "VALUES (?, ?, '0', '00000000', '01', '3103', 1, 'Empresa Teste Ltda', '01', 1, 0)");
    q.addBindValue(cnpj);
    q.addBindValue(mofg);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

// Inserts one debt of the given group and type under a declaration, with a fixed Co_Receita and
// monthly periodicity.
void insereDebito(QSqlDatabase& banco, qint64 idDeclaracao, const QString& grupo, const QString& tipo)
{
    QSqlQuery q(banco);
    q.prepare("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade) "
              "VALUES (?, ?, ?, '123401', 'M')");
    q.addBindValue(idDeclaracao);
    q.addBindValue(tipo);
    q.addBindValue(grupo);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
}

// Returns the first column of the first row, or -1 when the query gives no row, so a failed query
// is never mistaken for a count of zero.
int conta(QSqlDatabase& banco, const QString& sql)
{
    QSqlQuery q(sql, banco);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TstBanco : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_bt;
    EstadoTela m_tela;
    ApresentadorTeste m_apresentador;
    QSqlDatabase m_fechado; // catalogue read through its own connection
    std::unique_ptr<Mensageiro> m_mensagens;

private slots:
    // Each test gets a new database and an emptied presenter, so the messages it sees are only its
    // own.
    void init()
    {
        m_bt = std::make_unique<BancoTeste>();
        m_apresentador = ApresentadorTeste{};
        m_mensagens = std::make_unique<Mensageiro>(m_fechado, m_bt->caminho(), m_tela, m_apresentador);
    }
    // The Mensageiro is released before the database, the reverse of the order in which init built
    // them.
    void cleanup()
    {
        m_mensagens.reset();
        m_bt.reset();
    }

    // The account built for the folder has an 8-character user and a 9-character password; area
    // creation returns 0 with no file name, with the work-group file and with the maintenance
    // account, and 3029 with a wrong password, all without showing a message.
    void areaTrabalho()
    {
        const Conta trabalho = MontaConta(m_bt->pasta());
        QCOMPARE(trabalho.usuario.size(), 8);
        QCOMPARE(trabalho.senha.size(), 9);
        QCOMPARE(CriaAreaTrabalho(*m_mensagens, m_bt->pasta(), "", trabalho), 0);
        QCOMPARE(CriaAreaTrabalho(*m_mensagens, m_bt->pasta(), NomeArquivoGrupoTrabalho, trabalho), 0);
        QCOMPARE(CriaAreaTrabalho(*m_mensagens, m_bt->pasta(), NomeArquivoGrupoTrabalho,
                                  MontaContaManutencao(m_bt->pasta())),
                 0);
        QCOMPARE(CriaAreaTrabalho(*m_mensagens, m_bt->pasta(), NomeArquivoGrupoTrabalho,
                                  {trabalho.usuario, "ERRADA123"}),
                 3029);
        QVERIFY(m_apresentador.mostradas.isEmpty());
        // The file keeps no password in the clear.
        QFile mdw(m_bt->pasta() + "/" + NomeArquivoGrupoTrabalho);
        QVERIFY(mdw.open(QIODevice::ReadOnly));
        QVERIFY(!mdw.readAll().contains(trabalho.senha.toUtf8()));
    }

    void grupoTrabalhoAusente()
    {
        // Without the work-group file, area creation returns 1 and shows exactly one critical
        // message, with code 999994, naming the full path.
        QVERIFY(QFile::remove(m_bt->pasta() + "/" + NomeArquivoGrupoTrabalho));
        QCOMPARE(CriaAreaTrabalho(*m_mensagens, m_bt->pasta(), NomeArquivoGrupoTrabalho, MontaConta(m_bt->pasta())), 1);
        QCOMPARE(m_apresentador.codigos(), QStringList{"999994"});
        QVERIFY(m_apresentador.mostradas[0].texto.contains(m_bt->pasta() + "/" + NomeArquivoGrupoTrabalho));
        QCOMPARE(m_apresentador.mostradas[0].estilo, Estilo::Critico);

        EstadoPrograma estado;
        estado.PastaDados = m_bt->pasta();
        // Opening the database must then fail and leave the connection closed.
        QVERIFY(!AbreBanco(estado, *m_mensagens));
        QVERIFY(!estado.BancoDados.isOpen());
    }

    void reparaArquivoDanificado()
    {
        // The connection is closed first, so the file can be rewritten and repaired from outside.
        m_bt->banco().close();
        QFile f(m_bt->caminho());
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 tamanho = f.size();
        // Overwriting 8192 bytes from the middle of a file over 16384 bytes keeps the damage
        // inside the file.
        QVERIFY(tamanho > 16384);
        f.seek(tamanho / 2);
        f.write(QByteArray(8192, '\xA5'));
        f.close();
        ReparaBanco(m_bt->caminho(), *m_mensagens);
        // Repair fails here, and every message shown must start with the failure text followed by
        // an error number.
        QVERIFY(!m_apresentador.mostradas.isEmpty());
        for (const auto& m : m_apresentador.mostradas)
            QVERIFY2(m.texto.startsWith("Não foi possível reparar o Banco de Dados!\rErro numero: "), qPrintable(m.texto));
    }

    void reparaArquivoQueNaoEhBanco()
    {
        m_bt->banco().close();
        QFile f(m_bt->caminho());
        // Replacing the content with 4096 'x' bytes leaves a file that is not a database, and
        // repair must show exactly one message.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        f.close();
        ReparaBanco(m_bt->caminho(), *m_mensagens);
        QCOMPARE(m_apresentador.mostradas.size(), 1);
    }

    void reparaBancoSao()
    {
        // A sound database repairs without any message.
        ReparaBanco(m_bt->caminho(), *m_mensagens);
        QVERIFY(m_apresentador.mostradas.isEmpty());
    }

    void compactaMantemLinhas()
    {
        for (int i = 0; i < 50; ++i)
            insereDebito(m_bt->banco(), insereDeclaracao(m_bt->banco(), "11222333000181", "2016" + QString::number(i % 12 + 1).rightJustified(2, '0')), "07", "1");
        // Deleting the even ids leaves gaps for compaction to reclaim.
        QSqlQuery(m_bt->banco()).exec("DELETE FROM DECLARACAO WHERE Id_Declaracao % 2 = 0");
        const int declaracoes = conta(m_bt->banco(), "SELECT COUNT(*) FROM DECLARACAO");
        const int mensagens = conta(m_bt->banco(), "SELECT COUNT(*) FROM CB_MENSAGENS");
        m_bt->banco().close();

        QVERIFY(CompactaBanco(m_bt->pasta(), "TAVOMensal36.mdb", *m_mensagens));
        // The "Nw"-prefixed work file must be gone after compaction.
        QVERIFY(!QFile::exists(m_bt->pasta() + "/NwTAVOMensal36.mdb"));
        QVERIFY(m_bt->banco().open());
        QCOMPARE(conta(m_bt->banco(), "SELECT COUNT(*) FROM DECLARACAO"), declaracoes);
        // One debt per kept declaration is expected, so the debts of the deleted declarations are
        // absent after compaction.
        QCOMPARE(conta(m_bt->banco(), "SELECT COUNT(*) FROM DEBITO"), declaracoes);
        QCOMPARE(conta(m_bt->banco(), "SELECT COUNT(*) FROM CB_MENSAGENS"), mensagens);
    }

    void compactaFalhaSemPerda()
    {
        insereDeclaracao(m_bt->banco(), "11222333000181", "201603");
        m_bt->banco().close();
        // The file's bytes are taken before compaction, so a failed run can be shown to leave them
        // unchanged.
        const QByteArray antes = [&] { QFile f(m_bt->caminho()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // An "Nw" name that cannot be removed stops the compaction before any change.
        QVERIFY(QDir(m_bt->pasta()).mkpath("NwTAVOMensal36.mdb/x"));
        // Compaction reports failure and leaves the original file byte for byte as it was.
        QVERIFY(!CompactaBanco(m_bt->pasta(), "TAVOMensal36.mdb", *m_mensagens));
        QFile f(m_bt->caminho());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
    }

    void carregaDeclaracao()
    {
        const qint64 id = insereDeclaracao(m_bt->banco(), "11222333000181", "201603");
        QSqlQuery q(m_bt->banco());
        q.prepare("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?");
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        RegistroDeclaracao r;
        CarregaDeclaracao(r, q.record());
        // The stored period start '01' loads as "0103", and the name is padded to 115 characters.
        QCOMPARE(r.IdDeclaracao, id);
        QCOMPARE(r.PeriodoInicial, QString("0103"));
        QCOMPARE(r.PeriodoFinal, QString("3103"));
        QCOMPARE(r.NomeEmpresarial.size(), 115);
        QCOMPARE(r.NomeEmpresarial.trimmed(), QString("Empresa Teste Ltda"));
        QVERIFY(r.Retificadora);
        // The inserted In_AD_Mes3 = 1 is expected at AD_Mes[2], with AD_Mes[3] false.
        QVERIFY(r.AD_Mes[2]);
        QVERIFY(!r.AD_Mes[3]);

        // Clearing resets the fields to blank or "0" values, such as a CNPJ of 14 spaces and a
        // false Retificadora.
        LimpaDeclaracao(r);
        QCOMPARE(r.IdDeclaracao, 0);
        QCOMPARE(r.CNPJ, QString(14, ' '));
        QCOMPARE(r.RegimeApuracaoPisCofins, QString(" "));
        QCOMPARE(r.SituacaoPJMesDecla, QString("0"));
        QCOMPARE(r.OpcaoMP, QString("0"));
        QVERIFY(!r.Retificadora);
    }

    void carregaDebitoToleraColunaAusente()
    {
        // A literal query gives a record with only three columns, so CarregaDebito must skip every
        // column the record lacks.
        QSqlQuery q("SELECT 7 AS Id_Debito, '07' AS In_Grupo_Tributo, NULL AS Nu_Qtd_Quotas", m_bt->banco());
        QVERIFY(q.next());
        RegistroDebito r;
        r.CoReceita = "217201";
        CarregaDebito(r, q.record());
        QCOMPARE(r.IdDebito, 7);
        QCOMPARE(r.GrupoTributo, QString("07"));
        // A NULL Nu_Qtd_Quotas loads as "0".
        QCOMPARE(r.QtdQuotas, QString("0"));
        QCOMPARE(r.CoReceita, QString("217201")); // not in the row: kept
    }

    void contadores()
    {
        EstadoPrograma estado;
        estado.BancoDados = m_bt->banco();
        const qint64 id = insereDeclaracao(m_bt->banco(), "11222333000181", "201603");
        const qint64 outra = insereDeclaracao(m_bt->banco(), "11222333000181", "201604");
        insereDebito(m_bt->banco(), id, "07", "1");
        insereDebito(m_bt->banco(), id, "07", "1");
        // The current declaration gets two debts of group 07 and one of 13 of type 1, plus one of
        // group 01 of type 2; the other declaration gets one of group 07.
        insereDebito(m_bt->banco(), id, "13", "1");
        insereDebito(m_bt->banco(), id, "01", "2");
        insereDebito(m_bt->banco(), outra, "07", "1");
        estado.DeclaracaoAtual.IdDeclaracao = id;
        ContaDebitosGrupo(estado);
        ContaDebitosTrimAnterior(estado);
        // Group 7 counts 2, not 3, so the other declaration's debt is left out, and group 1 counts
        // 0, since its only debt is of type 2.
        QCOMPARE(estado.QtdDebitosGrupo[7], 2);
        QCOMPARE(estado.QtdDebitosGrupo[13], 1);
        QCOMPARE(estado.QtdDebitosGrupo[1], 0);
        QCOMPARE(estado.QtdDebitosTrimAnterior[0], 1);
        QCOMPARE(estado.QtdDebitosTrimAnterior[1], 0);
        // ContaDeclaracoes counts both declarations in the database.
        QCOMPARE(ContaDeclaracoes(m_bt->banco()), 2);
    }

    // A failed connection says in the program's words what to check, and
    // keeps the client library's own text.
    void falhaConexao_data()
    {
        // Each row pairs a raw server text with the reason phrase the message must contain.
        QTest::addColumn<QString>("textoServidor");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("porta fechada")
            << "connection to server at \"10.0.0.5\", port 5432 failed: Connection refused\n\tIs the server running?"
            << "o servidor não atende nesse endereço e porta";
        // A refusal text in another language still yields the same reason.
        QTest::newRow("porta fechada, sistema em português")
            << "connection to server at \"127.0.0.1\", port 1 failed: Conexão recusada\n\tIs the server running on that "
               "host and accepting TCP/IP connections?"
            << "o servidor não atende nesse endereço e porta";
        QTest::newRow("sem resposta") << "connection to server at \"10.0.0.5\", port 5432 failed: timeout expired"
                                      << "o servidor não respondeu";
        QTest::newRow("senha recusada")
            << "connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  password authentication failed for user \"ana\""
            << "recusou o usuário ou a senha";
        QTest::newRow("sem senha") << "fe_sendauth: no password supplied" << "não foi encontrada em ~/.pgpass";
        QTest::newRow("banco inexistente") << "FATAL:  database \"escritorio\" does not exist"
                                           << "o usuário ou o banco de dados não existe";
        QTest::newRow("máquina desconhecida")
            << "could not translate host name \"servidor.local\" to address" << "não foi encontrada na rede";
        // An unknown text gives an empty reason, so only the prefix and the server text are
        // checked.
        QTest::newRow("outro motivo") << "SSL error: unexpected eof" << "";
    }
    void falhaConexao()
    {
        QFETCH(QString, textoServidor);
        QFETCH(QString, motivo);
        // The address is parsed, and its server part is dereferenced as present.
        const EnderecoServidor servidor = *InterpretaEnderecoBanco("postgresql://ana@10.0.0.5:5432/escritorio").servidor;
        const QString texto = TextoFalhaConexao(
            servidor, QSqlError(QStringLiteral("QPSQL: Unable to connect"), textoServidor, QSqlError::ConnectionError));
        QVERIFY2(texto.startsWith("Não foi possível conectar ao banco de dados postgresql://ana@10.0.0.5:5432/escritorio: "),
                 qPrintable(texto));
        QVERIFY2(texto.contains(motivo), qPrintable(texto));
        // simplified() turns the newline and tab of the server text into single spaces, and the
        // message must carry the text in that form.
        QVERIFY2(texto.contains(textoServidor.simplified()), qPrintable(texto));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstBanco)
#include "tst_banco.moc"
