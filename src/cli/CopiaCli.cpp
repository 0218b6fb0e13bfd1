/*
 * Turns one backup copy or restore into an ItemCopiaCli: a done flag and the text printed after
 * the item's name. Each outcome comes from the message catalogue or the disk and engine errors,
 * with the whitespace collapsed to one line. CopiaParaPasta first looks for an earlier backup,
 * unless substituir is set, and only then copies. RestauraDeArquivo checks the disk error before
 * the restore's end state.
 */
#include "CopiaCli.h"

#include "EsquemaCopia.h"
#include "GravacaoCopia.h"
#include "Mensagens.h"
#include "NomesCopia.h"
#include "RestauraCopia.h"

namespace {

// Fetches the catalogue text with Estilo::Ok under "VP" and squeezes it onto one line.
QString TextoCatalogo(Mensageiro& mensagens, const QString& codigo, const QStringList& argumentos = {})
{
    return mensagens.Mensagem(codigo, Estilo::Ok, argumentos, QStringLiteral("VP")).texto.simplified();
}

ItemCopiaCli NaoCopiada(const QString& motivo)
{
    return {false, QStringLiteral("não copiada: ") + motivo};
}

ItemCopiaCli NaoRestaurada(const QString& motivo)
{
    return {false, QStringLiteral("não restaurada: ") + motivo};
}

// What the restore window shows for a restore that did not finish.
QString MotivoRestauracao(Mensageiro& mensagens, const ResultadoRestauracao& r, const QString& arquivo)
{
    // The catalogue's "not concluded" text is appended to the disk and engine reasons, and it is
    // also the fallback after the switch for Cancelada, Restaurada and any other end state.
    const QString naoConcluida = TextoCatalogo(mensagens, QStringLiteral("997005"));
    switch (r.fim) {
    case FimRestauracao::Alterada:
        return TextoCopiaAlterada.simplified();
    case FimRestauracao::VersaoRecusada:
        return TextoCatalogo(mensagens, QStringLiteral("999997"));
    case FimRestauracao::Corrompida:
        // The fixed disk code 1000 is reported together with the file name.
        return Copia::MensagemErroDisco(mensagens, 1000, arquivo) + ' ' + naoConcluida;
    case FimRestauracao::Recusada:
    // Both end states give the same text, which points to --substituir.
    case FimRestauracao::Interrompida:
        return QStringLiteral("a declaração já existe no banco de dados (use --substituir)");
    case FimRestauracao::Conflito:
        return TextoCatalogo(mensagens, QStringLiteral("000330"), {r.receita, r.grupoExistente, r.grupoArquivo});
    case FimRestauracao::Ocupada:
        return TextoCatalogo(mensagens, QStringLiteral("990601"), {r.detentor});
    case FimRestauracao::ErroBanco:
        return mensagens.TextoErroMotor(r.erro) + ' ' + naoConcluida;
    case FimRestauracao::Cancelada:
    case FimRestauracao::Restaurada:
        break;
    }
    return naoConcluida;
}

} // namespace

ItemCopiaCli CopiaParaPasta(const QSqlDatabase& banco, Mensageiro& mensagens, DiscoCopia& disco, qint64 idDeclaracao,
                            const QString& pasta, bool substituir)
{
    const auto declaracao = LeDeclaracaoCopia(banco, idDeclaracao);
    // When the declaration cannot be read, the folder itself stands in. This path is used only for
    // the existence check and the messages; CopiaDeclaracao still receives pasta.
    const QString pastaEmpresa = declaracao ? Copia::PastaEmpresa(pasta, declaracao->cnpj) : pasta;
    // The window asks before replacing an earlier backup ("000260"); here the option answers.
    const auto esquema = declaracao && !substituir ? Copia::LeEsquema(banco) : std::nullopt;
    if (const QString anterior =
            esquema ? ProcuraCopiaExistente(disco, esquema->first(), pastaEmpresa, *declaracao) : QString();
        !anterior.isEmpty())
        return NaoCopiada(QStringLiteral("já existe cópia de segurança (use --substituir): ") + pastaEmpresa
                          + anterior);
    ProgressoNulo progresso;
    const ResultadoCopia r = CopiaDeclaracao(banco, idDeclaracao, pasta, disco, progresso);
    if (r.ok())
        return {true, QStringLiteral("copiada em ") + r.arquivo};
    // A disk error takes precedence, then an engine error, then the copy's own text.
    if (r.erroDisco != 0)
        return NaoCopiada(Copia::MensagemErroDisco(mensagens, r.erroDisco, pastaEmpresa).simplified());
    return NaoCopiada(r.erroBanco.isValid() ? mensagens.TextoErroMotor(r.erroBanco) : r.erro.simplified());
}

ItemCopiaCli RestauraDeArquivo(const QSqlDatabase& banco, Mensageiro& mensagens, DiscoCopia& disco,
                               const QString& arquivo, bool substituir)
{
    ProgressoNulo progresso;
    int erroDisco = 0;
    const ResultadoRestauracao r = RestauraArquivo(banco, arquivo, substituir, disco, progresso, &erroDisco);
    // The disk error is checked before r.fim, so it wins over any end state.
    if (erroDisco != 0)
        return NaoRestaurada(Copia::MensagemErroDisco(mensagens, erroDisco, arquivo).simplified());
    if (r.fim == FimRestauracao::Restaurada)
        return {true, r.substituida >= 0 ? QStringLiteral("restaurada em lugar da declaração existente")
                                         : QStringLiteral("restaurada")};
    return NaoRestaurada(MotivoRestauracao(mensagens, r, arquivo));
}
