// The declaration tables of the seed database: the column order that positional
// copies and the layout dictionary rely on, the declared kinds that backup and
// import read, and the cascades that delete a declaration's rows.
#include "BancoTeste.h"
#include "GravaLinha.h"
#include "Motor.h"

#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Builds In_AD_Mes1 to In_AD_Mes12 in order; these are the month columns spliced into the middle
// of DECLARACAO's expected list.
QStringList meses()
{
    QStringList r;
    for (int m = 1; m <= 12; ++m)
        r << QStringLiteral("In_AD_Mes%1").arg(m);
    return r;
}

// The six tables whose rows hang from a debt through Id_Debito. The fixture and the expected
// cascade counts both build from this list.
const QStringList CreditosDebito = {"PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF",
                                    "SUSPENSAO", "PARCELAMENTO_FORMALIZADO", "DEDUCAO_COM_DARF"};
// The three tables whose rows hang from a quota through Id_Quota.
const QStringList CreditosQuota = {"QUOTA_PAGAMENTO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF",
                                   "QUOTA_COMPENSACAO_SEM_DARF"};

// Asks the engine behind the connection for the table's declared columns in order. An empty result
// aborts the run with the error the engine filled in.
QVector<ColunaDeclarada> colunas(QSqlDatabase& banco, const QString& tabela)
{
    QSqlError erro;
    const std::optional<QVector<ColunaDeclarada>> r = MotorDe(banco).colunas(banco, tabela, &erro);
    if (!r)
        qFatal("%s: %s", qPrintable(tabela), qPrintable(erro.text()));
    return *r;
}

// Inserts a row setting only one column, usually the parent key. The new row's key comes back
// through InsereLinha's out parameter, and any error aborts the run.
qint64 insere(QSqlDatabase& banco, const QString& tabela, const QString& coluna, const QVariant& valor)
{
    QVariant chave;
    const QSqlError erro = InsereLinha(banco, tabela, {{coluna, valor}}, &chave);
    if (erro.isValid())
        qFatal("%s: %s", qPrintable(tabela), qPrintable(erro.text()));
    return chave.toLongLong();
}

// QSqlQuery runs the statement on construction. When no row comes back, -1 is returned, which no
// expected count equals.
int conta(QSqlDatabase& banco, const QString& tabela)
{
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela), banco);
    return q.next() ? q.value(0).toInt() : -1;
}

// Two declarations: the first with two debts, the second with one. Every debt
// has one row in each credit table and one quota with one row in each quota
// credit table.
struct Fixture {
    // Keys in creation order: 2 declarations, 3 debts (the first two under the first declaration)
    // and 3 quotas, one per debt.
    QVector<qint64> declaracoes, debitos, quotas;
};

// The loop over {2, 1} gives the first declaration two debts and the second one. Totals: 2
// declarations, 2 representatives, 3 debts, 3 rows in each debt credit table, 3 quotas and 3 rows
// in each quota credit table.
Fixture criaFixture(QSqlDatabase& banco)
{
    Fixture f;
    for (int numeroDebitos : {2, 1}) {
        const qint64 declaracao = insere(banco, "DECLARACAO", "Nu_CNPJ", "00000000000191");
        f.declaracoes << declaracao;
        insere(banco, "REPRESENTANTE_RESPONSAVEL", "Id_Declaracao", declaracao);
        for (int i = 0; i < numeroDebitos; ++i) {
            const qint64 debito = insere(banco, "DEBITO", "Id_Declaracao", declaracao);
            f.debitos << debito;
            for (const QString& tabela : CreditosDebito)
                insere(banco, tabela, "Id_Debito", debito);
            const qint64 quota = insere(banco, "QUOTA", "Id_Debito", debito);
            f.quotas << quota;
            for (const QString& tabela : CreditosQuota)
                insere(banco, tabela, "Id_Quota", quota);
        }
    }
    return f;
}

