/*
 * Keeps a backup folder in step with three widgets: the volume combo, the free-space label and the
 * file list. Every change of folder goes through definePasta, which stores the folder, rebuilds
 * the widgets with atualiza and only then emits pastaMudou, so a listener reading pasta() sees
 * what is already shown. The volume combo and the folder chooser both end in definePasta. A volume
 * whose free space cannot be read brings an error message and a return to the database's starting
 * folder.
 */
#include "SeletorLocalCopia.h"

#include "DiscoCopia.h"
#include "EscolhaArquivos.h"
#include "Mensagens.h"
#include "NomesCopia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>

SeletorLocalCopia::SeletorLocalCopia(Mensageiro& mensagens, EscolhaArquivos& arquivos, DiscoCopia& disco,
                                     const QString& pastaBanco, const QString& padrao, QWidget* pai)
    : QWidget(pai)
    , m_mensagens(mensagens)
    , m_arquivos(arquivos)
    , m_disco(disco)
    , m_pastaBanco(pastaBanco)
    , m_padrao(padrao)
    , m_unidade(new QComboBox)
    , m_rotuloPasta(new QLabel)
    , m_espaco(new QLabel)
    , m_lista(new QListWidget)
{
    m_unidade->setObjectName(QStringLiteral("cboUnidade"));
    m_rotuloPasta->setObjectName(QStringLiteral("lblPasta"));
    m_espaco->setObjectName(QStringLiteral("lblEspaco"));
    m_lista->setObjectName(QStringLiteral("lstArquivos"));
    m_lista->setMaximumHeight(90);
    auto* cmdPasta = new QPushButton(QStringLiteral("&Pasta..."));
    cmdPasta->setObjectName(QStringLiteral("cmdPasta"));

    auto* rotuloUnidade = new QLabel(QStringLiteral("&Unidade:"));
    rotuloUnidade->setBuddy(m_unidade);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rotuloUnidade, 0, 0);
    layout->addWidget(m_unidade, 0, 1);
    layout->addWidget(m_espaco, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Pasta:")), 1, 0);
    layout->addWidget(m_rotuloPasta, 1, 1, 1, 2);
    layout->addWidget(cmdPasta, 1, 3);
    layout->addWidget(m_lista, 2, 0, 1, 4);
    layout->setColumnStretch(1, 1);

    // atualiza blocks this signal while it refills the combo, so only a choice made by the user
    // reaches mudaUnidade.
    connect(m_unidade, &QComboBox::currentIndexChanged, this, &SeletorLocalCopia::mudaUnidade);
    connect(cmdPasta, &QPushButton::clicked, this, &SeletorLocalCopia::escolhePasta);
    // This runs before any outside connection exists, so its pastaMudou reaches nobody; owners
    // read pasta() themselves after construction.
    voltaAoBanco();
}

void SeletorLocalCopia::voltaAoBanco()
{
    definePasta(PastaInicialCopia(m_pastaBanco));
}

void SeletorLocalCopia::definePasta(const QString& pasta)
{
    m_pasta = pasta;
    atualiza();
    // Emitted after atualiza, so listeners find the labels and list already matching the new
    // folder.
    emit pastaMudou(m_pasta);
}

void SeletorLocalCopia::atualiza()
{
    // The volume holding the folder; the combo and the free-space text both show this root.
    const QString raiz = QStorageInfo(m_pasta).rootPath();
    {
        // Without the blocker, clear, addItem and setCurrentText would fire currentIndexChanged,
        // and mudaUnidade would replace the folder with the bare volume root and recurse into
        // definePasta.
        const QSignalBlocker bloqueio(m_unidade);
        m_unidade->clear();
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            if (volume.isValid())
                m_unidade->addItem(volume.rootPath());
        // The folder's root may not be among the valid mounted volumes; it is added so
        // setCurrentText can select it.
        if (m_unidade->findText(raiz) < 0)
            m_unidade->addItem(raiz);
        m_unidade->setCurrentText(raiz);
    }
    m_rotuloPasta->setText(m_pasta);
    const auto espaco = m_disco.EspacoLivre(m_pasta);
    m_espaco->setText(QStringLiteral("Espaço disponível em ") + raiz + ": "
                      + Copia::TamanhoPorExtenso(espaco ? espaco->livre : 0));
    m_lista->clear();
    // Only the files matching the pattern given at construction are listed.
    m_lista->addItems(m_disco.arquivos(m_pasta, m_padrao));
}

void SeletorLocalCopia::mudaUnidade(int indice)
{
    const QString raiz = m_unidade->itemText(indice);
    // An unreadable volume shows message 71 and falls back to the database's folder rather than
    // keeping a folder on a volume that cannot be used.
    if (!m_disco.EspacoLivre(raiz)) {
        m_mensagens.MensagemLiteral(Copia::MensagemErroDisco(m_mensagens, 71, {}), Estilo::Ok | Estilo::Critico);
        voltaAoBanco();
        return;
    }
    // Choosing a volume makes its root the folder.
    definePasta(raiz);
}

void SeletorLocalCopia::escolhePasta()
{
    const QString escolhida = m_arquivos.pasta(QStringLiteral("Pasta da cópia de segurança"), m_pasta);
    // An empty answer means the chooser was dismissed, so the folder stays as it was.
    if (!escolhida.isEmpty())
        definePasta(escolhida);
}
