/*
 * Import tests that run LerDisquete on a generated test file, each into a fresh BancoTeste
 * database. The tests then query the stored tables, or write the declaration back with
 * GravaArquivoEntrega and compare files. Importada bundles one import and its helpers.
 * ArquivoTeste produces the reference declaration, and the tests alter single fields in place with
 * indice and troca. The cases cover round trips, stored dates and amounts, upper-casing, legal
 * nature mapping, totals, refused fields leaving nothing stored, and old layout versions storing
 * what the current one stores.
 */
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "Banco.h"
#include "CreditosDebito.h"
#include "GravaArquivoEntrega.h"
#include "LerDisquete.h"
#include "MotorRecusa.h"
#include "Progresso.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// One import into a database of its own.
struct Importada {
    // Members are built in declaration order, so the database, screen state, presenter, messenger
    // and observer all exist before resultado's initializer runs the import. Moving resultado
    // higher would hand LerDisquete unbuilt objects.
    BancoTeste bt;
    EstadoTela tela;
    ApresentadorTeste apresentador;
    // Mensageiro takes the database, its path, the screen state and the presenter, so those three
    // must be declared above it.
    Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
    ObservadorImportacao observador;
    ResultadoImportacao resultado;

    explicit Importada(const ArquivoTeste& a)
        : resultado(LerDisquete(bt.banco(), bt.pasta(), a.grava(bt.pasta()), mensagens, observador))
    {
    }

    // Each ERRO row as "pasta:ficha:mensagem" in insertion order, the same form
    // camposComFalha_data writes, e.g. "R11:23:900020".
    QStringList erros()
    {
        QStringList c;
        QSqlQuery q(QStringLiteral("SELECT No_Pasta, Nu_Ficha, Nu_Mensagem FROM ERRO ORDER BY rowid"), bt.banco());
        while (q.next())
            c << q.value(0).toString() + ':' + q.value(1).toString() + ':' + q.value(2).toString();
        return c;
    }

    // Presenter codes, then the ERRO rows: the failure text shown by QVERIFY2 when an import does
    // not finish.
    QString porque() { return apresentador.codigos().join(' ') + " / " + erros().join(' '); }

    // Returns the first row of the query with positional binds. A failed exec or an empty result
    // gives an empty list, so a comparison fails instead of reading past the end.
    QVariantList linha(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(bt.banco());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        QVariantList l;
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i);
        return l;
    }

    // The delivery file the writer makes of the imported declaration.
    ArquivoTeste escrita()
    {
        ProgressoNulo progresso;
        const QString caminho = bt.pasta() + QStringLiteral("/escrita.dec");
        // A failed write is only logged. The file then reads as empty, and the comparisons that
        // follow report the difference.
        const ResultadoArquivoEntrega r = GravaArquivoEntrega(bt.banco(), resultado.idDeclaracao, caminho, progresso);
        if (!r.gravado)
            qWarning() << r.mensagem << r.erroBanco.text() << r.erroArquivo;
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        ArquivoTeste a;
        // Read as Latin-1 and split on CRLF; the empty piece after the final CRLF is dropped so
        // line counts match.
        a.linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!a.linhas.isEmpty() && a.linhas.last().isEmpty())
            a.linhas.removeLast();
        return a;
    }
};

// The bodies of the company, representative and sheet records (the test
// changes some without their checksums).
QStringList RegistrosDeFicha(const ArquivoTeste& a)
{
    QStringList r;
    for (const QString& l : a.linhas)
        if (QRegularExpression(QStringLiteral("^R(0[23]|[1-3][0-9])")).match(l).hasMatch())
            r << l.chopped(10);
    return r;
}

qint64 IdDebito(Importada& x, const char* receita)
{
    // Returns 0 when no debt has that revenue code, because value(0) of an empty list is an
    // invalid QVariant.
    return x.linha(QStringLiteral("SELECT Id_Debito FROM DEBITO WHERE Co_Receita = ?"), {QLatin1String(receita)})
        .value(0)
        .toLongLong();
}

} // namespace

