/*
 * Tests the message service Mensageiro against a fresh test database, with a recording presenter
 * in place of real message boxes. It checks how texts from CB_MENSAGENS get their arguments, how
 * the screen mode decides whether a box is shown and whether navigation is handed back, and how
 * error numbers and real database errors map to a message code, a box style and a returned answer.
 * Each test gets a new BancoTeste and Mensageiro from init, which also writes fixture texts 900001
 * and 900002. The screen's callbacks record into m_navegacao and m_focos, and provocaErro makes
 * the engine reject a real write so TrataErro receives a genuine QSqlError.
 */
#include "BancoTeste.h"
#include "Mensagens.h"
#include "Motor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

namespace {

// The ways provocaErro can make a write fail; test data stores them as int and converts back with
// Situacao(int).
enum Situacao { DiscoCheio, SomenteLeitura, Bloqueado, Restricao };

// A connection of the test's own on the database file, removed on scope exit.
class Conexao {
public:
    // The name comes from a fresh UUID, so it never clashes with the test database's connection or
    // an earlier Conexao; opcoes are QSQLITE connect options, and failing to open aborts the whole
    // run.
    Conexao(const QString& caminho, const QString& opcoes)
        : m_nome(QUuid::createUuid().toString())
    {
        m_banco = QSqlDatabase::addDatabase("QSQLITE", m_nome);
        m_banco.setDatabaseName(caminho);
        m_banco.setConnectOptions(opcoes);
        if (!m_banco.open())
            qFatal("cannot open a second connection");
    }
    ~Conexao()
    {
        m_banco.close();
        // The handle must be dropped before removeDatabase, since Qt warns and keeps the
        // connection when a QSqlDatabase still refers to it.
        m_banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase& banco() { return m_banco; }

private:
    QString m_nome;
    QSqlDatabase m_banco;
};

// In_Mensagem is always '0'; the statement's last error is returned, invalid on success, so
// callers test isValid() rather than exec's result.
QSqlError insereMensagem(QSqlDatabase& banco, const QString& codigo, const QString& texto)
{
    QSqlQuery q(banco);
    q.prepare("INSERT INTO CB_MENSAGENS (Co_Mensagem, In_Mensagem, No_Mensagem) VALUES (?, '0', ?)");
    q.addBindValue(codigo);
    q.addBindValue(texto);
    q.exec();
    return q.lastError();
}

} // namespace

class TstMensagens : public QObject {
    Q_OBJECT

    // Makes the engine itself refuse a write in the given way.
    QSqlError provocaErro(Situacao situacao)
    {
        const QString caminho = m_bt->caminho();
        switch (situacao) {
        // A second connection with no busy wait whose own page limit stops the file growing, so
        // one of the 500-character inserts fails with a full-database error; codes 800000 upward
        // are distinct, so no duplicate key fails first, and after 1000 tries an invalid error is
        // returned for the caller's check to catch.
        case DiscoCheio: {
            Conexao c(caminho, "QSQLITE_BUSY_TIMEOUT=0");
            QSqlQuery(c.banco()).exec("PRAGMA max_page_count = 1");
            QSqlError erro;
            for (int i = 0; i < 1000 && !erro.isValid(); ++i)
                erro = insereMensagem(c.banco(), QString::number(800000 + i), QString(500, 'x'));
            return erro;
        }
        case SomenteLeitura: {
            // Opened read-only, so the insert is refused at once.
            Conexao c(caminho, "QSQLITE_OPEN_READONLY");
            return insereMensagem(c.banco(), "800000", "x");
        }
        case Bloqueado: {
            // BEGIN IMMEDIATE takes the write lock on the test's own connection; with a busy
            // timeout of 0 the second connection fails at once instead of waiting, and the error
            // is kept before ROLLBACK releases the lock.
            QSqlQuery(m_bt->banco()).exec("BEGIN IMMEDIATE");
            Conexao c(caminho, "QSQLITE_BUSY_TIMEOUT=0");
            const QSqlError erro = insereMensagem(c.banco(), "800000", "x");
            QSqlQuery(m_bt->banco()).exec("ROLLBACK");
            return erro;
        }
        case Restricao:
            // 900001 was written by init, so inserting it again on the main connection fails on
            // the duplicate code.
            return insereMensagem(m_bt->banco(), "900001", "x");
        }
        // Reached only for a value outside the enum; it gives an invalid error.
        return {};
    }

    std::unique_ptr<BancoTeste> m_bt;
    // Screen state handed to Mensageiro; tests set ModoTela and PermiteMensagem on it before
    // calling.
    EstadoTela m_tela;
    // Records every shown message (code, text, style) and answers from respostas by code,
    // otherwise respostaPadrao.
    ApresentadorTeste m_apresentador;
    std::unique_ptr<Mensageiro> m_mensagens;
    // Each argument passed to habilitaNavegacao, in call order, so {false, true} means disabled
    // then enabled again.
    QVector<bool> m_navegacao;
    // Number of times the focus was handed back to navigation.
    int m_focos = 0;

