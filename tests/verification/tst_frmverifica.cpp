/*
 * Tests how the pendency list formats and shows its rows, and how a chosen row leads back to the
 * sheet where the pendency is. NomeDaFichaPendencia and DescricaoPendencia are checked directly
 * with data-driven rows. frmVerifica is checked on ERRO rows inserted with erro(), and the
 * "Verificar" command registered by RegistraVerificacao is run against a declaration. The place
 * tests open a declaration in JanelaPrincipalTeste, fill it through insereLugares, insert an ERRO
 * row, choose that row in the list and pass the choice to AbreLugarPendencia. naLista and
 * ContaVerificacoes drive and observe the list while the command holds it modal.
 */
#include "AjudaContexto.h"
#include "ApoioVerificacao.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "AbreLugarPendencia.h"
#include "DestinoPendencia.h"
#include "JanelaPrincipalTeste.h"
#include "ListaPendencias.h"
#include "RegistroVerificacao.h"
#include "VerificaPendencias.h"
#include "frmVerifica.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// Registers LinhaPendencia as a metatype, which QTest::addColumn and QFETCH need to carry it as
// test data.
Q_DECLARE_METATYPE(LinhaPendencia)

// The pendency list's texts, its window, the command that fills it and the
// way from a listed place back to its sheet.
class TstFrmVerifica : public QObject {
    Q_OBJECT
private slots:
    // QTest runs each slot ending in _data first, and then runs the slot of the same name once per
    // newRow it added.
    void nomeDaFicha_data();
    void nomeDaFicha();
    void descricao_data();
    void descricao();
    void listaMostraCabecalhoEColunasNaOrdem();
    void comandoSemPendenciasMostra000110();
    void comandoSemDeclaracaoNaoConclui();
    void linhaAbreFichaDoLugar_data();
    void linhaAbreFichaDoLugar();
    void listaVoltaSemVerificarDeNovo();
    void ultimaDeMuitasAbreSeuLugar();
};

namespace {

// A row as the engine stores it: column and value.
QVariantMap erro(const QVariantMap& alteracoes)
{
    // Defaults describe a format 09 IPI pendency on sheet 11 of button 02 for establishment
    // "000262". Column names keep the mixed case the ERRO table uses.
    QVariantMap e{{"id_declaracao", 1},
                  {"Nu_Botao", "02"},
                  {"No_Pasta", "Débitos/Créditos"},
                  {"Nu_Ficha", "11"},
                  {"NO_FICHA", "Pagamento"},
                  {"Nu_Mensagem", "001670"},
                  {"In_Mensagem", "1"},
                  {"No_Mensagem", "Data de vencimento do DARF anterior ao período de apuração."},
                  {"No_Pa", "Junho / 2016"},
                  {"No_Pa_Invertido", "201606"},
                  {"In_Grupo_Tributo", "03"},
                  {"Co_Grupo_Tributo", "IPI"},
                  {"Co_Receita", "066801"},
                  {"Nu_CNPJ_Incorporacao", "000262"},
                  {"Nu_CNPJ_Estabelecimento", "000262"},
                  {"In_Tipo_Formato_Mensagem", "09"}};
    // Overrides must match the default key's case exactly, because QVariantMap keys are
    // case-sensitive; a differently cased key is added as a separate entry.
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

LinhaPendencia lugar(const QString& formato, const QString& grupo, const QString& receita, const QString& cnpj,
                     const QString& cei = {})
{
    // Folder, sheet, group code "GRP" and period are the same in every row; only the fields that
    // the formatting depends on vary.
    LinhaPendencia l;
    l.nomePasta = QStringLiteral("Débitos/Créditos");
    l.nomeFicha = QStringLiteral("Pagamento");
    l.formato = formato;
    l.grupo = grupo;
    l.codigoGrupo = QStringLiteral("GRP");
    l.receita = receita;
    l.periodo = QStringLiteral("Junho / 2016");
    l.cnpj = cnpj;
    l.cei = cei;
    return l;
}

ContextoJanela contexto(ProgramaTeste& p, QWidget* pai = nullptr)
{
    // Gathers the test program's state, messages and services, with an optional parent for windows
    // that must sit in the main window.
    return ContextoJanela{p.estado, p.mensagens, p.servicos, pai};
}

QString texto(const QWidget& janela, const char* rotulo)
{
    const auto* lbl = janela.findChild<QLabel*>(rotulo);
    // A missing label yields "<sem name>" instead of a null dereference, so the QCOMPARE failure
    // shows which label is absent.
    return lbl ? lbl->text() : QStringLiteral("<sem %1>").arg(QLatin1String(rotulo));
}

} // namespace

void TstFrmVerifica::nomeDaFicha_data()
{
    QTest::addColumn<LinhaPendencia>("linha");
    QTest::addColumn<QString>("esperado");
    // Formats 04 and 09 put folder and sheet on their own lines before the place; format 03 keeps
    // only the folder.
    const QString pastaFicha = QStringLiteral("Débitos/Créditos\nPagamento\n");
    // A six-digit code "220001" is shown as "2200-01"; in the "04 short code" row, the four-digit
    // "2200" stays whole.
    QTest::newRow("03") << lugar("03", "01", "220001", {}) << QStringLiteral("Débitos/Créditos\nGRP  2200-01");
    QTest::newRow("04") << lugar("04", "01", "220001", {}) << pastaFicha + "GRP  2200-01  Junho / 2016";
    QTest::newRow("04 short code") << lugar("04", "01", "2200", {}) << pastaFicha + "GRP  2200  Junho / 2016";
    // Format 09 adds the establishment and a trailing space: "000262" becomes "0002-62:", and a
    // 14-digit CNPJ gets the full dotted mask.
    QTest::newRow("09 branch") << lugar("09", "03", "066801", "000262")
                               << pastaFicha + "GRP  0002-62:  0668-01  Junho / 2016  ";
    QTest::newRow("09 incorporated") << lugar("09", "10", "123456", "11222333000181")
                                     << pastaFicha + "GRP  11.222.333/0001-81:  1234-56  Junho / 2016  ";
    // Group 13 takes its place from the CEI, not the CNPJ: "123456789012" is shown as
    // "12.345.67890/12".
    QTest::newRow("09 CEI of group 13") << lugar("09", "13", "220001", {}, "123456789012")
                                        << pastaFicha + "GRP  12.345.67890/12:  2200-01  Junho / 2016  ";
    // Format 69 shows only the sheet, while 00 and a blank format show folder and sheet alone.
    QTest::newRow("69") << lugar("69", "00", {}, {}) << QStringLiteral("Pagamento");
    QTest::newRow("00") << lugar("00", "00", {}, {}) << QStringLiteral("Débitos/Créditos\nPagamento");
    QTest::newRow("blank") << lugar({}, "01", "220001", {}) << QStringLiteral("Débitos/Créditos\nPagamento");
}

void TstFrmVerifica::nomeDaFicha()
{
    QFETCH(LinhaPendencia, linha);
    QFETCH(QString, esperado);
    QCOMPARE(NomeDaFichaPendencia(linha), esperado);
}

void TstFrmVerifica::descricao_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<QString>("credito");
    QTest::addColumn<QString>("esperado");
    // On sheet 11 the credit text is broken before "Vr." (the space stays on the first line), then
    // the message follows on its own line.
    QTest::newRow("split before Vr.") << "11" << "PA - 30/06/2016 Receita - 0668 Vr. 1.000,00"
                                      << "PA - 30/06/2016 Receita - 0668 \nVr. 1.000,00\nTexto.";
    QTest::newRow("no Vr.") << "32" << "Processo 123" << "Processo 123\nTexto.";
    // Sheets 10 and 30 drop the credit text, and sheet 14 has none, so these rows show the message
    // alone.
    QTest::newRow("credit sheet, no credit") << "14" << "" << "Texto.";
    QTest::newRow("debt sheet keeps the message") << "10" << "Vr. 1,00" << "Texto.";
    QTest::newRow("quota sheet 30 is no credit") << "30" << "Vr. 1,00" << "Texto.";
}

