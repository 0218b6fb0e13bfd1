/*
 * Tests how debts are carried from an earlier declaration into a newly created month. Each data
 * row seeds debts into a fresh FixturaDebitos database, and cria builds the month through
 * NovoMes::CriaDeclaracaoMes. The debts stored for the new declaration and the list of debts left
 * behind are then flattened to strings and compared with the row's expectations. Every helper
 * takes the fixture or a ResultadoTransporte, so no state is shared between tests.
 */
#include "FixturaDebitos.h"
#include "NovoMes.h"

#include <QSqlQuery>
#include <QtTest>

using Debitos = QList<DebitoTeste>;

namespace {

// Every seeded debt has the value 1.234,56, which is the figure valoresEParcelamento expects back
// when values are kept.
DebitoTeste debito(const QString& grupo, const QString& codigo, const QString& periodicidade, const QString& dia,
                   const QString& mes)
{
    DebitoTeste d(grupo, codigo, periodicidade, reais("1.234,56"));
    d.dia = dia;
    d.mes = mes;
    return d;
}

// Splits an "aaaamm" month, so "201607" becomes ano "2016" and mes "07". The CNPJ is fixed and
// matches the one inserted by hand in origemAnteriorAoMes.
IdentificacaoDeclaracao mesNovo(const QString& mofg)
{
    DadosNova dados;
    dados.cnpj = QStringLiteral("11222333000181");
    dados.ano = mofg.left(4);
    dados.mes = mofg.mid(4);
    return NovaDeclaracao::MontaIdentificacao(dados);
}

// "code dd/mm/aaaa" for each debt of the declaration, in the order stored.
QStringList debitosGravados(FixturaDebitos& f, qint64 id)
{
    QSqlQuery q(f.banco());
    // Ordering by Id_Debito keeps insertion order, so a row's expected list can rely on position.
    // A monthly debt with day "00" reads back as, for example, "236201 00/07/2016".
    q.prepare(QStringLiteral("SELECT Co_Receita, In_Dia_Apuracao, In_Mes_Apuracao, In_Ano_Apuracao FROM DEBITO "
                             "WHERE Id_Declaracao = ? ORDER BY Id_Debito"));
    q.addBindValue(id);
    q.exec();
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + ' ' + q.value(1).toString() + '/' + q.value(2).toString() + '/'
                + q.value(3).toString();
    return r;
}

// "code message-code", or "code texto" for a reason outside the catalogue.
QStringList deixados(const ResultadoTransporte& r)
{
    QStringList l;
    for (const DebitoTransportado& d : r.deixados)
        l << d.coReceita + ' ' + (d.motivo->codigo.isEmpty() ? QStringLiteral("texto") : d.motivo->codigo);
    return l;
}

// id stays empty when CriaDeclaracaoMes does not create the month, and each test verifies it
// before dereferencing.
struct Criacao {
    std::optional<qint64> id;
    ResultadoTransporte resultado;
};

Criacao cria(FixturaDebitos& f, const QString& mofg, bool manterValores = false)
{
    Criacao c;
    const IdentificacaoDeclaracao id = mesNovo(mofg);
    // Passes the CNPJ's last declaration and the origin that DeclaracaoOrigem finds for the month;
    // manterValores is forwarded unchanged.
    c.id = NovoMes::CriaDeclaracaoMes(f.banco(), id, NovaDeclaracao::UltimaDeclaracaoCNPJ(f.banco(), id.cnpj),
                                      TransporteDebitos::DeclaracaoOrigem(f.banco(), id.cnpj, mofg), manterValores,
                                      c.resultado);
    return c;
}

} // namespace

class TstTransporteDebitos : public QObject {
    Q_OBJECT

private slots:
    void regraDoTransporte_data();
    void regraDoTransporte();
    void origemAnteriorAoMes();
    void valoresEParcelamento_data();
    void valoresEParcelamento();
};

