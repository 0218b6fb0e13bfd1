/*
 * Exercises the new-declaration flow: the checks on the typed month, year, CNPJ and special
 * situation, the identification built from them, and Confirma, which writes a DECLARACAO row and
 * its REPRESENTANTE_RESPONSAVEL row. Each test builds its own ProgramaTeste in init and drops it
 * in cleanup. The presenter inside it records every message shown and answers questions from its
 * respostas map, keyed by message code. Tests seed earlier declarations with InsereDeclaracao,
 * call Confirma, then read rows back by Id_Declaracao to see what was stored or copied.
 */
#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "Motor.h"
#include "MotorRecusa.h"
#include "NovaDeclaracao.h"
#include "ProgramaTeste.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using NovaDeclaracao::Resultado;

namespace {

const QString Cnpj = QStringLiteral("11222333000181");
// OutroCnpj names a second company whose declarations must never be taken as the source of a copy.
const QString OutroCnpj = QStringLiteral("11444777000161");

// Builds plain input for a month with no special situation; the CNPJ defaults to Cnpj, so most
// rows vary only month and year.
DadosNova nova(const QString& mes, const QString& ano, const QString& cnpj = Cnpj)
{
    DadosNova d;
    d.cnpj = cnpj;
    d.mes = mes;
    d.ano = ano;
    return d;
}

// Builds input with the special-situation flag set, plus the situation code and the event date as
// typed, which may or may not contain slashes.
DadosNova especial(const QString& mes, const QString& ano, const QString& situacao, const QString& data)
{
    DadosNova d = nova(mes, ano);
    d.situacaoEspecial = true;
    d.situacao = situacao;
    d.dataEvento = data;
    return d;
}

} // namespace

class TstNovaDeclaracao : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> m_p;

    QSqlDatabase& banco() { return m_p->bt.banco(); }

    // Reads the single row of a table for a declaration id, or an empty record when the query
    // fails or finds nothing, so tests can call isEmpty or isNull without guarding. The table name
    // goes into the SQL text because it can't be bound.
    QSqlRecord linha(const QString& tabela, qint64 id)
    {
        QSqlQuery q(banco());
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE Id_Declaracao = ?").arg(tabela));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return {};
        return q.record();
    }

