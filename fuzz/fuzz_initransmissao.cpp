// Feeds arbitrary bytes to the reader of the transmission program's settings.
#include "ApoioFuzz.h"
#include "IniTransmissao.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    // Runs once: the application and the input folder exist before the first write, and every
    // input reuses this one file.
    static const QString arquivo = [] {
        IniciaAplicacaoFuzz();
        return QDir(PastaEntradas()).filePath(QStringLiteral("lu-meo.ini"));
    }();
    GravaEntrada(arquivo, dados, tamanho);
    // Both keys are read back from every input, and a value that holds a line break aborts the
    // run.
    for (const char* chave : {"Path", "Versao"})
        if (LeValorIni(arquivo, QStringLiteral("Lu-meo"), QLatin1String(chave)).contains(QLatin1Char('\n')))
            Falha("fuzz_initransmissao", "a value runs past its line");
    return 0;
}