void TstTransporteDebitos::regraDoTransporte_data()
{
    QTest::addColumn<QString>("mofg");
    QTest::addColumn<Debitos>("origem");
    QTest::addColumn<QStringList>("gravados");
    QTest::addColumn<QStringList>("fora");

    // The origin debts are dated June ("06"), so July is the month right after, and September is
    // the end of a quarter.
    const QString jul = QStringLiteral("201607");
    const QString set = QStringLiteral("201609");
    QTest::newRow("mensal") << jul << Debitos{debito("01", "236201", "M", "00", "06")}
                            << QStringList{"236201 00/07/2016"} << QStringList{};
    // The daily, weekly, ten-day and fortnightly rows start on days 17, 03, 02 and 02, yet each is
    // expected on day 01 of the new month.
    QTest::newRow("diário: primeiro dia") << jul << Debitos{debito("02", "805301", "D", "17", "06")}
                                          << QStringList{"805301 01/07/2016"} << QStringList{};
    QTest::newRow("semanal: primeira semana") << jul << Debitos{debito("02", "680001", "S", "03", "06")}
                                              << QStringList{"680001 01/07/2016"} << QStringList{};
    QTest::newRow("decendial: primeiro decêndio") << jul << Debitos{debito("02", "042201", "X", "02", "06")}
                                                  << QStringList{"042201 01/07/2016"} << QStringList{};
    QTest::newRow("quinzenal: primeira quinzena") << jul << Debitos{debito("02", "938501", "Q", "02", "06")}
                                                  << QStringList{"938501 01/07/2016"} << QStringList{};
    // The same quarterly debt is left out with 001490 in July but carried as month 03 in
    // September.
    QTest::newRow("trimestral fora do fim de trimestre")
        << jul << Debitos{debito("01", "208901", "T", "00", "02")} << QStringList{}
        << QStringList{"208901 001490"};
    QTest::newRow("trimestral no fim do trimestre") << set << Debitos{debito("01", "208901", "T", "00", "02")}
                                                    << QStringList{"208901 00/03/2016"} << QStringList{};
    QTest::newRow("anual") << jul << Debitos{debito("01", "243001", "A", "00", "00")} << QStringList{}
                           << QStringList{"243001 texto"};
    QTest::newRow("tributação diferida") << set << Debitos{debito("01", "022010", "T", "00", "01")} << QStringList{}
                                         << QStringList{"022010 texto"};
    // Two daily debts with the same code: only the first is stored, and the second is left with
    // 001270.
    QTest::newRow("duplicado no mês novo")
        << jul << Debitos{debito("02", "805301", "D", "05", "06"), debito("02", "805301", "D", "20", "06")}
        << QStringList{"805301 01/07/2016"} << QStringList{"805301 001270"};
    // Two quarterly group 05 debts with different codes: the first is kept, and the second is left
    // with 001215.
    QTest::newRow("receitas incompatíveis")
        << set << Debitos{debito("05", "237201", "T", "00", "02"), debito("05", "211001", "T", "00", "02")}
        << QStringList{"237201 00/03/2016"} << QStringList{"211001 001215"};
    QTest::newRow("código fora da tabela") << jul << Debitos{debito("01", "999901", "M", "00", "06")}
                                           << QStringList{} << QStringList{"999901 texto"};
    // 236201 is carried as monthly in the first row; declared fortnightly here, it is left with
    // 001300.
    QTest::newRow("periodicidade mudada na tabela") << jul << Debitos{debito("01", "236201", "Q", "01", "06")}
                                                    << QStringList{} << QStringList{"236201 001300"};
}

void TstTransporteDebitos::regraDoTransporte()
{
    QFETCH(QString, mofg);
    QFETCH(Debitos, origem);
    QFETCH(QStringList, gravados);
    QFETCH(QStringList, fora);

    FixturaDebitos f;
    for (const DebitoTeste& d : origem)
        f.debito(d);
    const Criacao c = cria(f, mofg);
    QVERIFY(c.id);
    QCOMPARE(debitosGravados(f, *c.id), gravados);
    QCOMPARE(deixados(c.resultado), fora);
    // The carried list must match the stored rows one for one, so no debt is reported as carried
    // without being written.
    QCOMPARE(c.resultado.transportados.size(), gravados.size());
}

void TstTransporteDebitos::origemAnteriorAoMes()
{
    FixturaDebitos f;
    f.debito(debito("01", "236201", "M", "00", "06"));
    // Adds an October 2016 declaration with its own debt. Creating September must still take only
    // June's debt, and the October debt must not appear.
    const qint64 depois = f.executa("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                                    "Da_Periodo_Inicial, Da_Periodo_Final) "
                                    "VALUES ('11222333000181', '201610', '0', '00000000', '01', '3110')")
                              .toLongLong();
    f.executa("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
              "In_Dia_Apuracao, In_Mes_Apuracao, In_Ano_Apuracao) VALUES (?, '1', '02', '805301', 'D', '01', '10', "
              "'2016')",
              {depois});
    const Criacao c = cria(f, QStringLiteral("201609"));
    QVERIFY(c.id);
    QCOMPARE(debitosGravados(f, *c.id), QStringList{"236201 00/09/2016"});
}

void TstTransporteDebitos::valoresEParcelamento_data()
{
    QTest::addColumn<bool>("manter");
    QTest::addColumn<QString>("valor");
    // With manter false the new debt's value is zeroed; with true it keeps 1.234,56.
    QTest::newRow("valores zerados") << false << QStringLiteral("0,00");
    QTest::newRow("manter valores") << true << QStringLiteral("1.234,56");
}

void TstTransporteDebitos::valoresEParcelamento()
{
    QFETCH(bool, manter);
    QFETCH(QString, valor);

    FixturaDebitos f;
    const qint64 idOrigem = f.debito(debito("01", "236201", "M", "00", "06"));
    // A DARF payment on the origin debt; the final check expects none on the new debt.
    f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 100)", {idOrigem});
    const Criacao c = cria(f, QStringLiteral("201607"), manter);
    QVERIFY(c.id);
    const QVariant idNovo = f.valor("SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?", {*c.id});
    QCOMPARE(f.moeda("SELECT Va_Debito FROM DEBITO WHERE Id_Debito = ?", {idNovo}), reais(qPrintable(valor)));
    // In both rows the new debt must get exactly one PARCELAMENTO_FORMALIZADO row with
    // In_Tipo_processo '0' and a zero amount.
    QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ? AND In_Tipo_processo = '0' "
                     "AND Va_Parcelado_Debito = 0",
                     {idNovo})
                 .toInt(),
             1);
    QCOMPARE(f.valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF WHERE Id_Debito = ?", {idNovo}).toInt(), 0);
}

QTEST_GUILESS_MAIN(TstTransporteDebitos)
#include "tst_transportedebitos.moc"