class TstImportaRegistros : public QObject {
    Q_OBJECT

private slots:
    // First checks the written file against the reference sheets, then that writing is a fixed
    // point: importing the written file and writing again gives identical bytes.
    void idaEVolta()
    {
        const ArquivoTeste original;
        Importada primeira(original);
        QVERIFY2(primeira.resultado.concluida, qPrintable(primeira.porque()));
        const ArquivoTeste escrita = primeira.escrita();
        // Every company, representative and sheet record comes back as the
        // golden declaration wrote it.
        QCOMPARE(RegistrosDeFicha(escrita), RegistrosDeFicha(original));

        Importada segunda(escrita);
        QVERIFY2(segunda.resultado.concluida, qPrintable(segunda.porque()));
        QCOMPARE(segunda.escrita().bytes(), escrita.bytes());
    }

    void valoresGuardados()
    {
        Importada x{ArquivoTeste()};
        QVERIFY2(x.resultado.concluida, qPrintable(x.porque()));
        // The debt with revenue code 066801 is the one read for dates, payments and instalments
        // below.
        const qint64 ipi = IdDebito(x, "066801");
        // Dates back day first, with their year-first copies.
        QCOMPARE(x.linha(QStringLiteral("SELECT Da_Periodo_Apuracao, Da_Vencimento, PA_Invertido, DV_Invertida, "
                                        "Va_Pago_Debito FROM PAGAMENTO_COM_DARF WHERE Id_Debito = ?"),
                         {ipi}),
                 (QVariantList{"30062016", "25072016", "20160630", "20160725", 4000000}));
        QCOMPARE(x.linha(QStringLiteral("SELECT No_PA, In_Tipo, Nu_CNPJ_Estabelecimento FROM DEBITO WHERE Id_Debito = ?"),
                         {ipi}),
                 (QVariantList{"Junho / 2016", "1", "000262"}));
        // The RET debt keeps its incorporated entity as the 6 digits after the root.
        QCOMPARE(x.linha(QStringLiteral("SELECT Nu_CNPJ_Incorporacao FROM DEBITO WHERE Co_Receita = '409501'")),
                 QVariantList{"000262"});
        QCOMPARE(x.linha(QStringLiteral("SELECT In_Tipo FROM DEBITO WHERE Co_Receita = '022001'")),
                 QVariantList{"2"});
    }

