#pragma once
// The navigation panel at the left of the main window: up to four folder
// buttons stacked with their trees, and the focus button.
#include "Navegacao.h"
#include "Navegador.h"
#include "RegistroFichas.h"

#include <QWidget>
#include <array>

class QMdiArea;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class PainelNavegacao : public QWidget, public Navegador {
    Q_OBJECT
public:
    static constexpr int MaxPastas = 4;

    PainelNavegacao(EstadoPrograma& estado, Mensageiro& mensagens, Servicos& servicos, const RegistroFichas& fichas,
                    QMdiArea& area, QWidget* parent = nullptr);

    // Builds the folders and trees for DeclaracaoAtual and opens the remembered place.
    void MostraDeclaracao();
    // Remembers the visible tree, its selected node, the node's parent and the
    // current group, then empties the trees (the main window's FechaJanelas).
    void LimpaArvores();
    // The next MostraDeclaracao opens "Dados Cadastrais" of the first folder.
    void PosicionaDadosCadastrais();
    void EsquecePosicao();
    // The four folder buttons and the trees (sheet edits and message boxes).
    void Habilita(bool habilita);
    // Focus to the visible tree's folder button, or to the tree button.
    void DevolveFoco();

    // What the sheets ask after they change debts or quotas; the counters are
    // taken afresh from the database.
    void AtualizaNosGrupo(const QString& grupo) override;
    void AtualizaNosTrimAnterior(const QString& grupo) override;
    void AtualizaNosQuotas(const QString& nomeGrupo) override;
    void RotuloDebitoCorrente(const QString& grupo, const QString& texto, bool trimAnterior) override;
    void RotuloQuotaCorrente(const QString& nuQuota, const QString& nomeGrupo) override;
    void FocaArvore() override;

    // Opens a sheet as a click on its node does: the folder by its text, the
    // node of the sheet number under the group's root (grupo empty off the
    // debt folders), or the folder itself when ficha is empty. The caller
    // makes the debt and quota current first. False when the declaration's
    // tree has no such folder or node.
    bool AbreFicha(const QString& nomePasta, const QString& grupo, const QString& ficha);

    // Index of the folder whose tree is shown, -1 when none.
    int pastaVisivel() const;
    const QStringList& pastas() const { return m_pastas; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cliquePasta(int pasta);
    // Shows the folder's tree with its nodes counted afresh; false when there is no such folder.
    bool mostraPasta(int pasta);
    void cliqueArvore(int pasta);
    void duploClique(int pasta);
    void abreFicha(const QString& ficha);
    void mostraJanela(QWidget* janela);
    void fechaFichas();
    void focaFichaUnica();

    void esvaziaArvores();
    void preencheArvore(int pasta);
    // Adds the visible rows missing from the tree and removes the hidden ones.
    void sincronizaArvore(int pasta);
    void aplicaVisibilidade(int pasta, const QString& textoRaiz);
    void ExpandeGrupo(const QString& texto, int pasta);
    void empilhaBotoes(int pasta);
    void mudaTextoExibido(int pasta, int indice, const QString& texto);

    int indicePasta(const QString& nome) const;
    QString nomeGrupo11() const;
    QTreeWidgetItem* item(int pasta, const QString& numero) const;
    const Navegacao::No* noDoItem(int pasta, const QTreeWidgetItem* item) const;
    // The group code of a node's root in the debt folders, empty elsewhere.
    QString grupoDoNo(int pasta, const QString& numero) const;
    int debitosDoGrupo(int pasta, const QString& grupo);
    void retornaAoLugar();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    Servicos& m_servicos;
    const RegistroFichas& m_fichas;
    QMdiArea& m_area;

    QStringList m_pastas;
    QVector<Navegacao::TabelaNos> m_nos;
    Navegacao::PosicaoNavegacao m_posicao;
    int m_proximaPosicao = 0;
    QString m_noDoBotao; // node number the tree button selects when it gets the focus

    QVBoxLayout* m_layout;
    std::array<QPushButton*, MaxPastas> cmdForms{};
    std::array<QTreeWidget*, MaxPastas> trvForms{};
    QPushButton* cmdTreeView;
};