void TstFrmVerifica::descricao()
{
    QFETCH(QString, ficha);
    QFETCH(QString, credito);
    QFETCH(QString, esperado);
    LinhaPendencia l;
    l.ficha = ficha;
    l.credito = credito;
    l.texto = QStringLiteral("Texto.");
    QCOMPARE(DescricaoPendencia(l), esperado);
}

void TstFrmVerifica::listaMostraCabecalhoEColunasNaOrdem()
{
    ProgramaTeste p;
    // A special situation with Da_Evento "20160615" is expected in the header as "Extinção -
    // 15/06/2016".
    const qint64 id =
        InsereDeclaracaoLimpa(p.bt.banco(), {{"In_Situacao_Especial", "1"}, {"Da_Evento", "20160615"}});
    p.estado.DeclaracaoAtual.IdDeclaracao = id;
    p.estado.QtdErros = 40000; // wider than the 16 bits the list once had
    p.estado.QtdAvisos = 2;
    // Stored out of the list's order: the folder comes first.
    InsereLinhaTeste(p.bt.banco(), "ERRO",
                     erro({{"NO_CREDITO", "PA - 30/06/2016 Receita - 0668 Vr. 1.000,00"}, {"In_Mensagem", "1"}}));
    // Inserted second but expected on row 0, so the list must order by folder and sheet, not by
    // insertion; In_Mensagem "2" is shown as ERRO.
    InsereLinhaTeste(p.bt.banco(), "ERRO",
                     erro({{"Nu_Botao", "01"}, {"No_Pasta", "Dados da Declaração"}, {"Nu_Ficha", "02"},
                           {"NO_FICHA", "Dados Cadastrais"}, {"Nu_Mensagem", "000740"}, {"In_Mensagem", "2"},
                           {"No_Mensagem", "DDD do telefone não informado."}, {"In_Grupo_Tributo", "00"},
                           {"Co_Receita", ""}, {"In_Tipo_Formato_Mensagem", ""}}));

    frmVerifica janela(contexto(p));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Relação de Pendências"));
    QCOMPARE(texto(janela, "PanCgcPend"), QStringLiteral("11.222.333/0001-81"));
    // In_mofg "201606" appears as year then month.
    QCOMPARE(texto(janela, "PanMofgPend"), QStringLiteral("2016 / 06"));
    QCOMPARE(texto(janela, "Pandatapend"), QStringLiteral("Extinção - 15/06/2016"));
    QCOMPARE(texto(janela, "PanErro"), QStringLiteral("Erros - 40000"));
    QCOMPARE(texto(janela, "panAviso"), QStringLiteral("Avisos - 2"));

    const QAbstractItemModel* m = janela.grade()->model();
    QCOMPARE(m->rowCount(), 2);
    // The header text has a trailing space, and the comparison keeps it.
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição "));
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Dados da Declaração\nDados Cadastrais"));
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("ERRO"));
    // The group prefix comes from Co_Grupo_Tributo ("IPI"), not from the "GRP" used in the
    // formatting rows.
    QCOMPARE(m->index(1, 0).data().toString(),
             QStringLiteral("Débitos/Créditos\nPagamento\nIPI  0002-62:  0668-01  Junho / 2016  "));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("AVISO"));
    QCOMPARE(m->index(1, 2).data().toString(),
             QStringLiteral("PA - 30/06/2016 Receita - 0668 \nVr. 1.000,00\n"
                            "Data de vencimento do DARF anterior ao período de apuração."));
    // The grid must not allow edits, so Enter and double click are free to choose a row.
    QVERIFY(janela.grade()->editTriggers() == QAbstractItemView::NoEditTriggers);

    // F1 on a row opens the explanation of that row's code.
    QCOMPARE(AjudaContexto::busca(janela.grade()), ContextoAjuda::Pendencia(QStringLiteral("000740")));
    // Help follows the selected row: row 1's Nu_Mensagem is "001670".
    janela.grade()->selectRow(1);
    QCOMPARE(AjudaContexto::busca(janela.grade()), ContextoAjuda::Pendencia(QStringLiteral("001670")));
}

