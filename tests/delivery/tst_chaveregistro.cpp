/*
 * Checks the key that Monta_CHAVE_ORX builds from a sheet number, the declaration, the debt and
 * the quota, and checks that it refuses parts whose width would not fit. The anonymous helpers
 * make one fixed declaration, debt and quota, and each data row changes a single field of them.
 * chaves compares the whole key text, and recusadas checks the failure path. In every accepted row
 * the key is R and the two-digit sheet, then the declaration part, and for debt sheets also the
 * period, establishment, incorporation and one quota place.
 */
#include "ChaveRegistro.h"

#include <QtTest>

namespace {

// By default there is no special situation. The key puts the CNPJ, month, situation and
// eight-digit event date after the type, for example R02 + 11222333000181 + 201606 + 0 + 00000000,
// which is 32 characters.
RegistroDeclaracao declaracao(const QString& situacao = QStringLiteral("0"),
                              const QString& evento = QStringLiteral("00000000"))
{
    RegistroDeclaracao d;
    d.CNPJ = QStringLiteral("11222333000181");
    d.Mofg = QStringLiteral("201606");
    d.SituacaoEspecial = situacao;
    d.DataEvento = evento;
    return d;
}

// IPI of June 2016 at branch 0002-62.
RegistroDebito debito(const QString& grupo = QStringLiteral("03"), const QString& incorporacao = {},
                      const QString& quotas = QStringLiteral("0"))
{
    // Group, revenue code, periodicity, year, month and day make up the 17-character period
    // 03066801M20160600 of the debt key. The establishment is the six places after the root, and
    // the rows vary incorporation and quota count.
    RegistroDebito d;
    d.GrupoTributo = grupo;
    d.CoReceita = QStringLiteral("066801");
    d.Periodicidade = QStringLiteral("M");
    d.AnoApuracao = QStringLiteral("2016");
    d.MesApuracao = QStringLiteral("06");
    d.DiaApuracao = QStringLiteral("00");
    d.CNPJEstabelecimento = QStringLiteral("000262");
    d.CNPJIncorporacao = incorporacao;
    d.QtdQuotas = quotas;
    return d;
}

// Only the quota number is set. Sheet 31 puts it in the quota-count place, and the sheet 30 key
// leaves it out.
RegistroQuota quota(const QString& numero)
{
    RegistroQuota q;
    q.NuQuota = numero;
    return q;
}

} // namespace

// These registrations let the three record types sit in QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(RegistroDeclaracao)
Q_DECLARE_METATYPE(RegistroDebito)
Q_DECLARE_METATYPE(RegistroQuota)

