/*
 * Puts a QHelpEngine over a collection file to serve the program's help. The constructor creates
 * the collection's folder and sets up the engine. It then registers the help file under its
 * namespace, first dropping a registration that points to another file. valida requires that
 * namespace to be registered. pagina maps a context identifier to a page, falling back to the
 * contents page, and conteudo returns a page's bytes.
 */
#include "Ajuda.h"

#include "ContextosAjuda.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpContentModel>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QThread>

Ajuda::Ajuda(const QString& arquivoAjuda, const QString& colecao)
{
    // The collection's folder is created first so the engine can create the file there.
    QDir().mkpath(QFileInfo(colecao).absolutePath());
    m_motor = std::make_unique<QHelpEngine>(colecao);
    // The engine must be writable to register or unregister documentation.
    m_motor->setReadOnly(false);
    // A failed setup or a help file without a namespace leaves m_namespace empty, so valida
    // returns false.
    if (!m_motor->setupData())
        return;
    m_namespace = QHelpEngineCore::namespaceName(arquivoAjuda);
    if (m_namespace.isEmpty())
        return;
    // A rebuilt help file replaces the registered one.
    if (m_motor->registeredDocumentations().contains(m_namespace)
        && QFileInfo(m_motor->documentationFileName(m_namespace)) != QFileInfo(arquivoAjuda))
        m_motor->unregisterDocumentation(m_namespace);
    if (!m_motor->registeredDocumentations().contains(m_namespace))
        m_motor->registerDocumentation(arquivoAjuda);
}

Ajuda::~Ajuda()
{
    // The engine builds its contents and index in threads that read its
    // collection, which it frees before it stops them: let them end first.
    while (m_motor->contentModel()->isCreatingContents() || m_motor->indexModel()->isCreatingIndex())
        QThread::msleep(1);
}

bool Ajuda::valida() const
{
    return !m_namespace.isEmpty() && m_motor->registeredDocumentations().contains(m_namespace);
}

QUrl Ajuda::pagina(const QString& contexto) const
{
    if (!valida())
        return {};
    const QList<QHelpLink> links = m_motor->documentsForIdentifier(contexto);
    if (!links.isEmpty())
        return links.first().url;
    const QString conteudo = QString::number(ContextoAjuda::Conteudo);
    // An unknown context falls back to the contents page. The comparison ends the recursion when
    // the contents page itself is missing, returning an empty URL.
    return contexto == conteudo ? QUrl() : pagina(conteudo);
}

QByteArray Ajuda::conteudo(const QUrl& endereco) const
{
    return valida() ? m_motor->fileData(endereco) : QByteArray();
}
