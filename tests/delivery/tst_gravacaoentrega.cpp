/*
 * Drives the declaration-writing windows through widget events: each test gets a fresh
 * ProgramaTeste holding three clean declarations, opens frmGerar_Decla or frmConfirmaGerar on it,
 * clicks and types as a user would, then checks labels, button states, written files and the
 * message codes recorded. A modal batch window is handled by a zero-delay timer queued before the
 * call that opens it, so the checks run inside the window's own event loop. loteVerificado waits
 * until the batch has finished verifying its current declaration. situacao folds the batch's state
 * into one string so a whole sequence can be compared at once, and arquivoGravado rebuilds the
 * path where a written declaration is expected.
 */
#include "ApoioVerificacao.h"
#include "DeclaracaoTeste.h"
#include "GradeDeclaracoes.h"
#include "NomeArquivoEntrega.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "SelecaoDeclaracoes.h"
#include "frmConfirmaGerar.h"
#include "frmGerar_Decla.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The writer's windows driven as a user does: the choice, the batch in the
// order of choice, the toolbar's open declaration, and the place chosen.
class TstGravacaoEntrega : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTeste> m_p;
    // Row ids set by init in insertion order; the choice grid lists them in that same order, which
    // loteSegueAOrdemDaEscolha relies on.
    qint64 m_original = 0;    // 11.222.333/0001-81, clean
    qint64 m_retificadora = 0; // the same month, amending, without the receipt number
    qint64 m_outra = 0;       // 11.444.777/0001-61, clean

    QSqlDatabase& banco() { return m_p->bt.banco(); }
    ContextoJanela contexto() { return {m_p->estado, m_p->mensagens, m_p->servicos, nullptr}; }
    QString arquivoGravado(qint64 id);
    QString situacao(frmConfirmaGerar& lote);

private slots:
    // QtTest calls init before and cleanup after each test function, so every test starts from a
    // new program and database.
    void init();
    void cleanup();
    void todasSelecionaOuLimpa();
    void loteSegueAOrdemDaEscolha();
    void barraGravaADeclaracaoAbertaEEsvaziaErro();
    void localNaoProntoMantemADeclaracao();
};

namespace {

// Aborts the whole run with qFatal when the named child is missing, so callers can dereference the
// result without a check; QVERIFY cannot be used here because it returns without a value.
template <typename T>
T* filho(QObject& janela, const QString& nome)
{
    T* w = janela.findChild<T*>(nome);
    if (!w)
        qFatal("no child %s", qPrintable(nome));
    return w;
}

// Key clicks sent later go to the active window, so tests verify that activation succeeded within
// QTest's default wait before sending any.
bool mostra(QWidget& janela)
{
    janela.show();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
}

// Clicks the centre of column 0 of the row inside the viewport; the tests rely on Ctrl adding the
// row to the selection instead of replacing it.
void clicaLinha(GradeDeclaracoes* grade, int linha, Qt::KeyboardModifiers teclas)
{
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, teclas,
                      grade->visualRect(grade->model()->index(linha, 0)).center());
}

// The batch window once its verification of the current declaration ended;
// nullptr when it did not come.
frmConfirmaGerar* loteVerificado(QObject& dono)
{
    frmConfirmaGerar* lote = nullptr;
    // Polls within qWaitFor's default time limit; any frmConfirmaGerar child of dono counts, and
    // an empty lblmensagem means its verification has not finished yet.
    const bool veio = QTest::qWaitFor([&] {
        lote = dono.findChild<frmConfirmaGerar*>();
        return lote && lote->isVisible() && !filho<QLabel>(*lote, "lblmensagem")->text().isEmpty();
    });
    return veio ? lote : nullptr;
}

} // namespace

void TstGravacaoEntrega::init()
{
    m_p = std::make_unique<ProgramaTeste>();
    // Written files land under the test folder because the program folder points there.
    m_p->estado.PastaPrograma = m_p->bt.pasta();
    m_original = InsereDeclaracaoLimpa(banco());
    // The second and third declarations differ from the clean default only in the field given: the
    // amending flag, then the CNPJ.
    m_retificadora = InsereDeclaracaoLimpa(banco(), {{"In_Retificadora", true}});
    m_outra = InsereDeclaracaoLimpa(banco(), {{"Nu_CNPJ", "11444777000161"}});
}

void TstGravacaoEntrega::cleanup()
{
    m_p.reset();
}

// Reloads the declaration from the database and asks NomeArquivoEntrega for its folder and file
// names, giving the path a write to the program folder uses; whether the file exists is left to
// the caller.
QString TstGravacaoEntrega::arquivoGravado(qint64 id)
{
    RegistroDeclaracao d;
    CarregaDeclaracao(d, LeDeclaracao(banco(), id));
    const NomesEntrega nomes = NomeArquivoEntrega(banco(), d);
    return m_p->bt.pasta() + QStringLiteral("/Declaracoes Gravadas/") + nomes.pasta + '/' + nomes.arquivo;
}

