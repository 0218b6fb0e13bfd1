/*
 * Stores the fields of fixed-width import records as rows of the tables that the layout names.
 * Each table's columns, defaults and statements are read from the schema once per run and kept in
 * a GravacaoImportacao shared through EstadoImportacao. Importa_Registro moves a record's fields
 * into a LinhaDestino, Deriva fills the derived columns, and then Insere adds the row or Altera
 * updates an existing one. On the server, inserts wait in batches and get a key reserved ahead
 * when later records need it; GravaLotesImportacao writes keyed batches first, and Altera flushes
 * them before it updates. After the run, AtualizaTotaisDebitos and AtualizaTotaisQuotas recompute
 * the totals from the credit rows.
 */
#include "ImportaRegistro.h"

#include "ChavesTXT.h"
#include "ComandosBanco.h"
#include "CreditosDebito.h"
#include "CriticaDominio.h"
#include "CriticasCruzadas.h"
#include "ErrosImportacao.h"
#include "FormatosImportacao.h"
#include "InsercaoEmLotes.h"
#include "LerHeader.h"
#include "Mensagens.h"
#include "Motor.h"
#include "MotorServidor.h"
#include "PeriodoDebito.h"
#include "RetornaDados.h"
#include "TrimAnterior.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>

// The columns the program derives, and those it derives them from.
enum class Derivada {
    PeriodoApuracao,
    PAInvertido,
    Vencimento,
    DVInvertida,
    Motivo,
    MotivoOrdem,
    IdDeclaracao,
    Tipo,
    NoPA,
    Dia,
    Mes,
    Ano,
    Periodicidade,
    Grupo,
    Incorporacao,
    Receita,
    IdQuota,
    IdDebito,
};
// Indexed by the value of Derivada, so each name must sit at the position of its enumerator; the
// static_assert below checks only the count, not the order.
constexpr const char* NomesDerivadas[] = {
    "Da_Periodo_Apuracao",
    "PA_Invertido",
    "Da_Vencimento",
    "DV_Invertida",
    "In_Motivo_Suspensao",
    "In_Motivo_Suspensao_Ordem",
    "Id_Declaracao",
    "In_Tipo",
    "No_PA",
    "In_Dia_Apuracao",
    "In_Mes_Apuracao",
    "In_Ano_Apuracao",
    "In_Periodicidade",
    "In_Grupo_Tributo",
    "Nu_CNPJ_Incorporacao",
    "Co_Receita",
    "Id_Quota",
    "Id_Debito",
};
constexpr std::size_t QuantasDerivadas = std::size(NomesDerivadas);
static_assert(QuantasDerivadas == std::size_t(Derivada::IdDebito) + 1, "one name per derived column");

// What a run prepares once: the target tables as the schema declares them,
// their statements, and the look-ups of the derived columns.
struct GravacaoImportacao {
    // A prepared statement with what was last bound to it: consecutive rows
    // repeat most of their values, and only a changed one is bound again.
    // Its values go by name (":v0", ":v1"…), as a bind by position makes the
    // driver spell out a name for each value every time.
    struct Comando {
        QSqlQuery q;
        // The placeholder names, one per bound value; Vincula's position indexes this list.
        QStringList marcas;
        // What was last bound at each position; an invalid QVariant means that position was never
        // bound.
        QVector<QVariant> vinculados;
    };
    struct Tabela {
        // In declared order; the valores of a LinhaDestino made from this table use the same
        // indices.
        QVector<ColunaDestino> colunas;
        QHash<QString, int> indice;
        // Used when the row does not go into a batch: always on the file, and on the server when a
        // key is asked for but the table has no automatic key.
        Comando insere;
        // On the server, the rows no later record needs the key of, many per INSERT.
        std::optional<InsercaoEmLotes> lote;
        // On the server, the rows whose key later records name, each with a
        // key reserved beforehand, many per INSERT.
        std::optional<InsercaoEmLotes> loteComChave;
        QVector<qint64> chavesReservadas;
        // Index of the next unused reserved key; when it equals the size (0 and empty at the
        // start), ChaveReservada reserves a new block.
        qsizetype proximaChave = 0;
        // A new row's values, and the columns as a record to copy.
        QVector<QVariant> padroes;
        // Fields named after the columns in order, with no values; Registro fills a copy of it.
        QSqlRecord registro;
        PosicoesDebito colunasDebito{QSqlRecord()};
        // Where each Derivada sits in a row; -1 when the table lacks it.
        std::array<int, QuantasDerivadas> derivadas{};
    };
    // Keyed by table name; std::map nodes never move, so the Tabela pointers held in ordemComChave
    // and returned by Tabela stay valid as tables are added.
    std::map<QString, Tabela> tabelas;
    // The tables of loteComChave in the order they were first written: a
    // debt comes before its quotas, and parents must go in before their rows.
    std::vector<Tabela*> ordemComChave;
    // One UPDATE per sheet, prepared on first use and reused for later records of that sheet.
    std::map<QString, Comando> alteracoes; // by Nu_Ficha: the edited rows
    // Created at the first debt; holds Id_Debito only.
    std::optional<InsercaoEmLotes> parcelamentosVazios;
    // Filled on first use; if the query returns no rows it stays empty, and the next call queries
    // again.
    QHash<QString, int> ordensMotivo;     // CB_MOTIVO_SUSPENSAO
    // Keyed as "dia/mes/ano/periodicidade", the value being PeriodoDebito::NoPA's answer.
    QHash<QString, QString> periodos;     // No_PA by its period columns
};

