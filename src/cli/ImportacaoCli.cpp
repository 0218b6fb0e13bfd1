/*
 * Turns the window's import into lines of text. ArquivosAImportar expands each named folder into
 * its importable files. ImportaDeArquivo imports one file and reads the boxes the presenter
 * recorded, along with the error list the import leaves in the database. The presenter is emptied
 * before each file, so boxes from one file never mix with the next.
 */
#include "ImportacaoCli.h"

#include "LerDisquete.h"
#include "ListaErrosImportacao.h"
#include "NomesImportaveis.h"
#include "ProgramaCli.h"
#include "SaidaPendencias.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An error row with the columns of the error list, on one line.
QString LinhaErro(const ModeloErrosImportacao& lista, int linha)
{
    QStringList colunas;
    // The columns before Descricao are joined by spaces, with empty ones skipped, and the
    // description comes last after a colon.
    for (int c = 0; c < ModeloErrosImportacao::Descricao; ++c)
        if (const QString texto = EmUmaLinha(lista.index(linha, c).data().toString(), QStringLiteral(" - "));
            !texto.isEmpty())
            colunas << texto;
    return colunas.join(' ') + QStringLiteral(": ")
        + EmUmaLinha(lista.index(linha, ModeloErrosImportacao::Descricao).data().toString(), QStringLiteral(" "));
}

} // namespace

QStringList ArquivosAImportar(const QStringList& caminhos, const QString& anoExercicio, QStringList& semArquivos)
{
    QStringList arquivos;
    for (const QString& caminho : caminhos) {
        // Anything that is not a folder is passed on unchanged as a file.
        if (!QFileInfo(caminho).isDir()) {
            arquivos << caminho;
            continue;
        }
        const QStringList nomes = ArquivosImportaveis(caminho, anoExercicio);
        // A folder with no importable files adds nothing to the list and is only reported through
        // semArquivos.
        if (nomes.isEmpty())
            semArquivos << caminho;
        for (const QString& nome : nomes)
            arquivos << QDir(caminho).filePath(nome);
    }
    return arquivos;
}

ItemImportacaoCli ImportaDeArquivo(const QSqlDatabase& banco, Mensageiro& mensagens, ApresentadorLinha& apresentador,
                                   const QString& arquivo)
{
    // Discards boxes left from earlier calls, so caixas and negou reflect this file only.
    apresentador.retira();
    const QFileInfo info(arquivo);
    ObservadorImportacao observador;
    const ResultadoImportacao r = LerDisquete(banco, info.absolutePath(), info.fileName(), mensagens, observador);
    // This must be read before retira(), which also clears the denied codes.
    const bool recusada = apresentador.negou(QStringLiteral("900010"));
    const QStringList caixas = apresentador.retira();
    if (r.concluida)
        return {true, {QStringLiteral("importada")}};
    // On failure, the first line explains the refusal: a declined replace question if there was
    // one, otherwise the texts of the boxes.
    ItemImportacaoCli item;
    item.linhas << QStringLiteral("não importada: ")
            + (recusada ? QStringLiteral("a declaração já existe no banco de dados (use --substituir)")
                        : caixas.join(' '));
    ModeloErrosImportacao lista;
    // The error list is loaded from the database after the import. A load error adds its own line
    // before the rows.
    if (const QSqlError erro = lista.carrega(banco); erro.isValid())
        item.linhas << mensagens.TextoErroMotor(erro);
    for (int i = 0; i < lista.rowCount(); ++i)
        item.linhas << LinhaErro(lista, i);
    return item;
}
