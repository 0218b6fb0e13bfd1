#include "Header.h"

#include "CamposFixos.h"
#include "ControleEntrega.h"
#include "Formatacao.h"
#include "Moeda.h"
#include "Resumo.h"
#include "TotaisDeclaracao.h"
#include "ValoresRegistro.h"

#include <QSqlQuery>
#include <array>

namespace {

// Positions 200 to 255: the balances in quotas of the month debts and the
// totals of the previous-quarter debts, groups 01 and 05.
using ResumoHeader = std::array<Moeda, 4>;

bool TemDebitos(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& tipo, bool& tem, QSqlError& erro)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ?)"));
    q.addBindValue(idDeclaracao);
    q.addBindValue(tipo);
    if (!q.exec() || !q.next()) {
        erro = q.lastError();
        return false;
    }
    tem = q.value(0).toBool();
    return true;
}

// The column of the WRESUMO rows of groups 01 and 05, in group order.
bool LeWResumo(const QSqlDatabase& banco, const char* coluna, Moeda& grupo01, Moeda& grupo05, QSqlError& erro)
{
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("SELECT %1 FROM WRESUMO WHERE In_Grupo IN ('01', '05') ORDER BY In_Grupo")
                    .arg(QLatin1String(coluna)))) {
        erro = q.lastError();
        return false;
    }
    grupo01 = q.next() ? Moeda::deColuna(q.value(0)) : Moeda();
    grupo05 = q.next() ? Moeda::deColuna(q.value(0)) : Moeda();
    return true;
}

bool CalculaResumoHeader(const QSqlDatabase& banco, const RegistroDeclaracao& d, ResumoHeader& r, QSqlError& erro)
{
    r = {};
    const int mes = d.Mofg.right(2).toInt();
    if (d.SituacaoEspecial == QLatin1String("0") && mes % 3 != 0)
        return true;
    bool tem = false;
    if (!TemDebitos(banco, d.IdDeclaracao, QStringLiteral("2"), tem, erro))
        return false;
    if (tem && !(ResumoDebitosTipo2(banco, d.IdDeclaracao, &erro) && LeWResumo(banco, "Va_Debito", r[2], r[3], erro)))
        return false;
    if (!TemDebitos(banco, d.IdDeclaracao, QStringLiteral("1"), tem, erro))
        return false;
    return !tem
        || (ResumoDebitosTipo1(banco, d.IdDeclaracao, &erro)
            && LeWResumo(banco, "Va_Saldo_em_Quotas", r[0], r[1], erro));
}

TextoRegistro NumeroSemSinal(const QString& valor, int largura)
{
    return Numero(ValorSemSinal(valor).trimmed(), largura);
}

} // namespace

bool Header_Gravar(GravadorEntrega& gravador, const QSqlDatabase& banco, const DeclaracaoEntrega& declaracao)
{
    const QSqlRecord& l = declaracao.linha;
    const RegistroDeclaracao& d = declaracao.registro;
    const auto coluna = [&l](const char* nome) { return l.value(QLatin1String(nome)); };
    const QString ano = d.Mofg.left(4);
    ResumoHeader resumo;
    QSqlError erro;
    if (!CalculaResumoHeader(banco, d, resumo, erro))
        return gravador.falhaBanco(erro);

    MontagemRegistro h(QStringLiteral("Header"));
    h.campo(QStringLiteral("tipo"), QStringLiteral("TAVOM   ") + Brancos(4));
    h.campo(QStringLiteral("ano"), Numero(ano, 4));
    h.campo(QStringLiteral("código"), QStringLiteral("1930"));
    h.campo(QStringLiteral("In_Retificadora"), SimNao(d.Retificadora));
    h.campo(QStringLiteral("Nu_CNPJ"), NumeroSemSinal(d.CNPJ, 14));
    h.campo(QStringLiteral("tipo de arquivo"), QStringLiteral("2"));
    h.campo(QStringLiteral("versão do leiaute"), QStringLiteral("360"));
    h.campo(QStringLiteral("No_Nome_Empresarial"), TextoCortado(coluna("No_Nome_Empresarial"), 60));
    h.campo(QStringLiteral("Co_UF_Logradouro"), TextoCortado(coluna("Co_UF_Logradouro"), 2));
    h.campo(QStringLiteral("ValorControle"), gravador.ValorControle);
    h.campo(QStringLiteral("indicador"), QStringLiteral("1"));
    h.campo(QStringLiteral("In_Situacao_Especial"), NumeroSemSinal(d.SituacaoEspecial, 2));
    h.campo(QStringLiteral("In_mofg"), Numero(d.Mofg, 6));
    h.campo(QStringLiteral("Nu_CPF_Representante"), Numero(coluna("Nu_CPF_Representante"), 11));
    h.campo(QStringLiteral("Da_Periodo_Inicial"), Numero(d.PeriodoInicial, 4));
    h.campo(QStringLiteral("ano do início"), ano);
    h.campo(QStringLiteral("Da_Periodo_Final"), Numero(coluna("Da_Periodo_Final"), 4));
    h.campo(QStringLiteral("ano do fim"), ano);
    h.campo(QStringLiteral("Da_Evento"), NumeroSemSinal(Formatacao::InverteData(d.DataEvento, 1), 8));
    h.campo(QStringLiteral("In_Importacao"), TextoCortado(ValorSemSinal(coluna("In_Importacao").toString()), 1));
    h.campo(QStringLiteral("In_Forma_Tributacao"), TextoCortado(d.FormaTributacao, 1));
    h.campo(QStringLiteral("reservado"), QStringLiteral("0"));
    h.campo(QStringLiteral("Nu_Retificada"), TextoCortado(coluna("Nu_Retificada"), 10));
    h.campo(QStringLiteral("In_Qualificacao"), TextoCortado(d.Qualificacao, 2));
    h.campo(QStringLiteral("TotalDebitoTipo1"), TotalDebitoTipo1(banco, d.IdDeclaracao));
    h.campo(QStringLiteral("NumeroControle"), MontaNumeroControle(gravador.ValorControle, d.CNPJ));
    h.campo(QStringLiteral("IndDebitoMesAcima10000"), IndDebitoMesAcima10000(banco, d));
    for (const Moeda& valor : resumo)
        h.campo(QStringLiteral("resumo"), FormataValor14(valor));
    QString ausencias;
    for (bool ausencia : d.AD_Mes)
        ausencias += ausencia ? QLatin1Char('1') : QLatin1Char('0');
    h.campo(QStringLiteral("In_AD_Mes1 a In_AD_Mes12"), ausencias);
    h.campo(QStringLiteral("In_Variacoes_Monetarias"), Numero(d.VariacoesMonetarias, 1));
    h.campo(QStringLiteral("In_Situacao_PJ_Mes_Decla"), Numero(d.SituacaoPJMesDecla, 1));
    h.campo(QStringLiteral("In_Opcao_MP"), Numero(d.OpcaoMP, 1));
    h.campo(QStringLiteral("In_PJ_Optante_CPRB"), SimNao(d.OptanteCPRB));
    h.campo(QStringLiteral("In_Optante_SN"), SimNao(d.OptanteSN));
    h.campo(QStringLiteral("In_PJ_Inativa"), SimNao(d.PJInativa));
    h.campo(QStringLiteral("reservado"), Brancos(88 + 3));
    if (!gravador.GravaHeader(h, d.CNPJ))
        return false;
    gravador.Header = h.corpo();
    return true;
}
