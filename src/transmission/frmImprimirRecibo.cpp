/*
 * Lets the user choose where the written declarations are, either to transmit them or to print
 * their receipt. The combo lists the places from LocaisGravacao and ends with "Outra pasta...",
 * which asks for a folder and adds it before that last entry. OK on one of the program's places
 * opens frmMostraDclaGerada on its written declarations folder. On any other place, deOutroLocal
 * requires exactly one ".dec" and checks it with Testa_Decla before transmitting it or printing
 * its receipt.
 */
#include "frmImprimirRecibo.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ContextosAjuda.h"
#include "EnvioDeclaracao.h"
#include "EscolhaArquivos.h"
#include "EstadoPrograma.h"
#include "frmMostraDclaGerada.h"
#include "ImpressaoRecibo.h"
#include "Inicializacao.h"
#include "Mensagens.h"
#include "Servicos.h"
#include "TestaDecla.h"
#include "TransmitirDeclaracao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString OutraPasta = QStringLiteral("Outra pasta...");
const QString TituloEscolhaPasta = QStringLiteral("Pasta da Declaração Gravada");

// The entries of a place whose extension is ext, without regard to case.
QStringList ArquivosComExtensao(const QString& pasta, const QString& ext)
{
    QStringList achados;
    // Hidden files are listed too, and the extension is compared without regard to case.
    for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        if (nome.endsWith('.' + ext, Qt::CaseInsensitive))
            achados << nome;
    return achados;
}

QString TituloJanela(ModoListaGravadas modo)
{
    return modo == ModoListaGravadas::RecNet ? QStringLiteral("Transmitir via internet")
                                             : QStringLiteral("Imprimir Recibo");
}

} // namespace

