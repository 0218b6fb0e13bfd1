#include "PaginasDebito.h"

#include "BlocoCredito.h"
#include "CreditosImpressos.h"
#include "Primitivas.h"
#include "ResumoDebito.h"
#include "ValorDebitoImpresso.h"

// Prints one debt as a fixed sequence of blocks through a FolhaDebito. The document's
// LeiturasImpressao is created on the first debt and reused by every later one.
void ImprimeDebito(DocumentoDeclaracao& doc, const QSqlRecord& debito)
{
    if (doc.Printer.ImpressaoCancelada())
        return;
    if (!doc.leituras)
        doc.leituras = std::make_shared<LeiturasImpressao>(doc.banco);
    FolhaDebito f{doc, debito, *doc.leituras};
    const qint64 id = debito.value(QStringLiteral("Id_Debito")).toLongLong();
    // Debts of group "10" get no installment block.
    const bool comParcelamento = f.campo(QStringLiteral("In_Grupo_Tributo")) != QLatin1String("10");

    ImprimeResumoDebito(f);
    ImprimeValorDebito(f);
    ImprimePagamentos(f, id);
    ImprimeCompensacoesComDarf(f, id);
    if (f.campo(QStringLiteral("In_Tipo")) == QLatin1String("1")) {
        ImprimeDeducoes(f, id);
        ImprimeOutrasCompensacoes(f, id);
        if (comParcelamento)
            ImprimeParcelamento(f, id);
        ImprimeSuspensoes(f, id);
        return;
    }
    ImprimeOutrasCompensacoes(f, id);
    ImprimeSuspensoes(f, id);
    const auto quotas = LinhasBloco(f, QStringLiteral("QUOTA"), id);
    // A failed QUOTA read stops here, before the installment block and the final line end.
    if (!quotas)
        return;
    for (const QSqlRecord& quota : *quotas) {
        ImprimeQuotaPagamentos(f, quota);
        ImprimeQuotaCompensacoesComDarf(f, quota);
        ImprimeQuotaOutrasCompensacoes(f, quota);
    }
    if (comParcelamento)
        ImprimeParcelamento(f, id);
    // Ends the current line and returns to column 0.
    SaltaLinha(doc.Printer, 0, 0);
}