namespace {

using Tipo = ColunaDestino::Tipo;

QString Nome(const char* nome)
{
    return QLatin1String(nome);
}

// Quoted as the current engine spells an identifier.
QString Identificador(const QSqlDatabase& banco, const QString& nome)
{
    return MotorDe(banco).nomeSql(nome);
}

// n = 3 gives ":v0", ":v1", ":v2"; n = 0 gives an empty list.
QStringList Marcas(qsizetype n)
{
    QStringList marcas;
    for (qsizetype i = 0; i < n; ++i)
        marcas << QStringLiteral(":v%1").arg(i);
    return marcas;
}

// Case-insensitive; any declared type not listed here is handled as text.
Tipo TipoDeclarado(const QString& tipo)
{
    const QString t = tipo.toUpper();
    if (t == QLatin1String("CURRENCY"))
        return Tipo::Moeda;
    if (t == QLatin1String("BOOLEAN"))
        return Tipo::Logico;
    if (t == QLatin1String("INTEGER") || t == QLatin1String("LONG"))
        return Tipo::Inteiro;
    return Tipo::Texto;
}

// A declared default as the engine would store it.
QVariant Padrao(const QVariant& dflt)
{
    if (dflt.isNull())
        return {};
    QString t = dflt.toString();
    // A quoted literal loses its quotes and its doubled quotes are undone: 'it''s' becomes it's.
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
        return t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // An unquoted whole number becomes a qlonglong, so "0" becomes 0; any other text is kept as
    // written.
    return ok ? QVariant(n) : QVariant(t);
}

// Reads a table of the schema with its insert; the name comes from the
// dictionary, so it must name a table of the schema before it is spliced in.
QSqlError LeTabela(const QSqlDatabase& banco, const QString& nome, GravacaoImportacao::Tabela& t)
{
    QSqlError erro;
    const std::optional<QVector<ColunaDeclarada>> declaradas = MotorDe(banco).colunas(banco, nome, &erro);
    // A missing result with no error set is taken to mean the table does not exist.
    if (!declaradas)
        return erro.isValid() ? erro
                              : QSqlError(QStringLiteral("Tabela %1 inexistente").arg(nome), {}, QSqlError::StatementError);
    QStringList nomes, nomesDeclarados, todos;
    bool temChave = false;
    for (const ColunaDeclarada& declarada : *declaradas) {
        ColunaDestino c;
        c.nome = declarada.nome;
        c.tipo = TipoDeclarado(declarada.tipo);
        c.padrao = Padrao(declarada.padrao);
        // A column with chave 1 declared INTEGER is treated as numbered by the engine: it is left
        // out of the prepared insert and of the plain batch.
        c.automatica = declarada.chave == 1 && declarada.tipo.toUpper() == QLatin1String("INTEGER");
        t.indice.insert(c.nome, int(t.colunas.size()));
        t.padroes << c.padrao;
        t.registro.append(QSqlField(c.nome));
        t.colunas << c;
        todos << c.nome;
        temChave = temChave || c.automatica;
        if (!c.automatica) {
            nomes << Identificador(banco, c.nome);
            nomesDeclarados << c.nome;
        }
    }
    // On the file a statement costs no round trip, and the prepared row
    // statement, which binds only the values that changed, is faster.
    if (NoServidor(banco)) {
        // The plain batch lists only the non-automatic columns; the keyed one below lists all of
        // them, as Insere supplies the reserved key itself.
        t.lote.emplace(banco, nome, nomesDeclarados);
        if (temChave)
            t.loteComChave.emplace(banco, nome, todos);
    }
    t.colunasDebito = PosicoesDebito(t.registro);
    for (std::size_t d = 0; d < QuantasDerivadas; ++d)
        t.derivadas[d] = t.indice.value(QLatin1String(NomesDerivadas[d]), -1);
    t.insere.q = QSqlQuery(banco);
    // One placeholder per non-automatic column, in the order Insere binds them.
    t.insere.marcas = Marcas(nomes.size());
    if (!t.insere.q.prepare(MotorDe(banco).insercaoComChave(
            banco, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(Identificador(banco, nome), nomes.join(u','), t.insere.marcas.join(u',')))))
        return t.insere.q.lastError();
    return {};
}

// Created on first use and kept in the state, so every step of a run shares the same tables,
// batches and caches.
GravacaoImportacao& Gravacao(EstadoImportacao& e)
{
    if (!e.Gravacao)
        e.Gravacao = std::make_shared<GravacaoImportacao>();
    return *e.Gravacao;
}

// The target table of the sheet, read once per run.
GravacaoImportacao::Tabela* Tabela(Importacao& imp, const QString& nome)
{
    GravacaoImportacao& g = Gravacao(imp.estado);
    auto i = g.tabelas.find(nome);
    if (i != g.tabelas.end())
        return &i->second;
    GravacaoImportacao::Tabela t;
    if (!ExecutaPasso(imp, [&] {
            // Starts from an empty Tabela on every attempt, so a retry after an error does not
            // append to columns read by the failed one.
            t = GravacaoImportacao::Tabela();
            return LeTabela(imp.banco, nome, t);
        }))
        return nullptr;
    return &g.tabelas.emplace(nome, std::move(t)).first->second;
}

// A row of this table holding the declared defaults; it points into t, which must outlive it.
LinhaDestino LinhaNova(const GravacaoImportacao::Tabela& t)
{
    return {&t.colunas, t.padroes, &t.indice};
}

// The field's value in the column's declared kind; an empty value in a
// column that is not text is the column's default.
QVariant ValorColuna(const ColunaDestino& c, const CampoImportado& v)
{
    switch (v.tipo) {
    case CampoImportado::Tipo::Vazio:
        // Text columns get an empty string rather than their default.
        return c.tipo == Tipo::Texto ? QVariant(QString()) : c.padrao;
    case CampoImportado::Tipo::Valor:
        return v.valor.paraColuna();
    case CampoImportado::Tipo::Logico:
        return c.tipo == Tipo::Texto ? QVariant(v.logico ? QStringLiteral("1") : QStringLiteral("0"))
                                     : QVariant(v.logico ? 1 : 0);
    case CampoImportado::Tipo::Texto:
        break;
    }
    if (c.tipo == Tipo::Texto)
        return v.texto;
    // Blank text in a numeric or currency column takes the default.
    if (v.texto.trimmed().isEmpty())
        return c.padrao;
    if (c.tipo == Tipo::Moeda) {
        const std::optional<Moeda> m = Moeda::deTexto(v.texto);
        // Text that Moeda cannot read also falls back to the default.
        return m ? m->paraColuna() : c.padrao;
    }
    // " 42 " gives 42; text that is not a whole number gives 0, as QString::toLongLong does.
    return v.texto.trimmed().toLongLong();
}

// Does nothing when the table lacks the column.
void Define(LinhaDestino& l, const GravacaoImportacao::Tabela& t, Derivada coluna, const QVariant& valor)
{
    const int i = t.derivadas[std::size_t(coluna)];
    if (i >= 0)
        l.valores[i] = valor;
}

// Empty when the table lacks the column.
QString Valor(const LinhaDestino& l, const GravacaoImportacao::Tabela& t, Derivada coluna)
{
    const int i = t.derivadas[std::size_t(coluna)];
    return i < 0 ? QString() : l.valores[i].toString();
}

// DDMMAAAA year first, empty for anything else.
QString Invertida(const QString& data)
{
    const QStringView d = QStringView(data).trimmed();
    if (d.size() != 8)
        return {};
    QString invertida;
    invertida.reserve(8);
    // The text "ABCDEFGH" becomes "EFGHCDAB": the last four characters, then the middle two, then
    // the first two.
    return invertida.append(d.sliced(4, 4)).append(d.sliced(2, 2)).append(d.first(2));
}

bool Em(int ficha, std::initializer_list<int> fichas)
{
    return std::find(fichas.begin(), fichas.end(), ficha) != fichas.end();
}

int OrdemMotivo(Importacao& imp, const QString& motivo)
{
    GravacaoImportacao& g = Gravacao(imp.estado);
    if (g.ordensMotivo.isEmpty()) {
        ExecutaPasso(imp, [&] {
            QSqlQuery q(imp.banco);
            if (!q.exec(QStringLiteral("SELECT In_Tipo, In_Ordem FROM CB_MOTIVO_SUSPENSAO")))
                return q.lastError();
            while (q.next())
                g.ordensMotivo.insert(q.value(0).toString(), q.value(1).toInt());
            return QSqlError();
        });
    }
    // 0 for a code the table does not list.
    return g.ordensMotivo.value(motivo);
}

QString NoPADebito(Importacao& imp, const QString& dia, const QString& mes, const QString& ano,
                      const QString& periodicidade)
{
    QHash<QString, QString>& periodos = Gravacao(imp.estado).periodos;
    const QString chave = dia + u'/' + mes + u'/' + ano + u'/' + periodicidade;
    auto i = periodos.constFind(chave);
    // Each distinct period is asked of PeriodoDebito only once per run.
    if (i == periodos.constEnd())
        i = periodos.insert(chave, PeriodoDebito::NoPA(imp.banco, dia, mes, ano, periodicidade));
    return *i;
}

// The columns the program derives from the stored ones.
void Deriva(Importacao& imp, int ficha, const GravacaoImportacao::Tabela& t, LinhaDestino& l)
{
    EstadoImportacao& e = imp.estado;
    // The sheet numbers whose tables carry these columns; the Define calls skip any column a table
    // lacks.
    if (Em(ficha, {11, 14, 16, 21, 24, 31}))
        Define(l, t, Derivada::PAInvertido, Invertida(Valor(l, t, Derivada::PeriodoApuracao)));
    if (Em(ficha, {11, 21, 31}))
        Define(l, t, Derivada::DVInvertida, Invertida(Valor(l, t, Derivada::Vencimento)));
    if (Em(ficha, {14, 24})) {
        const QString motivo = Valor(l, t, Derivada::Motivo);
        Define(l, t, Derivada::MotivoOrdem,
               motivo.size() == 2 && motivo != QLatin1String("00") ? OrdemMotivo(imp, motivo) : 0);
    }
    if (Em(ficha, {10, 20})) {
        Define(l, t, Derivada::IdDeclaracao, e.IdDeclaracaoNova);
        Define(l, t, Derivada::Tipo, e.TipoDebitoImportado);
        // Sheet 20 takes its period from the declaration loaded by CarregaDeclaracaoNova; sheet 10
        // builds it from its own period columns.
        Define(l, t, Derivada::NoPA,
               ficha == 20
                   ? NoPATrimAnterior(e.DeclaracaoAtual.Mofg)
                   : NoPADebito(imp, Valor(l, t, Derivada::Dia),
                                Valor(l, t, Derivada::Mes),
                                Valor(l, t, Derivada::Ano),
                                Valor(l, t, Derivada::Periodicidade)));
        // In group "10" a CNPJ of fourteen zeros is cleared; otherwise, when the revenue's SCP
        // flag is "2", only its last six characters are kept.
        if (Valor(l, t, Derivada::Grupo) == QLatin1String("10")) {
            const QString cnpj = Valor(l, t, Derivada::Incorporacao).trimmed();
            const QString scp = ObtemDebitoSCP(e, Valor(l, t, Derivada::Receita));
            Define(l, t, Derivada::Incorporacao,
                   cnpj == QString(14, u'0') ? QString() : scp == QLatin1String("2") ? cnpj.right(6) : cnpj);
        }
    } else if (Em(ficha, {31, 32})) {
        Define(l, t, Derivada::IdQuota, e.QuotaAtual.IdQuota);
    } else {
        // Every other sheet, 30 included, belongs to the current debt.
        Define(l, t, Derivada::IdDebito, e.DebitoAtual.IdDebito);
    }
}

QSqlRecord Registro(const GravacaoImportacao::Tabela& t, const LinhaDestino& l)
{
    // Copies the empty record and fills it in column order; the row must hold a value for every
    // column.
    QSqlRecord r = t.registro;
    for (qsizetype i = 0; i < t.colunas.size(); ++i)
        r.setValue(int(i), l.valores[i]);
    return r;
}

// The columns of the record's fields, Nu_Pri_Cpo_Tabela on.
int ColunasDosCampos(const FichaLayout& ficha)
{
    int n = 0;
    bool dentro = false;
    for (const LinhaLayout& c : ficha.linhas) {
        // Counting starts at Nu_Pri_Cpo_Layout and stops at Nu_Ult_Cpo_Layout - 2: with layout
        // orders 1 to 12, first 5 and last 12, orders 5 to 10 count, giving 6.
        dentro = dentro || c.Nu_Ordem_Layout == ficha.Nu_Pri_Cpo_Layout;
        if (dentro && c.Nu_Ordem_Layout <= ficha.Nu_Ult_Cpo_Layout - 2)
            ++n;
    }
    return n;
}

// UPDATE of the field columns of an edited row, prepared once per sheet.
GravacaoImportacao::Comando* Alteracao(Importacao& imp, const FichaLayout& ficha, const GravacaoImportacao::Tabela& t,
                     const QString& chave)
{
    GravacaoImportacao& g = Gravacao(imp.estado);
    auto i = g.alteracoes.find(ficha.Nu_Ficha);
    if (i != g.alteracoes.end())
        return &i->second;
    const int primeira = ficha.Nu_Pri_Cpo_Tabela;
    // Clamped to the table's width, so a layout longer than the table cannot index past its
    // columns.
    const int fim = std::min<int>(primeira + ColunasDosCampos(ficha), int(t.colunas.size()));
    // One placeholder per field column plus one for the key: primeira 3 and fim 8 give ":v0" to
    // ":v5", with ":v5" in the WHERE clause.
    const QStringList marcas = Marcas(std::max(fim - primeira, 0) + 1);
    QStringList sets;
    for (int k = primeira; k < fim; ++k)
        sets << Identificador(imp.banco, t.colunas[k].nome) + QStringLiteral(" = ") + marcas[k - primeira];
    QSqlQuery q(imp.banco);
    if (!ExecutaPasso(imp, [&] {
            return q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4")
                                 .arg(Identificador(imp.banco, ficha.No_Tabela), sets.join(u','), Identificador(imp.banco, chave),
                                      marcas.last()))
                       ? QSqlError() : q.lastError();
        }))
        return nullptr;
    // The placeholders are kept with the statement, so Vincula binds by the same names on every
    // run.
    return &g.alteracoes.emplace(ficha.Nu_Ficha, GravacaoImportacao::Comando{std::move(q), marcas, {}})
                .first->second;
}

