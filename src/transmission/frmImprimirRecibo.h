#pragma once
// The place of the written declarations to transmit ("RecNet") or whose
// receipt to print ("Recibo"): the program's folder opens the list of
// written declarations; another place must hold exactly one ".dec".
#include "DeclaracoesGravadas.h"
#include "JanelaModal.h"
#include "LocalGravacao.h"
#include "Mensagens.h"
#include "RegistroFichas.h"

#include <QList>

class BibliotecaTransmissao;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmImprimirRecibo : public JanelaModal {
    Q_OBJECT
public:
    frmImprimirRecibo(const ContextoJanela& contexto, BibliotecaTransmissao& biblioteca, ModoListaGravadas modo);

private:
    void escolheLocal(int indice);
    void ok();
    void deOutroLocal(const QString& pasta);

    ContextoJanela m_contexto;
    BibliotecaTransmissao& m_biblioteca;
    ModoListaGravadas m_modo;
    // The window's boxes carry its title.
    const TituloMensagens m_tituloMensagens;
    QList<LocalGravacao> m_locais;
    int m_localAnterior = 0;

    QLabel* lblMensagem;
    QComboBox* cboUnidade;
    QCheckBox* chkTransmitirDigital;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdAjuda;
};
