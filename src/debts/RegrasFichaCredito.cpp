/*
 * Rules for the credit sheets that never touch the database: captions, process-number widths and
 * masks, the CPF/CNPJ and revenue code prefilled on a new DARF row, and SQL fragments that format
 * stored columns in a grid. DigitosProcesso feeds MascaraProcesso. PreparaCPFCNPJCredito and
 * CPFCNPJPagamentoHabilitado share the two helpers that spot establishment groups and SCP
 * incorporations.
 */
#include "RegrasFichaCredito.h"

#include "CNPJDebito.h"

#include <QStringList>

namespace {

bool grupoComEstabelecimento(const QString& grupo)
{
    return grupo == QLatin1String("03") || grupo == QLatin1String("09");
}

bool incorporacaoSCP(const RegistroDebito& d)
{
    // In_Debito_SCP values 1 and 2 both count; any other value, or any group other than 10, does
    // not.
    return d.GrupoTributo == QLatin1String("10") && (d.DebitoSCP == 1 || d.DebitoSCP == 2);
}

} // namespace

QString LegendaTotalCredito(TipoCredito tipo, const QString& grupo, bool quota, Moeda total)
{
    QString inicio;
    // Only compensation without DARF in groups 06, 07 or 09 replaces this middle part. Example:
    // Pagamento with quota false gives "Total Pago do Débito:    " followed by total.formata().
    QString meio = quota ? QStringLiteral(" da Quota:    ") : QStringLiteral(" do Débito:    ");
    switch (tipo) {
    case TipoCredito::Pagamento:
        inicio = QStringLiteral("Total Pago");
        break;
    case TipoCredito::CompensacaoComDarf:
        inicio = QStringLiteral("Total Compensado");
        break;
    case TipoCredito::CompensacaoSemDarf:
        inicio = QStringLiteral("Total Compensado");
        if (QStringList{"06", "07", "09"}.contains(grupo))
            meio = quota ? QStringLiteral("/Deduzido da Quota:    ") : QStringLiteral("/Deduzido do Débito:    ");
        break;
    case TipoCredito::Suspensao:
        inicio = QStringLiteral("Total Suspenso");
        break;
    case TipoCredito::Deducao:
        inicio = QStringLiteral("Total Deduzido");
        break;
    case TipoCredito::Parcelamento:
        // Instalments have no total caption, so an empty string is returned before any formatting.
        return {};
    }
    return inicio + meio + total.formata();
}

int DigitosProcesso(TipoCredito folha, const QString& tipoProcesso, const QString& numeroGuardado, bool navegando)
{
    const qsizetype guardado = numeroGuardado.trimmed().size();
    // While browsing, a stored number of a known width keeps that width: 17 characters after
    // trimming gives 17. Any other stored length, empty included, falls through to the typing
    // rules.
    if (navegando && QList<qsizetype>{17, 20, 21, 23, 24}.contains(guardado))
        return static_cast<int>(guardado);
    if (folha == TipoCredito::Suspensao)
        return 20;
    // On the instalment sheet, type 5 gives 23 digits and every other type gives 17.
    if (folha == TipoCredito::Parcelamento)
        return tipoProcesso == QLatin1String("5") ? 23 : 17;
    if (tipoProcesso == QLatin1String("1") || tipoProcesso == QLatin1String("5"))
        return 21;
    if (tipoProcesso == QLatin1String("3") || tipoProcesso == QLatin1String("4"))
        return 24;
    return 20;
}

QString MascaraProcesso(int digitos)
{
    switch (digitos) {
    case 17:
        return QStringLiteral("99999.999999/9999-99");
    case 21:
        return QStringLiteral("9999999.99999999/9999-99");
    case 23:
        return QStringLiteral("999999999.999999999999-99");
    case 24:
        return QStringLiteral("99999.99999.999999.9.9.99-9999");
    default:
        return QStringLiteral("9999999-99.9999.9.99.9999");
    }
}

bool OrigemComProcesso(const QString& origem)
{
    return QStringList{"02", "03", "04", "05", "06", "07", "10"}.contains(origem);
}

CPFCNPJDarf PreparaCPFCNPJCredito(TipoCredito folha, const RegistroDeclaracao& declaracao,
                                  const RegistroDebito& debito)
{
    // The establishment CNPJ is the declaration's first eight characters followed by the debt's
    // trimmed suffix.
    const QString raiz = declaracao.CNPJ.left(8);
    const QString estabelecimento = raiz + debito.CNPJEstabelecimento.trimmed();
    if (folha == TipoCredito::Deducao) {
        // Deductions stay editable. Outside groups 03 and 09 they start with the declaration CNPJ;
        // inside those groups they start with the establishment CNPJ, or empty for code 933101.
        if (!grupoComEstabelecimento(debito.GrupoTributo))
            return {declaracao.CNPJ, true};
        return {debito.CoReceita == QLatin1String("933101") ? QString() : estabelecimento, true};
    }
    if (grupoComEstabelecimento(debito.GrupoTributo))
        return {estabelecimento, false};
    // Other sheets lock the field for establishment debts and for SCP incorporations whose trimmed
    // CNPJ is present, completed with CNPJCompleto.
    if (incorporacaoSCP(debito) && !debito.CNPJIncorporacaoAparado.isEmpty())
        return {CNPJCompleto(declaracao.CNPJ, debito.CNPJIncorporacaoAparado), false};
    return {declaracao.CNPJ, true};
}

bool CPFCNPJPagamentoHabilitado(const RegistroDebito& debito)
{
    return !grupoComEstabelecimento(debito.GrupoTributo) && !incorporacaoSCP(debito);
}

QString CodigoReceitaCredito(TipoCredito folha, const RegistroDebito& debito)
{
    // Deductions take 8741 for debt code 874101 and 9438 for any other code; other sheets take the
    // first four characters, so 123456 gives 1234.
    if (folha == TipoCredito::Deducao)
        return debito.CoReceita == QLatin1String("874101") ? QStringLiteral("8741") : QStringLiteral("9438");
    return debito.CoReceita.left(4);
}

QString DataInvertida(const QString& data)
{
    const QString d = data.trimmed();
    if (d.size() != 8)
        return {};
    // DDMMAAAA becomes AAAAMMDD: 31012024 gives 20240131.
    return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
}

QString ExpressaoData(const QString& coluna)
{
    // coluna is pasted into the SQL as written. 31012024 shows as 31/01/2024, and values that are
    // not 8 characters long pass through unchanged.
    return QStringLiteral("CASE WHEN length(%1) = 8 THEN substr(%1, 1, 2) || '/' || substr(%1, 3, 2) || '/' || "
                          "substr(%1, 5, 4) ELSE %1 END")
        .arg(coluna);
}

QString ExpressaoCPFCNPJ(const QString& coluna)
{
    // 14 characters take the CNPJ mask (12345678901234 as 12.345.678/9012-34) and 11 take the CPF
    // mask (12345678901 as 123.456.789-01); other lengths pass through unchanged.
    return QStringLiteral("CASE length(%1) WHEN 14 THEN substr(%1, 1, 2) || '.' || substr(%1, 3, 3) || '.' || "
                          "substr(%1, 6, 3) || '/' || substr(%1, 9, 4) || '-' || substr(%1, 13, 2) "
                          "WHEN 11 THEN substr(%1, 1, 3) || '.' || substr(%1, 4, 3) || '.' || substr(%1, 7, 3) || "
                          "'-' || substr(%1, 10, 2) ELSE %1 END")
        .arg(coluna);
}