frmImprimirRecibo::frmImprimirRecibo(const ContextoJanela& contexto, BibliotecaTransmissao& biblioteca,
                                     ModoListaGravadas modo)
    : JanelaModal(contexto.pai)
    , m_contexto(contexto)
    , m_biblioteca(biblioteca)
    , m_modo(modo)
    , m_tituloMensagens(contexto.mensagens, TituloJanela(modo))
    , lblMensagem(new QLabel)
    , cboUnidade(new QComboBox)
    , chkTransmitirDigital(new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital")))
    , cmdOk(new QPushButton(QStringLiteral("&Ok")))
    , cmdCancelar(new QPushButton(QStringLiteral("&Cancelar")))
    , cmdAjuda(new QPushButton(QStringLiteral("&Ajuda")))
{
    const bool recNet = modo == ModoListaGravadas::RecNet;
    setObjectName(QStringLiteral("frmImprimirRecibo"));
    setWindowTitle(TituloJanela(modo));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AjudaContexto::define(this, recNet ? ContextoAjuda::Transmitir : ContextoAjuda::ImprimirRecibo);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagem->setText(
        m_contexto.mensagens
            .Mensagem(recNet ? QStringLiteral("002500") : QStringLiteral("002540"), Estilo::Ok, {}, QStringLiteral("VP"))
            .texto);
    cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
    lblMensagem->setBuddy(cboUnidade);
    chkTransmitirDigital->setObjectName(QStringLiteral("chkTransmitirDigital"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdOk->setDefault(true);

    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMensagem);
    layout->addWidget(cboUnidade);
    layout->addWidget(chkTransmitirDigital);
    layout->addWidget(botoes);
    setMinimumWidth(420);

    // The places take the first items of the combo, so a combo index is also an index into
    // m_locais.
    m_locais = LocaisGravacao(m_contexto.estado.PastaDados);
    for (const LocalGravacao& local : std::as_const(m_locais))
        cboUnidade->addItem(DescreveLocal(local));
    cboUnidade->addItem(OutraPasta);
    // With no places at all, index 0 is "Outra pasta...", so the call below asks for a folder at
    // once.
    if (m_locais.isEmpty()) {
        m_contexto.mensagens.Mensagem(QStringLiteral("990402"), Estilo::Critico);
        cboUnidade->setEnabled(false);
    }
    escolheLocal(0);

    connect(cboUnidade, &QComboBox::activated, this, &frmImprimirRecibo::escolheLocal);
    connect(cmdOk, &QPushButton::clicked, this, &frmImprimirRecibo::ok);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
}

void frmImprimirRecibo::escolheLocal(int indice)
{
    // An index past the places means "Outra pasta...". Cancelling the folder choice goes back to
    // the place chosen before.
    if (indice >= m_locais.size()) {
        const QString pasta = m_contexto.servicos.arquivos.pasta(TituloEscolhaPasta, QDir::homePath());
        if (pasta.isEmpty()) {
            indice = m_localAnterior;
        } else {
            const LocalGravacao local{pasta, false};
            // A chosen folder already in the list is selected again instead of added twice. A new
            // one is inserted at the end of the places, just before "Outra pasta...".
            indice = static_cast<int>(m_locais.indexOf(local));
            if (indice < 0) {
                indice = static_cast<int>(m_locais.size());
                m_locais.append(local);
                cboUnidade->insertItem(indice, DescreveLocal(local));
            }
        }
    }
    m_localAnterior = indice;
    cboUnidade->setCurrentIndex(indice);
    // A certificate is offered for a file on another place; the list has its own box.
    const bool outro = indice < m_locais.size() && !m_locais[indice].doPrograma;
    // The certificate box is shown only when transmitting a file from a place other than the
    // program's. It is cleared on every change, so a choice made for one place does not carry over
    // to another.
    chkTransmitirDigital->setVisible(m_modo == ModoListaGravadas::RecNet && outro);
    // The message wraps: the window grows for the box rather than squeeze it.
    if (isVisible())
        resize(width(), qMax(height(), heightForWidth(width())));
    chkTransmitirDigital->setChecked(false);
    // OK stays disabled while "Outra pasta..." is the current item.
    cmdOk->setEnabled(indice < m_locais.size());
}

void frmImprimirRecibo::ok()
{
    // QList::value returns a default entry for an index outside the places, such as the "Outra
    // pasta..." item.
    const LocalGravacao local = m_locais.value(cboUnidade->currentIndex());
    if (local.pasta.isEmpty())
        return;
    if (!local.doPrograma) {
        deOutroLocal(local.pasta);
        return;
    }
    ContextoJanela contexto = m_contexto;
    contexto.pai = this;
    frmMostraDclaGerada lista(contexto, m_biblioteca, m_modo,
                              QDir(local.pasta).filePath(PastaDeclaracoesGravadas));
    lista.exec();
}

void frmImprimirRecibo::deOutroLocal(const QString& pasta)
{
    const QStringList declaracoes = ArquivosComExtensao(pasta, QStringLiteral("dec"));
    // With no ".dec" or with several of them, message 000210 is shown and the window stays open.
    if (declaracoes.size() != 1) {
        m_contexto.mensagens.Mensagem(QStringLiteral("000210"), Estilo::Informacao);
        return;
    }
    const QString arquivo = QDir(pasta).filePath(declaracoes.first());
    if (!Testa_Decla(arquivo, m_contexto.mensagens)) {
        m_contexto.mensagens.Mensagem(QStringLiteral("000220"), Estilo::Informacao);
        return;
    }
    ContextoJanela contexto = m_contexto;
    contexto.pai = this;
    if (m_modo == ModoListaGravadas::RecNet) {
        // The window is disabled while the transmission runs and enabled again afterwards,
        // whatever the result.
        setEnabled(false);
        TransmitirDeclaracao(contexto, m_biblioteca, arquivo, this, {},
                             ModoTransmissao(chkTransmitirDigital->isChecked(), false, true));
        setEnabled(true);
    } else {
        const QString base = QFileInfo(declaracoes.first()).completeBaseName();
        const QStringList recibos = ArquivosComExtensao(pasta, QStringLiteral("rec"));
        // The receipt must have the same base name as the declaration, compared with case. Its
        // extension may be written in any case.
        const bool temRecibo = std::any_of(recibos.cbegin(), recibos.cend(),
                                           [&](const QString& r) { return QFileInfo(r).completeBaseName() == base; });
        if (temRecibo)
            ImprimeReciboArquivo(contexto, arquivo);
        else
            m_contexto.mensagens.Mensagem(QStringLiteral("000240"), Estilo::Informacao,
                                          {(base + QStringLiteral(".rec")).toUpper()});
    }
    // The window closes after a transmission or a print attempt, but not after the earlier
    // refusals.
    accept();
}
