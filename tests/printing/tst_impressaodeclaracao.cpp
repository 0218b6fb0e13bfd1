/*
 * Prints declarations with ImprimeDeclaracao onto an ImpressoraGravada and checks what it
 * recorded. Each test seeds a ProgramaTeste database with the insere, declaracao and debito
 * helpers. It then passes a request of declaration ids, chosen debt ids and a flag, and reads back
 * delivered or pending pages through textos and codigosImpressos, or against golden files via
 * ConfereOuro. Every test builds its own database and printer.
 */
#include "ImpressoraGravada.h"
#include "ImprimeDeclaracao.h"
#include "Ouro.h"
#include "ProgramaTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

// The declaration printout on the recording printer: the identification
// pages (golden), each conditional line of the initial data, several
// declarations in one document, the chosen debts in the order chosen, and a
// run that is cancelled or fails handing nothing over.
class TstImpressaoDeclaracao : public QObject {
    Q_OBJECT
private slots:
    void paginasDeIdentificacao();
    void textosLongosDentroDaMargem();
    void linhasCondicionais_data();
    void linhasCondicionais();
    void duasDeclaracoesNumDocumento();
    void impressaoParcialNaOrdemEscolhida();
    void cancelamentoNaoTerminaODocumento();
    void erroDeLeituraDescartaODocumento();
};

namespace {

using Colunas = QMap<QString, QVariant>;

// Builds "INSERT INTO t (a, b) VALUES (?, ?)" from the map. QMap iterates keys and values in the
// same sorted order, so the binds line up with the column list. Any failure calls qFatal and
// aborts the whole run; the new row's id is returned.
qint64 insere(QSqlDatabase& banco, const QString& tabela, const Colunas& colunas)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela, colunas.keys().join(", "), QStringList(colunas.size(), "?").join(", ")));
    for (const QVariant& v : colunas)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(tabela), qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

// A June 2016 Simples Nacional company, normal and original, with no street number.
Colunas simples2016()
{
    // The empty Nu_Numero is what paginasDeIdentificacao expects to see printed as "NÚMERO: S/N".
    return {{"Nu_CNPJ", "11222333000181"},
            {"In_mofg", "201606"},
            {"In_Situacao_Especial", "0"},
            {"Da_Evento", "00000000"},
            {"Da_Periodo_Inicial", "01"},
            {"Da_Periodo_Final", "3006"},
            {"In_Retificadora", 0},
            {"Nu_Retificada", ""},
            {"In_Forma_Tributacao", "2"},
            {"In_Qualificacao", "07"},
            {"In_Variacoes_Monetarias", "1"},
            {"In_Regime_Apuracao_PisPasep_Cofins", "2"},
            {"In_Situacao_PJ_Mes_Decla", "2"},
            {"In_Opcao_MP", "0"},
            {"In_Optante_SN", 1},
            {"In_PJ_Inativa", 0},
            {"In_PJ_Optante_CPRB", 0},
            {"No_Nome_Empresarial", "Padaria e Confeitaria São João Ltda"},
            {"No_Logradouro", "Rua das Acácias"},
            {"Nu_Numero", ""},
            {"No_Complemento", "Loja 2"},
            {"No_Bairro", "Centro"},
            {"No_Municipio", "São Paulo"},
            {"Co_UF_Logradouro", "SP"},
            {"Nu_CEP_UF_Logradouro", "01310100"},
            {"Nu_DDD_Logradouro", "11"},
            {"Nu_Telefone", "32145678"},
            {"Nu_DDD_Fax", ""},
            {"Nu_Fax", ""},
            {"Nu_Caixa_Postal", "1234"},
            {"Co_UF_Caixa_Postal", "SP"},
            {"Nu_CEP_Caixa_Postal", "01000970"},
            {"No_Email", "contato@padaria.com.br"}};
}

