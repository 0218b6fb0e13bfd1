/*
 * Drives the writing of one declaration: it takes the declaration's lock, reads its row and the
 * layout dictionary, builds the whole file in memory through a GravadorEntrega, and only then goes
 * to disk. Each failure returns early with its reason in ResultadoArquivoEntrega, and gravado
 * stays false. Inside MontaArquivo the order matters: the trailer follows every sheet record, and
 * the header takes the totals gathered during the sheet walk.
 */
#include "GravaArquivoEntrega.h"

#include "ArquivoInteiro.h"
#include "AvancoGravacao.h"
#include "FichasEntrega.h"
#include "GravadorEntrega.h"
#include "Header.h"
#include "LayoutEntrega.h"
#include "Recibo.h"
#include "SQL.h"
#include "Trailler.h"
#include "TravaDeclaracao.h"

#include <QSqlQuery>

namespace {

// The receipt's sheets are the ones just before the dictionary's last. With sheet 01 and that last
// sheet, a dictionary needs at least seven rows.
constexpr int FichasRecibo = 5;

bool LeDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, DeclaracaoEntrega& d, ResultadoArquivoEntrega& r)
{
    QSqlQuery q = MontaSQLTabela(QStringLiteral("DECLARACAO"), idDeclaracao).executa(banco);
    if (!q.isActive()) {
        r.erroBanco = q.lastError();
        return false;
    }
    if (!q.next()) {
        r.mensagem = QStringLiteral("A declaração não foi encontrada.");
        return false;
    }
    d.linha = q.record();
    CarregaDeclaracao(d.registro, d.linha);
    return true;
}

// R01 and the sheets, the trailer, the header at byte 1, the receipt
// section: the whole file in memory.
bool MontaArquivo(GravadorEntrega& g, const QSqlDatabase& banco, const DeclaracaoEntrega& d,
                  const QVector<FichaLayout>& fichas, AvancoGravacao& avanco)
{
    if (fichas.size() < FichasRecibo + 2) {
        g.mensagem = QStringLiteral("O dicionário não tem as fichas do recibo e do trailler.");
        return false;
    }
    TotaisEntrega totais;
    if (!Grava_FICHA_ORX(g, banco, d, fichas, avanco, totais) || !Trailler_Gravar(g))
        return false;
    avanco.passo(90.24);
    if (!Header_Gravar(g, d, totais))
        return false;
    avanco.passo(92.12);
    // With 40 sheets, mid(34, 5) takes indices 34 to 38 and leaves out the last one, 39.
    if (!Recibo_Gravar(g, d, totais.recibo, fichas.mid(fichas.size() - 1 - FichasRecibo, FichasRecibo)))
        return false;
    avanco.passo(100);
    return true;
}

// The bytes go to a temporary file beside the target, renamed over it only
// once all of them are written.
bool GravaDisco(const QString& caminho, const QByteArray& bytes, QString& erro)
{
    FalhaArquivo falha;
    if (GravaArquivoInteiro(caminho, bytes, &falha))
        return true;
    erro = falha.texto;
    return false;
}

} // namespace

ResultadoArquivoEntrega GravaArquivoEntrega(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& caminho,
                                            Progresso& progresso)
{
    ResultadoArquivoEntrega r;
    AvancoGravacao avanco(progresso);
    avanco.passo(0);
    // The lock object lives until the function returns, across the disk write too.
    const TravaExecucao trava(banco, idDeclaracao);
    if (!trava.obtida()) {
        r.mensagem = TextoDeclaracaoOcupada(banco, trava.detentor());
        return r;
    }
    DeclaracaoEntrega declaracao;
    if (!LeDeclaracao(banco, idDeclaracao, declaracao, r))
        return r;
    // On failure r carries only what CarregaLayoutEntrega put in erroBanco, and mensagem stays
    // empty.
    const std::optional<QVector<FichaLayout>> fichas = CarregaLayoutEntrega(banco, &r.erroBanco);
    if (!fichas)
        return r;
    GravadorEntrega g;
    if (!MontaArquivo(g, banco, declaracao, *fichas, avanco)) {
        r.mensagem = g.mensagem;
        r.erroBanco = g.erroBanco;
        return r;
    }
    r.gravado = GravaDisco(caminho, g.arquivo(), r.erroArquivo);
    return r;
}
