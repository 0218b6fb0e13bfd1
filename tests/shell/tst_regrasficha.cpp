/*
 * Checks form rules as plain functions, without showing a widget. It covers key filtering by field
 * kind, Ctrl shortcuts and discarded keys, field colours per situation and edit state, and a
 * form's appearance in each edit state. It also covers window and folder titles built from program
 * state, the declaration list columns and summary text, marking a stored declaration, and centring
 * a form on screen. Rules that need the database get a fresh BancoTeste per test, filled through
 * insereDeclaracao where rows are needed.
 */
#include "BancoTeste.h"
#include "CentralizaForm.h"
#include "CicloFicha.h"
#include "CoresCampos.h"
#include "EstadoPrograma.h"
#include "FiltraTecla.h"
#include "ListaDeclaracoes.h"
#include "MarcaDeclaracaoExistente.h"
#include "TituloFicha.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QtTest>

namespace {

// Inserts a declaration with In_Retificadora 1, a fixed CNPJ, month 201405 and company name, plus
// the given special situation and event date, and returns its id. It fails through qFatal because
// QVERIFY cannot be used in a function that returns a value.
qint64 insereDeclaracao(QSqlDatabase& banco, const QString& situacao, const QString& evento)
{
    QSqlQuery q(banco);
    q.prepare("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, In_Retificadora, "
              "No_Nome_Empresarial) VALUES ('11222333000181', '201405', ?, ?, 1, 'Empresa Teste Ltda')");
    q.addBindValue(situacao);
    q.addBindValue(evento);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

// "CPO1=B CPO3=C": each touched tag with B(ranco) or C(inza), in tag order.
QString descreveCores(const QHash<QString, QRgb>& cores)
{
    // Keys are sorted because QHash iteration order is arbitrary, which keeps the described string
    // stable.
    QStringList tags = cores.keys();
    tags.sort();
    QStringList r;
    for (const QString& t : tags)
        r << t + '=' + (cores[t] == CoresCampos::Branco ? 'B' : 'C');
    return r.join(' ');
}

} // namespace

class TstRegrasFicha : public QObject {
    Q_OBJECT

private slots:
    void filtraTecla_data()
    {
        // Columns: field kind ("1" number, "2" text, "3" alphanumeric, "4" e-mail, "9" free), key
        // code, whether decimals and a minus sign are allowed, and the expected code. An expected
        // 0 means the key is dropped.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("decimais");
        QTest::addColumn<bool>("menos");
        QTest::addColumn<int>("resultado");
        QTest::newRow("número: dígito") << "1" << int('7') << false << false << int('7');
        QTest::newRow("número: branco") << "1" << int(' ') << false << false << int(' ');
        // For numbers, '.' turns into ',' only when decimals are allowed. A '-' passes only when
        // minus is allowed, and letters are dropped in every case.
        QTest::newRow("número: ponto vira vírgula") << "1" << int('.') << true << false << int(',');
        QTest::newRow("número: vírgula") << "1" << int(',') << true << false << int(',');
        QTest::newRow("número: ponto sem decimais") << "1" << int('.') << false << false << 0;
        QTest::newRow("número: menos permitido") << "1" << int('-') << false << true << int('-');
        QTest::newRow("número: menos recusado") << "1" << int('-') << true << false << 0;
        QTest::newRow("número: letra") << "1" << int('a') << true << true << 0;
        QTest::newRow("número: backspace") << "1" << 8 << false << false << 8;
        QTest::newRow("texto: letra") << "2" << int('a') << false << false << int('a');
        // Text accepts the accented letters listed (ç, ã, À) but drops ñ, º and ÿ. Codes above 255
        // and control codes other than backspace are dropped too.
        QTest::newRow("texto: ç") << "2" << 231 << false << false << 231;
        QTest::newRow("texto: ã") << "2" << 227 << false << false << 227;
        QTest::newRow("texto: À") << "2" << 192 << false << false << 192;
        QTest::newRow("texto: ñ") << "2" << 241 << false << false << 0;
        QTest::newRow("texto: %") << "2" << int('%') << false << false << 0;
        QTest::newRow("texto: aspas") << "2" << 34 << false << false << 0;
        QTest::newRow("texto: ;") << "2" << int(';') << false << false << 0;
        QTest::newRow("texto: =") << "2" << int('=') << false << false << 0;
        QTest::newRow("texto: [") << "2" << int('[') << false << false << 0;
        QTest::newRow("texto: crase") << "2" << int('`') << false << false << 0;
        QTest::newRow("texto: {") << "2" << int('{') << false << false << 0;
        QTest::newRow("texto: º") << "2" << 186 << false << false << 0;
        QTest::newRow("texto: ÿ") << "2" << 255 << false << false << 0;
        QTest::newRow("texto: fora da página") << "2" << 0x20AC << false << false << 0;
        QTest::newRow("texto: controle") << "2" << 31 << false << false << 0;
        QTest::newRow("texto: backspace") << "2" << 8 << false << false << 8;
        QTest::newRow("alfanumérico: minúscula") << "3" << int('q') << false << false << int('q');
        QTest::newRow("alfanumérico: dígito") << "3" << int('0') << false << false << int('0');
        // Alphanumeric fields drop the hyphen and accented letters.
        QTest::newRow("alfanumérico: hífen") << "3" << int('-') << false << false << 0;
        QTest::newRow("alfanumérico: ç") << "3" << 231 << false << false << 0;
        // E-mail fields take '@', '_' and '.', but '+' is dropped.
        QTest::newRow("e-mail: arroba") << "4" << int('@') << false << false << int('@');
        QTest::newRow("e-mail: sublinhado") << "4" << int('_') << false << false << int('_');
        QTest::newRow("e-mail: ponto") << "4" << int('.') << false << false << int('.');
        QTest::newRow("e-mail: mais") << "4" << int('+') << false << false << 0;
        QTest::newRow("livre: tudo passa") << "9" << int('%') << false << false << int('%');
    }
    void filtraTecla()
    {
        QFETCH(QString, tipo);
        QFETCH(int, codigo);
        QFETCH(bool, decimais);
        QFETCH(bool, menos);
        QTEST(Teclas::FiltraTecla(codigo, tipo, decimais, menos), "resultado");
    }

