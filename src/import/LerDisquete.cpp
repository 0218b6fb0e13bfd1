/*
 * Checks the chosen file before the database is touched: its name, existence, readability, a
 * trailer found by ContaRegistros, the TAVOM marker and its size. It then clears ERRO, loads the
 * import dictionary and reads the records inside one transaction. Despacha calls the reader for
 * each record type and adjusts the shared EstadoImportacao flags ContinuaLeitura, ImportacaoOk,
 * ErroGrave and Abortada, and the loop reads those flags to decide whether to go on. After
 * reading, FimLeitura settles the header and R01 cases, and only a fully accepted run reaches
 * GravaLotesImportacao and ConfirmaImportacao.
 */
#include "LerDisquete.h"

#include "ChavesTXT.h"
#include "DicionarioImportacao.h"
#include "ErrosImportacao.h"
#include "GravaLinha.h"
#include "ImportaRegistro.h"
#include "Importacao.h"
#include "LerHeader.h"
#include "LerR01.h"
#include "LerRegistros.h"
#include "LoteComandos.h"
#include "Mensagens.h"
#include "RegistroTXT.h"
#include "SequenciaTipos.h"
#include "Transacao.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Types read by Ler_Registro without first clearing a debit or quota; any type Despacha does not
// name falls to the unknown-type branch.
const QStringList TiposCredito = QStringLiteral("R11 R12 R14 R15 R16 R21 R22 R24 R25 R31 R32").split(' ');

// The typed name stays in the chosen folder and names a regular file.
bool NomeNaPasta(const QString& nome)
{
    // Rejects empty names, separators of either platform and the directory entries, so filePath
    // cannot leave pasta: "../x" fails on '/', while "a.txt" passes.
    return !nome.isEmpty() && !nome.contains('/') && !nome.contains('\\') && nome != QLatin1String(".")
        && nome != QLatin1String("..");
}

// A second header or R01: skipped and reported.
void RegistroRepetido(Importacao& imp, const QString& tipo)
{
    // The duplicate line is still consumed by LerDummy, so the read position moves past it; its
    // error row uses field "0".
    Obtem_IndFicha(imp.estado, tipo);
    LerDummy(imp);
    GravaErroImportacao(imp, imp.estado.NumeroSequencia, tipo, QStringLiteral("0"), QStringLiteral("900060"));
    imp.estado.ContinuaLeitura = false;
}

// Routes one record by its three-character type. When R01 is accepted while ImportacaoOk is false,
// for example after header errors, ImportacaoOk goes back to true but reading stops, so FimLeitura
// turns it false again through ContinuaLeitura.
void Despacha(Importacao& imp, const QString& tipo)
{
    EstadoImportacao& e = imp.estado;
    if (tipo == QLatin1String("TAV")) {
        if (e.HeaderLido)
            return RegistroRepetido(imp, tipo);
        LerHeader(imp);
        // HeaderLido stays false, so FimLeitura sets ErroGrave again and shows 900040; the
        // rejected header is not added to SequenciaTipos.
        if (e.ErroGrave) {
            e.ErroGrave = false;
            e.ContinuaLeitura = false;
        } else {
            AcrescentaSequencia(e.SequenciaTipos, CodigoHeader);
            e.HeaderLido = true;
        }
    } else if (tipo == QLatin1String("R01")) {
        if (e.R01Lido)
            return RegistroRepetido(imp, tipo);
        LerR01(imp);
        e.R01Lido = true;
        // Set by LerR01 when replacement is declined or the declaration is held elsewhere; the
        // loop then breaks with no box.
        if (e.Abortada)
            return;
        if (e.ErroGrave) {
            imp.mensagens.Mensagem(QStringLiteral("990045"), Estilo::Critico);
            e.ContinuaLeitura = false;
        } else {
            AcrescentaSequencia(e.SequenciaTipos, QStringLiteral("01"));
            if (!e.ImportacaoOk) {
                e.ImportacaoOk = true;
                e.ContinuaLeitura = false;
            }
        }
    } else if (tipo == QLatin1String("R02")) {
        LerR02(imp);
    } else if (tipo == QLatin1String("R03")) {
        LerR03(imp);
    } else if (tipo == QLatin1String("R10") || tipo == QLatin1String("R20")) {
        // The reader starts from a cleared current debit (R10, R20) or quota (R30).
        LimpaDebito(e.DebitoAtual);
        Ler_Registro(imp);
    } else if (tipo == QLatin1String("R30")) {
        LimpaQuota(e.QuotaAtual);
        Ler_Registro(imp);
    } else if (TiposCredito.contains(tipo)) {
        Ler_Registro(imp);
    } else {
        Obtem_IndFicha(e, tipo);
        LerDummy(imp);
        // Only the first three characters of the type are reported; reading stops and ImportacaoOk
        // becomes false.
        GravaErroImportacao(imp, e.NumeroSequencia, tipo.left(3), QStringLiteral("01"), QStringLiteral("900065"));
        e.ImportacaoOk = false;
        e.ContinuaLeitura = false;
    }
}