    void parcelamentoPreenchidoSemDuplicar()
    {
        Importada x{ArquivoTeste()};
        QVERIFY2(x.resultado.concluida, qPrintable(x.porque()));
        // Three debts have an instalment row and no debt has two, so joined rows and distinct
        // debts both count 3.
        QCOMPARE(x.linha(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT p.Id_Debito) FROM DEBITO d "
                                        "JOIN PARCELAMENTO_FORMALIZADO p ON p.Id_Debito = d.Id_Debito")),
                 (QVariantList{3, 3}));
        QCOMPARE(x.linha(QStringLiteral("SELECT Nu_Processo, Va_Parcelado_Debito, In_Tipo_processo "
                                        "FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?"),
                         {IdDebito(x, "066801")}),
                 (QVariantList{"12345678901234598", 2000000, "1"}));
        // The debt without an instalment record keeps its empty row.
        QCOMPARE(x.linha(QStringLiteral("SELECT COALESCE(Nu_Processo, ''), Va_Parcelado_Debito "
                                        "FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?"),
                         {IdDebito(x, "409501")}),
                 (QVariantList{"", 0}));
    }

    // A state in either case, in the header, the company and the suspension, stored upper-cased.
    void ufEmMaiusculas()
    {
        ArquivoTeste a;
        a.troca(0, 100, QStringLiteral("sp"));
        a.troca(a.indice(QStringLiteral("R02")), 289, QStringLiteral("sp"));
        a.troca(a.indice(QStringLiteral("R14")), 178, QStringLiteral("sP"));
        Importada x(a);
        QVERIFY2(x.resultado.concluida, qPrintable(x.porque()));
        QCOMPARE(x.linha(QStringLiteral("SELECT Co_UF_Logradouro FROM DECLARACAO")), QVariantList{"SP"});
        QCOMPARE(x.linha(QStringLiteral("SELECT MIN(Co_UF), MAX(Co_UF) FROM SUSPENSAO WHERE Co_UF <> ''")),
                 (QVariantList{"SP", "SP"}));
    }

    // A code of CB_NATUREZA_JURIDICA is kept; any other becomes "0000".
    void naturezaJuridica_data()
    {
        QTest::addColumn<QString>("lida");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("conhecida") << "2046" << "2046";
        QTest::newRow("desconhecida") << "9999" << "0000";
        QTest::newRow("zeros") << "0000" << "0000";
    }
    void naturezaJuridica()
    {
        QFETCH(QString, lida);
        QFETCH(QString, guardada);
        ArquivoTeste a;
        // Position 148 of R02 holds the legal nature code read by the import.
        a.troca(a.indice(QStringLiteral("R02")), 148, lida);
        Importada x(a);
        QVERIFY2(x.resultado.concluida, qPrintable(x.porque()));
        QCOMPARE(x.linha(QStringLiteral("SELECT Co_Natureza_Juridica FROM DECLARACAO")), QVariantList{guardada});
    }

    // A declaration typed on the sheets, with its legal nature: written,
    // imported and written again, only the import mark (header byte 156)
    // and the header's seal differ.
    void idaEVoltaComNaturezaJuridica()
    {
        ArquivoTeste a;
        a.troca(a.indice(QStringLiteral("R02")), 148, QStringLiteral("2046"));
        Importada digitada(a);
        QVERIFY2(digitada.resultado.concluida, qPrintable(digitada.porque()));
        // Resetting In_Importacao to '0' makes the written file look typed. The re-import then
        // writes '1' at zero-based index 155, the header byte 156 that differs.
        QVERIFY(QSqlQuery(digitada.bt.banco()).exec(QStringLiteral("UPDATE DECLARACAO SET In_Importacao = '0'")));
        const ArquivoTeste escrita = digitada.escrita();
        Importada importada(escrita);
        QVERIFY2(importada.resultado.concluida, qPrintable(importada.porque()));
        const ArquivoTeste reescrita = importada.escrita();
        // Every line after the header must match exactly.
        QCOMPARE(reescrita.linhas.mid(1), escrita.linhas.mid(1));
        QString header = reescrita.linhas.first();
        QCOMPARE(header.size(), escrita.linhas.first().size());
        QCOMPARE(header.mid(155, 1), QStringLiteral("1"));
        // Copying the first write's byte at 155 leaves only the last ten characters, the seal, to
        // differ, and chopped(10) removes those.
        header[155] = escrita.linhas.first()[155];
        QCOMPARE(header.chopped(10), escrita.linhas.first().chopped(10));
    }

    // Each total on the debts and quotas is the sum of the rows the sheets show.
    void totaisDasFichas()
    {
        Importada x{ArquivoTeste()};
        QVERIFY2(x.resultado.concluida, qPrintable(x.porque()));
        // For each credit kind, its definition names the debt's total column, the value column and
        // the detail table. The query counts debts whose total differs from the sum of their rows;
        // COALESCE requires a zero total on a debt without rows.
        for (TipoCredito tipo : TiposCredito()) {
            const DefinicaoCredito& d = Definicao(tipo);
            const QVariantList diferentes = x.linha(
                QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE %1 <> (SELECT COALESCE(SUM(c.%2), 0) FROM %3 c "
                               "WHERE c.Id_Debito = DEBITO.Id_Debito)")
                    .arg(d.colunaTotal, d.colunaValor, d.tabela));
            QCOMPARE(diferentes, QVariantList{0});
        }
        QCOMPARE(x.linha(QStringLiteral("SELECT Va_Pagamentos_DARF, Va_Compensacao_Com_Darf, "
                                        "VA_Parcelamento_Formalizado FROM DEBITO WHERE Id_Debito = ?"),
                         {IdDebito(x, "066801")}),
                 (QVariantList{4000000, 1000000, 2000000}));
        // With one quota, linked credits equal payments plus compensations: 4000000 + 1000000 =
        // 5000000.
        QCOMPARE(x.linha(QStringLiteral("SELECT Nu_Quota, Va_Pagamentos_DARF, Va_Compensacao_Com_Darf, "
                                        "Va_Credito_Vinculados FROM QUOTA ORDER BY Nu_Quota")),
                 (QVariantList{"1", 4000000, 1000000, 5000000}));
        QCOMPARE(x.linha(QStringLiteral("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Co_Receita = '022001'")),
                 QVariantList{5000000});
    }

    // Every faulty field of the record is listed, and nothing is stored.
    void camposComFalha_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("trocas"); // "posição:texto"
        QTest::addColumn<QStringList>("erros");

        // Each change is "posição:texto", parsed in camposComFalha; section(':', 1) keeps
        // everything after the first colon, so a text may itself contain one.
        QTest::newRow("letra no valor") << "R11" << QStringList{"164:0000000004000A"} << QStringList{"R11:23:900020"};
        QTest::newRow("dois campos") << "R11" << QStringList{"122:A", "164:0000000004000A"}
                                     << QStringList{"R11:20:900020", "R11:23:900020"};
        QTest::newRow("reservado preenchido") << "R10" << QStringList{"90:X"} << QStringList{"R10:20:900020"};
        QTest::newRow("data com letra") << "R11" << QStringList{"97:2016O725"} << QStringList{"R11:18:900020"};
        // A sign only where a negative amount is allowed; where the domain
        // refuses the value too, its own message is the one written.
        QTest::newRow("valor pago com sinal") << "R11" << QStringList{"164:-0000000040000"}
                                              << QStringList{"R11:23:900020"};
        QTest::newRow("valor compensado com sinal") << "R12" << QStringList{"71:-0000000010000"}
                                                    << QStringList{"R12:15:900910"};
    }

    void camposComFalha()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, trocas);
        QFETCH(QStringList, erros);
        ArquivoTeste a;
        const int i = a.indice(tipo);
        for (const QString& t : trocas)
            a.troca(i, t.section(':', 0, 0).toInt(), t.section(':', 1));
        Importada x(a);
        // A refused field stops the import, and neither DEBITO nor DECLARACAO gets a row.
        QVERIFY(!x.resultado.concluida);
        QCOMPARE(x.erros(), erros);
        QCOMPARE(x.linha(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), QVariantList{0});
        QCOMPARE(x.linha(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), QVariantList{0});
    }

    // Files of older versions (old R01 layout, narrower instalment process
    // field) store what their current twin stores.
    void versoesAntigas_data()
    {
        QTest::addColumn<int>("versao");
        QTest::newRow("310") << 310;
        QTest::newRow("320") << 320;
        QTest::newRow("330") << 330;
        QTest::newRow("340") << 340;
        QTest::newRow("350") << 350;
    }
    void versoesAntigas()
    {
        QFETCH(int, versao);
        // Every table an import fills, compared whole between the old file's database and the
        // adjusted current one.
        const QStringList tabelas{QStringLiteral("DECLARACAO"), QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
                                  QStringLiteral("DEBITO"), QStringLiteral("PAGAMENTO_COM_DARF"),
                                  QStringLiteral("PARCELAMENTO_FORMALIZADO"), QStringLiteral("SUSPENSAO"),
                                  QStringLiteral("COMPENSACAO_COM_DARF"), QStringLiteral("QUOTA"),
                                  QStringLiteral("QUOTA_PAGAMENTO_COM_DARF")};
        Importada atual{ArquivoTeste()};
        QVERIFY2(atual.resultado.concluida, qPrintable(atual.porque()));
        // What old files store as "0": the flags an old R01 has no room for
        // and the instalment's process type.
        QStringList zeros{QStringLiteral("UPDATE PARCELAMENTO_FORMALIZADO SET In_Tipo_processo = '0' "
                                         "WHERE Nu_Processo <> ''")};
        // Flags missing from R01 before 330, and In_PJ_Inativa also before 340, are zeroed on the
        // current database to match.
        if (versao < 330)
            zeros << QStringLiteral("UPDATE DECLARACAO SET In_Optante_SN = '0', In_PJ_Optante_CPRB = '0'");
        if (versao < 340)
            zeros << QStringLiteral("UPDATE DECLARACAO SET In_PJ_Inativa = '0'");
        for (const QString& sql : zeros)
            QVERIFY(QSqlQuery(atual.bt.banco()).exec(sql));
        ArquivoTeste antigo;
        antigo.versao(versao, true);
        Importada x(antigo);
        QVERIFY2(x.resultado.concluida, qPrintable(x.porque()));
        // ConteudoTabelas is built from each database's own contents; both sides list the same
        // tables in the same order.
        QCOMPARE(ConteudoTabelas(x.bt.banco(), tabelas), ConteudoTabelas(atual.bt.banco(), tabelas));
    }
};

// Runs under a core application without widgets, since only the database and files are used.
QTEST_GUILESS_MAIN(TstImportaRegistros)
#include "tst_importaregistros.moc"
