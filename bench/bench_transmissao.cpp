// Checking a written delivery file (Testa_Decla) of 1,000 and 10,000 month
// debts: against each other, and the larger one against reading its lines
// and running zlib's CRC-32 once over them.
#include "ApoioBench.h"
#include "DeclaracaoBench.h"
#include "TestaDecla.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

namespace {

constexpr int Repeticoes = 5;

bool confere(const QString& caminho)
{
    return ExaminaDeclaracao(caminho).valida;
}

// The floor: every line read and checksummed once.
bool leLinhas(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // zlib's starting value for a new CRC-32.
    uLong crc = crc32(0, nullptr, 0);
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine();
        crc = crc32(crc, reinterpret_cast<const Bytef*>(linha.constData()), static_cast<uInt>(linha.size()));
    }
    // Ties the result to the checksum, so the loop's reads and sums are used.
    return crc != 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    QTemporaryDir pasta;
    if (!banco.isOpen() || !pasta.isValid())
        return 2;
    // Each file comes from its own declaration, created with 1,000 or 10,000 debts under a
    // different CNPJ.
    const QString mil = pasta.filePath(QStringLiteral("11222333000181-TAVOM36-201606-ORIGI.dec"));
    const QString dezMil = pasta.filePath(QStringLiteral("44555666000100-TAVOM36-201606-ORIGI.dec"));
    if (!grava(banco, criaDeclaracao(banco, QStringLiteral("11222333000181"), 1000), mil)
        || !grava(banco, criaDeclaracao(banco, QStringLiteral("44555666000100"), 10000), dezMil))
        return 2;

    const qint64 tMil = MelhorTempo(Repeticoes, [&] { return confere(mil); });
    const qint64 tDezMil = MelhorTempo(Repeticoes, [&] { return confere(dezMil); });
    // The floor is measured on the larger file only, so it pairs with tDezMil.
    const qint64 tLeitura = MelhorTempo(Repeticoes, [&] { return leLinhas(dezMil); });
    if (tMil <= 0 || tDezMil <= 0 || tLeitura <= 0)
        return 2;

    // Checking may cost up to three times reading and checksumming every line once.
    bool dentro = ConfereRazao("Testa_Decla 10k debts / read lines + crc32", tDezMil, tLeitura, 3);
    // Ten times the debts may cost up to twelve times the time, so checking must grow about
    // linearly.
    dentro = ConfereRazao("Testa_Decla 10k debts / 1k debts", tDezMil, tMil, 12) && dentro;
    return dentro ? 0 : 1;
}
