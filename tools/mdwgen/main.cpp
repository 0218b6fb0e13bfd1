// Writes the workgroup file and the accounts setting of the program folder
// from the accounts source file.
#include "Banco.h"
#include "GrupoTrabalho.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 means wrong arguments, 1 a write failure and 0 success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: mdwgen <accounts.ini> <program folder>\n");
        return 2;
    }
    const QString fonte = QString::fromLocal8Bit(argv[1]);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    const QString contas = pasta + '/' + NomeArquivoContas;
    // QFile::copy will not overwrite, so any previous accounts file is removed first; the copy is
    // then limited to owner read and write.
    QFile::remove(contas);
    if (!QFile::copy(fonte, contas)
        || !QFile::setPermissions(contas, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        std::fprintf(stderr, "mdwgen: cannot write %s\n", qPrintable(contas));
        return 1;
    }
    // The workgroup file gets two accounts, from MontaConta and MontaContaManutencao, both given
    // the program folder.
    if (!GravaGrupoTrabalho(pasta + '/' + NomeArquivoGrupoTrabalho,
                            {MontaConta(pasta), MontaContaManutencao(pasta)})) {
        std::fprintf(stderr, "mdwgen: cannot write the workgroup file\n");
        return 1;
    }
    return 0;
}
