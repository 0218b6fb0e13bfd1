/*
 * Restores a backup file into the database. RestauraArquivoCopia checks the checksum and version,
 * decodes with the current layout and the CB_SITUACAO codes, looks for a declaration with the same
 * identification, locks it and asks before replacing it. In one transaction InsercaoCopia inserts
 * the rows in file order; rows of tables 1, 3 and 10 record their generated keys, which later rows
 * take for their Id columns, so the order of rows matters. ConcluiRestauracao then marks the new
 * declaration and deletes the replaced one before the transaction is confirmed; every failure
 * returns before confirma.
 */
#include "RestauracaoCopia.h"

#include "EscritaCopia.h"
#include "LeituraCopia.h"
#include "Mensagens.h"
#include "Motor.h"
#include "Transacao.h"
#include "TravaDeclaracao.h"

#include <QSqlQuery>

using namespace Copia;

namespace {

// A failed query gives an empty set, so DecodificaCopia then refuses every identification.
QSet<QString> Situacoes(const QSqlDatabase& banco)
{
    QSet<QString> r;
    QSqlQuery q(banco);
    q.exec(QStringLiteral("SELECT In_Situacao FROM CB_SITUACAO"));
    while (q.next())
        r.insert(q.value(0).toString());
    return r;
}

QString Texto(const Tabela& t, const LinhaDados& l, const char* coluna)
{
    return l.valores.value(t.indice(QString::fromLatin1(coluna))).toString();
}

// Inserts the file's rows with one prepared statement per table, remapping
// every reference to the new keys.
class InsercaoCopia {
public:
    // One INSERT per layout table, at index table number minus one. Key columns are left out so
    // the database generates them.
    InsercaoCopia(const QSqlDatabase& banco, const ConteudoCopia& c, qint64 substituida)
        : m_c(c), m_substituida(substituida), m_convertida(VersaoConvertida(c.versao))
    {
        for (const Tabela& t : c.esquema) {
            QStringList nomes, marcas;
            for (const Coluna& col : t.colunas)
                if (!col.chave)
                    nomes << MotorDe(banco).nomeSql(col.nome), marcas << QStringLiteral("?");
            m_insercoes.append(QSqlQuery(banco));
            m_insercoes.last().prepare(MotorDe(banco).insercaoComChave(
                banco, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.nome, nomes.join(','), marcas.join(','))));
        }
        m_receita = QSqlQuery(banco);
        m_receita.prepare(QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo FROM TRIBUTO WHERE Co_Receita = ?"));
        m_parecidas = QSqlQuery(banco);
        m_parecidas.prepare(QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo FROM TRIBUTO "
                                           "WHERE length(Co_Receita) = 5 AND substr(Co_Receita, 1, 4) = ?"));
        m_scp = QSqlQuery(banco);
        m_scp.prepare(QStringLiteral("SELECT In_Debito_SCP FROM TRIBUTO WHERE In_Grupo_Tributo = ? AND Co_Receita = ?"));
    }

    // -1 until the table 1 row is inserted.
    qint64 novaDeclaracao = -1;

