/*
 * Builds the notice shown instead of a sheet, which AvisoDoTipo chooses from the kind, the current
 * debt's quota balance and whether the sheet level is NivelDebitoMes. The notice's literal text is
 * shown when it has no code. Otherwise the catalogue message is shown, with the deadline month as
 * its only argument when comMesPrazo is set.
 */
#include "frmJanela_Impeditiva.h"

#include "AjudaContexto.h"
#include "AvisoImpeditivo.h"
#include "EstadoPrograma.h"
#include "RegistroFichas.h"
#include "RetornaDados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace {
// AvisoDoTipo's third argument is true only when estado.tela.NivelFicha equals this value.
constexpr int NivelDebitoMes = 1;
constexpr int TamanhoIcone = 48;
}

frmJanela_Impeditiva::frmJanela_Impeditiva(const ContextoJanela& contexto, int tipo)
    : QWidget(contexto.pai)
    , m_lblTexto(new QLabel(this))
{
    setObjectName(QStringLiteral("frmJanela_Impeditiva"));
    EstadoPrograma& estado = contexto.estado;
    const AvisoImpeditivo aviso = AvisoDoTipo(tipo, estado.DebitoAtual.SaldoQuotas,
                                              estado.tela.NivelFicha == NivelDebitoMes);
    QStringList argumentos;
    if (aviso.comMesPrazo)
        argumentos << RetornaMesPrazo(estado.BancoDados, estado.DeclaracaoAtual.Mofg);
    m_lblTexto->setText(aviso.codigo.isEmpty()
                            ? aviso.texto
                            : contexto.mensagens.Mensagem(aviso.codigo, 0, argumentos, QStringLiteral("VP")).texto);
    m_lblTexto->setWordWrap(true);
    m_lblTexto->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Focus lets the keyboard reach the text, which keyboard selection needs, so the notice can be
    // selected and copied.
    m_lblTexto->setFocusPolicy(Qt::StrongFocus);
    AjudaContexto::define(this, aviso.contextoAjuda);

    auto* icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(TamanhoIcone));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    layout->addWidget(icone, 0, Qt::AlignTop);
    layout->addWidget(m_lblTexto, 1, Qt::AlignTop);
    setWindowTitle(QStringLiteral("TAVO Mensal 3.6"));
}

QString frmJanela_Impeditiva::texto() const
{
    return m_lblTexto->text();
}