class TstChaveRegistro : public QObject {
    Q_OBJECT

private slots:
    void chaves_data()
    {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<RegistroDeclaracao>("decl");
        QTest::addColumn<RegistroDebito>("deb");
        QTest::addColumn<RegistroQuota>("quo");
        QTest::addColumn<QString>("chave");
        // r02.mid(3) drops "R02" and leaves the 29-character declaration part that every debt key
        // reuses. zeros is the 14-place incorporation field of a debt that has none.
        const QString r02 = QStringLiteral("R0211222333000181201606000000000");
        const QString periodo = QStringLiteral("03066801M20160600");
        const QString zeros = QStringLiteral("00000000000000");
        const RegistroQuota semQuota;
        // Sheets 02, 03, 10 and 20 stop after the declaration part, even though a debt is passed
        // in.
        QTest::newRow("declaração") << "02" << declaracao() << debito() << semQuota << r02;
        QTest::newRow("débitos na chave da declaração")
            << "10" << declaracao() << debito() << semQuota << "R1011222333000181201606000000000";
        // Special situation 1 carries its event date 20160615 into the last eight places.
        QTest::newRow("evento") << "20" << declaracao("1", "20160615") << debito() << semQuota
                                << "R2011222333000181201606120160615";
        // An empty event date is written as eight zeros, the same as 00000000.
        QTest::newRow("evento em branco") << "03" << declaracao("0", "") << debito() << semQuota
                                          << "R0311222333000181201606000000000";
        // A debt key is 3 + 29 + 17 + 6 + 14 + 1 = 70 characters.
        QTest::newRow("débito") << "11" << declaracao() << debito() << semQuota
                                << "R11" + r02.mid(3) + periodo + "000262" + zeros + "0";
        // A cleared day still comes out as 00, so an empty day is filled in and not dropped.
        RegistroDebito trimestreAnterior = debito("01");
        trimestreAnterior.DiaApuracao.clear();
        QTest::newRow("débito do trimestre anterior, sem dia")
            << "21" << declaracao() << trimestreAnterior << semQuota
            << "R21" + r02.mid(3) + "01066801M20160600" + "000262" + zeros + "0";
        // A blank establishment of two spaces becomes 000000.
        RegistroDebito semEstabelecimento = debito();
        semEstabelecimento.CNPJEstabelecimento = QStringLiteral("  ");
        QTest::newRow("sem estabelecimento") << "12" << declaracao() << semEstabelecimento << semQuota
                                             << "R12" + r02.mid(3) + periodo + "000000" + zeros + "0";
        // In group 10 a six-digit incorporation is completed with the declaration's root 11222333,
        // which gives 11222333000343.
        QTest::newRow("RET de seis dígitos")
            << "11" << declaracao() << debito("10", "000343") << semQuota
            << "R11" + r02.mid(3) + "10066801M20160600" + "000262" + "11222333000343" + "0";
        // In group 13 the 13-character value is padded on the right with a space to 14 places, not
        // filled with zeros.
        QTest::newRow("CEI") << "14" << declaracao() << debito("13", "123456789012 ") << semQuota
                             << "R14" + r02.mid(3) + "13066801M20160600" + "000262" + "123456789012  " + "0";
        QTest::newRow("CNPJ incorporado") << "16" << declaracao() << debito("03", "44555666000100") << semQuota
                                          << "R16" + r02.mid(3) + periodo + "000262" + "44555666000100" + "0";
        // The quantity 3 takes the last place, and an empty quantity gives 0.
        QTest::newRow("quantidade de quotas") << "11" << declaracao() << debito("03", "", "3") << semQuota
                                              << "R11" + r02.mid(3) + periodo + "000262" + zeros + "3";
        QTest::newRow("quantidade em branco") << "11" << declaracao() << debito("03", "", "") << semQuota
                                              << "R11" + r02.mid(3) + periodo + "000262" + zeros + "0";
        // Sheet 31 puts the quota number 2 where the quantity 3 would go. Sheet 30 ends after the
        // incorporation, at 69 characters.
        QTest::newRow("número da quota") << "31" << declaracao() << debito("03", "", "3") << quota("2")
                                         << "R31" + r02.mid(3) + periodo + "000262" + zeros + "2";
        QTest::newRow("quota") << "30" << declaracao() << debito("03", "", "3") << quota("2")
                               << "R30" + r02.mid(3) + periodo + "000262" + zeros;
        QTest::newRow("quota com incorporação") << "30" << declaracao() << debito("03", "44555666000100", "3")
                                                << quota("2")
                                                << "R30" + r02.mid(3) + periodo + "000262" + "44555666000100";
    }
    // Each row runs the key builder once. On failure it reports the builder's own error text, so a
    // failing row shows its reason.
    void chaves()
    {
        QFETCH(QString, ficha);
        QFETCH(RegistroDeclaracao, decl);
        QFETCH(RegistroDebito, deb);
        QFETCH(RegistroQuota, quo);
        QFETCH(QString, chave);
        const TextoRegistro r = Monta_CHAVE_ORX(ficha, decl, deb, quo);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.texto, chave);
    }

    // A part out of its width would shift every later field of the record.
    void recusadas_data()
    {
        // Each row breaks one width: a 13-digit CNPJ, a one-digit sheet, a six-digit incorporation
        // outside group 10, a two-digit quota count or a three-digit day. motivo is text the error
        // must contain.
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<RegistroDeclaracao>("decl");
        QTest::addColumn<RegistroDebito>("deb");
        QTest::addColumn<QString>("motivo");
        RegistroDeclaracao cnpjCurto = declaracao();
        cnpjCurto.CNPJ.chop(1);
        QTest::newRow("CNPJ curto") << "02" << cnpjCurto << debito() << "CNPJ";
        QTest::newRow("ficha de um dígito") << "2" << declaracao() << debito() << "ficha";
        // The same six digits that group 10 accepts above are refused for group 13 and, on sheet
        // 30, for group 01.
        QTest::newRow("seis dígitos no grupo 13") << "11" << declaracao() << debito("13", "000343")
                                                  << "CNPJ de incorporação";
        QTest::newRow("seis dígitos na quota") << "30" << declaracao() << debito("01", "000343")
                                               << "CNPJ de incorporação";
        QTest::newRow("dez quotas") << "11" << declaracao() << debito("03", "", "10") << "quantidade de quotas";
        RegistroDebito diaLongo = debito();
        diaLongo.DiaApuracao = QStringLiteral("005");
        QTest::newRow("dia de três dígitos") << "11" << declaracao() << diaLongo << "dia de apuração";
    }
    void recusadas()
    {
        QFETCH(QString, ficha);
        QFETCH(RegistroDeclaracao, decl);
        QFETCH(RegistroDebito, deb);
        QFETCH(QString, motivo);
        // A refused key must also leave texto empty, so no partial key comes out.
        const TextoRegistro r = Monta_CHAVE_ORX(ficha, decl, deb, RegistroQuota());
        QVERIFY(!r.ok());
        QVERIFY2(r.erro.contains(motivo), qPrintable(r.erro));
        QVERIFY(r.texto.isEmpty());
    }
};

// Runs the slots under a core application, without a GUI.
QTEST_GUILESS_MAIN(TstChaveRegistro)
#include "tst_chaveregistro.moc"
