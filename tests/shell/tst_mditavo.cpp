/*
 * Drives the main MDI window against a temporary database with fake services and a recording
 * message presenter. Each test builds a Janela fixture that seeds declarations, fills
 * EstadoPrograma, builds MDITavo, loads it and shows it. Tests then fire menu actions or toolbar
 * buttons and check enabled states, panel labels and shared state. Commands are replaced through
 * RegistroComandos before they are triggered, so each test controls what a command does and can
 * watch the window around it. Data-driven tests run one case per table row.
 */
#include "AjudaContexto.h"
#include "AvisoImpeditivo.h"
#include "BancoTeste.h"
#include "ServicosTeste.h"
#include "EstadoPrograma.h"
#include "Inicializacao.h"
#include "JanelaAjuda.h"
#include "MDITavo.h"
#include "PainelNavegacao.h"
#include "RegistroFichas.h"
#include "Registros.h"
#include "RetornaDados.h"
#include "frmJanela_Impeditiva.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Everything the menus do, by command: the items that follow the
// declarations and the ones that never change.
const QStringList SempreHabilitados = {"Nova", "Importar", "Transmitir", "ImprimirRecibo", "ImprimirTabela",
                                       "ConfigurarImpressao", "Sair", "RestaurarCopia", "Manutencao",
                                       "Conteudo", "InstrucoesImportacao", "InstrucoesNavegacao", "Sobre",
                                       "ImportarPlanilha"};
// These need at least one saved declaration.
const QStringList ComDeclaracoes = {"Abrir", "Excluir", "Gravar", "ImprimirDeclaracao", "GravarCopia"};
// These need a declaration to be open in the window.
const QStringList ComDeclaracaoAberta = {"Fechar", "Verificar"};

// Inserts one row with fixed CNPJ and period values and the given company name, and returns the
// new row's id.
qint64 insereDeclaracao(QSqlDatabase& banco, const QString& nome)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                             "No_Nome_Empresarial) VALUES ('11222333000181', '202205', '0', '00000000', ?)"));
    q.addBindValue(nome);
    if (!q.exec())
        qFatal("cannot insert a declaration");
    return q.lastInsertId().toLongLong();
}

// Records what the navigation looked like while each box was up.
class ApresentadorNavegacao : public ApresentadorTeste {
public:
    // Set by the fixture once the window exists, so it is read when each box is shown.
    std::function<bool()> navegacaoHabilitada;
    QList<bool> habilitadaDuranteCaixa;
    int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) override
    {
        // Records the state before the box is passed on, so the value seen is the one while the
        // box is up.
        habilitadaDuranteCaixa << navegacaoHabilitada();
        return ApresentadorTeste::mostra(codigo, texto, estilo, titulo);
    }
};

} // namespace

class TesteMDITavo : public QObject {
    Q_OBJECT

    struct Janela {
        BancoTeste banco;
        ApresentadorNavegacao apresentador;
        EstadoPrograma estado;
        ServicosTeste servicos;
        // The in-class initializer uses estado, banco and apresentador, so those members must stay
        // declared above this one.
        Mensageiro mensagens{estado.BancoDados, banco.caminho(), estado.tela, apresentador};
        RegistroFichas fichas;
        RegistroComandos comandos;
        // Declared last, so the window is destroyed before the registries and state it was given.
        std::unique_ptr<MDITavo> janela;