// Only the exact upper-case forms count as text: TEXT or VARCHAR with a width. Forms such as
// varchar(10) or CHAR(2) are rejected.
bool ehTexto(const QString& tipo)
{
    return tipo == "TEXT" || QRegularExpression("^VARCHAR\\(\\d+\\)$").match(tipo).hasMatch();
}

} // namespace

class TstEsquema : public QObject {
    Q_OBJECT

private slots:
    void colunasNaOrdem_data();
    void colunasNaOrdem();
    void tiposDeclarados_data();
    void tiposDeclarados();
    void exclusaoEmCascata_data();
    void exclusaoEmCascata();
    void pendenciasSobrevivemADeclaracao();
    void linhaSemMaeRecusada_data();
    void linhaSemMaeRecusada();
    void chaveCitadaNaoMuda();
    void maeTravadaAteOFimDaTransacao();
};

// Expected names per table in declared order, compared case-sensitively, so odd spellings such as
// in_seq_mes must stay as they are. The quota credit tables reuse the debt lists with Id_Quota in
// place of Id_Debito.
void TstEsquema::colunasNaOrdem_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("esperadas");

    const QStringList pagamento = {"Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Da_Vencimento",
                                   "Nu_Referencia", "Va_Principal", "Va_Multa", "Va_Juros", "Va_Pago_Debito",
                                   "DV_Invertida", "PA_Invertido", "In_Seq_Reg"};
    const QStringList compensacaoComDarf = {"Va_Compensado_Debito", "In_Tipo_processo", "Nu_Processo", "In_Seq_Reg"};
    const QStringList compensacaoSemDarf = {"Va_Compensado_Debito", "In_Origem_Credito", "In_Tipo_processo",
                                            "Nu_Processo", "In_Origem_Credito_Ordem", "In_Seq_Reg"};
    // Both credit-calculation tables share the same four columns.
    const QStringList apuracao = {"Id_Declaracao", "in_seq_mes", "Va_Base_Calculo", "Va_Credito"};

    QTest::newRow("DECLARACAO")
        << "DECLARACAO"
        << (QStringList{"Id_Declaracao", "Nu_CNPJ", "In_mofg", "In_Situacao_Especial", "Da_Evento",
                        "Da_Periodo_Inicial", "Da_Periodo_Final", "In_Retificadora", "Nu_Retificada",
                        "In_Forma_Tributacao", "In_Qualificacao", "In_Balanco_Suspensao", "In_PJ_SCP",
                        "In_Inativa_Inicio_Ano", "In_PJ_Obrigada_Ano_Anterior", "In_Variacoes_Monetarias"}
            + meses()
            + QStringList{"In_Regime_Apuracao_PisPasep_Cofins", "In_Situacao_PJ_Mes_Decla", "In_Opcao_MP",
                          "In_Optante_SN", "In_PJ_Inativa", "In_PJ_Optante_CPRB", "No_Nome_Empresarial",
                          "Co_Natureza_Juridica", "No_Logradouro", "Nu_Numero", "No_Complemento", "No_Bairro",
                          "No_Municipio", "Co_UF_Logradouro", "Nu_CEP_UF_Logradouro", "Nu_DDD_Logradouro",
                          "Nu_Telefone", "Nu_DDD_Fax", "Nu_Fax", "Nu_Caixa_Postal", "Co_UF_Caixa_Postal",
                          "Nu_CEP_Caixa_Postal", "No_Email", "In_Importacao", "In_Operacao",
                          "In_Decla_Excluida"});
    QTest::newRow("REPRESENTANTE_RESPONSAVEL")
        << "REPRESENTANTE_RESPONSAVEL"
        << QStringList{"Id_Declaracao", "No_Representante", "Nu_CPF_Representante",
                       "Nu_DDD_Telefone_Representante", "Nu_Telefone_Representante", "Nu_Ramal_Representante",
                       "Nu_DDD_Fax_Representante", "Nu_Fax_Representante", "No_Email_Representante",
                       "No_Responsavel", "Nu_CPF_Responsavel", "Nu_CRC_Responsavel", "Co_UF_CRC_Responsavel",
                       "Nu_DDD_Telefone_Responsavel", "Nu_Telefone_Responsavel", "Nu_Ramal_Responsavel",
                       "Nu_DDD_Fax_Responsavel", "Nu_Fax_Responsavel", "No_Email_Responsavel"};
    QTest::newRow("DEBITO")
        << "DEBITO"
        << QStringList{"Id_Declaracao", "Id_Debito", "In_Tipo", "In_Grupo_Tributo", "Co_Receita",
                       "In_Periodicidade", "In_Ano_Apuracao", "In_Mes_Apuracao", "In_Dia_Apuracao",
                       "Nu_CNPJ_Estabelecimento", "Nu_CNPJ_Incorporacao", "Nu_Qtd_Quotas", "Va_Debito",
                       QStringLiteral("In_Balanço_Redução"), "In_saldo_quotas", "In_Trimestre_Apuracao",
                       "In_Debito_SCP", "No_PA", "Va_Pagamentos_DARF", "Va_Compensacao_Com_Darf",
                       "Va_Compensacao_Sem_Darf", "VA_Parcelamento_Formalizado", "Va_Exigibilidade_Suspensa",
                       "VA_Deducao_com_darf", "Va_Creditos_Vinculados_Quotas"};
    QTest::newRow("PAGAMENTO_COM_DARF") << "PAGAMENTO_COM_DARF" << QStringList{"Id_Debito"} + pagamento;
    QTest::newRow("COMPENSACAO_COM_DARF")
        << "COMPENSACAO_COM_DARF" << QStringList{"Id_Debito"} + compensacaoComDarf;
    QTest::newRow("COMPENSACAO_SEM_DARF")
        << "COMPENSACAO_SEM_DARF" << QStringList{"Id_Debito"} + compensacaoSemDarf;
    QTest::newRow("SUSPENSAO")
        << "SUSPENSAO"
        << QStringList{"Id_Debito", "Va_Suspenso_Debito", "In_Motivo_Suspensao", "In_Tipo_Suspensao",
                       "In_Motivo_Suspensao_Ordem", "Nu_Processo", "Nu_Vara", "No_Municipio", "Co_UF",
                       "Co_Identificacao_Deposito", "Da_Periodo_Apuracao", "Nu_CNPJ", "Co_Receita",
                       "Da_Vencimento", "Va_Principal", "Va_Multa", "Va_Juros", "PA_Invertido", "In_Seq_Reg"};
    QTest::newRow("PARCELAMENTO_FORMALIZADO")
        << "PARCELAMENTO_FORMALIZADO"
        << QStringList{"Id_Debito", "Nu_Processo", "Va_Parcelado_Debito", "In_Tipo_processo"};
    QTest::newRow("DEDUCAO_COM_DARF")
        << "DEDUCAO_COM_DARF"
        << QStringList{"Id_Debito", "Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Da_Vencimento",
                       "Nu_Referencia", "Va_Principal", "Va_Multa", "Va_Juros", "Va_Deducao_Debito",
                       "PA_Invertido", "In_Seq_Reg"};
    QTest::newRow("QUOTA")
        << "QUOTA"
        << QStringList{"Id_Quota", "Id_Debito", "In_Grupo_Tributo", "Co_Receita", "In_Periodicidade",
                       "In_Ano_Apuracao", "In_Mes_Apuracao", "In_Dia_Apuracao", "Nu_CNPJ_Estabelecimento",
                       "Nu_CNPJ_Incorporacao", "Nu_Quota", "Va_Pagamentos_DARF", "Va_Compensacao_Com_Darf",
                       "Va_Compensacao_Sem_Darf", "Va_Credito_Vinculados"};
    QTest::newRow("QUOTA_PAGAMENTO_COM_DARF")
        << "QUOTA_PAGAMENTO_COM_DARF" << QStringList{"Id_Quota"} + pagamento;
    QTest::newRow("QUOTA_COMPENSACAO_COM_DARF")
        << "QUOTA_COMPENSACAO_COM_DARF" << QStringList{"Id_Quota"} + compensacaoComDarf;
    QTest::newRow("QUOTA_COMPENSACAO_SEM_DARF")
        << "QUOTA_COMPENSACAO_SEM_DARF" << QStringList{"Id_Quota"} + compensacaoSemDarf;
    QTest::newRow("WTRIB")
        << "WTRIB" << QStringList{"In_Grupo_Tributo", "Co_Receita", "In_Debito_SCP", "Descricao", "In_Periodicidade"};
    QTest::newRow("WRESUMO")
        << "WRESUMO"
        << QStringList{"In_Grupo", "Co_Grupo", "Asterix", "Va_Debito", "Va_Credito", "Va_Saldo", "Va_Saldo_em_Quotas"};
    QTest::newRow("ERRO")
        << "ERRO"
        << QStringList{"id_declaracao", "Nu_Botao", "No_Pasta", "Nu_Ficha", "NO_FICHA", "Nu_Mensagem",
                       "In_Mensagem", "No_Mensagem", "No_Pa", "No_Pa_Invertido", "In_Grupo_Tributo",
                       "Co_Grupo_Tributo", "Co_Receita", "Nu_CNPJ_Incorporacao", "Nu_CNPJ_Estabelecimento",
                       "Nu_CEI", "NO_CREDITO", "In_Tipo_Formato_Mensagem", "Nu_Quota", "Co_Sequencia",
                       "Id_Debito", "Id_Quota", "No_Tabela_Credito", "Id_Credito"};
    QTest::newRow("CHAVES_TXT") << "CHAVES_TXT" << QStringList{"Id_Declaracao", "Co_Chave"};
    QTest::newRow("APURACAO_CREDITO_SEM_CUSTO") << "APURACAO_CREDITO_SEM_CUSTO" << apuracao;
    QTest::newRow("APURACAO_CREDITO_COM_CUSTO") << "APURACAO_CREDITO_COM_CUSTO" << apuracao;
}