qint64 declaracao(QSqlDatabase& banco, const Colunas& mudancas = {})
{
    Colunas c = simples2016();
    // QMap::insert of a map overwrites matching keys, so mudancas replaces defaults and adds new
    // columns.
    c.insert(mudancas);
    const qint64 id = insere(banco, "DECLARACAO", c);
    // Every declaration gets exactly one representative and responsible row, which
    // textosLongosDentroDaMargem later updates.
    insere(banco, "REPRESENTANTE_RESPONSAVEL",
           {{"Id_Declaracao", id},
            {"No_Representante", "João da Silva Araújo"},
            {"Nu_CPF_Representante", "12345678909"},
            {"Nu_DDD_Telefone_Representante", "11"},
            {"Nu_Telefone_Representante", "987654321"},
            {"Nu_Ramal_Representante", ""},
            {"Nu_DDD_Fax_Representante", ""},
            {"Nu_Fax_Representante", ""},
            {"No_Email_Representante", "joao@padaria.com.br"},
            {"No_Responsavel", "Maria Conceição Lima"},
            {"Nu_CPF_Responsavel", "98765432100"},
            {"Nu_CRC_Responsavel", "SP123456O7"},
            {"Co_UF_CRC_Responsavel", "SP"},
            {"Nu_DDD_Telefone_Responsavel", "11"},
            {"Nu_Telefone_Responsavel", "33334444"},
            {"Nu_Ramal_Responsavel", "12"},
            {"Nu_DDD_Fax_Responsavel", "11"},
            {"Nu_Fax_Responsavel", "33335555"},
            {"No_Email_Responsavel", "maria@contabil.com.br"}});
    return id;
}

qint64 debito(QSqlDatabase& banco, qint64 idDeclaracao, const QString& grupo, const QString& codigo,
              const QString& tipo = "1")
{
    // Tipo "1" gives a monthly debt for "06/2016"; any other tipo gives a quarterly one for the
    // first quarter. Only group "03" gets an establishment number.
    return insere(banco, "DEBITO",
                  {{"Id_Declaracao", idDeclaracao},
                   {"In_Tipo", tipo},
                   {"In_Grupo_Tributo", grupo},
                   {"Co_Receita", codigo},
                   {"In_Periodicidade", tipo == "1" ? "M" : "T"},
                   {"Nu_CNPJ_Estabelecimento", grupo == "03" ? "000262" : ""},
                   {"In_Mes_Apuracao", "06"},
                   {"In_Ano_Apuracao", "2016"},
                   {"No_PA", tipo == "1" ? "06/2016" : "1º Trimestre/2016"},
                   {"Va_Debito", 1'500'0000}});
}

// Skips items marked as lines and keeps only texts, page by page in drawing order.
QStringList textos(const QVector<ObjetoImpressora::Pagina>& paginas)
{
    QStringList t;
    for (const auto& pagina : paginas)
        for (const auto& item : pagina)
            if (!item.linha)
                t << item.texto;
    return t;
}

// The revenue codes of the debt pages, in the order they were printed.
QStringList codigosImpressos(const QVector<ObjetoImpressora::Pagina>& paginas)
{
    QStringList codigos;
    for (const QString& t : textos(paginas))
        if (t.startsWith(QStringLiteral("CÓDIGO DA RECEITA: ")))
            codigos << t.mid(19, 7);
    return codigos;
}

// Printed once at the end of each declaration, so its count equals the number of declarations
// printed.
const QString FimDeImpressao = QStringLiteral(" *****  FIM  DE  IMPRESSÃO  *****");

void confereSemFalhas(const ImpressoraGravada& p)
{
    QVERIFY2(p.falhas().isEmpty(), qPrintable(p.falhas().join('\n')));
}

} // namespace

void TstImpressaoDeclaracao::paginasDeIdentificacao()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    const qint64 id = declaracao(banco);

    ImpressoraGravada p;
    // One declaration and no chosen debts: the whole declaration is printed.
    QVERIFY(ImprimeDeclaracao(p, banco, {{id}, {}, true}));
    confereSemFalhas(p);
    QCOMPARE(p.documentos(), 1);
    // Two pages: the first carries no "Página" text, and the second shows "Página 2".
    QCOMPARE(p.entregues().size(), 2);
    const QStringList impressos = textos(p.entregues());
    for (const char* linha : {"Situação: Normal", "Declaração Retificadora: NÃO", "PJ inativa no mês da declaração: NÃO",
                              "PJ optante pelo Simples Nacional: SIM", "NÚMERO: S/N", "Página 2"})
        QVERIFY2(impressos.contains(QString::fromUtf8(linha)), linha);
    // A Simples company must not print the line for the form of taxation of profit.
    QVERIFY(!impressos.join('\n').contains(QStringLiteral("Forma de Tributação do Lucro")));
    QVERIFY(!textos({p.entregues().first()}).join('\n').contains(QStringLiteral("Página")));
    QCOMPARE(impressos.count(FimDeImpressao), 1);

    QString diferenca;
    // On a mismatch ConfereOuro fills diferenca, which becomes the failure message.
    QVERIFY2(ConfereOuro(ImpressoraGravada::texto(p.entregues()).toUtf8(), "printing/ouro/declaracao-simples-2016.txt",
                         &diferenca),
             qPrintable(diferenca));
}

