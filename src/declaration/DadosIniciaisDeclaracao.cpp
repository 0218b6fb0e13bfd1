/*
 * Maps a declaration's initial data to and from its row and checks those fields. Le and Escreve
 * walk the same two tables of column names and member pointers, so a new check box or list needs
 * just one entry. The period and receipt checks return a message code, or empty when the value is
 * good. ValidaPeriodoInicial shows the message and may ask for confirmation, while PodeGravar
 * repeats the checks silently before saving. The last two functions change the declaration's type
 * '1' debit rows inside a transaction.
 */
#include "DadosIniciaisDeclaracao.h"

#include "ComandosBanco.h"
#include "LinhaDeclaracao.h"
#include "Mensagens.h"
#include "Transacao.h"
#include "Validacao.h"

namespace DadosIniciaisDeclaracao {

namespace {

const QString PrimeiroDia = QStringLiteral("01");

// Each entry pairs a column with the member it fills, so reading and writing share one list per
// kind of field.
struct ColunaCaixa {
    const char* coluna;
    CaixaDadosIniciais DadosIniciais::*caixa;
};
struct ColunaLista {
    const char* coluna;
    ListaDadosIniciais DadosIniciais::*lista;
};

const ColunaCaixa Caixas[] = {
    {"In_PJ_Inativa", &DadosIniciais::inativa},
    {"In_Optante_SN", &DadosIniciais::optanteSN},
    {"In_Balanco_Suspensao", &DadosIniciais::balancoSuspensao},
    {"In_PJ_SCP", &DadosIniciais::scp},
    {"In_PJ_Optante_CPRB", &DadosIniciais::optanteCPRB},
};
const ColunaLista Listas[] = {
    {"In_Qualificacao", &DadosIniciais::qualificacao},
    {"In_Forma_Tributacao", &DadosIniciais::formaTributacao},
    {"In_Situacao_PJ_Mes_Decla", &DadosIniciais::situacaoMes},
    {"In_Opcao_MP", &DadosIniciais::opcaoMP},
    {"In_Variacoes_Monetarias", &DadosIniciais::variacoes},
    {"In_Regime_Apuracao_PisPasep_Cofins", &DadosIniciais::regimePisCofins},
};

// In_mofg holds the year and then the month; the result is day, month, year, so dia "15" with
// "202403" gives "15032024".
QString dataCompleta(const QString& dia, const QString& mofg)
{
    return dia + mofg.mid(4, 2) + mofg.left(4);
}

bool mudaDebitos(const QSqlDatabase& banco, const QString& sql, qint64 idDeclaracao, QSqlError* erro)
{
    Transacao transacao(banco);
    // The command and the confirmation must both succeed; when the command fails, confirma is
    // never called.
    return ExecutaComando(banco, sql, {idDeclaracao}, erro) && transacao.confirma();
}

} // namespace

DadosIniciais Le(const QSqlRecord& linha)
{
    DadosIniciais d;
    const QString mofg = linha.value(QStringLiteral("In_mofg")).toString();
    d.ano = mofg.left(4).toInt();
    d.mes = mofg.mid(4, 2).toInt();
    const QString dia = linha.value(QStringLiteral("Da_Periodo_Inicial")).toString().trimmed();
    // An empty stored day is read as the first of the month.
    d.diaInicial = dia.isEmpty() ? PrimeiroDia : dia;
    for (const ColunaCaixa& c : Caixas)
        (d.*c.caixa).marcada = linha.value(QLatin1String(c.coluna)).toInt() != 0;
    for (const ColunaLista& l : Listas)
        (d.*l.lista).valor = linha.value(QLatin1String(l.coluna)).toString().trimmed();
    return d;
}

void Escreve(const DadosIniciais& dados, LinhaDeclaracao& linha)
{
    linha.altera(QStringLiteral("Da_Periodo_Inicial"), dados.diaInicial);
    for (const ColunaCaixa& c : Caixas)
        linha.altera(QLatin1String(c.coluna), (dados.*c.caixa).marcada ? 1 : 0);
    for (const ColunaLista& l : Listas)
        linha.altera(QLatin1String(l.coluna), (dados.*l.lista).valor);
}

QString CriticaPeriodoInicial(const QString& dia, const QString& mofg)
{
    // The day must be exactly two characters with no blank, as a partly filled mask would leave,
    // and its full date must pass ValidaData.
    const bool valido = dia.size() == 2 && !dia.contains(' ') && Validacao::ValidaData(dataCompleta(dia, mofg));
    return valido ? QString() : QStringLiteral("000040");
}

QString CriticaPeriodoFinal(const QString& dia, const QString& mofg, const QString& periodoFinal)
{
    const std::optional<int> ordem =
        Validacao::ComparaDatas(dataCompleta(dia, mofg), periodoFinal + mofg.left(4), 8, 0);
    return ordem == 1 ? QStringLiteral("000850") : QString();
}

bool PedeConfirmacaoPeriodo(const QString& dia, const QString& diaGravado)
{
    // Confirmation is asked only for a day other than 01 that also differs from the stored one.
    return dia != PrimeiroDia && dia != diaGravado;
}

QString CriticaRecibo(const QString& numero)
{
    const QString t = numero.trimmed();
    // An empty receipt passes here; PodeGravar consults this check only for a rectifying
    // declaration.
    if (t.isEmpty())
        return {};
    // A receipt needs twelve characters, TipoConteudo 1, not all zeros, and both check-digit calls
    // to pass.
    const bool valido = t.size() == 12 && Validacao::TipoConteudo(t) == 1 && t != QLatin1String("000000000000")
        && Validacao::ConfereDVModulo11(t, 11, 9) && Validacao::ConfereDVModulo11(t, 12, 9);
    return valido ? QString() : QStringLiteral("000191");
}

ResultadoPeriodo ValidaPeriodoInicial(Mensageiro& mensagens, const QString& digitado, const QString& diaGravado,
                                      const QString& mofg, const QString& periodoFinal)
{
    // A blank entry becomes day 01 and is accepted without any message.
    if (digitado.trimmed().isEmpty())
        return {PrimeiroDia, true};
    // On refusal the field gets back the stored day, or 01 when nothing is stored.
    const QString devolvido = diaGravado.trimmed().isEmpty() ? PrimeiroDia : diaGravado;
    // Both codes are computed when the list is built, but only the first non-empty one is shown,
    // so a bad day gives just its own message.
    for (const QString& codigo :
         {CriticaPeriodoInicial(digitado, mofg), CriticaPeriodoFinal(digitado, mofg, periodoFinal)}) {
        if (!codigo.isEmpty()) {
            mensagens.Mensagem(codigo, Estilo::Critico);
            return {devolvido, false};
        }
    }
    // Cancelling the question refuses the new day and gives back the stored one.
    if (PedeConfirmacaoPeriodo(digitado, devolvido)
        && mensagens.Mensagem(QStringLiteral("000860"), Estilo::OkCancelar | Estilo::Pergunta).resposta
            != Resposta::Ok)
        return {devolvido, false};
    return {digitado, true};
}

bool PodeGravar(const QString& dia, const QString& mofg, const QString& periodoFinal, bool retificadora,
                const QString& recibo)
{
    // These are the same checks as while typing, with no messages and no confirmation.
    return CriticaPeriodoInicial(dia, mofg).isEmpty() && CriticaPeriodoFinal(dia, mofg, periodoFinal).isEmpty()
        && (!retificadora || CriticaRecibo(recibo).isEmpty());
}

bool ExcluiDebitosMes(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro)
{
    // Removes all of the declaration's type '1' debits in one transaction.
    return mudaDebitos(banco, QStringLiteral("DELETE FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = '1'"),
                       idDeclaracao, erro);
}

bool DesmarcaBalancoReducao(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro)
{
    // Only rows still marked are updated; the quotes keep the accented column name exactly as
    // declared.
    return mudaDebitos(banco,
                       QStringLiteral("UPDATE DEBITO SET \"In_Balanço_Redução\" = 0 WHERE Id_Declaracao = ? "
                                      "AND In_Tipo = '1' AND In_Grupo_Tributo IN ('01', '05') "
                                      "AND \"In_Balanço_Redução\" <> 0"),
                       idDeclaracao, erro);
}

} // namespace DadosIniciaisDeclaracao
