#pragma once
// The program folder's help file, opened at context numbers and subjects,
// with its contents, index and full-text search.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

class QHelpEngine;

inline const QString PaginaORX = QStringLiteral("https://www.orx.example/");

class Ajuda {
public:
    // The collection that registers the help file is kept in colecao (a
    // writable place; the program folder may be read-only); so is the
    // search index built next to it.
    Ajuda(const QString& arquivoAjuda, const QString& colecao);
    ~Ajuda();

    bool valida() const;
    // The page of a context (a keyword id of the help file); the contents
    // page when the context is unknown.
    QUrl pagina(const QString& contexto) const;
    QUrl pagina(int contexto) const { return pagina(QString::number(contexto)); }
    QByteArray conteudo(const QUrl& endereco) const;
    // Contents, index and search of the help window.
    QHelpEngine& motor() const { return *m_motor; }

private:
    std::unique_ptr<QHelpEngine> m_motor;
    QString m_namespace;
};
