/*
 * Table-driven Qt tests for the RegrasDadosIniciais rules, which decide for a stored DadosIniciais
 * row which boxes and lists are ticked, enabled, shown and restricted. Each case is a compact text
 * row that monta parses into a DadosIniciais. Carrega then runs on it, and a change case also
 * routes one event through aplica to the matching Muda function. The result is read back one field
 * at a time as a short string from the descreve overloads, and change cases also compare the
 * message codes the event returned.
 */
#include "RegrasDadosIniciais.h"

#include <QtTest>

namespace {

// Boxes: marked, "on"/"off", and "hidden" when not shown.
QString descreve(const CaixaDadosIniciais& c)
{
    // A box reads as its tick, then " on" or " off", with " hidden" added only when not visible. A
    // hidden, disabled, unticked box therefore gives "0 off hidden".
    return QString(c.marcada ? "1" : "0") + (c.habilitada ? " on" : " off") + (c.visivel ? "" : " hidden");
}

// Lists: value, "on"/"off", then "only a,b" or "except a,b" when restricted.
QString descreve(const ListaDadosIniciais& l)
{
    // An empty value still gets its suffix, so a blank enabled list reads " on" with a leading
    // space.
    QString s = l.valor + (l.habilitada ? " on" : " off");
    // When both restrictions are set only somente is shown, because exceto is checked only when
    // somente is empty. For example, value "9", disabled, with somente {"9"} gives "9 off only 9".
    if (!l.oferta.somente.isEmpty())
        s += " only " + l.oferta.somente.join(',');
    else if (!l.oferta.exceto.isEmpty())
        s += " except " + l.oferta.exceto.join(',');
    return s;
}

QString descreve(const DadosIniciais& d, const QString& campo)
{
    // The lambdas capture d by reference and the hash lives only for this call, so each lookup
    // reads d as it is now.
    const QHash<QString, std::function<QString()>> campos = {
        {"INA", [&] { return descreve(d.inativa); }},
        {"SN", [&] { return descreve(d.optanteSN); }},
        {"BAL", [&] { return descreve(d.balancoSuspensao); }},
        {"SCP", [&] { return descreve(d.scp); }},
        {"CPRB", [&] { return descreve(d.optanteCPRB); }},
        {"Q", [&] { return descreve(d.qualificacao); }},
        {"F", [&] { return descreve(d.formaTributacao); }},
        {"S", [&] { return descreve(d.situacaoMes); }},
        {"MP", [&] { return descreve(d.opcaoMP); }},
        {"VM", [&] { return descreve(d.variacoes); }},
        {"PIS", [&] { return descreve(d.regimePisCofins); }},
    };
    // QHash::value returns an empty std::function for a key that is not in the table, and calling
    // it throws std::bad_function_call, so a misspelt field name cannot pass as an empty string.
    return campos.value(campo)();
}

// "2016-03 d15 Q09 F1 S2 VM1 MP0 PIS2 SN INA CPRB SCP BAL": the stored row.
DadosIniciais monta(const QString& texto)
{
    // Fields with no token in the text keep whatever default construction gives them.
    DadosIniciais d;
    // Tokens are split on spaces with empty parts dropped and tried against the branches in order.
    // A token that matches none is ignored.
    for (const QString& parte : texto.split(' ', Qt::SkipEmptyParts)) {
        // Only the date token contains a dash. "2016-03" gives ano 2016 from the first four
        // characters and mes 3 from the two characters after the dash.
        if (parte.contains('-')) {
            d.ano = parte.left(4).toInt();
            d.mes = parte.mid(5, 2).toInt();
        } else if (parte.startsWith('d')) {
            // The day stays text, so d01 stores "01" with its zero.
            d.diaInicial = parte.mid(1);
        } else if (parte.startsWith("Q")) {
            d.qualificacao.valor = parte.mid(1);
        } else if (parte.startsWith("F")) {
            d.formaTributacao.valor = parte.mid(1);
        } else if (parte.startsWith("S") && parte != "SN" && parte != "SCP") {
            // SN and SCP also start with S and are excluded from this branch. Without that, SN
            // would set the situation to "N" instead of ticking its box.
            d.situacaoMes.valor = parte.mid(1);
        } else if (parte.startsWith("VM")) {
            // VM, MP and PIS prefixes are two or three letters long, so the value is taken after
            // them: "VM1" gives "1" and "PIS2" gives "2".
            d.variacoes.valor = parte.mid(2);
        } else if (parte.startsWith("MP")) {
            d.opcaoMP.valor = parte.mid(2);
        } else if (parte.startsWith("PIS")) {
            d.regimePisCofins.valor = parte.mid(3);
        } else if (parte == "SN") {
            // Box tokens only tick. Enabled and visible are left for Carrega to set.
            d.optanteSN.marcada = true;
        } else if (parte == "INA") {
            d.inativa.marcada = true;
        } else if (parte == "CPRB") {
            d.optanteCPRB.marcada = true;
        } else if (parte == "SCP") {
            d.scp.marcada = true;
        } else if (parte == "BAL") {
            d.balancoSuspensao.marcada = true;
        }
    }
    return d;
}

// Returns the message codes that the called rule produced, so a row can compare them with its
// expected list.
QStringList aplica(DadosIniciais& d, const QString& evento, const QString& valor)
{
    namespace R = RegrasDadosIniciais;
    // A box is ticked only by the exact text "1"; "0" or any other text unticks it.
    const bool marca = valor == "1";
    if (evento == "SN")
        return R::MudaOptanteSN(d, marca);
    if (evento == "INA")
        return R::MudaInativa(d, marca);
    if (evento == "Q")
        return R::MudaQualificacao(d, valor);
    if (evento == "F")
        return R::MudaFormaTributacao(d, valor);
    if (evento == "S")
        return R::MudaSituacaoMes(d, valor);
    if (evento == "MP")
        return R::MudaOpcaoMP(d, valor);
    if (evento == "VM")
        return R::MudaVariacoes(d, valor);
    if (evento == "CPRB")
        return R::MudaOptanteCPRB(d, marca);
    if (evento == "SCP")
        return R::MudaSCP(d, marca);
    // The result of MudaDiaInicial is not used, so a start-day change always reports no messages.
    // The rows check its effect through the situation list instead.
    if (evento == "d") {
        R::MudaDiaInicial(d, valor);
        return {};
    }
    // qFatal aborts the whole run on an event name with no branch, so a mistyped data row cannot
    // pass quietly.
    qFatal("unknown event %s", qPrintable(evento));
}

} // namespace

