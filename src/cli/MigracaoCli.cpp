/*
 * Runs a migration in the direction the call names. A value in migrarPara means migrating to that
 * server; otherwise the data comes from the server in migrarDe. It then prints the count of
 * declarations or the reason for failure.
 */
#include "MigracaoCli.h"

#include "ChamadaCli.h"
#include "Migracao.h"
#include "ProgramaCli.h"

int MigraCli(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    const bool paraServidor = !chamada.migrarPara.isEmpty();
    // The chosen option must parse to a server address, because servidor is read directly.
    const EnderecoServidor endereco =
        *InterpretaEnderecoBanco(paraServidor ? chamada.migrarPara : chamada.migrarDe).servidor;
    ProgressoNulo progresso;
    const ResultadoMigracao r = Migra(programa.estado.BancoDados, endereco, paraServidor, progresso);
    if (!r.feita) {
        erros << QStringLiteral("não migrado: ") << MotivoMigracao(r) << Qt::endl;
        return Saida::FalhaItem;
    }
    saida << QStringLiteral("%1 declaração(ões) migrada(s) %2 %3")
                 .arg(r.declaracoes)
                 .arg(paraServidor ? QStringLiteral("para") : QStringLiteral("de"), endereco.texto())
          << '\n';
    return Saida::Sucesso;
}