    // InsereLinhaCopia: false with r set on a conflict or an engine error.
    bool insere(const LinhaDados& l, ResultadoRestauracao& r)
    {
        const Tabela& t = m_c.esquema[l.tabela - 1];
        // Table 14 rows go through receitaNova: a code already present in the same group is
        // skipped without inserting.
        if (l.tabela == 14) {
            const auto nova = receitaNova(t, l, r);
            if (!nova)
                return false;
            if (!*nova)
                return true;
        }
        QSqlQuery& q = m_insercoes[l.tabela - 1];
        // Binds in the same column order, and with the same key columns skipped, as the names in
        // the constructor.
        for (int i = 0; i < t.colunas.size(); ++i)
            if (!t.colunas[i].chave)
                q.addBindValue(valor(t, l, i));
        if (!q.exec()) {
            r.erro = q.lastError();
            return false;
        }
        // m_debito is replaced at each table 3 row, so rows 4 to 10 reference the latest debt;
        // m_quota likewise for table 10.
        if (l.tabela == 1 || l.tabela == 3 || l.tabela == 10) {
            const qint64 chave = ChaveInserida(q).toLongLong();
            (l.tabela == 1 ? novaDeclaracao : l.tabela == 3 ? m_debito : m_quota) = chave;
        }
        return true;
    }

private:
    // Overrides some columns by name: In_Operacao is inserted as 1 and later moved on by
    // ConcluiRestauracao, Id columns take the new keys, and In_Decla_Excluida takes the replaced
    // declaration's id, or -1 when there is none.
    QVariant valor(const Tabela& t, const LinhaDados& l, int i)
    {
        const Coluna& c = t.colunas[i];
        const QString nome = c.nome.toLower();
        switch (c.tipo) {
        case Tipo::Inteiro:
            if (nome == QLatin1String("in_operacao"))
                return 1;
            // Only for converted versions: a debt row of group "10" takes In_Debito_SCP from
            // TRIBUTO instead of the file.
            if (nome == QLatin1String("in_debito_scp") && l.tabela == 3 && m_convertida
                && Texto(t, l, "In_Grupo_Tributo") == QLatin1String("10"))
                return scpDaReceita(Texto(t, l, "In_Grupo_Tributo"), Texto(t, l, "Co_Receita"));
            return l.valores[i];
        case Tipo::Longo:
            if (nome == QLatin1String("id_declaracao"))
                return novaDeclaracao;
            if (nome == QLatin1String("id_debito"))
                return m_debito;
            if (nome == QLatin1String("id_quota"))
                return m_quota;
            if (nome == QLatin1String("in_decla_excluida"))
                return m_substituida;
            return l.valores[i];
        case Tipo::Texto:
            // Converted versions get "0" for In_Tipo_Processo in table 8.
            if (nome == QLatin1String("in_tipo_processo") && l.tabela == 8 && m_convertida)
                return QStringLiteral("0");
            return l.valores[i];
        default:
            return l.valores[i];
        }
    }

    int scpDaReceita(const QString& grupo, const QString& receita)
    {
        m_scp.addBindValue(grupo);
        m_scp.addBindValue(receita);
        // 0 when the query fails or finds no row; finish frees the statement for the next binding.
        const int v = m_scp.exec() && m_scp.next() ? m_scp.value(0).toInt() : 0;
        m_scp.finish();
        return v;
    }

    // True when the code is to be added; false when it exists in the same
    // group; nullopt on a conflict or an engine error.
    std::optional<bool> receitaNova(const Tabela& t, const LinhaDados& l, ResultadoRestauracao& r)
    {
        // The exact code is checked first. Only when it is absent are the 5-character codes
        // sharing its first four characters checked, and the code is inserted when they agree on
        // the group.
        const QString codigo = Texto(t, l, "Co_Receita");
        const QString grupo = Texto(t, l, "In_Grupo_Tributo");
        const auto confere = [&](QSqlQuery& q) -> std::optional<bool> {
            if (!q.exec()) {
                r.erro = q.lastError();
                return std::nullopt;
            }
            bool achou = false;
            while (q.next()) {
                achou = true;
                // Any row in another group is a conflict. A file code "12345" in group "2" meeting
                // "12349" in group "3" reports receita "1234", the existing group code and the
                // file's group code.
                if (q.value(0).toString() != grupo) {
                    r.fim = FimRestauracao::Conflito;
                    r.receita = codigo.left(4);
                    r.grupoExistente = q.value(1).toString();
                    r.grupoArquivo = Texto(t, l, "Co_Grupo_Tributo");
                    q.finish();
                    return std::nullopt;
                }
            }
            return achou;
        };
        m_receita.addBindValue(codigo);
        const auto existe = confere(m_receita);
        if (!existe)
            return std::nullopt;
        if (*existe)
            return false;
        m_parecidas.addBindValue(codigo.left(4));
        if (!confere(m_parecidas))
            return std::nullopt;
        return true;
    }

    const ConteudoCopia& m_c;
    qint64 m_substituida;
    bool m_convertida;
    qint64 m_debito = -1;
    qint64 m_quota = -1;
    QVector<QSqlQuery> m_insercoes;
    QSqlQuery m_receita, m_parecidas, m_scp;
};

// The lowest matching Id_Declaracao, -1 when none matches, nullopt with erro set when the query
// fails.
std::optional<qint64> DeclaracaoExistente(const QSqlDatabase& banco, const ConteudoCopia& c, QSqlError& erro)
{
    const Tabela& t = c.esquema[0];
    const LinhaDados& l = c.linhas.first();
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_mofg = ? "
                             "AND In_Situacao_Especial = ? AND Da_Evento = ? ORDER BY Id_Declaracao LIMIT 1"));
    for (const char* coluna : {"Nu_CNPJ", "In_mofg", "In_Situacao_Especial", "Da_Evento"})
        q.addBindValue(Texto(t, l, coluna));
    if (!q.exec()) {
        erro = q.lastError();
        return std::nullopt;
    }
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