// Bound values stay between runs of a statement.
void Vincula(GravacaoImportacao::Comando& c, int posicao, const QVariant& valor)
{
    // Grows the list on the first bind of a position.
    if (c.vinculados.size() <= posicao)
        c.vinculados.resize(posicao + 1);
    QVariant& atual = c.vinculados[posicao];
    // Binds again when the position was never bound, the type changed or the value differs; the
    // type check makes a value of another type bind again whatever QVariant's comparison would
    // say.
    if (!atual.isValid() || atual.metaType() != valor.metaType() || atual != valor) {
        c.q.bindValue(c.marcas[posicao], valor);
        atual = valor;
    }
}

bool Altera(Importacao& imp, const FichaLayout& ficha, const GravacaoImportacao::Tabela& t, const LinhaDestino& l,
            const QString& chave, qint64 id)
{
    GravacaoImportacao::Comando* c = Alteracao(imp, ficha, t, chave);
    // The row it changes may still wait in a batch.
    if (!c || !GravaLotesImportacao(imp))
        return false;
    return ExecutaPasso(imp, [&] {
        // The same bounds as in Alteracao, so the positions bound here match its placeholders.
        const int fim = std::min<int>(ficha.Nu_Pri_Cpo_Tabela + ColunasDosCampos(ficha), int(t.colunas.size()));
        int posicao = 0;
        for (int k = ficha.Nu_Pri_Cpo_Tabela; k < fim; ++k)
            Vincula(*c, posicao++, l.valores[k]);
        // The key goes in the last placeholder, the one in the WHERE clause.
        Vincula(*c, posicao, id);
        return c->q.exec() ? QSqlError() : c->q.lastError();
    });
}