    void teclaPressionada_data()
    {
        // Codes with Ctrl are the control characters Ctrl plus a letter produces, e.g. 14 for
        // Ctrl+N. They pass only when they are in the shortcut list, and the wider list adds 9 and
        // 18.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("ampliado");
        QTest::addColumn<int>("resultado");
        QTest::newRow("Ctrl+N chega ao menu") << 14 << true << false << 14;
        QTest::newRow("Ctrl+K descartada") << 11 << true << false << 0;
        QTest::newRow("Ctrl+I descartada") << 9 << true << false << 0;
        QTest::newRow("Ctrl+I na lista ampliada") << 9 << true << true << 9;
        QTest::newRow("Ctrl+R na lista ampliada") << 18 << true << true << 18;
        // Without Ctrl, Enter and Delete are dropped and backspace passes.
        QTest::newRow("Enter sem Ctrl") << 13 << false << false << 0;
        QTest::newRow("Delete") << 127 << false << false << 0;
        QTest::newRow("backspace") << 8 << false << false << 8;
        // Other keys go through the number filter with decimals allowed and minus refused, so '.'
        // becomes ',' and letters are dropped.
        QTest::newRow("letra pelo filtro") << int('x') << false << false << 0;
        QTest::newRow("ponto pelo filtro") << int('.') << false << false << int(',');
    }
    void teclaPressionada()
    {
        QFETCH(int, codigo);
        QFETCH(bool, ctrl);
        QFETCH(bool, ampliado);
        const QList<int>& atalhos = ampliado ? Teclas::AtalhosMenuAmpliado() : Teclas::AtalhosMenu();
        QTEST(Teclas::TeclaPressionada(codigo, ctrl, "1", true, false, atalhos), "resultado");
    }

    void teclaDescida()
    {
        // F2 to F12 are discarded while F1 and F13 pass, and Insert is discarded only with Shift.
        QVERIFY(!Teclas::DescartaTeclaDescida(Qt::Key_F1, {}));
        QVERIFY(Teclas::DescartaTeclaDescida(Qt::Key_F2, {}));
        QVERIFY(Teclas::DescartaTeclaDescida(Qt::Key_F12, {}));
        QVERIFY(!Teclas::DescartaTeclaDescida(Qt::Key_F13, {}));
        QVERIFY(Teclas::DescartaTeclaDescida(Qt::Key_Insert, Qt::ShiftModifier));
        QVERIFY(!Teclas::DescartaTeclaDescida(Qt::Key_Insert, {}));
        // BloqueiaSinalMenos maps '-' to 0 and returns any other code unchanged.
        QCOMPARE(Teclas::BloqueiaSinalMenos('-'), 0);
        QCOMPARE(Teclas::BloqueiaSinalMenos('5'), int('5'));
    }

