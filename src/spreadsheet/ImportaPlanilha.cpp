/*
 * Runs each line of a parsed sheet through ImportaLinhaDebito or ImportaLinhaPagamento inside one
 * transaction, with per-run declaration, entry and debt caches shared through ContextoLinha. Lines
 * without findings add to their declaration's totals. The transaction is confirmed only when grava
 * is set and no line had a finding; a database error or a cancellation stops the loop and confirms
 * nothing. TextoErroPlanilha renders a finding as one line of text.
 */
#include "ImportaPlanilha.h"

#include "LinhasPlanilha.h"
#include "LoteComandos.h"
#include "Mensagens.h"
#include "Transacao.h"

#include <QHash>

namespace {

// The totals by declaration, in the order the file first names them.
class Totais {
public:
    // For declarations named A, B, A, the totals hold A with 2 lines and the sum of its values,
    // then B with 1.
    void soma(const RegistroDeclaracao& d, Moeda valor)
    {
        const auto i = m_indices.constFind(d.IdDeclaracao);
        if (i != m_indices.constEnd()) {
            TotalDeclaracao& t = m_totais[*i];
            ++t.linhas;
            t.valor += valor;
            return;
        }
        m_indices.insert(d.IdDeclaracao, static_cast<int>(m_totais.size()));
        m_totais << TotalDeclaracao{d.CNPJ, d.Mofg, d.NomeEmpresarial, 1, valor};
    }
    const QVector<TotalDeclaracao>& totais() const { return m_totais; }

private:
    QVector<TotalDeclaracao> m_totais;
    QHash<qint64, int> m_indices;
};

} // namespace

ResultadoPlanilha ImportaPlanilha(const QSqlDatabase& banco, const Planilha& p, bool grava, Progresso& progresso)
{
    ResultadoPlanilha r;
    r.erros = p.erros;
    // Findings from reading the file, or an unknown layout, end here before any transaction opens.
    if (!r.erros.isEmpty() || p.layout == LayoutPlanilha::Desconhecido)
        return r;
    const bool debitos = p.layout == LayoutPlanilha::Debitos;

    Transacao transacao(banco);
    if (!transacao.aberta()) {
        r.erroBanco = banco.lastError();
        return r;
    }
    const LoteComandos lote(banco);
    DeclaracoesPlanilha declaracoes(banco);
    EntradasPlanilha entradas(banco);
    DebitosDaPlanilha existentes(banco);
    ContextoLinha c{banco, p, declaracoes, entradas, existentes};
    Totais totais;
    for (int i = 0; i < p.linhas.size(); ++i) {
        if (progresso.cancelado()) {
            r.cancelado = true;
            break;
        }
        const LinhaPlanilha& l = p.linhas.at(i);
        LinhaGravada gravada;
        std::optional<ErroPlanilha> e;
        // A line whose column count differs from the header's gets one finding for the whole line
        // and is not passed on.
        if (l.campos.size() != p.cabecalho.size())
            e = ErroPlanilha{l.numero, {},
                             AvisoLiteral(QStringLiteral("A linha tem %1 colunas e o cabeçalho tem %2.")
                                              .arg(l.campos.size())
                                              .arg(p.cabecalho.size()))};
        else
            e = debitos ? ImportaLinhaDebito(c, l, gravada, &r.erroBanco)
                        : ImportaLinhaPagamento(c, l, gravada, &r.erroBanco);
        r.conferidas = i + 1;
        if (e)
            r.erros << *e;
        else
            totais.soma(*gravada.declaracao, gravada.valor);
        if (r.erroBanco.isValid())
            break;
        // With 50 lines, the tenth reports 20 percent.
        progresso.avanca(100.0 * (i + 1) / p.linhas.size());
    }
    r.totais = totais.totais();
    if (r.erroBanco.isValid() || r.cancelado)
        return r;
    if (grava && r.erros.isEmpty()) {
        r.gravado = transacao.confirma();
        if (!r.gravado)
            r.erroBanco = banco.lastError();
    }
    return r;
}

QString TextoErroPlanilha(Mensageiro& mensagens, const ErroPlanilha& erro)
{
    const Aviso& a = erro.aviso;
    if (a.codigo.isEmpty())
        return a.literal;
    // One line: the catalogue's line breaks suit a box, not a list.
    return mensagens.Mensagem(a.codigo, a.estilo, a.argumentos, QStringLiteral("VP")).texto.simplified();
}