// Three statements in order: mark the new declaration with In_Operacao 2, delete the replaced one
// when there is one, then reset the new one's In_Decla_Excluida and In_Operacao to 0. Returns the
// first error, or an invalid QSqlError on success.
QSqlError ConcluiRestauracao(const QSqlDatabase& banco, qint64 novaDeclaracao, qint64 substituida)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 2 WHERE Id_Declaracao = ?"));
    q.addBindValue(novaDeclaracao);
    if (!q.exec())
        return q.lastError();
    if (substituida >= 0) {
        q.prepare(QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao = ?"));
        q.addBindValue(substituida);
        if (!q.exec())
            return q.lastError();
    }
    q.prepare(QStringLiteral("UPDATE DECLARACAO SET In_Decla_Excluida = 0, In_Operacao = 0 WHERE Id_Declaracao = ?"));
    q.addBindValue(novaDeclaracao);
    if (!q.exec())
        return q.lastError();
    return {};
}

ResultadoRestauracao RestauraArquivoCopia(const QSqlDatabase& banco, const QByteArray& arquivo,
                                          const PerguntaSubstituicao& pergunta, Progresso& progresso)
{
    ResultadoRestauracao r;
    const QVector<QByteArray> linhas = LinhasConferidas(arquivo);
    // Any failure of the checksum or line structure is reported as Alterada.
    if (linhas.isEmpty()) {
        r.fim = FimRestauracao::Alterada;
        return r;
    }
    if (!VersoesAceitas().contains(VersaoDoCabecalho(linhas.first()))) {
        r.fim = FimRestauracao::VersaoRecusada;
        return r;
    }
    const auto esquema = LeEsquema(banco, &r.erro);
    // fim keeps its default, and r.erro holds the engine error.
    if (!esquema)
        return r;
    const auto conteudo = DecodificaCopia(linhas, *esquema, Situacoes(banco));
    if (!conteudo) {
        r.fim = FimRestauracao::Corrompida;
        return r;
    }
    const auto existente = DeclaracaoExistente(banco, *conteudo, r.erro);
    if (!existente)
        return r;
    // Held until the replaced declaration is gone with the transaction's end.
    std::optional<TravaExecucao> trava;
    if (*existente >= 0) {
        // The lock is taken only when a declaration would be replaced.
        trava.emplace(banco, *existente);
        if (!trava->obtida()) {
            r.fim = FimRestauracao::Ocupada;
            r.detentor = trava->detentor();
            return r;
        }
        const int resposta = pergunta(*existente);
        if (resposta != Resposta::Sim) {
            // Cancelar becomes Interrompida, which stops the whole run; any other non-Sim answer
            // only refuses this file.
            r.fim = resposta == Resposta::Cancelar ? FimRestauracao::Interrompida : FimRestauracao::Recusada;
            return r;
        }
        r.substituida = *existente;
    }

    Transacao transacao(banco);
    if (!transacao.aberta()) {
        r.erro = banco.lastError();
        return r;
    }
    InsercaoCopia insercao(banco, *conteudo, r.substituida);
    const qsizetype total = conteudo->linhas.size();
    int passo = 0;
    for (qsizetype i = 0; i < total; ++i) {
        // Cancellation is checked before every row.
        if (progresso.cancelado()) {
            r.fim = FimRestauracao::Cancelada;
            return r;
        }
        const LinhaDados& l = conteudo->linhas[i];
        if (!insercao.insere(l, r))
            return r;
        // The table number for tables 1 to 3, then the share of the file read.
        const int agora = l.tabela <= 3 && passo < 3 ? l.tabela : 3 + static_cast<int>(12 * (i + 1) / total);
        if (agora != passo)
            PassoCopia(progresso, passo = agora);
    }
    r.novaDeclaracao = insercao.novaDeclaracao;
    // Runs inside the transaction, so the swap of declarations is confirmed together with the
    // inserted rows.
    r.erro = ConcluiRestauracao(banco, r.novaDeclaracao, r.substituida);
    if (r.erro.isValid())
        return r;
    if (!transacao.confirma()) {
        r.erro = banco.lastError();
        return r;
    }
    // Progress reaches its final step only after the transaction is confirmed.
    PassoCopia(progresso, 15);
    r.fim = FimRestauracao::Restaurada;
    return r;
}
