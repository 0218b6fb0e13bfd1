// The command-line tool: one sub-command over the program folder's database.
#include "ChamadaCli.h"
#include "ComandosCli.h"
#include "ProgramaCli.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

// A path the call names that must exist before anything is opened; empty when all do.
QString PastaAusente(const ChamadaCli& chamada)
{
    if (!chamada.pasta.isEmpty() && !QFileInfo(chamada.pasta).isDir())
        return QStringLiteral("pasta não encontrada: ") + chamada.pasta;
    if (!chamada.pdf.isEmpty() && !QFileInfo(QFileInfo(chamada.pdf).absolutePath()).isDir())
        return QStringLiteral("pasta não encontrada: ") + QFileInfo(chamada.pdf).absolutePath();
    for (const QString& caminho : chamada.arquivos)
        if (!QFileInfo::exists(caminho))
            return QStringLiteral("arquivo ou pasta não encontrado: ") + caminho;
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    // The call is checked before the application starts, so a wrong one says only why.
    const ResultadoChamada r = InterpretaChamada(argumentos);
    if (!r.ok()) {
        erros << QStringLiteral("tavo: ") << r.erro << Qt::endl;
        return Saida::ChamadaErrada;
    }
    const ChamadaCli& chamada = r.chamada;
    if (chamada.ajuda) {
        saida << TextoAjuda(chamada.comando);
        return Saida::Sucesso;
    }
    if (const QString ausente = PastaAusente(chamada); !ausente.isEmpty()) {
        erros << QStringLiteral("tavo: ") << ausente << Qt::endl;
        return Saida::ChamadaErrada;
    }

    // Only the printouts need fonts and a paint device; they never show a window.
    std::unique_ptr<QCoreApplication> app;
    if (chamada.comando == QLatin1String("imprimir")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tavo"));

    ProgramaCli programa(chamada.programa.isEmpty() ? QCoreApplication::applicationDirPath() : chamada.programa);
    if (const QString erro = programa.abre(chamada.banco); !erro.isEmpty()) {
        erros << QStringLiteral("tavo: ") << erro << Qt::endl;
        return Saida::ChamadaErrada;
    }
    const int status = ExecutaComando(programa, chamada, saida, erros);
    saida.flush();
    return status;
}
