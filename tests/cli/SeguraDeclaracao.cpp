// Another station for the lock tests: connects to the server database of
// the URL, takes the declaration and says so on its output ("segura", or
// "recusada: " and the holder), then holds it until its input closes or it
// is killed.
#include "Banco.h"
#include "TravaDeclaracao.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto endereco = InterpretaEnderecoBanco(args.value(1)).servidor;
    if (!endereco)
        return 2;
    const QSqlDatabase banco = AbreConexaoServidor(*endereco, QStringLiteral("segura"));
    if (!banco.isOpen())
        return 3;
    const ResultadoTrava r = TravaDeclaracao(banco, args.value(2).toLongLong());
    QTextStream saida(stdout);
    saida << (r.obtida ? QStringLiteral("segura") : QStringLiteral("recusada: ") + r.detentor) << Qt::endl;
    while (std::getchar() != EOF) {
    }
    return 0;
}
