#pragma once
// The main window: menus, toolbar with the identification panels, the
// navigation panel and the document area of the open declaration's sheets.
// It wires commands to their windows; the rules live in the logic files.
#include <QHash>
#include <QMainWindow>
#include <memory>

class Ajuda;
class JanelaAjuda;
class Mensageiro;
class PainelNavegacao;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class RegistroComandos;
class RegistroFichas;
struct Servicos;
struct EstadoPrograma;

class MDITavo : public QMainWindow {
    Q_OBJECT
public:
    // Commands run through comandos by name: "Nova", "Abrir", "Importar",
    // "Excluir", "Verificar", "Gravar" (menu), "GravarBarra" (toolbar button
    // 6, falls back to "Gravar"), "Transmitir", "ImprimirDeclaracao",
    // "ImprimirDeclaracaoCorrente" (button 8), "ImprimirRecibo",
    // "ImprimirTabela", "GravarCopia", "RestaurarCopia", "Migrar", "Manutencao",
    // "ImportarPlanilha";
    // "Sobre" is registered here.
    MDITavo(EstadoPrograma& estado, Mensageiro& mensagens, Servicos& servicos, const RegistroFichas& fichas,
            RegistroComandos& comandos, QWidget* pai = nullptr);
    ~MDITavo() override;

    // The load step; false after 998007, when the program must stop.
    bool Carrega();
    // Shows the splash window 200 ms from now.
    void AgendaAbertura();

    void HabilitaMenusPrincipais(bool habilita);
    void HabilitaBarraFerramentas(bool habilita);
    void HabilitaNavegacao(bool habilita);
    void HabilitaMenusSemDeclaracao(int quantidade);
    void HabilitaBotoesSemDeclaracao(int quantidade);
    void HabilitaMenusDeclaracao();
    void HabilitaBotoesDeclaracao();

    void FechaJanelas();
    void ConfirmaCampoAtivo();
    void MostraIdentificacao();
    void LimpaIdentificacao();
    void MostraDeclaracao();
    void MostraAjuda(const QString& contexto);
    void MostraAjuda(int contexto) { MostraAjuda(QString::number(contexto)); }

    // The menu item of a command (names above plus "Fechar", "Sair",
    // "ConfigurarImpressao", "Conteudo" and "Sobre"), and a toolbar button by position.
    QAction* acao(const QString& comando) const;
    QAction* botao(int posicao) const;
    QMdiArea* area() const { return m_area; }
    PainelNavegacao* painel() const { return m_painel; }
    JanelaAjuda* janelaAjuda() const { return m_janelaAjuda; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    struct Comando {
        QString nome;
        bool guardaDeclaracao = false;
        bool guardaDebitoQuota = false;
        bool abreCadastro = false; // Nova and Abrir: a chosen declaration opens at "Dados Cadastrais"
        bool exigeImpressora = false;
    };

    void criaMenus();
    void criaBarra();
    QAction* criaItem(QMenu* menu, const QString& comando, const QString& texto, const QKeySequence& atalho,
                      std::function<void()> acao);
    void criaBotao(int posicao, const QIcon& icone, const QString& dica, std::function<void()> acao);

    void executaComando(const Comando& comando);
    void executaSemDeclaracao(const QString& nome);
    void executaSobreDeclaracao(const QString& nome);
    bool rodaJanela(const QString& nome);
    bool confereImpressora();
    void fechar();
    void configurarImpressao();
    void gravarBarra();
    void sair();
    void preparaSaida();
    void confirmaCampoDigitado();
    void restauraHabilitacao();
    // The program's title, the server database in use and the read-only mark.
    void mostraTitulo();
    // Shows who holds the declaration open for reading only, before a command
    // that would change it; false when it is open for editing.
    bool recusaSomenteConsulta();
    void habilitaBarras(bool habilita);
    void ajudaDoFoco(QWidget* alvo);
    QString contextoJanelaFrente() const;
    bool existeJanelaFilha() const;

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    Servicos& m_servicos;
    RegistroComandos& m_comandos;
    QMdiArea* m_area;
    PainelNavegacao* m_painel;
    QHash<QString, QAction*> m_itens;
    QHash<int, QAction*> m_botoes;
    QList<QMenu*> m_menusPrincipais;
    QLabel* m_lblCnpj;
    QLabel* m_lblmofg;
    QLabel* m_lblRazao;
    QList<QAction*> m_paineisIdentificacao;
    QTimer* m_timerAbertura;
    std::unique_ptr<Ajuda> m_ajuda;
    JanelaAjuda* m_janelaAjuda = nullptr;
    bool m_fechando = false;
};