private slots:
    void init() { m_p = std::make_unique<ProgramaTeste>(); }
    void cleanup() { m_p.reset(); }

    // Each row pairs an input with the first criticism code PrimeiraCritica reports (empty for
    // none) and whether PodeConfirmar allows it. July 2014 shows a code can be reported while
    // confirming is still allowed; "no month" and "event without situation" show the reverse,
    // blocked with no code.
    void criticas_data()
    {
        QTest::addColumn<DadosNova>("dados");
        QTest::addColumn<QString>("critica");
        QTest::addColumn<bool>("ok");
        QTest::newRow("July 2014") << nova("07", "2014") << "000015" << true;
        QTest::newRow("August 2014") << nova("08", "2014") << "" << true;
        QTest::newRow("January 2015") << nova("01", "2015") << "" << true;
        QTest::newRow("wrong check digit") << nova("03", "2016", "11222333000182") << "000020" << false;
        QTest::newRow("no CNPJ") << nova("03", "2016", "") << "000020" << false;
        QTest::newRow("no month") << nova("", "2016") << "" << false;
        QTest::newRow("event in the month") << especial("03", "2016", "1", "10032016") << "" << true;
        QTest::newRow("event typed with slashes") << especial("03", "2016", "1", "10/03/2016") << "" << true;
        QTest::newRow("event in another month") << especial("03", "2016", "1", "10042016") << "000060" << false;
        // 31 April doesn't exist, so this is rejected as not a date (000050) rather than as
        // outside the month (000060).
        QTest::newRow("event not a date") << especial("04", "2016", "1", "31042016") << "000050" << false;
        QTest::newRow("event day not typed") << especial("03", "2016", "1", "  032016") << "000050" << false;
        QTest::newRow("event without situation") << especial("03", "2016", "", "10032016") << "" << false;
    }
    void criticas()
    {
        QFETCH(DadosNova, dados);
        QFETCH(QString, critica);
        QFETCH(bool, ok);
        QCOMPARE(NovaDeclaracao::PrimeiraCritica(dados), critica);
        QCOMPARE(NovaDeclaracao::PodeConfirmar(dados), ok);
    }

    void identificacao_data()
    {
        QTest::addColumn<DadosNova>("dados");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("dataEvento");
        QTest::addColumn<QString>("periodoFinal");
        // periodoFinal is the month's last day followed by the month, so March 2016 gives "3103"
        // and February gives 29 or 28 depending on the leap year. With an event it becomes the
        // event's day and month, and dataEvento is reordered to year, month, day: "15032016"
        // becomes "20160315". Without an event the situation is "0" and the date "00000000".
        QTest::newRow("March") << nova("03", "2016") << "0" << "00000000" << "3103";
        QTest::newRow("April") << nova("04", "2016") << "0" << "00000000" << "3004";
        QTest::newRow("February of a leap year") << nova("02", "2016") << "0" << "00000000" << "2902";
        QTest::newRow("February") << nova("02", "2015") << "0" << "00000000" << "2802";
        QTest::newRow("event on the 15th") << especial("03", "2016", "2", "15032016") << "2" << "20160315" << "1503";
        QTest::newRow("event on the 10th") << especial("11", "2016", "5", "10/11/2016") << "5" << "20161110"
                                           << "1011";
    }
    void identificacao()
    {
        QFETCH(DadosNova, dados);
        QFETCH(QString, situacao);
        QFETCH(QString, dataEvento);
        QFETCH(QString, periodoFinal);
        const IdentificacaoDeclaracao id = NovaDeclaracao::MontaIdentificacao(dados);
        QCOMPARE(id.cnpj, Cnpj);
        // mofg is the year followed by the month: "2016" + "03" = "201603".
        QCOMPARE(id.mofg, dados.ano + dados.mes);
        QCOMPARE(id.situacao, situacao);
        QCOMPARE(id.dataEvento, dataEvento);
        QCOMPARE(id.periodoFinal, periodoFinal);
    }

    // July 2014 passes PodeConfirmar, yet Confirma keeps the window open, shows 000015 in the Ok
    // style and writes no row.
    void julho2014FicaNaJanela()
    {
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("07", "2014")), Resultado::Fica);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000015"});
        QCOMPARE(m_p->apresentador.mostradas[0].estilo, Estilo::Ok);
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), 0);
    }

    void criaSemAnterior()
    {
        // A declaration of another company is no source for the copy.
        InsereDeclaracao(banco(), {{"Nu_CNPJ", OutroCnpj}});
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Criada);
        QVERIFY(m_p->apresentador.mostradas.isEmpty());

        const qint64 id = m_p->estado.DeclaracaoAtual.IdDeclaracao;
        const QSqlRecord d = linha("DECLARACAO", id);
        QCOMPARE(d.value("Nu_CNPJ").toString(), Cnpj);
        QCOMPARE(d.value("In_mofg").toString(), QString("201603"));
        QCOMPARE(d.value("In_Situacao_Especial").toString(), QString("0"));
        QCOMPARE(d.value("Da_Evento").toString(), QString("00000000"));
        // The row stores only the first day, "01", while DeclaracaoAtual.PeriodoInicial holds day
        // and month, "0103".
        QCOMPARE(d.value("Da_Periodo_Inicial").toString(), QString("01"));
        QCOMPARE(d.value("Da_Periodo_Final").toString(), QString("3103"));
        QVERIFY(d.value("No_Nome_Empresarial").isNull());
        QVERIFY(d.value("In_Forma_Tributacao").isNull());
        QCOMPARE(d.value("In_Operacao").toInt(), 0);

        const QSqlRecord r = linha("REPRESENTANTE_RESPONSAVEL", id);
        QVERIFY(!r.isEmpty());
        // The server also numbers the rows.
        const QString numero = MotorDe(banco()).colunaLinha(banco(), "REPRESENTANTE_RESPONSAVEL");
        // Column 0 is Id_Declaracao; every later column must be null except the row-number column
        // the engine names, so a representative with no source is blank.
        for (int i = 1; i < r.count(); ++i)
            QVERIFY2(r.value(i).isNull() || r.fieldName(i).compare(numero, Qt::CaseInsensitive) == 0,
                     qPrintable(r.fieldName(i)));

        QCOMPARE(m_p->estado.DeclaracaoAtual.CNPJ, Cnpj);
        QCOMPARE(m_p->estado.DeclaracaoAtual.Mofg, QString("201603"));
        QCOMPARE(m_p->estado.DeclaracaoAtual.PeriodoInicial, QString("0103"));
        QCOMPARE(m_p->estado.DeclaracaoAtual.PeriodoFinal, QString("3103"));
    }

    void criaComEvento()
    {
        // The slashed event date is stored reordered without slashes, and the final period ends on
        // the event day.
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, especial("03", "2016", "1", "15/03/2016")),
                 Resultado::Criada);
        const QSqlRecord d = linha("DECLARACAO", m_p->estado.DeclaracaoAtual.IdDeclaracao);
        QCOMPARE(d.value("In_Situacao_Especial").toString(), QString("1"));
        QCOMPARE(d.value("Da_Evento").toString(), QString("20160315"));
        QCOMPARE(d.value("Da_Periodo_Final").toString(), QString("1503"));
    }

    // The copy takes the form of taxation, the qualification and the company
    // data of the latest declaration of the same CNPJ, and nothing else.
    void copiaDaUltimaDeclaracao()
    {
        // Seeds January and February for Cnpj and a later December for OutroCnpj. The source must
        // be February, the latest month of the same CNPJ, even though the other company's row is
        // newer. In_Decla_Excluida is set so that a carried-over value would show in the loop
        // below.
        InsereDeclaracao(banco(), {{"In_mofg", "201601"}, {"No_Nome_Empresarial", "Janeiro Ltda"}});
        const qint64 fevereiro = InsereDeclaracao(
            banco(), {{"In_mofg", "201602"}, {"No_Nome_Empresarial", "Fevereiro Ltda"}, {"In_Forma_Tributacao", "2"},
                      {"In_Qualificacao", "03"}, {"In_Decla_Excluida", 77}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", OutroCnpj}, {"In_mofg", "201612"}});
        // Answering Sim to 000080 accepts the copy; the question text names the source's company
        // name, the formatted CNPJ and the month.
        m_p->apresentador.respostas["000080"] = Resposta::Sim;

        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Criada);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000080"});
        QCOMPARE(m_p->apresentador.mostradas[0].estilo, 3 | Estilo::Pergunta);
        QVERIFY(m_p->apresentador.mostradas[0].texto.contains("Fevereiro Ltda\r\n11.222.333/0001-81\r\nFEV 2016"));

        const qint64 id = m_p->estado.DeclaracaoAtual.IdDeclaracao;
        const QSqlRecord anterior = linha("DECLARACAO", fevereiro);
        const QSqlRecord nova = linha("DECLARACAO", id);
        // Comparison is by column position in a 54-column table: positions 9, 10 and 34 to 50 must
        // equal February's values, and every other checked column must differ from them. Adding or
        // moving a DECLARACAO column changes which positions these are.
        QCOMPARE(nova.count(), 54);
        // Identification first; In_Operacao is 0 on both rows.
        for (int i = 5; i < nova.count(); ++i) {
            if (nova.fieldName(i).compare("In_Operacao", Qt::CaseInsensitive) == 0)
                continue;
            const bool copiada = i == 9 || i == 10 || (i >= 34 && i <= 50);
            QVERIFY2((nova.value(i) == anterior.value(i)) == copiada, qPrintable(nova.fieldName(i)));
        }
        QCOMPARE(nova.value("Nu_CNPJ").toString(), Cnpj);
        QCOMPARE(nova.value("In_mofg").toString(), QString("201603"));
        QCOMPARE(nova.value("Da_Periodo_Final").toString(), QString("3103"));
        QCOMPARE(nova.value("In_Operacao").toInt(), 0);
        // Compared trimmed, so padding in the stored name doesn't matter.
        QCOMPARE(m_p->estado.DeclaracaoAtual.NomeEmpresarial.trimmed(), QString("Fevereiro Ltda"));

        const QSqlRecord repAnterior = linha("REPRESENTANTE_RESPONSAVEL", fevereiro);
        const QSqlRecord rep = linha("REPRESENTANTE_RESPONSAVEL", id);
        QCOMPARE(rep.value(0).toLongLong(), id);
        const QString numero = MotorDe(banco()).colunaLinha(banco(), "REPRESENTANTE_RESPONSAVEL");
        // Every representative column except the row number equals February's, so the
        // representative is copied whole.
        for (int i = 1; i < rep.count(); ++i)
            if (rep.fieldName(i).compare(numero, Qt::CaseInsensitive) != 0)
                QCOMPARE(rep.value(i), repAnterior.value(i));
    }

    void formaCopiada_data()
    {
        // A source form of "9" is not kept: with qualification "10" it becomes "8", with "07" it
        // becomes "1". A form such as "2" passes unchanged, and in each row the qualification is
        // copied as is.
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("qualificacao");
        QTest::addColumn<QString>("copiada");
        QTest::newRow("form kept") << "2" << "07" << "2";
        QTest::newRow("simplified regime, public body") << "9" << "10" << "8";
        QTest::newRow("simplified regime, other") << "9" << "07" << "1";
    }
    void formaCopiada()
    {
        QFETCH(QString, forma);
        QFETCH(QString, qualificacao);
        QFETCH(QString, copiada);
        InsereDeclaracao(banco(), {{"In_Forma_Tributacao", forma}, {"In_Qualificacao", qualificacao}});
        m_p->apresentador.respostas["000080"] = Resposta::Sim;
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Criada);
        const QSqlRecord d = linha("DECLARACAO", m_p->estado.DeclaracaoAtual.IdDeclaracao);
        QCOMPARE(d.value("In_Forma_Tributacao").toString(), copiada);
        QCOMPARE(d.value("In_Qualificacao").toString(), qualificacao);
    }

    // The latest declaration is the latest month, then the latest event.
    void ordemDaUltima()
    {
        // May has two rows, and the one with an event dated 20 May wins over the plain one. April
        // and March lose on month, even though March is inserted last. An unknown CNPJ yields an
        // empty record.
        InsereDeclaracao(banco(), {{"In_mofg", "201604"}, {"No_Nome_Empresarial", "Abril"}});
        InsereDeclaracao(banco(), {{"In_mofg", "201605"}, {"No_Nome_Empresarial", "Maio"}});
        InsereDeclaracao(banco(), {{"In_mofg", "201605"}, {"In_Situacao_Especial", "1"},
                                   {"Da_Evento", "20160520"}, {"No_Nome_Empresarial", "Maio extinta"}});
        InsereDeclaracao(banco(), {{"In_mofg", "201603"}, {"No_Nome_Empresarial", "Março"}});
        QCOMPARE(NovaDeclaracao::UltimaDeclaracaoCNPJ(banco(), Cnpj).value("No_Nome_Empresarial").toString(),
                 QString("Maio extinta"));
        QVERIFY(NovaDeclaracao::UltimaDeclaracaoCNPJ(banco(), "99999999000191").isEmpty());
    }

    void copiaRecusada()
    {
        InsereDeclaracao(banco(), {});
        // Answering Nao still creates the declaration, but blank: no company name and a null first
        // representative column.
        m_p->apresentador.respostas["000080"] = Resposta::Nao;
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Criada);
        const QSqlRecord d = linha("DECLARACAO", m_p->estado.DeclaracaoAtual.IdDeclaracao);
        QVERIFY(d.value("No_Nome_Empresarial").isNull());
        QVERIFY(linha("REPRESENTANTE_RESPONSAVEL", m_p->estado.DeclaracaoAtual.IdDeclaracao).value(1).isNull());
    }

    void copiaCancelada()
    {
        InsereDeclaracao(banco(), {});
        // Cancelar aborts the creation: Confirma returns Fica, only the seeded row remains and no
        // declaration is current (id 0).
        m_p->apresentador.respostas["000080"] = Resposta::Cancelar;
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Fica);
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), 1);
        QCOMPARE(m_p->estado.DeclaracaoAtual.IdDeclaracao, 0);
    }

    void declaracaoExistente_data()
    {
        // With a declaration already stored for the month, 000070 is asked instead of creating
        // one. Sim opens the existing row and makes its id current; Nao stays with none current.
        // Neither adds a row.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<Resultado>("resultado");
        QTest::newRow("open it") << Resposta::Sim << Resultado::Aberta;
        QTest::newRow("stay") << Resposta::Nao << Resultado::Fica;
    }
    void declaracaoExistente()
    {
        QFETCH(int, resposta);
        QFETCH(Resultado, resultado);
        const qint64 existente = InsereDeclaracao(banco(), {{"In_mofg", "201603"}});
        m_p->apresentador.respostas["000070"] = resposta;
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), resultado);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000070"});
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), 1);
        QCOMPARE(m_p->estado.DeclaracaoAtual.IdDeclaracao, resultado == Resultado::Aberta ? existente : 0);
    }

    // A row being replaced by an import or a restore is not the declaration.
    void linhaMarcadaNaoConta()
    {
        // In_Operacao 999 marks the March row as being replaced, so it isn't counted as existing:
        // Confirma asks the copy question 000080 rather than 000070 and creates a new row.
        InsereDeclaracao(banco(), {{"In_mofg", "201603"}, {"In_Operacao", 999}});
        m_p->apresentador.respostas["000080"] = Resposta::Nao;
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Criada);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000080"});
    }

    // A failed creation leaves neither half of the declaration behind.
    void falhaDesfazTudo()
    {
        // The engine rejects inserts into REPRESENTANTE_RESPONSAVEL, so the DECLARACAO row written
        // in the same creation must not survive. Desistir is the default answer to the error
        // message.
        RecusaNoMotor(banco(), "INSERT", "REPRESENTANTE_RESPONSAVEL");
        m_p->apresentador.respostaPadrao = Resposta::Desistir;
        QCOMPARE(NovaDeclaracao::Confirma(m_p->estado, m_p->mensagens, nova("03", "2016")), Resultado::Fica);
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), 0);
        // Exactly one message is shown, the engine's error.
        QCOMPARE(m_p->apresentador.mostradas.size(), 1);
        // The engine's failure is told in Portuguese, with its code.
        QVERIFY(m_p->apresentador.mostradas[0].texto.contains("Código do erro: "));
    }
};

QTEST_GUILESS_MAIN(TstNovaDeclaracao)
#include "tst_nova_declaracao.moc"
