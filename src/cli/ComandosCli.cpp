/*
 * Runs one sub-command over the open program and returns its exit code. ExecutaComando picks the
 * handler by chamada.comando. Verificar, Gravar and Copiar pass a lambda to ParaCada, which
 * selects declarations through Selecionadas, shows progress, and holds each declaration's
 * TravaExecucao while the lambda runs. Restaurar and Importar loop over files instead. Each
 * handler keeps a falhou flag and returns Sucesso only when the walk itself succeeded and no item
 * failed, so one bad item never stops the items after it.
 */
#include "ComandosCli.h"

#include "AvancoItens.h"
#include "CopiaCli.h"
#include "DiscoCopia.h"
#include "GravacaoCli.h"
#include "ImportacaoCli.h"
#include "ImpressoraPdf.h"
#include "ImpressoraPintada.h"
#include "ImprimeDeclaracao.h"
#include "ListaCopias.h"
#include "ListaPendencias.h"
#include "MigracaoCli.h"
#include "PlanilhaCli.h"
#include "NovaCli.h"
#include "ProgramaCli.h"
#include "RelatorioPendencias.h"
#include "SaidaPendencias.h"
#include "SelecaoCli.h"
#include "SituacaoCli.h"
#include "SelecaoDeclaracoes.h"
#include "TabelaCodigos.h"
#include "Transacao.h"
#include "TravaDeclaracao.h"
#include "VerificaPendencias.h"

#include <QDate>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

// The item's name in every output line, built from the first two columns; colunas must have at
// least two entries.
QString Rotulo(const DeclaracaoCli& d)
{
    return d.colunas.at(0) + ' ' + d.colunas.at(1);
}

// pendencias is filled only when resultado.concluida is true; a failed run carries none.
struct VerificacaoCli {
    ResultadoVerificacao resultado;
    QList<PendenciaCli> pendencias;
};

// The verification and its list, as the pendency window reads it after a run.
VerificacaoCli Verifica(const QSqlDatabase& banco, const DeclaracaoCli& d)
{
    VerificacaoCli v;
    // The list is loaded and the transaction committed inside this scope, so the list reads the
    // rows this verification just wrote.
    Transacao transacao(banco);
    ProgressoNulo progresso;
    v.resultado = VerificaPendencias(banco, d.id, progresso);
    ModeloPendencias lista;
    // A load error replaces the outcome only when the verification itself had concluded, so an
    // earlier failure keeps its own reason.
    if (const QSqlError erro = lista.carrega(banco); erro.isValid() && v.resultado.concluida) {
        v.resultado.concluida = false;
        v.resultado.erro = erro;
    }
    // The loop condition also stops on a failed load, which leaves pendencias empty.
    for (int i = 0; v.resultado.concluida && i < lista.rowCount(); ++i) {
        const LinhaPendencia& l = lista.linha(i);
        // The sheet name and the description are flattened to one line each, with " - " and " " as
        // joiners, so each pendency fits one output row.
        v.pendencias << PendenciaCli{d.cnpj,      d.mes,       l.mensagem, DefinicaoPendencia(l.severidade),
                                     l.nomePasta, l.nomeFicha, EmUmaLinha(NomeDaFichaPendencia(l), QStringLiteral(" - ")),
                                     EmUmaLinha(DescricaoPendencia(l), QStringLiteral(" "))};
    }
    // confirma runs even after a failure; only a run that had concluded is turned into a failure
    // here, with a mensagem that MotivoFalha shows when no engine error is set.
    if (!transacao.confirma() && v.resultado.concluida) {
        v.resultado.concluida = false;
        v.resultado.mensagem = QStringLiteral("a verificação não pôde ser gravada");
    }
    return v;
}

// An engine error takes precedence over the plain message.
QString MotivoFalha(const Mensageiro& mensagens, const ResultadoVerificacao& r)
{
    return r.erro.isValid() ? mensagens.TextoErroMotor(r.erro) : r.mensagem;
}

