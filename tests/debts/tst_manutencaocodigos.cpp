/*
 * Qt Test of the checks and storage behind the revenue-code maintenance: checks on a new code and
 * on its name, permissions by origin (In_KWD), the outcomes of GravaCodigo and ExcluiCodigo, the
 * use check, the group tree and the group grid query. Each test builds its own FixturaDebitos and
 * calls a function with its database and messages. It then compares the message codes the
 * fixture's presenter recorded, and the TRIBUTO row read back through the helpers below. The
 * answer to any confirmation comes from the presenter's respostaPadrao.
 */
#include "DeclaracaoTeste.h"
#include "FixturaDebitos.h"
#include "ManutencaoCodigos.h"
#include "WTrib.h"

using namespace ManutencaoCodigos;

// Lets EntradaCodigo serve as a QTest data column.
Q_DECLARE_METATYPE(EntradaCodigo)

namespace {

// A code as the grid reads it from TRIBUTO.
Codigo codigoGravado(FixturaDebitos& f, const QString& coReceita)
{
    // Reads the full TRIBUTO row and converts it the way the grid does; a missing code aborts the
    // run.
    QSqlQuery q(f.banco());
    q.prepare(QStringLiteral("SELECT * FROM TRIBUTO WHERE Co_Receita = ?"));
    q.addBindValue(coReceita);
    if (!q.exec() || !q.next())
        qFatal("no code %s", qPrintable(coReceita));
    return CodigoDaLinha(q.record());
}

// Six columns joined by '|', with NULL shown as empty, as in "02||0|M|Antiga|1". "<no row>" marks
// an absent code, which exclusao relies on.
QString linha(FixturaDebitos& f, const QString& coReceita)
{
    QSqlQuery q(f.banco());
    q.prepare(QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo, In_Debito_SCP, In_Periodicidade, No_Receita, "
                             "In_KWD FROM TRIBUTO WHERE Co_Receita = ?"));
    q.addBindValue(coReceita);
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    QStringList r;
    for (int i = 0; i < 6; ++i)
        r << q.value(i).toString();
    return r.join('|');
}

// Every value is filled with a valid entry, so a test clears or changes only the value it checks.
EntradaCodigo entradaNova(const QString& codigo, const QString& variacao)
{
    return {codigo, variacao, QStringLiteral("0"), QStringLiteral("Não"), QStringLiteral("M"), QStringLiteral("Mensal"),
            QStringLiteral("Receita de teste")};
}

} // namespace

class TstManutencaoCodigos : public QObject {
    Q_OBJECT

private slots:
    // An empty message means the code is accepted. limpos is how many fields the check clears; it
    // is 4 when the code and variation are already in the table.
    void criticaNovoCodigo_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("variacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("limpos");

        QTest::newRow("0000") << "02" << "0000" << "" << "000470" << 1;
        QTest::newRow("three digits") << "02" << "123" << "" << "000470" << 1;
        QTest::newRow("wrong check digit") << "02" << "1234" << "01" << "000470" << 1;
        QTest::newRow("one-digit variation") << "02" << "1230" << "1" << "000445" << 1;
        QTest::newRow("supplied code of origin 3") << "02" << "7431" << "05" << "000500" << 1;
        QTest::newRow("origin 3 in group 13") << "13" << "2300" << "05" << "000500" << 1;
        QTest::newRow("code of another group") << "02" << "0220" << "55" << "000520" << 1;
        QTest::newRow("code and variation in the table") << "01" << "0220" << "01" << "000510" << 4;
        QTest::newRow("new variation in the same group") << "01" << "0220" << "55" << "" << 0;
        QTest::newRow("new variation in group 13") << "13" << "1661" << "07" << "" << 0;
        QTest::newRow("new code, variation not typed yet") << "02" << "1230" << "" << "" << 0;
        QTest::newRow("new code and variation") << "02" << "1230" << "01" << "" << 0;
    }

