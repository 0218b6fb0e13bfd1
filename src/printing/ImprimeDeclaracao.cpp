/*
 * Prints the chosen declarations into one document on a single ObjetoImpressora: each declaration
 * row is read, its data pages go out, then its debts (all of them by type, or the chosen ones by
 * id), then the end line. Every read goes through le, which reports a failed query with Falha, so
 * the run stops before EndDoc. One DocumentoDeclaracao carries the printer, the database, the
 * current declaration and its page number across all declarations.
 */
#include "ImprimeDeclaracao.h"

#include "DocumentoDeclaracao.h"
#include "ObjetoImpressora.h"
#include "PaginasDebito.h"
#include "SQL.h"
#include "SecoesDeclaracao.h"

#include <QSqlError>
#include <QVector>
#include <optional>

namespace {

// The type argument of the DEBITO query; debts of this type are read first.
const QString TipoMes = QStringLiteral("1");
const QString TipoTrimAnterior = QStringLiteral("2");

// The rows of a query; nothing when it failed, which ends the document.
std::optional<QVector<QSqlRecord>> le(ObjetoImpressora& Printer, QSqlQuery& q)
{
    // An inactive query means the run or prepare failed; Falha keeps the first error and makes
    // ImpressaoCancelada true from then on.
    if (!q.isActive()) {
        Printer.Falha({0, q.lastError().text()});
        return std::nullopt;
    }
    QVector<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    return linhas;
}

std::optional<QVector<QSqlRecord>> le(ObjetoImpressora& Printer, const QSqlDatabase& banco, const ConsultaSQL& c)
{
    QSqlQuery q = c.executa(banco);
    return le(Printer, q);
}

// Every debt of the declaration: those of the month, then those of the
// previous quarter. False when cancelled or failed.
bool imprimeTodosDebitos(DocumentoDeclaracao& doc, qint64 idDeclaracao)
{
    // One query per type, in this fixed order; if the first fails, the second is never run.
    for (const QString& tipo : {TipoMes, TipoTrimAnterior}) {
        const auto debitos = le(doc.Printer, doc.banco, MontaSQLTabela(QStringLiteral("DEBITO"), idDeclaracao, tipo));
        if (!debitos)
            return false;
        for (const QSqlRecord& debito : *debitos) {
            if (doc.Printer.ImpressaoCancelada())
                return false;
            ImprimeDebito(doc, debito);
        }
    }
    return true;
}

// The chosen debts in the order they were chosen; one that is gone is skipped.
bool imprimeDebitosEscolhidos(DocumentoDeclaracao& doc, qint64 idDeclaracao, const QList<qint64>& escolhidos)
{
    QSqlQuery q(doc.banco);
    if (!q.prepare(QStringLiteral("SELECT DEBITO.*, TRIBUTO_GRUPO.Co_Grupo_Tributo, TRIBUTO_GRUPO.No_Grupo_Tributo "
                                  "FROM DEBITO INNER JOIN TRIBUTO_GRUPO "
                                  "ON DEBITO.In_Grupo_Tributo = TRIBUTO_GRUPO.In_Grupo_Tributo "
                                  "WHERE DEBITO.Id_Debito = ? AND DEBITO.Id_Declaracao = ?"))) {
        doc.Printer.Falha({0, q.lastError().text()});
        return false;
    }
    // The same prepared query is bound and run once per id; the declaration id is bound too, so a
    // debt of another declaration yields no row and is skipped like a deleted one.
    for (const qint64 idDebito : escolhidos) {
        if (doc.Printer.ImpressaoCancelada())
            return false;
        q.addBindValue(idDebito);
        q.addBindValue(idDeclaracao);
        q.exec();
        const auto debito = le(doc.Printer, q);
        if (!debito)
            return false;
        if (!debito->isEmpty())
            ImprimeDebito(doc, debito->first());
    }
    return true;
}

void fimDeImpressao(ObjetoImpressora& Printer)
{
    Printer.FontBold = true;
    Printer.FontSize = 11;
    Printer.Print(QString());
    Printer.Print(QString());
    const QString fim = QStringLiteral(" *****  FIM  DE  IMPRESSÃO  *****");
    // Centres the line and shifts it 3 units right: with ScaleWidth 80 and a text 33 wide,
    // CurrentX is 23.5 + 3 = 26.5.
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(fim)) / 2 + 3;
    Printer.Print(fim);
}

} // namespace

bool ImprimeDeclaracao(ObjetoImpressora& Printer, const QSqlDatabase& banco, const SelecaoImpressao& selecao)
{
    Printer.FontName = QStringLiteral("Courier New");
    Printer.FontSize = 12;
    // One for the whole run, so the debt pages' look-ups are read once.
    DocumentoDeclaracao doc{.Printer = Printer, .banco = banco};
    // Only a declaration that was found clears this, so a missing first declaration leaves no
    // blank opening page.
    bool primeira = true;
    for (const qint64 idDeclaracao : selecao.DeclaracoesImpressao) {
        const auto linhas = le(Printer, banco, MontaSQLTabela(QStringLiteral("DECLARACAO"), idDeclaracao));
        if (!linhas)
            return false;
        if (linhas->isEmpty())
            continue;
        if (!primeira)
            Printer.NewPage();
        primeira = false;

        doc.declaracao = linhas->first();
        doc.NumeroPagina = 0;
        ImprimeDadosIniciais(doc);
        ImprimeDadosCadastrais(doc);
        ImprimeRepresentante(doc);
        ImprimeResponsavel(doc);
        const bool debitos = selecao.DeclaracaoCompleta
            ? imprimeTodosDebitos(doc, idDeclaracao)
            : imprimeDebitosEscolhidos(doc, idDeclaracao, selecao.DebitosImpressao);
        // Returning here skips EndDoc, so neither a failed nor a cancelled run hands over its
        // pages.
        if (!debitos || Printer.ImpressaoCancelada())
            return false;
        fimDeImpressao(Printer);
    }
    Printer.EndDoc();
    // A delivery failure stored by EndDoc makes the result false.
    return !Printer.erro();
}