    void cores_data()
    {
        // Columns: situation, edit state, state colour, and the expected coloured tags.
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("corEstado");
        QTest::addColumn<QString>("cores");
        QTest::newRow("1 incluindo") << 1 << "INCLUIR" << 1 << "CPO1=B";
        QTest::newRow("1 na grade") << 1 << "GRID" << 1 << "CPO1=C";
        QTest::newRow("2") << 2 << "ALTERAR" << 2 << "CPO2=B CPO3=C CPO4=C";
        QTest::newRow("3 cinza") << 3 << "ALTERAR" << 3 << "CPO2=C CPO3=C";
        QTest::newRow("4 na grade") << 4 << "GRID" << 1 << "CPO1=C CPO2=C CPO3=C CPO4=C CPO9=C";
        QTest::newRow("5") << 5 << "INCLUIR" << 1 << "CPO2=B CPO4=B";
        QTest::newRow("6") << 6 << "INCLUIR" << 2 << "CPO2=B CPO4=C";
        QTest::newRow("7") << 7 << "ALTERAR" << 1 << "CPO9=B";
        QTest::newRow("8") << 8 << "GRID" << 2 << "CPO2=B";
        QTest::newRow("9") << 9 << "GRID" << 3 << "CPO4=C";
        // In situation 10, the state colour (2 or 3) decides which fields are white.
        QTest::newRow("10 branco") << 10 << "ALTERAR" << 2 << "CPO2=B CPO3=C CPO4=B";
        QTest::newRow("10 cinza") << 10 << "ALTERAR" << 3 << "CPO2=C CPO3=B CPO4=C";
        // Situation 11 makes all three fields white in INCLUIR, but only CPO2 white in GRID.
        QTest::newRow("11 pelo estado") << 11 << "INCLUIR" << 1 << "CPO2=B CPO3=B CPO4=B";
        QTest::newRow("11 na grade") << 11 << "GRID" << 1 << "CPO2=B CPO3=C CPO4=C";
        QTest::newRow("12") << 12 << "ALTERAR" << 2 << "CPO2=B CPO3=B CPO4=C";
        QTest::newRow("13") << 13 << "ALTERAR" << 2 << "CPO1=C CPO2=B CPO3=B CPO4=B";
        // An unknown situation, 14 here, colours no field.
        QTest::newRow("desconhecida") << 14 << "ALTERAR" << 2 << "";
    }
    void cores()
    {
        QFETCH(int, situacao);
        QFETCH(QString, estado);
        QFETCH(int, corEstado);
        QTEST(descreveCores(CoresCampos::CoresDaSituacao(situacao, estado, corEstado)), "cores");
    }

    void ciclo()
    {
        // GRID shows navigation and the grid and hides the edit area and OK/Cancel. It forces
        // situation 1 and state colour 1 whatever situation is passed, 13 here.
        const CicloFicha::Aparencia grade = CicloFicha::AparenciaDoEstado("GRID", 13);
        QVERIFY(grade.navegacao && grade.grade && !grade.areaEdicao && !grade.okCancelar);
        QCOMPARE(grade.situacao, 1);
        QCOMPARE(grade.corEstado, 1);
        // INCLUIR also forces situation 1, while ALTERAR keeps the situation passed (5) and uses
        // state colour 2.
        const CicloFicha::Aparencia inclusao = CicloFicha::AparenciaDoEstado("INCLUIR", 13);
        QVERIFY(!inclusao.navegacao && !inclusao.grade && inclusao.areaEdicao && inclusao.okCancelar);
        QCOMPARE(inclusao.situacao, 1);
        const CicloFicha::Aparencia alteracao = CicloFicha::AparenciaDoEstado("ALTERAR", 5);
        QCOMPARE(alteracao.situacao, 5);
        QCOMPARE(alteracao.corEstado, 2);
        // EmEdicao is false for an empty state and for "grid", and true for lowercase "incluir".
        QVERIFY(!CicloFicha::EmEdicao(""));
        QVERIFY(!CicloFicha::EmEdicao("grid"));
        QVERIFY(CicloFicha::EmEdicao("incluir"));
    }