bool GravaLote(Importacao& imp, InsercaoEmLotes& lote)
{
    // An empty batch counts as written and runs no statement.
    return lote.vazia() || ExecutaPasso(imp, [&] { return lote.grava() ? QSqlError() : lote.erro(); });
}

// The next key reserved for the table's rows, reserving a batch's worth
// when none is left.
std::optional<qint64> ChaveReservada(Importacao& imp, const QString& tabela, GravacaoImportacao::Tabela& t)
{
    // Also true on first use, when both are 0.
    if (t.proximaChave == t.chavesReservadas.size()) {
        if (!ExecutaPasso(imp, [&] {
                QSqlError erro;
                t.chavesReservadas = ChavesReservadas(imp.banco, tabela, MotorDe(imp.banco).linhasPorInsercao(), &erro);
                // An empty answer with no error is still turned into an error, so that the index
                // below is never read out of range.
                if (t.chavesReservadas.isEmpty() && !erro.isValid())
                    erro = QSqlError(QStringLiteral("Tabela %1 sem chave").arg(tabela), {}, QSqlError::StatementError);
                return erro;
            }))
            return std::nullopt;
        t.proximaChave = 0;
    }
    return t.chavesReservadas[t.proximaChave++];
}

// On the server every row waits in its table's batch, those whose key later
// records name with a key reserved for them; a full batch writes them all,
// parents first. On the file each row goes in at once.
bool Insere(Importacao& imp, const QString& tabela, GravacaoImportacao::Tabela& t, const LinhaDestino& l,
            qint64* id)
{
    // A row is batched when the table has a batch and either no key is wanted or a keyed batch
    // exists; otherwise it is inserted at once through the prepared statement.
    if (t.lote && (!id || t.loteComChave)) {
        QVariantList valores;
        InsercaoEmLotes* lote = &*t.lote;
        if (id) {
            const std::optional<qint64> chave = ChaveReservada(imp, tabela, t);
            if (!chave)
                return false;
            *id = *chave;
            lote = &*t.loteComChave;
            std::vector<GravacaoImportacao::Tabela*>& ordem = Gravacao(imp.estado).ordemComChave;
            // Each table is recorded once, at its first keyed row; a debt is written before its
            // quotas, so debt tables come first.
            if (std::find(ordem.begin(), ordem.end(), &t) == ordem.end())
                ordem.push_back(&t);
        }
        // The automatic column gets the reserved key in the keyed batch and is left out of the
        // plain one, matching the column lists LeTabela gave them.
        for (qsizetype k = 0; k < t.colunas.size(); ++k) {
            if (!t.colunas[k].automatica)
                valores << l.valores[k];
            else if (id)
                valores << *id;
        }
        lote->guarda(valores);
        // A full batch writes every batch, not only this one, so parents still go in before the
        // rows that name them.
        return !lote->cheia() || GravaLotesImportacao(imp);
    }
    return ExecutaPasso(imp, [&] {
        int posicao = 0;
        for (qsizetype k = 0; k < t.colunas.size(); ++k)
            if (!t.colunas[k].automatica)
                Vincula(t.insere, posicao++, l.valores[k]);
        if (!t.insere.q.exec())
            return t.insere.q.lastError();
        if (id)
            *id = ChaveInserida(t.insere.q).toLongLong();
        return QSqlError();
    });
}

