#include "FichasEntrega.h"

#include "ColunasDebito.h"
#include "DadosIniciais.h"
#include "Moeda.h"
#include "MontaRegistro.h"
#include "SQL.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <vector>

namespace {

constexpr double ProgressoAposR01 = 5;
constexpr double ProgressoMaximo = 90;

// The sheets that a debt's own walk takes after its sheet, and those among
// them that have no record of the debt's own.
struct Dependentes {
    int quantas;
    QStringList puladas;
};

const Dependentes DoMes{6, {QStringLiteral("17")}};
const Dependentes DoTrimestreAnterior{
    9, {QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("31"), QStringLiteral("32")}};

// A credit table's (or QUOTA's) rows of all the declaration's debts or
// quotas: each owner's rows lie together, in the table's order.
struct TabelaLida {
    QStringList colunas;
    QVariantList valores; // row after row
    QHash<qint64, std::pair<qsizetype, qsizetype>> donos; // first row and count

    std::pair<qsizetype, qsizetype> doDono(qint64 dono) const { return donos.value(dono); }
    LinhaConsulta linha(qsizetype i) const { return {colunas, valores.constData() + i * colunas.size()}; }
};

// An instalment row without amount or process ends its sheet for the debt.
bool FimParcelamento(const FichaLayout& ficha, const LinhaConsulta& linha)
{
    if (ficha.Nu_Ficha != QLatin1String("15") && ficha.Nu_Ficha != QLatin1String("25"))
        return false;
    return Moeda::deColuna(linha.value(u"Va_Parcelado_Debito")).ehZero()
        || linha.value(u"Nu_Processo").toString().trimmed().isEmpty();
}

class Percurso {
public:
    Percurso(GravadorEntrega& g, const QSqlDatabase& banco, const DeclaracaoEntrega& d,
             const QVector<FichaLayout>& fichas, AvancoGravacao& avanco, TotaisEntrega& totais)
        : m_g(g), m_banco(banco), m_d(d), m_fichas(fichas), m_avanco(avanco), m_totais(totais)
    {
    }

    bool grava()
    {
        if (m_fichas.isEmpty() || m_fichas.first().Nu_Ficha != QLatin1String("01")) {
            m_g.mensagem = QStringLiteral("O dicionário não começa pela ficha 01.");
            return false;
        }
        if (!R01_Gravar_DadosIniciais(m_g, m_d, m_fichas.first()))
            return false;
        m_progresso = ProgressoAposR01;
        m_avanco.passo(m_progresso);
        for (qsizetype i = 1; i < m_fichas.size(); ++i)
            if (m_fichas[i].percorrida() && !gravaFicha(i))
                return false;
        return true;
    }

private:
    bool gravaFicha(qsizetype indice)
    {
        const FichaLayout& f = m_fichas[indice];
        if (f.Nu_Ficha == QLatin1String("02") || f.Nu_Ficha == QLatin1String("03"))
            return primeiraLinha(f);
        if (f.Nu_Ficha == QLatin1String("10"))
            return debitos(indice, "1", DoMes);
        if (f.Nu_Ficha == QLatin1String("20"))
            return debitos(indice, "2", DoTrimestreAnterior);
        return true; // no record at the top level
    }

    bool grava(const FichaLayout& f, const LinhaConsulta& linha)
    {
        return m_g.Grava_Registro_ORX(Monta_Reg_ORX(f, linha, m_d.registro, m_debito, m_quota),
                                      f.Nu_Tamanho_Registro);
    }

    // Sheets 02 and 03: one record from the declaration's row.
    bool primeiraLinha(const FichaLayout& f)
    {
        QSqlQuery q = MontaSQLTabela(f.No_Tabela, m_d.registro.IdDeclaracao).executa(m_banco);
        if (!q.isActive())
            return m_g.falhaBanco(q.lastError());
        if (!q.next()) {
            m_g.mensagem = QStringLiteral("Registro R%1: a declaração não tem linha em %2.").arg(f.Nu_Ficha, f.No_Tabela);
            return false;
        }
        const QStringList colunas = Colunas(q);
        QVariantList valores;
        LeValores(q, colunas.size(), valores);
        return grava(f, LinhaConsulta(colunas, valores.constData()));
    }

