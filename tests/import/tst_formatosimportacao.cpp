/*
 * Data-driven Qt tests for ConverteCampoImportado and LarguraCampo. Each row of conversao_data
 * gives a format number, the raw text, and a location made of record type, field number, group and
 * layout version. conversao builds a LocalCampo from that location and compares Descreve's
 * one-line rendering of the result with the expected text. dominio checks the domain flag and
 * domain text for one fixed location. larguraPorVersao checks the width LarguraCampo gives for a
 * record, position and version.
 */
#include "FormatosImportacao.h"

#include <QTest>

namespace {

// The stored value as one text: the kind, then the value.
QString Descreve(const CampoImportado& c)
{
    // An error message wins over every other member, so a refused field reads as its code whatever
    // tipo it holds, e.g. "erro 900020".
    if (!c.erro.isEmpty())
        return QStringLiteral("erro ") + c.erro;
    // Checked before tipo, so a field marked as untreated never reaches the switch.
    if (c.semTratamento)
        return QStringLiteral("sem tratamento");
    switch (c.tipo) {
    case CampoImportado::Tipo::Vazio:
        return QStringLiteral("vazio");
    case CampoImportado::Tipo::Texto:
        return QStringLiteral("texto [%1]").arg(c.texto);
    case CampoImportado::Tipo::Valor:
        // Amounts print as integer ten-thousandths. Format 17 reads "00000000012345" as 12345
        // cents, which is 123.45, so it prints 1234500.
        return QStringLiteral("valor %1").arg(c.valor.decimosMilesimos());
    case CampoImportado::Tipo::Logico:
        return c.logico ? QStringLiteral("sim") : QStringLiteral("não");
    }
    // Reached only if tipo holds none of the four listed enumerators.
    return {};
}

} // namespace

class TstFormatosImportacao : public QObject {
    Q_OBJECT

private slots:
    // formato is the import format, bruto the raw text, ficha the record type, campo the field
    // number, grupo and versao the group and layout version, esperado the Descreve text.
    void conversao_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("esperado");

        // Amounts: cents, ten-thousandths, thousandths, straight from the digits.
        QTest::newRow("17 centavos") << 17 << "00000000012345" << "11" << 23 << "01" << 360 << "valor 1234500";
        // Format 10 is also in cents: one cent, 0.01, is 100 ten-thousandths.
        QTest::newRow("10 centavos") << 10 << "00000000000001" << "11" << 23 << "01" << 360 << "valor 100";
        // Format 10 refuses a leading minus, even on record 10 field 15, where format 11 accepts
        // one.
        QTest::newRow("10 sem sinal") << 10 << "-0000000000001" << "10" << 15 << "01" << 360 << "erro 900020";
        // A letter anywhere in the digits refuses the field with the generic code 900020.
        QTest::newRow("11 letra") << 11 << "0000000001234A" << "11" << 23 << "01" << 360 << "erro 900020";
        // Format 11 accepts a sign only at some locations: record 10 field 15 and record 14 field
        // 15 here, but not record 11 field 23.
        QTest::newRow("11 negativo no débito") << 11 << "-0000000001234" << "10" << 15 << "01" << 360
                                               << "valor -123400";
        QTest::newRow("11 negativo no pagamento") << 11 << "-0000000001234" << "11" << 23 << "01" << 360
                                                  << "erro 900020";
        QTest::newRow("11 negativo na suspensão") << 11 << "-0000000001234" << "14" << 15 << "01" << 360
                                                  << "valor -123400";
        // Single precision would lose the cent of such an amount.
        QTest::newRow("15 seis dígitos") << 15 << "00000098765433" << "10" << 15 << "01" << 360
                                         << "valor 9876543300";
        // Format 16 takes the digits as ten-thousandths unchanged, and format 34 as thousandths
        // (12345 becomes 123450).
        QTest::newRow("16 décimos de milésimo") << 16 << "00000000012345" << "10" << 15 << "01" << 360
                                                << "valor 12345";
        QTest::newRow("34 milésimos") << 34 << "00000000012345" << "10" << 15 << "01" << 360 << "valor 123450";
        // Format 32 is in cents: 250 cents is 2.50, so 25000.
        QTest::newRow("32 centavos") << 32 << "00000000000250" << "32" << 15 << "01" << 360 << "valor 25000";
        // Twenty digits cannot be held as an amount and are refused rather than wrapped.
        QTest::newRow("17 grande demais") << 17 << "99999999999999999999" << "11" << 23 << "01" << 360
                                          << "erro 900020";
        // 92233720368547758 cents times 100 gives 9223372036854775800, just below the qint64
        // maximum 9223372036854775807. One cent more would give ...5900, above it, so the next row
        // is refused.
        QTest::newRow("17 no limite da moeda") << 17 << "92233720368547758" << "11" << 23 << "01" << 360
                                               << "valor 9223372036854775800";
        QTest::newRow("17 um acima do limite") << 17 << "92233720368547759" << "11" << 23 << "01" << 360
                                               << "erro 900020";
        // Formats 12, 13 and 31 always store zero whatever the digits; format 13 even ignores the
        // sign.
        QTest::newRow("12 zero") << 12 << "00000000012345" << "11" << 20 << "01" << 360 << "valor 0";
        QTest::newRow("13 zero com sinal") << 13 << "-0000000012345" << "10" << 15 << "01" << 360 << "valor 0";
        QTest::newRow("31 zero") << 31 << "00000000012345" << "11" << 20 << "01" << 360 << "valor 0";

