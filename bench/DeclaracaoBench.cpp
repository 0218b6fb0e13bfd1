/*
 * Builds the bench's sample data. CnpjBench makes distinct valid company numbers. criaDeclaracao
 * stores, in one transaction, a declaration with its representatives and a chosen number of debts,
 * each paid by one DARF. grava writes that declaration's delivery file and reports why when it
 * fails.
 */
#include "DeclaracaoBench.h"

#include "ApoioBench.h"
#include "GravaArquivoEntrega.h"
#include "Transacao.h"

#include <QSqlQuery>

namespace {

constexpr qint64 Real = 10000; // ten-thousandths

} // namespace

QString CnpjBench(int n)
{
    // An eight-digit root from 10000000 + n plus branch 0001, then two mod-11 check digits; for n
    // = 0 the weighted sums are 7 and 17, giving digits 4 and 5 and the CNPJ 10000000000145.
    QString c = QStringLiteral("%1").arg(10000000 + n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    for (int passo = 0; passo < 2; ++passo) {
        int soma = 0;
        // Weights run down from 5 (12 digits) or 6 (13 digits) to 2, then restart at 9.
        int peso = c.size() - 7;
        for (const QChar d : c) {
            soma += d.digitValue() * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        const int resto = soma % 11;
        // Remainders 0 and 1 give the digit 0.
        c += QChar('0' + (resto < 2 ? 0 : 11 - resto));
    }
    return c;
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
    if (!ExecutaBench(declaracao, {cnpj}))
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
    // Representatives need the declaration key, so they follow it; the three statements are
    // prepared once and reused for every debt.
    if (!ExecutaBench(representante, {id}))
        return 0;
    for (int i = 0; i < debitos; ++i) {
        // Amounts are in ten-thousandths: debt 0 is 10,000,000, that is 1000.0000, and each next
        // one is one unit higher.
        const qint64 valor = (1000 + i) * Real;
        if (!ExecutaBench(debito, {id, valor, valor}))
            return 0;
        // The payment points at the debt just stored, so it must run right after debito's exec.
        if (!ExecutaBench(pagamento, {debito.lastInsertId(), cnpj, valor, valor}))
            return 0;
    }
    // Any early return leaves the transaction unconfirmed; only a confirmed one yields the key.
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
