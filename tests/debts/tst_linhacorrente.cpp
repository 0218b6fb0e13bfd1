/*
 * Qt Test that opens each sheet built on a grid of rows over a fixture database holding two seeded
 * rows, then clicks its buttons and checks which grid row and which program-wide record end up
 * current. abre seeds the rows for the named sheet, builds and activates its widget, and returns
 * the key column and the typing needed for a new row. The test slot then includes a row, deletes
 * it, declines a deletion and deletes the first row, in that order. Each data row gets a fresh
 * fixture from init, and cleanup destroys the sheet before the fixture.
 */
#include "EstadoPrograma.h"
#include "FichaCompensacao.h"
#include "FichaDarf.h"
#include "FichaDebito.h"
#include "FichaSuspensao.h"
#include "FichaTrimAnterior.h"
#include "FixturaDebitos.h"
#include "Quotas.h"
#include "frmOutrosInfQuotas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Which row is current after each change, on every sheet that includes rows,
// each starting from a grid that already holds two rows with the first one
// current: the stored row wherever the grid's order puts it, the previous
// row after a deletion (the first at the start), and for the debt and quota
// sheets the last row after a deletion answered "No". The debt and quota
// sheets also make the row the program's current debt or quota.
class TstLinhaCorrente : public QObject {
    Q_OBJECT

    std::unique_ptr<FixturaDebitos> m_f;
    // The sheet under test. It is built from the fixture's state, messages and services, so
    // cleanup resets it before the fixture.
    std::unique_ptr<QWidget> m_ficha;
    // Header of the grid column that holds a row's key, matched case-insensitively by
    // chaveDaLinha; abre sets it.
    QString m_chave;

    // Which program-wide record a sheet must follow; with Nenhum the grid's own current key is
    // compared instead.
    enum class Corrente { Nenhum, Debito, Quota };

    // Finds a child of the sheet by object name. findChild also yields null when the child is not
    // a T, and either case aborts the run with qFatal.
    template <typename T = QWidget>
    T* campo(const QString& nome) const
    {
        T* c = m_ficha->findChild<T*>(nome);
        if (!c)
            qFatal("no field %s", qPrintable(nome));
        return c;
    }

    void clica(const char* botao) { QTest::mouseClick(campo<QPushButton>(botao), Qt::LeftButton); }

    // Selects by item data first and falls back to the visible text. A QVERIFY failure here is
    // recorded, but it only returns from this helper, not from the test.
    void escolhe(const char* lista, const QString& codigo)
    {
        auto* c = campo<QComboBox>(lista);
        c->setCurrentIndex(c->findData(codigo) >= 0 ? c->findData(codigo) : c->findText(codigo));
        QVERIFY(c->currentIndex() >= 0);
    }

    // Clears the field, then sends real key events, so the field receives its input the way a user
    // types it.
    void digita(const char* nome, const char* texto)
    {
        auto* c = campo<QLineEdit>(nome);
        c->clear();
        QTest::keyClicks(c, texto);
    }

