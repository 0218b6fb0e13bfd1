// Writing the delivery file of declarations of 1,000 and 10,000 month
// debts, each paid by one DARF: against each other, and the larger one
// against a bare read of the rows that its file carries.
#include "ApoioBench.h"
#include "GravaArquivoEntrega.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Repeticoes = 3;
constexpr qint64 Real = 10000; // ten-thousandths

bool executa(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

qint64 criaDeclaracao(const QSqlDatabase& banco, const QString& cnpj, int debitos)
{
    Transacao transacao(banco);
    QSqlQuery declaracao(banco);
    declaracao.prepare(QStringLiteral(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, Da_Periodo_Inicial, "
        "Da_Periodo_Final, Nu_Retificada, In_Forma_Tributacao, In_Qualificacao, In_Variacoes_Monetarias, "
        "In_Regime_Apuracao_PisPasep_Cofins, In_Situacao_PJ_Mes_Decla, In_Opcao_MP, No_Nome_Empresarial, "
        "Co_Natureza_Juridica, No_Logradouro, Nu_Numero, No_Bairro, No_Municipio, Co_UF_Logradouro, "
        "Nu_CEP_UF_Logradouro, No_Email, In_Importacao) VALUES (?, '201606', '0', '00000000', '01', '3006', '', '1', "
        "'01', '1', '1', '0', '0', 'Comércio Exemplo Ltda', '0000', 'Rua das Flores', '100', 'Centro', 'São Paulo', "
        "'SP', '01001000', 'contato@exemplo.com.br', '0')"));
    if (!executa(declaracao, {cnpj}))
        return 0;
    const qint64 id = declaracao.lastInsertId().toLongLong();
    QSqlQuery representante(banco);
    representante.prepare(QStringLiteral(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao, No_Representante, Nu_CPF_Representante, "
        "No_Responsavel, Nu_CPF_Responsavel) VALUES (?, 'Maria da Silva', '52998224725', 'João Souza', "
        "'11144477735')"));
    QSqlQuery debito(banco);
    debito.prepare(QStringLiteral(
        "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
        "In_Ano_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, "
        "No_PA, Va_Debito, Va_Pagamentos_DARF) VALUES (?, '1', '02', '056101', 'M', '2016', '06', '00', '', '', "
        "'Junho / 2016', ?, ?)"));
    QSqlQuery pagamento(banco);
    pagamento.prepare(QStringLiteral(
        "INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, Da_Vencimento, "
        "Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, PA_Invertido, DV_Invertida, In_Seq_Reg) "
        "VALUES (?, '30062016', ?, '0561', '20072016', '', ?, 0, 0, ?, '20160630', '20160720', 1)"));
    if (!executa(representante, {id}))
        return 0;
    for (int i = 0; i < debitos; ++i) {
        const qint64 valor = (1000 + i) * Real;
        if (!executa(debito, {id, valor, valor}))
            return 0;
        if (!executa(pagamento, {debito.lastInsertId(), cnpj, valor, valor}))
            return 0;
    }
    return transacao.confirma() ? id : 0;
}

bool grava(const QSqlDatabase& banco, qint64 id, const QString& caminho)
{
    ProgressoNulo progresso;
    const ResultadoArquivoEntrega r = GravaArquivoEntrega(banco, id, caminho, progresso);
    if (!r.gravado)
        std::fprintf(stderr, "not written: %s %s %s\n", qPrintable(r.mensagem), qPrintable(r.erroBanco.text()),
                     qPrintable(r.erroArquivo));
    return r.gravado;
}

// Reads every column of every row.
bool leTudo(const QSqlDatabase& banco, const QString& sql, qint64 id)
{
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(id);
    if (!q.exec())
        return false;
    const int colunas = q.record().count();
    while (q.next())
        for (int c = 0; c < colunas; ++c)
            q.value(c);
    return true;
}

bool leDeclaracao(const QSqlDatabase& banco, qint64 id)
{
    return leTudo(banco,
                  QStringLiteral("SELECT * FROM DECLARACAO INNER JOIN REPRESENTANTE_RESPONSAVEL "
                                 "ON DECLARACAO.Id_Declaracao = REPRESENTANTE_RESPONSAVEL.Id_Declaracao "
                                 "WHERE DECLARACAO.Id_Declaracao = ?"),
                  id)
        && leTudo(banco, QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ?"), id)
        && leTudo(banco,
                  QStringLiteral("SELECT P.* FROM PAGAMENTO_COM_DARF P INNER JOIN DEBITO D "
                                 "ON P.Id_Debito = D.Id_Debito WHERE D.Id_Declaracao = ?"),
                  id);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    QTemporaryDir pasta;
    if (!banco.isOpen() || !pasta.isValid())
        return 2;
    const qint64 mil = criaDeclaracao(banco, QStringLiteral("11222333000181"), 1000);
    const qint64 dezMil = criaDeclaracao(banco, QStringLiteral("44555666000100"), 10000);
    if (mil == 0 || dezMil == 0)
        return 2;

    const qint64 tMil = MelhorTempo(Repeticoes, [&] { return grava(banco, mil, pasta.filePath(QStringLiteral("mil.dec"))); });
    const qint64 tDezMil = MelhorTempo(Repeticoes, [&] { return grava(banco, dezMil, pasta.filePath(QStringLiteral("dezmil.dec"))); });
    const qint64 tLeitura = MelhorTempo(Repeticoes, [&] { return leDeclaracao(banco, dezMil); });
    if (tMil <= 0 || tDezMil <= 0 || tLeitura <= 0)
        return 2;

    bool dentro = ConfereRazao("write 10k debts / bare SELECT of their rows", tDezMil, tLeitura, 3);
    dentro = ConfereRazao("write 10k debts / write 1k debts", tDezMil, tMil, 12) && dentro;
    return dentro ? 0 : 1;
}