    void titulos()
    {
        EstadoPrograma estado;
        // Folder titles put the group name before a level label: "Débitos/Créditos" at level 1,
        // "Débitos/Créditos do Trimestre Anterior" at level 2, "Quotas" at level 3. Group "02" is
        // looked up in NomesGrupos[2]. Group 11 still gets its long name, although its NomesGrupos
        // entry was never set.
        estado.NomesGrupos[2] = "IRRF";
        estado.NomesGrupos[3] = "IPI";
        estado.NomesGrupos[5] = "CSLL";
        estado.DebitoAtual.GrupoTributo = "02";
        estado.tela.NivelFicha = 1;
        QCOMPARE(TituloFicha::MontaTituloPasta(estado), QStringLiteral("IRRF - Débitos/Créditos"));
        estado.DebitoAtual.GrupoTributo = "11";
        estado.tela.NivelFicha = 2;
        QCOMPARE(TituloFicha::MontaTituloPasta(estado),
                 QStringLiteral("CSLL/COFINS/PIS/PASEP Retidas na Fonte (Art. 30 da Lei n° 10.833/2003) - "
                                "Débitos/Créditos do Trimestre Anterior"));

        // Sheet titles join the sheet name, group, branch suffix "000191" written as "0001-91",
        // revenue "236201" written as "2362-01", and period.
        estado.DebitoAtual.GrupoTributo = "03";
        estado.DebitoAtual.CNPJEstabelecimento = "000191";
        estado.DebitoAtual.CoReceita = "236201";
        estado.DebitoAtual.NoPA = "MAR/2014";
        estado.tela.NivelFicha = 1;
        QCOMPARE(TituloFicha::MontaTituloFicha(estado, "Pagamento"),
                 QStringLiteral("Pagamento - IPI / 0001-91 / 2362-01 / MAR/2014"));
        // At level 3 for group 05, the branch segment is absent and quota "2" is written "2ª
        // Quota".
        estado.DebitoAtual.GrupoTributo = "05";
        estado.QuotaAtual.NuQuota = "2";
        estado.tela.NivelFicha = 3;
        QCOMPARE(TituloFicha::MontaTituloFicha(estado, "Pagamento da Quota"),
                 QStringLiteral("Pagamento da Quota - CSLL / 2362-01 / MAR/2014 / 2ª Quota"));
        QCOMPARE(TituloFicha::MontaTituloPasta(estado), QStringLiteral("CSLL - Quotas"));

        // Up to 90 characters fit on one line; 91 go to two.
        QVERIFY(!TituloFicha::TituloEmDuasLinhas(QString(90, 'x')));
        QVERIFY(TituloFicha::TituloEmDuasLinhas(QString(91, 'x')));
    }

    void colunasDeclaracoes_data()
    {
        // Situation, column 3, depends on the database table and is checked in listaDeclaracoes.
        // Event date "00000000" and a null date both give an empty cell; 0 and 1 give Original and
        // Retificadora.
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("CNPJ") << 0 << QVariant("11222333000181") << "11.222.333/0001-81";
        QTest::newRow("mês") << 1 << QVariant("201405") << "MAI 2014";
        QTest::newRow("nome") << 2 << QVariant("Empresa") << "Empresa";
        QTest::newRow("data do evento") << 4 << QVariant("20140315") << "15/03/2014";
        QTest::newRow("sem data") << 4 << QVariant("00000000") << "";
        QTest::newRow("data nula") << 4 << QVariant() << "";
        QTest::newRow("original") << 5 << QVariant(0) << "Original";
        QTest::newRow("retificadora") << 5 << QVariant(1) << "Retificadora";
    }
    void colunasDeclaracoes()
    {
        BancoTeste bt;
        QFETCH(int, coluna);
        QFETCH(QVariant, valor);
        QTEST(ListaDeclaracoes::FormataColunaDeclaracoes(bt.banco(), coluna, valor), "texto");
    }

