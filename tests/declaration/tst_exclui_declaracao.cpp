/*
 * Tests the removal of declarations and the order of the declarations list on a test database,
 * outside any window. ExcluiDeclaracao gets m_estado, whose BancoDados points at that database, so
 * it can also clear the open declaration and debt. AbreDeclaracao opens a declaration first where
 * that matters. SelecaoDeclaracoes gives the query behind the list and maps list columns to
 * orders.
 */
#include "BancoTeste.h"
#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "ExcluiDeclaracao.h"
#include "MotorRecusa.h"
#include "SelecaoDeclaracoes.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Tables that should hold exactly one row once one declaration is removed: the row of the
// declaration that stays.
const QStringList TabelasDependentes = {
    "REPRESENTANTE_RESPONSAVEL", "DEBITO", "PAGAMENTO_COM_DARF", "PARCELAMENTO_FORMALIZADO", "QUOTA",
    "QUOTA_PAGAMENTO_COM_DARF",
};

} // namespace

class TstExcluiDeclaracao : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_bt;
    EstadoPrograma m_estado;

    QSqlDatabase& banco() { return m_bt->banco(); }

    // Runs the list query in the given order and collects the name column of each row.
    QStringList nomesListados(SelecaoDeclaracoes::Ordem ordem)
    {
        QSqlQuery q = SelecaoDeclaracoes::Consulta(ordem).executa(banco());
        QStringList r;
        while (q.next())
            r << q.value(ListaDeclaracoes::ColNome).toString();
        return r;
    }

private slots:
    void init()
    {
        m_bt = std::make_unique<BancoTeste>();
        m_estado = EstadoPrograma{};
        m_estado.BancoDados = banco();
    }

    void cleanup()
    {
        // Drops the state's handle to the connection before m_bt goes, so no copy of it outlives
        // the test database.
        m_estado.BancoDados = QSqlDatabase();
        m_bt.reset();
    }

    void excluiPelaCascata()
    {
        const qint64 fica = InsereDeclaracao(banco(), {{"In_mofg", "201602"}});
        const qint64 sai = InsereDeclaracao(banco(), {{"In_mofg", "201603"}});
        InsereDebito(banco(), fica, "01", "1");
        InsereDebito(banco(), sai, "01", "1");
        // The removed declaration has a month debt and a previous-quarter debt, while the kept one
        // has a single debt.
        InsereDebito(banco(), sai, "05", "2");

        QVERIFY(ExcluiDeclaracao(m_estado, sai));
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), 1);
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO", "Id_Declaracao = ?", {fica}), 1);
        for (const QString& tabela : TabelasDependentes)
            QVERIFY2(ContaLinhas(banco(), tabela) == 1, qPrintable(tabela));
    }

    void excluiDeclaracaoAberta_data()
    {
        QTest::addColumn<bool>("aberta");
        QTest::newRow("the open one") << true;
        QTest::newRow("another one") << false;
    }
    void excluiDeclaracaoAberta()
    {
        QFETCH(bool, aberta);
        const qint64 aberto = InsereDeclaracao(banco(), {{"In_mofg", "201602"}});
        const qint64 outra = InsereDeclaracao(banco(), {{"In_mofg", "201603"}});
        QVERIFY(AbreDeclaracao(m_estado, aberto));
        m_estado.DebitoAtual.IdDeclaracao = aberto;
        // Marks debt 5 as current for the open declaration, so the test can see whether it is
        // cleared.
        m_estado.DebitoAtual.IdDebito = 5;

        QVERIFY(ExcluiDeclaracao(m_estado, aberta ? aberto : outra));
        // Removing the open declaration zeroes both the open declaration and the current debt;
        // removing another leaves both as they were.
        QCOMPARE(m_estado.DeclaracaoAtual.IdDeclaracao, aberta ? 0 : aberto);
        QCOMPARE(m_estado.DebitoAtual.IdDebito, aberta ? 0 : 5);
    }

    void falhaNaoFechaADeclaracao()
    {
        const qint64 id = InsereDeclaracao(banco(), {});
        QVERIFY(AbreDeclaracao(m_estado, id));
        // The engine refuses DELETE on DECLARACAO. The call then reports false with a valid error,
        // the declaration stays open, and its REPRESENTANTE_RESPONSAVEL row is still there.
        RecusaNoMotor(banco(), "DELETE", "DECLARACAO");
        QSqlError erro;
        QVERIFY(!ExcluiDeclaracao(m_estado, id, &erro));
        QVERIFY(erro.isValid());
        QCOMPARE(m_estado.DeclaracaoAtual.IdDeclaracao, id);
        QCOMPARE(ContaLinhas(banco(), "REPRESENTANTE_RESPONSAVEL"), 1);
    }

    void ordemDaLista()
    {
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "22222222000191"}, {"In_mofg", "201603"}, {"No_Nome_Empresarial", "A"}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"In_mofg", "201602"}, {"No_Nome_Empresarial", "C"}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"In_mofg", "201604"}, {"No_Nome_Empresarial", "B"},
                                   {"In_Retificadora", 1}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"In_mofg", "201604"}, {"No_Nome_Empresarial", "D"},
                                   {"In_Retificadora", 0}});
        // By CNPJ, the 111... rows come first, with 201604 before 201602. Within 201604 the
        // non-retificadora D comes before the retificadora B, and then 222... (A) follows. By name
        // the order is plain alphabetical.
        QCOMPARE(nomesListados(SelecaoDeclaracoes::Ordem::PorCNPJ), (QStringList{"D", "B", "C", "A"}));
        QCOMPARE(nomesListados(SelecaoDeclaracoes::Ordem::PorNome), (QStringList{"A", "B", "C", "D"}));

        QCOMPARE(SelecaoDeclaracoes::OrdemDaColuna(ListaDeclaracoes::ColCNPJ), SelecaoDeclaracoes::Ordem::PorCNPJ);
        QCOMPARE(SelecaoDeclaracoes::OrdemDaColuna(ListaDeclaracoes::ColNome), SelecaoDeclaracoes::Ordem::PorNome);
        // The month/year column maps to no order.
        QVERIFY(!SelecaoDeclaracoes::OrdemDaColuna(ListaDeclaracoes::ColMesAno));
    }
};

QTEST_GUILESS_MAIN(TstExcluiDeclaracao)
#include "tst_exclui_declaracao.moc"