    void avanca(qint64 linhas, double base)
    {
        m_progresso = std::min(ProgressoMaximo, base + double(linhas) / 100);
        m_avanco.segue(m_progresso);
    }

    // Each debt's record, the records of its sheets, and its share of the
    // receipt's totals.
    bool debitos(qsizetype indice, const char* tipo, const Dependentes& dependentes)
    {
        const FichaLayout& f = m_fichas[indice];
        QSqlQuery q = MontaSQLTabela(f.No_Tabela, m_d.registro.IdDeclaracao, QLatin1String(tipo)).executa(m_banco);
        if (!q.isActive())
            return m_g.falhaBanco(q.lastError());
        const QStringList colunas = Colunas(q);
        const ColunasDebito debito(colunas);
        const double base = m_progresso;
        qint64 linhas = 0;
        QVariantList valores;
        while (q.next()) {
            valores.clear();
            LeValores(q, colunas.size(), valores);
            const LinhaConsulta linha(colunas, valores.constData());
            m_debito = debito.registro(linha);
            const TotaisDebito totais = debito.totais(linha);
            m_totais.mes.soma(m_debito, totais.debito, m_d.registro);
            m_totais.recibo.soma(m_debito.Tipo, m_debito.GrupoTributo.toInt(), totais, debito.saldoEmQuotas(linha),
                                 [this] { return CreditosQuotas(m_banco, m_debito.IdDebito); });
            if (!grava(f, linha))
                return false;
            const qsizetype fim = std::min(indice + 1 + dependentes.quantas, m_fichas.size());
            for (qsizetype i = indice + 1; i < fim; ++i) {
                const FichaLayout& c = m_fichas[i];
                if (dependentes.puladas.contains(c.Nu_Ficha))
                    continue;
                const bool ok = c.Nu_Ficha == QLatin1String("30") ? quotas(i) : linhasDe(i, m_debito.IdDebito);
                if (!ok)
                    return false;
            }
            avanca(++linhas, base);
        }
        return q.lastError().isValid() ? m_g.falhaBanco(q.lastError()) : true;
    }

    // Each quota's record, then the records of its credit sheets (31, 32).
    bool quotas(qsizetype indice)
    {
        const TabelaLida* t = tabela(indice);
        if (!t)
            return false;
        const auto [primeira, quantas] = t->doDono(m_debito.IdDebito);
        for (qsizetype r = primeira; r < primeira + quantas; ++r) {
            const LinhaConsulta linha = t->linha(r);
            m_quota = {m_debito.IdDebito, linha.value(u"Id_Quota").toLongLong(), linha.value(u"Nu_Quota").toString()};
            if (!grava(m_fichas[indice], linha))
                return false;
            for (qsizetype i = indice + 1; i < m_fichas.size() && m_fichas[i].Nu_Ficha.toInt() <= 32; ++i)
                if (!linhasDe(i, m_quota.IdQuota))
                    return false;
        }
        return true;
    }

    // The rows of a debt's or a quota's credit sheet, in the table's order.
    bool linhasDe(qsizetype indice, qint64 dono)
    {
        const TabelaLida* t = tabela(indice);
        if (!t)
            return false;
        const FichaLayout& f = m_fichas[indice];
        const auto [primeira, quantas] = t->doDono(dono);
        for (qsizetype r = primeira; r < primeira + quantas; ++r) {
            const LinhaConsulta linha = t->linha(r);
            if (FimParcelamento(f, linha))
                break;
            if (!grava(f, linha))
                return false;
        }
        return true;
    }

    // The table of sheet indice, read on its first use.
    const TabelaLida* tabela(qsizetype indice)
    {
        const TabelaLida*& t = m_tabelas[indice];
        if (!t)
            t = lida(m_fichas[indice].No_Tabela);
        return t;
    }

