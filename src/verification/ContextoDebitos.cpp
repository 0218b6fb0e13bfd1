/*
 * Holds what the debt rules read besides the debt itself. DadosDebito copies one debt row's
 * columns once. ContextoDebitos reads the declaration's fields through ExecucaoVerificacao::campo
 * when it is built. It loads the small code tables from the database on their first lookup and
 * keeps them for its lifetime. Lookups of unknown keys return "".
 */
#include "ContextoDebitos.h"

#include "ExecucaoVerificacao.h"
#include "Motor.h"
#include "RetornaDados.h"

#include <QSqlQuery>
#include <QStringTokenizer>
#include <QVariant>

namespace {

QString texto(const QSqlRecord& linha, const char* coluna)
{
    return linha.value(QLatin1String(coluna)).toString().trimmed();
}

// Reads a two-column table into a hash, trimmed, on first use.
void carrega(const QSqlDatabase& banco, const QString& sql, QHash<QString, QString>& destino)
{
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    // A failed query leaves the hash empty. Callers test for emptiness, so the table is read again
    // on the next lookup.
    if (!q.exec(sql))
        return;
    while (q.next())
        destino.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
}

} // namespace

bool NaLista(QStringView valor, QLatin1StringView lista)
{
    // An empty value never matches.
    if (valor.isEmpty())
        return false;
    // Splits on single blanks. SkipEmptyParts makes repeated blanks harmless, as in "01  02".
    for (const auto item : QStringTokenizer(lista, QLatin1Char(' '), Qt::SkipEmptyParts))
        if (item == valor)
            return true;
    return false;
}

// Null columns become 0 or false through toLongLong, toInt and toBool, and the trimmed text
// columns become "".
DadosDebito::DadosDebito(const QSqlRecord& linha)
    : id(linha.value(QStringLiteral("Id_Debito")).toLongLong())
    , grupo(texto(linha, "In_Grupo_Tributo"))
    , receita(texto(linha, "Co_Receita"))
    , periodicidade(texto(linha, "In_Periodicidade"))
    , ano(texto(linha, "In_Ano_Apuracao"))
    , mes(texto(linha, "In_Mes_Apuracao"))
    , dia(texto(linha, "In_Dia_Apuracao"))
    , estabelecimento(texto(linha, "Nu_CNPJ_Estabelecimento"))
    , incorporacao(texto(linha, "Nu_CNPJ_Incorporacao"))
    , noPA(texto(linha, "No_PA"))
    , debitoSCP(linha.value(QStringLiteral("In_Debito_SCP")).toInt())
    , qtdQuotas(linha.value(QStringLiteral("Nu_Qtd_Quotas")).toInt())
    , saldoQuotas(linha.value(QStringLiteral("In_saldo_quotas")).toBool())
    , totais(LeTotaisDebito(linha))
{
}

// Members are initialized in declaration order. anoDeclaracao (the first four characters) and
// mesDeclaracao (characters five and six) rely on mofg being set first, and raiz (the first eight
// characters) relies on cnpj.
ContextoDebitos::ContextoDebitos(ExecucaoVerificacao& execucao)
    : e(execucao)
    , mofg(execucao.campo(QStringLiteral("In_mofg")))
    , anoDeclaracao(mofg.left(4))
    , mesDeclaracao(mofg.mid(4, 2))
    , diaInicial(execucao.campo(QStringLiteral("Da_Periodo_Inicial")))
    , periodoFinal(execucao.campo(QStringLiteral("Da_Periodo_Final")))
    , situacao(execucao.campo(QStringLiteral("In_Situacao_Especial")))
    , qualificacao(execucao.campo(QStringLiteral("In_Qualificacao")))
    , regime(execucao.campo(QStringLiteral("In_Regime_Apuracao_PisPasep_Cofins")))
    , formaTributacao(execucao.campo(QStringLiteral("In_Forma_Tributacao")))
    , cnpj(execucao.campo(QStringLiteral("Nu_CNPJ")))
    , raiz(cnpj.left(8))
    , inativa(execucao.declaracao().value(QStringLiteral("In_PJ_Inativa")).toBool())
{
}

bool ContextoDebitos::grupoExiste(const QString& grupo)
{
    // The set is loaded only while it is empty. A failed query or an empty TRIBUTO_GRUPO therefore
    // means a new query on every call.
    if (m_grupos.isEmpty()) {
        QSqlQuery q(e.banco());
        LeituraSoParaFrente(q);
        if (q.exec(QStringLiteral("SELECT In_Grupo_Tributo FROM TRIBUTO_GRUPO")))
            while (q.next())
                m_grupos.insert(q.value(0).toString().trimmed());
    }
    return m_grupos.contains(grupo);
}

QString ContextoDebitos::periodicidade(const QString& receita)
{
    if (m_periodicidades.isEmpty())
        carrega(e.banco(), QStringLiteral("SELECT Co_Receita, In_Periodicidade FROM TRIBUTO"), m_periodicidades);
    return m_periodicidades.value(receita);
}

void ContextoDebitos::carregaMeses()
{
    // Only m_trimestres is tested. If CB_PAMES returns nothing, both tables are read again on each
    // call.
    if (!m_trimestres.isEmpty())
        return;
    carrega(e.banco(), QStringLiteral("SELECT In_Mes, In_Trimestre FROM CB_PAMES"), m_trimestres);
    carrega(e.banco(), QStringLiteral("SELECT In_Mes, No_NoMes FROM CB_PAMES"), m_nomesMeses);
}

QString ContextoDebitos::trimestre(const QString& mes)
{
    carregaMeses();
    return m_trimestres.value(mes);
}

QString ContextoDebitos::nomeMes(const QString& mes)
{
    carregaMeses();
    return m_nomesMeses.value(mes);
}

const QString& ContextoDebitos::mesPrazo()
{
    // A flag is used instead of emptiness, because RetornaMesPrazo may return "". With the flag,
    // an empty result is still cached and not fetched again.
    if (!m_temMesPrazo) {
        m_mesPrazo = RetornaMesPrazo(e.banco(), mofg);
        m_temMesPrazo = true;
    }
    return m_mesPrazo;
}
