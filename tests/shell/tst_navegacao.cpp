/*
 * Tests the Navegacao functions that drive a declaration's folder tree and sheet openings. Some
 * tests need no database: they check the folders and node tables that MontaNos builds, the group
 * code tables, debt and quota labels, and the gate that PreparaAbertura puts before each sheet.
 * Others use a BancoTeste database with rows inserted by the helpers below. There they check that
 * counts from ContaDebitosGrupo and ContaDebitosTrimAnterior decide node visibility, and they
 * check which debt becomes current on a click under a group. Each test builds its own state, so no
 * test depends on another's order.
 */
#include "Banco.h"
#include "BancoTeste.h"
#include "DebitoCorrente.h"
#include "EstadoPrograma.h"
#include "Navegacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace Navegacao;

namespace {

// Only the period and the special situation are set, and every other field keeps its default; with
// the default "0", the period alone decides the folders.
RegistroDeclaracao declaracao(const QString& mofg, const QString& situacao = QStringLiteral("0"))
{
    RegistroDeclaracao d;
    d.Mofg = mofg;
    d.SituacaoEspecial = situacao;
    return d;
}

// "text:sheet" of each row, children indented by their depth.
QStringList descreve(const TabelaNos& nos)
{
    QStringList linhas;
    for (const No& no : nos) {
        int profundidade = 0;
        // Walks up the parent chain, finding each parent by its number with IndiceNo, until a root
        // with an empty pai; every pai must name a node in the same table, or the lookup fails.
        for (QString pai = no.pai; !pai.isEmpty(); pai = nos[IndiceNo(nos, pai)].pai)
            ++profundidade;
        // Two spaces per level, and "+" marks an expandable node, so a sheet two levels down under
        // IRPJ reads "    Valor do Débito:5".
        linhas << QString(profundidade * 2, ' ') + no.texto + ':' + no.ficha + (no.expansivel ? "+" : "");
    }
    return linhas;
}

// Texts of the visible nodes in the half-open range [primeiro, fim) that the Atualiza* functions
// return.
QStringList visiveis(const TabelaNos& nos, Faixa faixa)
{
    QStringList r;
    for (int i = faixa.primeiro; i < faixa.fim; ++i)
        if (nos[i].visivel)
            r << nos[i].texto;
    return r;
}

// Every call adds a declaration with the same CNPJ and period 201406, so the returned key is the
// only way to tell two of them apart; on failure qFatal ends the whole test run.
qint64 insereDeclaracao(QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    if (!q.exec("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento) "
                "VALUES ('11222333000181', '201406', '0', '00000000')"))
        qFatal("%s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

qint64 insereDebito(QSqlDatabase& banco, qint64 id, const QString& grupo, const QString& tipo)
{
    QSqlQuery q(banco);
    // The bind order is declaration, kind, group, to match the column list; the revenue code is
    // fixed for every debt.
    q.prepare("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita) VALUES (?, ?, ?, '123401')");
    q.addBindValue(id);
    q.addBindValue(tipo);
    q.addBindValue(grupo);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

} // namespace

class TstNavegacao : public QObject {
    Q_OBJECT

private slots:
    // Before June without a special situation there are three folders; June, December or situation
    // "2" add the previous-quarter folder.
    void pastas_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QStringList>("pastas");
        const QStringList tres{"Cadastro", "Débitos/Créditos", "Resumo"};
        const QStringList quatro{"Cadastro", "Débitos/Créditos", "Trimestre Anterior", "Resumo"};
        QTest::newRow("maio") << "201405" << "0" << tres;
        QTest::newRow("junho") << "201406" << "0" << quatro;
        QTest::newRow("dezembro") << "201412" << "0" << quatro;
        QTest::newRow("maio com situação especial") << "201405" << "2" << quatro;
    }
    void pastas()
    {
        QFETCH(QString, mofg);
        QFETCH(QString, situacao);
        QFETCH(QStringList, pastas);
        const RegistroDeclaracao d = declaracao(mofg, situacao);
        QCOMPARE(MontaPastas(d), pastas);
        // MontaNos returns one node table per folder, so its size must equal the folder count.
        const QVector<TabelaNos> nos = MontaNos(d, "CSRF");
        QCOMPARE(nos.size(), pastas.size());
        // The Resumo table, which is last, gets a "Trimestre Anterior" node only when that folder
        // exists: 2 nodes with four folders, 1 with three.
        QCOMPARE(nos.last().size(), pastas.size() == 4 ? 2 : 1);
        QCOMPARE(nos.last().first().texto, QStringLiteral("Débitos/Créditos"));
        QCOMPARE(nos.last().first().ficha, QStringLiteral("26"));
    }

    void cadastroEResumo()
    {
        const QVector<TabelaNos> nos = MontaNos(declaracao("201406"), "CSRF");
        QCOMPARE(descreve(nos[0]), (QStringList{"Dados Iniciais:0", "Dados Cadastrais do Estabelecimento Matriz:1",
                                                "Dados dos Responsáveis pela Pessoa Jurídica:2"}));
        // Index 3 is Resumo only because 201406 gives four folders.
        QCOMPARE(descreve(nos[3]), (QStringList{"Débitos/Créditos:26", "Trimestre Anterior:27"}));
    }

    void nosDebitosCreditos()
    {
        // With three folders, index 1 is Débitos/Créditos; the table holds 104 nodes for the 13
        // groups.
        const TabelaNos nos = MontaNos(declaracao("201405"), "CSRF")[1];
        QCOMPARE(nos.size(), 104);
        const QStringList linhas = descreve(nos);
        // Each group root has its own sheet and is expandable; its "Débito Corrente" child has no
        // sheet of its own and only groups the debt sheets.
        QCOMPARE(linhas.mid(0, 9), (QStringList{"IRPJ:4+", "  Débito Corrente:+", "    Valor do Débito:5",
                                                "    Pagamento:10", "    Compensações:7", "    Parcelamento:8",
                                                "    Suspensão:9", "    Demonstrativo do Saldo a Pagar do Débito:11",
                                                "IRRF:12+"}));
        const int cide = linhas.indexOf("CIDE:15+");
        // CIDE has its own value, deduction and balance sheets (49, 50, 51) while sharing
        // Pagamento, Compensações, Parcelamento and Suspensão (10, 7, 8, 9); cide + 2 skips the
        // root and its Débito Corrente node.
        QCOMPARE(linhas.mid(cide + 2, 7),
                 (QStringList{"    Valor do Débito:49", "    Pagamento:10", "    Compensações:7",
                              "    Dedução com DARF:50", "    Parcelamento:8", "    Suspensão:9",
                              "    Demonstrativo do Saldo a Pagar do Débito:51"}));
        const int ret = linhas.indexOf("RET/Pagamento Unificado de Tributos:57+");
        // RET has no Parcelamento row, and its block of six sheet rows ends right at the next
        // root, CSRF on sheet 58.
        QCOMPARE(linhas.mid(ret + 2, 6),
                 (QStringList{"    Valor do Débito:60", "    Pagamento:10", "    Compensações:7", "    Suspensão:9",
                              "    Demonstrativo do Saldo a Pagar do Débito:11", "CSRF:58+"}));
        // Dedução com DARF appears once in the whole table, so only CIDE carries it.
        QCOMPARE(linhas.count("    Dedução com DARF:50"), 1);

        QStringList raizes;
        for (const No& no : nos) {
            // numero is the node's 1-based position written as text: the pointer difference gives
            // 0 for the first node, so its number is "1".
            QCOMPARE(no.numero, QString::number(&no - nos.data() + 1));
            // filho must agree with pai, so no root has a parent and no child lacks one.
            QCOMPARE(no.filho, !no.pai.isEmpty());
            if (!no.filho)
                raizes << no.texto;
        }
        // Exactly 13 roots, in this order, which is also the order of the group codes "01" to "13"
        // used by visibilidadePelosContadores.
        QCOMPARE(raizes, (QStringList{"IRPJ", "IRRF", "IPI", "IOF", "CSLL", "PIS/PASEP", "COFINS", "CPMF", "CIDE",
                                      "RET/Pagamento Unificado de Tributos", "CSRF", "COSIRF",
                                      "Contribuições Previdenciárias"}));
    }

    void nosTrimestreAnterior()
    {
        const TabelaNos nos = MontaNos(declaracao("201406"), "CSRF")[2];
        // Two groups of 14 rows each: IRPJ in rows 0 to 13 and CSLL in rows 14 to 27.
        QCOMPARE(nos.size(), 28);
        // Only the previous-quarter tree has a Quotas sheet, and under it a "Quota Corrente" node
        // that groups the quota's payment and compensation sheets.
        const QStringList esperado{"IRPJ:20+",
                                   "  Débito Corrente:+",
                                   "    Valor do Débito:23",
                                   "    Pagamento do Trimestre Anterior:34",
                                   "    Compensações do Trimestre Anterior:31",
                                   "    Suspensão:33",
                                   "    Demonstrativo do Saldo a Pagar do Débito em Quotas:35",
                                   "    Quotas:52",
                                   "      Quota Corrente:+",
                                   "        Pagamento da Quota:56",
                                   "        Compensações da Quota:54",
                                   "    Demonstrativo do Saldo do Débito:36",
                                   "    Parcelamento:32",
                                   "    Demonstrativo do Saldo a Pagar do Débito:37"};
        QCOMPARE(descreve(nos).mid(0, 14), esperado);
        // CSLL's root shows no "+", unlike IRPJ's, so expansivel differs between the two roots.
        QCOMPARE(descreve(nos)[14], QStringLiteral("CSLL:22"));
        // CSLL's Quotas node uses sheet 53 where IRPJ's uses 52.
        QCOMPARE(descreve(nos)[21], QStringLiteral("    Quotas:53"));
    }

    void grupos()
    {
        // The lowercase texts still match, so the group text lookup ignores case; a text outside
        // the groups, such as "Resumo", gives an empty code.
        QCOMPARE(CodigoGrupo("pis/pasep", "CSRF"), QStringLiteral("06"));
        QCOMPARE(CodigoGrupo("csrf", "CSRF"), QStringLiteral("11"));
        QCOMPARE(TextoGrupo("11", "CSRF"), QStringLiteral("CSRF"));
        QCOMPARE(CodigoGrupo("Resumo", "CSRF"), QString());
        QCOMPARE(CodigoGrupoTrimAnterior("CSLL"), QStringLiteral("05"));
        const TabelaNos nos = MontaNos(declaracao("201406"), "CSRF")[2];
        // TextoRaiz climbs from a node number to its root: node "10" falls in IRPJ's rows 1 to 14
        // and node "25" in CSLL's rows 15 to 28.
        QCOMPARE(TextoRaiz(nos, "10"), QStringLiteral("IRPJ"));
        QCOMPARE(TextoRaiz(nos, "25"), QStringLiteral("CSLL"));
    }

    // The nodes under a group follow its debt counter, as counted from the database.
    void visibilidadePelosContadores()
    {
        BancoTeste bt;
        EstadoPrograma estado;
        estado.BancoDados = bt.banco();
        estado.DeclaracaoAtual = declaracao("201406");
        estado.DeclaracaoAtual.IdDeclaracao = insereDeclaracao(bt.banco());
        // One current debt (kind "1") of CIDE (group 09) and one previous-quarter debt (kind "2")
        // of CSLL (group 05); the two Conta* calls store these counts in estado.
        insereDebito(bt.banco(), estado.DeclaracaoAtual.IdDeclaracao, "09", "1");
        insereDebito(bt.banco(), estado.DeclaracaoAtual.IdDeclaracao, "05", "2");
        ContaDebitosGrupo(estado);
        ContaDebitosTrimAnterior(estado);

        QVector<TabelaNos> nos = MontaNos(estado.DeclaracaoAtual, "CSRF");
        // Groups "01" to "13", zero-padded to two digits by rightJustified, so every group in the
        // folder is updated.
        for (int g = 1; g <= 13; ++g)
            AtualizaNosGrupo(nos[1], QString::number(g).rightJustified(2, '0'), estado);
        QStringList comFilhos;
        for (const No& no : nos[1])
            if (no.filho && no.visivel && no.texto == TextoDebitoCorrente)
                comFilhos << TextoRaiz(nos[1], no.numero);
        // Only CIDE has a visible Débito Corrente node, because only CIDE has a current debt.
        QCOMPARE(comFilhos, QStringList{"CIDE"});

        const Faixa irpj = AtualizaNosTrimAnterior(nos[2], "01", estado);
        const Faixa csll = AtualizaNosTrimAnterior(nos[2], "05", estado);
        // IRPJ has no previous-quarter debt, so nothing in its range shows; CSLL shows 13 rows.
        QVERIFY(visiveis(nos[2], irpj).isEmpty());
        QCOMPARE(visiveis(nos[2], csll).size(), 13);

        // With false, the quota nodes are hidden: the range starts at "Quota Corrente" and spans
        // it and its two sheets, so CSLL goes from 13 visible rows to 13 − 3 = 10.
        const Faixa quota = AtualizaNosQuotas(nos[2], "CSLL", false);
        QCOMPARE(nos[2][quota.primeiro].texto, TextoQuotaCorrente);
        QCOMPARE(quota.fim - quota.primeiro, 3);
        QCOMPARE(visiveis(nos[2], csll).size(), 10);
        QVERIFY(visiveis(nos[2], csll).contains("Demonstrativo do Saldo do Débito"));

        // The counters change only when ContaDebitosGrupo runs again, so the new IRPJ debt shows
        // after that recount; its Débito Corrente node and six sheets give 7 visible rows.
        insereDebito(bt.banco(), estado.DeclaracaoAtual.IdDeclaracao, "01", "1");
        ContaDebitosGrupo(estado);
        QCOMPARE(visiveis(nos[1], AtualizaNosGrupo(nos[1], "01", estado)).size(), 7);
    }

    void abertura_data()
    {
        // The code's name for a sheet, as in the node tables.
        QTest::addColumn<QString>("ficha");
        // inativa, sn, quotas, "quota do débito", "quota de outro débito", or a revenue code
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QString>("mofg");
        // Expected outputs: whether the sheet opens, the bloqueio number, NivelFicha afterwards (9
        // means the call left it unchanged), the group and kind left in the current debt, and
        // modoResumo.
        QTest::addColumn<bool>("abre");
        QTest::addColumn<int>("bloqueio");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("modoResumo");
        QTest::addColumn<QString>("debito"); // group of the current debt, "-" for none

        // An empty condition, group "xx" and kind "x" are neutral values, so a row expecting them
        // back shows the call left the debt's group and kind alone.
        QTest::newRow("dados iniciais") << "0" << "" << "201405" << true << 0 << 9 << "xx" << "x" << 0 << "xx";
        QTest::newRow("grupo IPI") << "13" << "" << "201405" << true << 0 << 1 << "03" << "x" << 0 << "xx";
        QTest::newRow("grupo de PJ inativa") << "59" << "inativa" << "201405" << false << 3 << 1 << "12" << "x" << 0 << "xx";
        QTest::newRow("valor IRPJ mantém o grupo") << "5" << "" << "201405" << true << 0 << 1 << "xx" << "x" << 0 << "xx";
        QTest::newRow("valor CIDE") << "49" << "" << "201405" << true << 0 << 1 << "09" << "x" << 0 << "09";
        QTest::newRow("valor previdenciárias") << "64" << "" << "201405" << true << 0 << 1 << "13" << "x" << 0 << "13";
        QTest::newRow("pagamento") << "10" << "" << "201405" << true << 0 << 1 << "xx" << "x" << 0 << "xx";
        // The same Pagamento sheet is refused when the debt's balance is in quotas, with bloqueio
        // 1.
        QTest::newRow("pagamento com saldo em quotas") << "10" << "quotas" << "201405" << false << 1 << 1 << "xx"
                                                       << "x" << 0 << "xx";
        QTest::newRow("dedução 874101") << "50" << "874101" << "201405" << true << 0 << 1 << "xx" << "x" << 0 << "xx";
        QTest::newRow("dedução 933101") << "50" << "933101" << "201405" << true << 0 << 1 << "xx" << "x" << 0 << "xx";
        // Only revenues 874101 and 933101 open the deduction sheet; another code gives bloqueio 4.
        QTest::newRow("dedução outra receita") << "50" << "874201" << "201405" << false << 4 << 1 << "xx" << "x"
                                               << 0 << "xx";
        QTest::newRow("IRPJ trim. anterior") << "20" << "" << "201406" << true << 0 << 2 << "01" << "2" << 0 << "xx";
        // A Simples Nacional taxpayer is refused CSLL's previous-quarter sheet in June (bloqueio
        // 2) but gets IRPJ's in March.
        QTest::newRow("CSLL trim. anterior, SN junho") << "22" << "sn" << "201406" << false << 2 << 2 << "05"
                                                       << "2" << 0 << "xx";
        QTest::newRow("IRPJ trim. anterior, SN março") << "20" << "sn" << "201403" << true << 0 << 2 << "01" << "2"
                                                       << 0 << "xx";
        QTest::newRow("quotas CSLL") << "53" << "" << "201406" << true << 0 << 3 << "05" << "x" << 0 << "05";
        QTest::newRow("pagamento da quota") << "56" << "quota do débito" << "201406" << true << 0 << 3 << "xx" << "x"
                                            << 0 << "xx";
        // Quota sheets need a current quota belonging to the current debt; otherwise bloqueio 6,
        // or 5 when there is no debt at all.
        QTest::newRow("pagamento da quota sem quota") << "56" << "" << "201406" << false << 6 << 3 << "xx" << "x" << 0
                                                      << "xx";
        QTest::newRow("compensações da quota de outro débito") << "54" << "quota de outro débito" << "201406" << false
                                                               << 6 << 3 << "xx" << "x" << 0 << "xx";
        QTest::newRow("compensações da quota sem débito") << "54" << "" << "201406" << false << 5 << 3 << "xx" << "x"
                                                          << 0 << "-";
        QTest::newRow("resumo") << "26" << "" << "201405" << true << 0 << 1 << "xx" << "x" << 1 << "xx";
        QTest::newRow("resumo de PJ inativa") << "26" << "inativa" << "201405" << false << 3 << 9 << "xx" << "x"
                                              << 0 << "xx";
        QTest::newRow("resumo trim. anterior") << "27" << "" << "201406" << true << 0 << 2 << "xx" << "x" << 2 << "xx";
        QTest::newRow("resumo trim. anterior, SN") << "27" << "sn" << "201406" << false << 2 << 9 << "xx" << "x"
                                                   << 0 << "xx";
        // Rows with bloqueio 5 cover a sheet with no current debt or with a debt of another group.
        QTest::newRow("valor CIDE, débito do IPI") << "49" << "" << "201405" << false << 5 << 1 << "09" << "x" << 0
                                                  << "03";
        QTest::newRow("pagamento sem débito") << "10" << "" << "201405" << false << 5 << 1 << "xx" << "x" << 0 << "-";
        QTest::newRow("valor trim. anterior sem débito") << "23" << "" << "201406" << false << 5 << 2 << "xx" << "x"
                                                         << 0 << "-";
        QTest::newRow("quotas IRPJ, débito da CSLL") << "52" << "" << "201406" << false << 5 << 3 << "01" << "x" << 0
                                                    << "05";
        QTest::newRow("sem ficha") << "" << "" << "201405" << false << 0 << 9 << "xx" << "x" << 0 << "xx";
    }
    // The condition column is spread over several state fields; CoReceita always gets it, so only
    // the revenue-code rows give it a real value.
    void abertura()
    {
        QFETCH(QString, ficha);
        QFETCH(QString, condicao);
        QFETCH(QString, mofg);
        QFETCH(QString, debito);
        EstadoPrograma estado;
        estado.DeclaracaoAtual = declaracao(mofg);
        estado.DeclaracaoAtual.PJInativa = condicao == "inativa";
        estado.DeclaracaoAtual.OptanteSN = condicao == "sn";
        estado.DebitoAtual.SaldoQuotas = condicao == "quotas";
        estado.DebitoAtual.CoReceita = condicao;
        // Debt id 7 stands for "a current debt exists"; 0 means none.
        estado.DebitoAtual.IdDebito = debito == "-" ? 0 : 7;
        estado.DebitoAtual.GrupoTributo = debito == "-" ? "xx" : debito;
        estado.DebitoAtual.Tipo = "x";
        estado.QuotaAtual.IdQuota = condicao.startsWith("quota") ? 3 : 0;
        // The quota's debt is 7, which matches the current debt, only for "quota do débito";
        // otherwise 8, which does not.
        estado.QuotaAtual.IdDebito = condicao == "quota do débito" ? 7 : 8;
        // Preset to 9 so rows expecting 9 prove the call did not touch the level.
        estado.tela.NivelFicha = 9;

        const Abertura a = PreparaAbertura(ficha, estado);
        QTEST(a.abre, "abre");
        QTEST(a.bloqueio, "bloqueio");
        QTEST(estado.tela.NivelFicha, "nivel");
        QTEST(estado.DebitoAtual.GrupoTributo, "grupo");
        QTEST(estado.DebitoAtual.Tipo, "tipo");
        QTEST(a.modoResumo, "modoResumo");
        // atualizaGrupo is required exactly when bloqueio is 3, except on Resumo (sheet 26);
        // excluiTrimAnterior exactly when bloqueio is 2, except on sheet 27.
        QCOMPARE(a.atualizaGrupo, a.bloqueio == 3 && ficha != "26");
        QCOMPARE(a.excluiTrimAnterior, a.bloqueio == 2 && ficha != "27");
        // A debt of another group never reaches the sheet.
        QCOMPARE(estado.DebitoAtual.IdDebito != 0, debito != "-" && estado.DebitoAtual.GrupoTributo == debito);
    }

    // The debt a click under a group works on, whatever was current before.
    void debitoDoGrupo_data()
    {
        QTest::addColumn<QString>("corrente"); // which debt was current
        QTest::addColumn<QString>("grupo");    // group clicked (kind '1')
        QTest::addColumn<QString>("esperado"); // which debt becomes current, "-" none
        QTest::newRow("group without debts") << "-" << "04" << "-";
        QTest::newRow("group without debts, another group's current") << "ipi" << "04" << "-";
        QTest::newRow("none current") << "-" << "07" << "cofins1";
        QTest::newRow("the group's second debt current") << "cofins2" << "07" << "cofins2";
        QTest::newRow("another group's debt current") << "ipi" << "07" << "cofins1";
        QTest::newRow("another declaration's debt current") << "outra" << "07" << "cofins1";
        QTest::newRow("previous-quarter debt of the group current") << "trim" << "01" << "irpj";
        QTest::newRow("current debt deleted") << "apagado" << "07" << "cofins1";
    }
    void debitoDoGrupo()
    {
        QFETCH(QString, corrente);
        QFETCH(QString, grupo);
        QFETCH(QString, esperado);
        BancoTeste bt;
        // Two declarations: a is current, and b owns the "outra" debt; "apagado" is inserted and
        // then deleted, so its id exists only in the state.
        const qint64 a = insereDeclaracao(bt.banco());
        const qint64 b = insereDeclaracao(bt.banco());
        // "-" maps to id 0, so "no debt" compares as IdDebito 0.
        QMap<QString, qint64> debitos{{"-", 0}};
        debitos["cofins1"] = insereDebito(bt.banco(), a, "07", "1");
        debitos["cofins2"] = insereDebito(bt.banco(), a, "07", "1");
        debitos["ipi"] = insereDebito(bt.banco(), a, "03", "1");
        debitos["irpj"] = insereDebito(bt.banco(), a, "01", "1");
        debitos["trim"] = insereDebito(bt.banco(), a, "01", "2");
        debitos["outra"] = insereDebito(bt.banco(), b, "07", "1");
        debitos["apagado"] = insereDebito(bt.banco(), a, "07", "1");
        QVERIFY(QSqlQuery(bt.banco()).exec(QString("DELETE FROM DEBITO WHERE Id_Debito = %1").arg(debitos["apagado"])));

        EstadoPrograma estado;
        estado.BancoDados = bt.banco();
        estado.DeclaracaoAtual.IdDeclaracao = a;
        // For "-" (id 0) and "apagado" no row is found; the deleted debt is then filled in by hand
        // as a group 07, kind 1 debt of declaration a.
        QSqlQuery linha(QString("SELECT * FROM DEBITO WHERE Id_Debito = %1").arg(debitos[corrente]), bt.banco());
        if (linha.next())
            CarregaDebito(estado.DebitoAtual, linha.record());
        else if (corrente == "apagado") {
            estado.DebitoAtual.IdDeclaracao = a;
            estado.DebitoAtual.IdDebito = debitos[corrente];
            estado.DebitoAtual.Tipo = "1";
            estado.DebitoAtual.GrupoTributo = "07";
        }
        // The current quota always points at the old current debt, so the last check sees whether
        // the chosen debt kept it.
        estado.QuotaAtual.IdDebito = debitos[corrente];
        estado.QuotaAtual.IdQuota = 9;
        estado.QuotaAtual.NuQuota = "1";

        // The return tells whether a debt was chosen, while the group and kind are set to the
        // click even when no debt exists.
        QCOMPARE(EscolheDebitoDoGrupo(estado, "1", grupo), esperado != "-");
        QCOMPARE(estado.DebitoAtual.IdDebito, debitos[esperado]);
        QCOMPARE(estado.DebitoAtual.GrupoTributo, grupo);
        QCOMPARE(estado.DebitoAtual.Tipo, QStringLiteral("1"));
        if (esperado != "-")
            QCOMPARE(estado.DebitoAtual.IdDeclaracao, a);
        // The quota stays current only with its own debt.
        QCOMPARE(estado.QuotaAtual.IdQuota, esperado == corrente && esperado != "-" ? 9 : 0);

        // DebitoDaDeclaracao holds only for a debt that still exists and belongs to the given
        // declaration.
        QVERIFY(DebitoDaDeclaracao(bt.banco(), a, debitos["cofins1"]));
        QVERIFY(!DebitoDaDeclaracao(bt.banco(), a, debitos["outra"]));
        QVERIFY(!DebitoDaDeclaracao(bt.banco(), a, debitos["apagado"]));
    }

    void excluiDebitosTrimAnterior()
    {
        BancoTeste bt;
        const qint64 id = insereDeclaracao(bt.banco());
        const qint64 outra = insereDeclaracao(bt.banco());
        insereDebito(bt.banco(), id, "01", "1");
        insereDebito(bt.banco(), id, "01", "2");
        insereDebito(bt.banco(), id, "05", "2");
        insereDebito(bt.banco(), outra, "05", "2");
        // Only kind "2" debts of declaration id go; its kind "1" debt and the other declaration's
        // kind "2" debt stay.
        QVERIFY(ExcluiDebitosTrimAnterior(bt.banco(), id));
        QSqlQuery q("SELECT Id_Declaracao, In_Tipo FROM DEBITO ORDER BY Id_Declaracao", bt.banco());
        QStringList restantes;
        // Rows of the other declaration are tagged "b"; ordering by declaration puts "a" first.
        while (q.next())
            restantes << QString("%1:%2").arg(q.value(0).toLongLong() == id ? "a" : "b", q.value(1).toString());
        QCOMPARE(restantes, (QStringList{"a:1", "b:2"}));
    }

    void rotulos_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("estabelecimento");
        QTest::addColumn<QString>("incorporacao");
        QTest::addColumn<bool>("trimAnterior");
        QTest::addColumn<QString>("rotulo");
        // The label is always "period / revenue". Depending on the group, a masked third part
        // follows: IPI's six-digit establishment "000191" becomes "0001-91", and RET takes a
        // six-digit works code or a 14-digit CNPJ.
        QTest::newRow("IRPJ") << "01" << "000191" << "" << false << "MAR/2014 / 2362-01";
        QTest::newRow("IPI com estabelecimento") << "03" << "000191" << "" << false << "MAR/2014 / 2362-01 / 0001-91";
        QTest::newRow("CIDE sem estabelecimento") << "09" << "" << "" << false << "MAR/2014 / 2362-01";
        QTest::newRow("RET com obra") << "10" << "" << "123456" << false << "MAR/2014 / 2362-01 / 1234-56";
        QTest::newRow("RET com CNPJ") << "10" << "" << "11222333000181" << false
                                      << "MAR/2014 / 2362-01 / 11.222.333/0001-81";
        QTest::newRow("previdenciárias com CEI") << "13" << "" << "123456789012" << false
                                                 << "MAR/2014 / 2362-01 / 12.345.67890/12";
        QTest::newRow("previdenciárias sem CEI") << "13" << "" << "" << false << "MAR/2014 / 2362-01";
        // Previous-quarter labels drop the third part even when an establishment is set.
        QTest::newRow("trimestre anterior") << "03" << "000191" << "" << true << "MAR/2014 / 2362-01";
    }
    void rotulos()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, estabelecimento);
        QFETCH(QString, incorporacao);
        QFETCH(bool, trimAnterior);
        RegistroDebito d;
        d.GrupoTributo = grupo;
        d.NoPA = "MAR/2014";
        d.CoReceita = "2362-01";
        d.CNPJEstabelecimento = estabelecimento;
        d.CNPJIncorporacaoAparado = incorporacao;
        QTEST(RotuloDebito(d, trimAnterior), "rotulo");
        // A quota number "2" becomes the ordinal label "2ª Quota".
        QCOMPARE(RotuloQuota("2"), QStringLiteral("2ª Quota"));
    }

    void posicaoLembrada()
    {
        PosicaoNavegacao p;
        p.PosicionaDadosCadastrais();
        // Right after PosicionaDadosCadastrais, the remembered position leads back to the
        // registration data.
        QVERIFY(p.voltaDadosCadastrais());
        p.Lembra(1, "Valor do Débito", "Débito Corrente", "09");
        // Lembra stores the node text in upper case, and remembering a debt node clears the return
        // to registration data.
        QCOMPARE(p.textoNo, QStringLiteral("VALOR DO DÉBITO"));
        QVERIFY(!p.voltaDadosCadastrais());
        // Esquece puts the folder back at 0 and empties the node text and group.
        p.Esquece();
        QCOMPARE(p.pasta, 0);
        QVERIFY(p.textoNo.isEmpty() && p.grupo.isEmpty());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstNavegacao)
#include "tst_navegacao.moc"
