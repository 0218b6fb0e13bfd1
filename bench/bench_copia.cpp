// Backup and restore of one declaration of 10,000 debts, each with a DARF
// payment, a compensation and its instalment row, one in ten with a quota
// and its payment: the backup against a bare read of the same rows plus a
// sequential write of the same bytes, the restore against a bare bulk
// insert of the same rows in one transaction.
#include "ApoioBench.h"
#include "DiscoCopia.h"
#include "GravacaoCopia.h"
#include "RestauraCopia.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Debts in the one declaration; every tenth also gets a quota.
constexpr int Debitos = 10000;
constexpr int Repeticoes = 3;

// Stores the declaration and all its child rows in one transaction; 0 when any insert fails or the
// commit does not go through.
qint64 criaDeclaracao(const QSqlDatabase& banco)
{
    Transacao transacao(banco);
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral(
            "INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, No_Nome_Empresarial, "
            "No_Municipio, Co_UF_Logradouro) VALUES ('11222333000181', '201606', '0', '00000000', "
            "'Comércio Exemplo Ltda', 'São Paulo', 'SP')")))
        return 0;
    const qint64 id = q.lastInsertId().toLongLong();
    QSqlQuery representante(banco), debito(banco), pagamento(banco), compensacao(banco), parcelamento(banco),
        quota(banco), pagamentoQuota(banco);
    representante.prepare(QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao, No_Representante) "
                                         "VALUES (?, 'Maria da Silva')"));
    debito.prepare(QStringLiteral(
        "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
        "In_Ano_Apuracao, In_Mes_Apuracao, No_PA, Va_Debito, Va_Pagamentos_DARF, Va_Compensacao_Com_Darf, "
        "VA_Parcelamento_Formalizado, Nu_Qtd_Quotas) VALUES (?, '1', '02', '056101', 'M', '2016', '06', "
        "'Junho / 2016', ?, ?, ?, ?, ?)"));
    pagamento.prepare(QStringLiteral(
        "INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, Da_Vencimento, "
        "Va_Principal, Va_Pago_Debito, PA_Invertido, DV_Invertida, In_Seq_Reg) VALUES (?, '30062016', "
        "'11222333000181', '0561', '20072016', ?, ?, '20160630', '20160720', 1)"));
    compensacao.prepare(QStringLiteral("INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, Va_Compensado_Debito, "
                                       "In_Tipo_processo, Nu_Processo, In_Seq_Reg) VALUES (?, ?, '1', "
                                       "'10880123456201611', 2)"));
    parcelamento.prepare(QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, "
                                        "Va_Parcelado_Debito, In_Tipo_processo) VALUES (?, '10880654321201622', ?, '1')"));
    quota.prepare(QStringLiteral("INSERT INTO QUOTA (Id_Debito, In_Grupo_Tributo, Co_Receita, Nu_Quota, "
                                 "Va_Pagamentos_DARF) VALUES (?, '02', '056101', '1', ?)"));
    pagamentoQuota.prepare(QStringLiteral(
        "INSERT INTO QUOTA_PAGAMENTO_COM_DARF (Id_Quota, Da_Periodo_Apuracao, Co_Receita, Va_Principal, "
        "Va_Pago_Debito, In_Seq_Reg) VALUES (?, '30062016', '0561', ?, ?, 1)"));
    if (!ExecutaBench(representante, {id}))
        return 0;
    for (int i = 0; i < Debitos; ++i) {
        // Values grow by 10,000 per debt from 1,000,000; the debt is four times that, with the
        // DARF, the compensation and the instalment each carrying one share.
        const qint64 valor = 1000000 + i * 10000LL;
        // The last value is the quota count: 1 for every tenth debt, matching the quota rows
        // stored below.
        if (!ExecutaBench(debito, {id, valor * 4, valor, valor, valor, i % 10 == 0 ? 1 : 0}))
            return 0;
        const qint64 idDebito = debito.lastInsertId().toLongLong();
        if (!ExecutaBench(pagamento, {idDebito, valor, valor}) || !ExecutaBench(compensacao, {idDebito, valor})
            || !ExecutaBench(parcelamento, {idDebito, valor}))
            return 0;
        if (i % 10 == 0) {
            if (!ExecutaBench(quota, {idDebito, valor}))
                return 0;
            // The quota payment refers to the quota just stored.
            if (!ExecutaBench(pagamentoQuota, {quota.lastInsertId(), valor, valor}))
                return 0;
        }
    }
    return transacao.confirma() ? id : 0;
}

