#include "AjudaContexto.h"
#include "ApoioVerificacao.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "JanelaPrincipalTeste.h"
#include "DestinoPendencia.h"
#include "ListaPendencias.h"
#include "RegistroVerificacao.h"
#include "VerificaPendencias.h"
#include "frmVerifica.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest>

Q_DECLARE_METATYPE(LinhaPendencia)

// The pendency list's texts, its window, the command that fills it and the
// way from a listed place back to its sheet.
class TstFrmVerifica : public QObject {
    Q_OBJECT
private slots:
    void nomeDaFicha_data();
    void nomeDaFicha();
    void descricao_data();
    void descricao();
    void listaMostraCabecalhoEColunasNaOrdem();
    void comandoSemPendenciasMostra000110();
    void comandoSemDeclaracaoNaoConclui();
    void linhaAbreFichaDoLugar_data();
    void linhaAbreFichaDoLugar();
};

namespace {

// A row as the engine stores it: column and value.
QVariantMap erro(const QVariantMap& alteracoes)
{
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
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

LinhaPendencia lugar(const QString& formato, const QString& grupo, const QString& receita, const QString& cnpj,
                     const QString& cei = {})
{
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
    return ContextoJanela{p.estado, p.mensagens, p.servicos, pai};
}

QString texto(const QWidget& janela, const char* rotulo)
{
    const auto* lbl = janela.findChild<QLabel*>(rotulo);
    return lbl ? lbl->text() : QStringLiteral("<sem %1>").arg(QLatin1String(rotulo));
}

} // namespace

void TstFrmVerifica::nomeDaFicha_data()
{
    QTest::addColumn<LinhaPendencia>("linha");
    QTest::addColumn<QString>("esperado");
    const QString pastaFicha = QStringLiteral("Débitos/Créditos\nPagamento\n");
    QTest::newRow("03") << lugar("03", "01", "220001", {}) << QStringLiteral("Débitos/Créditos\nGRP  2200-01");
    QTest::newRow("04") << lugar("04", "01", "220001", {}) << pastaFicha + "GRP  2200-01  Junho / 2016";
    QTest::newRow("04 short code") << lugar("04", "01", "2200", {}) << pastaFicha + "GRP  2200  Junho / 2016";
    QTest::newRow("09 branch") << lugar("09", "03", "066801", "000262")
                               << pastaFicha + "GRP  0002-62:  0668-01  Junho / 2016  ";
    QTest::newRow("09 incorporated") << lugar("09", "10", "123456", "11222333000181")
                                     << pastaFicha + "GRP  11.222.333/0001-81:  1234-56  Junho / 2016  ";
    QTest::newRow("09 CEI of group 13") << lugar("09", "13", "220001", {}, "123456789012")
                                        << pastaFicha + "GRP  12.345.67890/12:  2200-01  Junho / 2016  ";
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
    QTest::newRow("split before Vr.") << "11" << "PA - 30/06/2016 Receita - 0668 Vr. 1.000,00"
                                      << "PA - 30/06/2016 Receita - 0668 \nVr. 1.000,00\nTexto.";
    QTest::newRow("no Vr.") << "32" << "Processo 123" << "Processo 123\nTexto.";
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
    const qint64 id =
        InsereDeclaracaoLimpa(p.bt.banco(), {{"In_Situacao_Especial", "1"}, {"Da_Evento", "20160615"}});
    p.estado.DeclaracaoAtual.IdDeclaracao = id;
    p.estado.QtdErros = 40000; // wider than the 16 bits the list once had
    p.estado.QtdAvisos = 2;
    // Stored out of the list's order: the folder comes first.
    InsereLinhaTeste(p.bt.banco(), "ERRO",
                     erro({{"NO_CREDITO", "PA - 30/06/2016 Receita - 0668 Vr. 1.000,00"}, {"In_Mensagem", "1"}}));
    InsereLinhaTeste(p.bt.banco(), "ERRO",
                     erro({{"Nu_Botao", "01"}, {"No_Pasta", "Dados da Declaração"}, {"Nu_Ficha", "02"},
                           {"NO_FICHA", "Dados Cadastrais"}, {"Nu_Mensagem", "000740"}, {"In_Mensagem", "2"},
                           {"No_Mensagem", "DDD do telefone não informado."}, {"In_Grupo_Tributo", "00"},
                           {"Co_Receita", ""}, {"In_Tipo_Formato_Mensagem", ""}}));

    frmVerifica janela(contexto(p));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Relação de Pendências"));
    QCOMPARE(texto(janela, "PanCgcPend"), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(texto(janela, "PanMofgPend"), QStringLiteral("2016 / 06"));
    QCOMPARE(texto(janela, "Pandatapend"), QStringLiteral("Extinção - 15/06/2016"));
    QCOMPARE(texto(janela, "PanErro"), QStringLiteral("Erros - 40000"));
    QCOMPARE(texto(janela, "panAviso"), QStringLiteral("Avisos - 2"));

    const QAbstractItemModel* m = janela.grade()->model();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição "));
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Dados da Declaração\nDados Cadastrais"));
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("ERRO"));
    QCOMPARE(m->index(1, 0).data().toString(),
             QStringLiteral("Débitos/Créditos\nPagamento\nIPI  0002-62:  0668-01  Junho / 2016  "));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("AVISO"));
    QCOMPARE(m->index(1, 2).data().toString(),
             QStringLiteral("PA - 30/06/2016 Receita - 0668 \nVr. 1.000,00\n"
                            "Data de vencimento do DARF anterior ao período de apuração."));
    QVERIFY(janela.grade()->editTriggers() == QAbstractItemView::NoEditTriggers);

