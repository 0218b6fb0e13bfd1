// Feeds arbitrary bytes to the receipt readers: the ".rec" reader on its
// own, and the reading of a transmitted declaration's folder, whose ".dec"
// (with its receipt section) and ".rec" are the two parts of the input,
// split at the first SeparadorRecibo.
#include "ApoioFuzz.h"
#include "ArquivoRecibo.h"
#include "Inicializacao.h"
#include "LerRecibo.h"

#include <QDir>

namespace {

const QByteArray SeparadorRecibo("\0--rec--\0", 9);
// The names the seed corpus was written with (semeia_corpus).
const QString NomeDeclaracao = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI");

struct Ambiente {
    Ambiente()
    {
        IniciaAplicacaoFuzz();
        pasta = QDir(PastaEntradas()).filePath(PastaDeclaracoesGravadas + QLatin1Char('/') + NomeDeclaracao);
        if (!QDir().mkpath(pasta))
            Falha("fuzz_recibo", "cannot make the declaration folder");
    }
    QString pasta;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente a;
    const QByteArray entrada(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const qsizetype corte = entrada.indexOf(SeparadorRecibo);
    const QByteArray dec = corte < 0 ? QByteArray() : entrada.left(corte);
    const QByteArray rec = corte < 0 ? entrada : entrada.mid(corte + SeparadorRecibo.size());

    const LeituraRecibo leitura = LeArquivoRecibo(rec);
    if (leitura.ok() && leitura.dados.numero.size() != 10)
        Falha("fuzz_recibo", "a receipt read without its ten-digit number");

    const QString base = QDir(a.pasta).filePath(NomeDeclaracao);
    GravaEntrada(base + QStringLiteral(".dec"), reinterpret_cast<const uint8_t*>(dec.constData()), size_t(dec.size()));
    GravaEntrada(base + QStringLiteral(".rec"), reinterpret_cast<const uint8_t*>(rec.constData()), size_t(rec.size()));
    const ResultadoLerRecibo lido = LerRecibo(a.pasta);
    if (!lido.valores && lido.mensagem.isEmpty())
        Falha("fuzz_recibo", "a refused receipt without its message");
    return 0;
}