    void listaDeclaracoes()
    {
        BancoTeste bt;
        // Without a second argument the situation keys are unpadded ("1"); with one they are
        // zero-padded ("01").
        QCOMPARE(ListaDeclaracoes::CarregaSituacoesGrade(bt.banco()).value("1"), QStringLiteral("Extinção"));
        QCOMPARE(ListaDeclaracoes::CarregaSituacoesGrade(bt.banco(), "x").value("01"), QStringLiteral("Extinção"));

        insereDeclaracao(bt.banco(), "1", "20140315");
        insereDeclaracao(bt.banco(), "0", "00000000");
        QSqlQueryModel consulta;
        // The query selects the list's own column list. The proxy model then supplies the headers
        // and formats each cell.
        consulta.setQuery("SELECT " + ListaDeclaracoes::Colunas + " FROM DECLARACAO ORDER BY Id_Declaracao",
                          bt.banco());
        ModeloListaDeclaracoes modelo(bt.banco());
        modelo.setSourceModel(&consulta);
        QStringList titulos, linha0, linha1;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            titulos << modelo.headerData(c, Qt::Horizontal).toString();
            linha0 << modelo.index(0, c).data().toString();
            linha1 << modelo.index(1, c).data().toString();
        }
        QCOMPARE(titulos, (QStringList{"CNPJ", "Mês/ano", "Nome Empresarial", "Situação", "Data do Evento", "Tipo"}));
        QCOMPARE(linha0, (QStringList{"11.222.333/0001-81", "MAI 2014", "Empresa Teste Ltda", "Extinção",
                                      "15/03/2014", "Retificadora"}));
        // The second row has situation "0", shown as "Normal", and date "00000000", shown empty.
        QCOMPARE(linha1[3], QStringLiteral("Normal"));
        QCOMPARE(linha1[4], QString());
    }

    void descreveDeclaracao()
    {
        BancoTeste bt;
        // The company name goes on its own line after its label, and 27 blanks separate the CNPJ
        // from the month. With situation 2 and date 20140310, the event date follows after three
        // blanks; situation 0 with date 00000000 shows none. The last argument picks Retificadora
        // over Original.
        const QString blanks(27, ' ');
        QCOMPARE(ListaDeclaracoes::DescreveDeclaracao(bt.banco(), "11222333000181", "Empresa", "201405", "0",
                                                      "00000000", false),
                 "Nome Empresarial: \nEmpresa\nCNPJ: 11.222.333/0001-81" + blanks
                     + "Mês/Ano: MAI 2014\nSituação: Normal\nTipo: Original\n");
        QCOMPARE(ListaDeclaracoes::DescreveDeclaracao(bt.banco(), "11222333000181", "Empresa", "201405", "2",
                                                      "20140310", true),
                 "Nome Empresarial: \nEmpresa\nCNPJ: 11.222.333/0001-81" + blanks
                     + "Mês/Ano: MAI 2014\nSituação: Fusão   Data: 10/03/2014\nTipo: Retificadora\n");
    }

    void marcaDeclaracaoExistente()
    {
        BancoTeste bt;
        EstadoTela tela;
        tela.RotinaErro = "(Anterior)";
        const qint64 marcada = insereDeclaracao(bt.banco(), "0", "00000000");
        const qint64 outra = insereDeclaracao(bt.banco(), "0", "00000000");
        // Marking stores 77 in In_Decla_Excluida and 999 in In_Operacao of the given row only.
        MarcaDeclaracaoExistente(bt.banco(), tela, marcada, 77);
        // An id with no row (outra + 100) changes nothing, and tela.RotinaErro keeps its earlier
        // value.
        MarcaDeclaracaoExistente(bt.banco(), tela, outra + 100, 5);
        QSqlQuery q("SELECT Id_Declaracao, In_Decla_Excluida, In_Operacao FROM DECLARACAO ORDER BY Id_Declaracao",
                    bt.banco());
        QStringList linhas;
        while (q.next())
            linhas << QString("%1:%2:%3").arg(q.value(0).toLongLong() == marcada ? "m" : "o",
                                              q.value(1).toString(), q.value(2).toString());
        QCOMPARE(linhas, (QStringList{"m:77:999", "o:0:0"}));
        QCOMPARE(tela.RotinaErro, QStringLiteral("(Anterior)"));
    }

    void centraliza()
    {
        // x is centred: 760 = (1920 − 400) / 2 and 600 = 100 + (1440 − 440) / 2. y lies below the
        // plain midpoint in both cases: 423 against (1080 − 300) / 2 = 390, and 350 against (900 −
        // 300) / 2 = 300.
        QCOMPARE(PosicaoCentralizada(QRect(0, 0, 1920, 1080), QSize(400, 300), 96), QPoint(760, 423));
        QCOMPARE(PosicaoCentralizada(QRect(100, 0, 1440, 900), QSize(440, 300), 144), QPoint(600, 350));
    }
};

// Nothing here shows a widget, so the test runs under a core application without a GUI.
QTEST_GUILESS_MAIN(TstRegrasFicha)
#include "tst_regrasficha.moc"