        // Texts and codes.
        QTest::newRow("0 vazio") << 0 << "XYZ" << "10" << 6 << "01" << 360 << "vazio";
        QTest::newRow("9 vazio") << 9 << "" << "14" << 18 << "01" << 360 << "vazio";
        QTest::newRow("30 vazio") << 30 << "1234567890" << "10" << 21 << "01" << 360 << "vazio";
        // Format 1 keeps a run of blanks as read and refuses any non-blank character.
        QTest::newRow("1 brancos") << 1 << "     " << "10" << 20 << "01" << 360 << "texto [     ]";
        QTest::newRow("1 preenchido") << 1 << "  X  " << "10" << 20 << "01" << 360 << "erro 900020";
        // Format 2 upper-cases and drops trailing blanks; two letters become "XX" for a state
        // code.
        QTest::newRow("2 maiúsculas") << 2 << "rua das flores   " << "02" << 8 << "01" << 360
                                      << "texto [RUA DAS FLORES]";
        QTest::newRow("2 uf") << 2 << "xx" << "02" << 13 << "01" << 360 << "texto [XX]";
        // Format 3 trims digits, but at record 14 field 23 the raw text is kept with its trailing
        // blanks.
        QTest::newRow("3 dígitos") << 3 << "  123 " << "14" << 19 << "01" << 360 << "texto [123]";
        QTest::newRow("3 depósito cru") << 3 << "0012  " << "14" << 23 << "01" << 360 << "texto [0012  ]";
        QTest::newRow("3 letra") << 3 << "12A" << "14" << 19 << "01" << 360 << "erro 900020";
        // Format 4 keeps the text as read, but an all-blank value is refused.
        QTest::newRow("4 cru") << 4 << "0601" << "10" << 9 << "01" << 360 << "texto [0601]";
        QTest::newRow("4 branco") << 4 << "    " << "10" << 9 << "01" << 360 << "erro 900020";
        // Format 6 trims both ends; only blanks give empty text rather than an error.
        QTest::newRow("6 aparado") << 6 << "12345678901   " << "03" << 7 << "01" << 360 << "texto [12345678901]";
        QTest::newRow("6 brancos") << 6 << "    " << "02" << 15 << "01" << 360 << "texto []";
        // Formats 8 and 14 turn all-zero text into empty text and keep any other digits.
        QTest::newRow("8 zeros") << 8 << "000000" << "30" << 12 << "01" << 360 << "texto []";
        QTest::newRow("14 zeros") << 14 << "00" << "10" << 18 << "01" << 360 << "texto []";
        QTest::newRow("14 trimestre") << 14 << "02" << "10" << 18 << "01" << 360 << "texto [02]";
        // Format 20 depends on the record. On record 20, zeros become empty and any other digits
        // are refused with the separate code 900720. On record 30 the zeros are kept.
        QTest::newRow("20 zeros") << 20 << "000000" << "20" << 12 << "01" << 360 << "texto []";
        QTest::newRow("20 zeros guardados") << 20 << "000000" << "30" << 12 << "01" << 360 << "texto [000000]";
        QTest::newRow("20 não zeros") << 20 << "000100" << "20" << 12 << "01" << 360 << "erro 900720";
        // Format 21 empties all-zero text and otherwise keeps the raw digits.
        QTest::newRow("21 zeros") << 21 << "0000" << "11" << 17 << "01" << 360 << "texto []";
        QTest::newRow("21 cru") << 21 << "0220" << "11" << 17 << "01" << 360 << "texto [0220]";
        // Format 22 is a yes/no flag read from "1" or "0"; any other character is refused.
        QTest::newRow("22 sim") << 22 << "1" << "14" << 17 << "01" << 360 << "sim";
        QTest::newRow("22 não") << 22 << "0" << "14" << 17 << "01" << 360 << "não";
        QTest::newRow("22 letra") << 22 << "S" << "14" << 17 << "01" << 360 << "erro 900020";
        QTest::newRow("23 texto") << 23 << "AB 12  " << "11" << 19 << "01" << 360 << "texto [AB 12]";
        QTest::newRow("36 zeros") << 36 << "0000" << "11" << 19 << "01" << 360 << "texto []";
        QTest::newRow("35 letra") << 35 << "12A" << "11" << 19 << "01" << 360 << "erro 900020";
        QTest::newRow("38 dígitos") << 38 << "0012" << "11" << 19 << "01" << 360 << "texto [0012]";
        QTest::newRow("41 texto") << 41 << "  X" << "11" << 19 << "01" << 360 << "texto [X]";
        // Format 37 gives the untreated mark rather than a value.
        QTest::newRow("sem tratamento") << 37 << "1" << "11" << 19 << "01" << 360 << "sem tratamento";

