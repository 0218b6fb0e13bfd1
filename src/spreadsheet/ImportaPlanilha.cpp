#include "ImportaPlanilha.h"

#include "LinhasPlanilha.h"
#include "Mensagens.h"
#include "Transacao.h"

namespace {

void soma(QVector<TotalDeclaracao>& totais, const QString& cnpj, const QString& mes, Moeda valor)
{
    for (TotalDeclaracao& t : totais)
        if (t.cnpj == cnpj && t.mes == mes) {
            ++t.linhas;
            t.valor += valor;
            return;
        }
    totais << TotalDeclaracao{cnpj, mes, 1, valor};
}

} // namespace

ResultadoPlanilha ImportaPlanilha(const QSqlDatabase& banco, const Planilha& p, bool grava, Progresso& progresso)
{
    ResultadoPlanilha r;
    r.erros = p.erros;
    if (!r.erros.isEmpty() || p.layout == LayoutPlanilha::Desconhecido)
        return r;
    const bool debitos = p.layout == LayoutPlanilha::Debitos;
    const QString colunaValor = debitos ? QStringLiteral("valor") : QStringLiteral("valor_pago");

    Transacao transacao(banco);
    DeclaracoesPlanilha declaracoes(banco);
    ContextoLinha c{banco, p, declaracoes};
    for (int i = 0; i < p.linhas.size(); ++i) {
        if (progresso.cancelado()) {
            r.cancelado = true;
            return r;
        }
        const LinhaPlanilha& l = p.linhas.at(i);
        const std::optional<ErroPlanilha> e =
            debitos ? ImportaLinhaDebito(c, l, &r.erroBanco) : ImportaLinhaPagamento(c, l, &r.erroBanco);
        if (e)
            r.erros << *e;
        else
            soma(r.totais, Digitos(p.campo(l, "cnpj")), p.campo(l, "mes"),
                 p.valor(p.campo(l, colunaValor)).value_or(Moeda()));
        if (r.erroBanco.isValid())
            return r;
        progresso.avanca(100.0 * (i + 1) / p.linhas.size());
    }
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
    return mensagens.Mensagem(a.codigo, a.estilo, a.argumentos, QStringLiteral("VP")).texto;
}