// Names and e-mails at their full size wrap inside the right margin of a
// page with the unprintable edges of a printer (about 95 columns).
void TstImpressaoDeclaracao::textosLongosDentroDaMargem()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    // 88 characters plus 12 gives 100, which the next line checks.
    const QString email = QString(88, QLatin1Char('c')) + QStringLiteral("@empresa.com");
    const QString nome = QStringLiteral("Maria Conceição de Albuquerque e Vasconcelos Cavalcanti de Oliveira Figueiredo "
                                        "Bragança e Sousa Júnior");
    QCOMPARE(email.size(), 100);
    const qint64 id = declaracao(banco, {{"No_Email", email}});
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = ?, No_Email_Representante = ?, "
                             "No_Responsavel = ?, No_Email_Responsavel = ? WHERE Id_Declaracao = ?"));
    for (const QVariant& v : QVariantList{nome, email, nome, email, id})
        q.addBindValue(v);
    QVERIFY(q.exec());

    // A page 95 columns wide at A4 height.
    ImpressoraGravada p(95, ImpressoraGravada::AlturaA4);
    QVERIFY(ImprimeDeclaracao(p, banco, {{id}, {}, true}));
    confereSemFalhas(p);
    QString impresso;
    for (const auto& pagina : p.entregues())
        for (const auto& item : pagina) {
            if (item.linha)
                continue;
            impresso += item.texto + QLatin1Char(' ');
            // Courier: a character of 10 points fills one column.
            const double fim = item.x + item.texto.size() * item.fonte.tamanho / 10;
            QVERIFY2(fim <= p.ScaleWidth() - 5 + 1e-9, qPrintable(item.texto));
        }
    // The e-mail appears three times, for the company, the representative and the responsible.
    // simplified() collapses whitespace, so the name still counts twice when it is wrapped at
    // spaces and its pieces are rejoined with ' '.
    QCOMPARE(impresso.count(QStringLiteral("@empresa.com")), 3);
    QCOMPARE(impresso.simplified().count(nome), 2);
}

void TstImpressaoDeclaracao::linhasCondicionais_data()
{
    // mudancas is merged over simples2016. presentes must be whole lines on the first page, and
    // ausentes are prefixes that no first-page line may start with.
    QTest::addColumn<Colunas>("mudancas");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");

    const QString inativa = QStringLiteral("PJ inativa no mês da declaração: ");
    const QString simples = QStringLiteral("PJ optante pelo Simples Nacional: ");
    const QString forma = QStringLiteral("Forma de Tributação do Lucro: ");
    const QString balanco = QStringLiteral("PJ levantou balanço/balancete de suspensão no mês: ");
    const QString scp = QStringLiteral("PJ com débitos de SCP a serem declarados: ");
    const QString cprb = QStringLiteral("PJ optante pela CPRB: ");
    const QString criterio = QStringLiteral("do Contribuinte, em Função da Taxa de Câmbio:");
    const QString regime = QStringLiteral("Regime de Apuração da Contribuição para o PIS/Pasep e/ou da Cofins:");
    const QString opcoes = QStringLiteral("Opções referentes à Lei n° 12.973/2014");

    QTest::newRow("lucro real de 2015")
        << Colunas{{"In_mofg", "201506"}, {"Da_Periodo_Final", "3006"}, {"In_Optante_SN", 0}, {"In_Forma_Tributacao", "1"},
                   {"In_Balanco_Suspensao", 1}, {"In_PJ_SCP", 1}}
        << QStringList{forma + "Lucro Real Anual (estimativa mensal)", balanco + "SIM", scp + "SIM", criterio,
                       "Regime de caixa", regime, "Regime cumulativo"}
        << QStringList{inativa, simples, cprb};
    QTest::newRow("simples de dezembro de 2015")
        << Colunas{{"In_mofg", "201512"}, {"Da_Periodo_Final", "3112"}, {"In_PJ_Optante_CPRB", 1}}
        << QStringList{simples + "SIM", cprb + "SIM", "Período: 01/12/2015 a 31/12/2015"}
        << QStringList{inativa, forma, scp, criterio};
    QTest::newRow("inativa de 2017")
        << Colunas{{"In_mofg", "201701"}, {"Da_Periodo_Final", "3101"}, {"In_Optante_SN", 0}, {"In_PJ_Inativa", 1}}
        << QStringList{inativa + "SIM"}
        << QStringList{simples, forma, scp, cprb, criterio};
    QTest::newRow("qualificação 10 tributada")
        << Colunas{{"In_Optante_SN", 0}, {"In_Qualificacao", "10"}, {"In_Forma_Tributacao", "0"}}
        << QStringList{forma + "Lucro Real Trimestral", simples + "NÃO", criterio}
        << QStringList{scp, cprb, balanco, regime};
    // The receipt number "123456789012" must print grouped as "12.34.56.78.90-12", and the event
    // date "20160615" as "15/06/2016".
    QTest::newRow("retificadora com evento")
        << Colunas{{"In_Retificadora", 1}, {"Nu_Retificada", "123456789012"}, {"In_Situacao_Especial", "1"},
                   {"Da_Evento", "20160615"}}
        << QStringList{"Declaração Retificadora: SIM",
                       "Número do Recibo de entrega da TAVO a ser retificada: 12.34.56.78.90-12", "Situação: Extinção",
                       "Data do Evento: 15/06/2016"}
        << QStringList{"Situação: Normal"};
    QTest::newRow("situação especial sem data")
        << Colunas{{"In_Situacao_Especial", "2"}} << QStringList{"Situação: Fusão"} << QStringList{"Data do Evento: "};
    // With option 3 the heading breaks before "ano-calendário", while with option 2 the whole
    // "para o ano-calendário de 2014:" moves to its own line.
    QTest::newRow("opção 3 da lei")
        << Colunas{{"In_Opcao_MP", "3"}}
        << QStringList{opcoes + " para o ", "ano-calendário de 2014:", "Opção pela aplicação dos arts. 1º, 2º, 4º a 70 e 76"}
        << QStringList{"para o ano-calendário de 2014:"};
    QTest::newRow("opção 2 da lei")
        << Colunas{{"In_Opcao_MP", "2"}} << QStringList{opcoes, "para o ano-calendário de 2014:"}
        << QStringList{"ano-calendário de 2014:"};
    // The expected line ends at ": ", so code "0" prints an empty value and no line may start with
    // "Não informada".
    QTest::newRow("situação no mês não informada")
        << Colunas{{"In_Situacao_PJ_Mes_Decla", "0"}} << QStringList{"Situação da PJ no mês da declaração: "}
        << QStringList{"Não informada"};
}