// The end of reading: the cases where the file had no header or R01 where
// they belong.
void FimLeitura(Importacao& imp, const QString& pendente)
{
    // The branches are tried in order. Example: a header that fails its checks stops the loop at
    // sequence 1 with R01 pending, so the run fails here with no extra box and the error rows tell
    // why. A file whose second record is R02 breaks at sequence 1 and gets 900050 naming R01.
    EstadoImportacao& e = imp.estado;
    if (!e.HeaderLido) {
        e.ErroGrave = true;
        imp.mensagens.Mensagem(QStringLiteral("900040"), Estilo::Critico);
        e.ImportacaoOk = false;
    } else if (pendente == QLatin1String("TAV")) {
        GravaErroImportacao(imp, e.NumeroSequencia + 1, pendente, QStringLiteral("01"), QStringLiteral("900060"));
        e.ImportacaoOk = false;
    } else if (e.NumeroSequencia == 1 && pendente == QLatin1String("R01") && !e.R01Lido) {
        e.ImportacaoOk = false;
    } else if (!e.R01Lido) {
        imp.mensagens.Mensagem(QStringLiteral("900050"), Estilo::Critico, {QStringLiteral("R01")});
        e.ImportacaoOk = false;
    }
    if (e.ImportacaoOk)
        e.ImportacaoOk = e.ContinuaLeitura;
}

// Commits a good import: the replaced declaration goes, the new one loses
// its marks. False when the engine refused and the user gave up.
bool ConfirmaImportacao(Importacao& imp, Transacao& transacao)
{
    // When a declaration is being replaced, the new row is first set to In_Operacao 2 and the old
    // row is deleted. The new row's marks are then zeroed and its debit totals recomputed. Each
    // step retries through ExecutaPasso, and giving up returns false before the commit.
    EstadoImportacao& e = imp.estado;
    const QString tabela = QStringLiteral("DECLARACAO");
    const QVariantMap nova{{QStringLiteral("Id_Declaracao"), e.IdDeclaracaoNova}};
    if (e.IdDeclaracaoExistente != 0) {
        if (!ExecutaPasso(imp, [&] { return AlteraLinha(imp.banco, tabela, {{QStringLiteral("In_Operacao"), 2}}, nova); })
            || !ExecutaPasso(imp, [&] {
                   return ExcluiLinha(imp.banco, tabela, {{QStringLiteral("Id_Declaracao"), e.IdDeclaracaoExistente}});
               }))
            return false;
    }
    if (!ExecutaPasso(imp, [&] {
            return AlteraLinha(imp.banco, tabela,
                               {{QStringLiteral("In_Operacao"), 0}, {QStringLiteral("In_Decla_Excluida"), 0}}, nova);
        }))
        return false;
    if (!ExecutaPasso(imp, [&] { return AtualizaTotaisDebitos(imp.banco, e.IdDeclaracaoNova); }))
        return false;
    // A refused commit has undone the work: there is nothing left to retry.
    if (transacao.confirma())
        return true;
    TrataErroImportacao(imp, imp.banco.lastError());
    return false;
}

// The run's errors and keys, kept whatever became of its transaction.
void GuardaErrosEChaves(Importacao& imp)
{
    const EstadoImportacao& e = imp.estado;
    // Both results are ignored: a refused write still gets its retry prompt, but the run's result
    // does not depend on it.
    ExecutaPasso(imp, [&] { return EscreveErrosImportacao(imp.banco, e.Erros); });
    ExecutaPasso(imp, [&] { return EscreveChavesTXT(imp.banco, e.DeclaracaoAtual.IdDeclaracao, e.Chaves); });
}

} // namespace

