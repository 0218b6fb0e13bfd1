/*
 * Turns a DEBITO query's column names into column positions once, in the constructor, so each row
 * is read by position. The id, the quota flag and the debt amount are fixed members; the key's
 * text fields are pairs of column and RegistroDebito member pointer; and each credit kind's total
 * column is a pair of column and kind. registro and totais just walk those pairs.
 */
#include "ColunasDebito.h"

ColunasDebito::ColunasDebito(const QStringList& colunas)
    : m_id(IndiceColuna(colunas, u"Id_Debito"))
    , m_saldoQuotas(IndiceColuna(colunas, u"In_saldo_quotas"))
    , m_debito(IndiceColuna(colunas, u"Va_Debito"))
{
    // Each column name is paired with the member it fills, so another key field needs only one
    // more line here.
    const std::pair<const char16_t*, QString RegistroDebito::*> textos[] = {
        {u"In_Tipo", &RegistroDebito::Tipo},
        {u"In_Grupo_Tributo", &RegistroDebito::GrupoTributo},
        {u"Co_Receita", &RegistroDebito::CoReceita},
        {u"In_Periodicidade", &RegistroDebito::Periodicidade},
        {u"In_Ano_Apuracao", &RegistroDebito::AnoApuracao},
        {u"In_Mes_Apuracao", &RegistroDebito::MesApuracao},
        {u"In_Dia_Apuracao", &RegistroDebito::DiaApuracao},
        {u"Nu_CNPJ_Estabelecimento", &RegistroDebito::CNPJEstabelecimento},
        {u"Nu_CNPJ_Incorporacao", &RegistroDebito::CNPJIncorporacao},
        {u"Nu_Qtd_Quotas", &RegistroDebito::QtdQuotas},
    };
    for (const auto& [nome, campo] : textos)
        m_textos.emplace_back(IndiceColuna(colunas, QStringView(nome)), campo);
    for (TipoCredito tipo : TiposCredito())
        m_creditos.emplace_back(IndiceColuna(colunas, Definicao(tipo).colunaTotal), tipo);
}

RegistroDebito ColunasDebito::registro(const LinhaConsulta& linha) const
{
    RegistroDebito r;
    r.IdDebito = linha.value(m_id).toLongLong();
    for (const auto& [coluna, campo] : m_textos)
        r.*campo = linha.value(coluna).toString();
    return r;
}

TotaisDebito ColunasDebito::totais(const LinhaConsulta& linha) const
{
    TotaisDebito t;
    t.debito = Moeda::deColuna(linha.value(m_debito));
    for (const auto& [coluna, tipo] : m_creditos)
        t.credito(tipo) = Moeda::deColuna(linha.value(coluna));
    return t;
}

bool ColunasDebito::saldoEmQuotas(const LinhaConsulta& linha) const
{
    // Any nonzero value counts as a balance held in quotas.
    return linha.value(m_saldoQuotas).toInt() != 0;
}