// Parents come before their children; InsercaoNua depends on this order to map each reference to a
// key it has already recorded.
const char* const Tabelas[] = {"DECLARACAO",        "REPRESENTANTE_RESPONSAVEL", "DEBITO", "PAGAMENTO_COM_DARF",
                               "COMPENSACAO_COM_DARF", "PARCELAMENTO_FORMALIZADO", "QUOTA",
                               "QUOTA_PAGAMENTO_COM_DARF"};

// The declaration's rows of each table, as the engine returns them.
QString Filtro(const QString& tabela)
{
    // These three carry the declaration key; quota payments reach it through quota and debt, and
    // the other child tables through debt.
    if (tabela == QLatin1String("DECLARACAO") || tabela == QLatin1String("REPRESENTANTE_RESPONSAVEL")
        || tabela == QLatin1String("DEBITO"))
        return QStringLiteral("Id_Declaracao = :d");
    if (tabela.startsWith(QLatin1String("QUOTA_")))
        return QStringLiteral("Id_Quota IN (SELECT Id_Quota FROM QUOTA JOIN DEBITO USING (Id_Debito) "
                              "WHERE Id_Declaracao = :d)");
    return QStringLiteral("Id_Debito IN (SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = :d)");
}

// Values are fetched even when linhas is null, so the timed bare read does the same fetching as
// the collecting one.
bool LeituraNua(const QSqlDatabase& banco, qint64 id, QVector<QVector<QVariantList>>* linhas = nullptr)
{
    for (const char* t : Tabelas) {
        QSqlQuery q(banco);
        q.setForwardOnly(true);
        // The filter's :d placeholder is bound to the declaration key.
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(QLatin1String(t), Filtro(QLatin1String(t))));
        q.bindValue(QStringLiteral(":d"), id);
        if (!q.exec())
            return false;
        QVector<QVariantList> tabela;
        while (q.next()) {
            QVariantList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << q.value(i);
            if (linhas)
                tabela << valores;
        }
        if (linhas)
            linhas->append(tabela);
    }
    return true;
}

// Each row as stored, its own growing key left to the engine and its
// reference mapped to the parent's new key, as a restore must.
bool InsercaoNua(const QSqlDatabase& banco, const QVector<QVector<QVariantList>>& linhas)
{
    // Per table: the column of its own growing key (-1 none), of its
    // reference (-1 none) and the table whose keys it refers to.
    struct Forma {
        int chave, referencia, pai;
    };
    // Indexed as Tabelas, with positions counted over the SELECT * columns; for example, QUOTA has
    // its key in column 0 and its debt reference in column 1, pointing to table 2, DEBITO.
    static const Forma formas[] = {{0, -1, -1}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 2},
                                   {-1, 0, 2},  {-1, 0, 2}, {0, 1, 2}, {-1, 0, 6}};
    // Per table, the old key of each row stored so far, mapped to the key the engine gave its
    // copy.
    QVector<QHash<qint64, qint64>> novas(std::size(Tabelas));
    Transacao transacao(banco);
    for (int t = 0; t < linhas.size(); ++t) {
        if (linhas[t].isEmpty())
            continue;
        const Forma& forma = formas[t];
        const QString tabela = QLatin1String(Tabelas[t]);
        QSqlQuery colunas(banco);
        // SQLite's table_info lists columns in the order SELECT * returns them, so index i matches
        // position i of each stored row; column 1 is the name.
        colunas.exec(QStringLiteral("PRAGMA table_info(") + tabela + ')');
        QStringList nomes, marcas;
        for (int i = 0; colunas.next(); ++i)
            if (i != forma.chave)
                nomes << '"' + colunas.value(1).toString() + '"', marcas << QStringLiteral("?");
        QSqlQuery q(banco);
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(','), marcas.join(',')));
        for (const QVariantList& l : linhas[t]) {
            int k = 0;
            for (int i = 0; i < l.size(); ++i) {
                // Values are bound by position k, which skips the key column the statement lacks.
                if (i == forma.chave)
                    continue;
                // A reference is replaced by the parent's new key; a parent key absent from the
                // map yields 0, the QHash default.
                q.bindValue(k++, i == forma.referencia ? QVariant(novas[forma.pai].value(l[i].toLongLong())) : l[i]);
            }
            if (!q.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                return false;
            }
            if (forma.chave >= 0)
                novas[t].insert(l[forma.chave].toLongLong(), q.lastInsertId().toLongLong());
        }
    }
    return transacao.confirma();
}

