/*
 * Shows a read-only breakdown of the current previous-quarter debt. It covers the credits linked
 * to the debt, the quota balance and its quotas' credits, and the debt's balance.
 * Tipo::SaldoAPagar adds the instalment and the balance to pay, drops the "(*)" marks and always
 * shows message 001960 with that balance. The other type shows the 002640 note only when some
 * credit lacks a value. The constructor computes everything once from the current debt's id.
 */
#include "FichaDemonstrativoTrimAnterior.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "Demonstrativo.h"
#include "EstadoPrograma.h"
#include "PartesDemonstrativo.h"
#include "RegistroFichas.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PartesDemonstrativo;

namespace {

// Picks the "(*)" caption when the line is flagged; the UTF-8 literals keep their accented
// letters.
QString legenda(bool semValor, const char* comAviso, const char* semAviso)
{
    return QString::fromUtf8(semValor ? comAviso : semAviso);
}

} // namespace

FichaDemonstrativoTrimAnterior::FichaDemonstrativoTrimAnterior(const ContextoJanela& contexto, Tipo tipo)
    : QWidget(contexto.pai)
{
    const bool saldoAPagar = tipo == Tipo::SaldoAPagar;
    setObjectName(saldoAPagar ? QStringLiteral("frmDemSaldoPagarDebitoTA") : QStringLiteral("frmDemSaldoDebitoTA"));
    const QString nomeFicha = saldoAPagar ? QStringLiteral("Demonstrativo do Saldo a Pagar do Débito")
                                          : QStringLiteral("Demonstrativo do Saldo do Débito");
    setWindowTitle(nomeFicha);
    AjudaContexto::define(this, saldoAPagar ? ContextoAjuda::DemonstrativoSaldoPagarTrimAnterior
                                            : ContextoAjuda::DemonstrativoSaldoTrimAnterior);
    const EstadoPrograma& estado = contexto.estado;
    // Only the debt's id is passed; the calculation reads the rest itself.
    const DemonstrativoTrimAnterior d = CalculaDemonstrativoTrimAnterior(estado.BancoDados, estado.DebitoAtual.IdDebito);
    // The balance to pay shows no notice of credits without a value.
    const bool avisos = !saldoAPagar;

    auto* grade = new QGridLayout;
    Linha(grade, QStringLiteral("lblDebitoApurado"), QStringLiteral("Débito Apurado no Trimestre Anterior"),
          d.totais.debito, true);
    Secao(grade, QStringLiteral("Créditos Vinculados ao Débito"));
    Linha(grade, QStringLiteral("lblPagamento"),
          legenda(avisos && d.pagamentoSemValor, "(*) Pagamento com DARF", "- Pagamento"), d.totais.pagamentos);
    Linha(grade, QStringLiteral("lblSuspensao"), QStringLiteral("- Suspensão"), d.totais.suspensao);
    Linha(grade, QStringLiteral("lblCompensacoes"),
          legenda(avisos && d.compensacaoSemValor, "(*) Compensação de Pagamento Indevido ou a Maior",
                  "- Compensações"),
          d.totais.compensacaoComDarf);
    Linha(grade, QStringLiteral("lblSomaCreditos"), QStringLiteral("Soma dos Créditos Vinculados ao Débito"),
          d.debito.creditos, true);
    Linha(grade, QStringLiteral("lblSaldoQuotas"), QStringLiteral("Saldo a Pagar do Débito em Quotas"), d.debito.saldo,
          true);
    // Shown without the bold total style, since it is a count.
    Linha(grade, QStringLiteral("lblQuantidadeQuotas"), QStringLiteral("Quantidade de Quotas"), d.quantidadeQuotas);
    Secao(grade, QStringLiteral("Créditos Vinculados às Quotas"));
    Linha(grade, QStringLiteral("lblPagamentoQuotas"),
          legenda(avisos && d.pagamentoQuotaSemValor, "(*) Pagamento", "- Pagamento"), d.pagamentoQuotas);
    Linha(grade, QStringLiteral("lblCompensacoesQuotas"),
          legenda(avisos && d.compensacaoQuotaSemValor, "(*) Compensações", "- Compensações"), d.compensacaoQuotas);
    Linha(grade, QStringLiteral("lblSomaQuotas"), QStringLiteral("Soma dos Créditos Vinculados às Quotas"),
          d.somaQuotas, true);
    Linha(grade, QStringLiteral("lblSaldoDebito"), QStringLiteral("Saldo do Débito"), d.saldoDebito, true);
    // Only the balance-to-pay type shows the instalment and the final balance after it.
    if (saldoAPagar) {
        Linha(grade, QStringLiteral("lblParcelamento"), QStringLiteral("Valor Parcelado do Débito"),
              d.totais.parcelamento);
        Linha(grade, QStringLiteral("lblSaldoPagar"), QStringLiteral("Saldo a Pagar do Débito"), d.saldoAPagar, true);
    }
    grade->setColumnStretch(2, 1);

    Mensageiro& mensagens = contexto.mensagens;
    const QString vp = QStringLiteral("VP");
    QString mensagem;
    // The balance to pay is passed formatted as the message's only argument. If neither branch
    // applies, the text stays empty and the box is hidden below.
    if (saldoAPagar)
        mensagem = mensagens.Mensagem(QStringLiteral("001960"), Estilo::Ok, {d.saldoAPagar.formata()}, vp).texto;
    else if (d.avisoSemValor)
        mensagem = mensagens.Mensagem(QStringLiteral("002640"), Estilo::Ok, {}, vp).texto;
    auto* quadro = Quadro(QStringLiteral("lblMsgSaldoPagar"), mensagem, this);
    quadro->setVisible(!mensagem.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titulo(estado, nomeFicha, true, this));
    layout->addLayout(grade);
    layout->addWidget(quadro);
    layout->addStretch();
}
