/*
 * Checks which help page F1 resolves for every window the program opens, per sheet number and per
 * menu command. Sheet numbers are gathered from the navigation tables of three declarations; each
 * sheet's window is created over a debit fixture and its page is compared with PaginaDaFicha.
 * Commands run as from their menu while a timer reads the page of the first modal window and
 * closes every modal window, so the command can return. initTestCase must run first: it registers
 * the windows and opens the help collection inside a temporary folder that lasts as long as the
 * test object.
 */
#include "Ajuda.h"
#include "AjudaContexto.h"
#include "FixturaDebitos.h"
#include "Navegacao.h"
#include "RegistroFichas.h"
#include "RegistroJanelas.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// F1 and "Ajuda" on every sheet the tree opens and on the window of every
// command of the menus open that window's own page of the help file, never
// the contents page.
class TstAjudaJanelas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fichas_data();
    void fichas();
    void comandos_data();
    void comandos();

private:
    // The page a widget's help opens: file name, and "#section" when it has one.
    QString paginaDe(const QWidget* janela) const;

    // Both registries are filled by RegistraJanelas in initTestCase.
    RegistroFichas m_fichas;
    RegistroComandos m_comandos;
    // The temporary folder holding the help collection file; it is removed with the test object.
    QTemporaryDir m_cache;
    std::unique_ptr<Ajuda> m_ajuda;
};

namespace {

// The page of each sheet number of the navigation tables.
const QHash<QString, QString> PaginaDaFicha = {
    {"0", "dados_iniciais.html"}, {"1", "dados_cadastrais.html"}, {"2", "responsaveis.html"},
    {"4", "debitos_irpj_csll.html"}, {"16", "debitos_irpj_csll.html"}, {"17", "debitos_irpj_csll.html"},
    {"18", "debitos_irpj_csll.html"}, {"12", "debitos_outros.html"}, {"14", "debitos_outros.html"},
    {"19", "debitos_outros.html"}, {"58", "debitos_outros.html"}, {"59", "debitos_outros.html"},
    {"13", "debitos_ipi.html"}, {"15", "debitos_cide.html"}, {"57", "debitos_ret.html"},
    {"63", "debitos_previdenciarios.html"},
    {"5", "valor_debito.html"}, {"44", "valor_debito.html"}, {"40", "valor_debito.html"},
    {"41", "valor_debito.html"}, {"42", "valor_debito.html"}, {"45", "valor_debito.html"},
    {"46", "valor_debito.html"}, {"47", "valor_debito.html"}, {"49", "valor_debito.html"},
    {"60", "valor_debito.html"}, {"61", "valor_debito.html"}, {"62", "valor_debito.html"},
    {"64", "valor_debito.html"}, {"23", "valor_debito.html#trimestre-anterior"},
    {"10", "pagamento.html"}, {"34", "pagamento.html"}, {"56", "pagamento.html"},
    {"7", "compensacoes.html"}, {"31", "compensacoes.html"}, {"54", "compensacoes.html"},
    {"55", "outras_compensacoes.html"}, {"8", "parcelamento.html"}, {"32", "parcelamento.html"},
    {"9", "suspensao.html"}, {"33", "suspensao.html"}, {"50", "deducao.html"},
    {"11", "demonstrativo.html"}, {"51", "demonstrativo.html"},
    {"20", "debitos_trimestre_anterior.html"}, {"22", "debitos_trimestre_anterior.html"},
    {"35", "demonstrativo_quotas.html"}, {"36", "demonstrativos_trimestre.html#saldo-do-debito"},
    {"37", "demonstrativos_trimestre.html#saldo-a-pagar"}, {"52", "quotas.html"}, {"53", "quotas.html"},
    {"26", "resumo.html"}, {"27", "resumo.html"},
};

RegistroDeclaracao declaracao(const QString& mofg, const QString& situacao)
{
    // Only Mofg and SituacaoEspecial are set; every other field keeps RegistroDeclaracao's
    // defaults.
    RegistroDeclaracao d;
    d.Mofg = mofg;
    d.SituacaoEspecial = situacao;
    return d;
}

// Every sheet number of the navigation tables: an ordinary month, a
// quarter's last month and a special situation show every folder there is.
QStringList FichasDaNavegacao()
{
    // The set drops sheet numbers shared by the three declarations, so each sheet becomes one data
    // row.
    QSet<QString> fichas;
    for (const RegistroDeclaracao& d :
         {declaracao("202601", "0"), declaracao("202603", "0"), declaracao("202602", "1")})
        for (const Navegacao::TabelaNos& tabela : Navegacao::MontaNos(d, QStringLiteral("Outros")))
            for (const Navegacao::No& no : tabela)
                if (!no.ficha.isEmpty())
                    fichas.insert(no.ficha);
    QStringList lista(fichas.begin(), fichas.end());
    // Sorting gives the data rows the same order on every run.
    lista.sort();
    return lista;
}

} // namespace

void TstAjudaJanelas::initTestCase()
{
    RegistraJanelas(m_comandos, m_fichas);
    // PASTA_PROGRAMA_CONSTRUIDA must expand to a string literal, since it is joined to the file
    // name as adjacent literals.
    m_ajuda = std::make_unique<Ajuda>(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/TAVOMensal36.qch"),
                                      m_cache.filePath(QStringLiteral("colecao.qhc")));
    // A failure here stops the whole run, because every later test uses m_ajuda.
    QVERIFY(m_ajuda->valida());
}

