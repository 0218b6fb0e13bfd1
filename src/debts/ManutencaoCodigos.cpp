/*
 * Implements the rules for maintaining the TRIBUTO code table: listing the groups and one group's
 * codes for the grid, checking a new or changed code, and storing or deleting it. GravaCodigo is
 * the Ok path. It reads what the current row's In_KWD permits, then stops at the first empty or
 * invalid field, asks the user to confirm a change, and finally writes through grava. grava runs
 * each write in its own transaction and lets the user retry. ExcluiCodigo follows the same order:
 * permission, in-use check, confirmation, then the write. Each failing check shows its message
 * before it returns, and the returned foco tells the window which field editing resumes on.
 */
#include "ManutencaoCodigos.h"

#include "GravaLinha.h"
#include "Mensagens.h"
#include "Motor.h"
#include "MotivosGravacao.h"
#include "RetornaDados.h"
#include "Transacao.h"
#include "Validacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ManutencaoCodigos {

namespace {

// Every write and the column-size lookup use this table.
const QString Tabela = QStringLiteral("TRIBUTO");

// The message code becomes the Critica's text, so falhou() reports the failure to the caller that
// already saw the box.
Critica falha(Mensageiro& mensagens, const QString& codigo, QList<Campo> limpa, Campo foco)
{
    mensagens.Mensagem(codigo, Estilo::Critico);
    return {codigo, std::move(limpa), foco};
}

// A lookup the checks depend on could not run: the check fails rather than let the code through.
Critica falhaConsulta(Mensageiro& mensagens, const QSqlQuery& q, Campo foco)
{
    // The database error's text stands in for a message code, and no field is listed for clearing.
    mensagens.TrataErro(q.lastError());
    return {q.lastError().text(), {}, foco};
}

// Only plain spaces are removed, so tabs and other whitespace still count towards a name's length.
QString semBrancos(QString texto)
{
    return texto.remove(QLatin1Char(' '));
}

// Each attempt opens a transaction, runs escreve, and commits only when escreve returned no error.
// A commit that fails is recorded as FalhaConfirmacao. A false result lets GravaRepetindo offer to
// run the whole attempt again.
bool grava(const QSqlDatabase& banco, Mensageiro& mensagens, const std::function<QSqlError()>& escreve)
{
    return GravaRepetindo(mensagens, [&](QSqlError* erro) {
        Transacao t(banco);
        *erro = escreve();
        return !erro->isValid() && (t.confirma() || Informa(erro, FalhaConfirmacao()));
    });
}

// The group's short name, Co_Grupo_Tributo. It goes into every insert and change of a code.
QString nomeCurto(const QSqlDatabase& banco, const QString& grupo)
{
    return RetornaCampo(banco, QStringLiteral("TRIBUTO_GRUPO"), QStringLiteral("In_Grupo_Tributo = ?"), {grupo},
                        QStringLiteral("Co_Grupo_Tributo"));
}

// Only a Sim answer counts as consent; any other answer declines.
bool confirma(Mensageiro& mensagens, const QString& codigo)
{
    return mensagens.Mensagem(codigo, Estilo::SimNao | Estilo::Pergunta).resposta == Resposta::Sim;
}

} // namespace

