/*
 * Checks the validation rules for credit entries against a fixture database. Each test creates a
 * debt through FixturaDebitos and wraps it in a ContextoCredito. It then passes a filled
 * DarfCredito, SuspensaoCredito or compensation record to the matching Critica function. A
 * ResultadoCritica holds at most one falha (a code or literal text, a field and arguments) plus a
 * list of avisos. The local helpers reduce these to a failure string and a list of warning codes,
 * so data tables can state each expectation as plain strings. The baseline builders produce
 * records that are accepted, and each row changes one field to trigger one rule.
 */
#include "CriticasCampo.h"
#include "CriticasCredito.h"
#include "FixturaDebitos.h"
#include "RegrasFichaCredito.h"

// Lets DarfCredito be stored in QTest data columns for the pagamento table.
Q_DECLARE_METATYPE(DarfCredito)

namespace {

// Used as the CPF/CNPJ of the baseline DARF and deposit records, and as the declarant argument of
// the process checks.
const QString Declarante = QStringLiteral("11222333000181");
const QString ProcessoCNJ = QStringLiteral("00012346920164036100");
const QString Processo17 = QStringLiteral("11080000001201601");
// The compensation table makes this fail with 001680 by replacing its last character with '0'.
const QString DComp = QStringLiteral("123456789015061613000189");

// Returns an empty string when accepted. On failure it returns the code, or the literal text when
// the failure has no code, which is why some rows expect a full sentence instead of a number.
QString resultado(const ResultadoCritica& r)
{
    if (!r.falha)
        return {};
    return r.falha->codigo.isEmpty() ? r.falha->literal : r.falha->codigo;
}

// Keeps the warning codes in order, so rows compare the whole list at once.
QStringList avisos(const ResultadoCritica& r)
{
    QStringList c;
    for (const Aviso& a : r.avisos)
        c << a.codigo;
    return c;
}

// A DARF of 100,00 applied in full, paid by the declarant.
DarfCredito darf(const QString& codigo)
{
    DarfCredito p;
    p.periodo = QStringLiteral("30062016");
    p.cpfcnpj = Declarante;
    p.codigo = codigo;
    p.vencimento = QStringLiteral("29072016");
    // Principal and valor are equal. Raising valor to 100,01 gives 001630 on a debt and 002790 on
    // a quota.
    p.principal = reais("100,00");
    p.valor = reais("100,00");
    return p;
}

SuspensaoCredito deposito(const QString& codigo)
{
    SuspensaoCredito s;
    s.valor = reais("100,00");
    s.motivo = QStringLiteral("02");
    s.processo = ProcessoCNJ;
    s.vara = QStringLiteral("3");
    s.municipio = QStringLiteral("São Paulo");
    s.uf = QStringLiteral("SP");
    s.comDeposito = true;
    // suspensao() changes this number's last character to '3' and expects 001936, so the content
    // is checked, not just the length.
    s.deposito = QStringLiteral("1234567890123452");
    s.periodo = QStringLiteral("30062016");
    s.cpfcnpj = Declarante;
    s.codigo = codigo;
    s.vencimento = QStringLiteral("29072016");
    s.principal = reais("100,00");
    return s;
}

} // namespace

class TstCriticasCredito : public QObject {
    Q_OBJECT

    ContextoCredito contexto(FixturaDebitos& f, const QString& grupo, const QString& codigo,
                             const QString& estabelecimento = {}, const QString& incorporacao = {}, int scp = 0)
    {
        // Builds the debt from group and code with optional estabelecimento, incorporacao and scp.
        // It then reads the stored row back through f.registro, so the context sees what the
        // database holds.
        FixturaDebitos::Debito d(grupo, codigo);
        d.estabelecimento = estabelecimento;
        d.incorporacao = incorporacao;
        d.scp = scp;
        return ContextoCredito{f.banco(), f.declaracao, f.registro(f.debito(d)), false, true};
    }

private slots:
    // grupo and debito build the debt; esperado is the resultado string; campo is the failing
    // field, empty when accepted; notas lists the expected warnings. Each row departs from darf()
    // in one way.
    void pagamento_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<DarfCredito>("p");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("notas");