// Like MelhorTempo, but preparo runs untimed before each timed run to reset the database.
qint64 Cronometra(const std::function<bool()>& preparo, const std::function<bool()>& trabalho)
{
    qint64 melhor = -1;
    // Returns -1 if either step fails in any run.
    for (int i = 0; i < Repeticoes; ++i) {
        if (!preparo())
            return -1;
        QElapsedTimer t;
        t.start();
        if (!trabalho())
            return -1;
        const qint64 ns = t.nsecsElapsed();
        melhor = melhor < 0 ? ns : std::min(melhor, ns);
    }
    return melhor;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BancoBench bb;
    QSqlDatabase& banco = bb.banco();
    const qint64 id = banco.isOpen() ? criaDeclaracao(banco) : 0;
    if (id == 0) {
        std::fprintf(stderr, "could not build the declaration\n");
        // Exit 2 marks a setup failure, and 1 a ratio above its limit.
        return 2;
    }
    QTemporaryDir pasta;
    DiscoCopia disco;
    ProgressoNulo progresso;
    QString arquivo;
    const qint64 copia = MelhorTempo(Repeticoes, [&] {
        const ResultadoCopia r = CopiaDeclaracao(banco, id, pasta.path(), disco, progresso);
        // Keeps the last run's file name, the one later read and restored.
        arquivo = r.arquivo;
        return r.ok();
    });
    QFile f(arquivo);
    // An unreadable file gives empty bytes, which the check below reports.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    const QString simples = pasta.filePath(QStringLiteral("simples.txt"));
    // The read and the write are timed together, with each run overwriting simples.txt.
    const qint64 baseCopia = MelhorTempo(Repeticoes, [&] {
        if (!LeituraNua(banco, id))
            return false;
        QFile s(simples);
        return s.open(QIODevice::WriteOnly) && s.write(bytes) == bytes.size();
    });

    QVector<QVector<QVariantList>> linhas;
    // A second read, this time collecting the rows that InsercaoNua replays.
    if (!LeituraNua(banco, id, &linhas) || bytes.isEmpty()) {
        std::fprintf(stderr, "could not read the declaration back\n");
        return 2;
    }
    std::printf("file: %lld bytes\n", static_cast<long long>(bytes.size()));
    // Each baseline run inserts another copy of the declaration; removing every declaration but
    // the original before the next run keeps the starting state the same.
    const auto apagaOutras = [&] {
        QSqlQuery q(banco);
        q.prepare(QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao <> ?"));
        q.addBindValue(id);
        return q.exec();
    };
    // Must run before the restore timing, since apagaTodas removes the original declaration as
    // well.
    const qint64 baseRestauracao = Cronometra(apagaOutras, [&] { return InsercaoNua(banco, linhas); });
    // Each restore run then starts from a database with no declaration.
    const auto apagaTodas = [&] { return QSqlQuery(banco).exec(QStringLiteral("DELETE FROM DECLARACAO")); };
    const qint64 restauracao = Cronometra(apagaTodas, [&] {
        return RestauraArquivo(banco, arquivo, false, disco, progresso).fim == FimRestauracao::Restaurada;
    });
    // The single & between the two checks makes both ratios print even when the first fails; the
    // earlier && terms skip both when a timing failed.
    const bool ok = copia > 0 && baseCopia > 0 && restauracao > 0 && baseRestauracao > 0
        && ConfereRazao("backup", copia, baseCopia, 3.0)
        & ConfereRazao("restore", restauracao, baseRestauracao, 3.0);
    return ok ? 0 : 1;
}
