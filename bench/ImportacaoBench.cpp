/*
 * Builds a declaration shaped like one the import accepts, then writes its delivery file.
 * InsereDeclaracaoImportacao stores the declaration row and its representatives. LinhasImportacao
 * prepares the three debt statements once, and insere fills in the debts. GeraArquivo runs both in
 * one transaction on a fresh seed copy before calling the delivery writer. Debts differ by
 * establishment and revenue code, so no two share a key.
 */
#include "ImportacaoBench.h"

#include "ApoioBench.h"
#include "GravaArquivoEntrega.h"
#include "Moeda.h"
#include "Progresso.h"
#include "Transacao.h"

#include <cstdio>

namespace {

// Each debt's value is split into this many equal DARF payments.
constexpr int Pagamentos = 5;
constexpr int Estabelecimentos = 5000;
const QString CNPJ = QStringLiteral("11222333000181");
const QStringList Receitas{QStringLiteral("066801"), QStringLiteral("067601"), QStringLiteral("102001")};

// The branch's CNPJ with its check digits: each debt has an establishment
// of its own, so every key is distinct.
QString Estabelecimento(int filial)
{
    // The root of CNPJ plus the four-digit branch, then two mod-11 check digits; for filial 2 the
    // sums are 104 and 119, giving 6 and 2, so the result is 000262.
    QString cnpj = CNPJ.left(8) + QStringLiteral("%1").arg(filial, 4, 10, QLatin1Char('0'));
    for (int dv = 0; dv < 2; ++dv) {
        int soma = 0;
        for (int i = 0, peso = int(cnpj.size()) - 7; i < cnpj.size(); ++i, peso = peso == 2 ? 9 : peso - 1)
            soma += cnpj[i].digitValue() * peso;
        cnpj += QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    }
    // Only the branch and check digits are kept; the caller puts the root back for the DARF's
    // CNPJ.
    return cnpj.right(6);
}

} // namespace

LinhasImportacao::LinhasImportacao(const QSqlDatabase& banco)
    : debito(banco)
    , parcelamento(banco)
    , pagamento(banco)
{
    debito.prepare(QStringLiteral(
        "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
        "In_Ano_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, "
        "Nu_Qtd_Quotas, Va_Debito, In_Trimestre_Apuracao, In_Debito_SCP, No_PA) "
        "VALUES (?, '1', '03', ?, 'M', '2016', '06', '00', ?, '', 0, ?, '', 0, 'Junho / 2016')"));
    parcelamento.prepare(QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito) VALUES (?)"));
    pagamento.prepare(QStringLiteral(
        "INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, "
        "Da_Vencimento, Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, PA_Invertido, "
        "DV_Invertida) VALUES (?, '30062016', ?, ?, '25072016', '', ?, 0, 0, ?, '20160630', '20160725')"));
}

bool LinhasImportacao::insere(qint64 id, int debitos)
{
    for (int i = 0; i < debitos; ++i) {
        // A new revenue code every 5,000 debts, so with 5,000 branches each code and branch pair
        // is distinct; the three codes cover fewer than 15,000 debts.
        const QString receita = Receitas[i / Estabelecimentos];
        // For i = 0 each payment is 100 units and the debt 500, so the five payments settle the
        // debt exactly.
        const qint64 parcela = (100 + i) * Moeda::Escala;
        // Branches run from 0002 upward, leaving 0001, the branch of the declaration's own CNPJ.
        const QString estabelecimento = Estabelecimento(2 + i % Estabelecimentos);
        if (!ExecutaBench(debito, {id, receita, estabelecimento, parcela * Pagamentos}))
            return false;
        // Kept once, because the instalment row and the five payments all refer to this debt.
        const QVariant idDebito = debito.lastInsertId();
        if (!ExecutaBench(parcelamento, {idDebito}))
            return false;
        for (int p = 0; p < Pagamentos; ++p)
            if (!ExecutaBench(pagamento, {idDebito, CNPJ.left(8) + estabelecimento, receita.left(4), parcela, parcela}))
                return false;
    }
    return true;
}

// Opens no transaction of its own; GeraArquivo wraps it together with the debts.
qint64 InsereDeclaracaoImportacao(const QSqlDatabase& banco)
{
    QSqlQuery declaracao(banco);
    declaracao.prepare(QStringLiteral(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, Da_Periodo_Inicial, "
        "Da_Periodo_Final, In_Retificadora, Nu_Retificada, In_Forma_Tributacao, In_Qualificacao, "
        "In_Variacoes_Monetarias, In_Regime_Apuracao_PisPasep_Cofins, In_Situacao_PJ_Mes_Decla, In_Opcao_MP, "
        "In_PJ_Optante_CPRB, No_Nome_Empresarial, Co_Natureza_Juridica, No_Logradouro, Nu_Numero, No_Bairro, "
        "No_Municipio, Co_UF_Logradouro, Nu_CEP_UF_Logradouro, No_Email, In_Importacao) VALUES (?, '201606', '0', "
        "'00000000', '01', '3006', 0, '', '1', '01', '1', '2', '1', '0', 1, 'Indústria Exemplo Ltda', '0000', "
        "'Rua das Flores', '100', 'Centro', 'São Paulo', 'SP', '01001000', 'contato@exemplo.com.br', '1')"));
    if (!ExecutaBench(declaracao, {CNPJ}))
        return 0;
    const qint64 id = declaracao.lastInsertId().toLongLong();
    QSqlQuery representante(banco);
    representante.prepare(QStringLiteral(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao, No_Representante, Nu_CPF_Representante, "
        "No_Responsavel, Nu_CPF_Responsavel) VALUES (?, 'Maria da Silva', '52998224725', 'João Souza', "
        "'11144477735')"));
    return ExecutaBench(representante, {id}) ? id : 0;
}

// The declaration's delivery file, made by the writer from a database of its own.
bool GeraArquivo(int debitos, const QString& caminho)
{
    // A fresh copy of the seed, dropped with its folder on return; only the file at caminho
    // remains.
    BancoBench gerador;
    QSqlDatabase& banco = gerador.banco();
    if (!banco.isOpen())
        return false;
    Transacao transacao(banco);
    const qint64 id = InsereDeclaracaoImportacao(banco);
    LinhasImportacao linhas(banco);
    // A zero key stops before any debt is inserted.
    if (id == 0 || !linhas.insere(id, debitos) || !transacao.confirma())
        return false;
    ProgressoNulo progresso;
    const ResultadoArquivoEntrega r = GravaArquivoEntrega(banco, id, caminho, progresso);
    if (!r.gravado)
        std::fprintf(stderr, "not written: %s %s %s\n", qPrintable(r.mensagem), qPrintable(r.erroBanco.text()),
                     qPrintable(r.erroArquivo));
    return r.gravado;
}