// The group number is kept exactly as read, while both names are trimmed.
QVector<GrupoCodigos> MontaArvoreGrupos(const QSqlDatabase& banco)
{
    QVector<GrupoCodigos> grupos;
    QSqlQuery q(banco);
    q.exec(QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo, No_Grupo_Tributo FROM TRIBUTO_GRUPO "
                          "ORDER BY In_Grupo_Tributo"));
    while (q.next())
        grupos.append({q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return grupos;
}

// For example, group "12" gets 8.5 points and every other group gets 9.0.
double TamanhoLegenda(const QString& grupo)
{
    // The longest group name only fits the grid's width a little smaller.
    return grupo == QLatin1String("12") ? 8.5 : 9.0;
}

// The column is matched by name ignoring case among TRIBUTO's declared columns. When the column
// list cannot be read or the name is not found, the result is 0.
int TamanhoColuna(const QSqlDatabase& banco, const QString& coluna)
{
    for (const ColunaDeclarada& c : MotorDe(banco).colunas(banco, Tabela, nullptr).value_or(QVector<ColunaDeclarada>()))
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return TamanhoDeclarado(c);
    return 0;
}

// The stored key is split for display: "123401" shows as "1234" and "01". The LEFT JOINs keep
// codes whose kind or periodicity has no matching name. The joined names then show as null.
ConsultaSQL CarregaReceitasGrupo(const QString& grupo)
{
    return {QStringLiteral("SELECT substr(T.Co_Receita, 1, 4) AS \"Código da Receita\", "
                           "substr(trim(T.Co_Receita), 5, 2) AS \"Variação\", "
                           "K.No_Tipo_Debito AS \"Débito de SCP/INC\", P.No_Periodicidade AS \"Periodicidade\", "
                           "T.No_Receita AS \"Denominação\", T.Co_Receita, T.In_Grupo_Tributo, T.In_Debito_SCP, "
                           "T.In_Periodicidade, T.In_KWD "
                           "FROM TRIBUTO T "
                           "LEFT JOIN CB_TIPO_DEBITO K ON K.Co_Tipo_Debito = CAST(T.In_Debito_SCP AS VARCHAR(1)) "
                           "LEFT JOIN CB_PERIODICIDADE P ON P.In_Periodicidade = T.In_Periodicidade "
                           "WHERE T.In_Grupo_Tributo = ? ORDER BY T.Co_Receita"),
            {grupo}};
}

// The name is read through the grid's "Denominação" alias of No_Receita. Co_Receita and In_KWD are
// trimmed so that padded stored values still compare equal to "1", "2" or "3".
Codigo CodigoDaLinha(const QSqlRecord& linha)
{
    return {linha.value(QStringLiteral("Co_Receita")).toString().trimmed(),
            linha.value(QStringLiteral("In_Grupo_Tributo")).toString(),
            linha.value(QStringLiteral("In_Debito_SCP")).toString(),
            linha.value(QStringLiteral("In_Periodicidade")).toString(),
            linha.value(QStringLiteral("Denominação")).toString(),
            linha.value(QStringLiteral("In_KWD")).toString().trimmed()};
}

// Origin "1" allows everything. Origin "2" allows inclusion and changing only the periodicity.
// Origin "3" allows inclusion only, so GravaCodigo cancels an alteration of it. Any other origin
// gets nullopt, which both GravaCodigo and ExcluiCodigo treat as not allowed.
std::optional<Permissoes> PermissoesOrigem(const QString& kwd)
{
    if (kwd == QLatin1String("1"))
        return Permissoes{true, true, true, true};
    if (kwd == QLatin1String("2"))
        return Permissoes{true, true, false, false};
    if (kwd == QLatin1String("3"))
        return Permissoes{true, false, false, false};
    return std::nullopt;
}

Critica CriticaNovoCodigo(const QSqlDatabase& banco, Mensageiro& mensagens, const QString& grupo,
                          const QString& codigo, const QString& variacao)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("0000") || c.size() < 4 || !Validacao::ConfereDVReceita(c))
        return falha(mensagens, QStringLiteral("000470"), {Campo::Codigo}, Campo::Codigo);
    // Only a one-character variation is refused here; an empty variation or one of two characters
    // passes on.
    if (variacao.trimmed().size() == 1)
        return falha(mensagens, QStringLiteral("000445"), {Campo::Variacao}, Campo::Variacao);

    QSqlQuery q(banco);
    // One query answers three questions about every stored code sharing the trimmed four-digit
    // root: how many there are, whether any has origin 3, and whether any belongs to another
    // group.
    q.prepare(QStringLiteral("SELECT COUNT(*), MAX(CASE WHEN In_KWD = '3' THEN 1 ELSE 0 END), "
                             "MAX(CASE WHEN In_Grupo_Tributo <> ? THEN 1 ELSE 0 END) FROM TRIBUTO "
                             "WHERE substr(trim(Co_Receita), 1, 4) = ?"));
    q.addBindValue(grupo);
    q.addBindValue(c);
    if (!q.exec() || !q.next())
        return falhaConsulta(mensagens, q, Campo::Codigo);
    // The two flags matter only when the root already exists. The origin-3 test comes first, so an
    // origin-3 root in another group gets 000500, not 000520.
    if (q.value(0).toInt() > 0) {
        if (q.value(1).toInt() == 1)
            return falha(mensagens, QStringLiteral("000500"), {Campo::Codigo}, Campo::Codigo);
        if (q.value(2).toInt() == 1)
            return falha(mensagens, QStringLiteral("000520"), {Campo::Codigo}, Campo::Codigo);
    }
    // When there is no variation, the root checks above are all that apply.
    if (variacao.trimmed().isEmpty())
        return {};
    return CriticaVariacaoExistente(banco, mensagens, c, variacao.trimmed());
}

Critica CriticaVariacaoExistente(const QSqlDatabase& banco, Mensageiro& mensagens, const QString& codigo,
                                 const QString& variacao)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TRIBUTO WHERE Co_Receita = ?)"));
    // The key is the root and the variation joined with no separator, for example "1234" and "01"
    // give "123401". This is the same form GravaCodigo stores.
    q.addBindValue(codigo + variacao);
    if (!q.exec() || !q.next())
        return falhaConsulta(mensagens, q, Campo::Codigo);
    if (q.value(0).toInt() == 1)
        return falha(mensagens, QStringLiteral("000510"),
                     {Campo::Denominacao, Campo::Periodicidade, Campo::Variacao, Campo::Codigo}, Campo::Codigo);
    return {};
}