    // F1 on a row opens the explanation of that row's code.
    QCOMPARE(AjudaContexto::busca(janela.grade()), ContextoAjuda::Pendencia(QStringLiteral("000740")));
    janela.grade()->selectRow(1);
    QCOMPARE(AjudaContexto::busca(janela.grade()), ContextoAjuda::Pendencia(QStringLiteral("001670")));
}

void TstFrmVerifica::comandoSemPendenciasMostra000110()
{
    ProgramaTeste p;
    p.estado.DeclaracaoAtual.IdDeclaracao = InsereDeclaracaoLimpa(p.bt.banco());
    p.estado.QtdErros = 7;
    p.estado.QtdAvisos = 7;
    RegistroComandos comandos;
    RegistraVerificacao(comandos);
    QVERIFY(comandos.existe(QStringLiteral("Verificar")));
    (*comandos.busca(QStringLiteral("Verificar")))(contexto(p));

    QCOMPARE(p.apresentador.codigos(), QStringList{"000110"});
    QCOMPARE(p.apresentador.mostradas.first().estilo & 0x70, Estilo::Informacao);
    QCOMPARE(p.estado.QtdErros, 0);
    QCOMPARE(p.estado.QtdAvisos, 0);
}

void TstFrmVerifica::comandoSemDeclaracaoNaoConclui()
{
    ProgramaTeste p;
    RegistroComandos comandos;
    RegistraVerificacao(comandos);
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

void TstFrmVerifica::linhaAbreFichaDoLugar_data()
{
    QTest::addColumn<QVariantMap>("alteracoes");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<bool>("debitoDoLugar");
    QTest::addColumn<bool>("porEnter");
    QTest::newRow("payment of a debt")
        << QVariantMap{{"Nu_CNPJ_Incorporacao", "000343"}, {"Nu_CNPJ_Estabelecimento", "000343"}}
        << "FichaDarf" << true << false;
    QTest::newRow("the debt itself")
        << QVariantMap{{"Nu_Ficha", "10"}, {"NO_FICHA", "Débito"}, {"Nu_CNPJ_Incorporacao", "000343"},
                       {"Nu_CNPJ_Estabelecimento", "000343"}}
        << "FichaDebito" << true << true;
    QTest::newRow("company data") << QVariantMap{{"Nu_Botao", "01"}, {"Nu_Ficha", "02"}, {"In_Grupo_Tributo", "00"},
                                                 {"Co_Receita", ""}}
                                  << "frmDadPJ" << false << false;
    QTest::newRow("debt gone") << QVariantMap{{"Co_Receita", "067601"}} << "" << false << true;
}

void TstFrmVerifica::linhaAbreFichaDoLugar()
{
    QFETCH(QVariantMap, alteracoes);
    QFETCH(QString, janela);
    QFETCH(bool, debitoDoLugar);
    QFETCH(bool, porEnter);
    JanelaPrincipalTeste j;
    RegistraVerificacao(j.comandos);
    const qint64 id = InsereDeclaracaoLimpa(j.banco());
    // The place names the last one: another branch, then the same branch in another period, come first.
    InsereDebitoLimpo(j.banco(), id, "1", "03", "066801", {{"Nu_CNPJ_Estabelecimento", "000262"}});
    InsereDebitoLimpo(j.banco(), id, "1", "03", "066801",
                      {{"Nu_CNPJ_Estabelecimento", "000343"}, {"In_Mes_Apuracao", "05"}, {"No_PA", "Maio / 2016"}});
    const qint64 doLugar =
        InsereDebitoLimpo(j.banco(), id, "1", "03", "066801", {{"Nu_CNPJ_Estabelecimento", "000343"}});
    QVERIFY(j.abre());
    j.escolhePor(QStringLiteral("Abrir"), id);
    InsereLinhaTeste(j.banco(), "ERRO", erro(alteracoes));

    frmVerifica lista(contexto(j.p, j.janela.get()), true);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QTableView* grade = lista.grade();
    if (porEnter) {
        QTest::keyClick(grade, Qt::Key_Return);
    } else {
        const QPoint celula = grade->visualRect(grade->model()->index(0, 2)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    }
    QVERIFY(!lista.isVisible());
    QVERIFY(lista.LugarEscolhido());

    AbreLugarPendencia(contexto(j.p, j.janela.get()), *lista.LugarEscolhido());
    QMdiSubWindow* frente = j.janela->area()->activeSubWindow();
    if (janela.isEmpty()) {
        QCOMPARE(j.p.apresentador.mostradas.last().texto, TextoLugarInexistente);
        return;
    }
    QVERIFY(j.p.apresentador.mostradas.isEmpty());
    QVERIFY(frente);
    QCOMPARE(QString::fromLatin1(frente->widget()->metaObject()->className()), janela);
    if (debitoDoLugar)
        QCOMPARE(j.p.estado.DebitoAtual.IdDebito, doLugar);
}

QTEST_MAIN(TstFrmVerifica)
#include "tst_frmverifica.moc"
