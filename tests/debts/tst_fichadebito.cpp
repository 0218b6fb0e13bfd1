/*
 * Drives the debt sheet FichaDebito through its public actions (Incluir, Ok, Excluir, Cancelar)
 * and through child widgets found by object name. Each test checks what lands in the DEBITO and
 * PARCELAMENTO_FORMALIZADO tables, in the program state, and in the messages the test presenter
 * records. A FixturaDebitos supplies the state, messages, services and database. Most tests go
 * through Tela, which opens the sheet as the active window so that key and focus events reach it.
 * NavegadorTeste captures the current-debt labels the sheet sends to its navigator. Each
 * data-driven test pairs a _data function with the test of the same name, and the test reads its
 * columns by name with QFETCH and QTEST.
 */
#include "DelegadoIdentificacao.h"
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "FichaDebito.h"
#include "FixturaDebitos.h"
#include "LeituraPorPaginas.h"
#include "Navegador.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace {

// Records the labels the sheet gives to "Débito Corrente".
class NavegadorTeste : public Navegador {
public:
    void AtualizaNosGrupo(const QString&) override {}
    void AtualizaNosTrimAnterior(const QString&) override {}
    void AtualizaNosQuotas(const QString&) override {}
    // Only the label text is kept, in call order, so tests read the newest one with
    // rotulos.last().
    void RotuloDebitoCorrente(const QString&, const QString& texto, bool) override { rotulos << texto; }
    void RotuloQuotaCorrente(const QString&, const QString&) override {}
    void FocaArvore() override {}

    QStringList rotulos;
};

// Maps a group code to the extra identification panel the sheet is built with. Groups 03 and 09
// get the establishment field, 10 the incorporation field, 13 the CEI field, and any other group,
// including an empty code, gets none. For example, Tela("03") opens the sheet with
// Estabelecimento.
FichaDebito::Extra extraDoGrupo(const QString& grupo)
{
    if (grupo == QLatin1String("03") || grupo == QLatin1String("09"))
        return FichaDebito::Extra::Estabelecimento;
    if (grupo == QLatin1String("10"))
        return FichaDebito::Extra::Incorporacao;
    if (grupo == QLatin1String("13"))
        return FichaDebito::Extra::CEI;
    return FichaDebito::Extra::Nenhum;
}

// Collects every item text of a combo box in index order. An empty box gives an empty list, which
// join(',') turns into the empty string that the data rows use for "no items".
QStringList itens(const QComboBox* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i);
    return r;
}

// The debt sheet of one group over a June 2016 declaration of 11.222.333/0001-81.
struct Tela {
    // The group is set before abre() because it is passed to the sheet and chooses its panel at
    // construction. The default answer Sim accepts every question the sheet asks, unless a test
    // maps a message code to another answer.
    explicit Tela(const QString& grupo)
    {
        estado.DebitoAtual.GrupoTributo = grupo;
        apresentador.respostaPadrao = Resposta::Sim;
    }

    // Builds a new sheet, destroying any earlier one, with the group's extra panel, then attaches
    // the recording navigator. It waits until the window is active, because tests that press keys
    // or read QApplication::focusWidget need that; if activation fails, the whole run stops with
    // qFatal.
    FichaDebito& abre()
    {
        ficha = std::make_unique<FichaDebito>(ContextoJanela{estado, f.mensagens, f.servicos, nullptr}, "frmInfDeb",
                                              "Informações do Débito", extraDoGrupo(estado.DebitoAtual.GrupoTributo));
        ficha->defineNavegador(&navegador);
        ficha->resize(900, 600);
        ficha->show();
        QApplication::setActiveWindow(ficha.get());
        if (!QTest::qWaitForWindowActive(ficha.get()))
            qFatal("sheet not active");
        return *ficha;
    }

    // Finds a child by object name and type. A missing or wrongly typed field aborts the run
    // instead of returning null, so callers never check the pointer. It is only usable after
    // abre().
    template <typename T>
    T* campo(const char* nome) const
    {
        T* c = ficha->findChild<T*>(nome);
        if (!c)
            qFatal("no field %s", nome);
        return c;
    }