// The selected declarations; nullopt when a selection matches nothing or
// the database is unreadable (already reported). Without a selection (an
// unfiltered listing) an empty database selects nothing, which is no failure.
std::optional<QList<DeclaracaoCli>> Selecionadas(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida,
                                                 QTextStream& erros)
{
    // For example, `listar` with no filters on an empty database returns an empty list and
    // succeeds, while a CNPJ that matches nothing prints TextoNenhumaSelecionada on saida and
    // returns nullopt, which makes the caller exit with FalhaItem.
    const ResultadoSelecao selecao = SelecionaDeclaracoes(programa.estado.BancoDados, chamada);
    if (selecao.erro.isValid()) {
        erros << programa.mensagens.TextoErroMotor(selecao.erro) << Qt::endl;
        return std::nullopt;
    }
    if (selecao.declaracoes.isEmpty() && chamada.temSelecao()) {
        saida << TextoNenhumaSelecionada << Qt::endl;
        return std::nullopt;
    }
    return selecao.declaracoes;
}

// Runs cada over the selection with the progress shown, each declaration
// held while it runs; false when the selection is empty or unreadable, or
// when another station held a declaration, which was left alone (all
// already reported).
bool ParaCada(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros,
              const std::function<void(const DeclaracaoCli&)>& cada)
{
    const auto declaracoes = Selecionadas(programa, chamada, saida, erros);
    if (!declaracoes)
        return false;
    bool todas = true;
    // Progress counts from 1, so the third of five declarations shows as item 3 of 5.
    AvancoItens avanco(declaracoes->size());
    for (int i = 0; i < declaracoes->size(); ++i) {
        avanco.item(i + 1);
        const DeclaracaoCli& d = declaracoes->at(i);
        // The lock lives only for this loop iteration, so each declaration is held just while cada
        // runs on it.
        const TravaExecucao trava(programa.estado.BancoDados, d.id);
        // A declaration held by another station is skipped and reported on erros, and the run goes
        // on with the rest; the whole walk then returns false.
        if (!trava.obtida()) {
            todas = false;
            erros << Rotulo(d) << QStringLiteral(": ")
                  << TextoDeclaracaoOcupada(programa.estado.BancoDados, trava.detentor()).simplified() << Qt::endl;
            continue;
        }
        cada(d);
    }
    return todas;
}

// Listing takes no lock and opens no transaction. It fails only when Selecionadas refuses the
// selection.
int Listar(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    const auto declaracoes = Selecionadas(programa, chamada, saida, erros);
    if (!declaracoes)
        return Saida::FalhaItem;
    for (const QString& linha : LinhasListagem(*declaracoes))
        saida << linha << '\n';
    return Saida::Sucesso;
}

int Verificar(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    bool falhou = false;
    // The CSV header is written once, before any item, even if the selection later turns out
    // empty.
    if (chamada.formato == QLatin1String("csv"))
        saida << CabecalhoCsv << '\n';
    const bool ok = ParaCada(programa, chamada, saida, erros, [&](const DeclaracaoCli& d) {
        const VerificacaoCli v = Verifica(programa.estado.BancoDados, d);
        // A verification that did not finish is reported on erros, and its pendencies are not
        // printed.
        if (!v.resultado.concluida) {
            falhou = true;
            erros << Rotulo(d) << QStringLiteral(": não verificada: ") << MotivoFalha(programa.mensagens, v.resultado) << Qt::endl;
            return;
        }
        // Only errors fail the item; warnings alone keep the exit code at Sucesso. For example,
        // three declarations where one has 2 errors give FalhaItem, though all three are printed.
        falhou = falhou || v.resultado.QtdErros > 0;
        for (const PendenciaCli& p : v.pendencias) {
            if (chamada.formato == QLatin1String("csv"))
                saida << LinhaCsv(p) << '\n';
            else if (chamada.formato == QLatin1String("json"))
                saida << LinhaJson(p) << '\n';
            else
                saida << LinhaTexto(p) << '\n';
        }
        // The count line belongs to the text form; CSV and JSON carry pendencies only.
        if (chamada.formato == QLatin1String("texto"))
            saida << Rotulo(d) << QStringLiteral(": %1 erro(s), %2 aviso(s)")
                                      .arg(v.resultado.QtdErros)
                                      .arg(v.resultado.QtdAvisos)
                  << '\n';
    });
    saida.flush();
    return ok && !falhou ? Saida::Sucesso : Saida::FalhaItem;
}

