/*
 * Provides the shared printing frame for a debt sheet's credit blocks. LinhasBloco reads a block's
 * rows, and ImprimeBloco lays out the title and then each row, testing for a page break before the
 * title and before every row. The Linha helpers print a single line at the text column, after a
 * small step, through the sheet's printer. Each block's rows are printed by a function passed in
 * by the caller.
 */
#include "BlocoCredito.h"

#include "Primitivas.h"

namespace {
constexpr int MargemDireita = 5;
constexpr double PassoLinha = 0.15;
constexpr double EntreLinhas = 0.35;
} // namespace

std::optional<QVector<QSqlRecord>> LinhasBloco(FolhaDebito& f, const QString& tabela, qint64 dono)
{
    // A cancelled printout returns no rows without querying, so callers print nothing more.
    if (f.Printer().ImpressaoCancelada())
        return std::nullopt;
    auto linhas = f.leituras.linhas(tabela, dono);
    // A failed read reports code 0 with the reader's error to the printer. The empty optional is
    // still returned, so the block is skipped.
    if (!linhas)
        f.Printer().Falha({0, f.leituras.erro()});
    return linhas;
}

void ImprimeTituloBloco(FolhaDebito& f, const Titulo& titulo)
{
    ObjetoImpressora& Printer = f.Printer();
    Fonte(Printer, 10, true);
    SaltaLinha(Printer, 0.25, ColunaTexto);
    if (titulo.total.isEmpty()) {
        Printer.Print(titulo.texto);
    } else {
        Printer.Print(titulo.texto, true);
        AjustaDireita(Printer, titulo.total, MargemDireita);
    }
    Regua(Printer);
    LinhaEmBranco(f.doc);
}

void ImprimeBloco(FolhaDebito& f, const BlocoCredito& bloco, const QVector<QSqlRecord>& linhas,
                  const std::function<void(const QSqlRecord&)>& imprimeLinha)
{
    ObjetoImpressora& Printer = f.Printer();
    // A block that starts its own page skips the title break test altogether.
    if (bloco.novaPagina)
        ContinuaDebito(f);
    else if (bloco.antesDoTitulo && bloco.totalNaoZero)
        QuebraPagina(f, bloco.antesDoTitulo->h, bloco.antesDoTitulo->L);
    ImprimeTituloBloco(f, bloco.titulo);
    for (const QSqlRecord& linha : linhas) {
        // Cancellation is checked before each row, so a block can stop partway through.
        if (Printer.ImpressaoCancelada())
            return;
        Fonte(Printer, 9, false);
        // When the test breaks the page, the repeated title is printed at the top of the new page
        // before the row. The font is set again afterwards because the title switches to 10 point
        // bold.
        if (bloco.antesDaLinha && QuebraPagina(f, bloco.antesDaLinha->h, bloco.antesDaLinha->L))
            ImprimeTituloBloco(f, bloco.tituloRepetido);
        Fonte(Printer, 9, false);
        imprimeLinha(linha);
        LinhaEmBranco(f.doc);
        // Each row is followed by a fixed extra vertical gap, on top of the empty line counted
        // above.
        Printer.CurrentY += EntreLinhas;
    }
}

void LinhaCredito(FolhaDebito& f, const QString& texto)
{
    SaltaLinha(f.Printer(), PassoLinha, ColunaTexto);
    f.Printer().Print(texto);
    // Only this helper counts its line itself. LinhaComDireita leaves any counting to
    // ValorDireita.
    ++f.doc.LinhasPagina;
}

void LinhaComDireita(FolhaDebito& f, const QString& texto, const QString& direita)
{
    SaltaLinha(f.Printer(), PassoLinha, ColunaTexto);
    f.Printer().Print(texto, true);
    ValorDireita(f.doc, direita);
}

void LinhaValor(FolhaDebito& f, const QString& rotulo, Moeda valor)
{
    LinhaComDireita(f, rotulo, valor.formata());
}