        // Dates: eight zeros are no date; format 39 comes back day first.
        QTest::newRow("5 oito zeros") << 5 << "00000000" << "02" << 5 << "01" << 360 << "texto []";
        QTest::newRow("5 data") << 5 << "20160630" << "02" << 5 << "01" << 360 << "texto [20160630]";
        // A bad date at record 11 field 15 gets its own code, 900466, while the same text at field
        // 18 gets the generic 900020.
        QTest::newRow("5 pagamento campo 15") << 5 << "2016063A" << "11" << 15 << "01" << 360 << "erro 900466";
        QTest::newRow("5 outro campo") << 5 << "2016063A" << "11" << 18 << "01" << 360 << "erro 900020";
        // Format 39 reorders YYYYMMDD into DDMMYYYY: 20160630 becomes 30062016.
        QTest::newRow("39 de volta") << 39 << "20160630" << "11" << 15 << "01" << 360 << "texto [30062016]";
        QTest::newRow("39 zeros") << 39 << "00000000" << "11" << 15 << "01" << 360 << "texto []";
        // Eight blanks are treated like eight zeros.
        QTest::newRow("39 brancos") << 39 << "        " << "14" << 24 << "01" << 360 << "texto []";

        // Incorporated CNPJ: zeros of group 10 are none, a CEI keeps its digits.
        QTest::newRow("40 zeros") << 40 << "00000000000000" << "10" << 13 << "10" << 360 << "texto []";
        QTest::newRow("40 CEI") << 40 << "123456789012  " << "10" << 13 << "13" << 360 << "texto [123456789012]";
        QTest::newRow("40 letra") << 40 << "12345678901A  " << "10" << 13 << "13" << 360 << "erro 900020";