int Gravar(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    EstadoPrograma& estado = programa.estado;
    // Without --pasta the program's data folder is used, with the flag set to true. Otherwise the
    // given folder, made absolute, is used with the flag set to false.
    const LocalGravacao local = chamada.pasta.isEmpty()
        ? LocalGravacao{estado.PastaDados, true}
        : LocalGravacao{QFileInfo(chamada.pasta).absoluteFilePath(), false};
    bool falhou = false;
    const bool ok = ParaCada(programa, chamada, saida, erros, [&](const DeclaracaoCli& d) {
        const VerificacaoCli v = Verifica(estado.BancoDados, d);
        // AbreDeclaracao makes d the program's DeclaracaoAtual, which GravaParaEntrega writes
        // below. The verification must also have finished.
        if (!v.resultado.concluida || !AbreDeclaracao(estado, d.id)) {
            falhou = true;
            // Gravar reports its refusals on saida, next to its successes, not on erros.
            saida << Rotulo(d) << QStringLiteral(": não gravada: ") << MotivoFalha(programa.mensagens, v.resultado) << '\n';
            return;
        }
        // Pendency errors block the write; warnings do not.
        if (v.resultado.QtdErros > 0) {
            falhou = true;
            saida << Rotulo(d) << QStringLiteral(": não gravada: %1 erro(s) de pendência").arg(v.resultado.QtdErros)
                  << '\n';
            return;
        }
        const GravacaoCli g =
            GravaParaEntrega(estado.BancoDados, programa.mensagens, estado.DeclaracaoAtual, local, chamada.substituir);
        falhou = falhou || !g.gravada;
        saida << Rotulo(d) << (g.gravada ? QStringLiteral(": gravada em ") : QStringLiteral(": não gravada: ")) << g.texto
              << '\n';
    });
    saida.flush();
    return ok && !falhou ? Saida::Sucesso : Saida::FalhaItem;
}

int Copiar(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    // One DiscoCopia serves every item of the run.
    DiscoCopia disco;
    // The folder is made absolute once, so every item goes to the same place.
    const QString pasta = QFileInfo(chamada.pasta).absoluteFilePath();
    bool falhou = false;
    const bool ok = ParaCada(programa, chamada, saida, erros, [&](const DeclaracaoCli& d) {
        const ItemCopiaCli c =
            CopiaParaPasta(programa.estado.BancoDados, programa.mensagens, disco, d.id, pasta, chamada.substituir);
        falhou = falhou || !c.feito;
        saida << Rotulo(d) << QStringLiteral(": ") << c.texto << '\n';
    });
    saida.flush();
    return ok && !falhou ? Saida::Sucesso : Saida::FalhaItem;
}