    void gravaTexto(const QString& codigo, const QString& texto)
    {
        // Deleting first makes this a replace, so a code already in the seed can be given a new
        // text; a failed QVERIFY here is recorded but only leaves this helper.
        QSqlQuery q(m_bt->banco());
        q.prepare("DELETE FROM CB_MENSAGENS WHERE Co_Mensagem = ?");
        q.addBindValue(codigo);
        QVERIFY(q.exec());
        const QSqlError erro = insereMensagem(m_bt->banco(), codigo, texto);
        QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
    }

private slots:
    void init()
    {
        m_bt = std::make_unique<BancoTeste>();
        m_tela = EstadoTela{};
        m_apresentador = ApresentadorTeste{};
        m_navegacao.clear();
        // The callbacks are set before Mensageiro is built from m_tela.
        m_tela.habilitaNavegacao = [this](bool habilita) { m_navegacao << habilita; };
        m_focos = 0;
        m_tela.devolveFocoNavegacao = [this] { ++m_focos; };
        m_mensagens = std::make_unique<Mensageiro>(m_bt->banco(), m_bt->caminho(), m_tela, m_apresentador);
        // #n marks a placeholder for argument n and ## a line break, as the expected texts below
        // show.
        gravaTexto("900001", "Campo #1 inválido na ficha #2.##Corrija e tente de novo.");
        gravaTexto("900002", "#1 e outra vez #1");
    }

    void cleanup()
    {
        m_mensagens.reset();
        m_bt.reset();
    }