    QTableView* grade() const { return campo<QTableView>("TDBG"); }
    // Gives -1 when the grid has no current index.
    int linhaAtual() const { return grade()->currentIndex().row(); }
    // Scans the horizontal headers for m_chave and reads that column in the given row as a number;
    // gives 0 when no header matches.
    qint64 chaveDaLinha(int linha) const
    {
        const QAbstractItemModel* m = grade()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString().compare(m_chave, Qt::CaseInsensitive) == 0)
                return m->index(linha, c).data().toLongLong();
        return 0;
    }

    // For the debt and quota sheets this reads the id held in the program state. For the other
    // sheets it falls back to the grid's current key, so the check compares the grid with itself.
    qint64 correnteDoPrograma(Corrente corrente) const
    {
        switch (corrente) {
        case Corrente::Debito:
            return m_f->estado.DebitoAtual.IdDebito;
        case Corrente::Quota:
            return m_f->estado.QuotaAtual.IdQuota;
        case Corrente::Nenhum:
            break;
        }
        return chaveDaLinha(linhaAtual());
    }

    // Reads the shown text of the three widget kinds named in the data table: line edit, combo box
    // or label.
    static QString texto(const QWidget* w)
    {
        if (const auto* l = qobject_cast<const QLineEdit*>(w))
            return l->text();
        if (const auto* c = qobject_cast<const QComboBox*>(w))
            return c->currentText();
        return qobject_cast<const QLabel*>(w)->text();
    }

    // Stores a debt of 1000,00 through the fixture, gives group 09 an establishment, sets its
    // No_PA and adds a PARCELAMENTO_FORMALIZADO row for it. Returns the new Id_Debito.
    qint64 debito(const QString& grupo, const QString& codigo, const QString& tipo = QStringLiteral("1"),
                  const QString& periodicidade = QStringLiteral("M"))
    {
        FixturaDebitos::Debito d(grupo, codigo, periodicidade, reais("1000,00"), tipo);
        if (grupo == QLatin1String("09"))
            d.estabelecimento = QStringLiteral("000181");
        const qint64 id = m_f->debito(d);
        m_f->executa("UPDATE DEBITO SET No_PA = 'Junho / 2016' WHERE Id_Debito = ?", {id});
        m_f->executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito) VALUES (?)", {id});
        return id;
    }

    // Loads the stored debt as the program's current debt and sets NivelFicha to 1, the state the
    // credit sheets open from.
    void debitoCorrente(qint64 id)
    {
        m_f->estado.DebitoAtual = m_f->registro(id);
        m_f->estado.tela.NivelFicha = 1;
    }

    // The sheet over two stored rows; what a new row between them is typed with.
    struct Folha {
        // Header of the key column; rowid unless the sheet's branch replaces it.
        QString chave;
        Corrente corrente = Corrente::Nenhum;
        // Fills a new row after cmdIncluir. Its values are chosen so the stored row sorts between
        // the two seeded rows.
        std::function<void()> digitaLinha;
    };

    // Seeds two rows for the named sheet and builds its widget. The first three branches replace
    // the whole Folha; the others keep the rowid key and Nenhum and set only digitaLinha.
    Folha abre(const QString& nome)
    {
        // One context shared by whichever sheet the name selects.
        const ContextoJanela c{m_f->estado, m_f->mensagens, m_f->servicos, nullptr};
        Folha f;
        f.chave = QStringLiteral("rowid");
        // Two debts, 184001 and 217202, and the new row picks 217201.
        if (nome == QStringLiteral("débito")) {
            debito("07", "184001");
            debito("07", "217202");
            m_f->estado.DebitoAtual.GrupoTributo = QStringLiteral("07");
            m_ficha = std::make_unique<FichaDebito>(c, "frmPJCSLLPPCOFInfDeb", "Informações do Débito",
                                                    FichaDebito::Extra::Nenhum);
            f = {QStringLiteral("Id_Debito"), Corrente::Debito, [this] { escolhe("cmbCoRec", "217201"); }};
        } else if (nome == QLatin1String("trimestre anterior")) {
            debito("01", "022001", "2", "T");
            debito("01", "208901", "2", "T");
            m_f->estado.DebitoAtual.GrupoTributo = QStringLiteral("01");
            m_f->estado.tela.NivelFicha = 2;
            m_ficha = std::make_unique<FichaTrimAnterior>(c);
            f = {QStringLiteral("Id_Debito"), Corrente::Debito, [this] { escolhe("cmbCoRec", "159901"); }};
        } else if (nome == QLatin1String("quotas")) {
            const qint64 id = debito("01", "022001", "2", "T");
            // Quotas 1 and 3 are stored, so the typed quota 2 lands between them. A zero result
            // from GravaQuota is treated as not stored.
            for (const char* numero : {"1", "3"})
                if (GravaQuota(m_f->banco(), m_f->declaracao.IdDeclaracao, id, numero) == 0)
                    qFatal("quota %s not stored", numero);
            debitoCorrente(id);
            m_f->estado.tela.NivelFicha = 3;
            m_ficha = std::make_unique<frmOutrosInfQuotas>(c);
            f = {QStringLiteral("Id_Quota"), Corrente::Quota, [this] { escolhe("cmbQuotas", "2"); }};
        } else if (nome == QLatin1String("pagamento") || nome == QStringLiteral("dedução")) {
            const bool pagamento = nome == QLatin1String("pagamento");
            // Payments hang on debt 07/217201 with DARF revenue 2172; deductions hang on 09/874101
            // with revenue 8741.
            const qint64 id = pagamento ? debito("07", "217201") : debito("09", "874101");
            // The payments sort by the due date's year-first column, the deductions by the date as typed.
            for (const QString vencimento : {"10072016", "31072016"})
                m_f->executa(QStringLiteral("INSERT INTO %1 (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, "
                                            "Da_Vencimento, Va_Principal, %2) "
                                            "VALUES (?, '30062016', '11222333000181', ?, ?, 100000, 100000)")
                                 .arg(pagamento ? "PAGAMENTO_COM_DARF" : "DEDUCAO_COM_DARF",
                                      pagamento ? "Va_Pago_Debito" : "Va_Deducao_Debito"),
                             {id, pagamento ? "2172" : "8741", vencimento});
            // Builds the year-first due date from the DDMMYYYY text: "10072016" gives "2016" ||
            // "07" || "10" = "20160710".
            if (pagamento)
                m_f->executa("UPDATE PAGAMENTO_COM_DARF SET DV_Invertida = substr(Da_Vencimento, 5, 4) || "
                             "substr(Da_Vencimento, 3, 2) || substr(Da_Vencimento, 1, 2)");
            debitoCorrente(id);
            m_ficha = std::make_unique<FichaDarf>(c, pagamento ? TipoCredito::Pagamento : TipoCredito::Deducao);
            // A due date of 25072016 falls between the seeded 10072016 and 31072016.
            f.digitaLinha = [this] {
                digita("TDBMPerApuracao", "30062016");
                digita("TDBMVencimento", "25072016");
                digita("tdbnVaPrincipal", "10,00");
                digita("tdbnValor", "10,00");
            };
        } else if (nome.startsWith(QStringLiteral("compensação"))) {
            // Only the exact name means with DARF; any other name starting with "compensação"
            // gives the sheet without DARF.
            const bool comDarf = nome == QStringLiteral("compensação com DARF");
            const qint64 id = debito("07", "217201");
            for (const char* valor : {"3000000", "1000000"})
                m_f->executa(comDarf ? "INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, In_Tipo_processo, Nu_Processo, "
                                       "Va_Compensado_Debito) VALUES (?, '3', '123456789015061613000189', ?)"
                                     : "INSERT INTO COMPENSACAO_SEM_DARF (Id_Debito, In_Origem_Credito, "
                                       "In_Origem_Credito_Ordem, Va_Compensado_Debito) VALUES (?, '13', 10, ?)",
                             {id, valor});
            debitoCorrente(id);
            m_ficha = std::make_unique<FichaCompensacao>(c, comDarf ? TipoCredito::CompensacaoComDarf
                                                                    : TipoCredito::CompensacaoSemDarf);
            // With DARF, the new row reuses the seeded process kind and number; without DARF, it
            // picks the seeded origin 13.
            f.digitaLinha = [this, comDarf] {
                if (comDarf) {
                    escolhe("cmbProcesso", "3");
                    digita("TDBMNuProcesso", "123456789015061613000189");
                } else {
                    escolhe("cmbOrigCred", "13");
                }
                digita("tdbnVaCompDeb", "200,00");
            };
        } else {
            // Any name not matched above opens the suspension sheet, seeded with two suspensions
            // of 3000000 and 1000000.
            const qint64 id = debito("07", "217201");
            for (const char* valor : {"3000000", "1000000"})
                m_f->executa("INSERT INTO SUSPENSAO (Id_Debito, In_Motivo_Suspensao, In_Motivo_Suspensao_Ordem, "
                             "In_Tipo_Suspensao, Va_Suspenso_Debito) VALUES (?, '07', 7, 0, ?)",
                             {id, valor});
            debitoCorrente(id);
            m_ficha = std::make_unique<FichaSuspensao>(c);
            f.digitaLinha = [this] {
                digita("tdbnVaSuspenso", "200,00");
                escolhe("cmbMotivo", "07");
            };
        }
        // Taken from f after the branch, since the first three branches replace it.
        m_chave = f.chave;
        // The sheet must be shown and active before the test's clicks and keystrokes are sent; if
        // it is not active in time, the run stops.
        m_ficha->resize(900, 700);
        m_ficha->show();
        QApplication::setActiveWindow(m_ficha.get());
        if (!QTest::qWaitForWindowActive(m_ficha.get()))
            qFatal("sheet not active");
        return f;
    }

