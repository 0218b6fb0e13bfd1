/*
 * Runs the import's field checks against a test database. Each data row builds a fresh Contexto
 * and sets the current declaration and debt with Prepara. It then calls Critica_Dominio on a
 * single value, or Criticas_Cruzadas on a whole destination row built by Linha from ";"-separated
 * column assignments. Both checks record their failures in x.estado.Erros, which Linhas flattens
 * to "sheet:field:message" strings, so each case's expectation is a plain, ordered string list. In
 * every case the check's return value must be true exactly when no error is expected.
 */
#include "BancoTeste.h"
#include "CriticaDominio.h"
#include "CriticasCruzadas.h"
#include "DicionarioImportacao.h"
#include "Importacao.h"
#include "Mensagens.h"
#include "Moeda.h"
#include "Motor.h"

#include <QTest>

namespace {

// Bundles everything an Importacao needs for one case. Members are constructed in declaration
// order, so mensagens must follow bt, tela and apresentador, and imp must stay last, after every
// object it receives. Reordering them would pass objects that are not yet constructed.
struct Contexto {
    BancoTeste bt;
    EstadoTela tela;
    ApresentadorTeste apresentador;
    Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
    EstadoImportacao estado;
    ArquivoImportacao arquivo{QString()};
    ObservadorImportacao observador;
    Importacao imp{bt.banco(), mensagens, estado, arquivo, observador};
};

} // namespace

// The domain check of single fields and the cross-field checks of whole
// rows, on a run of the declarant 11.222.333/0001-81 with the seed TRIBUTO.
class TstCriticasImportacao : public QObject {
    Q_OBJECT

private slots:
    void dominio_data();
    void dominio();
    void cruzadas_data();
    void cruzadas();
};

namespace {

// Keeps the order in which the errors were recorded, so the expected lists are compared in order
// as well as by content. The middle part comes from Nu_Ficha, which here carries the field number,
// as in "R02:13:900020".
QStringList Linhas(const QVector<ErroImportacao>& erros)
{
    QStringList l;
    for (const ErroImportacao& e : erros)
        l << e.No_Pasta + u':' + e.Nu_Ficha + u':' + e.Nu_Mensagem;
    return l;
}

// The dictionary load must report no error (an invalid value). Sequence 5 and the declarant's CNPJ
// are the same for every case.
void Prepara(Contexto& x, const QString& debito, const QString& declaracao)
{
    QVERIFY(!CarregaDicionarioImportacao(x.bt.banco(), x.estado).isValid());
    x.estado.NumeroSequencia = 5;
    x.estado.DeclaracaoAtual.CNPJ = QStringLiteral("11222333000181");
    // "situação balanço": special situation and In_Balanco_Suspensao.
    const QStringList d = declaracao.split(u' ');
    x.estado.DeclaracaoAtual.SituacaoEspecial = d.value(0).isEmpty() ? QStringLiteral("0") : d.value(0);
    x.estado.DeclaracaoAtual.BalancoSuspensao = d.value(1) == QLatin1String("1");
    // "grupo|receita|estabelecimento|incorporação|SCP": the current debt.
    const QStringList p = debito.split(u'|');
    RegistroDebito& r = x.estado.DebitoAtual;
    r.GrupoTributo = p.value(0);
    r.CoReceita = p.value(1);
    r.CNPJEstabelecimento = p.value(2);
    r.CNPJIncorporacao = p.value(3);
    r.CNPJIncorporacaoAparado = r.CNPJIncorporacao.trimmed();
    r.DebitoSCP = p.value(4).toInt();
}

} // namespace