void TstFrmVerifica::comandoSemPendenciasMostra000110()
{
    ProgramaTeste p;
    // Both counts start at 7, so reading 0 afterwards proves that the run reset them.
    p.estado.DeclaracaoAtual.IdDeclaracao = InsereDeclaracaoLimpa(p.bt.banco());
    p.estado.QtdErros = 7;
    p.estado.QtdAvisos = 7;
    RegistroComandos comandos;
    RegistraVerificacao(comandos);
    QVERIFY(comandos.existe(QStringLiteral("Verificar")));
    (*comandos.busca(QStringLiteral("Verificar")))(contexto(p));

    QCOMPARE(p.apresentador.codigos(), QStringList{"000110"});
    // Only the bits under mask 0x70 of the message style are compared with Estilo::Informacao.
    QCOMPARE(p.apresentador.mostradas.first().estilo & 0x70, Estilo::Informacao);
    QCOMPARE(p.estado.QtdErros, 0);
    QCOMPARE(p.estado.QtdAvisos, 0);
}

void TstFrmVerifica::comandoSemDeclaracaoNaoConclui()
{
    ProgramaTeste p;
    RegistroComandos comandos;
    RegistraVerificacao(comandos);
    // Kept by reference so the same registered command runs in both scenarios below.
    const ComandoJanela& verificar = *comandos.busca(QStringLiteral("Verificar"));

    // None open: nothing runs, nothing is said.
    verificar(contexto(p));
    QVERIFY(p.apresentador.mostradas.isEmpty());

    // Open, but its row is gone: the run's own text, never "no pendency".
    p.estado.DeclaracaoAtual.IdDeclaracao = 999;
    verificar(contexto(p));
    QCOMPARE(p.apresentador.mostradas.size(), 1);
    QCOMPARE(p.apresentador.mostradas.first().texto, TextoSemDeclaracao);
}

