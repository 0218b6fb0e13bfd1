// The program's entry: start-up checks, the main window and the event loop.
#include "AbrePagina.h"
#include "AmbienteSistema.h"
#include "ApresentadorQt.h"
#include "ConversaoDados.h"
#include "EscolhaArquivosQt.h"
#include "EstadoPrograma.h"
#include "ImpressoraQt.h"
#include "Inicializacao.h"
#include "MDITavo.h"
#include "Mensagens.h"
#include "PastaDados.h"
#include "PrimeiraPintura.h"
#include "RegistroFichas.h"
#include "RegistroJanelas.h"
#include "Servicos.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVOMensal36"));
    // The installed menu entry, whose icon the desktop shows for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("br.tavo.TAVOMensal36"));

    // The standard dialogs (printer set-up, file choosers) and the help window's
    // search speak Portuguese.
    QTranslator traducaoQt;
    QTranslator traducaoAjuda;
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    const QString traducoes = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (traducaoQt.load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"), traducoes))
        QApplication::installTranslator(&traducaoQt);
    if (traducaoAjuda.load(portugues, QStringLiteral("qt_help"), QStringLiteral("_"), traducoes))
        QApplication::installTranslator(&traducaoAjuda);

    const QString pasta = QCoreApplication::applicationDirPath();
    EstadoPrograma estado;
    ApresentadorQt apresentador;
    Mensageiro mensagens(estado.BancoDados, PastaOrigemBanco(pasta) + '/' + estado.NomeBanco, estado.tela, apresentador);
    AmbienteQt ambiente;
    if (!IniciaPrograma(estado, mensagens, ambiente, pasta))
        return 1;

    RegistroFichas fichas;
    RegistroComandos comandos;
    RegistraJanelas(comandos, fichas);
    ImpressoraQt impressora;
    EscolhaArquivosQt arquivos;
    Servicos servicos{impressora, arquivos, AbrePagina};
    MDITavo janela(estado, mensagens, servicos, fichas, comandos);
    apresentador.setPai(&janela);
    arquivos.setPai(&janela);
    // Without a window manager a maximise request is not honoured; start at full size anyway.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela.setGeometry(tela->availableGeometry());
    // The window is on the screen before the database is repaired, compacted
    // and loaded; it touches the database only in its load step.
    PrimeiraPintura pintura(janela, [&] {
        MarcaInicio("primeira pintura");
        if (!ConcluiInicio(estado, mensagens, ambiente, [&] { return janela.Carrega(); })) {
            QCoreApplication::exit(1);
            return;
        }
        // Rows stored by earlier versions in forms the program no longer writes.
        if (const QSqlError erro = ConverteDadosAntigos(estado.BancoDados); erro.isValid())
            mensagens.TrataErro(erro);
        MarcaInicio("carregada");
        if (MarcasPedidas())
            QCoreApplication::quit();
        else
            janela.AgendaAbertura();
    });
    janela.showMaximized();
    return app.exec();
}
