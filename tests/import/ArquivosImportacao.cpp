#include "ArquivosImportacao.h"

#include <QFile>
#include <stdexcept>

ArquivoTeste::ArquivoTeste()
{
    QFile f(QStringLiteral(TAVO_TESTS_DIR "/delivery/ouro/declaracao-completa.dec"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("golden delivery file missing");
    linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (linhas.last().isEmpty())
        linhas.removeLast();
    // No AD months, a situation in the month, no 2014 option.
    troca(indice(QStringLiteral("R01")), 63, QStringLiteral("00000000000"));
    troca(indice(QStringLiteral("R01")), 75, QStringLiteral("10"));
}

int ArquivoTeste::indice(const QString& tipo) const
{
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(tipo))
            return i;
    throw std::runtime_error("no such line");
}

void ArquivoTeste::troca(int i, int posicao, const QString& texto)
{
    linhas[i].replace(posicao - 1, texto.size(), texto);
}

void ArquivoTeste::trocaEmTodas(int posicao, const QString& texto)
{
    for (int i = indice(QStringLiteral("R01")); i < indice(QStringLiteral("T9")); ++i)
        troca(i, posicao, texto);
}

void ArquivoTeste::versao(int numero, bool encurtaParcelamentos)
{
    troca(0, 37, QString::number(numero));
    QString& r01 = linhas[indice(QStringLiteral("R01"))];
    const QString comum = r01.left(58);
    const QString resto = r01.mid(76);
    if (numero == 310 || numero == 320)
        r01 = comum + QStringLiteral("00") + r01.mid(61, 1) + r01.mid(62, 11) + QStringLiteral(" ") + r01.mid(73, 3) + resto;
    else if (numero == 330)
        r01 = comum + r01.mid(58, 2) + r01.mid(61, 1) + QStringLiteral(" ") + r01.mid(62, 11) + r01.mid(73, 3) + resto;
    if (!encurtaParcelamentos)
        return;
    // Old R15 and R25 are shorter by the narrower field at position 71.
    const int menos = numero < 330 ? 7 : numero <= 340 ? 3 : 0;
    for (QString& l : linhas)
        if (l.startsWith(QLatin1String("R15")) || l.startsWith(QLatin1String("R25")))
            l.remove(70, menos);
}

QByteArray ArquivoTeste::bytes() const
{
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

QString ArquivoTeste::grava(const QString& pasta, const QString& nome) const
{
    QFile f(pasta + '/' + nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes()) < 0)
        throw std::runtime_error("cannot write the test file");
    return nome;
}
