#include "ImpressoraGravada.h"
#include "Ouro.h"
#include "ProgramaTeste.h"
#include "TabelaCodigos.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The code-table printout on the recording printer, pinned by a golden page
// text: a group per page, 40 lines a page, rows wrapped at 85 characters
// and continued inside the printable width, the two legends, and the
// groups after "97" left out.
class TstTabelaCodigos : public QObject {
    Q_OBJECT
private slots:
    void paginasDaTabela();
    void tabelaVazia();
};

namespace {

void executa(QSqlDatabase& banco, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(banco);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

void codigo(QSqlDatabase& banco, const QString& grupo, const QString& co, const QString& nome, const QString& per)
{
    executa(banco,
            QStringLiteral("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Receita, No_Receita, In_Periodicidade, In_KWD) "
                           "VALUES (?, ?, ?, ?, '2')"),
            {grupo, co, nome, per});
}

} // namespace

void TstTabelaCodigos::paginasDaTabela()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    executa(banco, QStringLiteral("DELETE FROM TRIBUTO"));
    executa(banco, QStringLiteral("INSERT INTO TRIBUTO_GRUPO VALUES ('97', 'G97', 'Grupo 97'), "
                                  "('98', 'G98', 'Grupo 98'), ('99', 'G99', 'Grupo 99')"));
    // IRPJ: a 4-digit code, a blank periodicity, a second line re-wrapped
    // after the continuation indent and a row of three lines.
    codigo(banco, "01", "2089", "IRPJ - Código de quatro dígitos", "T");
    codigo(banco, "01", "022001", "IRPJ - Sem periodicidade", " ");
    codigo(banco, "01", "023601",
           "IRPJ - Estimativa mensal - PJ tributada pelo lucro real - Balanço ou balancete de suspensão ou "
           "redução do imposto devido no período de apuração mensal",
           "M");
    codigo(banco, "01", "540101",
           "IRPJ - Regime especial de tributação aplicável às incorporações imobiliárias - Pagamento unificado "
           "de tributos - Patrimônio de afetação - Obras iniciadas até 31/03/2009 - Incorporação imobiliária",
           "M");
    // IPI: 45 codes of one line, 40 on the first page.
    for (int i = 1; i <= 45; ++i)
        codigo(banco, "03", QStringLiteral("1%1").arg(i, 5, 10, QLatin1Char('0')),
               QStringLiteral("IPI - Código de teste %1").arg(i), "D");
    // IOF: a group heading of more than 85 characters.
    codigo(banco, "04", "409901", "IOF - Operações de crédito", "X");
    codigo(banco, "97", "970001", "Não impresso", "M");
    codigo(banco, "99", "990001", "Não impresso", "M");

    // A4 through a printer that cannot print at its edges: about 95 columns.
    ImpressoraGravada p(95, ImpressoraGravada::AlturaA4);
    ImprimeTabelaCodigos(banco, p, t.mensagens, QDate(2024, 3, 15));
    QVERIFY(t.apresentador.mostradas.isEmpty());
    QVERIFY2(p.falhas().isEmpty(), qPrintable(p.falhas().join('\n')));
    QCOMPARE(p.documentos(), 1);
    QCOMPARE(p.entregues().size(), 4);
    QString diferenca;
    QVERIFY2(ConfereOuro(ImpressoraGravada::texto(p.entregues()).toUtf8(), "printing/ouro/tabela-codigos.txt",
                         &diferenca),
             qPrintable(diferenca));
}

void TstTabelaCodigos::tabelaVazia()
{
    ProgramaTeste t;
    executa(t.bt.banco(), QStringLiteral("DELETE FROM TRIBUTO"));
    ImpressoraGravada p;
    ImprimeTabelaCodigos(t.bt.banco(), p, t.mensagens, QDate(2024, 3, 15));
    QCOMPARE(t.apresentador.mostradas.size(), 1);
    QCOMPARE(t.apresentador.mostradas[0].texto, QStringLiteral("Nenhum registro encontrado"));
    QCOMPARE(p.documentos(), 0);
    QVERIFY(p.paginas().first().isEmpty());
}

QTEST_MAIN(TstTabelaCodigos)
#include "tst_tabelacodigos.moc"
