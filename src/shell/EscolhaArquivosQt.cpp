/*
 * Each chooser calls the matching static QFileDialog function over m_pai; these return an empty
 * string on cancel, as the interface requires.
 */
#include "EscolhaArquivosQt.h"

#include <QFileDialog>

QString EscolhaArquivosQt::arquivoParaAbrir(const QString& titulo, const QString& pasta, const QString& filtro)
{
    return QFileDialog::getOpenFileName(m_pai, titulo, pasta, filtro);
}

QString EscolhaArquivosQt::arquivoParaGravar(const QString& titulo, const QString& pasta, const QString& filtro)
{
    return QFileDialog::getSaveFileName(m_pai, titulo, pasta, filtro);
}

QString EscolhaArquivosQt::pasta(const QString& titulo, const QString& inicial)
{
    return QFileDialog::getExistingDirectory(m_pai, titulo, inicial);
}
