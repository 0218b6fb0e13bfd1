/*
 * Writes one declaration's delivery file from the command line. It runs the checks that stop a
 * write, in order: the file name lookup, the destination folders, an existing receipt, an existing
 * file, and clearing files with the same name. Only then does it call the writer. The outcome
 * becomes one line of text: the path on success, otherwise the first reason found.
 */
#include "GravacaoCli.h"

#include "GravaArquivoEntrega.h"
#include "Mensagens.h"
#include "Registros.h"

#include <QFileInfo>

GravacaoCli GravaParaEntrega(const QSqlDatabase& banco, Mensageiro& mensagens, const RegistroDeclaracao& declaracao,
                             const LocalGravacao& local, bool substituir)
{
    const NomesEntrega nomes = NomeArquivoEntrega(banco, declaracao);
    if (!nomes.ok())
        return {false, nomes.erro};
    const DestinoGravacao destino = MontaDestino(local, nomes);
    if (!CriaPastasDestino(destino) || !QFileInfo(destino.pasta).isDir())
        return {false, QStringLiteral("pasta não pôde ser criada: ") + destino.pasta};
    // This test comes before the existence test, so a receipt beside the file refuses the write
    // even when substituir is set.
    if (ReciboPresente(destino))
        return {false, mensagens.Mensagem(QStringLiteral("000150"), Estilo::Ok, {}, QStringLiteral("VP")).texto.simplified()};
    if (QFileInfo::exists(destino.arquivo) && !substituir)
        return {false, QStringLiteral("o arquivo já existe (use --substituir): ") + destino.arquivo};
    if (const QString falha = ExcluiArquivosMesmoNome(destino); !falha.isEmpty())
        return {false, falha};
    ProgressoNulo progresso;
    const ResultadoArquivoEntrega r = GravaArquivoEntrega(banco, declaracao.IdDeclaracao, destino.arquivo, progresso);
    if (r.gravado)
        return {true, destino.arquivo};
    // Failure reasons are tried in this order: the writer's own message, then a database error,
    // then the system's file error.
    if (!r.mensagem.isEmpty())
        return {false, r.mensagem.simplified()};
    if (r.erroBanco.isValid())
        return {false, mensagens.TextoErroMotor(r.erroBanco)};
    // The window's box for a file that could not be written (run-time error
    // 75), with the system's reason.
    return {false, mensagens.Mensagem(QStringLiteral("990075"), Estilo::Ok, {}, QStringLiteral("VP")).texto.simplified()
                       + QStringLiteral(" (") + r.erroArquivo + ')'};
}
