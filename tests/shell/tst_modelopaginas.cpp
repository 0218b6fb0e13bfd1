// A grid's rows read a page at a time by key: every row of a list longer
// than a page in its order, the key of each, a row deleted meanwhile, an
// empty list that still names its columns, and the connection left free
// (no statement open) while the model lives.
#include "BancoTeste.h"
#include "ModeloPaginas.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

constexpr int Linhas = 2 * PaginasPorChave::TamanhoPagina + 37;

// Keys 1..Linhas; the name of key k is "N<k>", its order the reverse.
bool criaTabela(QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("CREATE TABLE TESTE_PAGINAS (Id_Teste INTEGER PRIMARY KEY, No_Teste VARCHAR(10), "
                               "Nu_Ordem INTEGER)")))
        return false;
    if (!banco.transaction())
        return false;
    q.prepare(QStringLiteral("INSERT INTO TESTE_PAGINAS (Id_Teste, No_Teste, Nu_Ordem) VALUES (?, ?, ?)"));
    for (int k = 1; k <= Linhas; ++k) {
        q.addBindValue(k);
        q.addBindValue(QStringLiteral("N%1").arg(k));
        q.addBindValue(Linhas - k);
        if (!q.exec())
            return false;
    }
    return banco.commit();
}

const ConsultaSQL ChavesEmOrdem{QStringLiteral("SELECT Id_Teste FROM TESTE_PAGINAS ORDER BY Nu_Ordem"), {}};

} // namespace

class TstModeloPaginas : public QObject {
    Q_OBJECT

private slots:
    void todasAsLinhasNaOrdem()
    {
        BancoTeste bt;
        QVERIFY(criaTabela(bt.banco()));
        ModeloPaginas modelo(QStringLiteral("TESTE_PAGINAS"), QStringLiteral("No_Teste, Nu_Ordem"),
                             QStringLiteral("Id_Teste"));
        QVERIFY(!modelo.carrega(bt.banco(), ChavesEmOrdem).isValid());
        QCOMPARE(modelo.rowCount(), Linhas);
        QCOMPARE(modelo.columnCount(), 3);
        QCOMPARE(modelo.headerData(0, Qt::Horizontal).toString().toUpper(), QString("NO_TESTE"));
        // From the end backwards, so pages are read out of order.
        for (int linha = Linhas - 1; linha >= 0; --linha) {
            const qint64 chave = Linhas - linha;
            QCOMPARE(modelo.chave(linha), chave);
            QCOMPARE(modelo.index(linha, 0).data().toString(), QStringLiteral("N%1").arg(chave));
            QCOMPARE(modelo.index(linha, 1).data().toInt(), linha);
            QCOMPARE(modelo.index(linha, 2).data().toLongLong(), chave);
            QCOMPARE(modelo.linhaDaChave(chave), linha);
        }
        QCOMPARE(modelo.linhaDaChave(Linhas + 1), -1);
    }

    // A row deleted after the keys were read shows empty; its neighbours
    // keep their places.
    void linhaExcluidaDepoisDasChaves()
    {
        BancoTeste bt;
        QVERIFY(criaTabela(bt.banco()));
        ModeloPaginas modelo(QStringLiteral("TESTE_PAGINAS"), QStringLiteral("No_Teste"), QStringLiteral("Id_Teste"));
        QVERIFY(!modelo.carrega(bt.banco(), ChavesEmOrdem).isValid());
        QSqlQuery q(bt.banco());
        QVERIFY(q.exec(QStringLiteral("DELETE FROM TESTE_PAGINAS WHERE Id_Teste = 1")));
        const int ultima = Linhas - 1;
        QCOMPARE(modelo.index(ultima, 0).data(), QVariant());
        QCOMPARE(modelo.index(ultima - 1, 0).data().toString(), QString("N2"));
    }

    void listaVaziaNomeiaAsColunas()
    {
        BancoTeste bt;
        QVERIFY(criaTabela(bt.banco()));
        ModeloPaginas modelo(QStringLiteral("TESTE_PAGINAS"), QStringLiteral("No_Teste, Nu_Ordem"),
                             QStringLiteral("Id_Teste"));
        QVERIFY(!modelo.carrega(bt.banco(), {QStringLiteral("SELECT Id_Teste FROM TESTE_PAGINAS WHERE Id_Teste < 0"), {}})
                     .isValid());
        QCOMPARE(modelo.rowCount(), 0);
        QCOMPARE(modelo.columnCount(), 3);
    }

    // While the grid shows its rows, the connection can drop a table, and a
    // write outside a transaction is committed at once (a second connection
    // sees it).
    void conexaoLivreComAGradeAberta()
    {
        BancoTeste bt;
        QVERIFY(criaTabela(bt.banco()));
        ModeloPaginas modelo(QStringLiteral("TESTE_PAGINAS"), QStringLiteral("No_Teste"), QStringLiteral("Id_Teste"));
        QVERIFY(!modelo.carrega(bt.banco(), ChavesEmOrdem).isValid());
        QCOMPARE(modelo.index(PaginasPorChave::TamanhoPagina + 1, 0).data().isValid(), true);
        QSqlQuery q(bt.banco());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE TESTE_DESCARTE (Id INTEGER)")));
        QVERIFY2(q.exec(QStringLiteral("DROP TABLE TESTE_DESCARTE")), qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("UPDATE TESTE_PAGINAS SET No_Teste = 'Lido' WHERE Id_Teste = 1")));
        {
            QSqlDatabase outra = bt.abreOutraConexao(QStringLiteral("outra_paginas"));
            QSqlQuery lida(outra);
            QVERIFY(lida.exec(QStringLiteral("SELECT No_Teste FROM TESTE_PAGINAS WHERE Id_Teste = 1")) && lida.next());
            QCOMPARE(lida.value(0).toString(), QString("Lido"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra_paginas"));
    }
};

QTEST_GUILESS_MAIN(TstModeloPaginas)
#include "tst_modelopaginas.moc"
