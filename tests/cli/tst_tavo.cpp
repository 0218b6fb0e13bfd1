// The built tool on a program folder of its own, run as a separate process.
#include "ApoioVerificacao.h"
#include "AmbienteSistema.h"
#include "BancoTeste.h"
#include "GravaArquivoEntrega.h"
#include "ImpressoraPintada.h"
#include "ImprimeDeclaracao.h"
#include "Moeda.h"
#include "ServicosTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

Execucao Roda(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral(TAVO_CLI), argumentos);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int ContaPaginasPdf(const QByteArray& pdf)
{
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

// Three declarations: two that verify clean and, under the first CNPJ, one
// of June 2016 without the area code (one error, two warnings).
class PastaCli {
public:
    PastaCli()
    {
        QSqlDatabase& b = bt.banco();
        comErro = InsereDeclaracaoLimpa(b, {{"Nu_DDD_Logradouro", ""}});
        const QVariant mil = Moeda::deTexto(QStringLiteral("1000,00"))->paraColuna();
        const qint64 debito = InsereDebitoLimpo(b, comErro, QStringLiteral("1"), QStringLiteral("03"),
                                                QStringLiteral("066801"),
                                                {{"Nu_CNPJ_Estabelecimento", "000262"}, {"Va_Debito", mil},
                                                 {"Va_Pagamentos_DARF", mil}});
        InsereLinhaTeste(b, QStringLiteral("PAGAMENTO_COM_DARF"),
                         {{"Id_Debito", debito}, {"Da_Periodo_Apuracao", "30062016"},
                          {"Nu_CNPJ_DARF", "11222333000262"}, {"Co_Receita", "0668"}, {"Da_Vencimento", "10062016"},
                          {"Va_Principal", mil}, {"Va_Pago_Debito", mil}, {"PA_Invertido", "20160630"},
                          {"DV_Invertida", "20160610"}});
        limpaMaio = InsereDeclaracaoLimpa(b, {{"In_mofg", "201605"}});
        limpaOutra = InsereDeclaracaoLimpa(b, {{"Nu_CNPJ", "11444777000161"}});
    }

    QStringList com(QStringList argumentos) const
    {
        return argumentos << QStringLiteral("--programa") << bt.pasta();
    }

    BancoTeste bt;
    qint64 comErro = 0;
    qint64 limpaMaio = 0;
    qint64 limpaOutra = 0;
};

} // namespace

class TstTavo : public QObject {
    Q_OBJECT
private slots:
    void listar_data();
    void listar();
    void verificarTexto();
    void verificarCsvEJson();
    void gravarBytesDoGravador();
    void gravarSubstituiSoQuandoPedido();
    void imprimir();
    void chamadasRecusadas_data();
    void chamadasRecusadas();
    void travaNosDoisSentidos();
};

void TstTavo::listar_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");

    const QString junho = QStringLiteral("11.222.333/0001-81  JUN 2016  Original  Normal    Comércio Exemplo Ltda\n");
    const QString maio = QStringLiteral("11.222.333/0001-81  MAI 2016  Original  Normal    Comércio Exemplo Ltda\n");
    const QString outra = QStringLiteral("11.444.777/0001-61  JUN 2016  Original  Normal    Comércio Exemplo Ltda\n");
    QTest::newRow("todas, na ordem da janela") << QStringList{"listar"} << 0 << junho + maio + outra;
    QTest::newRow("cnpj com máscara") << QStringList{"listar", "--cnpj", "11.444.777/0001-61"} << 0 << outra;
    QTest::newRow("cnpj e mês") << QStringList{"listar", "--cnpj", "11222333000181", "--mes", "201605"} << 0 << maio;
    QTest::newRow("mês") << QStringList{"listar", "--mes", "201606"} << 0 << junho + outra;
    QTest::newRow("nenhuma") << QStringList{"listar", "--mes", "201601"} << 1
                             << QStringLiteral("nenhuma declaração selecionada\n");
}

void TstTavo::listar()
{
    QFETCH(QStringList, argumentos);
    PastaCli pasta;
    const Execucao e = Roda(pasta.com(argumentos));
    QTEST(e.status, "status");
    QTEST(e.saida, "saida");
    QCOMPARE(e.erros, QString());
}

void TstTavo::verificarTexto()
{
    PastaCli pasta;
    const Execucao e = Roda(pasta.com({"verificar", "--mes", "201606"}));
    QCOMPARE(e.status, 1);
    QCOMPARE(e.saida,
             QStringLiteral(
                 "ERRO  000740 Dados da Declaração - Dados Cadastrais: DDD do telefone não informado.\n"
                 "AVISO 001965 Débitos/Créditos - Débito: A declaração contém débitos. Confira, para cada débito, "
                 "os créditos vinculados e o saldo a pagar.\n"
                 "AVISO 001670 Débitos/Créditos - Pagamento - IPI 0002-62: 0668-01 Junho / 2016: PA - 30/06/2016 "
                 "Receita - 0668 Vencimento - 10/06/2016 Principal - 1.000,00 Data de vencimento do DARF anterior "
                 "ao período de apuração.\n"
                 "11.222.333/0001-81 JUN 2016: 1 erro(s), 2 aviso(s)\n"
                 "11.444.777/0001-61 JUN 2016: 0 erro(s), 0 aviso(s)\n"));

    // Warnings alone do not fail the run.
    QCOMPARE(Roda(pasta.com({"verificar", "--cnpj", "11444777000161"})).status, 0);
}

