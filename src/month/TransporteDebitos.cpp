/*
 * Copies a declaration's type-1 debts into a newer one, one debt at a time. DeclaracaoOrigem picks
 * the source, EntradaTransportada turns each stored debt into an EntradaDebito or a reason to
 * leave it out, and VerificaDebito checks the entry. The debts that pass are inserted in a single
 * transaction. Each debt read ends in one of the two ResultadoTransporte lists, and TextoMotivo
 * and DescreveDeixado turn the reasons for those left out into text.
 */
#include "TransporteDebitos.h"

#include "ConsultaSQL.h"
#include "GravacaoDebito.h"
#include "Mensagens.h"
#include "MotivosGravacao.h"
#include "PeriodoDebito.h"
#include "Transacao.h"

#include <QSqlQuery>

namespace TransporteDebitos {

namespace {

// There are two forms of reason: literal carries ready text, and mensagem a code that TextoMotivo
// resolves through the Mensageiro. Both are critical and point at the revenue field.
Aviso literal(const QString& texto)
{
    return Aviso{{}, texto, Estilo::Critico, {}, CampoDebito::Receita};
}

Aviso mensagem(const QString& codigo)
{
    return Aviso{codigo, {}, Estilo::Critico, {}, CampoDebito::Receita};
}

bool umDe(const QString& valor, std::initializer_list<const char*> lista)
{
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

// The code as the sheets offer it now: the group's code, of a kind offered
// as a debt, with the periodicity the debt was stored with.
std::optional<Aviso> codigoOferecido(const QSqlDatabase& banco, const QString& grupo, const QString& coReceita,
                                     const QString& periodicidade)
{
    // Only a row of the same group with In_KWD 1 or 2 counts as offered; no row means the code
    // cannot be chosen now.
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT In_Periodicidade FROM TRIBUTO WHERE Co_Receita = ? "
                                             "AND In_Grupo_Tributo = ? AND In_KWD IN ('1', '2')"),
                              {coReceita, grupo}}
                      .executa(banco);
    if (!q.next())
        return literal(QStringLiteral("Código de receita não disponível na tabela de códigos."));
    // A code whose periodicity changed since the debt was stored is refused with a message.
    if (q.value(0).toString() != periodicidade)
        return mensagem(QStringLiteral("001300"));
    return std::nullopt;
}

std::optional<Aviso> periodicidadeNaoTransportada(const QString& periodicidade)
{
    if (periodicidade == QLatin1String("A"))
        return literal(QStringLiteral("Débito anual: não é transportado para outro mês."));
    if (umDe(periodicidade, {"B", "U", "E"}))
        return literal(QStringLiteral("Débito de período maior que o trimestre: não é transportado para outro mês."));
    return std::nullopt;
}

} // namespace

QSqlRecord DeclaracaoOrigem(const QSqlDatabase& banco, const QString& cnpj, const QString& mofg)
{
    // The latest earlier month wins; within it, the newest event, then a special situation, then
    // an amending declaration come first. An empty record means there is nothing to carry.
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_mofg < ? "
                                             "AND In_Operacao = 0 AND In_Decla_Excluida = 0 "
                                             "ORDER BY In_mofg DESC, Da_Evento DESC, In_Situacao_Especial DESC, "
                                             "In_Retificadora DESC"),
                              {cnpj, mofg}}
                      .executa(banco);
    return q.next() ? q.record() : QSqlRecord();
}