namespace {

// A June 2016 declaration with a debt of each place kind, each group with
// another debt before it, and a credit row of each kind; its rows by name.
QHash<QString, qint64> insereLugares(const QSqlDatabase& banco, qint64 id)
{
    // Fixture name to row key; test rows refer to these keys as "@name".
    QHash<QString, qint64> k;
    const auto debito = [&](const char* nome, const QString& tipo, const QString& grupo, const QString& receita,
                            const QVariantMap& alteracoes = {}) {
        k.insert(QLatin1String(nome), InsereDebitoLimpo(banco, id, tipo, grupo, receita, alteracoes));
    };
    const auto linha = [&](const char* nome, const QString& tabela, const QVariantMap& valores) {
        k.insert(QLatin1String(nome), InsereLinhaTeste(banco, tabela, valores));
    };
    // The earlier debt of a group differs only by month and period name, so it sorts before the
    // debt the place points to.
    const QVariantMap maio{{"In_Mes_Apuracao", "05"}, {"No_PA", "Maio / 2016"}};
    debito("irrfAntes", "1", "02", "056101", maio);
    debito("irrf", "1", "02", "056101");
    // Two IPI debts told apart only by establishment; the place test must pick "000343".
    debito("ipiOutro", "1", "03", "066801", {{"Nu_CNPJ_Estabelecimento", "000262"}});
    debito("ipi", "1", "03", "066801", {{"Nu_CNPJ_Estabelecimento", "000343"}});
    debito("retAntes", "1", "10", "409501", {{"Nu_CNPJ_Incorporacao", "000262"}});
    debito("ret", "1", "10", "411201", {{"Nu_CNPJ_Incorporacao", "000343"}});
    // Group 13 keeps its CEI in Nu_CNPJ_Incorporacao.
    debito("ceiAntes", "1", "13", "298506", {{"Nu_CNPJ_Incorporacao", "111111111111"}});
    debito("cei", "1", "13", "298506", {{"Nu_CNPJ_Incorporacao", "123456789012"}});
    debito("cide", "1", "09", "874101");
    // A debt paid in quotas; the place test expects a pagamento on it to end in the
    // frmJanela_Impeditiva window.
    debito("emQuotas", "1", "01", "236201", {{"In_saldo_quotas", true}});
    // Quarterly debts with two quotas each.
    const QVariantMap trimestre{{"In_Periodicidade", "T"}, {"In_Mes_Apuracao", "01"},
                                {"No_PA", "1º Trimestre / 2016"}, {"Nu_Qtd_Quotas", 2}};
    debito("trimAntes", "2", "01", "022001", trimestre);
    debito("trim", "2", "01", "022002", trimestre);
    // n[0] picks the fixture name; both quotas belong to "trim", so the "trimAntes" debt has no
    // QUOTA rows.
    for (const char* n : {"1", "2"})
        linha(n[0] == '1' ? "quota1" : "quota2", "QUOTA",
              {{"Id_Debito", k["trim"]}, {"In_Grupo_Tributo", "01"}, {"Co_Receita", "022002"}, {"Nu_Quota", n}});

    const QVariantMap darf{{"Da_Periodo_Apuracao", "30062016"}, {"Nu_CNPJ_DARF", "11222333000181"},
                           {"Co_Receita", "0561"}, {"Da_Vencimento", "20072016"}, {"Va_Principal", 10000000},
                           {"Va_Pago_Debito", 10000000}};
    // Takes valores by value and adds the owner debt's key. k[] on a name not yet inserted would
    // add it with key 0.
    const auto doDebito = [&](const char* dono, QVariantMap valores) {
        valores.insert(QStringLiteral("Id_Debito"), k[QLatin1String(dono)]);
        return valores;
    };
    // Every quota credit belongs to the second quota of "trim".
    const auto daQuota = [&](QVariantMap valores) {
        valores.insert(QStringLiteral("Id_Quota"), k["quota2"]);
        return valores;
    };
    // The row of the place is the second of its sheet.
    for (const char* nome : {"pagamentoAntes", "pagamento"})
        linha(nome, "PAGAMENTO_COM_DARF", doDebito("irrf", darf));
    for (const char* nome : {"compensacaoAntes", "compensacao"})
        linha(nome, "COMPENSACAO_COM_DARF", doDebito("irrf", {{"In_Tipo_processo", "2"}, {"Va_Compensado_Debito", 10000}}));
    linha("outra", "COMPENSACAO_SEM_DARF", doDebito("irrf", {{"In_Origem_Credito", "01"}, {"Va_Compensado_Debito", 10000}}));
    for (const char* nome : {"suspensaoAntes", "suspensao"})
        linha(nome, "SUSPENSAO", doDebito("irrf", {{"In_Motivo_Suspensao", "07"}, {"Va_Suspenso_Debito", 10000}}));
    // Only one parcelamento row, and its place test checks no grid row.
    linha("parcelamento", "PARCELAMENTO_FORMALIZADO", doDebito("irrf", {{"In_Tipo_processo", "1"}}));
    for (const char* nome : {"deducaoAntes", "deducao"})
        linha(nome, "DEDUCAO_COM_DARF",
              doDebito("cide", {{"Da_Periodo_Apuracao", "30062016"}, {"Nu_CNPJ_DARF", "11222333000181"},
                                {"Co_Receita", "8741"}, {"Da_Vencimento", "20072016"},
                                {"Va_Principal", 10000000}, {"Va_Deducao_Debito", 10000}}));
    linha("pagamentoEmQuotas", "PAGAMENTO_COM_DARF", doDebito("emQuotas", darf));
    for (const char* nome : {"pagamentoTrimAntes", "pagamentoTrim"})
        linha(nome, "PAGAMENTO_COM_DARF", doDebito("trim", darf));
    for (const char* nome : {"pagamentoQuotaAntes", "pagamentoQuota"})
        linha(nome, "QUOTA_PAGAMENTO_COM_DARF", daQuota(darf));
    for (const char* nome : {"compensacaoQuotaAntes", "compensacaoQuota"})
        linha(nome, "QUOTA_COMPENSACAO_COM_DARF", daQuota({{"In_Tipo_processo", "2"}, {"Va_Compensado_Debito", 10000}}));
    linha("outraQuota", "QUOTA_COMPENSACAO_SEM_DARF", daQuota({{"In_Origem_Credito", "01"}, {"Va_Compensado_Debito", 10000}}));
    return k;
}

// The value of a column of the grid's current row on the sheet (or its page).
QString linhaCorrenteDaFicha(QWidget* janela, const QString& coluna)
{
    // Sheets with pages keep their grid on the current page, so the search starts there.
    if (auto* paginas = qobject_cast<QTabWidget*>(janela))
        janela = paginas->currentWidget();
    // The grid must be named "TDBG"; without a grid or a current row, the function returns a
    // marker text.
    auto* grade = janela ? janela->findChild<QTableView*>(QStringLiteral("TDBG")) : nullptr;
    if (!grade || grade->currentIndex().row() < 0)
        return QStringLiteral("<sem linha>");
    const QAbstractItemModel* modelo = grade->model();
    // Headers are matched case-insensitively, so the "rowid" and "Id_Debito" specifications match
    // however the sheet spells them.
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->headerData(c, Qt::Horizontal).toString().compare(coluna, Qt::CaseInsensitive) == 0)
            return modelo->index(grade->currentIndex().row(), c).data().toString();
    return QStringLiteral("<sem coluna>");
}

} // namespace