// "CNPJ type message-code Gravar|-".
QString TstGravacaoEntrega::situacao(frmConfirmaGerar& lote)
{
    const QString mensagem = filho<QLabel>(lote, "lblmensagem")->text();
    QString codigo = QStringLiteral("?");
    // The label is matched against the catalogue texts for three codes; any other text leaves '?',
    // so an unexpected message shows up in the compared string.
    for (const QString c : {"002360", "002370", "002380"})
        if (m_p->mensagens.Mensagem(c, Estilo::Ok, {}, QStringLiteral("VP")).texto == mensagem)
            codigo = c;
    const bool grava = filho<QPushButton>(lote, "cmdGravar")->isEnabled();
    return QStringList{filho<QLabel>(lote, "lblCGC")->text(), filho<QLabel>(lote, "lblTipo")->text(), codigo,
                       grava ? QStringLiteral("Gravar") : QStringLiteral("-")}
        .join(' ');
}

void TstGravacaoEntrega::todasSelecionaOuLimpa()
{
    frmGerar_Decla janela(contexto());
    QVERIFY(mostra(janela));
    auto* grade = filho<GradeDeclaracoes>(janela, "grdAbrir");
    auto* ok = filho<QPushButton>(janela, "cmdOk");
    auto* todas = filho<QPushButton>(janela, "cmdTodas");
    QVERIFY(!ok->isEnabled());
    // cmdTodas toggles: the first click selects all three rows and enables cmdOk, the second
    // clears the selection and disables cmdOk again.
    QTest::mouseClick(todas, Qt::LeftButton);
    QCOMPARE(grade->selecionados().size(), 3);
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(todas, Qt::LeftButton);
    QVERIFY(grade->selecionados().isEmpty());
    QVERIFY(!ok->isEnabled());
    // Escape is Cancelar.
    QTest::keyClick(grade, Qt::Key_Escape);
    QVERIFY(!janela.isVisible());
}

void TstGravacaoEntrega::loteSegueAOrdemDaEscolha()
{
    frmGerar_Decla janela(contexto());
    QVERIFY(mostra(janela));
    auto* grade = filho<GradeDeclaracoes>(janela, "grdAbrir");
    // The list shows the original, the amending one, then the other company;
    // the choice starts from the other company.
    QCOMPARE(grade->idDaLinha(0), m_original);
    QCOMPARE(grade->idDaLinha(2), m_outra);
    // Rows are picked in the order 2, 1, 0 (the other company, the amending one, then the
    // original); the batch must visit them in this order, not the list's.
    clicaLinha(grade, 2, Qt::NoModifier);
    clicaLinha(grade, 1, Qt::ControlModifier);
    clicaLinha(grade, 0, Qt::ControlModifier);

    QStringList vistos;
    bool outraAntesDaOriginal = false;
    // Queued before Return because the batch runs modally from that key, and the timer fires
    // inside its loop. The scope guard rejects the batch if a failed QVERIFY returns early, so the
    // modal call ends instead of hanging.
    QTimer::singleShot(0, this, [&] {
        frmConfirmaGerar* lote = loteVerificado(janela);
        QVERIFY(lote);
        const auto fecha = qScopeGuard([lote] {
            if (lote->isVisible())
                lote->done(QDialog::Rejected);
        });
        vistos << situacao(*lote);
        QTest::mouseClick(filho<QPushButton>(*lote, "cmdGravar"), Qt::LeftButton);
        // Right after the first Gravar, the other company's file exists and the original's does
        // not yet, showing that writing follows the order of choice.
        outraAntesDaOriginal = QFile::exists(arquivoGravado(m_outra)) && !QFile::exists(arquivoGravado(m_original));
        // The amending declaration lacks its receipt number, so its state shows code 002380 with
        // Gravar disabled, while pendencias stays reachable and the place group is locked.
        vistos << situacao(*lote);
        QVERIFY(filho<QPushButton>(*lote, "cmdExibirpendencias")->isEnabled());
        QVERIFY(!filho<QGroupBox>(*lote, "fraUnidade")->isEnabled());
        // Cancelar skips the amending declaration unwritten and moves on to the original, whose
        // Gravar ends the batch.
        QTest::mouseClick(filho<QPushButton>(*lote, "cmdCancelar"), Qt::LeftButton);
        vistos << situacao(*lote);
        QTest::mouseClick(filho<QPushButton>(*lote, "cmdGravar"), Qt::LeftButton);
    });
    QTest::keyClick(grade, Qt::Key_Return);

    QCOMPARE(vistos, (QStringList{"11.444.777/0001-61 Original 002360 Gravar",
                                  "11.222.333/0001-81 Retificadora 002380 -",
                                  "11.222.333/0001-81 Original 002360 Gravar"}));
    QVERIFY(outraAntesDaOriginal);
    QVERIFY(QFile::exists(arquivoGravado(m_original)));
    QVERIFY(!QFile::exists(arquivoGravado(m_retificadora)));
    // One 000140 for each of the two declarations written; the skipped one adds none.
    QCOMPARE(m_p->apresentador.codigos(), (QStringList{"000140", "000140"}));
    // Back in the choice, with nothing chosen.
    QVERIFY(janela.isVisible());
    QVERIFY(grade->selecionados().isEmpty());
    QVERIFY(!filho<QPushButton>(janela, "cmdOk")->isEnabled());
}