// Sheet with 1 (fields not listed are accepted), version, field, value,
// the value afterwards and the ERRO rows.
void TstCriticasImportacao::dominio_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<int>("versao");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("erros");

    // Version defaults to 360, so only the instalment rows that probe older layouts pass 340 or
    // 350.
    const auto linha = [](const char* nome, const char* ficha, int campo, const QString& valor,
                          const QStringList& erros, int versao = 360) {
        QTest::newRow(nome) << QString::fromLatin1(ficha) << versao << campo << valor << erros;
    };
    // A 14-character all-zero amount, used wherever a zero value must be refused.
    const QString zeros14(14, u'0');

    // Company.
    linha("R02 UF minúscula", "02", 13, "df", {});
    linha("R02 UF inexistente", "02", 13, "ZZ", {"R02:13:900020"});
    linha("R02 UF vazia", "02", 13, "  ", {"R02:13:900020"});
    linha("R02 UF da caixa postal vazia", "02", 20, "  ", {});
    linha("R02 UF da caixa postal minúscula", "02", 20, "sp", {});
    linha("R02 nome curto", "02", 6, "AB ", {"R02:6:900020"});
    linha("R02 nome só de dígitos", "02", 6, "12345", {"R02:6:900020"});
    linha("R02 logradouro só pontuação", "02", 8, " ? ", {"R02:8:900020"});
    linha("R02 logradouro com pontuação e texto", "02", 8, "RUA A, 1", {});
    linha("R02 número só de barras", "02", 9, "///", {"R02:9:900020"});
    linha("R02 número vazio", "02", 9, "      ", {});
    linha("R02 CEP com letra", "02", 14, "7000A000", {"R02:14:900020"});
    linha("R02 correio só arroba", "02", 22, "@", {"R02:22:900020"});
    linha("R02 correio só barra passa", "02", 22, "/", {});
    // Representative.
    linha("R03 sem CPF do representante", "03", 7, QString(11, u' '), {"R03:7:900020"});
    linha("R03 CPF com DV errado", "03", 15, "11144477736", {"R03:15:900020"});
    linha("R03 CPF certo", "03", 15, "11144477735", {});
    linha("R03 nome vazio", "03", 14, "   ", {"R03:14:900020"});
    linha("R03 CRC só pontuação", "03", 16, "*", {"R03:16:900020"});
    // Debts.
    linha("R10 valor zero", "10", 15, zeros14, {"R10:15:900910"});
    linha("R10 valor negativo", "10", 15, "-0000000000100", {"R10:15:900910"});
    linha("R10 valor positivo", "10", 15, "00000000000001", {});
    linha("R10 balanço 2", "10", 16, "2", {"R10:16:900165"});
    linha("R10 SCP 3", "10", 19, "3", {"R10:19:900020"});
    // As 14-digit cents these two values bracket the R20 limit: 199999 is refused and 200000
    // passes.
    linha("R20 de 1999,99", "20", 15, "00000000199999", {"R20:15:900915"});
    linha("R20 de 2000,00", "20", 15, "00000000200000", {});
    linha("R20 SCP vazio", "20", 19, " ", {"R20:19:900020"});
    // Payments.
    linha("R11 período inválido", "11", 15, "31022016", {"R11:15:900466"});
    linha("R11 CNPJ inválido", "11", 16, "11222333000182", {"R11:16:900020"});
    linha("R11 receita inexistente", "11", 17, "9999", {"R11:17:900630"});
    linha("R31 receita inexistente", "31", 17, "9999", {"R31:17:900940"});
    linha("R11 receita existente", "11", 17, "0561", {});
    linha("R11 vencimento de ano 0000", "11", 18, "20070000", {"R11:18:900020"});
    linha("R11 vencimento inválido", "11", 18, "32072016", {"R11:18:900651"});
    linha("R22 compensado zero", "22", 15, zeros14, {"R22:15:900910"});
    // Suspensions.
    linha("R14 motivo 05", "14", 16, "05", {"R14:16:900905"});
    linha("R24 motivo 12", "24", 16, "12", {});
    linha("R14 depósito 2", "14", 17, "2", {"R14:17:900165"});
    linha("R14 processo de 21", "14", 19, QString(21, u'1'), {"R14:19:900725"});
    linha("R14 UF inexistente", "14", 22, "ZZ", {"R14:22:900020"});
    linha("R14 período zeros passa", "14", 24, "00000000", {});
    linha("R14 período inválido", "14", 24, "00132016", {"R14:24:900020"});
    linha("R14 CPF/CNPJ inválido", "14", 25, "11144477736", {"R14:25:900778"});
    linha("R14 receita 0000 passa", "14", 26, "0000", {});
    linha("R14 receita com DV certo", "14", 26, "2089", {});
    linha("R14 receita sem DV", "14", 26, "1001", {"R14:26:900020"});
    // Instalments: "1" or "5" from 350 on, anything but empty before.
    linha("R15 tipo 3 em 360", "15", 17, "3", {"R15:17:900706"});
    linha("R25 tipo 5 em 350", "25", 17, "5", {}, 350);
    linha("R15 tipo 3 em 340", "15", 17, "3", {}, 340);
    // In 340 any type passes, even 3, but a blank type is still refused.
    linha("R15 tipo vazio em 340", "15", 17, " ", {"R15:17:900706"}, 340);
    // Deductions.
    linha("R16 valor 14 zeros", "16", 23, zeros14, {"R16:23:900910"});
    linha("R16 receita inexistente", "16", 17, "9999", {"R16:17:900020"});
    linha("R16 vencimento inválido", "16", 18, "30022016", {"R16:18:900020"});
}