    // A table's rows of all the declaration's debts or quotas, read once per
    // file: one query per owner costs more than the rows.
    const TabelaLida* lida(const QString& tabela)
    {
        const auto t = m_lidas.find(tabela);
        if (t != m_lidas.end())
            return &t->second;
        // A quota's credit tables (QUOTA_...) hang from the quota, the
        // others from the debt.
        const bool daQuota = tabela.startsWith(QLatin1String("QUOTA_"));
        const QString chave = daQuota ? QStringLiteral("Id_Quota") : QStringLiteral("Id_Debito");
        const QString debitos = QStringLiteral("SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?");
        const QString donos = daQuota
            ? QStringLiteral("SELECT Id_Quota AS Dono FROM QUOTA WHERE Id_Debito IN (%1)").arg(debitos)
            : QStringLiteral("SELECT Id_Debito AS Dono FROM DEBITO WHERE Id_Declaracao = ?");
        // The standard SELECT of one owner, with its order, widened to all
        // by a join from the owners (cheaper than an IN list, which is built
        // again for every table): only a table that it knows reaches the
        // text. Ordered by owner first, each owner's rows come together, and
        // in the owners' own order the engine sorts only each owner's rows.
        ConsultaSQL sql = MontaSQLTabela(tabela, 0);
        const QString umDono = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave);
        const QString ordem = QStringLiteral(" ORDER BY ");
        if (!sql.texto.startsWith(umDono, Qt::CaseInsensitive)) {
            m_g.mensagem = QStringLiteral("A tabela %1 do dicionário não pode ser lida.").arg(tabela);
            return nullptr;
        }
        sql.texto.replace(0, umDono.size(),
                          QStringLiteral("SELECT %1.* FROM (%2) AS Donos INNER JOIN %1 ON %1.%3 = Dono").arg(tabela, donos, chave));
        if (sql.texto.contains(ordem))
            sql.texto.replace(ordem, ordem + QStringLiteral("Dono, "));
        else
            sql.texto += ordem + QStringLiteral("Dono");
        sql.valores = {m_d.registro.IdDeclaracao};
        QSqlQuery q = sql.executa(m_banco);
        if (!q.isActive()) {
            m_g.falhaBanco(q.lastError());
            return nullptr;
        }
        TabelaLida linhas{Colunas(q), {}, {}};
        const int colunaDono = IndiceColuna(linhas.colunas, chave);
        for (qsizetype linha = 0; q.next(); ++linha) {
            const qint64 dono = q.value(colunaDono).toLongLong();
            LeValores(q, linhas.colunas.size(), linhas.valores);
            auto& [primeira, quantas] = linhas.donos[dono];
            if (quantas++ == 0)
                primeira = linha;
        }
        if (q.lastError().isValid()) {
            m_g.falhaBanco(q.lastError());
            return nullptr;
        }
        return &m_lidas.emplace(tabela, std::move(linhas)).first->second;
    }

    GravadorEntrega& m_g;
    const QSqlDatabase& m_banco;
    const DeclaracaoEntrega& m_d;
    const QVector<FichaLayout>& m_fichas;
    AvancoGravacao& m_avanco;
    TotaisEntrega& m_totais;
    double m_progresso = 0;
    // The current debt and quota of the walk; the program's own are left alone.
    RegistroDebito m_debito;
    RegistroQuota m_quota;
    std::map<QString, TabelaLida> m_lidas;
    std::vector<const TabelaLida*> m_tabelas = std::vector<const TabelaLida*>(m_fichas.size());
};

} // namespace

bool Grava_FICHA_ORX(GravadorEntrega& gravador, const QSqlDatabase& banco, const DeclaracaoEntrega& declaracao,
                     const QVector<FichaLayout>& fichas, AvancoGravacao& avanco, TotaisEntrega& totais)
{
    return Percurso(gravador, banco, declaracao, fichas, avanco, totais).grava();
}