    void criticaNovoCodigo()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, variacao);
        QFETCH(QString, mensagem);
        QFETCH(int, limpos);
        FixturaDebitos f;
        // At most one message may appear, and only the expected one; a failure is shown in the
        // critical style.
        const Critica c = CriticaNovoCodigo(f.banco(), f.mensagens, grupo, codigo, variacao);
        QCOMPARE(c.mensagem, mensagem);
        QCOMPARE(c.limpa.size(), limpos);
        QCOMPARE(f.apresentador.codigos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (c.falhou())
            QCOMPARE(f.apresentador.mostradas.last().estilo, Estilo::Critico);
    }

    // Per these rows, fewer than three letters gives 000530 and only digits with blanks gives
    // 000540; a single letter among digits passes.
    void criticaDenominacao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty is left to Ok") << "" << "";
        QTest::newRow("two letters and a blank") << "a b" << "000530";
        QTest::newRow("three letters among blanks") << " a b c " << "";
        QTest::newRow("digits and blanks") << "12 34" << "000540";
        QTest::newRow("digits and a letter") << "123a" << "";
        QTest::newRow("a name") << "Receita de teste" << "";
    }

    void criticaDenominacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        FixturaDebitos f;
        QCOMPARE(CriticaDenominacao(f.mensagens, nome).mensagem, mensagem);
    }

    void permissoesPorOrigem_data()
    {
        QTest::addColumn<QString>("kwd");
        QTest::addColumn<bool>("conhecida");
        QTest::addColumn<bool>("alterar");
        QTest::addColumn<bool>("excluir");
        QTest::addColumn<bool>("alteraTudo");
        QTest::newRow("user code") << "1" << true << true << true << true;
        QTest::newRow("supplied, periodicity only") << "2" << true << true << false << false;
        QTest::newRow("supplied, fixed") << "3" << true << false << false << false;
        QTest::newRow("unknown origin") << "9" << false << false << false << false;
    }

    void permissoesPorOrigem()
    {
        QFETCH(QString, kwd);
        QFETCH(bool, conhecida);
        // An unknown origin gives no permissions; every known origin may include.
        const std::optional<Permissoes> p = PermissoesOrigem(kwd);
        QCOMPARE(p.has_value(), conhecida);
        if (!p)
            return;
        QFETCH(bool, alterar);
        QFETCH(bool, excluir);
        QFETCH(bool, alteraTudo);
        QVERIFY(p->incluir);
        QCOMPARE(p->alterar, alterar);
        QCOMPARE(p->excluir, excluir);
        QCOMPARE(p->alteraTudo, alteraTudo);
    }

    // Ok of an inclusion: the missing values in their order, then the checks.
    void okDaInclusaoRecusa_data()
    {
        QTest::addColumn<EntradaCodigo>("entrada");
        QTest::addColumn<QStringList>("mostradas");
        QTest::addColumn<int>("foco");

        // Each row starts from the good entry and clears two values, yet only the first missing
        // value is reported. This fixes the order of the checks.
        const EntradaCodigo boa = entradaNova(QStringLiteral("1230"), QStringLiteral("01"));
        EntradaCodigo e = boa;
        e.codigo.clear();
        e.variacao.clear();
        QTest::newRow("code empty first") << e << QStringList{"001560"} << int(Campo::Codigo);
        e = boa;
        e.variacao.clear();
        e.tipoDebito.clear();
        QTest::newRow("variation empty") << e << QStringList{"000410"} << int(Campo::Variacao);
        e = boa;
        e.tipoDebito.clear();
        e.periodicidade.clear();
        QTest::newRow("kind of debt empty") << e << QStringList{"000435"} << int(Campo::TipoDebito);
        e = boa;
        e.periodicidade.clear();
        e.denominacao.clear();
        QTest::newRow("periodicity empty") << e << QStringList{"000380"} << int(Campo::Periodicidade);
        e = boa;
        e.denominacao.clear();
        QTest::newRow("name empty") << e << QStringList{"000400"} << int(Campo::Denominacao);
        e = boa;
        e.codigo = QStringLiteral("1234");
        QTest::newRow("new code checked") << e << QStringList{"000470"} << int(Campo::Codigo);
        e = boa;
        e.codigo = QStringLiteral("0220");
        QTest::newRow("code of another group") << e << QStringList{"000520"} << int(Campo::Codigo);
        e = boa;
        e.denominacao = QStringLiteral("   ");
        // Messages with no code are compared by their text.
        QTest::newRow("name of blanks is absent") << e << QStringList{"Denominação ausente"} << int(Campo::Denominacao);
        e = boa;
        e.textoPeriodicidade.clear();
        QTest::newRow("periodicity not displayed") << e << QStringList{"Periodicidade ausente"}
                                                   << int(Campo::Periodicidade);
        e = boa;
        e.denominacao = QStringLiteral("1 2 3");
        QTest::newRow("name of digits") << e << QStringList{"000540"} << int(Campo::Denominacao);
    }

    void okDaInclusaoRecusa()
    {
        QFETCH(EntradaCodigo, entrada);
        QFETCH(QStringList, mostradas);
        QFETCH(int, foco);
        FixturaDebitos f;
        // std::nullopt as the current code makes this an inclusion in group 02.
        const ResultadoOk r = GravaCodigo(f.banco(), f.mensagens, QStringLiteral("02"), entrada, std::nullopt);
        QCOMPARE(r.desfecho, Desfecho::Pendente);
        QCOMPARE(int(r.foco), foco);
        QStringList vistas;
        for (const auto& m : f.apresentador.mostradas)
            vistas << (m.codigo.isEmpty() ? m.texto : m.codigo);
        QCOMPARE(vistas, mostradas);
        QCOMPARE(f.apresentador.mostradas.last().estilo, Estilo::Critico);
        // A refused inclusion stores nothing with origin 1.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM TRIBUTO WHERE In_KWD = '1'").toInt(), 0);
    }

    // A user code is stored as origin 1 with its group's short name, ends
    // with 000430, and the group's debt sheets offer it from then on.
    void inclusaoGravaEOfereceNasFichas()
    {
        FixturaDebitos f;
        EntradaCodigo e = entradaNova(QStringLiteral("1230"), QStringLiteral("01"));
        // A name with quotes and SQL text must come back unchanged, both in TRIBUTO and in WTRIB.
        e.denominacao = QStringLiteral("Receita com 'aspas'; DROP TABLE TRIBUTO");
        const ResultadoOk r = GravaCodigo(f.banco(), f.mensagens, QStringLiteral("02"), e, std::nullopt);
        QCOMPARE(r.desfecho, Desfecho::Gravado);
        // The stored key is the code followed by the variation: "1230" + "01" = "123001".
        QCOMPARE(r.coReceita, QStringLiteral("123001"));
        QCOMPARE(f.apresentador.codigos(), QStringList{"000430"});
        QCOMPARE(linha(f, "123001"), QStringLiteral("02|IRRF|0|M|Receita com 'aspas'; DROP TABLE TRIBUTO|1"));

        // Rebuilding WTRIB for the group yields the description "code-variation - name".
        QVERIFY(RecriaWTRIB(f.banco(), QStringLiteral("02")));
        QCOMPARE(f.valor("SELECT Descricao FROM WTRIB WHERE Co_Receita = '123001'").toString(),
                 QStringLiteral("1230-01 - Receita com 'aspas'; DROP TABLE TRIBUTO"));
    }

    void alteracaoPorOrigem_data()
    {
        QTest::addColumn<QString>("coReceita");
        QTest::addColumn<QString>("periodicidade");
        // The answer given to any confirmation.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QStringList>("mostradas");
        QTest::addColumn<QString>("gravada");

        // Origin 2: only the periodicity, after 000450; the other values typed are not stored.
        QTest::newRow("origin 2 unchanged asks nothing")
            << "022001" << "T" << int(Resposta::Sim) << int(Desfecho::SemMudanca) << QStringList{}
            << "01|IRPJ|0|T|IRPJ - Lucro real trimestral - PJ obrigada ao lucro real|2";
        QTest::newRow("origin 2 changed, declined")
            << "022001" << "M" << int(Resposta::Nao) << int(Desfecho::Cancelado) << QStringList{"000450"}
            << "01|IRPJ|0|T|IRPJ - Lucro real trimestral - PJ obrigada ao lucro real|2";
        QTest::newRow("origin 2 changed, confirmed")
            << "022001" << "M" << int(Resposta::Sim) << int(Desfecho::Gravado) << QStringList{"000450"}
            << "01|IRPJ|0|M|IRPJ - Lucro real trimestral - PJ obrigada ao lucro real|2";
        QTest::newRow("origin 2 of group 13")
            << "166101" << "A" << int(Resposta::Sim) << int(Desfecho::Gravado) << QStringList{"000450"}
            << "13|Contribuições Previdenciárias|0|A|" + f0("166101") + "|2";
        // Origin 3 is never changed, whatever the buttons showed.
        QTest::newRow("origin 3 refused") << "742901" << "A" << int(Resposta::Sim) << int(Desfecho::Cancelado)
                                          << QStringList{} << "01|IRPJ|0|M|" + f0("742901") + "|3";
        QTest::newRow("origin 3 of group 13 refused") << "230001" << "A" << int(Resposta::Sim)
                                                      << int(Desfecho::Cancelado) << QStringList{}
                                                      << "13|Contribuições Previdenciárias|0|M|" + f0("230001") + "|3";
    }

    void alteracaoPorOrigem()
    {
        QFETCH(QString, coReceita);
        QFETCH(QString, periodicidade);
        QFETCH(int, resposta);
        QFETCH(int, desfecho);
        QFETCH(QStringList, mostradas);
        QFETCH(QString, gravada);
        FixturaDebitos f;
        f.apresentador.respostaPadrao = resposta;
        const Codigo atual = codigoGravado(f, coReceita);
        // Splits the stored six-character key into code and variation, as in "022001" giving
        // "0220" and "01".
        EntradaCodigo e = entradaNova(atual.coReceita.left(4), atual.coReceita.mid(4));
        // A kind different from the stored 0; for origin 2 the expected rows show it is not
        // stored.
        e.tipoDebito = QStringLiteral("1");
        e.periodicidade = periodicidade;
        // Passing the stored code makes this an alteration, not an inclusion.
        const ResultadoOk r = GravaCodigo(f.banco(), f.mensagens, atual.grupo, e, atual);
        QCOMPARE(int(r.desfecho), desfecho);
        QCOMPARE(f.apresentador.codigos(), mostradas);
        QCOMPARE(linha(f, coReceita), gravada);
    }

    // Origin 1: kind, periodicity and name, after the kind's notice and 000460.
    void alteracaoDeCodigoDoUsuario()
    {
        FixturaDebitos f;
        // A user code stored with a NULL short name and the old values.
        f.executa("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, In_Periodicidade, "
                  "In_Debito_SCP, In_KWD) VALUES ('02', NULL, '123001', 'Antiga', 'M', 0, '1')");
        EntradaCodigo e = entradaNova(QStringLiteral("1230"), QStringLiteral("01"));
        e.tipoDebito = QStringLiteral("2");
        e.periodicidade = QStringLiteral("T");
        e.denominacao = QStringLiteral("Nova");

        f.apresentador.respostaPadrao = Resposta::Nao;
        // Declining the confirmation leaves the row as it was.
        QCOMPARE(GravaCodigo(f.banco(), f.mensagens, "02", e, codigoGravado(f, "123001")).desfecho, Desfecho::Cancelado);
        QCOMPARE(linha(f, "123001"), QStringLiteral("02||0|M|Antiga|1"));

        f.apresentador.respostaPadrao = Resposta::Sim;
        QCOMPARE(GravaCodigo(f.banco(), f.mensagens, "02", e, codigoGravado(f, "123001")).desfecho, Desfecho::Gravado);
        // Each attempt shows the kind's notice 000537 and then the 000460 question, so the
        // declined attempt and the confirmed one each add the pair.
        QCOMPARE(f.apresentador.codigos(), (QStringList{"000537", "000460", "000537", "000460"}));
        // The confirmed alteration also fills the group's short name.
        QCOMPARE(linha(f, "123001"), QStringLiteral("02|IRRF|2|T|Nova|1"));
    }

    void exclusao_data()
    {
        QTest::addColumn<QString>("coReceita");
        QTest::addColumn<bool>("debitoUsa");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("mostradas");

        // Supplied codes are refused without any message, while a user code in use gets the text
        // message.
        QTest::newRow("unused user code") << "123001" << false << int(ResultadoExclusao::Excluido)
                                          << QStringList{"000370"};
        QTest::newRow("user code in use") << "123001" << true << int(ResultadoExclusao::EmUso)
                                          << QStringList{"Exclusão não permitida.\nJá consta Débito/Quota com este "
                                                         "código em pelo menos uma declaração."};
        QTest::newRow("supplied code") << "022001" << false << int(ResultadoExclusao::NaoPermitido) << QStringList{};
        QTest::newRow("supplied code of group 13") << "230001" << false << int(ResultadoExclusao::NaoPermitido)
                                                   << QStringList{};
    }

    void exclusao()
    {
        QFETCH(QString, coReceita);
        QFETCH(bool, debitoUsa);
        QFETCH(int, resultado);
        QFETCH(QStringList, mostradas);
        FixturaDebitos f;
        f.apresentador.respostaPadrao = Resposta::Sim;
        f.executa("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, In_Periodicidade, "
                  "In_Debito_SCP, In_KWD) VALUES ('02', 'IRRF', '123001', 'Receita de teste', 'M', 0, '1')");
        if (debitoUsa) {
            // The debt belongs to another declaration than the open one.
            const qint64 outra = InsereDeclaracao(f.banco(), {{"Nu_CNPJ", "33000167000101"}, {"In_mofg", "201605"}});
            f.executa("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita) "
                      "VALUES (?, '1', '02', ?)",
                      {outra, coReceita});
        }
        // The user code always exists, since it is inserted above, so codigoGravado finds every
        // row's code.
        QCOMPARE(int(ExcluiCodigo(f.banco(), f.mensagens, codigoGravado(f, coReceita))), resultado);
        QStringList vistas;
        for (const auto& m : f.apresentador.mostradas)
            vistas << (m.codigo.isEmpty() ? m.texto : m.codigo);
        QCOMPARE(vistas, mostradas);
        // The TRIBUTO row is gone only when the result is Excluido.
        QCOMPARE(linha(f, coReceita) == QLatin1String("<no row>"), resultado == int(ResultadoExclusao::Excluido));
    }

    void codigoEmUsoEmQualquerDeclaracao()
    {
        FixturaDebitos f;
        QVERIFY(!CodigoEmUso(f.banco(), QStringLiteral("056101")));
        f.debito({QStringLiteral("02"), QStringLiteral("056101")});
        QVERIFY(CodigoEmUso(f.banco(), QStringLiteral("056101")));
        // The use check matches the whole key, so a different variation is not in use.
        QVERIFY(!CodigoEmUso(f.banco(), QStringLiteral("056102")));
    }

    void arvoreELegenda()
    {
        FixturaDebitos f;
        const QVector<GrupoCodigos> grupos = MontaArvoreGrupos(f.banco());
        // Thirteen groups; the second is keyed by group code and short name.
        QCOMPARE(grupos.size(), 13);
        QCOMPARE(grupos[1].chave(), QStringLiteral("02IRRF"));
        QCOMPARE(grupos[1].longo, QStringLiteral("Imposto sobre a Renda Retido na Fonte"));
        QCOMPARE(TamanhoLegenda(QStringLiteral("12")), 8.5);
        QCOMPARE(TamanhoLegenda(QStringLiteral("13")), 9.0);
        QCOMPARE(TamanhoColuna(f.banco(), QStringLiteral("No_Receita")), 200);
    }

    // The grid shows the names of kind and periodicity, and the variation only for six-character codes.
    void gradeDoGrupo()
    {
        FixturaDebitos f;
        // A four-character user code in group 12, so it has no variation.
        f.executa("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, In_Periodicidade, "
                  "In_Debito_SCP, In_KWD) VALUES ('12', 'COSIRF', '1230', 'Sem variação', 'X', 2, '1')");
        QSqlQuery q = CarregaReceitasGrupo(QStringLiteral("12")).executa(f.banco());
        QStringList linhas;
        while (q.next()) {
            QStringList l;
            for (int c = 0; c < ColunasVisiveis; ++c)
                l << q.value(c).toString();
            linhas << l.join('|');
        }
        // This row comes first and shows an empty variation, with kind and periodicity as their
        // names.
        QCOMPARE(linhas.first(), QStringLiteral("1230||INC|Decendial|Sem variação"));
        // Seven rows for group 12, including the one inserted here.
        QCOMPARE(linhas.size(), 7);
    }

private:
    // Reads a seeded name from a fresh fixture. It is static because the data functions run with
    // no fixture of their own, and each call builds a whole fixture.
    static QString f0(const QString& coReceita)
    {
        FixturaDebitos f;
        return f.valor("SELECT No_Receita FROM TRIBUTO WHERE Co_Receita = ?", {coReceita}).toString();
    }
};

QTEST_MAIN(TstManutencaoCodigos)
#include "tst_manutencaocodigos.moc"
