/*
 * Drives the declaration windows as a user would, each test over a new ProgramaTeste with its own
 * test database, state and recording presenter. The windows are the new-declaration window, the
 * open and delete lists, the delete confirmation, and the contractor, company and representative
 * sheets. mostra shows each window and makes it active before it gets keys or mouse clicks. The
 * test then checks where focus went, which message codes the presenter saw, what the state holds,
 * and, through valor, what each column of the row holds. Sheets take their context from contexto
 * and work on a declaration that abreMarco2016 opened.
 */
#include "DeclaracaoTeste.h"
#include "EstadoPrograma.h"
#include "frmAbrir_Decla.h"
#include "frmConfirmaExclusao.h"
#include "frmDadContr.h"
#include "frmDadPJ.h"
#include "frmDadRepre.h"
#include "frmExcluir_Decla.h"
#include "frmNova.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "SelecaoDeclaracoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

template <typename T>
T* filho(QWidget& janela, const QString& nome)
{
    T* w = janela.findChild<T*>(nome);
    if (!w)
        qFatal("no child %s", qPrintable(nome));
    return w;
}

// Types text that QTest's key table lacks (accented letters).
void digita(QWidget* campo, const QString& texto)
{
    for (const QChar c : texto) {
        // Key code 0 with the character as text, so the widget receives the text itself; a press
        // and a release are sent for each character.
        QKeyEvent pressiona(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &pressiona);
        QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &solta);
    }
}

// A check box is clicked on its box, not in the middle of its row.
void marca(QCheckBox* caixa)
{
    // Clicks 6 pixels from the left edge, at half the box's height.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
}

bool mostra(QWidget& janela)
{
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Focus checks need the window really active; this returns false if it does not turn active in
    // time.
    return QTest::qWaitForWindowActive(&janela);
}

QString valor(const QSqlDatabase& banco, const QString& tabela, const QString& coluna, qint64 id)
{
    QSqlQuery q(banco);
    // Table and column are put into the SQL text; only the id is bound.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE Id_Declaracao = ?").arg(coluna, tabela));
    q.addBindValue(id);
    // Gives "<no row>" when the query fails or finds nothing, so it never equals a stored value.
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

} // namespace

class TstJanelasDeclaracao : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> m_p;

    QSqlDatabase& banco() { return m_p->bt.banco(); }
    ContextoJanela contexto() { return {m_p->estado, m_p->mensagens, m_p->servicos, nullptr}; }

    // Opens a declaration of March 2016 as the main window would.
    qint64 abreMarco2016(const QMap<QString, QVariant>& valores = {})
    {
        // Defaults for March 2016: the period runs from day 01 to 3103 (31 March), and the row is
        // not a retificadora. Keys in valores replace these.
        QMap<QString, QVariant> v{{"In_mofg", "201603"}, {"Da_Periodo_Inicial", "01"}, {"Da_Periodo_Final", "3103"},
                                  {"In_Retificadora", 0}, {"Nu_Retificada", ""}};
        v.insert(valores);
        const qint64 id = InsereDeclaracao(banco(), v);
        // Opens the row into the state, then sets ModoTela to Edicao.
        AbreDeclaracao(m_p->estado, id);
        m_p->estado.tela.ModoTela = "Edicao";
        return id;
    }