void TstFrmVerifica::linhaAbreFichaDoLugar_data()
{
    // colunas: the ERRO row's columns ("@name" for a fixture row's key);
    // janela: class of the sheet opened ("" for none), with "/page";
    // debito, quota: the current ones afterwards ("" for none);
    // linha: "column=@name" of the sheet's current grid row.
    QTest::addColumn<QVariantMap>("colunas");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("debito");
    QTest::addColumn<QString>("quota");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("porEnter");
    // A place with no tax data; null CNPJs are read back as empty text by the list.
    const QVariantMap cadastro{{"In_Grupo_Tributo", "00"}, {"Co_Receita", ""}, {"Nu_CNPJ_Incorporacao", QVariant()},
                               {"Nu_CNPJ_Estabelecimento", QVariant()}, {"No_Pa", ""}};
    // Returns a copy of base with mais merged in; keys present in both take mais's value.
    const auto com = [](QVariantMap base, const QVariantMap& mais) {
        base.insert(mais);
        return base;
    };
    const QVariantMap irrf{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "056101"}, {"Nu_CNPJ_Incorporacao", QVariant()},
                           {"Nu_CNPJ_Estabelecimento", QVariant()}, {"Id_Debito", "@irrf"}};
    const QVariantMap trim{{"Nu_Botao", "03"}, {"In_Grupo_Tributo", "01"}, {"Co_Receita", "022002"},
                           {"No_Pa", "1º Trimestre / 2016"}, {"Nu_CNPJ_Incorporacao", QVariant()},
                           {"Nu_CNPJ_Estabelecimento", QVariant()}, {"Id_Debito", "@trim"}};
    // A quota place is the trimestre place with the quota's period, number and key.
    const QVariantMap quota = com(trim, {{"No_Pa", "1º Trimestre / 2016 - 2ª Quota"}, {"Nu_Quota", "2"},
                                         {"Id_Quota", "@quota2"}});
    // An empty row name gives a null Id_Credito, so the list must find the sheet row from the
    // other columns.
    const auto credito = [&](const QVariantMap& lugar, const char* ficha, const char* tabela, const char* linha) {
        return com(lugar, {{"Nu_Ficha", ficha}, {"No_Tabela_Credito", tabela},
                           {"Id_Credito", *linha ? QVariant(QLatin1String(linha)) : QVariant()}});
    };

    // porEnter alternates between rows so both Enter and double click are exercised across the
    // sheets.
    QTest::newRow("declaração") << com(cadastro, {{"Nu_Botao", "00"}, {"Nu_Ficha", "01"}}) << "frmDadContr" << ""
                                << "" << "" << true;
    QTest::newRow("empresa") << com(cadastro, {{"Nu_Botao", "01"}, {"Nu_Ficha", "02"}}) << "frmDadPJ" << "" << ""
                             << "" << false;
    QTest::newRow("representante") << com(cadastro, {{"Nu_Botao", "01"}, {"Nu_Ficha", "03"}}) << "frmDadRepre" << ""
                                   << "" << "" << true;
    QTest::newRow("débito sem CNPJ") << com(irrf, {{"Nu_Ficha", "10"}}) << "FichaDebito" << "irrf" << ""
                                     << "Id_Debito=@irrf" << false;
    QTest::newRow("débito com estabelecimento")
        << QVariantMap{{"Nu_Ficha", "10"}, {"In_Grupo_Tributo", "03"}, {"Id_Debito", "@ipi"},
                       {"Nu_CNPJ_Incorporacao", "000343"}, {"Nu_CNPJ_Estabelecimento", "000343"}}
        << "FichaDebito" << "ipi" << "" << "Id_Debito=@ipi" << true;
    // The ERRO row carries the full 14 digits while the debt stores "000343", and the debt is
    // still expected to be found.
    QTest::newRow("RET com os 14 dígitos")
        << QVariantMap{{"Nu_Ficha", "10"}, {"In_Grupo_Tributo", "10"}, {"Co_Receita", "411201"},
                       {"Nu_CNPJ_Incorporacao", "11222333000343"}, {"Nu_CNPJ_Estabelecimento", QVariant()},
                       {"Id_Debito", "@ret"}}
        << "FichaDebito" << "ret" << "" << "Id_Debito=@ret" << false;
    QTest::newRow("CEI") << QVariantMap{{"Nu_Ficha", "10"}, {"In_Grupo_Tributo", "13"}, {"Co_Receita", "298506"},
                                        {"Nu_CNPJ_Incorporacao", "123456789012"}, {"Nu_CNPJ_Estabelecimento", QVariant()},
                                        {"Nu_CEI", "123456789012"}, {"Id_Debito", "@cei"}}
                         << "FichaDebito" << "cei" << "" << "Id_Debito=@cei" << true;
    QTest::newRow("pagamento") << credito(irrf, "11", "PAGAMENTO_COM_DARF", "@pagamento") << "FichaDarf" << "irrf"
                               << "" << "rowid=@pagamento" << false;
    QTest::newRow("compensação") << credito(irrf, "12", "COMPENSACAO_COM_DARF", "@compensacao")
                                 << "FichaCompensacoes/frmCompCDarf" << "irrf" << "" << "rowid=@compensacao" << true;
    QTest::newRow("outras compensações") << credito(irrf, "12", "COMPENSACAO_SEM_DARF", "")
                                         << "FichaCompensacoes/frmCompSDarf" << "irrf" << "" << "rowid=@outra" << false;
    QTest::newRow("suspensão") << credito(irrf, "14", "SUSPENSAO", "@suspensao") << "FichaSuspensao" << "irrf" << ""
                               << "rowid=@suspensao" << true;
    // An empty linha skips the check of the sheet's current grid row.
    QTest::newRow("parcelamento") << credito(irrf, "15", "PARCELAMENTO_FORMALIZADO", "@parcelamento")
                                  << "FichaParcelamento" << "irrf" << "" << "" << false;
    QTest::newRow("dedução") << credito(com(irrf, {{"In_Grupo_Tributo", "09"}, {"Co_Receita", "874101"},
                                                   {"Id_Debito", "@cide"}}),
                                        "16", "DEDUCAO_COM_DARF", "@deducao")
                             << "FichaDarf" << "cide" << "" << "rowid=@deducao" << true;
    QTest::newRow("demonstrativo") << com(irrf, {{"Nu_Ficha", "17"}}) << "FichaDemonstrativo" << "irrf" << "" << ""
                                   << false;
    // The trimestre anterior sheets are expected to leave quota1 current.
    QTest::newRow("débito do trimestre anterior") << com(trim, {{"Nu_Ficha", "20"}}) << "FichaTrimAnterior" << "trim"
                                                  << "quota1" << "Id_Debito=@trim" << true;
    QTest::newRow("pagamento do trimestre anterior")
        << credito(trim, "21", "PAGAMENTO_COM_DARF", "@pagamentoTrim") << "FichaDarf" << "trim" << "quota1"
        << "rowid=@pagamentoTrim" << false;
    QTest::newRow("quota") << com(quota, {{"Nu_Ficha", "30"}}) << "frmOutrosInfQuotas" << "trim" << "quota2"
                           << "Id_Quota=@quota2" << true;
    QTest::newRow("pagamento da quota") << credito(quota, "31", "QUOTA_PAGAMENTO_COM_DARF", "@pagamentoQuota")
                                        << "FichaDarf" << "trim" << "quota2" << "rowid=@pagamentoQuota" << false;
    QTest::newRow("compensação da quota")
        << credito(quota, "32", "QUOTA_COMPENSACAO_COM_DARF", "@compensacaoQuota") << "FichaCompensacoes/frmCompCDarf"
        << "trim" << "quota2" << "rowid=@compensacaoQuota" << true;
    QTest::newRow("outras compensações da quota")
        << credito(quota, "32", "QUOTA_COMPENSACAO_SEM_DARF", "") << "FichaCompensacoes/frmCompSDarf" << "trim"
        << "quota2" << "rowid=@outraQuota" << false;
    // The sheet does not open: the current debt stays as it was.
    QTest::newRow("débito pago em quotas") << credito(com(irrf, {{"In_Grupo_Tributo", "01"}, {"Co_Receita", "236201"},
                                                                 {"Id_Debito", "@emQuotas"}}),
                                                      "11", "PAGAMENTO_COM_DARF", "@pagamentoEmQuotas")
                                           << "frmJanela_Impeditiva" << "" << "" << "" << true;
    // Key 999999 matches no debt, so no sheet opens and the program reports TextoLugarInexistente.
    QTest::newRow("débito excluído") << com(irrf, {{"Nu_Ficha", "10"}, {"Id_Debito", 999999}}) << "" << "" << ""
                                     << "" << false;
}