        // The special cases of format 4.
        // Kept as read: an unknown code becomes "0000" when the row is stored.
        QTest::newRow("4 natureza") << 4 << "2062" << "02" << 7 << "01" << 360 << "texto [2062]";
        // At record 10 field 12, format 4 keeps the text only in group 03 and empties it in group
        // 01.
        QTest::newRow("4 estabelecimento IPI") << 4 << "000195" << "10" << 12 << "03" << 360 << "texto [000195]";
        QTest::newRow("4 estabelecimento outro") << 4 << "000195" << "10" << 12 << "01" << 360 << "texto []";
        // At record 10 field 13, the text is kept only in group 10, and all zeros still become
        // empty.
        QTest::newRow("4 incorporação RET") << 4 << "11222333000262" << "10" << 13 << "10" << 360
                                            << "texto [11222333000262]";
        QTest::newRow("4 incorporação RET zeros") << 4 << "00000000000000" << "10" << 13 << "10" << 360
                                                  << "texto []";
        QTest::newRow("4 incorporação outro") << 4 << "11222333000262" << "10" << 13 << "01" << 360 << "texto []";
        // Record 20 field 17 is always emptied.
        QTest::newRow("4 R20 campo 17") << 4 << "0" << "20" << 17 << "01" << 360 << "texto []";
        // The version matters here: record 15 field 17 gives "0" at version 340 and keeps "2" at
        // 360, and record 25 gives "0" at 359.
        QTest::newRow("4 R15 antigo") << 4 << "2" << "15" << 17 << "01" << 340 << "texto [0]";
        QTest::newRow("4 R15 atual") << 4 << "2" << "15" << 17 << "01" << 360 << "texto [2]";
        QTest::newRow("4 R25 antigo") << 4 << "1" << "25" << 17 << "01" << 359 << "texto [0]";
    }

    // The fifth LocalCampo member is fixed at 21 for every row; only the first four come from the
    // data.
    void conversao()
    {
        QFETCH(int, formato);
        QFETCH(QString, bruto);
        QFETCH(QString, ficha);
        QFETCH(int, campo);
        QFETCH(QString, grupo);
        QFETCH(int, versao);
        QFETCH(QString, esperado);
        const LocalCampo local{ficha, campo, grupo, versao, 21};
        QCOMPARE(Descreve(ConverteCampoImportado(formato, bruto, local)), esperado);
    }

    // Formats 6, 4 and 39 set a domain text equal to their converted text. Format 12, format 36
    // and the refused format 4 value leave the flag false and the text empty.
    void dominio_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<bool>("dominio");
        QTest::addColumn<QString>("texto");

        QTest::newRow("6 aparado") << 6 << " 123  " << true << "123";
        QTest::newRow("4 cru") << 4 << "0601" << true << "0601";
        QTest::newRow("39 dia primeiro") << 39 << "20160630" << true << "30062016";
        QTest::newRow("12 sem domínio") << 12 << "00000000000100" << false << "";
        QTest::newRow("36 sem domínio") << 36 << "ABC" << false << "";
        QTest::newRow("falha sem domínio") << 4 << "A" << false << "";
    }

    void dominio()
    {
        QFETCH(int, formato);
        QFETCH(QString, bruto);
        QFETCH(bool, dominio);
        QFETCH(QString, texto);
        // Location record 11, field 18, empty group, version 360 and a fifth member of 25.
        const CampoImportado c = ConverteCampoImportado(formato, bruto, {QStringLiteral("11"), 18, {}, 360, 25});
        QCOMPARE(c.dominio, dominio);
        QCOMPARE(c.textoDominio, texto);
    }

    // At position 71, records 15 and 25 narrow with age: 17 at 310 and 320, 21 at 330 and 340. At
    // 350, at other positions and on other records, the 23 passed in comes back.
    void larguraPorVersao_data()
    {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("largura");

        QTest::newRow("R15 310") << "15" << 71 << 310 << 17;
        QTest::newRow("R25 320") << "25" << 71 << 320 << 17;
        QTest::newRow("R15 330") << "15" << 71 << 330 << 21;
        QTest::newRow("R25 340") << "25" << 71 << 340 << 21;
        QTest::newRow("R15 350") << "15" << 71 << 350 << 23;
        QTest::newRow("R15 outra posição") << "15" << 94 << 310 << 23;
        QTest::newRow("R12 310") << "12" << 71 << 310 << 23;
    }

    void larguraPorVersao()
    {
        QFETCH(QString, ficha);
        QFETCH(int, posicao);
        QFETCH(int, versao);
        QFETCH(int, largura);
        // The third argument, 23, is the width returned whenever no version rule shortens the
        // field.
        QCOMPARE(LarguraCampo(ficha, posicao, 23, versao), largura);
    }
};

// Only conversion functions run, so no application object is created.
QTEST_APPLESS_MAIN(TstFormatosImportacao)
#include "tst_formatosimportacao.moc"