void TstCriticasImportacao::dominio()
{
    QFETCH(QString, ficha);
    QFETCH(int, versao);
    QFETCH(int, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, erros);

    // A fresh context per row keeps errors from earlier rows out of the comparison.
    Contexto x;
    // The domain rows need no current debt, so both strings are empty and the situation ends up
    // "0".
    Prepara(x, {}, {});
    x.estado.Versao = versao;
    // A refused value also clears ContinuaLeitura, so the same expectation is checked against it
    // below.
    QCOMPARE(Critica_Dominio(x.imp, ficha, valor, campo), erros.isEmpty());
    QCOMPARE(Linhas(x.estado.Erros), erros);
    QCOMPARE(x.estado.ContinuaLeitura, erros.isEmpty());
}

namespace {

// A sheet's valid row, the changes of the case applied: "Coluna=valor"
// separated by ";", amounts (Va_) in cents.
LinhaDestino Linha(Contexto& x, const FichaLayout& ficha, QVector<ColunaDestino>& colunas, const QString& campos)
{
    // Asks the engine for the columns declared for the sheet's table and makes one destination
    // column per name, each with a null value. If the engine returns no list, no columns exist and
    // any assignment below aborts. colunas is appended to, so it must arrive empty.
    const QSqlDatabase& banco = x.bt.banco();
    for (const ColunaDeclarada& declarada :
         MotorDe(banco).colunas(banco, ficha.No_Tabela, nullptr).value_or(QVector<ColunaDeclarada>())) {
        ColunaDestino c;
        c.nome = declarada.nome;
        colunas << c;
    }
    LinhaDestino l;
    // The row keeps only a pointer to colunas, so the caller's vector must outlive it; cruzadas
    // declares it before the row.
    l.colunas = &colunas;
    l.valores.resize(colunas.size());
    // Pairs are applied left to right, so a later assignment to the same column replaces an
    // earlier one; this is how a case's changes override its base row. section(u'=', 1) keeps
    // everything after the first "=". "Nu_Processo=" stores an empty string rather than leaving
    // the column null.
    for (const QString& par : campos.split(u';', Qt::SkipEmptyParts)) {
        const QString nome = par.section(u'=', 0, 0);
        const QString valor = par.section(u'=', 1);
        int i = 0;
        while (i < colunas.size() && colunas[i].nome != nome)
            ++i;
        // A misspelt column name in the data stops the whole run instead of silently checking a
        // row without that column.
        if (i == colunas.size())
            qFatal("coluna %s inexistente", qPrintable(nome));
        // Amounts are given in cents, so "Va_Principal=10000" reaches the column as 100,00 through
        // Moeda. Every other value stays text, with its leading zeros and trailing spaces kept.
        l.valores[i] = nome.startsWith(QLatin1String("Va_")) ? Moeda::deCentavos(valor.toLongLong()).paraColuna()
                                                             : QVariant(valor);
    }
    return l;
}

// Every base row ends with ";" so that cruzadas_data can append a case's changes directly.
// Pagamento is a DARF of 100,00 with no fine or interest, fully used on the debt. With IRRF it is
// the error-free "pagamento certo" case.
const char* const Pagamento = "Da_Periodo_Apuracao=30062016;Nu_CNPJ_DARF=11222333000181;Co_Receita=0561;"
                              "Da_Vencimento=20072016;Va_Principal=10000;Va_Multa=0;Va_Juros=0;"
                              "Va_Pago_Debito=10000;";
const char* const Deducao = "Da_Periodo_Apuracao=30062016;Nu_CNPJ_DARF=11222333000181;Co_Receita=8741;"
                            "Da_Vencimento=20072016;Va_Principal=10000;Va_Deducao_Debito=10000;";
const char* const ComDeposito = "Va_Suspenso_Debito=100;In_Motivo_Suspensao=01;In_Tipo_Suspensao=1;"
                                "Nu_Processo=00000018820148260100;Nu_Vara=1;No_Municipio=BRASILIA;Co_UF=DF;"
                                "Co_Identificacao_Deposito=1234567890123452    ;Da_Periodo_Apuracao=30062016;"
                                "Nu_CNPJ=11222333000181;Co_Receita=7485;Da_Vencimento=20072016;Va_Principal=100;";
// Motivo07 sets only the suspension fields; every other column stays null.
const char* const Motivo07 = "Va_Suspenso_Debito=100;In_Motivo_Suspensao=07;In_Tipo_Suspensao=0;";
// The two debt rows name their own group and revenue, so their cases leave the current debt empty.
const char* const DebitoMes = "In_Grupo_Tributo=01;Co_Receita=022001;In_Periodicidade=T;Va_Debito=100;"
                              "In_Balanço_Redução=0;In_saldo_quotas=0;In_Debito_SCP=0;";
const char* const DebitoTrim = "In_Grupo_Tributo=01;Co_Receita=022001;In_Periodicidade=T;In_Debito_SCP=0;";

// Current debts in "group|revenue" form for Prepara, with no establishment, incorporation or SCP.
const QString IRRF = QStringLiteral("02|056101");
const QString CSLL = QStringLiteral("05|237201");

} // namespace