// Besides the order, the prefix rule: amounts are CURRENCY and names, codes
// and dates are text, so no declared kind turns "0012" into a number.
void TstEsquema::colunasNaOrdem()
{
    // The prefix checks run before the order comparison, so a wrong kind is reported even when the
    // order is also wrong.
    QFETCH(QString, tabela);
    QFETCH(QStringList, esperadas);
    BancoTeste bt;

    QStringList nomes;
    for (const ColunaDeclarada& c : colunas(bt.banco(), tabela)) {
        nomes << c.nome;
        // Va_ is matched without case, so VA_Parcelamento_Formalizado and VA_Deducao_com_darf are
        // checked too.
        if (c.nome.startsWith("Va_", Qt::CaseInsensitive))
            QVERIFY2(c.tipo == "CURRENCY", qPrintable(c.nome + " " + c.tipo));
        // No_ is matched without case, so NO_FICHA counts, but the other prefixes are
        // case-sensitive. Nu_Qtd_Quotas is left out because it is declared INTEGER.
        const bool texto = c.nome.startsWith("No_", Qt::CaseInsensitive) || c.nome.startsWith("Co_")
                           || c.nome.startsWith("Da_") || c.nome.startsWith("PA_") || c.nome.startsWith("DV_")
                           || (c.nome.startsWith("Nu_") && c.nome != "Nu_Qtd_Quotas");
        if (texto)
            QVERIFY2(ehTexto(c.tipo), qPrintable(c.nome + " " + c.tipo));
    }
    QCOMPARE(nomes, esperadas);
}