private slots:
    // Runs before each data row. Edit mode is set, and Yes is the default answer, so deletion
    // confirmations are accepted.
    void init()
    {
        m_f = std::make_unique<FixturaDebitos>();
        m_f->estado.tela.ModoTela = QStringLiteral("Edicao");
        m_f->apresentador.respostaPadrao = Resposta::Sim;
    }
    void cleanup()
    {
        m_ficha.reset();
        m_f.reset();
    }

    // One row per sheet. recusaVaiAoFim is true only for the debt, previous-quarter and quota
    // sheets.
    void linhaCorrenteAposGravarEExcluir_data()
    {
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QString>("campo");      // a field that shows the stored row
        QTest::addColumn<QString>("mostrado");   // what it shows
        QTest::addColumn<bool>("recusaVaiAoFim"); // "No" to the deletion goes to the last row
        QTest::newRow("débito") << "débito" << "cmbCoRec" << "2172-01" << true;
        QTest::newRow("trimestre anterior") << "trimestre anterior" << "cmbCoRec" << "1599-01" << true;
        QTest::newRow("quotas") << "quotas" << "lblQuota" << "2ª Quota" << true;
        QTest::newRow("pagamento") << "pagamento" << "TDBMVencimento" << "25/07/2016" << false;
        QTest::newRow("dedução") << "dedução" << "TDBMVencimento" << "25/07/2016" << false;
        QTest::newRow("compensação com DARF") << "compensação com DARF" << "tdbnVaCompDeb" << "200,00" << false;
        QTest::newRow("compensação sem DARF") << "compensação sem DARF" << "tdbnVaCompDeb" << "200,00" << false;
        QTest::newRow("suspensão") << "suspensão" << "tdbnVaSuspenso" << "200,00" << false;
    }
    void linhaCorrenteAposGravarEExcluir()
    {
        QFETCH(QString, folha);
        QFETCH(QString, campo);
        QFETCH(QString, mostrado);
        QFETCH(bool, recusaVaiAoFim);
        const Folha f = abre(folha);
        // Starting point for every sheet: two rows, with the first current.
        QCOMPARE(grade()->model()->rowCount(), 2);
        QCOMPARE(linhaAtual(), 0);
        const qint64 primeira = chaveDaLinha(0);
        const qint64 ultima = chaveDaLinha(1);

        // The stored row sorts between the two: it is current at its place.
        clica("cmdIncluir");
        f.digitaLinha();
        clica("cmdOk");
        // Only notices: a DComp of the declarant's own CNPJ, and compensations
        // the delivery file does not carry.
        QCOMPARE(m_f->apresentador.codigos().filter(QRegularExpression("^(?!001700|500010)")), QStringList());
        QCOMPARE(grade()->model()->rowCount(), 3);
        // Row 1, between the two seeded rows, shows that the grid's order placed the stored row.
        QCOMPARE(linhaAtual(), 1);
        const qint64 gravada = chaveDaLinha(1);
        QVERIFY(gravada != primeira && gravada != ultima);
        QCOMPARE(correnteDoPrograma(f.corrente), gravada);
        // this-> is needed because the fetched QString campo hides the member template.
        const QString shown = texto(this->campo(campo));
        // A prefix match, since the field may show more after the expected text, as in a code
        // followed by its name.
        QVERIFY2(shown.startsWith(mostrado), qPrintable(shown));

        // Deleting it leaves the previous row current.
        clica("cmdExcluir");
        // The deletion is confirmed by the default Yes.
        QCOMPARE(grade()->model()->rowCount(), 2);
        QCOMPARE(linhaAtual(), 0);
        QCOMPARE(chaveDaLinha(0), primeira);
        QCOMPARE(correnteDoPrograma(f.corrente), primeira);

        // "No" keeps the row, and goes to the last one where the sheet says so.
        m_f->apresentador.respostaPadrao = Resposta::Nao;
        clica("cmdExcluir");
        QCOMPARE(grade()->model()->rowCount(), 2);
        // A declined deletion moves to the last row only on the sheets that say so; the others
        // stay on the first row.
        const qint64 depoisDoNao = recusaVaiAoFim ? ultima : primeira;
        QCOMPARE(chaveDaLinha(linhaAtual()), depoisDoNao);
        QCOMPARE(correnteDoPrograma(f.corrente), depoisDoNao);

        // Deleting the first row leaves the next one current, now the first.
        m_f->apresentador.respostaPadrao = Resposta::Sim;
        // Makes row 0 current, whatever the declined deletion left, before deleting it.
        grade()->selectRow(0);
        clica("cmdExcluir");
        QCOMPARE(grade()->model()->rowCount(), 1);
        QCOMPARE(linhaAtual(), 0);
        // The one remaining row is the former last row.
        QCOMPARE(correnteDoPrograma(f.corrente), ultima);
    }
};

// The .moc include below is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstLinhaCorrente)
#include "tst_linhacorrente.moc"
