/*
 * Holds only the parent window pointer, and setPai can change that window after construction.
 */
#pragma once
// The toolkit's file and folder choosers, over the given parent window.
#include "EscolhaArquivos.h"

class QWidget;

class EscolhaArquivosQt final : public EscolhaArquivos {
public:
    explicit EscolhaArquivosQt(QWidget* pai = nullptr)
        : m_pai(pai)
    {
    }
    void setPai(QWidget* pai) { m_pai = pai; }
    QString arquivoParaAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString arquivoParaGravar(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString pasta(const QString& titulo, const QString& inicial) override;

private:
    // Not owned by this object; when it is null, the dialogs open without a parent.
    QWidget* m_pai;
};