// Primary keys are declared INTEGER while the columns that refer to them are LONG. Flags, widths
// and amounts are pinned one by one.
void TstEsquema::tiposDeclarados_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("tipo");

    QTest::newRow("chave da declaração") << "DECLARACAO" << "Id_Declaracao" << "INTEGER";
    QTest::newRow("CNPJ") << "DECLARACAO" << "Nu_CNPJ" << "VARCHAR(14)";
    QTest::newRow("nome empresarial") << "DECLARACAO" << "No_Nome_Empresarial" << "VARCHAR(115)";
    QTest::newRow("retificadora") << "DECLARACAO" << "In_Retificadora" << "BOOLEAN";
    QTest::newRow("marca de operação") << "DECLARACAO" << "In_Operacao" << "INTEGER";
    QTest::newRow("declaração substituída") << "DECLARACAO" << "In_Decla_Excluida" << "LONG";
    QTest::newRow("declaração do representante") << "REPRESENTANTE_RESPONSAVEL" << "Id_Declaracao" << "LONG";
    QTest::newRow("declaração do débito") << "DEBITO" << "Id_Declaracao" << "LONG";
    QTest::newRow("receita") << "DEBITO" << "Co_Receita" << "VARCHAR(6)";
    QTest::newRow("valor do débito") << "DEBITO" << "Va_Debito" << "CURRENCY";
    QTest::newRow("débito de SCP") << "DEBITO" << "In_Debito_SCP" << "INTEGER";
    QTest::newRow("quantidade de quotas") << "DEBITO" << "Nu_Qtd_Quotas" << "INTEGER";
    QTest::newRow("saldo em quotas") << "DEBITO" << "In_saldo_quotas" << "BOOLEAN";
    QTest::newRow("débito do pagamento") << "PAGAMENTO_COM_DARF" << "Id_Debito" << "LONG";
    QTest::newRow("sequência importada") << "PAGAMENTO_COM_DARF" << "In_Seq_Reg" << "LONG";
    QTest::newRow("processo do parcelamento") << "PARCELAMENTO_FORMALIZADO" << "Nu_Processo" << "VARCHAR(23)";
    QTest::newRow("com depósito") << "SUSPENSAO" << "In_Tipo_Suspensao" << "BOOLEAN";
    QTest::newRow("ordem do motivo") << "SUSPENSAO" << "In_Motivo_Suspensao_Ordem" << "INTEGER";
    QTest::newRow("ordem da origem") << "COMPENSACAO_SEM_DARF" << "In_Origem_Credito_Ordem" << "INTEGER";
    QTest::newRow("chave da quota") << "QUOTA" << "Id_Quota" << "INTEGER";
    QTest::newRow("quota do pagamento") << "QUOTA_PAGAMENTO_COM_DARF" << "Id_Quota" << "LONG";
    QTest::newRow("texto da pendência") << "ERRO" << "No_Mensagem" << "TEXT";
    QTest::newRow("chave do registro") << "CHAVES_TXT" << "Co_Chave" << "VARCHAR(70)";
}

