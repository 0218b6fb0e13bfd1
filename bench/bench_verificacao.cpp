// The whole verification of declarations of 1,000 and 10,000 month debts
// (each with a payment, a compensation and a suspension) plus 20
// previous-quarter debts with quotas: against each other, against a bare
// read of the same rows, and with three pendencies a debt against none.
// Then the pendency list's model on 30,000 rows against a bare read of them,
// and the digest that lets the list come back unverified against the
// verification it saves.
#include "ApoioBench.h"
#include "ListaPendencias.h"
#include "MarcaPendencias.h"
#include "Transacao.h"
#include "VerificaPendencias.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

constexpr int Repeticoes = 3;
constexpr int DebitosTrimAnterior = 20;
constexpr int LinhasLista = 30000;
// Money is stored in ten-thousandths: 1,000.00 is 1000 * Real = 10,000,000.
constexpr qint64 Real = 10000; // ten-thousandths

// Prepares its statement once and reuses it across executa calls, so the loops below avoid
// preparing it again.
struct Insercao {
    QSqlQuery q;
    Insercao(const QSqlDatabase& banco, const QString& sql)
        : q(banco)
    {
        q.prepare(sql);
    }
    qint64 executa(const QVariantList& valores)
    {
        // Binds by position index, so each call overwrites the previous call's values; the list
        // must give one value per placeholder.
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores[i]);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 0;
        }
        // The new row's id, used as Id_Debito for the payment, compensation, suspension and quota
        // rows.
        return q.lastInsertId().toLongLong();
    }
};

// A June 2016 declaration that verifies clean but for its debts; with
// pendencias, each month debt's payment is wrong three ways.
qint64 criaDeclaracao(const QSqlDatabase& banco, int debitos, bool pendencias)
{
    // All rows go in under one transaction; the id is returned only when confirma succeeds, 0
    // otherwise.
    Transacao transacao(banco);
    const qint64 id = Insercao(banco, QStringLiteral(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, Da_Periodo_Inicial, "
        "Da_Periodo_Final, In_Retificadora, Nu_Retificada, In_Forma_Tributacao, In_Qualificacao, "
        "In_Variacoes_Monetarias, In_Regime_Apuracao_PisPasep_Cofins, In_Situacao_PJ_Mes_Decla, In_Opcao_MP, "
        "No_Nome_Empresarial, Co_Natureza_Juridica, No_Logradouro, Nu_Numero, No_Bairro, No_Municipio, "
        "Co_UF_Logradouro, Nu_CEP_UF_Logradouro, Nu_DDD_Logradouro, Nu_Telefone, No_Email, In_Importacao) "
        "VALUES ('11222333000181', '201606', '0', '00000000', '01', '3006', 0, '', '2', '07', '1', '0', '2', '0', "
        "'Comércio Exemplo Ltda', '2062', 'Rua das Flores', '100', 'Centro', 'São Paulo', 'SP', '01001000', "
        "'11', '32223333', 'contato@exemplo.com.br', '0')")).executa({});
    Insercao(banco, QStringLiteral(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao, No_Representante, Nu_CPF_Representante, "
        "Nu_DDD_Telefone_Representante, Nu_Telefone_Representante, No_Email_Representante, No_Responsavel, "
        "Nu_CPF_Responsavel, Nu_CRC_Responsavel, Co_UF_CRC_Responsavel, Nu_DDD_Telefone_Responsavel, "
        "Nu_Telefone_Responsavel) VALUES (?, 'Maria da Silva', '52998224725', '11', '988887777', "
        "'maria@exemplo.com.br', 'João Souza', '11144477735', 'SP123456', 'SP', '11', '32224444')"))
        .executa({id});

    // Fourteen placeholders, in order: declaration, type, group, revenue code, periodicity, month,
    // quarter, quota count, quota balance, period label, debt, and the payment, compensation and
    // suspension totals.
    Insercao debito(banco, QStringLiteral(
        "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
        "In_Ano_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, In_Trimestre_Apuracao, Nu_CNPJ_Estabelecimento, "
        "Nu_CNPJ_Incorporacao, Nu_Qtd_Quotas, In_saldo_quotas, No_PA, Va_Debito, Va_Pagamentos_DARF, "
        "Va_Compensacao_Com_Darf, Va_Exigibilidade_Suspensa) VALUES (?, ?, ?, ?, ?, '2016', ?, '00', ?, '', '', ?, "
        "?, ?, ?, ?, ?, ?)"));
    Insercao pagamento(banco, QStringLiteral(
        "INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, Da_Vencimento, "
        "Va_Principal, Va_Pago_Debito, PA_Invertido, DV_Invertida) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Insercao compensacao(banco, QStringLiteral(
        "INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, Va_Compensado_Debito, In_Tipo_processo, Nu_Processo) "
        "VALUES (?, ?, '2', '')"));
    Insercao suspensao(banco, QStringLiteral(
        "INSERT INTO SUSPENSAO (Id_Debito, Va_Suspenso_Debito, In_Motivo_Suspensao, Nu_Processo) "
        "VALUES (?, ?, '07', '')"));
    Insercao quota(banco, QStringLiteral(
        "INSERT INTO QUOTA (Id_Debito, In_Grupo_Tributo, Co_Receita, In_Periodicidade, In_Ano_Apuracao, "
        "Nu_Quota) VALUES (?, '01', '022001', 'T', '2016', ?)"));

    // Each month debt of 3 * parte = 30,000,000 is covered by one payment, one compensation and
    // one suspension of parte each, so its totals add up to the debt.
    const qint64 parte = 1000 * Real;
    for (int i = 0; i < debitos; ++i) {
        // Month debt: In_Tipo "1", month "06", no quarter, no quotas.
        const qint64 d = debito.executa({id, "1", "02", "056101", "M", "06", "", 0, 0, "Junho / 2016", 3 * parte,
                                         parte, parte, parte});
        // Wrong three ways: another declarant, a due date before the period, another group's code.
        pagamento.executa({d, "30062016", pendencias ? "11222333000100" : "11222333000181",
                           pendencias ? "2362" : "0561", pendencias ? "10062016" : "20072016", parte, parte,
                           "20160630", pendencias ? "20160610" : "20160720"});
        compensacao.executa({d, parte});
        suspensao.executa({d, parte});
    }
    for (int i = 0; i < DebitosTrimAnterior; ++i) {
        // Previous-quarter debts: type "2", month "03", quarter "01", three quotas and zero in all
        // three credit totals.
        const qint64 d = debito.executa({id, "2", "01", "022001", "T", "03", "01", 3, 1, "1º Trimestre / 2016",
                                         3 * parte, 0, 0, 0});
        // One quota row per number, matching Nu_Qtd_Quotas = 3.
        for (const char* n : {"1", "2", "3"})
            quota.executa({d, n});
    }
    return transacao.confirma() ? id : 0;
}

