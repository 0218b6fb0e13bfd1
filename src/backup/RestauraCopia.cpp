/*
 * Runs the restore of the chosen files with its messages. RestauraCopia reads one file, reports a
 * read error and records retry or abandon in a.execucao, or else calls RestauraArquivoCopia with a
 * question callback and shows the message for its outcome. ExecutaRestauracoes calls it for each
 * file, repeating a file while a retry is pending. RestauraArquivo is the silent form, answering
 * the replace question from a flag.
 */
#include "RestauraCopia.h"

#include "EstadoPrograma.h"
#include "Mensagens.h"
#include "NomesCopia.h"

void RestauraCopia(AmbienteCopia& a, EstadoPrograma& estado, const QString& arquivo)
{
    ExecucaoCopia& e = a.execucao;
    // Reset on each attempt, so the previous file's outcome cannot cause a retry or abandon of
    // this one.
    e.abandona = false;
    e.repete = 0;
    int erro = 0;
    const auto bytes = a.disco.le(arquivo, erro);
    // A read failure other than a damaged file lets the user retry it; the error number kept in
    // repete makes ExecutaRestauracoes call again.
    if (!bytes && erro != ErroArquivoCorrompido) {
        const int r = a.mensagens.TrataErro(erro, Copia::MensagemErroDisco(a.mensagens, erro, arquivo));
        if (r == Resposta::Sim || r == Resposta::Repetir || r == Resposta::Ok)
            e.repete = erro;
        else
            e.abandona = true;
        return;
    }
    // The existing declaration's id is not used; the catalogue question is asked as is.
    const auto pergunta = [&](qint64) {
        return a.mensagens.Mensagem(QStringLiteral("000320"), Estilo::SimNaoCancelar | Estilo::Pergunta).resposta;
    };
    // A file too big to be a copy is refused as a damaged one, with nothing to retry.
    const ResultadoRestauracao r = bytes ? RestauraArquivoCopia(a.banco, *bytes, pergunta, a.progresso)
                                         : ResultadoRestauracao{.fim = FimRestauracao::Corrompida};
    const auto naoConcluida = [&] { a.mensagens.Mensagem(QStringLiteral("997005"), Estilo::Informacao); };
    switch (r.fim) {
    case FimRestauracao::Restaurada:
        ++e.gravados;
        // A non-negative substituida means an existing declaration was deleted, so the debt and
        // declaration held in program state are cleared.
        if (r.substituida >= 0) {
            LimpaDebito(estado.DebitoAtual);
            LimpaDeclaracao(estado.DeclaracaoAtual);
        }
        a.mensagens.Mensagem(QStringLiteral("000340"), Estilo::Informacao);
        return;
    case FimRestauracao::Alterada:
        a.mensagens.MensagemLiteral(TextoCopiaAlterada, Estilo::Ok | Estilo::Critico);
        break;
    case FimRestauracao::VersaoRecusada:
        a.mensagens.Mensagem(QStringLiteral("999997"), Estilo::Informacao);
        break;
    case FimRestauracao::Corrompida:
        a.mensagens.MensagemLiteral(Copia::MensagemErroDisco(a.mensagens, ErroArquivoCorrompido, arquivo), Estilo::Ok | Estilo::Critico);
        naoConcluida();
        break;
    case FimRestauracao::Interrompida:
        e.para = true;
        break;
    case FimRestauracao::Recusada:
        break;
    case FimRestauracao::Conflito:
        a.mensagens.Mensagem(QStringLiteral("000330"), Estilo::Informacao,
                             {r.receita, r.grupoExistente, r.grupoArquivo});
        break;
    case FimRestauracao::Ocupada:
        a.mensagens.Mensagem(QStringLiteral("990601"), Estilo::Critico, {r.detentor});
        break;
    case FimRestauracao::Cancelada:
        naoConcluida();
        break;
    case FimRestauracao::ErroBanco:
        a.mensagens.TrataErro(r.erro);
        naoConcluida();
        break;
    }
    // Every outcome but success sets abandona, which ends the retry loop for this file;
    // Interrompida also set para, which stops the remaining files.
    e.abandona = true;
}

void ExecutaRestauracoes(AmbienteCopia& a, EstadoPrograma& estado, const QStringList& arquivos,
                         const std::function<void(int indice)>& mostra)
{
    ExecucaoCopia& e = a.execucao;
    e.inicia();
    // para, set by a cancel answer, ends the run before the next file.
    for (int i = 0; i < arquivos.size() && !e.para; ++i) {
        if (mostra)
            mostra(i);
        // Each file is tried at least once and repeated only while a read error is answered with a
        // retry.
        do
            RestauraCopia(a, estado, arquivos[i]);
        while (e.repete != 0 && !e.abandona && !e.para);
    }
}

ResultadoRestauracao RestauraArquivo(const QSqlDatabase& banco, const QString& arquivo, bool substitui,
                                     DiscoCopia& disco, Progresso& progresso, int* erroDisco)
{
    int erro = 0;
    const auto bytes = disco.le(arquivo, erro);
    // Receives erro as le left it, so the caller can tell a read failure from other outcomes.
    if (erroDisco)
        *erroDisco = erro;
    // A read failure returns a default result; the error is only in erroDisco.
    if (!bytes)
        return {};
    return RestauraArquivoCopia(
        banco, *bytes, [substitui](qint64) { return substitui ? Resposta::Sim : Resposta::Nao; }, progresso);
}
