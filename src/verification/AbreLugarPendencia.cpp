#include "AbreLugarPendencia.h"

#include "DestinoPendencia.h"
#include "EstadoPrograma.h"
#include "Ficha.h"
#include "ListaPendencias.h"
#include "MDITavo.h"
#include "PainelNavegacao.h"
#include "RegistroFichas.h"
#include "frmJanela_Impeditiva.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace {

// Shows the destination's page and grid row on the sheet just opened.
void posicionaFicha(QWidget* janela, const DestinoPendencia& destino)
{
    QWidget* pagina = janela;
    if (auto* paginas = qobject_cast<QTabWidget*>(janela)) {
        for (int i = 0; i < paginas->count(); ++i)
            if (!destino.pagina.isEmpty() && paginas->widget(i)->objectName() == destino.pagina)
                paginas->setCurrentIndex(i);
        pagina = paginas->currentWidget();
    }
    auto* ficha = qobject_cast<Ficha*>(pagina);
    if (!ficha && pagina)
        ficha = pagina->findChild<Ficha*>();
    // The row's column is the key of the sheet it lies on.
    if (ficha && !destino.colunaLinha.isEmpty())
        ficha->mostraLinhaDoId(destino.chaveLinha);
}

// The sheet the tree opened in the document area; a blocking window in its
// place, or nothing at all, is no sheet.
QWidget* fichaAberta(const MDITavo& principal)
{
    QMdiSubWindow* frente = principal.area()->activeSubWindow();
    QWidget* janela = frente ? frente->widget() : nullptr;
    return janela && !qobject_cast<frmJanela_Impeditiva*>(janela) ? janela : nullptr;
}

} // namespace

bool AbreLugarPendencia(const ContextoJanela& c, const LinhaPendencia& linha)
{
    auto* principal = qobject_cast<MDITavo*>(c.pai);
    if (!principal)
        return false;
    EstadoPrograma& estado = c.estado;
    const DestinoPendencia destino = LocalizaPendencia(estado.BancoDados, estado.DeclaracaoAtual.IdDeclaracao, linha);
    if (!destino.existe) {
        c.mensagens.MensagemLiteral(TextoLugarInexistente, Estilo::Informacao);
        return false;
    }
    const RegistroDebito debito = estado.DebitoAtual;
    const RegistroQuota quota = estado.QuotaAtual;
    TornaDestinoCorrente(estado, destino);
    PainelNavegacao* painel = principal->painel();
    if (painel->AbreFicha(destino.pasta, destino.grupo, destino.ficha)) {
        if (QWidget* ficha = fichaAberta(*principal)) {
            posicionaFicha(ficha, destino);
            if (destino.idQuota != 0)
                painel->RotuloQuotaCorrente(estado.QuotaAtual.NuQuota, Navegacao::TextoGrupoTrimAnterior(destino.grupo));
            return true;
        }
        // The blocking window says why the sheet did not open; the current debt stays.
        estado.DebitoAtual = debito;
        estado.QuotaAtual = quota;
        if (!destino.grupo.isEmpty()) {
            const bool trimAnterior = destino.pasta == Navegacao::PastaTrimAnterior;
            const bool doGrupo = debito.IdDebito != 0 && debito.GrupoTributo == destino.grupo
                && (debito.Tipo == QLatin1String("2")) == trimAnterior;
            painel->RotuloDebitoCorrente(destino.grupo,
                                         doGrupo ? Navegacao::RotuloDebito(debito, trimAnterior)
                                                 : Navegacao::TextoDebitoCorrente,
                                         trimAnterior);
        }
        return false;
    }
    estado.DebitoAtual = debito;
    estado.QuotaAtual = quota;
    c.mensagens.MensagemLiteral(TextoLugarInexistente, Estilo::Informacao);
    return false;
}