Critica CriticaDenominacao(Mensageiro& mensagens, const QString& nome)
{
    // An empty name passes here because GravaCodigo has already refused it through its own
    // empty-field checks.
    if (nome.isEmpty())
        return {};
    const QString compacto = semBrancos(nome);
    // Length is counted without spaces, so "a  b" has 2 characters and is refused with 000530.
    if (compacto.size() < 3)
        return falha(mensagens, QStringLiteral("000530"), {Campo::Denominacao}, Campo::Denominacao);
    if (Validacao::TipoConteudo(compacto) == 1)
        return falha(mensagens, QStringLiteral("000540"), {Campo::Denominacao}, Campo::Denominacao);
    return {};
}

void InformaTipoDebito(Mensageiro& mensagens, const QString& tipoDebito)
{
    if (tipoDebito == QLatin1String("1"))
        mensagens.Mensagem(QStringLiteral("000535"), Estilo::Informacao);
    else if (tipoDebito == QLatin1String("2"))
        mensagens.Mensagem(QStringLiteral("000537"), Estilo::Informacao);
}

// Walks the five fields in screen order on their trimmed displayed text. A field holding only
// spaces therefore counts as absent here, even though GravaCodigo's raw isEmpty check passed it.
Campo CriticaCamposAusentes(Mensageiro& mensagens, const EntradaCodigo& entrada)
{
    const std::pair<Campo, QString> campos[] = {
        {Campo::Codigo, QStringLiteral("Código de Receita")},
        {Campo::Variacao, QStringLiteral("Variação")},
        {Campo::TipoDebito, QStringLiteral("Débito de SCP")},
        {Campo::Periodicidade, QStringLiteral("Periodicidade")},
        {Campo::Denominacao, QStringLiteral("Denominação")},
    };
    const QString textos[] = {entrada.codigo, entrada.variacao, entrada.textoTipoDebito, entrada.textoPeriodicidade,
                              entrada.denominacao};
    // The bound 5 matches the length of both arrays, which are paired by index.
    for (int i = 0; i < 5; ++i) {
        if (textos[i].trimmed().isEmpty()) {
            mensagens.MensagemLiteral(campos[i].second + QStringLiteral(" ausente"), Estilo::Critico);
            return campos[i].first;
        }
    }
    return Campo::Nenhum;
}

// When the query fails the result is false, with the error in erro when one is given. A caller
// must therefore check erro, because false alone does not prove the code is unused.
bool CodigoEmUso(const QSqlDatabase& banco, const QString& coReceita, QSqlError* erro)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DEBITO WHERE Co_Receita = ?)"));
    q.addBindValue(coReceita);
    if (!q.exec() || !q.next()) {
        if (erro)
            *erro = q.lastError();
        return false;
    }
    return q.value(0).toInt() == 1;
}