void TstEsquema::tiposDeclarados()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, tipo);
    BancoTeste bt;

    // Stays empty when the column is absent, so the comparison then fails showing an empty
    // declared kind.
    QString declarado;
    for (const ColunaDeclarada& c : colunas(bt.banco(), tabela))
        if (c.nome == coluna)
            declarado = c.tipo;
    QCOMPARE(declarado, tipo);
}

// Each row pairs the deleted level with one counted table and its expected count; rows are named
// like "DEBITO: QUOTA".
void TstEsquema::exclusaoEmCascata_data()
{
    QTest::addColumn<QString>("apagada");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("restantes");

    // The fixture holds 2 declarations and 3 debts, each debt with one quota.
    const auto linhas = [](const QString& apagada, const QMap<QString, int>& restantes) {
        for (auto it = restantes.cbegin(); it != restantes.cend(); ++it)
            QTest::addRow("%s: %s", qPrintable(apagada), qPrintable(it.key())) << apagada << it.key() << it.value();
    };
    // Builds the expected counts for one level: representatives follow declarations, and each
    // credit table follows its parent. Deleting the first declaration takes its two debts and
    // their quotas, leaving 1 of each level. Deleting the first debt leaves 2 declarations, 2
    // debts and 2 quotas, and deleting the first quota leaves the 3 debts.
    const auto porNivel = [](int declaracoes, int debitos, int quotas) {
        QMap<QString, int> r{{"DECLARACAO", declaracoes}, {"REPRESENTANTE_RESPONSAVEL", declaracoes},
                             {"DEBITO", debitos}, {"QUOTA", quotas}};
        for (const QString& t : CreditosDebito)
            r[t] = debitos;
        for (const QString& t : CreditosQuota)
            r[t] = quotas;
        return r;
    };
    linhas("DECLARACAO", porNivel(1, 1, 1));
    linhas("DEBITO", porNivel(2, 2, 2));
    linhas("QUOTA", porNivel(2, 3, 2));
}

