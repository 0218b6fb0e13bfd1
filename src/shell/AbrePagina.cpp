#include "AbrePagina.h"

#include <QDesktopServices>
#include <QUrl>

void AbrePagina(const QString& endereco)
{
    // Start-up made the program folder the current folder, which the
    // default program inherits.
    QDesktopServices::openUrl(QUrl(endereco));
}
