#include "MigracaoCli.h"

#include "Banco.h"
#include "ChamadaCli.h"
#include "Migracao.h"
#include "ProgramaCli.h"

int MigraCli(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    const bool paraServidor = !chamada.migrarPara.isEmpty();
    const EnderecoServidor endereco =
        *InterpretaEnderecoBanco(paraServidor ? chamada.migrarPara : chamada.migrarDe).servidor;
    const QString nomeConexao = QStringLiteral("migracao");
    ResultadoMigracao r;
    {
        const QSqlDatabase servidor = AbreConexaoServidor(endereco, nomeConexao);
        if (!servidor.isOpen()) {
            erros << QStringLiteral("tavo: não foi possível conectar a ") << endereco.texto() << QStringLiteral(": ")
                  << servidor.lastError().text() << Qt::endl;
            return Saida::FalhaItem;
        }
        ProgressoNulo progresso;
        const QSqlDatabase& arquivo = programa.estado.BancoDados;
        r = paraServidor ? MigraParaServidor(arquivo, servidor, progresso)
                         : MigraDoServidor(servidor, arquivo, progresso);
    }
    QSqlDatabase::removeDatabase(nomeConexao);
    if (!r.feita) {
        erros << QStringLiteral("não migrado: ")
              << (r.erro.isValid() ? programa.mensagens.TextoErroMotor(r.erro) : r.motivo) << Qt::endl;
        return Saida::FalhaItem;
    }
    saida << QStringLiteral("%1 declaração(ões) migrada(s) %2 %3")
                 .arg(r.declaracoes)
                 .arg(paraServidor ? QStringLiteral("para") : QStringLiteral("de"), endereco.texto())
          << '\n';
    return Saida::Sucesso;
}