std::optional<Aviso> EntradaTransportada(const QSqlDatabase& banco, const RegistroDeclaracao& nova,
                                         const QSqlRecord& debito, bool origemEspecial, EntradaDebito& e)
{
    // The identifying fields are filled before any check, so a refused debt can still be listed by
    // its code.
    e.grupo = debito.value(QStringLiteral("In_Grupo_Tributo")).toString();
    e.coReceita = debito.value(QStringLiteral("Co_Receita")).toString();
    e.periodicidade = debito.value(QStringLiteral("In_Periodicidade")).toString();
    e.debitoSCP = debito.value(QStringLiteral("In_Debito_SCP")).toInt();
    if (origemEspecial)
        return literal(QStringLiteral("Período de situação especial: não é transportado para outro mês."));
    if (auto a = periodicidadeNaoTransportada(e.periodicidade))
        return a;
    if (auto a = codigoOferecido(banco, e.grupo, e.coReceita, e.periodicidade))
        return a;

    // The fields are asked for the new declaration, so year, month and day fit the target month
    // rather than the source.
    const PeriodoDebito::CamposPeriodo campos =
        PeriodoDebito::CamposPedidos(banco, nova, e.grupo, e.coReceita, e.periodicidade);
    // A year chosen from a list is an earlier period's deferred tax.
    if (campos.listaAno)
        return literal(QStringLiteral("Débito de períodos anteriores: não é transportado para outro mês."));
    // A "T" debt is carried only into a new declaration whose month is 03, 06, 09 or 12.
    if (e.periodicidade == QLatin1String("T") && !umDe(nova.Mofg.mid(4, 2), {"03", "06", "09", "12"}))
        return mensagem(QStringLiteral("001490"));
    // The period takes the first year and, when the sheet asks for a day, the first day offered.
    e.ano = campos.anos.value(0);
    e.mes = campos.textoMes ? campos.nomeMes : QString();
    if (campos.listaDia) {
        if (campos.dias.isEmpty())
            return mensagem(QStringLiteral("001230"));
        e.dia = campos.dias.first();
    }

    const QString estabelecimento = debito.value(QStringLiteral("Nu_CNPJ_Estabelecimento")).toString().trimmed();
    const QString incorporacao = debito.value(QStringLiteral("Nu_CNPJ_Incorporacao")).toString().trimmed();
    // Only these group and code combinations fill an establishment CNPJ or a CEI; for all others
    // those fields are not touched.
    if (umDe(e.grupo, {"03", "09"})) {
        e.cnpjHabilitado = true;
        e.cnpj = estabelecimento;
    } else if (e.grupo == QLatin1String("10") && (e.debitoSCP == 1 || e.debitoSCP == 2)) {
        e.cnpjHabilitado = true;
        e.cnpj = incorporacao;
    } else if (e.grupo == QLatin1String("13") && e.coReceita == QLatin1String("298506")) {
        e.ceiHabilitado = true;
        e.cei = incorporacao;
    }
    return std::nullopt;
}

bool Transporta(const QSqlDatabase& banco, const RegistroDeclaracao& nova, qint64 idOrigem, bool manterValores,
                ResultadoTransporte& resultado, QSqlError* erro)
{
    Transacao transacao(banco);
    if (!transacao.aberta())
        return Informa(erro, banco.lastError());
    // A missing origin row gives an empty situation, which is treated as not special.
    QSqlQuery origem = ConsultaSQL{QStringLiteral("SELECT In_Situacao_Especial FROM DECLARACAO "
                                                  "WHERE Id_Declaracao = ?"),
                                   {idOrigem}}
                           .executa(banco);
    const QString situacao = origem.next() ? origem.value(0).toString().trimmed() : QString();
    const bool origemEspecial = !situacao.isEmpty() && situacao != QLatin1String("0");

    // Ordered by key, so the debts are inserted in the source's key order.
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = '1' "
                                             "ORDER BY Id_Debito"),
                              {idOrigem}}
                      .executa(banco);
    if (q.lastError().isValid())
        return Informa(erro, q.lastError());
    while (q.next()) {
        const QSqlRecord debito = q.record();
        EntradaDebito entrada;
        std::optional<Aviso> motivo = EntradaTransportada(banco, nova, debito, origemEspecial, entrada);
        if (!motivo)
            motivo = VerificaDebito(banco, nova, entrada).falha;
        if (motivo) {
            // A debt left out keeps the source period's No_PA.
            resultado.deixados << DebitoTransportado{entrada.coReceita,
                                                     debito.value(QStringLiteral("No_PA")).toString(), motivo};
            continue;
        }
        QVariantMap colunas = ColunasDebito(banco, nova, entrada);
        // Without manterValores, the amount is whatever ColunasDebito builds.
        if (manterValores)
            colunas.insert(QStringLiteral("Va_Debito"), debito.value(QStringLiteral("Va_Debito")));
        // A failed insert abandons the whole transport before confirma, with erro passed to the
        // insert.
        if (InsereDebitoComParcelamento(banco, colunas, erro) == 0)
            return false;
        // Carried debts are listed with the period of the new row.
        resultado.transportados << DebitoTransportado{entrada.coReceita,
                                                      colunas.value(QStringLiteral("No_PA")).toString(), {}};
    }
    // When confirmation fails, the error goes to erro through Informa.
    return transacao.confirma() || Informa(erro, FalhaConfirmacao());
}

QString TextoMotivo(const Mensageiro& mensagens, const Aviso& motivo)
{
    if (motivo.codigo.isEmpty())
        return motivo.literal;
    return MontaTextoMensagem(mensagens.RetornaMensagem(motivo.codigo), motivo.argumentos);
}

QString CodigoFormatado(const QString& coReceita)
{
    // "123456" becomes "1234-56".
    return coReceita.left(4) + '-' + coReceita.mid(4, 2);
}

QString DescreveDeixado(const Mensageiro& mensagens, const DebitoTransportado& debito)
{
    // A debt left out without a reason gets an empty text after the colon.
    return CodigoFormatado(debito.coReceita) + ' ' + debito.noPA + QStringLiteral(": ") +
           (debito.motivo ? TextoMotivo(mensagens, *debito.motivo) : QString());
}

} // namespace TransporteDebitos
