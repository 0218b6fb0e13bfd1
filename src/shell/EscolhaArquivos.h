#pragma once
// File and folder choosers. Each returns an empty text when the user cancels.
#include <QString>

class EscolhaArquivos {
public:
    virtual ~EscolhaArquivos() = default;
    virtual QString arquivoParaAbrir(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString arquivoParaGravar(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString pasta(const QString& titulo, const QString& inicial) = 0;
};
