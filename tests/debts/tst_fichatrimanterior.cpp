/*
 * Drives the previous-quarter debt sheet (FichaTrimAnterior) and its two balance statements
 * (FichaDemonstrativoTrimAnterior) against a FixturaDebitos database, as a Qt Test class. Tela
 * builds the fixture for one declaration month and fixes the current debt's group and kind. It
 * then opens the sheet with a recording navigator and offers helpers to find children by object
 * name, add a debt by revenue code and read grid cells as painted. Each test checks the sheet's
 * state string, the presenter's recorded messages and row counts read back from the database.
 */
#include "DelegadoValores.h"
#include "EstadoPrograma.h"
#include "FichaDemonstrativoTrimAnterior.h"
#include "FichaTrimAnterior.h"
#include "FixturaDebitos.h"
#include "Navegador.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

// Records what the sheet asks of the tree.
class NavegadorTeste : public Navegador {
public:
    // Only AtualizaNosTrimAnterior and RotuloDebitoCorrente record anything; the other tree
    // callbacks are no-ops so the sheet can call them freely.
    void AtualizaNosGrupo(const QString&) override {}
    void AtualizaNosTrimAnterior(const QString& grupo) override { atualizados << grupo; }
    void AtualizaNosQuotas(const QString&) override {}
    void RotuloDebitoCorrente(const QString&, const QString& texto, bool trimAnterior) override
    {
        // Labels sent without the previous-quarter flag are dropped, so rotulos holds only this
        // sheet's captions.
        if (trimAnterior)
            rotulos << texto;
    }
    void RotuloQuotaCorrente(const QString&, const QString&) override {}
    void FocaArvore() override {}

    QStringList atualizados;
    QStringList rotulos;
};

// The IRPJ (or CSLL) previous-quarter sheet over a declaration of the month.
struct Tela {
    explicit Tela(const QString& mofg, const QString& grupo = QStringLiteral("01"))
        : f(mofg)
    {
        // Group, kind "2" and sheet level 2 are set on the shared state before abre builds the
        // sheet; the presenter answers Sim by default, and cabecalhoEGrade checks that kind "2"
        // survives an inclusion.
        f.estado.DebitoAtual.GrupoTributo = grupo;
        f.estado.DebitoAtual.Tipo = QStringLiteral("2");
        f.estado.tela.NivelFicha = 2;
        f.apresentador.respostaPadrao = Resposta::Sim;
    }

    FichaTrimAnterior& abre()
    {
        // The sheet is rebuilt on each call over the fixture's state, messages and services; the
        // navigator is attached after construction and before show.
        ficha = std::make_unique<FichaTrimAnterior>(ContextoJanela{f.estado, f.mensagens, f.servicos, nullptr});
        ficha->defineNavegador(&navegador);
        ficha->resize(900, 600);
        ficha->show();
        return *ficha;
    }

    template <typename T>
    T* campo(const char* nome) const
    {
        // A missing child aborts the whole run through qFatal instead of returning null, so a
        // renamed widget fails at once.
        T* c = ficha->findChild<T*>(nome);
        if (!c)
            qFatal("no field %s", nome);
        return c;
    }

    // Takes the user's path: Incluir, pick the combo entry whose item data equals the code, then
    // Ok; an unknown code makes findData return -1 and leaves nothing selected.
    void inclui(const QString& codigo)
    {
        ficha->Incluir();
        auto* lista = campo<QComboBox>("cmbCoRec");
        lista->setCurrentIndex(lista->findData(codigo));
        ficha->Ok();
    }

    // The text a grid cell shows, computed columns included.
    QString celula(int linha, int coluna) const
    {
        auto* grade = campo<QTableView>("TDBG");
        const QModelIndex i = grade->model()->index(linha, coluna);
        // DelegadoValores columns hold raw model values; letting the delegate fill a style option
        // yields the painted text, such as "5.000,00". Other columns return model data as text.
        auto* delegado = qobject_cast<DelegadoValores*>(grade->itemDelegateForColumn(coluna));
        if (!delegado)
            return i.data().toString();
        QStyleOptionViewItem opcao;
        delegado->initStyleOption(&opcao, i);
        return opcao.text;
    }

    FixturaDebitos f;
    NavegadorTeste navegador;
    std::unique_ptr<FichaTrimAnterior> ficha;
};

