/*
 * Checks the rules behind a declaration's initial and registration data without any window. They
 * cover the first day of the period, the receipt number, the UF and CPF fields, deletion of month
 * debts, clearing a balance flag, and a read-write round trip of a DECLARACAO row. Each test
 * function and data row gets a new BancoTeste, a blank EstadoTela and a new ApresentadorTeste. The
 * Mensageiro built over them hands each message to that presenter, which records its code and
 * gives back the answer preset in respostas. Checks compare returned values and the recorded
 * codes.
 */
#include "BancoTeste.h"
#include "DadosCadastrais.h"
#include "DadosIniciaisDeclaracao.h"
#include "DeclaracaoTeste.h"
#include "LinhaDeclaracao.h"

#include <QSqlQuery>
#include <QtTest>

namespace DI = DadosIniciaisDeclaracao;

class TstDadosDeclaracao : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_bt;
    EstadoTela m_tela;
    ApresentadorTeste m_apresentador;
    std::unique_ptr<Mensageiro> m_mensagens;

    QSqlDatabase& banco() { return m_bt->banco(); }

private slots:
    void init()
    {
        m_bt = std::make_unique<BancoTeste>();
        // Both are reset so that codes and answers from one row never show up in the next.
        m_tela = EstadoTela{};
        m_apresentador = ApresentadorTeste{};
        // The messenger is built on m_bt's database and path and on the two members above, so it
        // is rebuilt after them.
        m_mensagens = std::make_unique<Mensageiro>(banco(), m_bt->caminho(), m_tela, m_apresentador);
    }

    void cleanup()
    {
        // The messenger goes before the database it was built on.
        m_mensagens.reset();
        m_bt.reset();
    }

    void periodoInicial_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("periodoFinal");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QStringList>("mensagens");
        // "empty is the 1st": nothing typed gives 01 with no message. "change confirmed": 01
        // stored, 15 typed and message 000860 answered Ok, so the result is 15. If 000860 is
        // answered Cancelar, the day falls back to the stored 01. A typed 01, or the same day,
        // needs no confirmation.
        QTest::newRow("empty is the 1st") << "" << "15" << "201603" << "3103" << 0 << "01" << true << QStringList{};
        QTest::newRow("change confirmed") << "15" << "01" << "201603" << "3103" << int(Resposta::Ok) << "15" << true
                                          << QStringList{"000860"};
        QTest::newRow("change not confirmed") << "15" << "01" << "201603" << "3103" << int(Resposta::Cancelar)
                                              << "01" << false << QStringList{"000860"};
        QTest::newRow("back to the 1st") << "01" << "15" << "201603" << "3103" << 0 << "01" << true << QStringList{};
        QTest::newRow("same day") << "15" << "15" << "201603" << "3103" << 0 << "15" << true << QStringList{};
        // A rejected day gives 000040 and keeps the stored day; "1 " with nothing stored falls
        // back to 01.
        QTest::newRow("not a day") << "32" << "10" << "201603" << "3103" << 0 << "10" << false
                                   << QStringList{"000040"};
        QTest::newRow("one digit") << "1 " << "" << "201603" << "3103" << 0 << "01" << false
                                   << QStringList{"000040"};
        // 2016 is a leap year, so February ends on the 29th: 30 is rejected and 29 accepted.
        QTest::newRow("30 February") << "30" << "01" << "201602" << "2902" << 0 << "01" << false
                                     << QStringList{"000040"};
        QTest::newRow("29 February of a leap year")
            << "29" << "29" << "201602" << "2902" << 0 << "29" << true << QStringList{};
        // periodoFinal is day and month. With an event on 15 March (1503), day 20 lies after it
        // and gives 000850, while 15 itself is accepted.
        QTest::newRow("after the event") << "20" << "01" << "201603" << "1503" << 0 << "01" << false
                                         << QStringList{"000850"};
        QTest::newRow("on the event day") << "15" << "15" << "201603" << "1503" << 0 << "15" << true
                                          << QStringList{};
    }
    void periodoInicial()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(QString, mofg);
        QFETCH(QString, periodoFinal);
        QFETCH(int, resposta);
        QFETCH(QString, dia);
        QFETCH(bool, aceito);
        QFETCH(QStringList, mensagens);
        // The answer only counts in rows where 000860 is shown.
        m_apresentador.respostas["000860"] = resposta;
        const DI::ResultadoPeriodo r = DI::ValidaPeriodoInicial(*m_mensagens, digitado, gravado, mofg, periodoFinal);
        QCOMPARE(r.dia, dia);
        QCOMPARE(r.aceito, aceito);
        QCOMPARE(m_apresentador.codigos(), mensagens);
    }

    void recibo_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("codigo");
        // CriticaRecibo gives "" for an empty or valid 12-digit number and 000191 otherwise. The
        // two check-digit rows change only the 11th or the 12th digit of the valid 123456789001.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("valid") << "123456789001" << "";
        QTest::newRow("eleven digits") << "12345678900" << "000191";
        QTest::newRow("zeros") << "000000000000" << "000191";
        QTest::newRow("first check digit wrong") << "123456789011" << "000191";
        QTest::newRow("second check digit wrong") << "123456789002" << "000191";
        QTest::newRow("letters") << "12345678900A" << "000191";
    }
    void recibo()
    {
        QFETCH(QString, numero);
        QFETCH(QString, codigo);
        QCOMPARE(DI::CriticaRecibo(numero), codigo);
        // With the fourth argument true, PodeGravar depends on the receipt; with false, any
        // receipt passes.
        QCOMPARE(DI::PodeGravar("01", "201603", "3103", true, numero), codigo.isEmpty());
        QVERIFY(DI::PodeGravar("01", "201603", "3103", false, numero));
    }

    void inativaExcluiDebitosDoMes()
    {
        const qint64 id = InsereDeclaracao(banco(), {});
        const qint64 outra = InsereDeclaracao(banco(), {{"In_mofg", "201603"}});
        // Two month debts of the declaration, one previous-quarter debt of it, and one month debt
        // of another declaration.
        InsereDebito(banco(), id, "01", "1");
        InsereDebito(banco(), id, "07", "1");
        const qint64 trimestre = InsereDebito(banco(), id, "01", "2");
        InsereDebito(banco(), outra, "01", "1");

        QVERIFY(DI::ExcluiDebitosMes(banco(), id));
        // Only the type "2" debt of id remains, and the other declaration keeps its debt.
        QCOMPARE(ContaLinhas(banco(), "DEBITO", "Id_Declaracao = ?", {id}), 1);
        QCOMPARE(ContaLinhas(banco(), "DEBITO", "Id_Debito = ?", {trimestre}), 1);
        QCOMPARE(ContaLinhas(banco(), "DEBITO", "Id_Declaracao = ?", {outra}), 1);
        // Two of the four debts remain, and two rows remain in each payment table.
        QCOMPARE(ContaLinhas(banco(), "PAGAMENTO_COM_DARF"), 2);
        QCOMPARE(ContaLinhas(banco(), "QUOTA_PAGAMENTO_COM_DARF"), 2);
    }

    void balancoSuspensaoDesmarcaReducao()
    {
        const qint64 id = InsereDeclaracao(banco(), {});
        // Every debt is inserted with true as the last argument. Afterwards only the month debts
        // of codes 01 and 05 have the reduction flag cleared, while code 02 and the
        // previous-quarter debt keep it.
        const qint64 irpj = InsereDebito(banco(), id, "01", "1", true);
        const qint64 csll = InsereDebito(banco(), id, "05", "1", true);
        const qint64 irrf = InsereDebito(banco(), id, "02", "1", true);
        const qint64 trimestre = InsereDebito(banco(), id, "01", "2", true);
        QVERIFY(DI::DesmarcaBalancoReducao(banco(), id));
        // The column name has non-ASCII letters, so it is quoted.
        const QString reducao = "\"In_Balanço_Redução\" = 1 AND Id_Debito = ?";
        QCOMPARE(ContaLinhas(banco(), "DEBITO", reducao, {irpj}), 0);
        QCOMPARE(ContaLinhas(banco(), "DEBITO", reducao, {csll}), 0);
        QCOMPARE(ContaLinhas(banco(), "DEBITO", reducao, {irrf}), 1);
        QCOMPARE(ContaLinhas(banco(), "DEBITO", reducao, {trimestre}), 1);
    }

    // The answers read from the row come back to the same columns.
    void leEscreve()
    {
        const qint64 id = InsereDeclaracao(
            banco(), {{"In_mofg", "201409"}, {"Da_Periodo_Inicial", "10"}, {"In_PJ_Inativa", 0}, {"In_Optante_SN", 1},
                      {"In_Qualificacao", "03"}, {"In_Forma_Tributacao", "1"}, {"In_Situacao_PJ_Mes_Decla", "4"},
                      {"In_Variacoes_Monetarias", "5"}, {"In_Opcao_MP", "2"},
                      {"In_Regime_Apuracao_PisPasep_Cofins", "1"}});
        LinhaDeclaracao linha(banco(), "DECLARACAO", id);
        QVERIFY(linha.carrega());
        // In_mofg "201409" is split into ano 2014 and mes 9.
        DadosIniciais d = DI::Le(linha.registro());
        QCOMPARE(d.ano, 2014);
        QCOMPARE(d.mes, 9);
        QCOMPARE(d.diaInicial, QString("10"));
        QVERIFY(d.optanteSN.marcada);
        QVERIFY(!d.inativa.marcada);
        QCOMPARE(d.situacaoMes.valor, QString("4"));

        // Changes check-box answers and text answers alike, then writes them back through Escreve
        // and grava.
        d.optanteSN.marcada = false;
        d.scp.marcada = false;
        d.qualificacao.valor = "11";
        d.variacoes.valor = "3";
        d.diaInicial = "12";
        DI::Escreve(d, linha);
        QVERIFY(linha.grava());

        LinhaDeclaracao relida(banco(), "DECLARACAO", id);
        QVERIFY(relida.carrega());
        // Reading the stored row again gives back an equal DadosIniciais, so every field of d goes
        // to and comes from the same column.
        QCOMPARE(DI::Le(relida.registro()), d);
        // A column outside DadosIniciais reads the same after the write.
        QCOMPARE(relida.texto("No_Nome_Empresarial"), linha.texto("No_Nome_Empresarial"));
    }

    void uf_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QStringList>("mensagens");
        // CriticaUF upper-cases a known state. An unknown one gives 999992 and returns the
        // previous value passed in ("RJ"), and an empty field is accepted without a message.
        QTest::newRow("lower case") << "sp" << "SP" << true << QStringList{};
        QTest::newRow("not a state") << "XX" << "RJ" << false << QStringList{"999992"};
        QTest::newRow("empty") << "" << "" << true << QStringList{};
    }
    void uf()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        QFETCH(QStringList, mensagens);
        const DadosCadastrais::CampoCriticado r = DadosCadastrais::CriticaUF(*m_mensagens, banco(), digitado, "RJ");
        QCOMPARE(r.valor, valor);
        QCOMPARE(r.aceito, aceito);
        QCOMPARE(m_apresentador.codigos(), mensagens);
    }

    void cpf_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<bool>("representante");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QStringList>("mensagens");
        // An invalid CPF gives 001080 and keeps the stored value, both for the person filling and
        // for the representative.
        QTest::newRow("invalid, person filling") << "11144477736" << "11144477735" << false << "11144477735" << false
                                                 << QStringList{"001080"};
        QTest::newRow("invalid, representative") << "00000000000" << "" << true << "" << false
                                                 << QStringList{"001080"};
        // Changing an already stored representative CPF is accepted but shows 001110. A first
        // representative CPF, an unchanged one, a change for the person filling, or an empty field
        // passes with no message.
        QTest::newRow("representative changed") << "52998224725" << "11144477735" << true << "52998224725" << true
                                                << QStringList{"001110"};
        QTest::newRow("representative first typed") << "52998224725" << "" << true << "52998224725" << true
                                                    << QStringList{};
        QTest::newRow("representative unchanged") << "11144477735" << "11144477735" << true << "11144477735" << true
                                                  << QStringList{};
        QTest::newRow("person filling changed") << "52998224725" << "11144477735" << false << "52998224725" << true
                                                << QStringList{};
        QTest::newRow("empty") << "" << "11144477735" << true << "" << true << QStringList{};
    }
    void cpf()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(bool, representante);
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        QFETCH(QStringList, mensagens);
        const DadosCadastrais::CampoCriticado r =
            DadosCadastrais::CriticaCPF(*m_mensagens, digitado, gravado, representante);
        QCOMPARE(r.valor, valor);
        QCOMPARE(r.aceito, aceito);
        QCOMPARE(m_apresentador.codigos(), mensagens);
    }
};

// No widgets are made, so the QCoreApplication of QTEST_GUILESS_MAIN is enough.
QTEST_GUILESS_MAIN(TstDadosDeclaracao)
#include "tst_dados_declaracao.moc"