void TstGravacaoEntrega::barraGravaADeclaracaoAbertaEEsvaziaErro()
{
    // With the amending declaration open as the current one, GravaDeclaracaoAberta verifies it
    // alone, and the choice window is never shown.
    QVERIFY(AbreDeclaracao(m_p->estado, m_retificadora));
    frmGerar_Decla janela(contexto());
    QString visto;
    int pendencias = 0;
    QTimer::singleShot(0, this, [&] {
        frmConfirmaGerar* lote = loteVerificado(janela);
        QVERIFY(lote);
        const auto fecha = qScopeGuard([lote] {
            if (lote->isVisible())
                lote->done(QDialog::Rejected);
        });
        QVERIFY(!janela.isVisible());
        visto = situacao(*lote);
        // ERRO rows are counted while the batch is still up, proving the verification recorded
        // problems; once the batch closes, the count must be back to zero.
        pendencias = ContaLinhas(banco(), "ERRO");
        // A batch of one has nothing to end but itself.
        QVERIFY(!filho<QPushButton>(*lote, "cmdEncerrar")->isEnabled());
        QTest::keyClick(lote, Qt::Key_Escape);
    });
    // The checks queued above run while this call shows the batch.
    janela.GravaDeclaracaoAberta();

    QCOMPARE(visto, QStringLiteral("11.222.333/0001-81 Retificadora 002380 -"));
    QVERIFY(pendencias > 0);
    QCOMPARE(ContaLinhas(banco(), "ERRO"), 0);
    QVERIFY(!QFile::exists(arquivoGravado(m_retificadora)));
}

void TstGravacaoEntrega::localNaoProntoMantemADeclaracao()
{
    QTemporaryDir midia;
    // A folder inside a temporary directory serves as the place the user picks.
    const QString pendrive = midia.filePath(QStringLiteral("PENDRIVE"));
    QVERIFY(QDir().mkpath(pendrive));
    const QString titulo = QStringLiteral("Pasta para Gravar a Declaração");
    frmConfirmaGerar lote(contexto(), {m_original});
    QVERIFY(mostra(lote));
    QVERIFY(QTest::qWaitFor([&] { return !filho<QLabel>(lote, "lblmensagem")->text().isEmpty(); }));
    auto* unidade = filho<QComboBox>(lote, "cboUnidade");
    auto* gravar = filho<QPushButton>(lote, "cmdGravar");
    const int locais = unidade->count();

    // The chooser cancelled: the place stays the program's folder.
    QTest::keyClick(unidade, Qt::Key_End);
    QCOMPARE(unidade->currentIndex(), 0);
    // Registering an answer under the chooser's title makes the next End pick this folder, which
    // is appended as a new entry and selected.
    m_p->servicos.arquivos.respostas.insert(titulo, pendrive);
    QTest::keyClick(unidade, Qt::Key_End);
    QCOMPARE(unidade->count(), locais + 1);
    QCOMPARE(unidade->currentText(), pendrive);

    // The medium is taken out before Gravar.
    QVERIFY(QDir(pendrive).removeRecursively());
    // With the folder gone, Gravar meets a place that is not ready; code 000120 answered with
    // Cancelar keeps the batch on the same declaration, with Gravar still usable.
    m_p->apresentador.respostas.insert(QStringLiteral("000120"), Resposta::Cancelar);
    QTest::mouseClick(gravar, Qt::LeftButton);
    QCOMPARE(m_p->apresentador.codigos(), QStringList{"000120"});
    QVERIFY(lote.isVisible());
    QCOMPARE(filho<QLabel>(lote, "lblCGC")->text(), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(gravar->isVisible() && gravar->isEnabled());

    // Home goes back to the first entry, the program folder, where the write succeeds and the
    // one-declaration batch closes.
    QTest::keyClick(unidade, Qt::Key_Home);
    QTest::mouseClick(gravar, Qt::LeftButton);
    QCOMPARE(m_p->apresentador.codigos(), (QStringList{"000120", "000140"}));
    QVERIFY(!lote.isVisible());
    QVERIFY(QFile::exists(arquivoGravado(m_original)));
    // The chooser was asked twice under the same title: once cancelled, once answered.
    QCOMPARE(m_p->servicos.arquivos.perguntas, (QStringList{titulo, titulo}));
}

QTEST_MAIN(TstGravacaoEntrega)
#include "tst_gravacaoentrega.moc"
