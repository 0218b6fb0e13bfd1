// Runs the fuzz entry point over corpus files or folders, for the ordinary
// build and CTest.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

// Defined by whichever fuzz target is linked into this runner.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

int main(int argc, char** argv)
{
    int executados = 0;
    for (int i = 1; i < argc; ++i) {
        const QString caminho = QString::fromLocal8Bit(argv[i]);
        QStringList arquivos;
        if (QFileInfo(caminho).isDir()) {
            // Without the Subdirectories flag only files directly inside the folder are run.
            QDirIterator it(caminho, QDir::Files);
            while (it.hasNext())
                arquivos << it.next();
            // Sorted, so a folder's inputs run in the same order every time.
            arquivos.sort();
        } else {
            arquivos << caminho;
        }
        for (const QString& a : arquivos) {
            QFile f(a);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(a));
                // One unreadable file ends the whole run with 1.
                return 1;
            }
            const QByteArray dados = f.readAll();
            // The return value is ignored: a target reports a finding by aborting the process.
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dados.constData()), size_t(dados.size()));
            ++executados;
        }
    }
    std::printf("%d inputs\n", executados);
    // Running no input at all, such as from an empty folder, counts as failure.
    return executados > 0 ? 0 : 1;
}