void TstImpressaoDeclaracao::linhasCondicionais()
{
    QFETCH(Colunas, mudancas);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);

    ProgramaTeste t;
    const qint64 id = declaracao(t.bt.banco(), mudancas);
    ImpressoraGravada p;
    QVERIFY(ImprimeDeclaracao(p, t.bt.banco(), {{id}, {}, true}));
    confereSemFalhas(p);
    const QStringList primeira = textos({p.entregues().first()});
    for (const QString& linha : presentes)
        QVERIFY2(primeira.contains(linha), qPrintable(linha));
    // Absent entries are checked as prefixes because the printed lines carry values after them.
    for (const QString& parte : ausentes)
        for (const QString& impresso : primeira)
            QVERIFY2(!impresso.startsWith(parte), qPrintable(impresso));
}

void TstImpressaoDeclaracao::duasDeclaracoesNumDocumento()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    const qint64 junho = declaracao(banco);
    debito(banco, junho, "03", "109701");
    // May is inserted after June but requested first, so the printout follows request order, not
    // insertion order.
    const qint64 maio = declaracao(banco, {{"In_mofg", "201605"}, {"Da_Periodo_Final", "3105"}});

    ImpressoraGravada p;
    QVERIFY(ImprimeDeclaracao(p, banco, {{maio, junho}, {}, true}));
    confereSemFalhas(p);
    QCOMPARE(p.documentos(), 1);
    const auto& paginas = p.entregues();
    // Five pages: two for May, which has no debts, and three for June with its one debt.
    QCOMPARE(paginas.size(), 5);
    // May first, as chosen; June starts a page of its own and counts its pages from 1.
    QVERIFY(textos({paginas[0]}).contains(QStringLiteral("Mês/Ano: MAI 2016")));
    QVERIFY(textos({paginas[1]}).contains(QStringLiteral("Página 2")));
    QVERIFY(textos({paginas[1]}).contains(FimDeImpressao));
    QVERIFY(textos({paginas[2]}).contains(QStringLiteral("Mês/Ano: JUN 2016")));
    QVERIFY(!textos({paginas[2]}).join('\n').contains(QStringLiteral("Página")));
    QVERIFY(textos({paginas[3]}).contains(QStringLiteral("Página 2")));
    QVERIFY(textos({paginas[4]}).contains(QStringLiteral("Página 3")));
    QVERIFY(textos({paginas[4]}).contains(FimDeImpressao));
    QCOMPARE(textos(paginas).count(FimDeImpressao), 2);
}