    // Selects the revenue code by its item data, not its text. An unknown code makes findData
    // return -1, which leaves the list with no current item.
    void escolheReceita(const QString& codigo)
    {
        auto* lista = campo<QComboBox>("cmbCoRec");
        lista->setCurrentIndex(lista->findData(codigo));
    }

    // Declared first, so it is constructed before the references below bind to its members, and
    // destroyed after the sheet that was given its state, messages and services.
    FixturaDebitos f;
    EstadoPrograma& estado = f.estado;
    ApresentadorTeste& apresentador = f.apresentador;
    // Declared before ficha, so it outlives the sheet that holds a pointer to it.
    NavegadorTeste navegador;
    std::unique_ptr<FichaDebito> ficha;
};

} // namespace

class TstFichaDebito : public QObject {
    Q_OBJECT

private slots:
    // The sheet is built directly, without Tela, for group 07. The first Ok, with no code chosen,
    // must record exactly message 001560. After code 217201 is chosen, the second Ok stores the
    // debt with period Junho / 2016 and one linked PARCELAMENTO_FORMALIZADO row, and returns the
    // sheet to GRID. Excluir then asks 002620, answered Sim by default, and removes both rows and
    // resets the group count.
    void incluiDebitoMensalEExclui()
    {
        FixturaDebitos f;
        f.estado.DebitoAtual.GrupoTributo = QStringLiteral("07");
        f.apresentador.respostaPadrao = Resposta::Sim;

        FichaDebito ficha({f.estado, f.mensagens, f.servicos, nullptr}, "frmPJCSLLPPCOFInfDeb", "Informações do Débito",
                          FichaDebito::Extra::Nenhum);
        ficha.show();
        ficha.Incluir();
        QCOMPARE(f.estado.tela.EstadoDebito, QStringLiteral("INCLUIR"));
        ficha.Ok();
        QCOMPARE(f.apresentador.codigos(), QStringList{"001560"});

        // Takes the first combo box child as the code list; value(0) yields null if the sheet has
        // none.
        auto* codigo = ficha.findChildren<QComboBox*>().value(0);
        codigo->setCurrentIndex(codigo->findData("217201"));
        ficha.Ok();
        QCOMPARE(f.estado.tela.EstadoDebito, QStringLiteral("GRID"));
        QCOMPARE(f.valor("SELECT No_PA FROM DEBITO").toString(), QStringLiteral("Junho / 2016"));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 1);
        // The counts are indexed by the group's number, so group "07" is at index 7.
        QCOMPARE(f.estado.QtdDebitosGrupo[7], 1);
        QCOMPARE(f.estado.DebitoAtual.CoReceita, QStringLiteral("217201"));

