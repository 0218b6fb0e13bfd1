/*
 * Puts the two compensation sheets, with DARF and without, into tabs of one window. While either
 * sheet is in editing, the tab bar is locked so that the user cannot switch to the other tab in
 * mid-edit.
 */
#include "FichaCompensacoes.h"

#include "AjudaContexto.h"
#include "CicloFicha.h"
#include "ContextosAjuda.h"
#include "FichaCompensacao.h"

#include <QCloseEvent>
#include <QTabBar>

FichaCompensacoes::FichaCompensacoes(const ContextoJanela& contexto)
    : QTabWidget(contexto.pai)
{
    setObjectName(QStringLiteral("Compensacoes"));
    setWindowTitle(QStringLiteral("Compensações"));
    AjudaContexto::define(this, ContextoAjuda::Compensacoes);
    for (const TipoCredito tipo : {TipoCredito::CompensacaoComDarf, TipoCredito::CompensacaoSemDarf}) {
        auto* ficha = new FichaCompensacao(contexto, tipo);
        addTab(ficha, tipo == TipoCredito::CompensacaoComDarf ? QStringLiteral("Co&mpensações")
                                                              : QStringLiteral("Ou&tras Compensações"));
        // Every state change of either sheet sets the whole tab bar, so leaving editing unlocks it
        // again.
        connect(ficha, &Ficha::estadoMudou, this,
                [this](const QString& estado) { tabBar()->setEnabled(!CicloFicha::EmEdicao(estado)); });
    }
}

void FichaCompensacoes::closeEvent(QCloseEvent* evento)
{
    // Each tab's sheet gets its own close call before the tab widget runs its own closeEvent.
    for (int i = 0; i < count(); ++i)
        widget(i)->close();
    QTabWidget::closeEvent(evento);
}