QString texto(const QWidget* janela, const char* nome)
{
    const auto* l = janela->findChild<QLabel*>(nome);
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TstFichaTrimAnterior : public QObject {
    Q_OBJECT

private slots:
    void cabecalhoEGrade_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("trimestre");
        QTest::addColumn<QString>("periodo");
        // Each row maps a declaration month to the quarter shown: 202402 gives 2023 / 4º
        // Trimestre, while 202408 and 201609 give the 2nd quarter of their own year.
        QTest::newRow("fevereiro") << "202402" << "2023" << "4º Trimestre" << "2023 / 4º Trimestre";
        QTest::newRow("agosto") << "202408" << "2024" << "2º Trimestre" << "2024 / 2º Trimestre";
        QTest::newRow("setembro") << "201609" << "2016" << "2º Trimestre" << "2016 / 2º Trimestre";
    }
    void cabecalhoEGrade()
    {
        QFETCH(QString, mofg);
        Tela t(mofg);
        t.abre();
        QTEST(t.campo<QLabel>("lblAno")->text(), "ano");
        QTEST(t.campo<QLabel>("lblTrimestre")->text(), "trimestre");
        t.inclui("022001");
        QCOMPARE(t.f.apresentador.codigos(), QStringList());
        QCOMPARE(t.f.estado.tela.EstadoTrimAnterior, QStringLiteral("GRID"));
        // The grid splits the code after four digits, 022001 as 0220-01, and the tree caption
        // joins the debt's NoPA with that form.
        QCOMPARE(t.celula(0, 0), QStringLiteral("0220-01"));
        QTEST(t.celula(0, 1), "periodo");
        QCOMPARE(t.f.estado.DebitoAtual.CoReceita, QStringLiteral("022001"));
        QCOMPARE(t.f.estado.DebitoAtual.Tipo, QStringLiteral("2"));
        QCOMPARE(t.navegador.rotulos.last(), t.f.estado.DebitoAtual.NoPA + " / 0220-01");
    }

    void okVerificaAntesDeGravar()
    {
        Tela t("201609");
        t.abre();
        t.ficha->Incluir();
        QCOMPARE(t.f.estado.tela.EstadoTrimAnterior, QStringLiteral("INCLUIR"));
        t.ficha->Ok();
        QCOMPARE(t.f.apresentador.mostradas.size(), 1);
        QCOMPARE(t.f.apresentador.mostradas[0].texto, QStringLiteral("Código da Receita ausente."));
        // The failure carries the Critico bit and the sheet stays in INCLUIR so the user can
        // correct the code.
        QCOMPARE(t.f.apresentador.mostradas[0].estilo & Estilo::Critico, Estilo::Critico);
        QCOMPARE(t.f.estado.tela.EstadoTrimAnterior, QStringLiteral("INCLUIR"));

        // A field left invalid only takes the focus back, once.
        t.f.estado.tela.CampoInvalido = true;
        t.ficha->Ok();
        QCOMPARE(t.f.apresentador.mostradas.size(), 1);
        QVERIFY(!t.f.estado.tela.CampoInvalido);
        t.ficha->Cancelar();
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);

        t.inclui("022001");
        // Here counter index 0 counts group 01, and the navigator is asked once to refresh that
        // group's nodes.
        QCOMPARE(t.f.estado.QtdDebitosTrimAnterior[0], 1);
        QCOMPARE(t.navegador.atualizados, QStringList{"01"});
        t.inclui("022001");
        // Adding the same code again is refused with 002020, leaving one DEBITO row and one
        // PARCELAMENTO_FORMALIZADO row.
        QCOMPARE(t.f.apresentador.codigos().last(), QStringLiteral("002020"));
        QCOMPARE(t.f.estado.tela.EstadoTrimAnterior, QStringLiteral("INCLUIR"));
        t.ficha->Cancelar();
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 1);
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 1);
    }

    void excluiEContaDeNovo()
    {
        Tela t("201609", "05");
        t.abre();
        t.inclui("237201");
        t.inclui("601201");
        QCOMPARE(t.f.estado.QtdDebitosTrimAnterior[1], 2);
        // Answering Nao keeps the debt; two confirmed Excluir calls then remove both, dropping
        // group 05's counter at index 1 to 0.
        t.f.apresentador.respostas["002620"] = Resposta::Nao;
        t.ficha->Excluir();
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 2);
        t.f.apresentador.respostas["002620"] = Resposta::Sim;
        t.ficha->Excluir();
        t.ficha->Excluir();
        QCOMPARE(t.f.apresentador.codigos(), QStringList({"002620", "002620", "002620"}));
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
        QCOMPARE(t.f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 0);
        QCOMPARE(t.f.estado.QtdDebitosTrimAnterior[1], 0);
        QVERIFY(!t.campo<QWidget>("cmdExcluir")->isEnabled());
        QCOMPARE(t.f.estado.DebitoAtual.IdDebito, 0);
    }

    // Instalments and deductions are no previous-quarter credits.
    void gradeSemParcelamento()
    {
        Tela t("201609");
        const qint64 id = t.f.debito(FixturaDebitos::Debito("01", "022001", "T", reais("5000,00"), "2", "02"));
        // Amounts are stored in ten-thousandths: 10000000 shows as 1.000,00 and 5000000 as 500,00.
        t.f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = 10000000, VA_Parcelamento_Formalizado = 5000000, "
                    "VA_Deducao_com_darf = 10000 WHERE Id_Debito = ?",
                    {id});
        t.abre();
        // Only the DARF payment is credited: 5.000,00 minus 1.000,00 leaves 4.000,00, with the
        // instalment and deduction left out; opening also makes the only row the current debt.
        QCOMPARE(t.celula(0, 2), QStringLiteral("5.000,00"));
        QCOMPARE(t.celula(0, 3), QStringLiteral("1.000,00"));
        QCOMPARE(t.celula(0, 4), QStringLiteral("4.000,00"));
        QCOMPARE(t.f.estado.DebitoAtual.IdDebito, id);
    }

    void demonstrativos()
    {
        FixturaDebitos f("201609");
        const qint64 id = f.debito(FixturaDebitos::Debito("01", "022001", "T", reais("5000,00"), "2", "02"));
        f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = 10000000, VA_Parcelamento_Formalizado = 5000000, "
                  "Nu_Qtd_Quotas = 2 WHERE Id_Debito = ?",
                  {id});
        // Both statements read DebitoAtual from the state, so it is loaded from the stored row
        // first.
        f.estado.DebitoAtual = f.registro(id);
        const ContextoJanela c{f.estado, f.mensagens, f.servicos, nullptr};

        // SaldoDebito shows 5.000,00 - 1.000,00 = 4.000,00 over 2 quotas, has no lblSaldoPagar and
        // hides the notice.
        FichaDemonstrativoTrimAnterior saldo(c, FichaDemonstrativoTrimAnterior::Tipo::SaldoDebito);
        QCOMPARE(saldo.objectName(), QStringLiteral("frmDemSaldoDebitoTA"));
        QCOMPARE(texto(&saldo, "lblSaldoQuotas"), QStringLiteral("4.000,00"));
        QCOMPARE(texto(&saldo, "lblQuantidadeQuotas"), QStringLiteral("2"));
        QCOMPARE(texto(&saldo, "lblSaldoDebito"), QStringLiteral("4.000,00"));
        QCOMPARE(texto(&saldo, "lblSaldoPagar"), QStringLiteral("<none>"));
        QCOMPARE(texto(&saldo, "lblPagamentoLegenda"), QStringLiteral("- Pagamento"));
        QVERIFY(saldo.findChild<QLabel*>("lblMsgSaldoPagar")->isHidden());

        // SaldoAPagar subtracts the 500,00 instalment from 4.000,00, giving 3.500,00, which also
        // fills message 001960.
        FichaDemonstrativoTrimAnterior aPagar(c, FichaDemonstrativoTrimAnterior::Tipo::SaldoAPagar);
        QCOMPARE(texto(&aPagar, "lblParcelamento"), QStringLiteral("500,00"));
        QCOMPARE(texto(&aPagar, "lblSaldoPagar"), QStringLiteral("3.500,00"));
        QVERIFY(!aPagar.findChild<QLabel*>("lblMsgSaldoPagar")->isHidden());
        QCOMPARE(texto(&aPagar, "lblMsgSaldoPagar"), f.mensagens.Mensagem("001960", Estilo::Ok, {"3.500,00"}, "VP").texto);

        // Credits without a value: captions and notice on the balance only.
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 0)", {id});
        FichaDemonstrativoTrimAnterior comAviso(c, FichaDemonstrativoTrimAnterior::Tipo::SaldoDebito);
        QCOMPARE(texto(&comAviso, "lblPagamentoLegenda"), QStringLiteral("(*) Pagamento com DARF"));
        QVERIFY(!comAviso.findChild<QLabel*>("lblMsgSaldoPagar")->isHidden());
        QCOMPARE(texto(&comAviso, "lblMsgSaldoPagar"), f.mensagens.Mensagem("002640", Estilo::Ok, {}, "VP").texto);
        // The same zero-value DARF credit leaves the SaldoAPagar caption unchanged.
        FichaDemonstrativoTrimAnterior semAviso(c, FichaDemonstrativoTrimAnterior::Tipo::SaldoAPagar);
        QCOMPARE(texto(&semAviso, "lblPagamentoLegenda"), QStringLiteral("- Pagamento"));
    }
};

QTEST_MAIN(TstFichaTrimAnterior)
#include "tst_fichatrimanterior.moc"
