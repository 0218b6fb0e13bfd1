#include "FichaDemonstrativo.h"

#include "Demonstrativo.h"
#include "EstadoPrograma.h"
#include "RegistroFichas.h"
#include "TituloFicha.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void linha(QGridLayout* grade, const QString& nome, const QString& legenda, Moeda valor, bool destaque = false)
{
    const int n = grade->rowCount();
    auto* rotulo = new QLabel(legenda);
    auto* numero = new QLabel(valor.formata());
    numero->setObjectName(nome);
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero->setFrameShape(QFrame::Panel);
    numero->setFrameShadow(QFrame::Sunken);
    numero->setMinimumWidth(180);
    if (destaque) {
        QFont f = rotulo->font();
        f.setBold(true);
        rotulo->setFont(f);
        numero->setFont(f);
    }
    grade->addWidget(rotulo, n, 0);
    grade->addWidget(numero, n, 1);
}

} // namespace

FichaDemonstrativo::FichaDemonstrativo(const ContextoJanela& contexto, bool cide)
    : QWidget(contexto.pai)
{
    setObjectName(cide ? QStringLiteral("frmDemSaldoPagarDebitoCIDE") : QStringLiteral("frmDemSaldoPagarDebito"));
    const QString nomeFicha = QStringLiteral("Demonstrativo do Saldo a Pagar do Débito");
    setWindowTitle(nomeFicha);
    const EstadoPrograma& estado = contexto.estado;
    const RegistroDebito& debito = estado.DebitoAtual;
    const Demonstrativo d = CalculaDemonstrativo(estado.BancoDados, estado.DeclaracaoAtual, debito, cide);

    const QString titulo = TituloFicha::MontaTituloFicha(estado, nomeFicha);
    auto* lblTituloForm = new QLabel(titulo, this);
    lblTituloForm->setObjectName(QStringLiteral("lblTituloForm"));
    lblTituloForm->setWordWrap(!cide && TituloFicha::TituloEmDuasLinhas(titulo));
    QFont fonte = lblTituloForm->font();
    fonte.setBold(true);
    lblTituloForm->setFont(fonte);

    auto* grade = new QGridLayout;
    linha(grade, QStringLiteral("lblDebitoApurado"), QStringLiteral("Débito Apurado"), d.totais.debito, true);
    grade->addWidget(new QLabel(QStringLiteral("Créditos Vinculados")), grade->rowCount(), 0);
    linha(grade, QStringLiteral("lblPagamento"),
          d.pagamentoSemValor ? QStringLiteral("(*) Pagamento") : QStringLiteral("- Pagamento"), d.totais.pagamentos);
    linha(grade, QStringLiteral("lblCompensacoes"),
          d.compensacaoSemValor ? QStringLiteral("(*) Compensações") : QStringLiteral("- Compensações"),
          d.totais.compensacaoComDarf);
    if (cide)
        linha(grade, QStringLiteral("lblDeducao"), QStringLiteral("- Dedução com DARF"), d.totais.deducao);
    // RET has no instalment: its suspension takes the line.
    if (cide || debito.GrupoTributo != QLatin1String("10"))
        linha(grade, QStringLiteral("lblParcelamento"), QStringLiteral("- Parcelamento "), d.totais.parcelamento);
    linha(grade, QStringLiteral("lblSuspensao"), QStringLiteral("- Suspensão"), d.totais.suspensao);
    linha(grade, QStringLiteral("lblSomaCreditos"), QStringLiteral("Soma dos Créditos Vinculados"), d.soma, true);
    linha(grade, QStringLiteral("lblSaldoPagar"), d.legendaSaldo, d.saldo, true);
    grade->setColumnStretch(2, 1);

    Mensageiro& mensagens = contexto.mensagens;
    const QString vp = QStringLiteral("VP");
    QString mensagem = mensagens.Mensagem(d.mensagem.codigo, d.mensagem.estilo, d.mensagem.argumentos, vp).texto;
    if (d.avisoSemValor)
        mensagem += QStringLiteral("\n\n") + mensagens.Mensagem(QStringLiteral("002640"), Estilo::Ok, {}, vp).texto;
    auto* lblMsgSaldoPagar = new QLabel(mensagem, this);
    lblMsgSaldoPagar->setObjectName(QStringLiteral("lblMsgSaldoPagar"));
    lblMsgSaldoPagar->setWordWrap(true);
    lblMsgSaldoPagar->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);
    layout->addLayout(grade);
    layout->addWidget(lblMsgSaldoPagar);
    layout->addStretch();
}