void TstImpressaoDeclaracao::impressaoParcialNaOrdemEscolhida()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    // A non-Simples company with taxation form "1", so its debts are not limited by the Simples
    // rules.
    const qint64 id = declaracao(banco, {{"In_Optante_SN", 0}, {"In_Forma_Tributacao", "1"}});
    const qint64 ipi = debito(banco, id, "03", "109701");
    debito(banco, id, "07", "217201");
    const qint64 irpj = debito(banco, id, "01", "022001", "2");
    // A debt of a second, separate declaration, used below as a chosen id that does not belong to
    // id.
    const qint64 outra = debito(banco, declaracao(banco), "07", "217201");

    ImpressoraGravada inteira;
    QVERIFY(ImprimeDeclaracao(inteira, banco, {{id}, {}, true}));
    // Month debts first, then the previous quarter's.
    QCOMPARE(codigosImpressos(inteira.entregues()), (QStringList{"1097-01", "2172-01", "0220-01"}));

    // Chosen in reverse grid order, with a debt deleted meanwhile and one of
    // another declaration: both skipped.
    ImpressoraGravada parcial;
    // The chosen list holds, in order, a quarterly debt, a nonexistent id (999999), a debt of
    // another declaration and a monthly debt. Only the first and last may print, in that order.
    QVERIFY(ImprimeDeclaracao(parcial, banco, {{id}, {irpj, 999999, outra, ipi}, false}));
    confereSemFalhas(parcial);
    QCOMPARE(codigosImpressos(parcial.entregues()), (QStringList{"0220-01", "1097-01"}));
    QCOMPARE(textos(parcial.entregues()).count(FimDeImpressao), 1);
    QString diferenca;
    QVERIFY2(ConfereOuro(ImpressoraGravada::texto(parcial.entregues()).toUtf8(), "printing/ouro/declaracao-parcial.txt",
                         &diferenca),
             qPrintable(diferenca));
}

void TstImpressaoDeclaracao::cancelamentoNaoTerminaODocumento()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    const qint64 id = declaracao(banco);
    debito(banco, id, "03", "109701");
    debito(banco, id, "07", "217201");

    // Cancel as the window's button does, once the first debt's page has begun.
    ImpressoraGravada p;
    QTimer cancela;
    // A zero-interval timer fires only while events are processed, so this cancel can happen only
    // if ImprimeDeclaracao processes events during the run.
    cancela.setInterval(0);
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        // Three pages are the two identification pages plus the first debt's page.
        if (p.paginas().size() >= 3)
            p.KillDoc();
    });
    cancela.start();
    QVERIFY(!ImprimeDeclaracao(p, banco, {{id}, {}, true}));
    // After KillDoc nothing is delivered. The three begun pages remain pending without the end
    // line and without the second debt, 2172-01.
    QCOMPARE(p.documentos(), 0);
    QCOMPARE(p.paginas().size(), 3);
    QVERIFY(!textos(p.paginas()).contains(FimDeImpressao));
    QVERIFY(!textos(p.paginas()).join('\n').contains(QStringLiteral("2172-01")));
}

void TstImpressaoDeclaracao::erroDeLeituraDescartaODocumento()
{
    ProgramaTeste t;
    QSqlDatabase& banco = t.bt.banco();
    const qint64 primeira = declaracao(banco);
    const qint64 segunda = declaracao(banco);
    // The debts cannot be read: the run stops at the first declaration.
    QSqlQuery q(banco);
    // Renaming the table makes every debt query fail while the declarations stay readable.
    QVERIFY(q.exec("ALTER TABLE DEBITO RENAME TO DEBITO_FORA"));

    ImpressoraGravada p;
    QVERIFY(!ImprimeDeclaracao(p, banco, {{primeira, segunda}, {}, true}));
    QVERIFY(p.erro());
    // The failure must be reported as a read error that names DEBITO, not as a printer error, and
    // no document may be handed over.
    QVERIFY(p.erro()->numero != ErroImpressao::ErroImpressora);
    QVERIFY(p.erro()->descricao.contains(QStringLiteral("DEBITO")));
    QCOMPARE(p.documentos(), 0);
}

QTEST_MAIN(TstImpressaoDeclaracao)
#include "tst_impressaodeclaracao.moc"