ResultadoOk GravaCodigo(const QSqlDatabase& banco, Mensageiro& mensagens, const QString& grupo,
                        const EntradaCodigo& entrada, const std::optional<Codigo>& atual)
{
    // Pendente keeps the form in editing mode with the focus on the given field.
    const auto pendente = [](Campo foco) { return ResultadoOk{Desfecho::Pendente, foco, {}}; };
    // For an alteration the group comes from the stored row, not the group argument. The
    // periodicity goes into every write.
    QVariantMap valores{{QStringLiteral("Co_Grupo_Tributo"), nomeCurto(banco, atual ? atual->grupo : grupo)},
                        {QStringLiteral("In_Periodicidade"), entrada.periodicidade}};

    std::optional<Permissoes> permite;
    // Altering a code whose origin is unknown or forbids changes ends as Cancelado without any
    // message.
    if (atual) {
        permite = PermissoesOrigem(atual->kwd);
        if (!permite || !permite->alterar)
            return {Desfecho::Cancelado, Campo::Nenhum, {}};
    }
    // Origin "2" path: only the group short name and the periodicity are written. An unchanged
    // periodicity stores nothing and returns the row's code for repositioning.
    if (permite && !permite->alteraTudo) {
        if (entrada.periodicidade == atual->periodicidade)
            return {Desfecho::SemMudanca, Campo::Nenhum, atual->coReceita};
        if (!confirma(mensagens, QStringLiteral("000450")))
            return {Desfecho::Cancelado, Campo::Nenhum, {}};
        if (!grava(banco, mensagens,
                   [&] { return AlteraLinha(banco, Tabela, valores, {{QStringLiteral("Co_Receita"), atual->coReceita}}); }))
            return pendente(Campo::Periodicidade);
        return {Desfecho::Gravado, Campo::Nenhum, atual->coReceita};
    }

    // Each field is checked raw, without trimming, and gets its own message code. The first empty
    // field ends the check.
    const std::pair<const QString&, std::pair<QString, Campo>> vazios[] = {
        {entrada.codigo, {QStringLiteral("001560"), Campo::Codigo}},
        {entrada.variacao, {QStringLiteral("000410"), Campo::Variacao}},
        {entrada.tipoDebito, {QStringLiteral("000435"), Campo::TipoDebito}},
        {entrada.periodicidade, {QStringLiteral("000380"), Campo::Periodicidade}},
        {entrada.denominacao, {QStringLiteral("000400"), Campo::Denominacao}},
    };
    for (const auto& [valor, falta] : vazios) {
        if (valor.isEmpty()) {
            mensagens.Mensagem(falta.first, Estilo::Critico);
            return pendente(falta.second);
        }
    }
    // The root and variation checks run only for an inclusion; an alteration keeps its stored key.
    if (!atual) {
        if (const Critica c = CriticaNovoCodigo(banco, mensagens, grupo, entrada.codigo, entrada.variacao); c.falhou())
            return pendente(c.foco);
    }
    if (const Campo ausente = CriticaCamposAusentes(mensagens, entrada); ausente != Campo::Nenhum)
        return pendente(ausente);
    if (const Critica c = CriticaDenominacao(mensagens, entrada.denominacao); c.falhou())
        return pendente(c.foco);

    // The kind of debt is stored as a number, so a non-numeric text becomes 0.
    valores.insert(QStringLiteral("In_Debito_SCP"), entrada.tipoDebito.toInt());
    valores.insert(QStringLiteral("No_Receita"), entrada.denominacao);
    // Origin "1" alteration: the user is first told about an SCP or INC kind, then asked to
    // confirm before the row keyed by its stored code is rewritten.
    if (atual) {
        InformaTipoDebito(mensagens, entrada.tipoDebito);
        if (!confirma(mensagens, QStringLiteral("000460")))
            return {Desfecho::Cancelado, Campo::Nenhum, {}};
        if (!grava(banco, mensagens,
                   [&] { return AlteraLinha(banco, Tabela, valores, {{QStringLiteral("Co_Receita"), atual->coReceita}}); }))
            return pendente(Campo::Periodicidade);
        return {Desfecho::Gravado, Campo::Nenhum, atual->coReceita};
    }

    // Surrounding spaces are dropped before joining, for example " 1234 " and "01" give "123401".
    const QString coReceita = entrada.codigo.trimmed() + entrada.variacao.trimmed();
    valores.insert(QStringLiteral("In_Grupo_Tributo"), grupo);
    valores.insert(QStringLiteral("Co_Receita"), coReceita);
    // Every code the user adds is of origin 1: changeable and deletable.
    valores.insert(QStringLiteral("In_KWD"), QStringLiteral("1"));
    if (!grava(banco, mensagens, [&] { return InsereLinha(banco, Tabela, valores); }))
        return pendente(Campo::Codigo);
    // The confirmation message is shown only for a new code; alterations return silently.
    mensagens.Mensagem(QStringLiteral("000430"), Estilo::Informacao);
    return {Desfecho::Gravado, Campo::Nenhum, coReceita};
}

ResultadoExclusao ExcluiCodigo(const QSqlDatabase& banco, Mensageiro& mensagens, const Codigo& codigo)
{
    // Only origin "1" permits deletion. Origins "2" and "3" and any unknown origin return
    // NaoPermitido without a message.
    const std::optional<Permissoes> permite = PermissoesOrigem(codigo.kwd);
    if (!permite || !permite->excluir)
        return ResultadoExclusao::NaoPermitido;
    QSqlError erro;
    // The error is checked before emUso because a failed lookup also returns false.
    const bool emUso = CodigoEmUso(banco, codigo.coReceita, &erro);
    if (erro.isValid()) {
        mensagens.TrataErro(erro);
        return ResultadoExclusao::Falhou;
    }
    if (emUso) {
        mensagens.MensagemLiteral(QStringLiteral("Exclusão não permitida.\nJá consta Débito/Quota com este código em "
                                                 "pelo menos uma declaração."),
                                  Estilo::Critico);
        return ResultadoExclusao::EmUso;
    }
    // The in-use check runs before the question, so the user is never asked to delete a code that
    // debts use.
    if (!confirma(mensagens, QStringLiteral("000370")))
        return ResultadoExclusao::Desistiu;
    if (!grava(banco, mensagens,
               [&] { return ExcluiLinha(banco, Tabela, {{QStringLiteral("Co_Receita"), codigo.coReceita}}); }))
        return ResultadoExclusao::Falhou;
    return ResultadoExclusao::Excluido;
}

} // namespace ManutencaoCodigos