void TstFrmVerifica::linhaAbreFichaDoLugar()
{
    QFETCH(QVariantMap, colunas);
    QFETCH(QString, janela);
    QFETCH(QString, debito);
    QFETCH(QString, quota);
    QFETCH(QString, linha);
    QFETCH(bool, porEnter);
    JanelaPrincipalTeste j;
    RegistraVerificacao(j.comandos);
    const qint64 id = InsereDeclaracaoLimpa(j.banco());
    const QHash<QString, qint64> k = insereLugares(j.banco(), id);
    // Replaces "@name" values with fixture keys; an unknown name resolves to 0.
    const auto chave = [&k](const QVariant& v) {
        const QString t = v.toString();
        return t.startsWith('@') ? QVariant(k.value(t.mid(1))) : v;
    };
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        it.value() = chave(it.value());
    // The declaration is opened through the "Abrir" command before the ERRO row is added, and no
    // debt is current yet.
    QVERIFY(j.abre());
    j.escolhePor(QStringLiteral("Abrir"), id);
    QCOMPARE(j.p.estado.DebitoAtual.IdDebito, 0);
    // The ERRO row goes through the program's own connection (estado.BancoDados).
    InsereLinhaTeste(j.p.estado.BancoDados, "ERRO", erro(colunas));

    // The list gets the main window as parent so the sheet it leads to opens in that window's MDI
    // area.
    frmVerifica lista(contexto(j.p, j.janela.get()), true);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QTableView* grade = lista.grade();
    if (porEnter) {
        QTest::keyClick(grade, Qt::Key_Return);
    } else {
        // A click on the description cell first makes row 0 current, and the double click then
        // chooses it.
        const QPoint celula = grade->visualRect(grade->model()->index(0, 2)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    }
    // Choosing a row hides the list and leaves the chosen place for the caller.
    QVERIFY(!lista.isVisible());
    QVERIFY(lista.LugarEscolhido());

    const bool abriu = AbreLugarPendencia(contexto(j.p, j.janela.get()), *lista.LugarEscolhido());
    // Only the class part before '/' is compared with the opened window's class.
    const QString nome = janela.section('/', 0, 0);
    // Opening counts as done only when a sheet is expected and it is not the impeditive window.
    QCOMPARE(abriu, !janela.isEmpty() && nome != QLatin1String("frmJanela_Impeditiva"));
    QCOMPARE(j.p.estado.DebitoAtual.IdDebito, debito.isEmpty() ? 0 : k.value(debito));
    QCOMPARE(j.p.estado.QuotaAtual.IdQuota, quota.isEmpty() ? 0 : k.value(quota));
    QMdiSubWindow* frente = j.janela->area()->activeSubWindow();
    if (janela.isEmpty()) {
        QCOMPARE(j.p.apresentador.mostradas.last().texto, TextoLugarInexistente);
        return;
    }
    // A sheet that opened must have raised no message.
    QVERIFY(j.p.apresentador.mostradas.isEmpty());
    QVERIFY(frente);
    QWidget* aberta = frente->widget();
    QCOMPARE(QString::fromLatin1(aberta->metaObject()->className()), nome);
    if (janela.contains('/')) {
        auto* paginas = qobject_cast<QTabWidget*>(aberta);
        QVERIFY(paginas);
        // The part after '/' names the page that must be current.
        QCOMPARE(paginas->currentWidget()->objectName(), janela.section('/', 1));
    }
    // "Id_Debito=@irrf" compares column Id_Debito of the current row with the key of "irrf".
    if (!linha.isEmpty())
        QCOMPARE(linhaCorrenteDaFicha(aberta, linha.section('=', 0, 0)),
                 QString::number(k.value(linha.section('@', 1))));
}

namespace {

// Counts the progress windows of the verification that come up.
class ContaVerificacoes : public QObject {
public:
    // The filter is installed on the application, so it sees the Show events of every object.
    ContaVerificacoes() { qApp->installEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Each Show of a frmEscala window counts as one verification run.
        if (evento->type() == QEvent::Show && qstrcmp(objeto->metaObject()->className(), "frmEscala") == 0)
            ++vezes;
        // Returning false lets the event continue to its object.
        return false;
    }
};

// Acts on the pendency list once the command shows it.
void naLista(std::function<void(frmVerifica&)> acao)
{
    // The command shows the list modally and blocks, so a 20 ms timer polls until that list is the
    // visible active modal widget.
    auto* espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, espera, [espera, acao] {
        auto* lista = qobject_cast<frmVerifica*>(QApplication::activeModalWidget());
        if (!lista || !lista->isVisible())
            return;
        // The timer is stopped and scheduled for deletion before acao runs, so the action runs
        // once even if it closes the list.
        espera->deleteLater();
        espera->stop();
        acao(*lista);
    });
    espera->start(20);
}

} // namespace