        // declaracoes rows are inserted before the window loads, so Carrega sees that count.
        explicit Janela(int declaracoes = 0)
        {
            // The help file goes into the temporary folder, which becomes the program folder
            // below, so the help tests can open pages.
            QFile::copy(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/") + NomeArquivoAjuda,
                        banco.pasta() + '/' + NomeArquivoAjuda);
            for (int i = 0; i < declaracoes; ++i)
                insereDeclaracao(banco.banco(), QStringLiteral("EMPRESA %1").arg(i));
            estado.PastaPrograma = estado.PastaDados = banco.pasta();
            estado.Servidor = InterpretaEnderecoBanco(banco.endereco()).servidor;
            // The window starts with no declaration open.
            LimpaDeclaracao(estado.DeclaracaoAtual);
            janela = std::make_unique<MDITavo>(estado, mensagens, servicos, fichas, comandos);
            // The lambda captures this, so the fixture must not move while the window can show
            // messages.
            apresentador.navegacaoHabilitada = [this] { return janela->botao(2)->isEnabled(); };
            // The window is shown only after a successful load.
            if (!janela->Carrega())
                qFatal("load step failed");
            janela->resize(1280, 800);
            janela->show();
        }
        // Registers an "Abrir" that opens the declaration of the given id.
        void registraAbrir(qint64 id)
        {
            // Replaces whatever "Abrir" did. The command loads the row into DeclaracaoAtual and
            // returns true, or returns false when no row has that id.
            comandos.registra(QStringLiteral("Abrir"), [this, id](const ContextoJanela& c) {
                QSqlQuery q(c.estado.BancoDados);
                q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
                q.addBindValue(id);
                if (!q.exec() || !q.next())
                    return false;
                CarregaDeclaracao(c.estado.DeclaracaoAtual, q.record());
                return true;
            });
        }
        // Finds a child label by object name; this returns null if there is none.
        QLabel* painel(const char* nome) const { return janela->findChild<QLabel*>(QLatin1String(nome)); }
    };

private slots:
    void habilitacaoPelaQuantidade_data()
    {
        QTest::addColumn<int>("declaracoes");
        QTest::newRow("nenhuma") << 0;
        QTest::newRow("uma") << 1;
        QTest::newRow("várias") << 3;
    }
    // With no declarations open, only the count decides whether Abrir and the other items in
    // ComDeclaracoes are enabled, and the open-declaration items and panels stay off.
    void habilitacaoPelaQuantidade()
    {
        QFETCH(int, declaracoes);
        Janela j(declaracoes);
        for (const QString& item : SempreHabilitados)
            QVERIFY2(j.janela->acao(item)->isEnabled(), qPrintable(item));
        for (const QString& item : ComDeclaracoes)
            QVERIFY2(j.janela->acao(item)->isEnabled() == (declaracoes > 0), qPrintable(item));
        for (const QString& item : ComDeclaracaoAberta)
            QVERIFY2(!j.janela->acao(item)->isEnabled(), qPrintable(item));
        // Buttons 2, 10, 12 and 14 match Nova, Transmitir, Ajuda and Sair in the tooltip table
        // below, and these are always on.
        for (int botao : {2, 10, 12, 14})
            QVERIFY(j.janela->botao(botao)->isEnabled());
        // Button 3 (Abrir) follows the count like its menu item.
        QCOMPARE(j.janela->botao(3)->isEnabled(), declaracoes > 0);
        for (int botao : {4, 5, 6, 8})
            QVERIFY(!j.janela->botao(botao)->isEnabled());
        QVERIFY(!j.painel("lblCnpj")->isVisible());
        QVERIFY(!j.janela->painel()->isVisible());
    }