// Every debt has its instalment row from the start; R15 and R25 fill it.
bool InsereParcelamentoVazio(Importacao& imp, qint64 idDebito)
{
    std::optional<InsercaoEmLotes>& lote = Gravacao(imp.estado).parcelamentosVazios;
    // The batch is created at the first debt of the run.
    if (!lote)
        lote.emplace(imp.banco, QStringLiteral("PARCELAMENTO_FORMALIZADO"), QStringList{QStringLiteral("Id_Debito")});
    lote->guarda({idDebito});
    return !lote->cheia() || GravaLotesImportacao(imp);
}

bool CarregaDeclaracaoNova(Importacao& imp)
{
    QSqlQuery q(imp.banco);
    // Loads the row into DeclaracaoAtual, which sheet 20 later reads in Deriva; false when the
    // query fails or finds no row.
    q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(imp.estado.IdDeclaracaoNova);
    if (!q.exec() || !q.next())
        return false;
    CarregaDeclaracao(imp.estado.DeclaracaoAtual, q.record());
    return true;
}

} // namespace

bool Importa_Registro(Importacao& imp, const FichaLayout& ficha, const QString& registro, LinhaDestino& linha)
{
    EstadoImportacao& e = imp.estado;
    e.ContinuaLeitura = true;
    // The record's tag for messages and error rows, e.g. "R10" for sheet "10".
    const auto tipo = [&ficha]() -> QString { return QLatin1Char('R') + ficha.Nu_Ficha; };
    LocalCampo local{ficha.Nu_Ficha, 0, registro.mid(32, 2), e.Versao, ficha.Nu_Ult_Cpo_Layout};
    // The fields are contiguous: the first data field starts after the key's.
    int posicao = 1;
    qsizetype i = 0;
    // posicao counts from 1 and skips the widths of the key fields that occupy positions: widths 2
    // and 30 put the first data field at 33.
    for (; i < ficha.linhas.size() && ficha.linhas[i].Nu_Ordem_Layout != ficha.Nu_Pri_Cpo_Layout; ++i)
        if (OcupaPosicao(ficha.linhas[i].Co_FormatoCol1))
            posicao += ficha.linhas[i].Nu_Tamanho;
    bool ok = true;
    // k moves with every layout line from the first data field on, including the last two, which
    // are read and checked but not stored.
    for (int k = ficha.Nu_Pri_Cpo_Tabela; i < ficha.linhas.size(); ++i, ++k) {
        const LinhaLayout& campo = ficha.linhas[i];
        local.campo = campo.Nu_Ordem_Layout;
        // The width may differ from Nu_Tamanho, depending on the sheet, position and version.
        const int largura = LarguraCampo(ficha.Nu_Ficha, posicao, campo.Nu_Tamanho, e.Versao);
        const CampoImportado v =
            ConverteCampoImportado(campo.Co_FormatoCol1, QStringView(registro).mid(posicao - 1, largura), local);
        // The domain check writes its own error rows.
        const bool foraDoDominio = (v.ok() || v.sinalRecusado) && v.dominio
            && !Critica_Dominio(imp, ficha.Nu_Ficha, v.textoDominio, campo.Nu_Ordem_Layout);
        if (v.semTratamento)
            imp.mensagens.MensagemLiteral(QStringLiteral(" Registro: %1\n Campo Leiaute: %2\n  Formato: %3\n  sem tratamento.")
                                              .arg(tipo()).arg(campo.Nu_Ordem_Layout).arg(campo.Co_FormatoCol1),
                                          Estilo::Critico);
        else if (!v.ok() && !foraDoDominio)
            GravaErroImportacao(imp, e.NumeroSequencia, tipo(), QString::number(campo.Nu_Ordem_Layout), v.erro);
        // The position moves past a failed field too, so the fields after it still line up and are
        // all checked.
        if (OcupaPosicao(campo.Co_FormatoCol1))
            posicao += largura;
        if (!v.ok() || foraDoDominio)
            ok = false;
        else if (campo.Nu_Ordem_Layout <= ficha.Nu_Ult_Cpo_Layout - 2 && k < linha.valores.size())
            linha.valores[k] = ValorColuna((*linha.colunas)[k], v);
    }
    if (!ok)
        e.ContinuaLeitura = false;
    return ok;
}