private slots:
    void init() { m_p = std::make_unique<ProgramaTeste>(); }
    void cleanup() { m_p.reset(); }

    // The whole window by keyboard: CNPJ, month, year, Enter to "&OK".
    void novaPeloTeclado()
    {
        frmNova janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        auto* cnpj = filho<QLineEdit>(janela, "mskCNPJ");
        QCOMPARE(QApplication::focusWidget(), cnpj);
        // This CNPJ is accepted, while 11222333000182 in novaCNPJInvalido is not.
        QTest::keyClicks(cnpj, "11222333000181");
        QTest::keyClick(cnpj, Qt::Key_Tab);
        auto* mes = filho<QComboBox>(janela, "cboMes");
        QCOMPARE(QApplication::focusWidget(), mes);
        // From the list's starting point, three Down presses reach Março; Enter then moves focus
        // on, as Tab would.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(mes, Qt::Key_Down);
        QCOMPARE(mes->currentText(), QString("Março"));
        QTest::keyClick(mes, Qt::Key_Return);
        auto* ano = filho<QComboBox>(janela, "cboAnoApuracao");
        QCOMPARE(QApplication::focusWidget(), ano);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ano, Qt::Key_Down);
        QCOMPARE(ano->currentText(), QString("2016"));
        QTest::keyClick(ano, Qt::Key_Return);
        auto* especial = filho<QCheckBox>(janela, "chkSituacaoEspecial");
        QCOMPARE(QApplication::focusWidget(), especial);
        // Enter here only moves on to Ok: no 000030 appears, whereas ticking the box in
        // novaSituacaoEspecial shows it.
        QTest::keyClick(especial, Qt::Key_Return);
        auto* ok = filho<QPushButton>(janela, "cmdOk");
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);

        QVERIFY(janela.DeclaracaoCriada());
        QVERIFY(!janela.isVisible());
        QVERIFY(m_p->apresentador.mostradas.isEmpty());
        const qint64 id = m_p->estado.DeclaracaoAtual.IdDeclaracao;
        QCOMPARE(valor(banco(), "DECLARACAO", "In_mofg", id), QString("201603"));
        // The last day of March 2016 is stored as day and month, 3103.
        QCOMPARE(valor(banco(), "DECLARACAO", "Da_Periodo_Final", id), QString("3103"));
    }

    void novaCNPJInvalido()
    {
        frmNova janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        auto* cnpj = filho<QLineEdit>(janela, "mskCNPJ");
        QTest::keyClicks(cnpj, "11222333000182");
        QTest::keyClick(cnpj, Qt::Key_Tab);
        // The CNPJ differs from a valid one only in its last digit. Message 000020 is shown with
        // the critical style, focus stays, and the field is cleared back to its mask.
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000020"});
        QCOMPARE(m_p->apresentador.mostradas[0].estilo, int(Estilo::Critico));
        QCOMPARE(QApplication::focusWidget(), cnpj);
        QCOMPARE(cnpj->displayText(), QString("__.___.___/____-__"));
    }

    // The event date takes the declaration's month and year as fixed text.
    void novaSituacaoEspecial()
    {
        frmNova janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        QTest::keyClicks(filho<QLineEdit>(janela, "mskCNPJ"), "11222333000181");
        // Index 2 of both lists gives March and 2016, as the date below shows.
        filho<QComboBox>(janela, "cboMes")->setCurrentIndex(2);
        filho<QComboBox>(janela, "cboAnoApuracao")->setCurrentIndex(2);
        auto* especial = filho<QCheckBox>(janela, "chkSituacaoEspecial");
        QVERIFY(especial->isEnabled());
        // Ticking the box shows 000030 and enables the event date with month and year already
        // filled in.
        marca(especial);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000030"});
        auto* data = filho<QLineEdit>(janela, "dateEvento");
        QVERIFY(data->isEnabled());
        QCOMPARE(data->displayText(), QString("__/03/2016"));
        auto* ok = filho<QPushButton>(janela, "cmdOk");
        data->setFocus();
        QTest::keyClicks(data, "15");
        // Ok stays disabled until an event is chosen in cboSitEsp.
        QVERIFY(!ok->isEnabled());
        QTest::keyClick(data, Qt::Key_Return);
        auto* evento = filho<QComboBox>(janela, "cboSitEsp");
        QCOMPARE(QApplication::focusWidget(), evento);
        QTest::keyClick(evento, Qt::Key_Down);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(janela.DeclaracaoCriada());
        const qint64 id = m_p->estado.DeclaracaoAtual.IdDeclaracao;
        // The event date is stored as year, month and day, and the period now ends on the event
        // day: 15 March gives 1503.
        QCOMPARE(valor(banco(), "DECLARACAO", "Da_Evento", id), QString("20160315"));
        QCOMPARE(valor(banco(), "DECLARACAO", "Da_Periodo_Final", id), QString("1503"));
        QCOMPARE(valor(banco(), "DECLARACAO", "In_Situacao_Especial", id), QString("1"));
    }

    void abrePeloEnter()
    {
        // "Segunda" is inserted first but has the larger CNPJ, so "Primeira" heads the list and
        // Enter opens it.
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "22222222000191"}, {"No_Nome_Empresarial", "Segunda"}});
        const qint64 primeira =
            InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"No_Nome_Empresarial", "Primeira"}});
        frmAbrir_Decla janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        auto* grade = filho<QTableView>(janela, "grdAbrir");
        QCOMPARE(QApplication::focusWidget(), grade);
        QTest::keyClick(grade, Qt::Key_Return);
        QVERIFY(janela.DeclaracaoAberta());
        QCOMPARE(m_p->estado.DeclaracaoAtual.IdDeclaracao, primeira);
    }

    // Each column but the stretched name is as wide as a plain view sizes it
    // to the same rows (texts repeat, and each is measured once).
    void colunasNaLarguraDoConteudo()
    {
        // The rows repeat a name, include a retificadora, and include a special situation with an
        // event, so the columns hold texts of different widths.
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"No_Nome_Empresarial", "Zeta"}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"No_Nome_Empresarial", "Zeta"},
                                   {"In_Retificadora", 1}, {"In_mofg", "201412"}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "22222222000191"}, {"No_Nome_Empresarial", "Alfa"},
                                   {"In_Situacao_Especial", "1"}, {"Da_Evento", "20160315"}, {"In_mofg", "201605"}});
        frmAbrir_Decla janela(m_p->estado, m_p->mensagens);
        auto* grade = filho<QTableView>(janela, "grdAbrir");
        // A plain view on the same model gives the reference width; neither view needs to be
        // shown.
        QTableView plana;
        plana.setModel(grade->model());
        for (int c = 0; c < ListaDeclaracoes::QtdColunas; ++c) {
            if (c == ListaDeclaracoes::ColNome)
                continue;
            plana.resizeColumnToContents(c);
            QCOMPARE(grade->columnWidth(c), plana.columnWidth(c));
        }
        // Only the name column stretches.
        QCOMPARE(grade->horizontalHeader()->sectionResizeMode(ListaDeclaracoes::ColNome), QHeaderView::Stretch);
    }

    void ordemPeloCabecalho()
    {
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "11111111000191"}, {"No_Nome_Empresarial", "Zeta"}});
        InsereDeclaracao(banco(), {{"Nu_CNPJ", "22222222000191"}, {"No_Nome_Empresarial", "Alfa"}});
        frmExcluir_Decla janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        auto* grade = filho<QTableView>(janela, "grdExcluir");
        const auto primeiroNome = [grade] {
            return grade->model()->index(0, ListaDeclaracoes::ColNome).data().toString();
        };
        const auto clicaCabecalho = [grade](int coluna) {
            QHeaderView* h = grade->horizontalHeader();
            // Clicks 5 pixels inside the section, at half the header's height.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
        };
        QCOMPARE(primeiroNome(), QString("Zeta"));
        clicaCabecalho(ListaDeclaracoes::ColMesAno);
        // The month/year column has no order, so the list stays sorted by CNPJ.
        QCOMPARE(primeiroNome(), QString("Zeta"));
        clicaCabecalho(ListaDeclaracoes::ColNome);
        QCOMPARE(primeiroNome(), QString("Alfa"));
        // Reordering leaves no row selected.
        QVERIFY(!grade->selectionModel()->hasSelection());
        clicaCabecalho(ListaDeclaracoes::ColCNPJ);
        QCOMPARE(primeiroNome(), QString("Zeta"));
    }

    void todasAlternaSelecao()
    {
        InsereDeclaracao(banco(), {});
        InsereDeclaracao(banco(), {{"In_mofg", "201603"}});
        frmExcluir_Decla janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        auto* ok = filho<QPushButton>(janela, "cmdOk");
        auto* todas = filho<QPushButton>(janela, "cmdTodas");
        auto* grade = filho<QTableView>(janela, "grdExcluir");
        QVERIFY(!ok->isEnabled());
        // cmdTodas toggles. The first click selects both rows and enables Ok, and the second click
        // clears them and disables it.
        QTest::mouseClick(todas, Qt::LeftButton);
        QCOMPARE(grade->selectionModel()->selectedRows().size(), 2);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(todas, Qt::LeftButton);
        QVERIFY(!grade->selectionModel()->hasSelection());
        QVERIFY(!ok->isEnabled());
    }

    // More declarations than a page of the grid reads at once: the last one
    // is reached by keyboard in the open window and by mouse in the delete
    // window, and each window acts on it.
    void ultimaDeMuitas()
    {
        constexpr int Quantas = 600;
        QList<qint64> ids;
        for (int i = 0; i < Quantas; ++i)
            ids << InsereDeclaracao(banco(), {{"Nu_CNPJ", QStringLiteral("%1").arg(i + 1, 14, 10, QLatin1Char('0'))},
                                              {"No_Nome_Empresarial", QStringLiteral("Empresa %1").arg(i)}});
        const qint64 ultima = ids.last();
        {
            frmAbrir_Decla janela(m_p->estado, m_p->mensagens);
            QVERIFY(mostra(janela));
            auto* grade = filho<QTableView>(janela, "grdAbrir");
            // The model must report all 600 rows.
            QCOMPARE(grade->model()->rowCount(), Quantas);
            // Ctrl+End moves the current index to the last row.
            QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(grade->currentIndex().row(), Quantas - 1);
            QCOMPARE(grade->model()->index(Quantas - 1, ListaDeclaracoes::ColNome).data().toString(),
                     QStringLiteral("Empresa %1").arg(Quantas - 1));
            QTest::keyClick(grade, Qt::Key_Return);
            QVERIFY(janela.DeclaracaoAberta());
            QCOMPARE(m_p->estado.DeclaracaoAtual.IdDeclaracao, ultima);
        }
        frmExcluir_Decla janela(m_p->estado, m_p->mensagens);
        QVERIFY(mostra(janela));
        auto* grade = filho<QTableView>(janela, "grdExcluir");
        grade->scrollToBottom();
        const QRect celula = grade->visualRect(grade->model()->index(Quantas - 1, ListaDeclaracoes::ColCNPJ));
        QVERIFY(grade->viewport()->rect().contains(celula.center()));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(grade->selectionModel()->selectedRows().size(), 1);
        // A zero timer fires once the confirmation's own event loop runs, so it can click Sim on
        // the modal window that cmdOk opens. When no modal window is active, it does nothing.
        QTimer::singleShot(0, [] {
            auto* confirmacao = qobject_cast<frmConfirmaExclusao*>(QApplication::activeModalWidget());
            if (confirmacao)
                QTest::mouseClick(confirmacao->findChild<QPushButton*>("cmdSim"), Qt::LeftButton);
        });
        QTest::mouseClick(filho<QPushButton>(janela, "cmdOk"), Qt::LeftButton);
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO", "Id_Declaracao = ?", {ultima}), 0);
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), Quantas - 1);
        // The grid reloads without the removed row.
        QCOMPARE(grade->model()->rowCount(), Quantas - 1);
    }

    void confirmacao_data()
    {
        QTest::addColumn<QStringList>("botoes");
        QTest::addColumn<QList<bool>>("ficam");
        // The window asks about each id in turn. Não keeps it, Sim removes it, Todas removes it
        // and all after it, and Cancelar keeps it and all after it. "no, yes, no" thus removes
        // only the second.
        QTest::newRow("no, yes, no") << QStringList{"cmdNao", "cmdSim", "cmdNao"} << QList<bool>{true, false, true};
        QTest::newRow("yes, then all") << QStringList{"cmdSim", "cmdTodas"} << QList<bool>{false, false, false};
        QTest::newRow("no, then cancel") << QStringList{"cmdNao", "cmdCancelar"} << QList<bool>{true, true, true};
    }
    void confirmacao()
    {
        QFETCH(QStringList, botoes);
        QFETCH(QList<bool>, ficam);
        QList<qint64> ids;
        for (const char* nome : {"Primeira", "Segunda", "Terceira"})
            ids << InsereDeclaracao(banco(), {{"No_Nome_Empresarial", nome}});
        // The second declaration is open, so removing it must also clear the open declaration.
        AbreDeclaracao(m_p->estado, ids[1]);
        frmConfirmaExclusao janela(m_p->estado, m_p->mensagens, ids);
        QVERIFY(mostra(janela));
        QCOMPARE(filho<QLabel>(janela, "lblPergunta")->text(), QString("Confirma exclusão?"));
        // The window must still be up before each click; after the last click it closes.
        for (const QString& botao : botoes) {
            QVERIFY(janela.isVisible());
            QTest::mouseClick(filho<QPushButton>(janela, botao), Qt::LeftButton);
        }
        QVERIFY(!janela.isVisible());
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(ContaLinhas(banco(), "DECLARACAO", "Id_Declaracao = ?", {ids[i]}), ficam[i] ? 1 : 0);
        QCOMPARE(m_p->estado.DeclaracaoAtual.IdDeclaracao, ficam[1] ? ids[1] : 0);
    }

    void confirmacaoDeUma()
    {
        const qint64 id = InsereDeclaracao(banco(), {{"No_Nome_Empresarial", "Única"}});
        frmConfirmaExclusao janela(m_p->estado, m_p->mensagens, {id});
        QVERIFY(mostra(janela));
        // With a single declaration only Sim and Não show, and the label holds its name.
        QVERIFY(filho<QPushButton>(janela, "cmdSim")->isVisible());
        QVERIFY(filho<QPushButton>(janela, "cmdNao")->isVisible());
        QVERIFY(!filho<QPushButton>(janela, "cmdTodas")->isVisible());
        QVERIFY(!filho<QPushButton>(janela, "cmdCancelar")->isVisible());
        QCOMPARE(filho<QLabel>(janela, "lblNome")->text(), QString("Única"));
        // Enter on the window removes the declaration, as Sim would.
        QTest::keyClick(&janela, Qt::Key_Return);
        QVERIFY(!janela.isVisible());
        QCOMPARE(ContaLinhas(banco(), "DECLARACAO"), 0);
    }

    void inativaNoMes()
    {
        // A declaration not yet inactive, with one month debt and one previous-quarter debt.
        const qint64 id = abreMarco2016({{"In_Optante_SN", 0}, {"In_PJ_Inativa", 0}, {"In_Qualificacao", "07"},
                                         {"In_Forma_Tributacao", "1"}});
        InsereDebito(banco(), id, "01", "1");
        InsereDebito(banco(), id, "01", "2");
        frmDadContr ficha(contexto());
        QVERIFY(mostra(ficha));
        auto* inativa = filho<QCheckBox>(ficha, "chkIn_PJ_Inativa");
        QVERIFY(inativa->isEnabled());
        // Ticking inactive shows 000970 and deletes the month debts at once, keeping the
        // previous-quarter one.
        marca(inativa);

        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000970"});
        QCOMPARE(ContaLinhas(banco(), "DEBITO", "Id_Declaracao = ? AND In_Tipo = '1'", {id}), 0);
        QCOMPARE(ContaLinhas(banco(), "DEBITO", "Id_Declaracao = ?", {id}), 1);
        QVERIFY(!filho<QCheckBox>(ficha, "chkIn_Optante_SN")->isEnabled());
        QVERIFY(!filho<QCheckBox>(ficha, "chkIn_PJ_Optante_CPRB")->isVisible());
        auto* forma = filho<QComboBox>(ficha, "cmbFormaTrib");
        QVERIFY(!forma->isEnabled());
        // The tax form is forced to 9 and locked. In_PJ_Inativa, the form and
        // In_Variacoes_Monetarias are written to the row, and the state marks the company
        // inactive.
        QCOMPARE(forma->currentData().toString(), QString("9"));
        QCOMPARE(valor(banco(), "DECLARACAO", "In_PJ_Inativa", id), QString("1"));
        QCOMPARE(valor(banco(), "DECLARACAO", "In_Forma_Tributacao", id), QString("9"));
        QCOMPARE(valor(banco(), "DECLARACAO", "In_Variacoes_Monetarias", id), QString("0"));
        QVERIFY(m_p->estado.DeclaracaoAtual.PJInativa);
    }

    void reciboInvalido()
    {
        const qint64 id = abreMarco2016({{"In_Retificadora", 1}, {"Nu_Retificada", "123456789001"}});
        frmDadContr ficha(contexto());
        QVERIFY(mostra(ficha));
        auto* recibo = filho<QLineEdit>(ficha, "TDBMNu_Retificada");
        QVERIFY(recibo->isEnabled());
        recibo->setFocus();
        recibo->selectAll();
        // Eleven digits fail the receipt check with 000191. The field is cleared and keeps focus,
        // while the row keeps the old number.
        QTest::keyClicks(recibo, "12345678900");
        QTest::keyClick(recibo, Qt::Key_Tab);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000191"});
        QCOMPARE(recibo->text(), QString());
        QCOMPARE(QApplication::focusWidget(), recibo);
        QCOMPARE(valor(banco(), "DECLARACAO", "Nu_Retificada", id), QString("123456789001"));
    }

    void periodoInicialNaoConfirmado()
    {
        const qint64 id = abreMarco2016();
        // Answering Cancelar to the change of the first day puts 01 back and leaves the row as it
        // was.
        m_p->apresentador.respostas["000860"] = Resposta::Cancelar;
        frmDadContr ficha(contexto());
        QVERIFY(mostra(ficha));
        auto* dia = filho<QLineEdit>(ficha, "tdbmPerInic");
        // The day field has focus as soon as the sheet shows.
        QCOMPARE(QApplication::focusWidget(), dia);
        dia->selectAll();
        QTest::keyClicks(dia, "15");
        QTest::keyClick(dia, Qt::Key_Tab);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"000860"});
        QCOMPARE(dia->text(), QString("01"));
        QCOMPARE(valor(banco(), "DECLARACAO", "Da_Periodo_Inicial", id), QString("01"));
    }

    // The sheet can be made while a dialog still holds the window system's
    // focus (after "Nova"): the day is selected before any focus-in, so the
    // first digit typed when the window turns active replaces it.
    void periodoSelecionadoAntesDeMostrar()
    {
        abreMarco2016();
        frmDadContr ficha(contexto());
        auto* dia = filho<QLineEdit>(ficha, "tdbmPerInic");
        QCOMPARE(dia->selectedText(), QString("01"));
    }

    void estadoDoEndereco()
    {
        const qint64 id = abreMarco2016({{"Co_UF_Logradouro", "RJ"}, {"Co_UF_Caixa_Postal", "MG"}});
        frmDadPJ ficha(contexto());
        QVERIFY(mostra(ficha));
        auto* uf = filho<QLineEdit>(ficha, "Co_UF_Logradouro");
        uf->setFocus();
        uf->selectAll();
        // Typed letters become upper case at once; Tab writes SP to the row and to the state.
        QTest::keyClicks(uf, "sp");
        QCOMPARE(uf->text(), QString("SP"));
        QTest::keyClick(uf, Qt::Key_Tab);
        QCOMPARE(valor(banco(), "DECLARACAO", "Co_UF_Logradouro", id), QString("SP"));
        QCOMPARE(m_p->estado.DeclaracaoAtual.UFLogradouro, QString("SP"));

        uf->setFocus();
        uf->selectAll();
        // An unknown state gives 999992, puts SP back, keeps focus and writes nothing.
        QTest::keyClicks(uf, "xx");
        QTest::keyClick(uf, Qt::Key_Tab);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"999992"});
        QCOMPARE(uf->text(), QString("SP"));
        QCOMPARE(QApplication::focusWidget(), uf);
        QCOMPARE(valor(banco(), "DECLARACAO", "Co_UF_Logradouro", id), QString("SP"));

        auto* caixa = filho<QLineEdit>(ficha, "Co_UF_Caixa_Postal");
        caixa->setFocus();
        caixa->selectAll();
        // Emptying the other UF field is accepted without a new message and stores an empty value.
        QTest::keyClick(caixa, Qt::Key_Backspace);
        QTest::keyClick(caixa, Qt::Key_Tab);
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"999992"});
        QCOMPARE(valor(banco(), "DECLARACAO", "Co_UF_Caixa_Postal", id), QString(""));
    }

    void nomeEmpresarial()
    {
        const qint64 id = abreMarco2016();
        frmDadPJ ficha(contexto());
        QVERIFY(mostra(ficha));
        auto* nome = filho<QLineEdit>(ficha, "No_Nome_Empresarial");
        QCOMPARE(QApplication::focusWidget(), nome);
        // The field holds at most 115 characters.
        QCOMPARE(nome->maxLength(), 115);
        nome->selectAll();
        // The quotes and Ñ are refused while é is kept, which leaves two spaces between the words.
        digita(nome, "Comércio \"Ñ\" Ltda");
        QCOMPARE(nome->text(), QString("Comércio  Ltda"));
        QTest::keyClick(nome, Qt::Key_Return);
        QCOMPARE(valor(banco(), "DECLARACAO", "No_Nome_Empresarial", id), QString("Comércio  Ltda"));
        // The state's copy of the name is compared trimmed.
        QCOMPARE(m_p->estado.DeclaracaoAtual.NomeEmpresarial.trimmed(), QString("Comércio  Ltda"));
    }

    void cpfDosResponsaveis()
    {
        const qint64 id = abreMarco2016();
        QSqlQuery q(banco());
        // Both CPFs start as the same valid number, written straight to the row.
        q.prepare("UPDATE REPRESENTANTE_RESPONSAVEL SET Nu_CPF_Representante = ?, Nu_CPF_Responsavel = ? "
                  "WHERE Id_Declaracao = ?");
        q.addBindValue("11144477735");
        q.addBindValue("11144477735");
        q.addBindValue(id);
        QVERIFY(q.exec());
        frmDadRepre ficha(contexto());
        QVERIFY(mostra(ficha));

        auto* responsavel = filho<QLineEdit>(ficha, "Nu_CPF_Responsavel");
        responsavel->setFocus();
        responsavel->selectAll();
        QTest::keyClicks(responsavel, "11144477736");
        QTest::keyClick(responsavel, Qt::Key_Tab);
        // An invalid responsible CPF gives 001080; the field shows the stored number in its mask
        // and keeps focus.
        QCOMPARE(m_p->apresentador.codigos(), QStringList{"001080"});
        QCOMPARE(responsavel->displayText(), QString("111.444.777-35"));
        QCOMPARE(QApplication::focusWidget(), responsavel);

        auto* representante = filho<QLineEdit>(ficha, "Nu_CPF_Representante");
        representante->setFocus();
        representante->selectAll();
        QTest::keyClicks(representante, "52998224725");
        QTest::keyClick(representante, Qt::Key_Tab);
        // A new valid representative CPF adds 001110 and is stored, while the responsible CPF
        // keeps its stored value.
        QCOMPARE(m_p->apresentador.codigos(), (QStringList{"001080", "001110"}));
        QCOMPARE(valor(banco(), "REPRESENTANTE_RESPONSAVEL", "Nu_CPF_Representante", id), QString("52998224725"));
        QCOMPARE(valor(banco(), "REPRESENTANTE_RESPONSAVEL", "Nu_CPF_Responsavel", id), QString("11144477735"));
    }
};

// QTEST_MAIN builds a QApplication, which the windows need.
QTEST_MAIN(TstJanelasDeclaracao)
#include "tst_janelas_declaracao.moc"