        ficha.Excluir();
        QCOMPARE(f.apresentador.codigos().last(), QStringLiteral("002620"));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 0);
        QCOMPARE(f.estado.QtdDebitosGrupo[7], 0);
    }

    // What the year, period, month and day fields offer once a code is chosen
    // (an empty code: just after Incluir).
    void camposDoPeriodo_data()
    {
        // Expected items are joined with commas, so "" stands for an empty list. Quarterly 022001
        // offers only 2016 with the year disabled, while 022010 enables the year with 2006 to 2016
        // and all four quarters. Annual 356201 offers 2015, the year before the declaration.
        // Monthly, ten-day and weekly codes show Junho in the month text, and only the ten-day and
        // weekly codes enable the day list, with 3 and 5 entries.
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("anoHabilitado");
        QTest::addColumn<QString>("anos");
        QTest::addColumn<bool>("periodoHabilitado");
        QTest::addColumn<QString>("periodos");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("diaHabilitado");
        QTest::addColumn<QString>("dias");
        QTest::newRow("nenhum código escolhido") << "01" << "" << false << "" << false << "" << "" << false << "";
        QTest::newRow("trimestral IRPJ") << "01" << "022001" << false << "2016" << false << "" << "" << false << "";
        QTest::newRow("trimestral IRPJ variação 10")
            << "01" << "022010" << true << "2006,2007,2008,2009,2010,2011,2012,2013,2014,2015,2016" << false
            << "1º Trimestre,2º Trimestre,3º Trimestre,4º Trimestre" << "" << false << "";
        QTest::newRow("anual IRRF") << "02" << "356201" << false << "2015" << false << "" << "" << false << "";
        QTest::newRow("mensal COFINS") << "07" << "184001" << false << "2016" << false << "" << "Junho" << false << "";
        QTest::newRow("decendial IRRF") << "02" << "042201" << false << "2016" << false << "" << "Junho" << true
                                        << "01,02,03";
        QTest::newRow("semanal IOF") << "04" << "292701" << false << "2016" << false << "" << "Junho" << true
                                     << "01,02,03,04,05";
    }
    // After Incluir, the chosen code alone decides what the year, period, month and day fields
    // offer. An empty code is skipped, so the first row checks the fields exactly as Incluir
    // leaves them.
    void camposDoPeriodo()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        Tela t(grupo);
        t.abre().Incluir();
        if (!codigo.isEmpty())
            t.escolheReceita(codigo);
        const auto* ano = t.campo<QComboBox>("cmbAno");
        const auto* periodo = t.campo<QComboBox>("cmbMes");
        const auto* dia = t.campo<QComboBox>("CmbDia");
        QTEST(ano->isEnabled(), "anoHabilitado");
        QTEST(itens(ano).join(','), "anos");
        QTEST(periodo->isEnabled(), "periodoHabilitado");
        QTEST(itens(periodo).join(','), "periodos");
        // Checked in every row: the period list never has a current item, even when it holds
        // quarters, so the user must pick one.
        QCOMPARE(periodo->currentIndex(), -1);
        QTEST(t.campo<QLineEdit>("TDBTMes")->text(), "mes");
        QTEST(dia->isEnabled(), "diaHabilitado");
        QTEST(itens(dia).join(','), "dias");
    }

    // The quarter list follows the chosen year. Choosing 2016, the declaration's year, enables
    // only the first two quarters, while 2015 offers all four. Storing 4º Trimestre of 2015 raises
    // no message and writes No_PA as "4º Trimestre / 2015".
    void trimestreVariacao10SegueOAnoEscolhido()
    {
        Tela t("01");
        t.abre().Incluir();
        t.escolheReceita("022010");
        auto* ano = t.campo<QComboBox>("cmbAno");
        auto* trimestre = t.campo<QComboBox>("cmbMes");
        ano->setCurrentIndex(ano->findData("2016"));
        QVERIFY(trimestre->isEnabled());
        QCOMPARE(itens(trimestre), QStringList({"1º Trimestre", "2º Trimestre"}));
        ano->setCurrentIndex(ano->findData("2015"));
        QCOMPARE(trimestre->count(), 4);
        trimestre->setCurrentIndex(trimestre->findData("4º Trimestre"));
        t.ficha->Ok();
        QCOMPARE(t.apresentador.codigos(), QStringList());
        QCOMPARE(t.f.valor("SELECT No_PA FROM DEBITO").toString(), QStringLiteral("4º Trimestre / 2015"));
        // Browsing shows the stored quarter in the month text.
        QCOMPARE(t.campo<QLineEdit>("TDBTMes")->text(), QStringLiteral("4º Trimestre "));
    }

    // Enter walks the entry panel from the first field, passing the disabled ones by.
    void enterPulaCamposDesabilitados_data()
    {
        // caminho is the expected focus order as comma-separated object names. For example, 022001
        // goes from the code straight to Ok because its year, period and day fields are disabled.
        // 022010 stops at the year but passes the quarter list, which is still empty. Group 03
        // starts at the establishment field, which comes before the code.
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("trimestral: direto ao Ok") << "01" << "022001" << "cmbCoRec,cmdOk";
        QTest::newRow("variação 10: ano, sem trimestre ainda") << "01" << "022010" << "cmbCoRec,cmbAno,cmdOk";
        QTest::newRow("diário: dia") << "02" << "805301" << "cmbCoRec,CmbDia,cmdOk";
        QTest::newRow("IPI decendial: estabelecimento, código, dia")
            << "03" << "066802" << "tdbmCNPJEstabelecimento,cmbCoRec,CmbDia,cmdOk";
        QTest::newRow("RET SCP 2: incorporação, código")
            << "10" << "409501" << "tdbmNu_CNPJ_Incorporacao,cmbCoRec,cmdOk";
    }
    // Focus starts at the first named field, and each Return must move it to the next enabled
    // field. The recorded path includes the start, so a path of n names takes n - 1 key presses.
    void enterPulaCamposDesabilitados()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, caminho);
        Tela t(grupo);
        t.abre().Incluir();
        t.escolheReceita(codigo);
        const QStringList esperado = caminho.split(',');
        QWidget* primeiro = t.campo<QWidget>(qPrintable(esperado.first()));
        primeiro->setFocus();
        QStringList percorrido{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < esperado.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            percorrido << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(percorrido, esperado);
    }

    void colunasDaGradeMostramCabecalhosEValores()
    {
        Tela t("03");
        FixturaDebitos::Debito d("03", "066801", "M", reais("123.456.789.012,34"));
        d.estabelecimento = QStringLiteral("000262");
        t.f.debito(d);
        t.abre();
        const auto* grade = t.campo<QTableView>("TDBG");
        const QHeaderView* cabecalho = grade->horizontalHeader();
        const QStringList titulos{"CNPJ do Estabelecimento", "Código Receita",      "Período Apuração",
                                  "Débitos Apurados",        "Créditos Vinculados", "Saldo a Pagar"};
        for (int c = 0; c < titulos.size(); ++c) {
            QCOMPARE(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
            QVERIFY2(grade->columnWidth(c) >= cabecalho->sectionSizeHint(c), qPrintable(titulos[c]));
        }
        QVERIFY(grade->columnWidth(3) > grade->fontMetrics().horizontalAdvance("123.456.789.012,34"));
    }

    // The identification column shows its number in the mask the tree and
    // the titles use.
    void identificacaoMascaradaNaGrade_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("IPI, estabelecimento") << "03" << "066801" << "000262" << "0002-62";
        QTest::newRow("RET, raiz do declarante") << "10" << "409501" << "000343" << "0003-43";
        QTest::newRow("RET, CNPJ inteiro") << "10" << "106801" << "11444777000161" << "11.444.777/0001-61";
        QTest::newRow("Previdenciárias, CEI") << "13" << "298506" << "123456789074" << "12.345.67890/74";
    }
    // The shown text comes from calling the column-0 delegate's initStyleOption directly, which is
    // where the cell gets its masked form. The cast requires column 0 to have a
    // DelegadoIdentificacao. The column must also be wide enough for the masked text.
    void identificacaoMascaradaNaGrade()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, numero);
        QFETCH(QString, mostrado);
        Tela t(grupo);
        FixturaDebitos::Debito d(grupo, codigo);
        (grupo == "03" ? d.estabelecimento : d.incorporacao) = numero;
        t.f.debito(d);
        t.abre();
        const auto* grade = t.campo<QTableView>("TDBG");
        QStyleOptionViewItem opcao;
        const QModelIndex celula = grade->model()->index(0, 0);
        static_cast<DelegadoIdentificacao*>(grade->itemDelegateForColumn(0))->initStyleOption(&opcao, celula);
        QCOMPARE(opcao.text, mostrado);
        QVERIFY(grade->columnWidth(0) >= grade->fontMetrics().horizontalAdvance(mostrado));
    }

    // Browsing shows the current debt's period in the fields it was chosen
    // in, also after an inclusion was given up.
    void periodoDaLinhaCorrente_data()
    {
        // dia, mes and ano are stored on the debt as given; periodo and textoMes are what the
        // fields must show. Only daily (D) and fortnightly (Q) debts show their day. An annual
        // debt leaves the month and period empty. The quarterly 022010 debt shows its quarter in
        // the period list and, with a trailing space, in the month text.
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("periodo"); // the period list
        QTest::addColumn<QString>("textoMes");
        QTest::newRow("diário") << "02" << "805301" << "D" << "05" << "06" << "2016" << "" << "Junho";
        QTest::newRow("quinzenal") << "02" << "938501" << "Q" << "02" << "06" << "2016" << "" << "Junho";
        QTest::newRow("anual") << "01" << "239001" << "A" << "00" << "00" << "2015" << "" << "";
        QTest::newRow("trimestral variação 10")
            << "01" << "022010" << "T" << "00" << "04" << "2015" << "4º Trimestre" << "4º Trimestre ";
        QTest::newRow("mensal") << "07" << "217201" << "M" << "00" << "06" << "2016" << "" << "Junho";
    }
    // The debt is made current before abre(), so the sheet opens on it. Each pass checks the
    // fields, then starts an inclusion and gives it up. The second pass therefore requires
    // Cancelar to put the current row's period back into the fields that Incluir had reset.
    void periodoDaLinhaCorrente()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, periodicidade);
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        Tela t(grupo);
        FixturaDebitos::Debito d(grupo, codigo, periodicidade, {}, "1", mes);
        d.dia = dia;
        d.ano = ano;
        t.estado.DebitoAtual = t.f.registro(t.f.debito(d));
        t.abre();
        for (int vez = 0; vez < 2; ++vez) {
            QTEST(t.campo<QComboBox>("cmbAno")->currentText(), "ano");
            QTEST(t.campo<QComboBox>("cmbMes")->currentText(), "periodo");
            QCOMPARE(t.campo<QComboBox>("CmbDia")->currentText(), periodicidade == "D" || periodicidade == "Q"
                                                                        ? dia
                                                                        : QString());
            QTEST(t.campo<QLineEdit>("TDBTMes")->text(), "textoMes");
            t.ficha->Incluir();
            t.ficha->Cancelar();
        }
    }

    // On inclusion, the establishment field already shows the declarant's root with the rest open.
    // Typing 000262 and storing 066801 must send a label of period, masked code and masked
    // establishment, joined by " / ".
    void debitoCorrenteNomeiaOEstabelecimento()
    {
        Tela t("03");
        t.abre().Incluir();
        auto* cnpj = t.campo<QLineEdit>("tdbmCNPJEstabelecimento");
        QCOMPARE(cnpj->displayText(), QStringLiteral("11.222.333/____-__"));
        QTest::keyClicks(cnpj, "000262");
        t.escolheReceita("066801");
        t.ficha->Ok();
        QCOMPARE(t.apresentador.codigos(), QStringList());
        QCOMPARE(t.navegador.rotulos.last(), QStringLiteral("Junho / 2016 / 0668-01 / 0002-62"));
    }

    // The deletion question is answered while the navigation is disabled for
    // it; either answer gives the navigation back.
    void perguntaDeExclusaoDevolveANavegacao_data()
    {
        // resposta answers the deletion question 002620: Sim deletes the only debt, so 0 remain,
        // and Não keeps it, so 1 remains.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("debitosRestantes");
        QTest::newRow("sim") << int(Resposta::Sim) << 0;
        QTest::newRow("não") << int(Resposta::Nao) << 1;
    }
    // ModoTela is set to Edicao, and habilitaNavegacao is replaced by a recorder. The test then
    // requires exactly one disable before the question and one enable after it, whatever the
    // answer.
    void perguntaDeExclusaoDevolveANavegacao()
    {
        QFETCH(int, resposta);
        Tela t("07");
        t.f.debito({"07", "217201"});
        t.abre();
        t.estado.tela.ModoTela = QStringLiteral("Edicao");
        QList<bool> navegacao;
        t.estado.tela.habilitaNavegacao = [&navegacao](bool habilita) { navegacao << habilita; };
        t.apresentador.respostas.insert("002620", resposta);
        t.ficha->Excluir();
        QCOMPARE(t.apresentador.codigos(), QStringList{"002620"});
        QTEST(t.f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), "debitosRestantes");
        QCOMPARE(navegacao, QList<bool>({false, true}));
    }

    // The sheet opens on the group's current debt; with the group's grid
    // empty (none left, or the last one deleted) no debt stays current.
    void debitoCorrenteDaFicha()
    {
        // One group 03 debt and two group 07 debts are stored, and the second 07 debt is made
        // current. The sheet must keep that debt and select grid row 1. The second screen makes
        // current a group 03 debt relabelled as group 06.
        Tela t("07");
        const qint64 ipi = t.f.debito({"03", "066801"});
        t.f.debito({"07", "217201"});
        const qint64 segundo = t.f.debito({"07", "217202"});
        t.estado.DebitoAtual = t.f.registro(segundo);
        t.abre();
        QCOMPARE(t.estado.DebitoAtual.IdDebito, segundo);
        QCOMPARE(t.campo<QTableView>("TDBG")->currentIndex().row(), 1);

        // A debt of another group left with this group's code opens nothing of it.
        Tela vazio("06");
        vazio.estado.DebitoAtual = vazio.f.registro(vazio.f.debito({"03", "066801"}));
        vazio.estado.DebitoAtual.GrupoTributo = "06";
        vazio.abre();
        QCOMPARE(vazio.estado.DebitoAtual.IdDebito, 0);
        QCOMPARE(vazio.estado.DebitoAtual.GrupoTributo, QStringLiteral("06"));

        // Each Excluir deletes the current debt with the default Sim answer. The first leaves the
        // other 07 debt current, so the second empties the grid. The id then drops to 0, the
        // navigator receives the bare label, and the group 03 debt is left untouched.
        t.ficha->Excluir();
        t.ficha->Excluir();
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM DEBITO WHERE In_Grupo_Tributo = '07'").toInt(), 0);
        QCOMPARE(t.estado.DebitoAtual.IdDebito, 0);
        QCOMPARE(t.navegador.rotulos.last(), QStringLiteral("Débito Corrente"));
        QVERIFY(t.f.valor("SELECT COUNT(*) FROM DEBITO WHERE Id_Debito = ?", {ipi}).toInt() == 1);
    }

    // A grid longer than a page (its rows read a page at a time): the sheet
    // opens on the last debt with its values, a deletion there leaves the
    // previous one current, an inclusion shows in its place in the order,
    // and no statement is left open on the connection meanwhile.
    void gradeDeMaisDeUmaPagina()
    {
        // Adding 44 rows past TamanhoPagina makes the grid need more than one page, so the last
        // row is read from a later page.
        constexpr int Debitos = PaginasPorChave::TamanhoPagina + 44;
        Tela t("07");
        QList<qint64> ids;
        // The inserts run in one transaction, committed before the sheet opens, so the sheet reads
        // every row.
        QVERIFY(t.f.banco().transaction());
        for (int i = 0; i < Debitos; ++i) {
            // The establishment column leads the grid's order.
            FixturaDebitos::Debito d("07", "217201", "M", Moeda::deDecimosMilesimos((i + 1) * Moeda::Escala));
            // Zero-padded to six digits (000001, 000002, ...), so the text order of the leading
            // column matches insertion order.
            d.estabelecimento = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            ids << t.f.debito(d);
        }
        QVERIFY(t.f.banco().commit());
        t.estado.DebitoAtual = t.f.registro(ids.last());
        t.abre();
        auto* grade = t.campo<QTableView>("TDBG");
        // Returns the text the delegate would paint for a cell. The cast requires a
        // DelegadoValores at that index.
        const auto textoDaCelula = [grade](int linha, int coluna) {
            QStyleOptionViewItem opcao;
            const QModelIndex celula = grade->model()->index(linha, coluna);
            static_cast<DelegadoValores*>(grade->itemDelegateForIndex(celula))->initStyleOption(&opcao, celula);
            return opcao.text;
        };
        QCOMPARE(grade->model()->rowCount(), Debitos);
        QCOMPARE(grade->currentIndex().row(), Debitos - 1);
        QCOMPARE(t.estado.DebitoAtual.IdDebito, ids.last());
        // With no credits, the balance in column 4 equals the debt in column 2.
        QCOMPARE(textoDaCelula(Debitos - 1, 2), QStringLiteral("300,00"));
        QCOMPARE(textoDaCelula(Debitos - 1, 4), QStringLiteral("300,00"));
        QCOMPARE(textoDaCelula(Debitos - 2, 2), QStringLiteral("299,00"));

        // DROP TABLE is refused while another statement still reads on the connection, so its
        // success shows the paged reads left none open.
        QSqlQuery q(t.f.banco());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE TESTE_DESCARTE (Id INTEGER)")));
        QVERIFY2(q.exec(QStringLiteral("DROP TABLE TESTE_DESCARTE")), qPrintable(q.lastError().text()));

        // Deleting the last row must make the previous debt current in the new last row, still
        // showing its own 299,00.
        t.ficha->Excluir();
        QCOMPARE(grade->model()->rowCount(), Debitos - 1);
        QCOMPARE(grade->currentIndex().row(), Debitos - 2);
        QCOMPARE(t.estado.DebitoAtual.IdDebito, ids[Debitos - 2]);
        QCOMPARE(textoDaCelula(Debitos - 2, 2), QStringLiteral("299,00"));

        // Without an establishment the new debt comes first, or last where
        // the engine orders an empty column after the others.
        t.ficha->Incluir();
        t.escolheReceita("217202");
        t.ficha->Ok();
        // The only message recorded is the deletion question asked above; the inclusion raised
        // none.
        QCOMPARE(t.apresentador.codigos(), QStringList{"002620"});
        QCOMPARE(grade->model()->rowCount(), Debitos);
        QCOMPARE(t.estado.DebitoAtual.IdDebito, t.f.valor("SELECT MAX(Id_Debito) FROM DEBITO").toLongLong());
        const int nova = grade->currentIndex().row();
        QVERIFY2(nova == 0 || nova == Debitos - 1, qPrintable(QString::number(nova)));
        QCOMPARE(grade->model()->index(nova, 0).data().toString(), QStringLiteral("2172-02"));
        // If the new debt sorts first, the former row Debitos - 2 shifts down to Debitos - 1; if
        // it is appended, that row stays at Debitos - 2.
        QCOMPARE(textoDaCelula(nova == 0 ? Debitos - 1 : Debitos - 2, 2), QStringLiteral("299,00"));
    }

    // Some revenue-code names (group 13) are longer than the sheet is wide:
    // the code list must take the room the sheet has, not push the sheet and
    // its buttons past the window's edge.
    void nomeLongoDeReceitaNaoAlargaAFicha()
    {
        // Requires some item of group 13's code list to be wider than the list's minimum size
        // hint, so the list does not size itself to its longest item. The sheet must also keep the
        // 900 width it was given.
        Tela t("13");
        FichaDebito& ficha = t.abre();
        const auto* lista = t.campo<QComboBox>("cmbCoRec");
        int maisLargo = 0;
        for (const QString& item : itens(lista))
            maisLargo = std::max(maisLargo, lista->fontMetrics().horizontalAdvance(item));
        QVERIFY(lista->minimumSizeHint().width() < maisLargo);
        QCOMPARE(ficha.width(), 900);
    }
};

QTEST_MAIN(TstFichaDebito)
#include "tst_fichadebito.moc"
