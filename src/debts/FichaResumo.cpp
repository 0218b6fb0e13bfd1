/*
 * Shows a read-only summary, per tax group, of the declaration's debts, linked credits, balance to
 * pay and balance in quotas. Mode 2 gives the previous-quarter version, which lists only groups
 * with quotas and uses other headers. The constructor computes a Resumo once, writes it to the
 * WResumo work table and fills a model with one row per group plus a bold TOTAL row. When any
 * group is marked, a note below the grid explains the "*".
 */
#include "FichaResumo.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "MotivosGravacao.h"
#include "RegistroFichas.h"
#include "Resumo.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Values are right-aligned and every cell is read-only.
QStandardItem* celula(const QString& texto, bool valor, bool negrito = false)
{
    auto* item = new QStandardItem(texto);
    item->setEditable(false);
    if (valor)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (negrito) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

QList<QStandardItem*> linhaGrupo(const LinhaResumo& l)
{
    // The quota column is blank for groups without quota balances.
    const QString quotas = Resumo::temSaldoQuotas(l.grupo) ? l.saldoQuotas.formata() : QString();
    // A "*" before the name marks a group whose linked credits exceed a debt, as the note below
    // explains; unmarked groups get a space so the names stay aligned.
    return {celula((l.marcado ? QStringLiteral("*") : QStringLiteral(" ")) + ' ' + l.nome, false),
            celula(l.debitos.formata(), true), celula(l.creditos.formata(), true), celula(l.saldo.formata(), true),
            celula(quotas, true)};
}

} // namespace

FichaResumo::FichaResumo(const ContextoJanela& contexto, int modo)
    : QWidget(contexto.pai)
{
    setObjectName(QStringLiteral("frmResumo"));
    const EstadoPrograma& estado = contexto.estado;
    const Resumo r = CalculaResumo(estado.BancoDados, estado.DeclaracaoAtual.IdDeclaracao, modo);
    // The summary is shown even when its work table could not be written.
    GravaRepetindo(contexto.mensagens, [&](QSqlError* erro) { return GravaWResumo(estado.BancoDados, r, erro); });

    const QString titulo = modo == 2 ? QStringLiteral("Resumo dos Débitos/Créditos do Trimestre Anterior")
                                     : QStringLiteral("Resumo dos Débitos/Créditos");
    setWindowTitle(titulo);
    AjudaContexto::define(this, ContextoAjuda::PastaResumo);
    auto* lblTituloForm = new QLabel(titulo, this);
    lblTituloForm->setObjectName(QStringLiteral("lblTituloForm"));
    QFont fonte = lblTituloForm->font();
    fonte.setBold(true);
    lblTituloForm->setFont(fonte);

    auto* modelo = new QStandardItemModel(this);
    modelo->setHorizontalHeaderLabels(
        modo == 2 ? QStringList{"Grupo de Tributo", "Débitos Apurados", "Créditos Vinculados aos Débitos",
                                "Créditos Vinculados às Quotas", "Saldo a Pagar"}
                  : QStringList{"Grupo de Tributo", "Débitos Apurados", "Créditos Vinculados", "Saldo a Pagar",
                                "Saldo a Pagar em Quotas"});
    for (const LinhaResumo& l : r.linhas)
        if (modo != 2 || Resumo::temSaldoQuotas(l.grupo))
            modelo->appendRow(linhaGrupo(l));
    // The TOTAL row is appended even when no group row was.
    modelo->appendRow({celula(QStringLiteral("TOTAL"), false, true), celula(r.totalDebitos.formata(), true, true),
                       celula(r.totalCreditos.formata(), true, true), celula(r.totalSaldo.formata(), true, true),
                       celula(r.totalSaldoQuotas.formata(), true, true)});

    auto* TDBGResumo = new QTableView(this);
    TDBGResumo->setObjectName(QStringLiteral("TDBGResumo"));
    TDBGResumo->setModel(modelo);
    TDBGResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGResumo->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGResumo->verticalHeader()->hide();
    // The group column fits its names and the value columns share the rest of the width.
    TDBGResumo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c < modelo->columnCount(); ++c)
        TDBGResumo->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);

    auto* lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    // The note appears only when some group row is marked.
    if (r.algumMarcado())
        lblMensagem->setText(QStringLiteral("( * ) Há um ou mais débitos") +
                             QStringLiteral(" cuja soma dos créditos vinculados excede o valor do ") + '\n' +
                             QStringLiteral("        débito. Acione a verificação de pendências para identificá-los."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);
    layout->addWidget(TDBGResumo, 1);
    layout->addWidget(lblMensagem);
    // Focusing the sheet focuses the grid.
    setFocusProxy(TDBGResumo);
}