void TstTavo::verificarCsvEJson()
{
    PastaCli pasta;
    const Execucao csv = Roda(pasta.com({"verificar", "--todas", "--formato", "csv"}));
    const Execucao json = Roda(pasta.com({"verificar", "--todas", "--formato", "json"}));
    QCOMPARE(csv.status, 1);
    QCOMPARE(json.status, 1);

    QStringList linhas = csv.saida.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.takeFirst(), QStringLiteral("cnpj;mes;codigo;tipo;pasta;ficha;local;mensagem"));
    QCOMPARE(linhas.value(0),
             QStringLiteral("11222333000181;201606;000740;ERRO;Dados da Declaração;Dados Cadastrais;"
                            "Dados da Declaração - Dados Cadastrais;DDD do telefone não informado."));
    const QStringList objetos = json.saida.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(objetos.size(), linhas.size());
    QStringList codigos;
    const QStringList chaves = {"cnpj", "mes", "codigo", "tipo", "pasta", "ficha", "local", "mensagem"};
    for (int i = 0; i < objetos.size(); ++i) {
        const QJsonObject o = QJsonDocument::fromJson(objetos[i].toUtf8()).object();
        QCOMPARE(o.size(), chaves.size());
        QStringList campos;
        for (const QString& chave : chaves)
            campos << o.value(chave).toString();
        // No field here needs quoting, so both forms carry the same values.
        QCOMPARE(campos.join(';'), linhas[i]);
        codigos << o.value("mes").toString() + '/' + o.value("codigo").toString() + '/' + o.value("tipo").toString();
    }
    QCOMPARE(codigos, (QStringList{"201606/000740/ERRO", "201606/001965/AVISO", "201606/001670/AVISO",
                                   "201605/000840/ERRO"}));
}

void TstTavo::gravarBytesDoGravador()
{
    PastaCli pasta;
    QTemporaryDir destino;
    const Execucao e = Roda(pasta.com({"gravar", "--mes", "201606", "--pasta", destino.path()}));
    QCOMPARE(e.status, 1);
    const QStringList nomes = QDir(destino.path()).entryList(QDir::Files);
    QCOMPARE(nomes.size(), 1);
    const QString arquivo = destino.filePath(nomes.first());
    QCOMPARE(e.saida, QStringLiteral("11.222.333/0001-81 JUN 2016: não gravada: 1 erro(s) de pendência\n"
                                     "11.444.777/0001-61 JUN 2016: gravada em ")
                          + arquivo + '\n');
    QVERIFY2(nomes.first().startsWith(QStringLiteral("11444777000161-TAVOM36-201606-ORIGI")), qPrintable(nomes.first()));

    QTemporaryDir janela;
    ProgressoNulo progresso;
    const QString daJanela = janela.filePath(nomes.first());
    QVERIFY(GravaArquivoEntrega(pasta.bt.banco(), pasta.limpaOutra, daJanela, progresso).gravado);
    const QByteArray esperado = Conteudo(daJanela);
    QVERIFY(!esperado.isEmpty());
    QCOMPARE(Conteudo(arquivo), esperado);
}

void TstTavo::gravarSubstituiSoQuandoPedido()
{
    PastaCli pasta;
    const QStringList gravar = pasta.com({"gravar", "--cnpj", "11.444.777/0001-61"});
    const Execucao primeira = Roda(gravar);
    QCOMPARE(primeira.status, 0);
    const QString arquivo = primeira.saida.section(QStringLiteral(": gravada em "), 1).trimmed();
    QVERIFY2(arquivo.startsWith(pasta.bt.pasta() + QStringLiteral("/Declaracoes Gravadas/")), qPrintable(arquivo));
    const QByteArray gravado = Conteudo(arquivo);
    QVERIFY(!gravado.isEmpty());

    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const Execucao recusada = Roda(gravar);
    QCOMPARE(recusada.status, 1);
    QCOMPARE(recusada.saida, QStringLiteral("11.444.777/0001-61 JUN 2016: não gravada: o arquivo já existe (use "
                                            "--substituir): ")
                                 + arquivo + '\n');
    QCOMPARE(Conteudo(arquivo), QByteArray("anterior"));

    QCOMPARE(Roda(QStringList(gravar) << QStringLiteral("--substituir")).status, 0);
    QCOMPARE(Conteudo(arquivo), gravado);

    // With its receipt beside it the declaration was transmitted: never replaced.
    QFile recibo(QString(arquivo).replace(QStringLiteral(".dec"), QStringLiteral(".rec")));
    QVERIFY(recibo.open(QIODevice::WriteOnly));
    recibo.close();
    const Execucao transmitida = Roda(QStringList(gravar) << QStringLiteral("--substituir"));
    QCOMPARE(transmitida.status, 1);
    QVERIFY2(transmitida.saida.contains(QStringLiteral(": não gravada: ")), qPrintable(transmitida.saida));
    QCOMPARE(Conteudo(arquivo), gravado);
}

