/*
 * Wraps one high-resolution QPrinter that keeps its settings between documents. configura edits it
 * through the print dialog. preparaDocumento runs before each document and acts only when output
 * goes to a PDF file. aborta undoes a document begun on it.
 */
#include "ImpressoraQt.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EscolhaArquivos.h"

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace {
bool emArquivo(const QPrinter& impressora)
{
    return impressora.outputFormat() == QPrinter::PdfFormat;
}
}

ImpressoraQt::ImpressoraQt()
    : m_impressora(QPrinter::HighResolution)
{
}

bool ImpressoraQt::instalada() const
{
    // A valid QPrinter counts even when no system printer is listed.
    return !QPrinterInfo::availablePrinters().isEmpty() || m_impressora.isValid();
}

bool ImpressoraQt::configura(QWidget* pai)
{
    QPrintDialog dialogo(&m_impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Configurar Impressão"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    AjudaContexto::define(&dialogo, ContextoAjuda::InstrucoesNavegacao);
    return dialogo.exec() == QDialog::Accepted;
}

bool ImpressoraQt::preparaDocumento(EscolhaArquivos& arquivos)
{
    if (!emArquivo(m_impressora))
        return true;
    const QString anterior = m_impressora.outputFileName();
    // The folder of the previous PDF file is offered as the starting place; the first time, no
    // folder is given.
    QString arquivo = arquivos.arquivoParaGravar(QStringLiteral("Imprimir em Arquivo PDF"),
                                                 anterior.isEmpty() ? QString() : QFileInfo(anterior).path(),
                                                 QStringLiteral("Arquivos PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return false;
    // A missing ".pdf" ending is added, ignoring case, so "Relatorio" is written as
    // "Relatorio.pdf".
    if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".pdf");
    m_impressora.setOutputFileName(arquivo);
    // A PDF page has no unprintable edge; the printouts draw their own margins.
    m_impressora.setFullPage(true);
    return true;
}

void ImpressoraQt::aborta()
{
    m_impressora.abort();
    // After the abort, the partly written PDF file is deleted.
    if (emArquivo(m_impressora) && !m_impressora.outputFileName().isEmpty())
        QFile::remove(m_impressora.outputFileName());
}