int Restaurar(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    const QSqlDatabase& banco = programa.estado.BancoDados;
    QSqlError erroEsquema;
    // The backup schema is read once, before any file. If it cannot be read, the command fails
    // before restoring anything.
    const auto esquema = Copia::LeEsquema(banco, &erroEsquema);
    if (!esquema) {
        erros << programa.mensagens.TextoErroMotor(erroEsquema) << Qt::endl;
        return Saida::FalhaItem;
    }
    DiscoCopia disco;
    bool falhou = false;
    // A folder stands for the files the restore window lists in it.
    QStringList arquivos;
    for (const QString& caminho : chamada.arquivos) {
        // Anything that is not a folder is passed on as a file, even a path that does not exist;
        // RestauraDeArquivo reports it as an item.
        if (!QFileInfo(caminho).isDir()) {
            arquivos << caminho;
            continue;
        }
        const QVector<LinhaListaCopia> linhas = ListaCopias(disco, *esquema, caminho);
        // A folder without backups marks the run as failed, but the other paths are still
        // restored.
        if (linhas.isEmpty()) {
            falhou = true;
            saida << caminho << QStringLiteral(": nenhuma cópia de segurança encontrada") << '\n';
        }
        for (const LinhaListaCopia& l : linhas)
            arquivos << l.arquivo;
    }
    AvancoItens avanco(arquivos.size());
    for (int i = 0; i < arquivos.size(); ++i) {
        avanco.item(i + 1);
        const ItemCopiaCli r =
            RestauraDeArquivo(banco, programa.mensagens, disco, arquivos.at(i), chamada.substituir);
        falhou = falhou || !r.feito;
        saida << arquivos.at(i) << QStringLiteral(": ") << r.texto << '\n';
    }
    saida.flush();
    return falhou ? Saida::FalhaItem : Saida::Sucesso;
}

int Importar(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida)
{
    // The one question of the import: whether an existing declaration gives way.
    programa.apresentador.respondeSim(chamada.substituir ? QStringList{QStringLiteral("900010")} : QStringList{});
    QStringList semArquivos;
    // Folders are expanded into their declaration files for the program's AnoExercicio. Folders
    // that yield no file come back in semArquivos.
    const QStringList arquivos = ArquivosAImportar(chamada.arquivos, programa.estado.AnoExercicio, semArquivos);
    for (const QString& pasta : semArquivos)
        saida << pasta << QStringLiteral(": nenhum arquivo de declaração encontrado") << '\n';
    // A folder with no files already fails the run, though the found files are still imported.
    bool falhou = !semArquivos.isEmpty();
    AvancoItens avanco(arquivos.size());
    for (int i = 0; i < arquivos.size(); ++i) {
        avanco.item(i + 1);
        const ItemImportacaoCli r = ImportaDeArquivo(programa.estado.BancoDados, programa.mensagens,
                                                     programa.apresentador, arquivos.at(i));
        falhou = falhou || !r.importada;
        // The first outcome line follows the file name; the remaining lines are indented by two
        // spaces below it.
        saida << arquivos.at(i) << QStringLiteral(": ") << r.linhas.first() << '\n';
        for (qsizetype l = 1; l < r.linhas.size(); ++l)
            saida << QStringLiteral("  ") << r.linhas.at(l) << '\n';
    }
    saida.flush();
    return falhou ? Saida::FalhaItem : Saida::Sucesso;
}

// The chosen printout on the PDF printer; false after reporting why it failed.
bool Imprime(ProgramaCli& programa, const ChamadaCli& chamada, const QList<qint64>& ids, QTextStream& erros)
{
    // impressora outlives the inner block, so conclui runs only after printer has been destroyed.
    ImpressoraPdf impressora(chamada.pdf);
    {
        ImpressoraPintada printer(impressora);
        bool entregue = true;
        // The codes table takes today's date and no selection. The declaration printout takes ids.
        // The pendency list reads programa.estado, which SelecionaParaImprimir has already
        // prepared.
        if (chamada.relatorio == QLatin1String("codigos"))
            ImprimeTabelaCodigos(programa.estado.BancoDados, printer, programa.mensagens, QDate::currentDate());
        else if (chamada.relatorio == QLatin1String("declaracao"))
            entregue = ImprimeDeclaracao(printer, programa.estado.BancoDados, SelecaoImpressao{ids, {}, true});
        else
            ImprimePendencias(printer, programa.estado, programa.mensagens);
        // A printer error takes precedence; otherwise the reason is whatever the presenter
        // collected, joined with spaces.
        if (const auto& erro = printer.erro(); erro || !entregue) {
            erros << QStringLiteral("não impresso: ")
                  << (erro ? erro->descricao : programa.apresentador.retira().join(' ')) << Qt::endl;
            return false;
        }
    }
    if (const QString falha = impressora.conclui(); !falha.isEmpty()) {
        erros << QStringLiteral("não impresso: ") << falha << Qt::endl;
        return false;
    }
    return true;
}

