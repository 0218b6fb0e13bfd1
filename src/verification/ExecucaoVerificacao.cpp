/*
 * Runs one verification of one declaration. prepara loads the message table (CB_MENSAGENS) and the
 * declaration row, and must come before campo or any pendency is added. Rules record findings
 * through adiciona or adicionaSemLugar. Both funnel into AdicionaPendencia, which resolves names
 * and hands one row per finding to m_pendencias for table ERRO. conclui calls grava last. Only the
 * first error is kept in m_erro. Lookups are cached for the run: names per key, prepared queries
 * per SQL text, and credit rows per owner.
 */
#include "ExecucaoVerificacao.h"

#include "Mensagens.h"
#include "Motor.h"
#include "PeriodoDebito.h"
#include "RetornaDados.h"

#include <QVariant>

namespace {

QString retornaGrupoCodigo(const QSqlDatabase& banco, const QString& grupo)
{
    return RetornaGrupo(banco, 1, grupo, {}, {});
}

QVariant chaveOuNulo(qint64 chave)
{
    // A zero id is stored as SQL NULL.
    return chave == 0 ? QVariant() : QVariant(chave);
}

bool umDe(const QString& valor, std::initializer_list<const char*> lista)
{
    // Compares exactly, with no trimming.
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

} // namespace

// These 23 columns are filled positionally from the valores list in AdicionaPendencia. Adding or
// reordering one here needs the same change there.
ExecucaoVerificacao::ExecucaoVerificacao(const QSqlDatabase& banco, qint64 idDeclaracao)
    : m_banco(banco)
    , m_idDeclaracao(idDeclaracao)
    , m_pendencias(banco, QStringLiteral("ERRO"),
                   {QStringLiteral("id_declaracao"), QStringLiteral("Nu_Botao"), QStringLiteral("No_Pasta"),
                    QStringLiteral("Nu_Ficha"), QStringLiteral("NO_FICHA"), QStringLiteral("Nu_Mensagem"),
                    QStringLiteral("In_Mensagem"), QStringLiteral("No_Mensagem"), QStringLiteral("No_Pa"),
                    QStringLiteral("No_Pa_Invertido"), QStringLiteral("In_Grupo_Tributo"),
                    QStringLiteral("Co_Grupo_Tributo"), QStringLiteral("Co_Receita"),
                    QStringLiteral("Nu_CNPJ_Incorporacao"), QStringLiteral("Nu_CNPJ_Estabelecimento"),
                    QStringLiteral("Nu_CEI"), QStringLiteral("NO_CREDITO"), QStringLiteral("In_Tipo_Formato_Mensagem"),
                    QStringLiteral("Nu_Quota"), QStringLiteral("Id_Debito"), QStringLiteral("Id_Quota"),
                    QStringLiteral("No_Tabela_Credito"), QStringLiteral("Id_Credito")})
{
}

bool ExecucaoVerificacao::prepara()
{
    QSqlQuery q(m_banco);
    // If the message table cannot be read, the declaration is not read either.
    if (!q.exec(QStringLiteral("SELECT Co_Mensagem, No_Mensagem, In_Mensagem FROM CB_MENSAGENS"))) {
        m_erro = q.lastError();
        return false;
    }
    while (q.next()) {
        const QString severidade = q.value(2).toString().trimmed();
        // A blank severity defaults to "1". A repeated message code keeps its last row.
        m_mensagens.insert(q.value(0).toString(),
                           {q.value(1).toString(), severidade.isEmpty() ? QStringLiteral("1") : severidade});
    }
    q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(m_idDeclaracao);
    if (!q.exec()) {
        m_erro = q.lastError();
        return false;
    }
    // A missing declaration row still returns true. m_declaracao then stays empty and campo gives
    // "" for every column.
    if (q.next())
        m_declaracao = q.record();
    return true;
}

bool ExecucaoVerificacao::conclui()
{
    // A grava failure is recorded only if nothing failed earlier. The result is false whenever any
    // step of the run recorded an error.
    if (!m_pendencias.grava() && !m_erro.isValid())
        m_erro = m_pendencias.erro();
    return !m_erro.isValid();
}

QString ExecucaoVerificacao::campo(const QString& coluna) const
{
    return m_declaracao.isEmpty() ? QString() : m_declaracao.value(coluna).toString().trimmed();
}

const QString& ExecucaoVerificacao::nomeEmCache(QHash<QString, QString>& cache, const QString& chave,
                                                QString (*busca)(const QSqlDatabase&, const QString&))
{
    // busca runs once per distinct key. Empty results are cached too, so a missing name is not
    // queried again.
    auto it = cache.constFind(chave);
    if (it == cache.constEnd())
        it = cache.insert(chave, busca(m_banco, chave));
    return *it;
}

QString ExecucaoVerificacao::grupoDaReceita(const QString& receita)
{
    // The lambda captures nothing, so it converts to the plain function pointer that nomeEmCache
    // takes.
    return nomeEmCache(m_gruposReceita, receita, [](const QSqlDatabase& banco, const QString& codigo) {
        return RetornaCampo(banco, QStringLiteral("TRIBUTO"), QStringLiteral("Co_Receita = ?"), {codigo},
                            QStringLiteral("In_Grupo_Tributo"));
    });
}

void ExecucaoVerificacao::AdicionaPendencia(const QString& pasta, const QString& ficha, const QString& codigo,
                                            QString& grupo, const QString& receita, const QString& periodo,
                                            const QString& cnpj, QString& formato, const QString& p1,
                                            const QString& p2, const QString& quota, const QString& cei,
                                            const LugarPendencia* linhas)
{
    const LugarPendencia semLinhas;
    const LugarPendencia& l = linhas ? *linhas : semLinhas;
    // "999" asks for the code's own group; resolved first so that the forced
    // format below also covers the group it resolves to.
    if (grupo == QLatin1String("999"))
        grupo = grupoDaReceita(receita);
    // grupo and formato are out-parameters, so the caller sees both the resolved group and the
    // forced format "09".
    if (umDe(grupo, {"03", "09", "10", "13"}))
        formato = QStringLiteral("09");

    const auto mensagem = m_mensagens.constFind(codigo);
    // An unknown message code gets severity "1" and the text from TextoMensagemAusente.
    const QString severidade = mensagem == m_mensagens.constEnd() ? QStringLiteral("1") : mensagem->severidade;
    const QString texto = MontaTextoMensagem(
        mensagem == m_mensagens.constEnd() ? TextoMensagemAusente(codigo) : mensagem->texto, {p1, p2});
    const QString cnpjAparado = cnpj.trimmed();
    const QString ceiAparado = cei.trimmed();
    // Only the stored In_Grupo_Tributo becomes "06". The group code column still comes from grupo.
    const QString grupoGravado = NomeGrupo == u"PIS-Dedução" ? QStringLiteral("06") : grupo;
    const QString pastaAparada = pasta.trimmed();

    // The order must match the column list in the constructor. The folder name is looked up by its
    // integer form, so " 02" trims to "02" and becomes the key "2". A non-numeric folder becomes
    // "0".
    const QVariantList valores{
        m_idDeclaracao,
        pasta,
        nomeEmCache(m_pastas, QString::number(pastaAparada.toInt()), RetornaPasta),
        ficha,
        nomeEmCache(m_fichas, ficha, RetornaFicha),
        codigo,
        severidade,
        texto,
        periodo,
        nomeEmCache(m_periodosInvertidos, periodo, PeriodoDebito::InvertePA),
        grupoGravado,
        nomeEmCache(m_gruposCodigo, grupo, retornaGrupoCodigo),
        receita,
        cnpjAparado.isEmpty() ? QVariant() : QVariant(cnpjAparado),
        cnpjAparado.size() == 6 ? QVariant(cnpjAparado) : QVariant(),
        ceiAparado.size() == 12 ? QVariant(ceiAparado) : QVariant(),
        CreditoPendencia,
        formato,
        quota.left(1),
        chaveOuNulo(l.idDebito),
        chaveOuNulo(l.idQuota),
        l.tabelaCredito.isEmpty() ? QVariant() : QVariant(l.tabelaCredito),
        chaveOuNulo(l.idCredito),
    };
    // A failed insert is recorded only if no earlier error exists, and verification goes on.
    if (!m_pendencias.acrescenta(valores) && !m_erro.isValid())
        m_erro = m_pendencias.erro();
}

QSqlQuery& ExecucaoVerificacao::consulta(const QString& sql)
{
    // Queries are keyed by their SQL text. Each is created forward-only and prepared once, then
    // reused with new bind values on each call.
    auto it = m_consultas.find(sql);
    if (it == m_consultas.end()) {
        it = m_consultas.emplace(sql, QSqlQuery(m_banco)).first;
        LeituraSoParaFrente(it->second);
        it->second.prepare(sql);
    }
    return it->second;
}

bool ExecucaoVerificacao::executa(QSqlQuery& consulta)
{
    if (consulta.exec())
        return true;
    if (!m_erro.isValid())
        m_erro = consulta.lastError();
    return false;
}

QString ExecucaoVerificacao::ultimoDiaDoMes(const QString& mes)
{
    if (const auto it = m_ultimosDias.constFind(mes); it != m_ultimosDias.constEnd())
        return *it;
    QSqlQuery& q = consulta(QStringLiteral("SELECT In_UltDia FROM CB_PAMES WHERE In_Mes = ?"));
    q.addBindValue(mes);
    // A failed query is not cached, so the next call for the same month queries again.
    if (!executa(q))
        return {};
    const QString dia = q.next() ? q.value(0).toString().trimmed() : QString();
    // finish releases the result, so the shared prepared query can run again.
    q.finish();
    // A month missing from CB_PAMES is cached as "".
    m_ultimosDias.insert(mes, dia);
    return dia;
}

const QVector<QSqlRecord>& ExecucaoVerificacao::linhasDe(const QString& tabela, const QString& chave, qint64 id,
                                                         const QString& colunas, const QString& juncoes)
{
    // The first call for a combination of table, key column, extra columns and joins reads that
    // table's rows for the whole declaration, grouped by owner id. Later calls are hash lookups.
    // An id with no rows gets the shared empty vector. A failed query leaves an empty map cached,
    // so it is not retried.
    static const QVector<QSqlRecord> nenhuma;
    const QString nome = tabela + '.' + chave + '.' + colunas + '.' + juncoes;
    auto it = m_linhasPorDono.find(nome);
    if (it == m_linhasPorDono.end()) {
        it = m_linhasPorDono.emplace(nome, QHash<qint64, QVector<QSqlRecord>>()).first;
        // "d" is the debt that owns the row, directly or through its quota.
        const QString dono = chave == QLatin1String("Id_Quota")
            ? QStringLiteral("JOIN QUOTA o ON o.Id_Quota = c.Id_Quota JOIN DEBITO d ON d.Id_Debito = o.Id_Debito")
            : QStringLiteral("JOIN DEBITO d ON d.Id_Debito = c.Id_Debito");
        QSqlQuery q(m_banco);
        // Example: table "X", key "Id_Debito", no extra columns and no joins gives "SELECT c.*,
        // c.rowid AS Id_Credito FROM X c JOIN DEBITO d ON d.Id_Debito = c.Id_Debito  WHERE
        // d.Id_Declaracao = ? ORDER BY c.Id_Debito, c.rowid". The Id_Credito alias is what
        // linhaCredito reads.
        q.prepare(QStringLiteral("SELECT c.*, %1c.rowid AS Id_Credito FROM %2 c %3 %4 "
                                 "WHERE d.Id_Declaracao = ? ORDER BY c.%5, c.rowid")
                      .arg(colunas.isEmpty() ? QString() : colunas + QStringLiteral(", "), tabela, dono, juncoes,
                           chave));
        q.addBindValue(m_idDeclaracao);
        if (executa(q))
            while (q.next())
                it->second[q.value(chave).toLongLong()].append(q.record());
    }
    const auto linhas = it->second.constFind(id);
    return linhas == it->second.constEnd() ? nenhuma : *linhas;
}

void ExecucaoVerificacao::adiciona(const QString& codigo, const QString& p1, const QString& p2,
                                   const QString& formato)
{
    // Copies are passed so that AdicionaPendencia's out-parameters change neither lugar.grupo nor
    // the caller's format.
    QString grupo = lugar.grupo;
    QString f = formato;
    AdicionaPendencia(BotaoPendencia, FichaPendencia, codigo, grupo, lugar.receita, lugar.periodo, lugar.cnpj, f,
                      p1, p2, lugar.quota, lugar.cei, &lugar);
}

void ExecucaoVerificacao::linhaCredito(const QString& tabela, const QSqlRecord& linha)
{
    // The credit row stays in lugar and is attached to every later adiciona until it is changed.
    lugar.tabelaCredito = tabela;
    lugar.idCredito = linha.value(QStringLiteral("Id_Credito")).toLongLong();
}

void ExecucaoVerificacao::adicionaSemLugar(const QString& codigo, const QString& formato)
{
    // Group "00" and no place: the receita, period and CNPJ are empty, and every id column is
    // stored NULL.
    QString grupo = QStringLiteral("00");
    QString f = formato;
    AdicionaPendencia(BotaoPendencia, FichaPendencia, codigo, grupo, {}, {}, {}, f);
}