ResultadoImportacao LerDisquete(const QSqlDatabase& banco, const QString& pasta, const QString& nomeArquivo,
                                Mensageiro& mensagens, ObservadorImportacao& observador)
{
    // These texts label any engine error box; RotinaErro changes to (Ler_Declaracao) once record
    // reading starts.
    EstadoTela& tela = mensagens.tela();
    tela.OperacaoErro = QStringLiteral("Importação");
    tela.RotinaErro = QStringLiteral("(LerDisquete)");
    EstadoImportacao e;
    // The labels and progress are reset before any check, so a rejected file leaves them empty.
    observador.identificacao({});
    observador.registro(0, 0, {});
    ResultadoImportacao resultado;

    const QString caminho = QDir(pasta).filePath(nomeArquivo);
    const QFileInfo info(caminho);
    // A missing file and a directory both give 990053.
    if (!NomeNaPasta(nomeArquivo) || !info.isFile()) {
        mensagens.Mensagem(QStringLiteral("990053"), Estilo::Critico);
        return resultado;
    }
    ArquivoImportacao arquivo(caminho);
    if (!info.isReadable() || !arquivo.abre()) {
        mensagens.Mensagem(QStringLiteral("001110"), Estilo::Critico);
        return resultado;
    }
    // ContaRegistros fills QtdLinhas, the record estimate the observer receives. Among the early
    // exits, only this one and the marker check set erroGrave.
    if (!arquivo.ContaRegistros(e.QtdLinhas)) {
        resultado.erroGrave = true;
        mensagens.MensagemLiteral(QStringLiteral("Trailler inexistente."), Estilo::Critico);
        return resultado;
    }
    // Eight characters are fetched, but only the first five, trimmed, are compared with the
    // marker.
    if (arquivo.inicio(8).left(5).trimmed() != QLatin1String("TAVOM")) {
        resultado.erroGrave = true;
        mensagens.Mensagem(QStringLiteral("900040"), Estilo::Critico);
        return resultado;
    }
    if (arquivo.tamanho() <= 3) {
        mensagens.Mensagem(QStringLiteral("001110"), Estilo::Critico);
        return resultado;
    }

    // No table changes during the run: each statement is prepared and each
    // table's schema read once, not once per record.
    const LoteComandos lote(banco);
    Importacao imp{banco, mensagens, e, arquivo, observador};
    QSqlQuery limpa(banco);
    // ERRO is emptied before the transaction opens, so this delete is not part of the import's
    // transaction.
    if (!ExecutaPasso(imp, [&] { return limpa.exec(QStringLiteral("DELETE FROM ERRO")) ? QSqlError() : limpa.lastError(); })
        || !ExecutaPasso(imp, [&] { return CarregaDicionarioImportacao(banco, e); }))
        return resultado;
    tela.RotinaErro = QStringLiteral("(Ler_Declaracao)");

    bool concluida = false;
    {
        Transacao transacao(banco);
        if (!transacao.aberta()) {
            TrataErroImportacao(imp, banco.lastError());
            return resultado;
        }
        // The type is read ahead of each record; after a record, the next type decides the loop's
        // exit and what FimLeitura sees as pending.
        QString tipo = arquivo.Obtem_Tipo(e);
        while (!arquivo.fim(e)) {
            observador.registro(e.QtdLinhas, e.NumeroSequencia, tipo);
            // The trailer "T9 " ends reading and counts as one more sequence number; it is not
            // dispatched.
            if (tipo == QLatin1String("T9 ")) {
                ++e.NumeroSequencia;
                break;
            }
            Despacha(imp, tipo);
            if (e.Abortada)
                break;
            tipo = arquivo.Obtem_Tipo(e);
            // Only R01 may follow the header: at sequence 1 any other pending type stops the loop
            // and is left for FimLeitura to report.
            if (!e.ContinuaLeitura || (e.NumeroSequencia == 1 && tipo != QLatin1String("R01")))
                break;
        }
        // An aborted run skips FimLeitura and the commit, and the closing box below is not shown
        // for it.
        if (!e.Abortada) {
            FimLeitura(imp, tipo);
            // Short-circuit order: batches are written only for an accepted run with a new
            // declaration id, and the commit happens only after they are written.
            concluida = e.ImportacaoOk && e.IdDeclaracaoNova != 0 && GravaLotesImportacao(imp)
                && ConfirmaImportacao(imp, transacao);
        }
    }
    if (concluida) {
        mensagens.Mensagem(QStringLiteral("990040"), Estilo::Informacao);
    } else if (!e.Abortada && (e.IdDeclaracaoNova != 0 || !e.HeaderLido || !e.R01Lido)) {
        mensagens.Mensagem(QStringLiteral("990045"), Estilo::Critico);
    }
    GuardaErrosEChaves(imp);
    resultado.concluida = concluida;
    // Stays 0 unless the commit succeeded, even when a new row was inserted during the run.
    resultado.idDeclaracao = concluida ? e.IdDeclaracaoNova : 0;
    resultado.errosGravados = !e.Erros.isEmpty();
    resultado.erroGrave = e.ErroGrave;
    resultado.identificacaoErros = IdentificacaoListaErros(imp);
    return resultado;
}
