/*
 * Turns a checked file and its ResultadoPlanilha into what the import window shows. Findings are
 * grouped by the file line they name, and findings that name no line of the file become file-wide
 * warnings. Each line then gets its findings, "ok" or an empty state. The summary and the
 * importavel flag are derived last, from the finished lines.
 */
#include "PreviaPlanilha.h"

#include <QHash>
#include <QSet>

namespace {

QString texto(Mensageiro& mensagens, const ErroPlanilha& e)
{
    const QString mensagem = TextoErroPlanilha(mensagens, e);
    // A finding tied to a column reads "column: message"; without a column the message stands
    // alone.
    return e.coluna.isEmpty() ? mensagem : e.coluna + QStringLiteral(": ") + mensagem;
}

QString resumo(const PreviaPlanilha& p, const ResultadoPlanilha& r, int recusadas)
{
    if (!p.avisosArquivo.isEmpty() && r.conferidas == 0)
        return QStringLiteral("A planilha não pode ser importada.");
    if (p.linhas.isEmpty())
        return QStringLiteral("A planilha não tem linhas a importar.");
    if (r.cancelado)
        return QStringLiteral("Conferência cancelada na linha %1: nada será gravado.")
            .arg(p.linhas.at(r.conferidas).numero);
    if (recusadas == 0 && p.avisosArquivo.isEmpty())
        return QStringLiteral("%1 linhas conferidas, todas sem erro.").arg(p.linhas.size());
    return QStringLiteral("%1 linhas, %2 com erro: corrija a planilha, nada será gravado.")
        .arg(p.linhas.size())
        .arg(recusadas);
}

} // namespace

PreviaPlanilha MontaPrevia(const Planilha& planilha, const ResultadoPlanilha& r, Mensageiro& mensagens)
{
    PreviaPlanilha p;
    p.colunas = planilha.cabecalho;
    QHash<int, QStringList> porLinha;
    QSet<int> numeros;
    for (const LinhaPlanilha& l : planilha.linhas)
        numeros.insert(l.numero);
    for (const ErroPlanilha& e : r.erros) {
        if (numeros.contains(e.linha))
            porLinha[e.linha] << texto(mensagens, e);
        else
            p.avisosArquivo << (e.linha > 0 ? QStringLiteral("Linha %1: ").arg(e.linha) : QString())
                    + texto(mensagens, e);
    }
    if (r.erroBanco.isValid())
        p.avisosArquivo << r.erroBanco.text();

    int recusadas = 0;
    for (int i = 0; i < planilha.linhas.size(); ++i) {
        const LinhaPlanilha& l = planilha.linhas.at(i);
        LinhaPrevia linha{l.numero, l.campos, {}, porLinha.contains(l.numero)};
        if (linha.recusada) {
            linha.situacao = porLinha.value(l.numero).join(QStringLiteral("; "));
            ++recusadas;
        } else if (i < r.conferidas) {
            linha.situacao = QStringLiteral("ok");
        }
        p.linhas << linha;
    }
    p.resumo = resumo(p, r, recusadas);
    // Storing needs an accepted result with every line checked, so an empty file or a cancelled
    // check is never importable.
    p.importavel = r.aceito() && !p.linhas.isEmpty() && r.conferidas == p.linhas.size();
    return p;
}