void TstTavo::imprimir()
{
    PastaCli pasta;
    QTemporaryDir saida;
    const QString codigos = saida.filePath(QStringLiteral("codigos.pdf"));
    QCOMPARE(Roda(pasta.com({"imprimir", "codigos", "--pdf", codigos})).status, 0);
    QVERIFY(Conteudo(codigos).startsWith("%PDF"));
    QVERIFY(ContaPaginasPdf(Conteudo(codigos)) > 1);

    // The declaration's pages are the ones the window paints.
    const QString declaracao = saida.filePath(QStringLiteral("declaracao.pdf"));
    const Execucao e =
        Roda(pasta.com({"imprimir", "declaracao", "--cnpj", "11222333000181", "--mes", "201606", "--pdf", declaracao}));
    QCOMPARE(e.status, 0);
    QCOMPARE(e.saida, QStringLiteral("impresso em ") + declaracao + '\n');
    ImpressoraTeste impressora;
    {
        ImpressoraPintada printer(impressora);
        QVERIFY(ImprimeDeclaracao(printer, pasta.bt.banco(), SelecaoImpressao{{pasta.comErro}, {}, true}));
    }
    const int paginas = ContaPaginasPdf(impressora.documento());
    QVERIFY(paginas > 1);
    QCOMPARE(ContaPaginasPdf(Conteudo(declaracao)), paginas);

    const QString pendencias = saida.filePath(QStringLiteral("pendencias.pdf"));
    QCOMPARE(Roda(pasta.com({"imprimir", "pendencias", "--cnpj", "11222333000181", "--mes", "201606", "--pdf",
                             pendencias}))
                 .status,
             0);
    QVERIFY(Conteudo(pendencias).startsWith("%PDF"));

    // The pendency printout is of one declaration; two make the call wrong and nothing is written.
    const QString duas = saida.filePath(QStringLiteral("duas.pdf"));
    const Execucao recusada = Roda(pasta.com({"imprimir", "pendencias", "--mes", "201606", "--pdf", duas}));
    QCOMPARE(recusada.status, 2);
    QVERIFY(!QFile::exists(duas));
}

void TstTavo::chamadasRecusadas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("erro");

    QTest::newRow("opção desconhecida")
        << QStringList{"listar", "--x", "--programa", "."} << "tavo: opção desconhecida para listar: --x\n";
    QTest::newRow("comando por vir") << QStringList{"importar", "a.txt"} << "tavo: comando desconhecido: importar\n";
    QTest::newRow("pasta do programa ausente")
        << QStringList{"listar", "--programa", "/nao/existe"} << "tavo: pasta do programa não encontrada: /nao/existe\n";
    QTest::newRow("pasta de gravação ausente") << QStringList{"gravar", "--todas", "--pasta", "/nao/existe"}
                                               << "tavo: pasta não encontrada: /nao/existe\n";
    QTest::newRow("pasta do pdf ausente") << QStringList{"imprimir", "codigos", "--pdf", "/nao/existe/c.pdf"}
                                          << "tavo: pasta não encontrada: /nao/existe\n";
}

void TstTavo::chamadasRecusadas()
{
    QFETCH(QStringList, argumentos);
    const Execucao e = Roda(argumentos);
    QCOMPARE(e.status, 2);
    QCOMPARE(e.saida, QString());
    QTEST(e.erros, "erro");
}

void TstTavo::travaNosDoisSentidos()
{
    PastaCli pasta;
    const QString listar = QStringLiteral("listar");
    {
        // The window program holds the folder: the tool refuses and touches nothing.
        AmbienteQt janela;
        QVERIFY(janela.reservaCopiaUnica(pasta.bt.pasta()));
        const Execucao e = Roda(pasta.com({listar}));
        QCOMPARE(e.status, 2);
        QCOMPARE(e.erros, QStringLiteral("tavo: o banco de dados está em uso pelo TAVO Mensal 3.6: feche o programa e "
                                         "tente de novo\n"));
    }

    // The tool holds the folder while it waits on the database: the window program refuses.
    QSqlQuery bloqueio(pasta.bt.banco());
    QVERIFY(bloqueio.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QProcess ferramenta;
    ferramenta.start(QStringLiteral(TAVO_CLI), pasta.com({"verificar", "--todas"}));
    const QString trava = pasta.bt.pasta() + QStringLiteral("/TAVOMensal36.lock");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trava), 4000);
    QTest::qWait(200);
    {
        AmbienteQt janela;
        QVERIFY(!janela.reservaCopiaUnica(pasta.bt.pasta()));
    }
    QVERIFY(bloqueio.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(ferramenta.waitForFinished(60000));
    QCOMPARE(ferramenta.exitCode(), 1);
    AmbienteQt depois;
    QVERIFY(depois.reservaCopiaUnica(pasta.bt.pasta()));
}

QTEST_MAIN(TstTavo)
#include "tst_tavo.moc"
