#pragma once
// Import files for the tests, made from the delivery writer's golden file:
// its lines can be changed, left out, repeated and written in the old
// layouts before the file is saved in a folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

class ArquivoTeste {
public:
    // The golden declaration made to pass every check of the import.
    ArquivoTeste();

    QStringList linhas; // without CR LF, the receipt section included

    // The index of the first line of that type.
    int indice(const QString& tipo) const;
    // Replaces the characters from position (1-based) on line i.
    void troca(int i, int posicao, const QString& texto);
    // The same in every line from the R01 up to the trailer.
    void trocaEmTodas(int posicao, const QString& texto);
    // The header and R01 in the layouts of an older version; R15 and R25
    // keep their current length unless encurtaParcelamentos.
    void versao(int numero, bool encurtaParcelamentos = true);

    QByteArray bytes() const;
    // Saves the file as nome in pasta and gives its name.
    QString grava(const QString& pasta, const QString& nome = QStringLiteral("TAVOMENSAL.TXT")) const;

private:
    void aceitaCriticas();
};
