/*
 * Writes R01 from the declaration's joined row, with each field shaped to its width by Numero,
 * SimNao or FormataCampoORX. Nothing is checked while fields are added: GravaRegistro refuses the
 * record afterwards if the assembly reports an error or a character without a byte. The start
 * period is the only field taken from the loaded RegistroDeclaracao instead of the row.
 */
#include "DadosIniciais.h"

#include "CampoRegistro.h"
#include "CamposFixos.h"
#include "ValoresRegistro.h"

namespace {

TextoRegistro NumeroSemSinal(const QVariant& valor, int largura)
{
    return Numero(ValorSemSinal(valor.toString()), largura);
}

} // namespace

bool R01_Gravar_DadosIniciais(GravadorEntrega& gravador, const DeclaracaoEntrega& declaracao,
                              const FichaLayout& ficha01)
{
    const QSqlRecord& d = declaracao.linha;
    const auto coluna = [&d](const char* nome) { return d.value(QLatin1String(nome)); };
    MontagemRegistro r(QStringLiteral("R01"));
    r.campo(QStringLiteral("tipo"), QStringLiteral("R01"));
    r.campo(QStringLiteral("Nu_CNPJ"), Numero(coluna("Nu_CNPJ"), 14));
    r.campo(QStringLiteral("In_mofg"), Numero(coluna("In_mofg"), 6));
    r.campo(QStringLiteral("In_Situacao_Especial"), Numero(coluna("In_Situacao_Especial"), 1));
    r.campo(QStringLiteral("Da_Evento"), NumeroSemSinal(coluna("Da_Evento"), 8));
    r.campo(QStringLiteral("Da_Periodo_Inicial"), Numero(declaracao.registro.PeriodoInicial, 4));
    r.campo(QStringLiteral("Da_Periodo_Final"), Numero(coluna("Da_Periodo_Final"), 4));
    r.campo(QStringLiteral("In_Retificadora"), SimNao(coluna("In_Retificadora")));
    r.campo(QStringLiteral("Nu_Retificada"), FormataCampoORX(21, 12, {}, coluna("Nu_Retificada"), {}));
    r.campo(QStringLiteral("In_Forma_Tributacao"), NumeroSemSinal(coluna("In_Forma_Tributacao"), 1));
    r.campo(QStringLiteral("In_Qualificacao"), NumeroSemSinal(coluna("In_Qualificacao"), 2));
    for (const char* nome : {"In_Balanco_Suspensao", "In_PJ_SCP", "In_Optante_SN", "In_PJ_Optante_CPRB",
                             "In_PJ_Inativa"})
        r.campo(QLatin1String(nome), SimNao(coluna(nome)));
    r.campo(QStringLiteral("In_Variacoes_Monetarias"), NumeroSemSinal(coluna("In_Variacoes_Monetarias"), 1));
    // December has no place here.
    for (int mes = 1; mes <= 11; ++mes) {
        // The month's column name is built and read straight from the row, e.g. mes 3 reads
        // In_AD_Mes3.
        const QString nome = QStringLiteral("In_AD_Mes%1").arg(mes);
        r.campo(nome, SimNao(d.value(nome)));
    }
    for (const char* nome : {"In_Regime_Apuracao_PisPasep_Cofins", "In_Situacao_PJ_Mes_Decla", "In_Opcao_MP"})
        r.campo(QLatin1String(nome), NumeroSemSinal(coluna(nome), 1));

    // Assigned rather than incremented, so the count restarts with R01 and already includes the
    // header. GravaRegistro then raises it to 2.
    gravador.ContaRegistros = 1; // the header, written last
    if (!gravador.GravaRegistro(r, ficha01.Nu_Tamanho_Registro,
                                QStringLiteral("Registro referente a ficha 01 contem algum caracter inválido.")))
        return false;
    // The body is kept only once the write has succeeded, for the trailer to repeat part of it.
    gravador.R01 = r.corpo();
    return true;
}