    void barraDeFerramentas()
    {
        Janela j;
        // Toolbar button number mapped to its expected tooltip.
        const QMap<int, QString> dicas = {{2, "Nova"}, {3, "Abrir"}, {4, "Fechar"},
                                          {5, "Verificar pendências da declaração corrente"},
                                          {6, "Gravar declaração corrente para entrega à ORX"},
                                          {8, "Imprimir declaração corrente"},
                                          {10, "Transmitir declaração via Internet"},
                                          {12, "Ajuda do programa"}, {14, "Sair do programa"}};
        for (auto d = dicas.cbegin(); d != dicas.cend(); ++d)
            QCOMPARE(j.janela->botao(d.key())->toolTip(), d.value());
        QCOMPARE(j.janela->acao("Nova")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(j.janela->acao("Sair")->text(), QStringLiteral("Sai&r"));
        // A server database is named in the title; the file is not.
        QCOMPARE(j.janela->windowTitle(), j.banco.endereco().isEmpty()
                                              ? QStringLiteral("TAVO Mensal 3.6")
                                              : QStringLiteral("TAVO Mensal 3.6 - ") + j.banco.endereco());
    }

    void abrirEFecharDeclaracao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mostrado");
        // A 45-character name is shown whole after a leading space. With 46 characters the first
        // 45 are shown and " ......" is appended, while the tooltip always keeps the full name.
        const QString n45 = QString(44, 'A') + 'Z';
        QTest::newRow("45 caracteres") << n45 << ' ' + n45;
        QTest::newRow("46 caracteres") << n45 + 'X' << ' ' + n45 + QStringLiteral(" ......");
    }
    void abrirEFecharDeclaracao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mostrado);
        Janela j(1);
        // The fixture inserted one row into a fresh table, which is taken to have id 1.
        const qint64 id = 1;
        QSqlQuery renomeia(j.banco.banco());
        renomeia.prepare(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = ? WHERE Id_Declaracao = ?"));
        renomeia.addBindValue(nome);
        renomeia.addBindValue(id);
        QVERIFY(renomeia.exec());
        j.registraAbrir(id);
        j.janela->acao("Abrir")->trigger();

        QCOMPARE(j.estado.DeclaracaoAtual.IdDeclaracao, id);
        // Opening a declaration switches the screen mode to editing.
        QCOMPARE(j.estado.tela.ModoTela, QStringLiteral("Edicao"));
        QCOMPARE(j.painel("lblRazao")->text(), mostrado);
        QCOMPARE(j.painel("lblRazao")->toolTip(), nome);
        // The stored digits 11222333000181 are shown with CNPJ punctuation.
        QCOMPARE(j.painel("lblCnpj")->text(), QStringLiteral("11.222.333/0001-81"));
        // QTRY_VERIFY polls, since the label may be shown only after pending events are processed.
        QTRY_VERIFY(j.painel("lblCnpj")->isVisible());
        QVERIFY(j.janela->painel()->isVisible());
        for (const QString& item : ComDeclaracoes + ComDeclaracaoAberta)
            QVERIFY2(j.janela->acao(item)->isEnabled(), qPrintable(item));
        for (int botao : {3, 4, 5, 6, 8})
            QVERIFY(j.janela->botao(botao)->isEnabled());

        j.janela->acao("Fechar")->trigger();
        // Fechar clears the open declaration, so its id goes back to 0.
        QCOMPARE(j.estado.DeclaracaoAtual.IdDeclaracao, 0);
        QTRY_VERIFY(!j.painel("lblRazao")->isVisible());
        QVERIFY(j.painel("lblRazao")->text().isEmpty());
        QVERIFY(!j.janela->painel()->isVisible());
        QVERIFY(!j.janela->acao("Fechar")->isEnabled());
        QVERIFY(j.janela->botao(3)->isEnabled());
    }

    void f6LevaATecladoParaAArvore()
    {
        Janela j(1);
        j.registraAbrir(1);
        j.janela->acao("Abrir")->trigger();
        j.janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.janela.get()));
        j.janela->setFocus(); // anywhere outside the tree
        QTest::keyClick(j.janela.get(), Qt::Key_F6);
        QVERIFY(qobject_cast<QTreeWidget*>(QApplication::focusWidget()));
        QVERIFY(j.janela->painel()->isAncestorOf(QApplication::focusWidget()));
    }

    void comandoSemJanela()
    {
        Janela j(1);
        j.janela->acao("Excluir")->trigger();
        // With no window registered for it, Excluir shows one information box and leaves the menus
        // and buttons enabled afterwards.
        QCOMPARE(j.apresentador.mostradas.size(), 1);
        QCOMPARE(j.apresentador.mostradas.first().texto, QStringLiteral("Função não disponível nesta versão."));
        QCOMPARE(j.apresentador.mostradas.first().estilo, int(Estilo::Informacao));
        QVERIFY(j.janela->acao("Excluir")->isEnabled());
        QVERIFY(j.janela->botao(2)->isEnabled());
    }

    // "Configurar Impressão" goes to the printer the program was given; with
    // none installed it says so and opens nothing.
    void configurarImpressao_data()
    {
        QTest::addColumn<bool>("instalada");
        QTest::newRow("printer or PDF printer") << true;
        QTest::newRow("none") << false;
    }
    void configurarImpressao()
    {
        QFETCH(bool, instalada);
        Janela j;
        // The fake printer reports whether it exists and counts the configuration requests it
        // receives.
        j.servicos.impressora.existe = instalada;
        j.janela->acao("ConfigurarImpressao")->trigger();
        QCOMPARE(j.servicos.impressora.configuracoes, instalada ? 1 : 0);
        // With no printer, the only message shown is 990401.
        QCOMPARE(j.apresentador.codigos(), instalada ? QStringList() : QStringList{"990401"});
    }

    // Whatever changes the open declaration forgets its current debt and
    // quota; a command that leaves it open keeps them.
    void comandosEsquecemDebitoCorrente_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("esquece");
        QTest::newRow("Nova") << "Nova" << true;
        QTest::newRow("Abrir") << "Abrir" << true;
        // A replaced Abrir that returns false leaves the open declaration in place.
        QTest::newRow("Abrir cancelado") << "AbrirCancelado" << false;
        QTest::newRow("Fechar") << "Fechar" << true;
        QTest::newRow("Excluir da aberta") << "Excluir" << true;
        QTest::newRow("Excluir de outra") << "ExcluirOutra" << false;
    }
    void comandosEsquecemDebitoCorrente()
    {
        QFETCH(QString, comando);
        QFETCH(bool, esquece);
        Janela j(2);
        j.registraAbrir(1);
        j.janela->acao("Abrir")->trigger();
        // A current debt and quota for declaration 1 are planted by hand so the test can check
        // whether the command clears them.
        j.estado.DebitoAtual.IdDeclaracao = 1;
        j.estado.DebitoAtual.IdDebito = 5;
        j.estado.DebitoAtual.Tipo = "1";
        j.estado.DebitoAtual.GrupoTributo = "07";
        j.estado.QuotaAtual.IdDebito = 5;
        j.estado.QuotaAtual.IdQuota = 6;
        j.estado.QuotaAtual.NuQuota = "1";

        // Builds an Excluir that deletes the given row and clears DeclaracaoAtual only if that row
        // is open. It returns false, so any forgetting depends on whether the open declaration
        // changed, not on the result.
        const auto exclui = [&j](qint64 id) {
            return [&j, id](const ContextoJanela& c) {
                QSqlQuery q(c.estado.BancoDados);
                q.prepare(QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao = ?"));
                q.addBindValue(id);
                q.exec();
                if (c.estado.DeclaracaoAtual.IdDeclaracao == id)
                    LimpaDeclaracao(c.estado.DeclaracaoAtual);
                return false;
            };
        };
        QString item = comando;
        if (comando == "Nova") {
            j.registraAbrir(2);
            // Nova gets the same handler as an Abrir of row 2, so it also leaves a different
            // declaration open.
            j.comandos.registra("Nova", *j.comandos.busca("Abrir"));
        } else if (comando == "Abrir") {
            j.registraAbrir(2);
        } else if (comando == "AbrirCancelado") {
            j.comandos.registra("Abrir", [](const ContextoJanela&) { return false; });
            item = "Abrir";
        } else if (comando == "Excluir") {
            j.comandos.registra("Excluir", exclui(1));
        } else if (comando == "ExcluirOutra") {
            j.comandos.registra("Excluir", exclui(2));
            item = "Excluir";
        }
        // A 0 id after the command means the debt or quota was forgotten.
        j.janela->acao(item)->trigger();
        QCOMPARE(j.estado.DebitoAtual.IdDebito == 0, esquece);
        QCOMPARE(j.estado.QuotaAtual.IdQuota == 0, esquece);
    }

    void comandoComJanelaDesabilitaMenusEnquantoRoda()
    {
        Janela j;
        bool menusDuranteJanela = true;
        j.comandos.registra(QStringLiteral("Importar"), [&](const ContextoJanela&) {
            // Read inside the command: both the first menu and the Sair button must be disabled
            // while it runs.
            menusDuranteJanela = j.janela->menuBar()->actions().first()->isEnabled()
                || j.janela->botao(14)->isEnabled();
            // A declaration is added during the command, so Abrir can be enabled afterwards only
            // if the count is taken again.
            insereDeclaracao(j.banco.banco(), QStringLiteral("IMPORTADA"));
            return true;
        });
        j.janela->acao("Importar")->trigger();
        QVERIFY(!menusDuranteJanela);
        QVERIFY(j.janela->menuBar()->actions().first()->isEnabled());
        QVERIFY(j.janela->acao("Abrir")->isEnabled()); // the count is taken again afterwards
        QVERIFY(!j.janela->painel()->isVisible());
    }

    void mensagemEmEdicaoDesabilitaNavegacao()
    {
        Janela j;
        // In editing mode, any message box must disable navigation while it is up and enable it
        // again after.
        j.estado.tela.ModoTela = QStringLiteral("Edicao");
        j.mensagens.Mensagem(QStringLiteral("000015"));
        // Exactly one box was shown, with button 2 disabled at that moment.
        QCOMPARE(j.apresentador.habilitadaDuranteCaixa, QList<bool>{false});
        QVERIFY(j.janela->botao(2)->isEnabled());
    }

    void fechamentoPelaMoldura_data()
    {
        QTest::addColumn<QString>("estadoDebito");
        QTest::addColumn<QString>("estadoCredito");
        QTest::addColumn<bool>("fecha");
        // The frame closes unless either record is being added or changed. An empty state or grid
        // state, in either case, still allows it.
        QTest::newRow("sem ficha") << "" << "" << true;
        QTest::newRow("grade") << "GRID" << "grid" << true;
        QTest::newRow("incluindo débito") << "INCLUIR" << "" << false;
        QTest::newRow("alterando crédito") << "GRID" << "ALTERAR" << false;
    }
    void fechamentoPelaMoldura()
    {
        QFETCH(QString, estadoDebito);
        QFETCH(QString, estadoCredito);
        QFETCH(bool, fecha);
        Janela j;
        j.estado.tela.EstadoDebito = estadoDebito;
        j.estado.tela.EstadoCredito = estadoCredito;
        // close() returns whether the close was accepted.
        QCOMPARE(j.janela->close(), fecha);
        QCOMPARE(j.janela->isVisible(), !fecha);
    }

    void sairFechaMesmoIncluindo()
    {
        Janela j;
        j.estado.tela.EstadoDebito = QStringLiteral("INCLUIR");
        // Unlike the frame, Sair closes the window even while a debt is being added.
        j.janela->acao("Sair")->trigger();
        QVERIFY(!j.janela->isVisible());
    }

    void botaoImprimirSemJanelaAbertaNaoFazNada()
    {
        Janela j(1);
        bool rodou = false;
        j.comandos.registra(QStringLiteral("ImprimirDeclaracaoCorrente"), [&](const ContextoJanela&) {
            rodou = true;
            return false;
        });
        // The button is forced on so the trigger reaches the handler, which must then do nothing,
        // with no message, because no window is open.
        j.janela->botao(8)->setEnabled(true);
        j.janela->botao(8)->trigger();
        QVERIFY(!rodou);
        QCOMPARE(j.apresentador.mostradas.size(), 0);
    }

    void ajudaPorContexto_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("conteúdo") << "Conteudo" << "indice.html";
        QTest::newRow("importação") << "InstrucoesImportacao" << "importacao.html";
        QTest::newRow("navegação") << "InstrucoesNavegacao" << "navegacao.html";
    }
    void ajudaPorContexto()
    {
        QFETCH(QString, item);
        QFETCH(QString, pagina);
        Janela j;
        j.janela->acao(item)->trigger();
        QVERIFY(j.janela->janelaAjuda());
        QVERIFY(j.janela->janelaAjuda()->isVisible());
        QCOMPARE(j.janela->janelaAjuda()->paginaAtual().fileName(), pagina);
    }

    void f1AbreAAjudaDaJanelaDaFrente()
    {
        Janela j;
        auto* ficha = new QWidget;
        // Gives the child window help context 1005. F1 inside its field must open that page, and
        // the help button must keep it.
        AjudaContexto::define(ficha, 1005);
        auto* campo = new QLineEdit(ficha);
        j.janela->area()->addSubWindow(ficha)->show();
        QApplication::setActiveWindow(j.janela.get());
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F1);
        QVERIFY(j.janela->janelaAjuda());
        QCOMPARE(j.janela->janelaAjuda()->paginaAtual().fileName(), QStringLiteral("trimestre.html"));
        j.janela->botao(12)->trigger();
        QCOMPARE(j.janela->janelaAjuda()->paginaAtual().fileName(), QStringLiteral("trimestre.html"));
    }

    void janelaImpeditiva_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("saldoQuotas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("contexto");
        // For each notice type, the expected text comes either from message code codigo or, when
        // the code is empty, from AvisoDoTipo. contexto is the help context the notice must carry.
        QTest::newRow("1 débito em quotas") << 1 << true << "001530" << 1005;
        QTest::newRow("1 sem quotas") << 1 << false << "001530" << 2050;
        QTest::newRow("2") << 2 << false << "002010" << 1005;
        QTest::newRow("3") << 3 << false << "002005" << 1004;
        QTest::newRow("4") << 4 << false << "001810" << 2050;
        QTest::newRow("5 sem débito") << 5 << false << "" << 1004;
        QTest::newRow("6 sem quota") << 6 << false << "" << 1005;
    }
    void janelaImpeditiva()
    {
        QFETCH(int, tipo);
        QFETCH(bool, saldoQuotas);
        QFETCH(QString, codigo);
        QFETCH(int, contexto);
        Janela j;
        j.estado.DeclaracaoAtual.Mofg = QStringLiteral("202206");
        j.estado.DebitoAtual.SaldoQuotas = saldoQuotas;
        j.estado.tela.NivelFicha = 1;
        // Building the notice must not show any message box by itself.
        frmJanela_Impeditiva aviso(ContextoJanela{j.estado, j.mensagens, j.servicos, nullptr}, tipo);
        QStringList argumentos;
        // Type 1 messages take the deadline month for the declaration's period as their argument.
        if (tipo == 1)
            argumentos << RetornaMesPrazo(j.estado.BancoDados, QStringLiteral("202206"));
        QCOMPARE(aviso.texto(), codigo.isEmpty() ? AvisoDoTipo(tipo, false, true).texto
                                                 : j.mensagens.Mensagem(codigo, 0, argumentos, QStringLiteral("VP")).texto);
        QVERIFY(!aviso.texto().isEmpty());
        QCOMPARE(j.apresentador.mostradas.size(), 0);
        QCOMPARE(AjudaContexto::busca(&aviso), QString::number(contexto));
    }
};

QTEST_MAIN(TesteMDITavo)
#include "tst_mditavo.moc"