QString TstAjudaJanelas::paginaDe(const QWidget* janela) const
{
    const QUrl url = m_ajuda->pagina(AjudaContexto::busca(janela));
    // A URL of valor_debito.html with the fragment trimestre-anterior gives
    // "valor_debito.html#trimestre-anterior"; a URL without a fragment gives the file name alone.
    return url.fileName() + (url.hasFragment() ? '#' + url.fragment() : QString());
}

void TstAjudaJanelas::fichas_data()
{
    QTest::addColumn<QString>("ficha");
    for (const QString& ficha : FichasDaNavegacao())
        QTest::newRow(qPrintable("ficha " + ficha)) << ficha;
}

void TstAjudaJanelas::fichas()
{
    QFETCH(QString, ficha);
    // Checked before the window is made, so a new sheet number in the tree fails with a message
    // about the table rather than about a page.
    QVERIFY2(PaginaDaFicha.contains(ficha), "a sheet of the tree without its help page in this table");
    FixturaDebitos f;
    // Sheets about a debit need a current one, so a debit of group "01" and receita "231901" is
    // stored and made DebitoAtual.
    DebitoTeste d(QStringLiteral("01"), QStringLiteral("231901"));
    f.estado.DebitoAtual = f.registro(f.debito(d));
    QWidget principal;
    // Declared after principal, so the unique_ptr deletes the window before principal goes out of
    // scope.
    const std::unique_ptr<QWidget> janela(
        m_fichas.cria(ficha, ContextoJanela{f.estado, f.mensagens, f.servicos, &principal}));
    QVERIFY(janela);
    const QString pagina = paginaDe(janela.get());
    // A separate check, so falling back to the contents page gets its own message before the exact
    // comparison.
    QVERIFY2(pagina != QLatin1String("indice.html"), "the sheet opens the contents page");
    QCOMPARE(pagina, PaginaDaFicha.value(ficha));
}

void TstAjudaJanelas::comandos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("pagina"); // empty: the command opens no window of its own
    QTest::newRow("Nova") << "Nova" << "nova.html";
    QTest::newRow("Abrir") << "Abrir" << "abrir.html";
    QTest::newRow("Excluir") << "Excluir" << "excluir.html";
    QTest::newRow("Importar") << "Importar" << "importacao.html";
    QTest::newRow("Verificar") << "Verificar" << "pendencias.html";
    QTest::newRow("Gravar") << "Gravar" << "gravar.html";
    QTest::newRow("GravarBarra") << "GravarBarra" << "gravar.html#confirmacao";
    QTest::newRow("Transmitir") << "Transmitir" << "transmissao.html";
    QTest::newRow("ImprimirDeclaracao") << "ImprimirDeclaracao" << "impressao.html";
    QTest::newRow("ImprimirDeclaracaoCorrente") << "ImprimirDeclaracaoCorrente" << "impressao.html";
    QTest::newRow("ImprimirRecibo") << "ImprimirRecibo" << "recibo.html";
    QTest::newRow("ImprimirTabela") << "ImprimirTabela" << "";
    QTest::newRow("GravarCopia") << "GravarCopia" << "copia.html";
    QTest::newRow("RestaurarCopia") << "RestaurarCopia" << "restauracao.html";
    QTest::newRow("Manutencao") << "Manutencao" << "manutencao_codigos.html";
    QTest::newRow("ImportarPlanilha") << "ImportarPlanilha" << "planilha.html";
    QTest::newRow("Situacao") << "Situacao" << "situacao.html";
}

// The command runs as from its menu; its first modal window is looked at and
// closed, and so is every one after it, until the command returns.
void TstAjudaJanelas::comandos()
{
    QFETCH(QString, comando);
    QFETCH(QString, pagina);
    const ComandoJanela* janela = m_comandos.busca(comando);
    QVERIFY(janela);
    FixturaDebitos f;
    QWidget principal;
    QString primeira;
    bool vista = false;
    // The command blocks in its own modal loops, and the timer fires from inside them every 20 ms
    // to find the active modal window.
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Only the first modal window is compared; later ones, such as confirmations or messages,
        // are just closed.
        if (!vista) {
            vista = true;
            primeira = paginaDe(modal);
        }
        // Closing each modal window lets the command go on as if it were dismissed, so the call
        // below returns.
        modal->close();
    });
    vigia.start(20);
    (*janela)(ContextoJanela{f.estado, f.mensagens, f.servicos, &principal});
    // Stopped before the checks, once the command has returned.
    vigia.stop();
    // A command with no page of its own must show no modal window at all.
    if (pagina.isEmpty()) {
        QVERIFY(!vista);
        return;
    }
    QVERIFY2(vista, "the command showed no window");
    QVERIFY2(primeira != QLatin1String("indice.html"), "the window opens the contents page");
    QCOMPARE(primeira, pagina);
}

QTEST_MAIN(TstAjudaJanelas)
#include "tst_ajuda_janelas.moc"