// The declarations to print; for the pendency list the one declaration,
// verified and opened. An exit code after reporting why nothing is printed.
std::optional<int> SelecionaParaImprimir(ProgramaCli& programa, const ChamadaCli& chamada, QList<qint64>& ids,
                                         QTextStream& saida, QTextStream& erros)
{
    // The returned value is inverted: nullopt means printing goes ahead, and a number is the exit
    // code to stop with.
    const auto declaracoes = Selecionadas(programa, chamada, saida, erros);
    if (!declaracoes)
        return Saida::FalhaItem;
    for (const DeclaracaoCli& d : *declaracoes)
        ids << d.id;
    if (chamada.relatorio != QLatin1String("pendencias"))
        return std::nullopt;
    // The pendency printout reports on the one declaration just verified.
    if (ids.size() != 1) {
        erros << QStringLiteral("tavo: imprimir pendencias pede uma única declaração; a seleção tem %1")
                     .arg(ids.size())
              << Qt::endl;
        return Saida::ChamadaErrada;
    }
    const DeclaracaoCli& d = declaracoes->first();
    const VerificacaoCli v = Verifica(programa.estado.BancoDados, d);
    if (!v.resultado.concluida || !AbreDeclaracao(programa.estado, d.id)) {
        erros << Rotulo(d) << QStringLiteral(": não verificada: ") << MotivoFalha(programa.mensagens, v.resultado) << Qt::endl;
        return Saida::FalhaItem;
    }
    // The counts are copied into the program state, which ImprimePendencias reads.
    programa.estado.QtdErros = v.resultado.QtdErros;
    programa.estado.QtdAvisos = v.resultado.QtdAvisos;
    return std::nullopt;
}

int Imprimir(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    QList<qint64> ids;
    // The codes table skips selection entirely, so ids stays empty.
    if (chamada.relatorio != QLatin1String("codigos")) {
        if (const std::optional<int> recusa = SelecionaParaImprimir(programa, chamada, ids, saida, erros))
            return *recusa;
    }
    if (!Imprime(programa, chamada, ids, erros))
        return Saida::FalhaItem;
    saida << QStringLiteral("impresso em ") << chamada.pdf << '\n';
    return Saida::Sucesso;
}

} // namespace

// Any comando not matched above, imprimir included, reaches Imprimir. Both import handlers get no
// erros stream, so they report everything on saida.
int ExecutaComando(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    if (chamada.comando == QLatin1String("listar"))
        return Listar(programa, chamada, saida, erros);
    if (chamada.comando == QLatin1String("verificar"))
        return Verificar(programa, chamada, saida, erros);
    if (chamada.comando == QLatin1String("gravar"))
        return Gravar(programa, chamada, saida, erros);
    if (chamada.comando == QLatin1String("copiar"))
        return Copiar(programa, chamada, saida, erros);
    if (chamada.comando == QLatin1String("restaurar"))
        return Restaurar(programa, chamada, saida, erros);
    if (chamada.comando == QLatin1String("importar"))
        return Importar(programa, chamada, saida);
    if (chamada.comando == QLatin1String("importar-planilha"))
        return ImportarPlanilha(programa, chamada, saida);
    if (chamada.comando == QLatin1String("nova"))
        return CriaNovaCli(programa.estado.BancoDados, programa.mensagens, chamada, saida, erros);
    if (chamada.comando == QLatin1String("situacao"))
        return SituacaoCli(programa.estado, chamada, saida, erros);
    if (chamada.comando == QLatin1String("migrar"))
        return MigraCli(programa, chamada, saida, erros);
    return Imprimir(programa, chamada, saida, erros);
}
