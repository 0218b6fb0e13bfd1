/*
 * Builds the body of one sheet record: the key first, then one field per layout line, written
 * straight into the body from the row's columns. LinhaInicial chooses the layout line where the
 * fields begin. The MontagemRegistro stops at the first refused field and names the record and
 * field in its message.
 */
#include "MontaRegistro.h"

#include "CampoRegistro.h"
#include "ChaveRegistro.h"

namespace {

// The quota record writes only its last data line: the key already holds
// what the quota copies from its debt.
constexpr int ColunaNumeroQuota = 10;

qsizetype LinhaInicial(const FichaLayout& ficha)
{
    // Sheet "30" starts at the layout order two below its last field, so Nu_Ult_Cpo_Layout 20
    // gives 18. Every other sheet starts at its first layout field.
    const int ordem
        = ficha.Nu_Ficha == QLatin1String("30") ? ficha.Nu_Ult_Cpo_Layout - 2 : ficha.Nu_Pri_Cpo_Layout;
    for (qsizetype i = 0; i < ficha.linhas.size(); ++i)
        if (ficha.linhas[i].Nu_Ordem_Layout == ordem)
            return i;
    // Returns -1 when no line has that order, and the caller then refuses the whole record.
    return -1;
}

} // namespace

MontagemRegistro Monta_Reg_ORX(const FichaLayout& ficha, const LinhaConsulta& linha,
                               const RegistroDeclaracao& declaracao, const RegistroDebito& debito,
                               const RegistroQuota& quota)
{
    // Reserves room for one field per layout line plus the key.
    MontagemRegistro m(QLatin1Char('R') + ficha.Nu_Ficha, ficha.linhas.size() + 1, ficha.Nu_Tamanho_Registro);
    m.campo(QStringLiteral("chave"), Monta_CHAVE_ORX(ficha.Nu_Ficha, declaracao, debito, quota));
    const qsizetype inicio = LinhaInicial(ficha);
    if (inicio < 0) {
        m.campo(QStringLiteral("layout"), TextoRegistro::falha(QStringLiteral("linha inicial ausente do dicionário")));
        return m;
    }
    const QString grupo = linha.value(3).toString();
    const LinhaRegistro contexto{declaracao.CNPJ, QStringView(grupo).trimmed() == u"10"};
    // Sheet "30" reads from column ColunaNumeroQuota; every other sheet reads from its first table
    // column.
    int coluna = ficha.Nu_Ficha == QLatin1String("30") ? ColunaNumeroQuota : ficha.Nu_Pri_Cpo_Tabela;
    // Lines past the last column repeat the column read last.
    int lida = coluna;
    // Because m.ok() is tested, the loop ends right after the first refused field.
    for (qsizetype i = inicio; i < ficha.linhas.size() && m.ok(); ++i) {
        const LinhaLayout& l = ficha.linhas[i];
        // A line with format 0 writes nothing and does not take up a column.
        if (l.Co_FormatoCol1 == 0)
            continue;
        // Once coluna passes Nu_Ult_Cpo_Tabela, lida keeps the last column in range: with a last
        // column of 12, the lines for columns 13 and 14 both read column 12.
        if (coluna <= ficha.Nu_Ult_Cpo_Tabela)
            lida = coluna;
        m.campoEscrito(l.nome, [&](QString& corpo) {
            return AcrescentaCampoORX(corpo, l.Co_FormatoCol1, l.Nu_Tamanho, linha.fieldName(lida), linha.value(lida),
                                      contexto);
        });
        ++coluna;
    }
    return m;
}
