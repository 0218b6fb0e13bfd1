#pragma once
// The declarations written under "Declaracoes Gravadas": the chosen ones are
// transmitted ("RecNet") or have their receipts printed ("Recibo"), in the
// order in which they were chosen.
#include "DeclaracoesGravadas.h"
#include "JanelaModal.h"
#include "Mensagens.h"
#include "RegistroFichas.h"

#include <QList>

class BibliotecaTransmissao;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmMostraDclaGerada : public JanelaModal {
    Q_OBJECT
public:
    enum Coluna {
        ColCNPJ, ColMesAno, ColNome, ColSituacao, ColDataEvento, ColTipo,
        ColArquivoTexto, ColRetificadora, ColVersaoBanco, ColTransmitida, QtdColunas
    };

    frmMostraDclaGerada(const ContextoJanela& contexto, BibliotecaTransmissao& biblioteca, ModoListaGravadas modo,
                        const QString& pastaGravadas);

    const QList<DeclaracaoGravada>& linhas() const { return m_linhas; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void preencheGrade();
    void ordenaPor(int coluna);
    void selecaoMudou();
    void todas();
    void ok();
    void trataLinha(int linha, bool primeira);

    ContextoJanela m_contexto;
    BibliotecaTransmissao& m_biblioteca;
    ModoListaGravadas m_modo;
    // The window's boxes carry its title.
    const TituloMensagens m_tituloMensagens;
    QList<DeclaracaoGravada> m_linhas;
    QList<int> m_ordemSelecao; // rows in the order the user chose them
    bool m_trabalhando = false;

    QLabel* lblSelecao;
    QTableWidget* grdDeclaracoes;
    QCheckBox* chkTransmitirDigital;
    QCheckBox* chkMesmoCertificado;
    QPushButton* cmdOk;
    QPushButton* cmdTodas;
    QPushButton* cmdCancelar;
};