// The list chosen from comes back with its rows and its row, unverified,
// until the declaration changes.
void TstFrmVerifica::listaVoltaSemVerificarDeNovo()
{
    JanelaPrincipalTeste j;
    RegistraVerificacao(j.comandos);
    const qint64 id = InsereDeclaracaoLimpa(j.banco());
    const QHash<QString, qint64> k = insereLugares(j.banco(), id);
    QVERIFY(j.abre());
    j.escolhePor(QStringLiteral("Abrir"), id);
    // Created after the declaration is opened, so it counts only the runs started by the triggers
    // below.
    ContaVerificacoes verificacoes;
    QAction* verificar = j.janela->acao(QStringLiteral("Verificar"));

    int linhas = 0;
    QString escolhida;
    // First run: Ctrl+End moves to the last row, its text is kept, and Enter chooses it.
    naLista([&](frmVerifica& lista) {
        linhas = lista.grade()->model()->rowCount();
        QTest::keyClick(lista.grade(), Qt::Key_End, Qt::ControlModifier);
        escolhida = lista.linhaCorrente() ? lista.linhaCorrente()->texto : QString();
        QTest::keyClick(lista.grade(), Qt::Key_Return);
    });
    verificar->trigger();
    // The lambda has already run by the time trigger returns, so its captured values can be
    // checked now.
    QCOMPARE(verificacoes.vezes, 1);
    QVERIFY(linhas > 1);
    // Choosing the row opened its sheet as an MDI sub-window.
    QVERIFY(j.janela->area()->activeSubWindow());

    int linhaDeVolta = -1;
    int linhasDeVolta = 0;
    QString textoDeVolta;
    // Records the row, text and row count the list came back with, then closes it with ComFechar.
    const auto fecha = [&](frmVerifica& lista) {
        linhaDeVolta = lista.grade()->currentIndex().row();
        textoDeVolta = lista.linhaCorrente() ? lista.linhaCorrente()->texto : QString();
        linhasDeVolta = lista.grade()->model()->rowCount();
        lista.findChild<QPushButton*>(QStringLiteral("ComFechar"))->click();
    };
    naLista(fecha);
    verificar->trigger();
    // Still one run: the list came back without verifying, on the last row with the same rows and
    // text.
    QCOMPARE(verificacoes.vezes, 1);
    QCOMPARE(linhasDeVolta, linhas);
    QCOMPARE(linhaDeVolta, linhas - 1);
    QCOMPARE(textoDeVolta, escolhida);

    // A changed debt: verified again, from the first row.
    QSqlQuery q(j.banco());
    // Changing a debt changes the declaration, so the next trigger must verify again and start at
    // row 0.
    q.prepare(QStringLiteral("UPDATE DEBITO SET Va_Debito = 10000 WHERE Id_Debito = ?"));
    q.addBindValue(k.value("irrf"));
    QVERIFY(q.exec());
    naLista(fecha);
    verificar->trigger();
    QCOMPARE(verificacoes.vezes, 2);
    QCOMPARE(linhaDeVolta, 0);
}

