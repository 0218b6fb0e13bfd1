#include "ImpressoraQt.h"

#include "AjudaContexto.h"

#include <QPrintDialog>
#include <QPrinterInfo>

namespace {
constexpr int ContextoConfigurarImpressao = 8;
}

ImpressoraQt::ImpressoraQt()
    : m_impressora(QPrinter::HighResolution)
{
}

bool ImpressoraQt::instalada() const
{
    return !QPrinterInfo::availablePrinters().isEmpty() || m_impressora.isValid();
}

bool ImpressoraQt::configura(QWidget* pai)
{
    QPrintDialog dialogo(&m_impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Configurar Impressão"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    AjudaContexto::define(&dialogo, ContextoConfigurarImpressao);
    return dialogo.exec() == QDialog::Accepted;
}
