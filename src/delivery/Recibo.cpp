/*
 * Writes the five receipt records after the trailer, in order. These are a header built from the
 * declaration row and a slice of the written header, the per-group totals (REC001), the
 * previous-quarter totals for groups 01 and 05 (REC002), the representative's data (REC003) and
 * the closing R9. Each builder fills a MontagemRegistro, which Grava_Registro_ORX writes using the
 * length of the dictionary row in the same position. Builders run only when their record's turn
 * comes, and the first failed write stops the section.
 */
#include "Recibo.h"

#include "CamposFixos.h"
#include "Formatacao.h"
#include "TotaisRecibo.h"
#include "ValoresRegistro.h"

#include <functional>

namespace {

MontagemRegistro CabecalhoRecibo(const GravadorEntrega& g, const DeclaracaoEntrega& declaracao)
{
    const QSqlRecord& l = declaracao.linha;
    // Reads one column of the declaration row by its name.
    const auto coluna = [&l](const char* nome) { return l.value(QLatin1String(nome)); };
    MontagemRegistro r(QStringLiteral("Recibo"));
    // The type is padded with blanks to eight places.
    r.campo(QStringLiteral("tipo"), QStringLiteral("TAVOM   "));
    r.campo(QStringLiteral("Nu_CNPJ"), Numero(coluna("Nu_CNPJ"), 14));
    r.campo(QStringLiteral("No_Nome_Empresarial"), TextoCortado(coluna("No_Nome_Empresarial"), 115));
    r.campo(QStringLiteral("In_mofg"), Numero(coluna("In_mofg"), 6));
    r.campo(QStringLiteral("In_Retificadora"), SimNao(coluna("In_Retificadora")));
    // ValorSemSinal drops the minus sign and turns a blank into 0 before the value is zero-filled
    // to 12 places.
    r.campo(QStringLiteral("Nu_Retificada"), Numero(ValorSemSinal(coluna("Nu_Retificada").toString()), 12));
    r.campo(QStringLiteral("In_Situacao_Especial"), Numero(coluna("In_Situacao_Especial"), 1));
    // The event date is reordered by InverteData with option 1, then written as 8 digits.
    r.campo(QStringLiteral("Da_Evento"), Numero(Formatacao::InverteData(declaracao.registro.DataEvento, 1), 8));
    // TotalDebitoTipo1 and NumeroControle as the header carries them.
    r.campo(QStringLiteral("TotalDebitoTipo1 e NumeroControle"), g.Header.mid(170, 28));
    r.campo(QStringLiteral("In_PJ_Inativa"), SimNao(coluna("In_PJ_Inativa")));
    r.campo(QStringLiteral("Da_Periodo_Inicial"), Numero(coluna("Da_Periodo_Inicial"), 2));
    r.campo(QStringLiteral("Da_Periodo_Final"), Numero(coluna("Da_Periodo_Final"), 4));
    r.campo(QStringLiteral("reservado"), Brancos(10));
    return r;
}

MontagemRegistro TotaisGrupos(const TotaisRecibo& t)
{
    MontagemRegistro r(QStringLiteral("REC001"));
    r.campo(QStringLiteral("tipo"), QStringLiteral("REC001"));
    // Writes three 14-place amounts per group for all 13 groups in order. The field names, such as
    // "grupo 01 saldo", point to the failing amount when a value does not fit.
    for (qsizetype g = 0; g < qsizetype(t.grupos.size()); ++g) {
        const QString grupo = QStringLiteral("grupo %1").arg(g + 1, 2, 10, QLatin1Char('0'));
        r.campo(grupo + QStringLiteral(" débitos"), FormataValor14(t.grupos[g].debito));
        r.campo(grupo + QStringLiteral(" saldo"), FormataValor14(t.grupos[g].saldo));
        r.campo(grupo + QStringLiteral(" saldo em quotas"), FormataValor14(t.grupos[g].saldoQuotas));
    }
    return r;
}

MontagemRegistro TotaisTrimAnterior(const TotaisRecibo& t)
{
    MontagemRegistro r(QStringLiteral("REC002"));
    r.campo(QStringLiteral("tipo"), QStringLiteral("REC002"));
    // Only groups 01 and 05 are written, each as debts followed by balance.
    r.campo(QStringLiteral("grupo 01 débitos"), FormataValor14(t.grupo01.debito));
    r.campo(QStringLiteral("grupo 01 saldo"), FormataValor14(t.grupo01.saldo));
    r.campo(QStringLiteral("grupo 05 débitos"), FormataValor14(t.grupo05.debito));
    r.campo(QStringLiteral("grupo 05 saldo"), FormataValor14(t.grupo05.saldo));
    return r;
}

MontagemRegistro Representante(const QSqlRecord& l)
{
    MontagemRegistro r(QStringLiteral("REC003"));
    r.campo(QStringLiteral("tipo"), QStringLiteral("REC003"));
    // The e-mail goes out upper case like every record: the character rule
    // turns the whole body.
    const std::pair<const char*, int> campos[] = {
        {"No_Representante", 60},          {"Nu_CPF_Representante", 11},     {"Nu_DDD_Telefone_Representante", 4},
        {"Nu_Telefone_Representante", 9},  {"Nu_Ramal_Representante", 5},    {"Nu_DDD_Fax_Representante", 4},
        {"Nu_Fax_Representante", 9},       {"No_Email_Representante", 40},
    };
    // Each value is cut by TextoCortado to its width, in the order of this table.
    for (const auto& [nome, largura] : campos)
        r.campo(QLatin1String(nome), TextoCortado(l.value(QLatin1String(nome)), largura));
    return r;
}

MontagemRegistro Encerramento(const GravadorEntrega& g, const DeclaracaoEntrega& declaracao)
{
    MontagemRegistro r(QStringLiteral("R9"));
    r.campo(QStringLiteral("tipo"), QStringLiteral("R9"));
    r.campo(QStringLiteral("No_Nome_Empresarial"), declaracao.registro.NomeEmpresarial);
    // The receipt's record count is written as the fixed value 00004.
    r.campo(QStringLiteral("registros do recibo"), QStringLiteral("00004"));
    // This is read when Encerramento runs, so it reflects every receipt record written before R9.
    r.campo(QStringLiteral("HashCorrenteTexto"), g.HashCorrenteTexto);
    return r;
}

} // namespace

bool Recibo_Gravar(GravadorEntrega& gravador, const DeclaracaoEntrega& declaracao, const TotaisRecibo& totais,
                   const QVector<FichaLayout>& fichasRecibo)
{
    // The five dictionary rows pair by position with the five builders below. Any other count
    // refuses before anything is written.
    if (fichasRecibo.size() != 5) {
        gravador.mensagem = QStringLiteral("O dicionário não tem as cinco fichas do recibo.");
        return false;
    }
    // Each record is built when its turn comes: R9 carries the running value
    // after REC003.
    const std::function<MontagemRegistro()> registros[] = {
        [&] { return CabecalhoRecibo(gravador, declaracao); },
        [&] { return TotaisGrupos(totais); },
        [&] { return TotaisTrimAnterior(totais); },
        [&] { return Representante(declaracao.linha); },
        [&] { return Encerramento(gravador, declaracao); },
    };
    // The first failed write returns false, and the later records are never built.
    for (int i = 0; i < 5; ++i)
        if (!gravador.Grava_Registro_ORX(registros[i](), fichasRecibo[i].Nu_Tamanho_Registro))
            return false;
    return true;
}