        const QStringList nenhuma;
        QTest::newRow("aceito") << "07" << "217201" << darf("2172") << "" << "" << nenhuma;
        DarfCredito p = darf("2172");
        p.periodo.clear();
        QTest::newRow("sem período") << "07" << "217201" << p << "001550" << CampoCredito::Periodo << nenhuma;
        p = darf("2172");
        p.cpfcnpj.clear();
        QTest::newRow("sem CNPJ") << "07" << "217201" << p << "001290" << CampoCredito::CPFCNPJ << nenhuma;
        // A DARF code from another group fails 001570 on Receita before any per-code rule runs.
        QTest::newRow("código de outro grupo") << "07" << "217201" << darf("2362") << "001570" << CampoCredito::Receita
                                               << nenhuma;
        QTest::newRow("9438 na CIDE") << "09" << "874101" << darf("9438") << "001572" << CampoCredito::Receita
                                      << nenhuma;
        // Code 4028 requires a reference. "12343" is accepted and "12345" fails 001585, so the
        // reference's digits are validated, not just its presence.
        QTest::newRow("4028 sem referência") << "04" << "402801" << darf("4028") << "001585"
                                             << CampoCredito::Referencia << nenhuma;
        p = darf("4028");
        p.referencia = "12343";
        QTest::newRow("4028 com referência") << "04" << "402801" << p << "" << "" << nenhuma;
        p.referencia = "12345";
        QTest::newRow("4028 com dígito errado") << "04" << "402801" << p << "001585" << CampoCredito::Referencia
                                                << nenhuma;
        p.referencia = "12343";
        // A valid 4028 DARF on a debt of another code, and a debt 402801 paid with another code,
        // both fail 001600 on Receita.
        QTest::newRow("4028 em outro débito") << "04" << "115001" << p << "001600" << CampoCredito::Receita << nenhuma;
        QTest::newRow("débito 4028 com outro código") << "04" << "402801" << darf("1150") << "001600"
                                                      << CampoCredito::Receita << nenhuma;
        // Code 9004 fails on debt 208901 but is accepted on 022001.
        QTest::newRow("9004 fora da estimativa") << "01" << "208901" << darf("9004") << "001600"
                                                 << CampoCredito::Receita << nenhuma;
        QTest::newRow("9004 no lucro real trimestral") << "01" << "022001" << darf("9004") << "" << "" << nenhuma;
        QTest::newRow("2362 em outro débito") << "01" << "231901" << darf("2362") << "001600" << CampoCredito::Receita
                                              << nenhuma;
        QTest::newRow("7429, depósito judicial") << "01" << "236201" << darf("7429") << "001605"
                                                 << CampoCredito::Receita << nenhuma;
        p = darf("2172");
        p.vencimento.clear();
        QTest::newRow("sem vencimento") << "07" << "217201" << p << "001610" << CampoCredito::Vencimento << nenhuma;
        p = darf("2172");
        p.principal = Moeda();
        p.valor = Moeda();
        // A zero DARF fails on Principal with 001620.
        QTest::newRow("DARF zerado") << "07" << "217201" << p << "001620" << CampoCredito::Principal << nenhuma;
        p = darf("2172");
        p.valor = reais("100,01");
        // The over-value failure names the Va_Pago_Debito column as its field, not a CampoCredito
        // constant.
        QTest::newRow("valor acima do DARF") << "07" << "217201" << p << "001630" << "Va_Pago_Debito" << nenhuma;
        p = darf("2172");
        p.cpfcnpj = "99888777000100";
        QTest::newRow("outra raiz") << "07" << "217201" << p << "001285" << CampoCredito::CPFCNPJ << nenhuma;
        p = darf("2172");
        p.cpfcnpj = "11222333000262";
        // The DARF CNPJ differs from the declarant's only after its first eight digits and is
        // accepted; the row above, with different leading digits, fails 001285.
        QTest::newRow("filial da mesma raiz") << "07" << "217201" << p << "" << "" << nenhuma;
        // These two failures carry literal text instead of a code. pagamento() gives these debts
        // branch 000262 or incorporation 000343, while the DARF keeps the declarant CNPJ.
        QTest::newRow("IPI: CNPJ do estabelecimento") << "03" << "066801" << darf("0668")
                                                      << "CNPJ do DARF diferente do CNPJ do Estabelecimento."
                                                      << CampoCredito::CPFCNPJ << nenhuma;
        QTest::newRow("RET: CNPJ da incorporação") << "10" << "409501" << darf("4095")
                                                   << "CNPJ do DARF diferente do CNPJ da Incorporação."
                                                   << CampoCredito::CPFCNPJ << nenhuma;
        p = darf("2172");
        p.valor = Moeda();
        // Applying nothing to the debt is still accepted, but with warning 001640. Code 3317 on
        // debt 236201 is accepted with warning 001602.
        QTest::newRow("nada aplicado ao débito") << "07" << "217201" << p << "" << "" << QStringList{"001640"};
        QTest::newRow("3317 em outro débito do IRPJ") << "01" << "236201" << darf("3317") << "" << ""
                                                      << QStringList{"001602"};
    }
    // QTEST compares each value with the named column of the current row. For 001600 failures, the
    // failure's second argument must be the DARF code.
    void pagamento()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, debito);
        QFETCH(DarfCredito, p);
        FixturaDebitos f;
        // The IPI debt is of the branch 0002; the RET one of branch 0003 (SCP 2).
        const ContextoCredito c =
            contexto(f, grupo, debito, grupo == "03" ? "000262" : "", grupo == "10" ? "000343" : "", grupo == "10" ? 2 : 0);
        const ResultadoCritica r = CriticaPagamentoDarf(c, p);
        QTEST(resultado(r), "esperado");
        QTEST(r.falha ? r.falha->campo : QString(), "campo");
        QTEST(avisos(r), "notas");
        if (r.falha && r.falha->codigo == "001600")
            QCOMPARE(r.falha->argumentos.value(1), p.codigo);
    }

    // The accepted counterparts: an IPI DARF bearing the debt's branch 000262, and an
    // incorporation DARF bearing the stored 14-digit CNPJ with scp 1.
    void pagamentoNoEstabelecimentoENaIncorporacao()
    {
        FixturaDebitos f;
        DarfCredito p = darf("0668");
        p.cpfcnpj = "11222333000262";
        QVERIFY(CriticaPagamentoDarf(contexto(f, "03", "066801", "000262"), p).aceito());
        p = darf("1068");
        p.cpfcnpj = "99888777000100";
        QVERIFY(CriticaPagamentoDarf(contexto(f, "10", "106802", {}, "99888777000100", 1), p).aceito());
    }

    // The DARF bears the whole incorporation CNPJ, whichever length the debt stores.
    void pagamentoNaIncorporacao_data()
    {
        // guardado is the incorporation as stored: six digits or fourteen. With either scp kind,
        // six digits such as 000262 match a DARF of 11222333000262. A DARF with other digits fails
        // with the literal incorporation text.
        QTest::addColumn<int>("scp");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("cnpjDarf");
        QTest::addColumn<QString>("esperado");
        const QString outra = QStringLiteral("CNPJ do DARF diferente do CNPJ da Incorporação.");
        QTest::newRow("tipo 2, 6 dígitos") << 2 << "000262" << "11222333000262" << "";
        QTest::newRow("tipo 2, 14 dígitos da raiz") << 2 << "11222333000262" << "11222333000262" << "";
        QTest::newRow("tipo 2, outra filial") << 2 << "000262" << "11222333000343" << outra;
        QTest::newRow("tipo 1, 14 dígitos") << 1 << "99888777000100" << "99888777000100" << "";
        QTest::newRow("tipo 1, 6 dígitos") << 1 << "000262" << "11222333000262" << "";
        QTest::newRow("tipo 1, outro CNPJ") << 1 << "99888777000100" << "11222333000262" << outra;
    }
    void pagamentoNaIncorporacao()
    {
        QFETCH(int, scp);
        QFETCH(QString, guardado);
        QFETCH(QString, cnpjDarf);
        FixturaDebitos f;
        DarfCredito p = darf("4095");
        p.cpfcnpj = cnpjDarf;
        QTEST(resultado(CriticaPagamentoDarf(contexto(f, "10", "409501", {}, guardado, scp), p)), "esperado");
    }

    // Empty and the declarant's CNPJ are accepted. An 11-digit number, and a 14-digit number that
    // differs from the declarant's only in its last digit, both fail 000020.
    void cnpjDoPagamentoNaoAceitaCPF()
    {
        QVERIFY(CriticaCNPJDarf({}).aceito());
        QVERIFY(CriticaCNPJDarf(Declarante).aceito());
        QCOMPARE(resultado(CriticaCNPJDarf("11144477735")), QStringLiteral("000020"));
        QCOMPARE(resultado(CriticaCNPJDarf("11222333000182")), QStringLiteral("000020"));
    }

    // On a quota, a value above the DARF fails 002790 instead of 001630. A zero value is accepted
    // with warning 002760 in Estilo::Critico, where a debt gives 001640.
    void pagamentoNaQuota()
    {
        FixturaDebitos f;
        ContextoCredito c = contexto(f, "07", "217201");
        c.quota = true;
        DarfCredito p = darf("2172");
        p.valor = reais("100,01");
        QCOMPARE(resultado(CriticaPagamentoDarf(c, p)), QStringLiteral("002790"));
        p.valor = Moeda();
        const ResultadoCritica r = CriticaPagamentoDarf(c, p);
        QVERIFY(r.aceito());
        QCOMPARE(avisos(r), QStringList{"002760"});
        QCOMPARE(r.avisos[0].estilo, Estilo::Critico);
    }

    // Expected deposit codes per debt. "" means accepted; 001770 and 001765 are the two refusals
    // seen. In group 13, 1661 and 2985 accept 8047, but debt 230001 refuses 8047 while accepting
    // other group codes.
    void depositoPorGrupo_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("IRPJ 7429") << "01" << "236201" << "7429" << "";
        QTest::newRow("IRPJ 2362") << "01" << "236201" << "2362" << "001770";
        QTest::newRow("IRPJ com código do IRRF") << "01" << "236201" << "7431" << "001765";
        QTest::newRow("PIS 0868") << "06" << "192101" << "0868" << "";
        QTest::newRow("PIS 1921") << "06" << "192101" << "1921" << "001770";
        QTest::newRow("COFINS 1994") << "07" << "217201" << "1994" << "";
        QTest::newRow("CIDE 8047") << "09" << "874101" << "8047" << "";
        QTest::newRow("previdenciária 1661 com 3300") << "13" << "166101" << "3300" << "";
        QTest::newRow("previdenciária 1661 com 2300") << "13" << "166101" << "2300" << "001770";
        QTest::newRow("previdenciária 2985 com 2300") << "13" << "298501" << "2300" << "";
        QTest::newRow("previdenciária 1808 com 1661") << "13" << "180801" << "1661" << "001770";
        QTest::newRow("previdenciária 2991 com 2300") << "13" << "299101" << "2300" << "";
        QTest::newRow("previdenciária 2985 com 1661") << "13" << "298504" << "1661" << "001770";
        QTest::newRow("outra previdenciária: qualquer código do grupo") << "13" << "230001" << "1661" << "";
        QTest::newRow("outra previdenciária com 8047") << "13" << "230001" << "8047" << "001765";
        QTest::newRow("previdenciária 1661 com 8047") << "13" << "166101" << "8047" << "";
        QTest::newRow("previdenciária 2985 com 8047") << "13" << "298501" << "8047" << "";
        // Groups 10 to 12 have no deposit code of their own in TRIBUTO.
        QTest::newRow("RET 7429") << "10" << "409501" << "7429" << "";
        QTest::newRow("RET 7460") << "10" << "409501" << "7460" << "";
        QTest::newRow("RET 7485") << "10" << "409501" << "7485" << "";
        QTest::newRow("RET 7498") << "10" << "409501" << "7498" << "";
        QTest::newRow("RET 8047") << "10" << "409501" << "8047" << "";
        QTest::newRow("RET com código do IRRF") << "10" << "409501" << "7431" << "001765";
        QTest::newRow("RET 4095") << "10" << "409501" << "4095" << "001770";
        QTest::newRow("CSRF 7460") << "11" << "595201" << "7460" << "";
        QTest::newRow("CSRF 8047") << "11" << "595201" << "8047" << "";
        QTest::newRow("CSRF 7429") << "11" << "595201" << "7429" << "001765";
        QTest::newRow("CSRF 5952") << "11" << "595201" << "5952" << "001770";
        QTest::newRow("COSIRF 7485") << "12" << "614701" << "7485" << "";
        QTest::newRow("COSIRF 7429") << "12" << "614701" << "7429" << "";
        QTest::newRow("COSIRF 7512") << "12" << "614701" << "7512" << "001765";
    }
    void depositoPorGrupo()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, debito);
        QFETCH(QString, codigo);
        FixturaDebitos f;
        // Each row builds a debt of its group and validates the baseline deposit with only the
        // code changed.
        QTEST(resultado(CriticaSuspensao(contexto(f, grupo, debito), deposito(codigo))), "esperado");
    }

    // Motivo "07" with no process is accepted. A process shortened by one character fails 001934,
    // and uf "XX" fails 001180. A bad deposit number fails 001936 but is accepted once comDeposito
    // is false, so the number is checked only when a deposit is declared. A zero value fails
    // 001900.
    void suspensao()
    {
        FixturaDebitos f;
        const ContextoCredito c = contexto(f, "01", "236201");
        SuspensaoCredito s = deposito("7429");
        s.motivo = "07";
        s.processo.clear();
        QVERIFY(CriticaSuspensao(c, s).aceito());
        s = deposito("7429");
        s.processo.chop(1);
        QCOMPARE(resultado(CriticaSuspensao(c, s)), QStringLiteral("001934"));
        s = deposito("7429");
        s.uf = "XX";
        QCOMPARE(resultado(CriticaSuspensao(c, s)), QStringLiteral("001180"));
        s = deposito("7429");
        s.deposito.replace(15, 1, '3');
        QCOMPARE(resultado(CriticaSuspensao(c, s)), QStringLiteral("001936"));
        s.comDeposito = false;
        QVERIFY(CriticaSuspensao(c, s).aceito());
        s = deposito("7429");
        s.valor = Moeda();
        QCOMPARE(resultado(CriticaSuspensao(c, s)), QStringLiteral("001900"));
    }

    // With tipo "0", a missing process fails 001790. Tipo "3" needs a DComp number (001760) that
    // is valid (001680) and a nonzero value (002205). Tipo "1" accepts a 17-character process with
    // warning 001730, and 16 characters fail 001941.
    void compensacao_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("processo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QStringList>("notas");
        QTest::newRow("sem processo") << "0" << "" << "10,00" << "001790" << QStringList();
        QTest::newRow("DComp sem número") << "3" << "" << "10,00" << "001760" << QStringList();
        QTest::newRow("DComp inválida") << "3" << QString(DComp).replace(23, 1, '0') << "10,00" << "001680"
                                        << QStringList();
        QTest::newRow("DComp aceita") << "3" << DComp << "10,00" << "" << QStringList();
        QTest::newRow("DComp sem valor") << "3" << DComp << "0" << "002205" << QStringList();
        QTest::newRow("processo administrativo") << "1" << Processo17 << "10,00" << "" << QStringList{"001730"};
        QTest::newRow("processo de tamanho errado") << "1" << Processo17.left(16) << "10,00" << "001941"
                                                    << QStringList();
    }
    void compensacao()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, processo);
        QFETCH(QString, valor);
        FixturaDebitos f;
        // The record is tipo, processo and the value parsed by Moeda::deTexto and then
        // dereferenced, so every valor text in the table must parse.
        const ResultadoCritica r =
            CriticaCompensacaoPIM(contexto(f, "07", "217201"), {tipo, processo, *Moeda::deTexto(valor)});
        QTEST(resultado(r), "esperado");
        QTEST(avisos(r), "notas");
    }

    // On debt 933101, only 9438 is accepted, with a literal failure text otherwise. An excess
    // value fails 001830, and an 11-digit CPF/CNPJ fails 000020. On debt 874101, a CNPJ other than
    // the declarant's also fails 000020.
    void deducao()
    {
        FixturaDebitos f;
        const ContextoCredito cide = contexto(f, "09", "933101");
        QVERIFY(CriticaDeducaoDarf(cide, darf("9438")).aceito());
        QCOMPARE(resultado(CriticaDeducaoDarf(cide, darf("8741"))),
                 QStringLiteral("Código de Receita deve ser preenchido com 9438."));
        DarfCredito p = darf("9438");
        p.valor = reais("100,01");
        QCOMPARE(resultado(CriticaDeducaoDarf(cide, p)), QStringLiteral("001830"));
        p.cpfcnpj = "11144477735";
        QCOMPARE(resultado(CriticaDeducaoDarf(cide, p)), QStringLiteral("000020"));
        p = darf("8741");
        p.cpfcnpj = "99888777000100";
        QCOMPARE(resultado(CriticaDeducaoDarf(contexto(f, "09", "874101"), p)), QStringLiteral("000020"));
    }

    void criticasDeCampo()
    {
        FixturaDebitos f;
        // For code 1070, an empty reference is accepted when the third argument is true and fails
        // 002180 when it is false. "00000000" fails even when it is true. Code 2172 accepts an
        // empty reference.
        QVERIFY(CriticaNumeroReferencia("1070", "", true).aceito());
        QCOMPARE(resultado(CriticaNumeroReferencia("1070", "", false)), QStringLiteral("002180"));
        QVERIFY(CriticaNumeroReferencia("1070", "12345679", false).aceito());
        QCOMPARE(resultado(CriticaNumeroReferencia("1070", "00000000", true)), QStringLiteral("002180"));
        QVERIFY(CriticaNumeroReferencia("2172", "", false).aceito());

        // The sum 999999999999,99 + 0,01 yields an empty result; 1,10 + 2,20 + 3,30 yields 6,60.
        QVERIFY(!CalculaTotalDarf(reais("999999999999,99"), reais("0,01"), Moeda()));
        QCOMPARE(*CalculaTotalDarf(reais("1,10"), reais("2,20"), reais("3,30")), reais("6,60"));

        // A due date of 29052016 before the period 30062016 warns 001675 for Suspensao. With the
        // two trailing true arguments, Pagamento gives no warning. A period of 31062016 fails
        // 000040.
        const ResultadoCritica antes =
            CriticaDataCampo(TipoCredito::Suspensao, CampoCredito::Vencimento, "29052016", "30062016");
        QVERIFY(antes.aceito());
        QCOMPARE(avisos(antes), QStringList{"001675"});
        QVERIFY(CriticaDataCampo(TipoCredito::Pagamento, CampoCredito::Vencimento, "29052016", "30062016", true, true)
                    .avisos.isEmpty());
        QCOMPARE(resultado(CriticaDataCampo(TipoCredito::Pagamento, CampoCredito::Periodo, "31062016")),
                 QStringLiteral("000040"));

        // 11144477736 fails 000025 as a deposit CNPJ. 11144477735 is accepted for Deducao but
        // fails 000020 for CompensacaoComDarf.
        QCOMPARE(resultado(CriticaCPFCNPJ(TipoCredito::Suspensao, CampoCredito::CNPJDeposito, "11144477736")),
                 QStringLiteral("000025"));
        QVERIFY(CriticaCPFCNPJ(TipoCredito::Deducao, CampoCredito::CPFCNPJ, "11144477735").aceito());
        QCOMPARE(resultado(CriticaCPFCNPJ(TipoCredito::CompensacaoComDarf, CampoCredito::CPFCNPJ, "11144477735")),
                 QStringLiteral("000020"));

        // The failure code is the third argument: "0000" fails with the 001655 passed in.
        QVERIFY(CriticaCodigoReceita(f.banco(), "2172", "001650").aceito());
        QCOMPARE(resultado(CriticaCodigoReceita(f.banco(), "0000", "001655")), QStringLiteral("001655"));

        // With kind "1", a 16-character process fails 001942 and the full 17 characters are
        // accepted. A DComp gives warning 001700 only when the fourth argument is true.
        QCOMPARE(resultado(CriticaProcessoJudicial(f.banco(), TipoCredito::Parcelamento, Processo17.left(16), "1", {},
                                                   Declarante)),
                 QStringLiteral("001942"));
        QVERIFY(CriticaProcessoJudicial(f.banco(), TipoCredito::Parcelamento, Processo17, "1", {}, Declarante).aceito());
        QCOMPARE(avisos(CriticaProcessoCompensacao(DComp, "3", Declarante, true, false)), QStringList{"001700"});
        QVERIFY(CriticaProcessoCompensacao(DComp, "3", Declarante, false, false).avisos.isEmpty());
    }
    // A new payment of an incorporation debt starts from the whole CNPJ,
    // whichever length the debt holds it in.
    void cnpjInicialDaIncorporacao_data()
    {
        // gravado is the incorporation as stored. Kind 2 with six digits is completed with the
        // declarant's first eight: 000290 becomes 11222333000290. Fourteen digits, even with
        // another root, are kept as they are.
        QTest::addColumn<int>("scp");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("kind 1, whole CNPJ") << 1 << "44555666000190" << "44555666000190";
        QTest::newRow("kind 2, six digits after the root") << 2 << "000290" << "11222333000290";
        QTest::newRow("kind 2 left unconverted, another root") << 2 << "44555666000190" << "44555666000190";
    }
    void cnpjInicialDaIncorporacao()
    {
        QFETCH(int, scp);
        QFETCH(QString, gravado);
        FixturaDebitos f;
        const ContextoCredito c = contexto(f, "10", "409501", {}, gravado, scp);
        // The prepared CPF/CNPJ must carry the full value and come back with habilitado false in
        // every row.
        const CPFCNPJDarf cnpj = PreparaCPFCNPJCredito(TipoCredito::Pagamento, f.declaracao, c.debito);
        QTEST(cnpj.valor, "esperado");
        QVERIFY(!cnpj.habilitado);
    }
};

QTEST_GUILESS_MAIN(TstCriticasCredito)
#include "tst_criticascredito.moc"
