#include "FichasEntrega.h"

#include "DadosIniciais.h"
#include "Moeda.h"
#include "MontaRegistro.h"
#include "SQL.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <memory>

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

// An instalment row without amount or process ends its sheet for the debt.
bool FimParcelamento(const FichaLayout& ficha, const QSqlRecord& linha)
{
    if (ficha.Nu_Ficha != QLatin1String("15") && ficha.Nu_Ficha != QLatin1String("25"))
        return false;
    return Moeda::deColuna(linha.value(QStringLiteral("Va_Parcelado_Debito"))).ehZero()
        || linha.value(QStringLiteral("Nu_Processo")).toString().trimmed().isEmpty();
}

class Percurso {
public:
    Percurso(GravadorEntrega& g, const QSqlDatabase& banco, const DeclaracaoEntrega& d,
             const QVector<FichaLayout>& fichas, AvancoGravacao& avanco)
        : m_g(g), m_banco(banco), m_d(d), m_fichas(fichas), m_avanco(avanco)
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

    bool grava(const FichaLayout& f, const QSqlRecord& linha)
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
        return grava(f, q.record());
    }

    void avanca(qint64 linhas, double base)
    {
        m_progresso = std::min(ProgressoMaximo, base + double(linhas) / 100);
        m_avanco.segue(m_progresso);
    }

    bool debitos(qsizetype indice, const char* tipo, const Dependentes& dependentes)
    {
        const FichaLayout& f = m_fichas[indice];
        QSqlQuery q = MontaSQLTabela(f.No_Tabela, m_d.registro.IdDeclaracao, QLatin1String(tipo)).executa(m_banco);
        if (!q.isActive())
            return m_g.falhaBanco(q.lastError());
        const double base = m_progresso;
        qint64 linhas = 0;
        while (q.next()) {
            const QSqlRecord linha = q.record();
            CarregaDebito(m_debito, linha);
            if (!grava(f, linha))
                return false;
            const qsizetype fim = std::min(indice + 1 + dependentes.quantas, m_fichas.size());
            for (qsizetype i = indice + 1; i < fim; ++i) {
                const FichaLayout& c = m_fichas[i];
                if (dependentes.puladas.contains(c.Nu_Ficha))
                    continue;
                const bool ok = c.Nu_Ficha == QLatin1String("30") ? quotas(i) : linhasDe(c, m_debito.IdDebito);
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
        const FichaLayout& f = m_fichas[indice];
        QSqlQuery* q = nullptr;
        if (!abre(f.No_Tabela, m_debito.IdDebito, q))
            return false;
        while (q && q->next()) {
            const QSqlRecord linha = q->record();
            CarregaQuota(m_quota, linha);
            if (!grava(f, linha))
                return false;
            for (qsizetype i = indice + 1; i < m_fichas.size() && m_fichas[i].Nu_Ficha.toInt() <= 32; ++i)
                if (!linhasDe(m_fichas[i], m_quota.IdQuota))
                    return false;
        }
        return true;
    }

    // The rows of a debt's or a quota's credit sheet, in the table's order.
    bool linhasDe(const FichaLayout& f, qint64 dono)
    {
        QSqlQuery* q = nullptr;
        if (!abre(f.No_Tabela, dono, q))
            return false;
        while (q && q->next()) {
            const QSqlRecord linha = q->record();
            if (FimParcelamento(f, linha))
                break;
            if (!grava(f, linha))
                return false;
        }
        return true;
    }

    // The debts or quotas of the declaration that have rows in a credit
    // table, found once per table and file: most debts have no row in most
    // of their sheets, and asking for each costs more than the rows.
    const QSet<qint64>* donosCom(const QString& tabela)
    {
        auto d = m_donos.find(tabela);
        if (d != m_donos.end())
            return &d->second;
        // Only a table that the standard SELECTs know reaches the text.
        if (MontaSQLTabela(tabela, 0).isEmpty()) {
            m_g.mensagem = QStringLiteral("A tabela %1 do dicionário não pode ser lida.").arg(tabela);
            return nullptr;
        }
        // A quota's credit tables (QUOTA_...) hang from the quota, the
        // others from the debt.
        const QString debitos = QStringLiteral("SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?");
        const QString sql = tabela.startsWith(QLatin1String("QUOTA_"))
            ? QStringLiteral("SELECT DISTINCT Id_Quota FROM %1 WHERE Id_Quota IN "
                             "(SELECT Id_Quota FROM QUOTA WHERE Id_Debito IN (%2))")
            : QStringLiteral("SELECT DISTINCT Id_Debito FROM %1 WHERE Id_Debito IN (%2)");
        QSqlQuery q(m_banco);
        q.setForwardOnly(true);
        q.prepare(sql.arg(tabela, debitos));
        q.addBindValue(m_d.registro.IdDeclaracao);
        if (!q.exec()) {
            m_g.falhaBanco(q.lastError());
            return nullptr;
        }
        QSet<qint64> donos;
        while (q.next())
            donos.insert(q.value(0).toLongLong());
        return &m_donos.emplace(tabela, std::move(donos)).first->second;
    }

    // A table's rows of one owner, or no query when it has none; false when
    // they cannot be read.
    bool abre(const QString& tabela, qint64 dono, QSqlQuery*& q)
    {
        q = nullptr;
        const QSet<qint64>* comLinhas = donosCom(tabela);
        if (!comLinhas)
            return false;
        if (!comLinhas->contains(dono))
            return true;
        q = consulta(tabela, dono);
        return q != nullptr;
    }

    // The statement is prepared once per file, not once per owner.
    QSqlQuery* consulta(const QString& tabela, qint64 dono)
    {
        auto c = m_consultas.find(tabela);
        if (c == m_consultas.end()) {
            const ConsultaSQL sql = MontaSQLTabela(tabela, dono);
            auto q = std::make_unique<QSqlQuery>(m_banco);
            q->setForwardOnly(true);
            if (!q->prepare(sql.texto)) {
                m_g.mensagem = QStringLiteral("A tabela %1 do dicionário não pode ser lida.").arg(tabela);
                m_g.erroBanco = q->lastError();
                return nullptr;
            }
            c = m_consultas.emplace(tabela, std::move(q)).first;
        }
        QSqlQuery* q = c->second.get();
        q->bindValue(0, dono);
        if (!q->exec()) {
            m_g.falhaBanco(q->lastError());
            return nullptr;
        }
        return q;
    }

    GravadorEntrega& m_g;
    const QSqlDatabase& m_banco;
    const DeclaracaoEntrega& m_d;
    const QVector<FichaLayout>& m_fichas;
    AvancoGravacao& m_avanco;
    double m_progresso = 0;
    // The current debt and quota of the walk; the program's own are left alone.
    RegistroDebito m_debito;
    RegistroQuota m_quota;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_consultas;
    std::map<QString, QSet<qint64>> m_donos;
};

} // namespace

bool Grava_FICHA_ORX(GravadorEntrega& gravador, const QSqlDatabase& banco, const DeclaracaoEntrega& declaracao,
                     const QVector<FichaLayout>& fichas, AvancoGravacao& avanco)
{
    return Percurso(gravador, banco, declaracao, fichas, avanco).grava();
}