// A list longer than the rows read at once: the last row is reached by
// keyboard, and Enter on it opens its own place.
void TstFrmVerifica::ultimaDeMuitasAbreSeuLugar()
{
    JanelaPrincipalTeste j;
    const qint64 id = InsereDeclaracaoLimpa(j.banco());
    const QHash<QString, qint64> k = insereLugares(j.banco(), id);
    QVERIFY(j.abre());
    j.escolhePor(QStringLiteral("Abrir"), id);
    // 600 filler rows ahead of the row under test.
    constexpr int Antes = 600;
    // The program's own connection: on the server ERRO is a table of its session.
    QSqlDatabase& banco = j.p.estado.BancoDados;
    // One transaction around the 601 inserts, committed before the list reads them.
    QVERIFY(banco.transaction());
    for (int i = 0; i < Antes; ++i)
        InsereLinhaTeste(banco, "ERRO",
                         erro({{"Nu_Botao", "01"}, {"Nu_Ficha", "02"}, {"In_Grupo_Tributo", "00"},
                               {"Nu_Mensagem", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}}));
    // The last row is a place on sheet 10 pointing at the "irrf" debt.
    InsereLinhaTeste(banco, "ERRO",
                     erro({{"Nu_Ficha", "10"}, {"In_Grupo_Tributo", "02"}, {"Co_Receita", "056101"},
                           {"Nu_CNPJ_Incorporacao", QVariant()}, {"Nu_CNPJ_Estabelecimento", QVariant()},
                           {"Id_Debito", k.value("irrf")}}));
    QVERIFY(banco.commit());

    frmVerifica lista(contexto(j.p, j.janela.get()), true);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QCOMPARE(lista.grade()->model()->rowCount(), Antes + 1);
    QTest::keyClick(lista.grade(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End must reach index Antes, the last of the 601 rows.
    QCOMPARE(lista.grade()->currentIndex().row(), Antes);
    QVERIFY(lista.linhaCorrente());
    // The current row must be the place row, not a filler row, before Enter is pressed.
    QCOMPARE(lista.linhaCorrente()->idDebito, k.value("irrf"));
    QTest::keyClick(lista.grade(), Qt::Key_Return);
    QVERIFY(lista.LugarEscolhido());
    QVERIFY(AbreLugarPendencia(contexto(j.p, j.janela.get()), *lista.LugarEscolhido()));
    QCOMPARE(j.p.estado.DebitoAtual.IdDebito, k.value("irrf"));
    QMdiSubWindow* frente = j.janela->area()->activeSubWindow();
    QVERIFY(frente);
    QCOMPARE(QString::fromLatin1(frente->widget()->metaObject()->className()), QString("FichaDebito"));
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstFrmVerifica)
#include "tst_frmverifica.moc"