// Deletes the first declaration, debt or quota of the fixture (a parent of
// rows that must go and a sibling of rows that must stay) and counts a table.
void TstEsquema::exclusaoEmCascata()
{
    QFETCH(QString, apagada);
    QFETCH(QString, tabela);
    QFETCH(int, restantes);
    BancoTeste bt;
    const Fixture f = criaFixture(bt.banco());

    // Maps each deletable table to its key column and the fixture's first key there.
    const QMap<QString, QPair<QString, qint64>> chave{
        {"DECLARACAO", {"Id_Declaracao", f.declaracoes.first()}},
        {"DEBITO", {"Id_Debito", f.debitos.first()}},
        {"QUOTA", {"Id_Quota", f.quotas.first()}}};
    QSqlQuery q(bt.banco());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(apagada, chave[apagada].first));
    q.addBindValue(chave[apagada].second);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // Confirms that exactly one parent row matched the key; the count that follows then shows what
    // the cascade removed.
    QCOMPARE(q.numRowsAffected(), 1);

    QCOMPARE(conta(bt.banco(), tabela), restantes);
}

// The import keeps its error list and keys after it deletes the declaration
// it was building, so these rows must not hang from DECLARACAO.
void TstEsquema::pendenciasSobrevivemADeclaracao()
{
    // The ERRO row naming a key 1000 above an existing one is accepted, which already shows ERRO
    // does not refer to DECLARACAO. The expected counts after the delete equal the rows inserted
    // here.
    BancoTeste bt;
    const qint64 declaracao = insere(bt.banco(), "DECLARACAO", "Nu_CNPJ", "00000000000191");
    insere(bt.banco(), "ERRO", "id_declaracao", declaracao);
    insere(bt.banco(), "CHAVES_TXT", "Id_Declaracao", declaracao);
    insere(bt.banco(), "ERRO", "id_declaracao", declaracao + 1000);

    QSqlQuery q(bt.banco());
    q.prepare("DELETE FROM DECLARACAO WHERE Id_Declaracao = ?");
    q.addBindValue(declaracao);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

    QCOMPARE(conta(bt.banco(), "ERRO"), 2);
    QCOMPARE(conta(bt.banco(), "CHAVES_TXT"), 1);
}

// One child table, its referring column and its parent per level: declaration, debt and quota.
void TstEsquema::linhaSemMaeRecusada_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("mae");
    QTest::newRow("débito") << "DEBITO" << "Id_Declaracao" << "DECLARACAO";
    QTest::newRow("pagamento") << "PAGAMENTO_COM_DARF" << "Id_Debito" << "DEBITO";
    QTest::newRow("quota") << "QUOTA" << "Id_Debito" << "DEBITO";
    QTest::newRow("pagamento da quota") << "QUOTA_PAGAMENTO_COM_DARF" << "Id_Quota" << "QUOTA";
}