class TstRegrasDadosIniciais : public QObject {
    Q_OBJECT

private slots:
    void carga_data()
    {
        // Each row holds the stored text, a field key known to descreve and that field's expected
        // description after Carrega.
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");

        // Inactive company in March 2016.
        const QString inativa = "2016-03 Q07 F2 S1 VM1 SN CPRB SCP INA";
        // One inactive 2016 row is reused across fields. INA stays usable, SN, SCP and the
        // criterion go off, CPRB is hidden and the form is locked at 9.
        QTest::newRow("inactive: box usable") << inativa << "INA" << "1 on";
        QTest::newRow("inactive: no simplified regime") << inativa << "SN" << "0 off";
        QTest::newRow("inactive: form 9") << inativa << "F" << "9 off only 9";
        QTest::newRow("inactive: no SCP") << inativa << "SCP" << "0 off";
        QTest::newRow("inactive: no CPRB") << inativa << "CPRB" << "0 off hidden";
        QTest::newRow("inactive: no criterion") << inativa << "VM" << "0 off";
        // The same stored tick in December 2015 loads unticked and disabled.
        QTest::newRow("inactive box before 2016") << "2015-12 INA" << "INA" << "0 off";

        // These rows fix the edges of the SN window: usable from December 2015 through September
        // 2021, disabled the month before and the month after. A stored tick in November 2015 is
        // cleared on load.
        QTest::newRow("simplified regime in December 2015") << "2015-12" << "SN" << "0 on";
        QTest::newRow("no simplified regime in November 2015") << "2015-11 SN" << "SN" << "0 off";
        QTest::newRow("simplified regime until September 2021") << "2021-09" << "SN" << "0 on";
        QTest::newRow("no simplified regime in October 2021") << "2021-10" << "SN" << "0 off";
        QTest::newRow("no simplified regime in 2022") << "2022-01" << "SN" << "0 off";

        const QString simples = "2016-05 Q01 F2 S3 SN";
        // With SN ticked, qualification and form are locked to single values and CPRB is ticked
        // but locked. Situations 2 and 3 leave the list, so the stored 3 resets to 0.
        QTest::newRow("simplified: qualification 07") << simples << "Q" << "07 off only 07";
        QTest::newRow("simplified: form 9") << simples << "F" << "9 off only 9";
        QTest::newRow("simplified: CPRB ticked") << simples << "CPRB" << "1 off";
        QTest::newRow("simplified: situation without 2 and 3") << simples << "S" << "0 on except 2,3";
        QTest::newRow("simplified: no criterion") << simples << "VM" << "0 off";

        // Blank values are filled on load: qualification becomes 07 and, with 07, form becomes 1.
        // A stored form 2 is kept, and forms 8 and 9 are excluded either way.
        QTest::newRow("blank qualification is 07") << "2016-03" << "Q" << "07 on";
        QTest::newRow("blank form is 1") << "2016-03 Q07" << "F" << "1 on except 8,9";
        QTest::newRow("stored form kept") << "2016-03 Q07 F2" << "F" << "2 on except 8,9";

        const QString publico = "2016-03 Q10 F2";
        // Qualification 10 locks the form at 8 and switches SCP, CPRB and the PIS regime off,
        // clearing a stored PIS1 to 0.
        QTest::newRow("public body: form 8") << publico << "F" << "8 off only 8";
        QTest::newRow("public body: no SCP") << publico << "SCP" << "0 off";
        QTest::newRow("public body: no CPRB") << publico << "CPRB" << "0 off hidden";
        QTest::newRow("public body: no PIS regime") << publico + " PIS1" << "PIS" << "0 off";

        // Start day, qualification and form together shape the situation list. From the 15th with
        // Q09 F5 only 1 is offered and locked. From the 15th with F1, or over the whole month with
        // F4, situation 2 is excluded and a stored 2 resets to 0. Before 2011 the list is disabled
        // but keeps its value.
        QTest::newRow("period from 15 with exempt entity") << "2016-03 d15 Q09 F5 S2" << "S" << "1 off only 1";
        QTest::newRow("period from 15: situation 2 refused") << "2016-03 d15 Q07 F1 S2" << "S" << "0 on except 2";
        QTest::newRow("whole month: any situation") << "2016-03 Q07 F1 S2" << "S" << "2 on";
        QTest::newRow("whole month, immune: situation 2 refused") << "2016-03 Q07 F4 S2" << "S" << "0 on except 2";
        QTest::newRow("situation disabled before 2011") << "2010-06 Q07 F1 S2" << "S" << "2 off";

        // The MP option is open with its value kept in August and December 2014. In September 2014
        // it stays only with situation 1, and it is off in July 2014 and in 2015.
        QTest::newRow("2014 option in August") << "2014-08 Q07 F1" << "MP" << "0 on";
        QTest::newRow("2014 option in December keeps value") << "2014-12 Q07 F1 MP3" << "MP" << "3 on";
        QTest::newRow("2014 option: September not informed") << "2014-09 Q07 F1 S0 MP1" << "MP" << "0 off";
        QTest::newRow("2014 option: September started") << "2014-09 Q07 F1 S1 MP1" << "MP" << "1 on";
        QTest::newRow("2014 option: September criterion changed") << "2014-09 Q07 F1 S4 MP1" << "MP" << "0 off";
        QTest::newRow("2014 option: July") << "2014-07 Q07 F1 S1 MP1" << "MP" << "0 off";
        QTest::newRow("2014 option: 2015") << "2015-08 Q07 F1 MP1" << "MP" << "0 off";

        // In January a criterion of 0 becomes 4 while 2 is kept, with 0, 3 and 5 excluded.
        // Situation 4 narrows the list to 3, 4 and 5, turning 2 into 4 but keeping 5. Situation 0,
        // or a blank one, turns the list off at 0.
        QTest::newRow("criterion in January") << "2016-01 Q07 F1 VM0" << "VM" << "4 on except 0,3,5";
        QTest::newRow("criterion kept in January") << "2016-01 Q07 F1 VM2" << "VM" << "2 on except 0,3,5";
        QTest::newRow("criterion with situation 4") << "2016-03 Q07 F1 S4 VM2" << "VM" << "4 on only 3,4,5";
        QTest::newRow("criterion 5 kept with situation 4") << "2016-03 Q07 F1 S4 VM5" << "VM" << "5 on only 3,4,5";
        QTest::newRow("criterion not informed") << "2016-03 Q07 F1 S0 VM2" << "VM" << "0 off";
        QTest::newRow("blank situation reads as not informed") << "2016-03 Q07 F1 VM2" << "VM" << "0 off";

        // The PIS regime survives only with Q07 F1 here; form 2 or qualification 01 switches it
        // off and clears it.
        QTest::newRow("PIS regime applies") << "2016-03 Q07 F1 PIS2" << "PIS" << "2 on";
        QTest::newRow("PIS regime: presumed profit") << "2016-03 Q07 F2 PIS2" << "PIS" << "0 off";
        QTest::newRow("PIS regime: bank") << "2016-03 Q01 F1 PIS2" << "PIS" << "0 off";

        // The suspension balance tick survives only with form 1; with form 2 it is cleared and
        // disabled.
        QTest::newRow("suspension balance on annual real profit") << "2016-03 Q07 F1 BAL" << "BAL" << "1 on";
        QTest::newRow("no suspension balance on presumed profit") << "2016-03 Q07 F2 BAL" << "BAL" << "0 off";
    }
    void carga()
    {
        QFETCH(QString, linha);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        // Carrega runs once on the parsed row, and only the requested field is compared, so each
        // row checks one field alone.
        DadosIniciais d = monta(linha);
        RegrasDadosIniciais::Carrega(d);
        QCOMPARE(descreve(d, campo), esperado);
    }

