#include "ArquivosImportacao.h"

#include <QFile>
#include <QRegularExpression>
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
    aceitaCriticas();
}

// The writer does not check what it writes; the import's key, domain and
// cross checks want: no deduction (only group-09 debts take one), the IPI
// paid by its establishment, compensations and instalments under valid
// processes, the incorporated entity with a valid CNPJ paying its DARF, the
// previous quarter's debt in its quarter and paid with its own revenue code,
// the deposit with valid numbers under its group's code, and no process
// for motive 07.
void ArquivoTeste::aceitaCriticas()
{
    const auto tipo = [](const QString& linha, const char* padrao) {
        return QRegularExpression(QLatin1String(padrao)).match(linha).hasMatch();
    };
    linhas.removeIf([&](const QString& l) { return tipo(l, "^R16"); });
    const QString processo = QStringLiteral("12345678901234598");
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = linhas[i];
        const QString receita = l.mid(34, 6);
        if (tipo(l, "^R[12]5"))
            troca(i, 71, processo.leftJustified(23));
        if (tipo(l, "^R[123]2"))
            troca(i, 85, QStringLiteral("1") + processo.leftJustified(24));
        if (tipo(l, "^R14")) {
            troca(i, 88, QStringLiteral("00123455020164036100"));
            troca(i, 180, QStringLiteral("1234567890123452"));
            troca(i, 222, QStringLiteral("7389"));
        }
        if (tipo(l, "^R24"))
            troca(i, 88, QString(20, ' '));
        if (tipo(l, "^R11") && receita == QLatin1String("066801"))
            troca(i, 79, QStringLiteral("11222333000262"));
        if (receita == QLatin1String("409501")) {
            troca(i, 56, QStringLiteral("11222333000262"));
            if (tipo(l, "^R11"))
                troca(i, 79, QStringLiteral("11222333000262"));
        }
        if (receita == QLatin1String("022001")) {
            troca(i, 46, QStringLiteral("01"));
            if (tipo(l, "^R[23]1"))
                troca(i, 93, QStringLiteral("0220"));
        }
    }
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
    // Old R15 and R25 are 7 or 3 characters shorter: the process field at
    // position 71 is 6 or 2 narrower, the filler before the checksum 1.
    const int menos = numero < 330 ? 6 : numero <= 340 ? 2 : 0;
    for (QString& l : linhas)
        if (menos > 0 && (l.startsWith(QLatin1String("R15")) || l.startsWith(QLatin1String("R25")))) {
            l.remove(l.size() - 11, 1);
            l.remove(70 + 23 - menos, menos);
        }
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
