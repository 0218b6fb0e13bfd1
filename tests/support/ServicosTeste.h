#pragma once
// Services that answer tests instead of the user: a recording printer and
// file choosers that answer from a table.
#include "EscolhaArquivos.h"
#include "Impressora.h"
#include "Servicos.h"

#include <QBuffer>
#include <QMap>
#include <QPdfWriter>
#include <QStringList>
#include <memory>

class ImpressoraTeste final : public Impressora {
public:
    bool instalada() const override { return existe; }
    bool configura(QWidget*) override
    {
        ++configuracoes;
        return respostaConfiguracao;
    }
    bool preparaDocumento(EscolhaArquivos&) override;
    QPagedPaintDevice& dispositivo() override;
    void aborta() override { abortada = true; }

    // What the last document painted, as a PDF document.
    QByteArray documento() const { return m_saida.data(); }

    bool existe = true;
    bool respostaConfiguracao = true;
    int configuracoes = 0;
    bool abortada = false;
    int documentos = 0;

private:
    QBuffer m_saida;
    std::unique_ptr<QPdfWriter> m_escritor;
};

class EscolhaArquivosTeste final : public EscolhaArquivos {
public:
    QString arquivoParaAbrir(const QString& titulo, const QString&, const QString&) override { return responde(titulo); }
    QString arquivoParaGravar(const QString& titulo, const QString&, const QString&) override { return responde(titulo); }
    QString pasta(const QString& titulo, const QString&) override { return responde(titulo); }

    QMap<QString, QString> respostas; // answer by the chooser's title; others cancel
    QStringList perguntas;

private:
    QString responde(const QString& titulo)
    {
        perguntas << titulo;
        return respostas.value(titulo);
    }
};

// The services of one test, with the web pages asked for recorded.
struct ServicosTeste {
    ServicosTeste() = default;
    ServicosTeste(const ServicosTeste&) = delete;
    ServicosTeste& operator=(const ServicosTeste&) = delete;
    operator Servicos&() { return servicos; }

    ImpressoraTeste impressora;
    EscolhaArquivosTeste arquivos;
    QStringList paginas;
    Servicos servicos{impressora, arquivos, [this](const QString& endereco) { paginas << endereco; }};
};