    void mudanca_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("valor");
        // The expected codes are compared as a whole list, so both order and count matter.
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");

        // Ticking SN after load returns one message code and locks the qualification at 07, as the
        // load rows do. Unticking it clears CPRB and frees the form.
        QTest::newRow("ticking SN") << "2016-03 Q01 F2 S3" << "SN" << "1" << QStringList{"000960"} << "Q"
                                    << "07 off only 07";
        QTest::newRow("unticking SN clears CPRB") << "2016-03 SN" << "SN" << "0" << QStringList{} << "CPRB"
                                                  << "0 on";
        QTest::newRow("unticking SN frees the form") << "2016-03 SN" << "SN" << "0" << QStringList{} << "F"
                                                     << "1 on except 8,9";
        // Ticking INA returns one message code, turns SN off and hides CPRB. Unticking it reopens
        // the form list.
        QTest::newRow("ticking INA turns SN off") << "2016-03 SN" << "INA" << "1" << QStringList{"000970"} << "SN"
                                                  << "0 off";
        QTest::newRow("ticking INA hides CPRB") << "2016-03 Q07 F1" << "INA" << "1" << QStringList{"000970"}
                                                << "CPRB" << "0 off hidden";
        QTest::newRow("unticking INA") << "2016-03 INA" << "INA" << "0" << QStringList{} << "F" << "1 on except 8,9";
        // Qualification 12 returns a message and leaves the PIS list enabled but blank, which
        // descreve renders as " on".
        QTest::newRow("qualification 12") << "2016-03 Q07 F1" << "Q" << "12" << QStringList{"000865"} << "PIS"
                                          << " on";
        QTest::newRow("qualification 10") << "2016-03 Q07 F1" << "Q" << "10" << QStringList{} << "F"
                                          << "8 off only 8";
        // Going from qualification 10 back to 07 moves the form from 8 to 1 and reopens it.
        QTest::newRow("qualification 10 then 07") << "2016-03 Q10" << "Q" << "07" << QStringList{} << "F"
                                                  << "1 on except 8,9";
        QTest::newRow("form 2 drops suspension balance") << "2016-03 Q07 F1 BAL" << "F" << "2" << QStringList{}
                                                         << "BAL" << "0 off";
        // Situation 1 keeps the default criterion 4 with 0, 3 and 5 excluded, and situation 4
        // narrows it to 3, 4 and 5. Choosing the situation already stored returns no message.
        QTest::newRow("situation 1 on a whole month") << "2016-03 Q07 F1 S0" << "S" << "1"
                                                      << QStringList{"000866"} << "VM" << "4 on except 0,3,5";
        QTest::newRow("situation 4 from the 10th") << "2016-03 d10 Q07 F1 S0" << "S" << "4"
                                                   << QStringList{"000868"} << "VM" << "4 on only 3,4,5";
        QTest::newRow("situation chosen again") << "2016-03 d10 Q07 F1 S4" << "S" << "4" << QStringList{} << "S"
                                                << "4 on except 2";
        // In October 2014, setting the situation to 0 also switches the MP option off at 0.
        QTest::newRow("situation 0 in October 2014") << "2014-10 Q07 F1 S1 MP2" << "S" << "0" << QStringList{}
                                                     << "MP" << "0 off";
        // Option 1 in August and option 3 in December each return a message code, while option 4
        // in December returns none.
        QTest::newRow("2014 option in August") << "2014-08 Q07 F1" << "MP" << "1" << QStringList{"001032"}
                                               << "MP" << "1 on";
        QTest::newRow("2014 option in December") << "2014-12 Q07 F1" << "MP" << "3" << QStringList{"001031"}
                                                 << "MP" << "3 on";
        QTest::newRow("2014 option 4 in December") << "2014-12 Q07 F1" << "MP" << "4" << QStringList{} << "MP"
                                                   << "4 on";
        QTest::newRow("criterion 2") << "2016-03 Q07 F1 S1 VM4" << "VM" << "2" << QStringList{"001029"} << "VM"
                                     << "2 on except 0,3,5";
        QTest::newRow("criterion 3") << "2016-03 Q07 F1 S4 VM4" << "VM" << "3" << QStringList{"001030"} << "VM"
                                     << "3 on only 3,4,5";
        QTest::newRow("CPRB ticked") << "2016-03 Q07 F1" << "CPRB" << "1" << QStringList{"000961"} << "CPRB"
                                     << "1 on";
        QTest::newRow("SCP ticked") << "2016-03 Q07 F1" << "SCP" << "1" << QStringList{"000940"} << "SCP" << "1 on";
        // A start-day change rebuilds the situation list. From the 15th with Q09 F5 it locks at 1,
        // and back on 01 it reopens with 2 and 3 excluded.
        QTest::newRow("period from 15, exempt entity") << "2016-03 Q09 F5 S2" << "d" << "15" << QStringList{}
                                                       << "S" << "1 off only 1";
        QTest::newRow("period back to the 1st") << "2016-03 d15 Q09 F5" << "d" << "01" << QStringList{} << "S"
                                                << "1 on except 2,3";
    }
    void mudanca()
    {
        QFETCH(QString, linha);
        QFETCH(QString, evento);
        QFETCH(QString, valor);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        DadosIniciais d = monta(linha);
        // Carrega runs before aplica, so the event acts on loaded state rather than on the raw
        // parsed row.
        RegrasDadosIniciais::Carrega(d);
        QCOMPARE(aplica(d, evento, valor), mensagens);
        QCOMPARE(descreve(d, campo), esperado);
    }
};

QTEST_APPLESS_MAIN(TstRegrasDadosIniciais)
#include "tst_regras_dados_iniciais.moc"
