#pragma once
// The program folder's help file, opened at context numbers.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

class QHelpEngineCore;

inline const QString PaginaORX = QStringLiteral("https://www.orx.example/");

class Ajuda {
public:
    // The collection that registers the help file is kept in colecao (a
    // writable place; the program folder may be read-only).
    Ajuda(const QString& arquivoAjuda, const QString& colecao);
    ~Ajuda();

    bool valida() const;
    // The page of a context number; the contents page when the number is unknown.
    QUrl pagina(int contexto) const;
    QByteArray conteudo(const QUrl& endereco) const;

private:
    std::unique_ptr<QHelpEngineCore> m_motor;
    QString m_namespace;
};