// -1 when the count cannot be read; main reads it right after a verification to see how many ERRO
// rows that run left.
qint64 linhasErro(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ERRO")) && q.next() ? q.value(0).toLongLong() : -1;
}

// Prints the message and the driver error on failure, so MelhorTempo's false comes with its cause.
bool verifica(const QSqlDatabase& banco, qint64 id)
{
    ProgressoNulo progresso;
    const ResultadoVerificacao r = VerificaPendencias(banco, id, progresso);
    if (!r.concluida)
        std::fprintf(stderr, "verification failed: %s %s\n", qPrintable(r.mensagem), qPrintable(r.erro.text()));
    return r.concluida;
}

// Reads every column of every row.
bool leTudo(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    // Forward-only, so the driver need not keep rows the loop has passed.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    const int colunas = q.record().count();
    // Each value is fetched and discarded; the fetching is the work being measured.
    while (q.next())
        for (int c = 0; c < colunas; ++c)
            q.value(c);
    return true;
}

bool leDeclaracao(const QSqlDatabase& banco, qint64 id)
{
    // Restricts each credit table to the declaration's debts; the same id is bound once per query.
    const QString doDebito = QStringLiteral(" WHERE Id_Debito IN (SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ?)");
    // Stops at the first failing read, so false means at least one table could not be read.
    return leTudo(banco, QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ?"), {id})
        && leTudo(banco, QStringLiteral("SELECT * FROM PAGAMENTO_COM_DARF") + doDebito, {id})
        && leTudo(banco, QStringLiteral("SELECT * FROM COMPENSACAO_COM_DARF") + doDebito, {id})
        && leTudo(banco, QStringLiteral("SELECT * FROM SUSPENSAO") + doDebito, {id})
        && leTudo(banco, QStringLiteral("SELECT * FROM QUOTA") + doDebito, {id});
}

bool preencheErro(const QSqlDatabase& banco, qint64 id)
{
    Transacao transacao(banco);
    // Clears every ERRO row, whichever declaration left it, so the list holds exactly LinhasLista
    // rows.
    QSqlQuery(banco).exec(QStringLiteral("DELETE FROM ERRO"));
    Insercao erro(banco, QStringLiteral(
        "INSERT INTO ERRO (id_declaracao, Nu_Botao, No_Pasta, Nu_Ficha, NO_FICHA, Nu_Mensagem, In_Mensagem, "
        "No_Mensagem, No_Pa, No_Pa_Invertido, In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, "
        "Nu_CNPJ_Incorporacao, Nu_CNPJ_Estabelecimento, NO_CREDITO, In_Tipo_Formato_Mensagem) "
        "VALUES (?, '02', 'Débitos/Créditos', '11', 'Pagamento', '001670', '1', "
        "'Data de vencimento do DARF anterior ao período de apuração.', 'Junho / 2016', '201606', '03', 'IPI', ?, "
        "?, ?, 'PA - 30/06/2016 Receita - 0668 Vr. 1.000,00', '09')"));
    for (int i = 0; i < LinhasLista; ++i) {
        // Branch numbers cycle through 1 to 9999 and take a "62" suffix: i = 0 gives "000162", i =
        // 41 gives "004262", and i = 9999 comes back to "000162".
        const QString filial = QString::number(i % 9999 + 1).rightJustified(4, '0') + QStringLiteral("62");
        // Revenue codes cycle from 100000 to 100999; filial fills both CNPJ columns. A zero id
        // returns before confirma.
        if (erro.executa({id, QString::number(100000 + i % 1000), filial, filial}) == 0)
            return false;
    }
    return transacao.confirma();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    if (!banco.isOpen())
        return 2;
    // Three declarations: 1,000 clean debts, 10,000 clean, and 10,000 whose payments are wrong
    // three ways.
    const qint64 mil = criaDeclaracao(banco, 1000, false);
    const qint64 dezMil = criaDeclaracao(banco, 10000, false);
    const qint64 comPendencias = criaDeclaracao(banco, 10000, true);
    if (mil == 0 || dezMil == 0 || comPendencias == 0)
        return 2;

    const qint64 tMil = MelhorTempo(Repeticoes, [&] { return verifica(banco, mil); });
    const qint64 tDezMil = MelhorTempo(Repeticoes, [&] { return verifica(banco, dezMil); });
    // Read between the two timings, so each count reflects the verification just run.
    const qint64 linhasLimpa = linhasErro(banco);
    const qint64 tPendencias = MelhorTempo(Repeticoes, [&] { return verifica(banco, comPendencias); });
    const qint64 linhasPendencias = linhasErro(banco);
    const qint64 tLeitura = MelhorTempo(Repeticoes, [&] { return leDeclaracao(banco, dezMil); });
    // preencheErro runs only after every timing succeeded, because it deletes whatever ERRO rows
    // the verifications left.
    if (tMil <= 0 || tDezMil <= 0 || tPendencias <= 0 || tLeitura <= 0 || !preencheErro(banco, dezMil))
        return 2;
    std::printf("ERRO rows: clean 10k %lld, with pendencies 10k %lld\n", static_cast<long long>(linhasLimpa),
                static_cast<long long>(linhasPendencias));

    // Read in full, sorted by this key, as the floor for the list model.
    const QString ordemLista = QStringLiteral(
        "SELECT * FROM ERRO ORDER BY Nu_Botao, In_Grupo_Tributo, Nu_CEI, Nu_CNPJ_Estabelecimento, Co_Receita, "
        "Nu_Ficha, No_Pa_Invertido, No_PA, Nu_Quota, Nu_Mensagem");
    const qint64 tSelectLista = MelhorTempo(Repeticoes, [&] { return leTudo(banco, ordemLista, {}); });
    ModeloPendencias modelo;
    const qint64 tModelo = MelhorTempo(Repeticoes, [&] {
        // A valid return from carrega counts as failure, and the model must hold exactly 30,000
        // rows; the first 40 rows of every column are then read through data().
        if (modelo.carrega(banco).isValid() || modelo.rowCount() != LinhasLista)
            return false;
        // What a grid shows at once.
        for (int linha = 0; linha < 40; ++linha)
            for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
                modelo.index(linha, coluna).data();
        return true;
    });
    // The 10k declaration with its 30,000 ERRO rows, as the command digests it.
    const qint64 tMarca =
        MelhorTempo(Repeticoes, [&] { return !MarcaPendencias(banco, comPendencias).isEmpty(); });
    if (tSelectLista <= 0 || tModelo <= 0 || tMarca <= 0)
        return 2;

    // Ten times the debts may take up to twelve times as long.
    bool dentro = ConfereRazao("verify 10k debts / verify 1k debts", tDezMil, tMil, 12);
    // Verification may take up to 30 times a plain read of the same rows.
    dentro = ConfereRazao("verify 10k debts / bare SELECT of their rows", tDezMil, tLeitura, 30) && dentro;
    // Three pendencies per debt may at most double the clean time.
    dentro = ConfereRazao("verify 10k, 3 pendencies a debt / clean 10k", tPendencias, tDezMil, 2) && dentro;
    dentro = ConfereRazao("list model on 30k rows / bare SELECT in its order", tModelo, tSelectLista, 2) && dentro;
    // The digest must cost at most a quarter of the verification it stands in for.
    dentro = ConfereRazao("list kept: digest of 10k debts and 30k rows / verify them", tMarca, tPendencias, 0.25)
        && dentro;
    return dentro ? 0 : 1;
}