// A statement whose rows name a parent that does not exist is refused
// whole, its valid rows too; so is moving a row to such a parent, while
// moving it to an existing one goes through.
void TstEsquema::linhaSemMaeRecusada()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, mae);
    BancoTeste bt;
    const Fixture f = criaFixture(bt.banco());
    // The first key of the parent level is a parent that exists, and the key 1000 above it is used
    // as a key that no parent has.
    const qint64 existente = mae == "DECLARACAO" ? f.declaracoes.first()
        : mae == "DEBITO"                         ? f.debitos.first()
                                                  : f.quotas.first();
    const qint64 ausente = existente + 1000;
    const int antes = conta(bt.banco(), tabela);

    QSqlQuery q(bt.banco());
    // The two-row insert names one existing and one absent parent. It must fail as a whole,
    // leaving the row count unchanged.
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3), (%4)").arg(tabela, coluna).arg(existente).arg(ausente)));
    QCOMPARE(conta(bt.banco(), tabela), antes);
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, coluna).arg(existente)),
             qPrintable(q.lastError().text()));

    // The last key of the level differs from the first, since the fixture has at least two rows at
    // every level.
    const qint64 outra = mae == "DECLARACAO" ? f.declaracoes.last() : mae == "DEBITO" ? f.debitos.last() : f.quotas.last();
    // Moving the rows of the existing parent to the absent key is refused. Moving them to another
    // existing parent succeeds, and since an update adds no rows the count stays one above the
    // start.
    QVERIFY(!q.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(tabela, coluna).arg(ausente).arg(existente)));
    QVERIFY2(q.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(tabela, coluna).arg(outra).arg(existente)),
             qPrintable(q.lastError().text()));
    QCOMPARE(conta(bt.banco(), tabela), antes + 1);
}

// A key that rows name cannot change under them.
void TstEsquema::chaveCitadaNaoMuda()
{
    BancoTeste bt;
    const Fixture f = criaFixture(bt.banco());
    QSqlQuery q(bt.banco());
    // The first debt has a payment row from the fixture, so renumbering it to an unused key must
    // be refused.
    QVERIFY(!q.exec(QStringLiteral("UPDATE DEBITO SET Id_Debito = %1 WHERE Id_Debito = %2")
                        .arg(f.debitos.last() + 1000)
                        .arg(f.debitos.first())));
    // The exec result is not checked here; q.next fails if the query did not run.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF WHERE Id_Debito = %1").arg(f.debitos.first()));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

// On the server, a parent named by rows of a transaction not yet ended
// cannot be deleted meanwhile (the other workstation waits); once it ends,
// deleting the parent takes the rows with it, and none is left orphaned.
void TstEsquema::maeTravadaAteOFimDaTransacao()
{
    // Skipped on the file engine. On the server, the main connection opens a transaction and
    // inserts a payment under the last debt. A second connection then tries to delete that debt.
    BancoTeste bt;
    if (bt.endereco().isEmpty())
        QSKIP("the file is written by one connection at a time");
    const Fixture f = criaFixture(bt.banco());
    const qint64 debito = f.debitos.last();
    QVERIFY(bt.banco().transaction());
    QSqlQuery q(bt.banco());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito) VALUES (%1)").arg(debito)));
    {
        QSqlDatabase outra = bt.abreOutraConexao(QStringLiteral("outra_estacao"));
        QSqlQuery apaga(outra);
        // Limits the wait, so the blocked delete fails after 300 ms instead of hanging the test.
        QVERIFY(apaga.exec(QStringLiteral("SET lock_timeout = '300ms'")));
        const QString sql = QStringLiteral("DELETE FROM DEBITO WHERE Id_Debito = %1").arg(debito);
        QVERIFY(!apaga.exec(sql));
        // 55P03 is PostgreSQL's lock-not-available code: the pending insert holds a lock on the
        // debt row that the delete needs.
        QCOMPARE(apaga.lastError().nativeErrorCode(), QStringLiteral("55P03"));
        QVERIFY(bt.banco().commit());
        // After the commit the delete goes through, and the cascade takes the fixture's payment
        // and the new one, so the count checked below is 0.
        QVERIFY2(apaga.exec(sql), qPrintable(apaga.lastError().text()));
        // The block ends before removeDatabase so that no QSqlDatabase or QSqlQuery still uses the
        // second connection when Qt drops it.
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF WHERE Id_Debito = %1").arg(debito)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