QString ObtemDebitoSCP(const EstadoImportacao& e, const QString& receita)
{
    // The revenue code is trimmed before the look-up.
    const auto t = e.Tributos.constFind(receita.trimmed());
    return t == e.Tributos.constEnd() ? QString() : QString::number(t->In_Debito_SCP);
}

namespace {

// The company's legal nature is kept as read when CB_NATUREZA_JURIDICA holds
// it, so that a declaration written, imported and written again keeps it; an
// unknown code becomes "0000".
void NaturezaConhecida(Importacao& imp, LinhaDestino& linha)
{
    const int k = linha.indice->value(Nome("Co_Natureza_Juridica"), -1);
    // A table without the column is left as it is.
    if (k < 0)
        return;
    const QString codigo = linha.valores[k].toString();
    // An empty answer means the code is not in CB_NATUREZA_JURIDICA.
    if (RetornaCampo(imp.banco, Nome("CB_NATUREZA_JURIDICA"), Nome("Co_Natureza_Juridica = ?"), {codigo},
                     Nome("Co_Natureza_Juridica"))
            .isEmpty())
        linha.valores[k] = Nome("0000");
}

} // namespace

bool GravaLotesImportacao(Importacao& imp)
{
    GravacaoImportacao& g = Gravacao(imp.estado);
    // Keyed batches go first in the order their tables were first written, then the plain batches,
    // and last the instalment rows, which name debts written before them; the first failure stops
    // the rest.
    for (GravacaoImportacao::Tabela* t : g.ordemComChave)
        if (!GravaLote(imp, *t->loteComChave))
            return false;
    for (auto& [nome, t] : g.tabelas)
        if (t.lote && !GravaLote(imp, *t.lote))
            return false;
    return !g.parcelamentosVazios || GravaLote(imp, *g.parcelamentosVazios);
}