void TstCriticasImportacao::cruzadas_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<QString>("debito");
    QTest::addColumn<QString>("declaracao");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QStringList>("erros");

    // Appends the changes to the base. The declaration string defaults to empty, which Prepara
    // turns into situation "0".
    const auto linha = [](const char* nome, const char* ficha, const QString& debito, const char* base,
                          const QString& mudancas, const QStringList& erros, const QString& declaracao = {}) {
        QTest::newRow(nome) << QString::fromLatin1(ficha) << debito << declaracao
                            << QString::fromUtf8(base) + mudancas << erros;
    };

    // Payments, their field number from the layout walk.
    linha("pagamento certo", "11", IRRF, Pagamento, {}, {});
    linha("raiz do DARF de outro declarante", "11", IRRF, Pagamento, "Nu_CNPJ_DARF=11444777000161",
          {"R11:16:900625"});
    // The comparison is ordered, so these two errors on field 16 must be recorded in this order.
    linha("estabelecimento diferente e outra raiz", "21", "03|066801|000262", Pagamento,
          "Nu_CNPJ_DARF=11444777000161;Co_Receita=0668", {"R21:16:900625", "R21:16:900610"});
    linha("estabelecimento certo", "11", "03|066801|000262", Pagamento,
          "Nu_CNPJ_DARF=11222333000262;Co_Receita=0668", {});
    // With SCP 2 and incorporation 000262, the root's own 0001-81 is refused, while 000262 under
    // the same root passes in the next row.
    linha("SCP 2: raiz e incorporada", "11", "10|409501||000262|2", Pagamento,
          "Nu_CNPJ_DARF=11222333000181;Co_Receita=4095", {"R11:16:900615"});
    linha("SCP 2 certo", "11", "10|409501||000262|2", Pagamento, "Nu_CNPJ_DARF=11222333000262;Co_Receita=4095",
          {});
    linha("receita de outro grupo", "11", IRRF, Pagamento, "Co_Receita=2089", {"R11:17:900630"});
    linha("receita de outro grupo na quota", "31", IRRF, Pagamento, "Co_Receita=2089", {"R31:17:900940"});
    linha("CIDE paga com 9438", "11", "09|874101|000181", Pagamento, "Co_Receita=9438", {"R11:17:900631"});
    // Revenue 4028 needs a reference with a fitting check digit: none and 12346 fail, 12343
    // passes.
    linha("4028 sem referência", "11", "04|402801", Pagamento, "Co_Receita=4028", {"R11:19:900650"});
    linha("4028 com DV errado", "11", "04|402801", Pagamento, "Co_Receita=4028;Nu_Referencia=12346",
          {"R11:19:900650"});
    linha("4028 com referência certa", "11", "04|402801", Pagamento, "Co_Receita=4028;Nu_Referencia=12343", {});
    linha("DARF sem valores", "11", IRRF, Pagamento, "Va_Principal=0;Va_Pago_Debito=0", {"R11:22:900660"});
    // Va_Juros=1 raises the DARF to 100,01, while 100,02 is paid; with Va_Multa=1 and 100,01 paid,
    // the next row passes.
    linha("pago acima do DARF", "11", IRRF, Pagamento, "Va_Juros=1;Va_Pago_Debito=10002", {"R11:23:900670"});
    linha("pago igual ao DARF com multa", "21", IRRF, Pagamento, "Va_Multa=1;Va_Pago_Debito=10001", {});
    linha("pago acima do DARF na quota", "31", IRRF, Pagamento, "Va_Pago_Debito=10001", {"R31:23:900820"});
    // Both failures are reported from one call, so the check does not stop at the first field.
    linha("dois campos com falha", "11", IRRF, Pagamento, "Da_Vencimento=32072016;Va_Pago_Debito=10001",
          {"R11:18:900651", "R11:23:900670"});

    // Deductions.
    linha("dedução certa", "16", "09|874101", Deducao, {}, {});
    linha("CIDE 874101 deduzida com 9438", "16", "09|874101", Deducao, "Co_Receita=9438", {"R16:17:901095"});
    // The base deduction already carries revenue 8741, so against debt 933101 it fails with no
    // change at all.
    linha("CIDE 933101 deduzida com 8741", "16", "09|933101", Deducao, {}, {"R16:17:901090"});
    linha("CIDE 874101 com DARF de outra raiz", "16", "09|874101", Deducao, "Nu_CNPJ_DARF=11444777000161",
          {"R16:16:901080"});
    linha("deduzido acima do principal e período inválido", "16", "09|874101", Deducao,
          "Da_Periodo_Apuracao=31022016;Va_Multa=1;Va_Deducao_Debito=10001", {"R16:15:900870", "R16:23:900880"});

    // Instalments.
    linha("parcelamento tipo 1 certo", "15", IRRF, "", "In_Tipo_processo=1;Nu_Processo=12345678901234598", {});
    linha("parcelamento tipo 1 de 16", "15", IRRF, "", "In_Tipo_processo=1;Nu_Processo=1234567890123459",
          {"R15:15:900753"});
    linha("parcelamento tipo 1 com DV errado", "25", IRRF, "", "In_Tipo_processo=1;Nu_Processo=20000000000000018",
          {"R25:15:900750"});
    linha("parcelamento tipo 5 de 17", "15", IRRF, "", "In_Tipo_processo=5;Nu_Processo=12345678901234598",
          {"R15:15:900754"});
    linha("parcelamento tipo 5 certo", "15", IRRF, "", "In_Tipo_processo=5;Nu_Processo=12345678901234567890152", {});
    linha("parcelamento sem processo", "15", IRRF, "", "In_Tipo_processo=1", {"R15:15:900711"});

    // Compensations.
    linha("compensação tipo 1 de 21", "12", IRRF, "", "In_Tipo_processo=1;Nu_Processo=123456789012345678988", {});
    linha("compensação tipo 2", "22", IRRF, "", "In_Tipo_processo=2;Nu_Processo=1", {"R22:16:900705"});
    linha("compensação tipo 1 de 16", "12", IRRF, "", "In_Tipo_processo=1;Nu_Processo=1234567890123459",
          {"R12:17:900752"});
    linha("DComp de 23", "12", IRRF, "", "In_Tipo_processo=3;Nu_Processo=12345678901503141304013",
          {"R12:17:901130"});
    linha("DComp com DV errado", "32", IRRF, "", "In_Tipo_processo=4;Nu_Processo=123456789015031413040135",
          {"R32:17:901100"});
    linha("DComp de dígitos 17 e 18 iguais a 1 e 3", "12", IRRF, "",
          "In_Tipo_processo=3;Nu_Processo=123456789015031413040134", {});
    linha("DComp de dígitos 17 e 18 iguais a 1 e 7", "32", IRRF, "",
          "In_Tipo_processo=4;Nu_Processo=123456789015031417040112", {});
    linha("DComp de 18º dígito 4", "12", IRRF, "", "In_Tipo_processo=3;Nu_Processo=123456789015031414040189",
          {"R12:17:901120"});
    linha("compensação sem processo", "12", IRRF, "", "In_Tipo_processo=1", {"R12:17:900710"});

    // Suspensions.
    linha("suspensão com depósito certa", "14", CSLL, ComDeposito, {}, {});
    linha("suspensão motivo 07 certa", "24", CSLL, Motivo07, {}, {});
    linha("sem depósito com identificação", "14", CSLL, Motivo07, "Co_Identificacao_Deposito=1234567890123452",
          {"R14:23:900775"});
    linha("motivo 01 do grupo 05 com depósito 7429", "14", CSLL, ComDeposito, "Co_Receita=7429",
          {"R14:26:900760", "R14:26:900765"});
    // Blanking process, court, city and UF leaves only the deposit type in conflict with motive
    // 07.
    linha("motivo 07 com depósito", "14", "13|298506", ComDeposito,
          "In_Motivo_Suspensao=07;In_Tipo_Suspensao=1;Nu_Processo=;Nu_Vara=;No_Municipio=;Co_UF=;Co_Receita=2985",
          {"R14:17:900805"});
    linha("motivo 02 sem depósito", "14", CSLL, Motivo07,
          "In_Motivo_Suspensao=02;Nu_Processo=00000018820148260100;Nu_Vara=1;No_Municipio=X;Co_UF=DF",
          {"R14:17:901030"});
    linha("motivo 07 com vara", "14", CSLL, Motivo07, "Nu_Vara=1", {"R14:20:900825"});
    linha("motivo 01 sem processo nem UF", "14", CSLL, ComDeposito, "Nu_Processo=;Co_UF=",
          {"R14:19:900745", "R14:22:900746"});
    linha("processo de segmento excluído", "14", CSLL, ComDeposito, "Nu_Processo=00000014020145260100",
          {"R14:19:900473"});
    linha("processo com DV errado", "14", CSLL, ComDeposito, "Nu_Processo=00000018720148260100",
          {"R14:19:900474"});
    // The identification keeps the base's four trailing spaces; only its last digit differs.
    linha("identificação com DV errado", "14", CSLL, ComDeposito,
          "Co_Identificacao_Deposito=1234567890123453    ", {"R14:23:900714"});
    linha("sem depósito com valores", "14", CSLL, Motivo07, "Va_Multa=1", {"R14:29:900775"});
    linha("com depósito sem valores", "14", CSLL, ComDeposito, "Va_Principal=0", {"R14:30:900660"});

    // Debts of the month.
    linha("débito certo", "10", {}, DebitoMes, {}, {});
    linha("balanço em débito trimestral", "10", {}, DebitoMes, "In_Balanço_Redução=1", {"R10:16:900500"});
    // The same monthly balance row passes two rows below; here only the declaration's balance
    // suspension makes it fail.
    linha("balanço em mensal com suspensão na declaração", "10", {}, DebitoMes,
          "In_Balanço_Redução=1;In_Periodicidade=M;Co_Receita=237201;In_Grupo_Tributo=05", {"R10:16:900500"},
          "0 1");
    linha("balanço permitido", "10", {}, DebitoMes,
          "In_Balanço_Redução=1;In_Periodicidade=M;Co_Receita=237201;In_Grupo_Tributo=05", {});
    linha("quotas em situação especial", "10", {}, DebitoMes, "In_saldo_quotas=1", {"R10:17:900530"}, "1");
    linha("quotas permitidas", "10", {}, DebitoMes, "In_saldo_quotas=1", {});
    linha("quotas de 208902", "10", {}, DebitoMes, "In_saldo_quotas=1;Co_Receita=208902", {"R10:17:900520"});
    linha("quotas em outra situação especial", "10", {}, DebitoMes, "In_saldo_quotas=1;Co_Receita=208902", {},
          "2");
    linha("SCP diferente do TRIBUTO", "10", {}, DebitoMes, "In_Debito_SCP=1", {"R10:19:900535"});
    linha("SCP de receita inexistente", "10", {}, DebitoMes, "Co_Receita=022099;In_Debito_SCP=1", {});
    // Three failures on fields 16, 17 and 19 come from one call, in field order.
    linha("três falhas do débito", "10", {}, DebitoMes,
          "In_Balanço_Redução=1;In_saldo_quotas=1;In_Debito_SCP=2", {"R10:16:900500", "R10:17:900530",
          "R10:19:900535"}, "1");

    // Debts of the previous quarter.
    linha("2500 em três quotas", "20", {}, DebitoTrim, "Va_Debito=250000;Nu_Qtd_Quotas=3", {"R20:14:901170"});
    linha("2500 em duas quotas", "20", {}, DebitoTrim, "Va_Debito=250000;Nu_Qtd_Quotas=2", {});
    linha("3500 em três quotas", "20", {}, DebitoTrim, "Va_Debito=350000;Nu_Qtd_Quotas=3", {});
    linha("3000 em uma quota", "20", {}, DebitoTrim, "Va_Debito=300000;Nu_Qtd_Quotas=1", {"R20:14:901175"});
    linha("1999,99 em uma quota", "20", {}, DebitoTrim, "Va_Debito=199999;Nu_Qtd_Quotas=1", {});
}

void TstCriticasImportacao::cruzadas()
{
    QFETCH(QString, ficha);
    QFETCH(QString, debito);
    QFETCH(QString, declaracao);
    QFETCH(QString, campos);
    QFETCH(QStringList, erros);

    Contexto x;
    Prepara(x, debito, declaracao);
    // The sheet layouts come from the dictionary that Prepara loaded.
    const FichaLayout& layout = x.estado.Fichas[ficha];
    QVector<ColunaDestino> colunas;
    // colunas is declared before linha because the row only points to it.
    LinhaDestino linha = Linha(x, layout, colunas, campos);
    QCOMPARE(Criticas_Cruzadas(x.imp, layout, linha), erros.isEmpty());
    QCOMPARE(Linhas(x.estado.Erros), erros);
}

QTEST_MAIN(TstCriticasImportacao)
#include "tst_criticasimportacao.moc"
