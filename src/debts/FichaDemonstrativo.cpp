/*
 * Shows a read-only breakdown of the current debt's balance to pay. The constructor computes a
 * Demonstrativo once from the declaration and debt and lays out one labelled line per total with
 * the PartesDemonstrativo helpers. It ends with a box holding the message the calculation chose,
 * plus the missing-value note when asked for. The cide flag sets the object name, adds the DARF
 * deduction line, keeps the instalment line and is passed negated to Titulo.
 */
#include "FichaDemonstrativo.h"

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

FichaDemonstrativo::FichaDemonstrativo(const ContextoJanela& contexto, bool cide)
    : QWidget(contexto.pai)
{
    setObjectName(cide ? QStringLiteral("frmDemSaldoPagarDebitoCIDE") : QStringLiteral("frmDemSaldoPagarDebito"));
    const QString nomeFicha = QStringLiteral("Demonstrativo do Saldo a Pagar do Débito");
    setWindowTitle(nomeFicha);
    AjudaContexto::define(this, ContextoAjuda::DemonstrativoSaldoPagar);
    const EstadoPrograma& estado = contexto.estado;
    const RegistroDebito& debito = estado.DebitoAtual;
    // Computed only at opening: later changes to the debt are not reflected until the sheet is
    // rebuilt.
    const Demonstrativo d = CalculaDemonstrativo(estado.BancoDados, estado.DeclaracaoAtual, debito, cide);

    auto* grade = new QGridLayout;
    Linha(grade, QStringLiteral("lblDebitoApurado"), QStringLiteral("Débito Apurado"), d.totais.debito, true);
    Secao(grade, QStringLiteral("Créditos Vinculados"));
    // "(*)" marks a line whose credits lack a value; the note 002640 added below explains the
    // mark.
    Linha(grade, QStringLiteral("lblPagamento"),
          d.pagamentoSemValor ? QStringLiteral("(*) Pagamento") : QStringLiteral("- Pagamento"), d.totais.pagamentos);
    Linha(grade, QStringLiteral("lblCompensacoes"),
          d.compensacaoSemValor ? QStringLiteral("(*) Compensações") : QStringLiteral("- Compensações"),
          d.totais.compensacaoComDarf);
    if (cide)
        Linha(grade, QStringLiteral("lblDeducao"), QStringLiteral("- Dedução com DARF"), d.totais.deducao);
    // RET has no instalment: its suspension takes the line.
    if (cide || debito.GrupoTributo != QLatin1String("10"))
        Linha(grade, QStringLiteral("lblParcelamento"), QStringLiteral("- Parcelamento "), d.totais.parcelamento);
    Linha(grade, QStringLiteral("lblSuspensao"), QStringLiteral("- Suspensão"), d.totais.suspensao);
    Linha(grade, QStringLiteral("lblSomaCreditos"), QStringLiteral("Soma dos Créditos Vinculados"), d.soma, true);
    // The final line's caption comes from the calculation, as does its message.
    Linha(grade, QStringLiteral("lblSaldoPagar"), d.legendaSaldo, d.saldo, true);
    // Only column 2 stretches, so captions and values keep their natural width.
    grade->setColumnStretch(2, 1);

    Mensageiro& mensagens = contexto.mensagens;
    const QString vp = QStringLiteral("VP");
    // Code, style and arguments of the message are chosen by CalculaDemonstrativo; only the text
    // is used.
    QString mensagem = mensagens.Mensagem(d.mensagem.codigo, d.mensagem.estilo, d.mensagem.argumentos, vp).texto;
    if (d.avisoSemValor)
        mensagem += QStringLiteral("\n\n") + mensagens.Mensagem(QStringLiteral("002640"), Estilo::Ok, {}, vp).texto;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titulo(estado, nomeFicha, !cide, this));
    layout->addLayout(grade);
    layout->addWidget(Quadro(QStringLiteral("lblMsgSaldoPagar"), mensagem, this));
    layout->addStretch();
}