void ImportaDeclaracao(Importacao& imp, const QString& registro)
{
    EstadoImportacao& e = imp.estado;
    const FichaLayout* ficha = e.layoutAtual();
    const GravacaoImportacao::Tabela* t = ficha ? Tabela(imp, ficha->No_Tabela) : nullptr;
    // Without a layout or a readable table, reading stops.
    if (!t) {
        e.ContinuaLeitura = false;
        return;
    }
    LinhaDestino linha = LinhaNova(*t);
    const bool importado = Importa_Registro(imp, *ficha, registro, linha);
    if (importado && ficha->Nu_Ficha == QLatin1String("02"))
        NaturezaConhecida(imp, linha);
    // The record updates the existing row of the new declaration instead of inserting one; its key
    // is recorded only when the update succeeds.
    if (importado
        && Altera(imp, *ficha, *t, linha, Nome("Id_Declaracao"), e.IdDeclaracaoNova))
        GravaChaveTXT(imp, registro);
    else
        e.ContinuaLeitura = false;
    // For sheet 02 the declaration is reloaded and its header shown even when the record failed.
    if (ficha->Nu_Ficha == QLatin1String("02")) {
        CarregaDeclaracaoNova(imp);
        MostraDadosHeader(imp);
    }
}

void ImportaFicha(Importacao& imp, const QString& registro)
{
    EstadoImportacao& e = imp.estado;
    const FichaLayout* ficha = e.layoutAtual();
    if (!ficha) {
        e.ContinuaLeitura = false;
        return;
    }
    const int codigo = NumeroFicha(ficha->Nu_Ficha);
    const bool debito = Em(codigo, {10, 20});
    const bool daQuota = Em(codigo, {31, 32});
    // Sheet 10 imports debts of type "1", sheet 20 of type "2".
    if (debito)
        e.TipoDebitoImportado = codigo == 10 ? Nome("1") : Nome("2");
    else if (daQuota ? e.QuotaAtual.IdQuota == 0 : e.DebitoAtual.IdDebito == 0) {
        e.ContinuaLeitura = false;
        return;
    }
    GravacaoImportacao::Tabela* t = Tabela(imp, ficha->No_Tabela);
    if (!t) {
        e.ContinuaLeitura = false;
        return;
    }
    LinhaDestino linha = LinhaNova(*t);
    // Importa_Registro has already cleared ContinuaLeitura.
    if (!Importa_Registro(imp, *ficha, registro, linha))
        return;
    if (!Criticas_Cruzadas(imp, *ficha, linha)) {
        e.ContinuaLeitura = false;
        return;
    }
    Deriva(imp, codigo, *t, linha);
    // Sheets 15 and 25 fill the empty instalment row that every debt gets, by its Id_Debito.
    const bool parcelamento = Em(codigo, {15, 25});
    qint64 id = 0;
    const bool gravou = parcelamento ? Altera(imp, *ficha, *t, linha, Nome("Id_Debito"), e.DebitoAtual.IdDebito)
                                     : Insere(imp, ficha->No_Tabela, *t, linha, debito || codigo == 30 ? &id : nullptr);
    if (!gravou) {
        e.ContinuaLeitura = false;
        return;
    }
    GravaChaveTXT(imp, registro);
    if (debito) {
        // The new key goes into the row before CarregaDebito copies the row into DebitoAtual,
        // which the debt's later records read.
        Define(linha, *t, Derivada::IdDebito, id);
        CarregaDebito(e.DebitoAtual, t->colunasDebito, linha.valores);
        if (!InsereParcelamentoVazio(imp, id))
            e.ContinuaLeitura = false;
    } else if (codigo == 30) {
        Define(linha, *t, Derivada::IdQuota, id);
        CarregaQuota(e.QuotaAtual, Registro(*t, linha));
    }
}