    void substituiArgumentos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("esperado");
        // ## becomes \r\n; a placeholder that appears twice is replaced each time; a placeholder
        // with no argument stays literal; an unknown code gives a fixed fallback naming the code.
        QTest::newRow("two arguments and a line break")
            << "900001" << QStringList{"CNPJ", "Dados Iniciais"}
            << "Campo CNPJ inválido na ficha Dados Iniciais.\r\nCorrija e tente de novo.";
        QTest::newRow("same placeholder twice") << "900002" << QStringList{"X"} << "X e outra vez X";
        QTest::newRow("placeholder without argument stays")
            << "900001" << QStringList{"CNPJ"} << "Campo CNPJ inválido na ficha #2.\r\nCorrija e tente de novo.";
        QTest::newRow("missing code") << "123456" << QStringList{}
                                      << "**** Mensagem não disponível **** \r\n Código: 123456";
    }
    void substituiArgumentos()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, esperado);
        const ResultadoMensagem r = m_mensagens->Mensagem(codigo, Estilo::Exclamacao, argumentos);
        QCOMPARE(r.texto, esperado);
        // Besides returning the text, exactly one box must reach the presenter, with the same text
        // and style.
        QCOMPARE(m_apresentador.mostradas.size(), 1);
        QCOMPARE(m_apresentador.mostradas[0].texto, esperado);
        QCOMPARE(m_apresentador.mostradas[0].estilo, Estilo::Exclamacao);
    }

    void argumentoComMarcaNaoESubstituidoDeNovo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("esperado");
        // Inserted text is not scanned again: "/tmp/#1" stays as is, "#2" passed as argument 1 is
        // not replaced by B, and "a##b" keeps its ## instead of becoming a line break; row 999998
        // uses a seed text where a line break sits right before #1.
        QTest::newRow("its own placeholder") << "900002" << QStringList{"/tmp/#1"} << "/tmp/#1 e outra vez /tmp/#1";
        QTest::newRow("the next placeholder")
            << "900001" << QStringList{"#2", "B"} << "Campo #2 inválido na ficha B.\r\nCorrija e tente de novo.";
        QTest::newRow("a line-break mark") << "900002" << QStringList{"a##b"} << "a##b e outra vez a##b";
        QTest::newRow("line break just before a placeholder") << "999998" << QStringList{"x#1"}
                                                              << "Erro de leitura do arquivo:\r\nx#1";
    }
    void argumentoComMarcaNaoESubstituidoDeNovo()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, argumentos);
        QTEST(m_mensagens->Mensagem(codigo, Estilo::Ok, argumentos).texto, "esperado");
    }

    void modoVPDevolveTextoSemMostrar()
    {
        // Mode "vp" only builds the text: no box, answer Nenhuma and MensagemAberta stays false.
        const ResultadoMensagem r = m_mensagens->Mensagem("900002", Estilo::Ok, {"A"}, QString("vp"));
        QCOMPARE(r.texto, QString("A e outra vez A"));
        QCOMPARE(r.resposta, Resposta::Nenhuma);
        QVERIFY(m_apresentador.mostradas.isEmpty());
        QVERIFY(!m_tela.MensagemAberta);
    }

    void respostaDoUsuario()
    {
        m_apresentador.respostas["900001"] = Resposta::Nao;
        QCOMPARE(m_mensagens->Mensagem("900001", Estilo::SimNao).resposta, Resposta::Nao);
        // ModoTela is left at its default here.
        QVERIFY(m_navegacao.isEmpty()); // "Menu" mode leaves the navigation alone
    }

    void modoEdicao_data()
    {
        QTest::addColumn<bool>("permite");
        QTest::addColumn<QVariant>("modo"); // null = mode not given
        QTest::addColumn<int>("mostradas");
        QTest::addColumn<QVector<bool>>("navegacao");
        QTest::addColumn<int>("focos");
        // In "Edicao", navigation is disabled before the box and enabled again with focus returned
        // afterwards, unless the caller passes "Edicao" as the mode; with PermiteMensagem false no
        // box is shown and the answer is Nenhuma, but navigation is still toggled.
        QTest::newRow("no mode gives the navigation back") << true << QVariant() << 1 << QVector<bool>{false, true} << 1;
        QTest::newRow("GRID gives it back") << true << QVariant("GRID") << 1 << QVector<bool>{false, true} << 1;
        QTest::newRow("caller's mode leaves it disabled") << true << QVariant("Edicao") << 1 << QVector<bool>{false} << 0;
        QTest::newRow("quiet while loading") << false << QVariant() << 0 << QVector<bool>{false, true} << 1;
    }
    void modoEdicao()
    {
        QFETCH(bool, permite);
        QFETCH(QVariant, modo);
        QFETCH(int, mostradas);
        QFETCH(QVector<bool>, navegacao);
        QFETCH(int, focos);
        m_tela.ModoTela = "Edicao";
        m_tela.PermiteMensagem = permite;
        // A null QVariant stands for "mode not given", so it becomes nullopt rather than an empty
        // string.
        const std::optional<QString> m = modo.isNull() ? std::nullopt : std::optional<QString>(modo.toString());
        const ResultadoMensagem r = m_mensagens->Mensagem("900002", Estilo::Ok, {"A"}, m);
        QCOMPARE(m_apresentador.mostradas.size(), mostradas);
        QCOMPARE(m_navegacao, navegacao);
        QCOMPARE(m_focos, focos);
        if (!permite)
            QCOMPARE(r.resposta, Resposta::Nenhuma);
    }

    void reciboNaoDisponivel()
    {
        gravaTexto("900003", "Deseja imprimir o recibo agora?");
        m_tela.ModoTela = "Edicao";
        m_apresentador.respostas["900003"] = Resposta::Sim;
        // The scripted Sim is not what comes back: Nao is returned, and a second box says printing
        // is unavailable.
        QCOMPARE(m_mensagens->Mensagem("900003", Estilo::SimNao).resposta, Resposta::Nao);
        QCOMPARE(m_apresentador.mostradas.size(), 2);
        QCOMPARE(m_apresentador.mostradas[1].texto, QString("Impressão não disponível"));
    }

    void trataErro_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("resposta"); // what the user answers
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("resultado");
        // Styles combine as bit flags and are compared as int.
        const int repPerg = Estilo::RepetirCancelar | Estilo::Pergunta;
        const int repCrit = Estilo::RepetirCancelar | Estilo::Critico;
        // resposta is the presenter's answer and resultado is what TrataErro returns: Critico
        // boxes for 48, 53, 482 and 3163 return 7 whatever the answer, while 62, 419 and 76 and
        // every RepetirCancelar box return the answer; 419 shares code 990075 with 75 but is
        // Critico, and an unknown number shows no code and returns Desistir.
        QTest::newRow("48 with colon") << 48 << "Erro: x.dll" << 1 << "990048" << Estilo::Critico << 7;
        QTest::newRow("52 retry") << 52 << "" << 4 << "990052" << repPerg << 4;
        QTest::newRow("71 cancel") << 71 << "" << 2 << "990071" << repPerg << 2;
        QTest::newRow("53 critical") << 53 << "" << 1 << "990053" << Estilo::Critico << 7;
        QTest::newRow("482") << 482 << "" << 1 << "990482" << Estilo::Critico << 7;
        QTest::newRow("3163") << 3163 << "" << 1 << "993163" << Estilo::Critico << 7;
        QTest::newRow("61 retry") << 61 << "" << 4 << "990061" << repCrit << 4;
        QTest::newRow("1000") << 1000 << "" << 2 << "991000" << repCrit << 2;
        QTest::newRow("70 outside a or b") << 70 << "" << 4 << "991070" << repCrit << 4;
        QTest::newRow("62") << 62 << "" << 1 << "999993" << Estilo::Critico << 1;
        QTest::newRow("75") << 75 << "" << 4 << "990075" << repPerg << 4;
        QTest::newRow("419") << 419 << "" << 1 << "990075" << Estilo::Critico << 1;
        QTest::newRow("76") << 76 << "" << 1 << "000120" << Estilo::Critico << 1;
        QTest::newRow("unknown") << 9999 << "Falha" << 1 << "" << Estilo::Critico << Resposta::Desistir;
    }
    void trataErro()
    {
        QFETCH(int, numero);
        QFETCH(QString, descricao);
        QFETCH(int, resposta);
        QFETCH(QString, codigo);
        QFETCH(int, estilo);
        QFETCH(int, resultado);
        m_apresentador.respostaPadrao = resposta;
        QCOMPARE(m_mensagens->TrataErro(numero, descricao), resultado);
        QCOMPARE(m_apresentador.mostradas.size(), 1);
        QCOMPARE(m_apresentador.mostradas[0].codigo, codigo);
        QCOMPARE(m_apresentador.mostradas[0].estilo, estilo);
    }

    void trataErroDoMotor_data()
    {
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("codigoMotor"); // shown after the text, or "" when not
        // The server's code shown instead; "" for the faults of the database
        // file itself, which only the file has.
        QTest::addColumn<QString>("codigoServidor");
        const int repPerg = Estilo::RepetirCancelar | Estilo::Pergunta;
        const int repCrit = Estilo::RepetirCancelar | Estilo::Critico;
        QTest::newRow("disk full") << int(DiscoCheio) << "990061" << repCrit << "" << "";
        // Outside the removable drives, a refused write is the protected-file box.
        QTest::newRow("read-only file") << int(SomenteLeitura) << "991070" << repCrit << "" << "";
        QTest::newRow("locked by another connection") << int(Bloqueado) << "990075" << repPerg << "" << "";
        QTest::newRow("any other engine error") << int(Restricao) << "991000" << repCrit << "1555" << "23505";
    }
    void trataErroDoMotor()
    {
        QFETCH(int, situacao);
        QFETCH(QString, codigo);
        QFETCH(int, estilo);
        QFETCH(QString, codigoMotor);
        QFETCH(QString, codigoServidor);
        // On a server connection, faults that only the file can have are skipped, and the expected
        // code in the text is the server's.
        if (NoServidor(m_bt->banco())) {
            if (codigoServidor.isEmpty())
                QSKIP("a fault of the database file itself: only on the file");
            codigoMotor = codigoServidor;
        }
        const QSqlError erro = provocaErro(Situacao(situacao));
        QVERIFY2(erro.isValid(), "the statement should have failed");
        m_apresentador.respostaPadrao = Resposta::Repetir;
        QCOMPARE(m_mensagens->TrataErro(erro), Resposta::Repetir);
        QCOMPARE(m_apresentador.mostradas.size(), 1);
        const auto& mostrada = m_apresentador.mostradas[0];
        QCOMPARE(mostrada.codigo, codigo);
        QCOMPARE(mostrada.estilo, estilo);
        // The engine's own error text must never reach the user.
        QVERIFY2(!mostrada.texto.contains(erro.databaseText()), qPrintable(mostrada.texto));
        // The expected text is the stored template with ## turned into \r\n, plus a "Código do
        // erro" line only when the row names a code.
        const QString esperado = m_mensagens->ObtemMensagem(codigo).replace("##", "\r\n");
        QCOMPARE(mostrada.texto,
                 codigoMotor.isEmpty() ? esperado : esperado + "\r\nCódigo do erro: " + codigoMotor);
    }

    void trataErroArgumentos()
    {
        gravaTexto("990048", "Biblioteca com problema#1");
        // For 48 the argument is the description from its colon on (": arquivo.dll"); with no
        // colon it is "DLL"; an unknown number shows "description - number".
        m_mensagens->TrataErro(48, "Erro ao carregar: arquivo.dll");
        m_mensagens->TrataErro(48, "sem separador");
        m_mensagens->TrataErro(9999, "Falha geral");
        QCOMPARE(m_apresentador.mostradas[0].texto, QString("Biblioteca com problema: arquivo.dll"));
        QCOMPARE(m_apresentador.mostradas[1].texto, QString("Biblioteca com problemaDLL"));
        QCOMPARE(m_apresentador.mostradas[2].texto, QString("Falha geral - 9999"));
    }
};

// No GUI application object is needed, and the moc output is included because Q_OBJECT is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TstMensagens)
#include "tst_mensagens.moc"