QSqlError AtualizaTotaisDebitos(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    QStringList totais;
    for (TipoCredito tipo : TiposCredito()) {
        const DefinicaoCredito& d = Definicao(tipo);
        // One SET per credit type: the sum of that type's credits for the debt, 0 when the debt
        // has none.
        totais << QStringLiteral("%1 = COALESCE((SELECT SUM(c.%2) FROM %3 c WHERE c.Id_Debito = DEBITO.Id_Debito), 0)")
                      .arg(d.colunaTotal, d.colunaValor, d.tabela);
    }
    QSqlError erro;
    if (!ExecutaComando(banco,
                        QStringLiteral("UPDATE DEBITO SET %1 WHERE Id_Declaracao = ?").arg(totais.join(u',')),
                        {idDeclaracao}, &erro))
        return erro;
    // Quotas follow, with the same declaration.
    return AtualizaTotaisQuotas(banco, idDeclaracao);
}

QSqlError AtualizaTotaisQuotas(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    const QString daDeclaracao =
        QStringLiteral("Id_Debito IN (SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?)");
    QStringList totais, parcelas;
    for (TipoCredito tipo : TiposCredito()) {
        const DefinicaoCredito& d = Definicao(tipo);
        // Credit types with no quota table have no quota total.
        if (d.tabelaQuota.isEmpty())
            continue;
        totais << QStringLiteral("%1 = COALESCE((SELECT SUM(c.%2) FROM %3 c WHERE c.Id_Quota = QUOTA.Id_Quota), 0)")
                      .arg(d.colunaTotal, d.colunaValor, d.tabelaQuota);
    }
    for (const QString& c : ColunasTotalQuota())
        parcelas << QStringLiteral("COALESCE(%1, 0)").arg(c);
    QSqlError erro;
    // The totals must be set first, because the second UPDATE adds them up.
    if (!ExecutaComando(banco, QStringLiteral("UPDATE QUOTA SET %1 WHERE %2").arg(totais.join(u','), daDeclaracao),
                        {idDeclaracao}, &erro)
        || !ExecutaComando(banco,
                           QStringLiteral("UPDATE QUOTA SET Va_Credito_Vinculados = %1 WHERE %2")
                               .arg(parcelas.join(QStringLiteral(" + ")), daDeclaracao),
                           {idDeclaracao}, &erro))
        return erro;
    // A debt without quotas keeps what it has.
    ExecutaComando(banco,
                   QStringLiteral("UPDATE DEBITO SET Va_Creditos_Vinculados_Quotas = (SELECT SUM(Va_Credito_Vinculados) "
                                  "FROM QUOTA WHERE QUOTA.Id_Debito = DEBITO.Id_Debito) WHERE Id_Declaracao = ? "
                                  "AND EXISTS (SELECT 1 FROM QUOTA WHERE QUOTA.Id_Debito = DEBITO.Id_Debito)"),
                   {idDeclaracao}, &erro);
    // The error of the last statement is returned, or none when it ran.
    return erro;
}
