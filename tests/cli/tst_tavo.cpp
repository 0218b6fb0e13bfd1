// The built tool on a program folder of its own, run as a separate process.
#include "ApoioCopia.h"
#include "ApoioVerificacao.h"
#include "AmbienteSistema.h"
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "DiscoCopia.h"
#include "GravaArquivoEntrega.h"
#include "GravacaoCopia.h"
#include "ImpressoraPintada.h"
#include "ImprimeDeclaracao.h"
#include "Moeda.h"
#include "ServicosTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one run of the tool. Standard output and standard error are kept apart so that a test
// can check that a refused call writes only to the error channel and leaves the output empty.
struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

// Runs the built tool with the given arguments and waits up to 120 seconds. The status is the exit
// code only when the process ended normally; a crash gives -1, which no test expects.
Execucao Roda(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral(TAVO_CLI), argumentos);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Whole content of a file, or an empty array when it cannot be opened, so a test that checks for a
// non-empty result also catches a missing file.
QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts page objects in PDF bytes. The character after "/Page" must not be 's', so the "/Type
// /Pages" tree node is not counted: "/Type /Page/" counts, "/Type/Pages" does not. Latin-1 maps
// each byte to one character, so binary streams in the PDF cannot break the decoding.
int ContaPaginasPdf(const QByteArray& pdf)
{
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

// Points the tool at the test's own program folder. The list is taken by value, so the caller's
// arguments stay unchanged.
QStringList NaPasta(const BancoTeste& bt, QStringList argumentos)
{
    return argumentos << QStringLiteral("--programa") << bt.pasta();
}

// Id of the declaration stored under a CNPJ, or -1 when the query fails or finds no row. Restore
// and import give a declaration a new id, so tests look it up again by CNPJ after those commands.
qint64 IdDaDeclaracao(const QSqlDatabase& banco, const QString& cnpj)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ?"));
    q.addBindValue(cnpj);
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

// The backup file the window's routine writes for the declaration.
QString CopiaDaJanela(const QSqlDatabase& banco, qint64 id, const QString& pasta)
{
    // The window's backup routine is called directly, without the tool, so its file can serve as
    // the reference for what the tool's copiar writes and as input for restaurar.
    DiscoCopia disco;
    ProgressoNulo progresso;
    return CopiaDeclaracao(banco, id, pasta, disco, progresso).arquivo;
}

// Three declarations: two that verify clean and, under the first CNPJ, one
// of June 2016 without the area code (one error, two warnings).
class PastaCli {
public:
    // Builds the three declarations on the test database. Their ids are kept so that tests can
    // compare the tool's work with routines called directly.
    PastaCli()
    {
        QSqlDatabase& b = bt.banco();
        // The empty area code field is what produces the error 000740 that verificarTexto expects.
        comErro = InsereDeclaracaoLimpa(b, {{"Nu_DDD_Logradouro", ""}});
        // One thousand in the form the money columns store, reused for the debit and the payment
        // so that they balance.
        const QVariant mil = Moeda::deTexto(QStringLiteral("1000,00"))->paraColuna();
        const qint64 debito = InsereDebitoLimpo(b, comErro, QStringLiteral("1"), QStringLiteral("03"),
                                                QStringLiteral("066801"),
                                                {{"Nu_CNPJ_Estabelecimento", "000262"}, {"Va_Debito", mil},
                                                 {"Va_Pagamentos_DARF", mil}});
        // DARF payment of the debit, with its due date, 10/06/2016, before the period, 30/06/2016.
        // This gives the warning 001670. The two reversed fields hold the same dates as yyyymmdd.
        InsereLinhaTeste(b, QStringLiteral("PAGAMENTO_COM_DARF"),
                         {{"Id_Debito", debito}, {"Da_Periodo_Apuracao", "30062016"},
                          {"Nu_CNPJ_DARF", "11222333000262"}, {"Co_Receita", "0668"}, {"Da_Vencimento", "10062016"},
                          {"Va_Principal", mil}, {"Va_Pago_Debito", mil}, {"PA_Invertido", "20160630"},
                          {"DV_Invertida", "20160610"}});
        // Same CNPJ as comErro, one month earlier. Listing and verification report it between the
        // two June declarations.
        limpaMaio = InsereDeclaracaoLimpa(b, {{"In_mofg", "201605"}});
        // Second company, June 2016. It is the only declaration a June run can write, as
        // gravarBytesDoGravador expects.
        limpaOutra = InsereDeclaracaoLimpa(b, {{"Nu_CNPJ", "11444777000161"}});
    }

    // Arguments with --programa set to this folder, so every run works on this database.
    QStringList com(const QStringList& argumentos) const { return NaPasta(bt, argumentos); }

    // Owns the test database and its program folder for the life of the object.
    BancoTeste bt;
    qint64 comErro = 0;
    qint64 limpaMaio = 0;
    qint64 limpaOutra = 0;
};

} // namespace

// Every slot that needs a database builds its own through BancoTeste or PastaCli and runs the tool
// as a child process, so slots share no state. Each slot ending in _data supplies the rows for the
// slot of the same name.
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
    void copiarERestaurar();
    void copiarSubstituiSoQuandoPedido();
    void restaurarSubstituiSoQuandoPedido();
    void restaurarArquivoDanificado_data();
    void restaurarArquivoDanificado();
    void importarSubstituiSoQuandoPedido();
    void importarArquivoRecusado_data();
    void importarArquivoRecusado();
    void importarPlanilhaTudoOuNada();
    void nova_data();
    void nova();
    void situacao_data();
    void situacao();
    void chamadasRecusadas_data();
    void chamadasRecusadas();
    void travaNosDoisSentidos();
    void compactacaoInterrompidaDescartada();
};

void TstTavo::listar_data()
{
    QTest::addColumn<QStringList>("argumentos");
    // When true, the declarations are deleted before the run, which shows how an empty database
    // differs from a selection that matches nothing.
    QTest::addColumn<bool>("vazio"); // a database without declarations
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");

    // Expected lines in fixed-width columns: CNPJ with mask, month, kind, situation, name.
    const QString junho = QStringLiteral("11.222.333/0001-81  JUN 2016  Original  Normal    Comércio Exemplo Ltda\n");
    const QString maio = QStringLiteral("11.222.333/0001-81  MAI 2016  Original  Normal    Comércio Exemplo Ltda\n");
    const QString outra = QStringLiteral("11.444.777/0001-61  JUN 2016  Original  Normal    Comércio Exemplo Ltda\n");
    const QString nenhuma = QStringLiteral("nenhuma declaração selecionada\n");
    // June of the first company, then May, then the second company. The rows follow the window's
    // order, not date or CNPJ order.
    QTest::newRow("todas, na ordem da janela") << QStringList{"listar"} << false << 0 << junho + maio + outra;
    QTest::newRow("cnpj com máscara") << QStringList{"listar", "--cnpj", "11.444.777/0001-61"} << false << 0 << outra;
    QTest::newRow("cnpj e mês") << QStringList{"listar", "--cnpj", "11222333000181", "--mes", "201605"} << false << 0
                                << maio;
    QTest::newRow("mês") << QStringList{"listar", "--mes", "201606"} << false << 0 << junho + outra;
    // No declaration matches January 2016: status 1, and the message goes to standard output,
    // since listar checks that errors stay empty.
    QTest::newRow("nenhuma") << QStringList{"listar", "--mes", "201601"} << false << 1 << nenhuma;
    // With no selection, an empty database is a success with no output. Adding a CNPJ selection
    // turns the same empty database into status 1.
    QTest::newRow("banco vazio") << QStringList{"listar"} << true << 0 << QString();
    QTest::newRow("banco vazio, com seleção") << QStringList{"listar", "--cnpj", "11222333000181"} << true << 1
                                              << nenhuma;
}

void TstTavo::listar()
{
    QFETCH(QStringList, argumentos);
    QFETCH(bool, vazio);
    PastaCli pasta;
    // Deleting after PastaCli has built the rows keeps one fixture for every row.
    if (vazio)
        QVERIFY(QSqlQuery(pasta.bt.banco()).exec(QStringLiteral("DELETE FROM DECLARACAO")));
    const Execucao e = Roda(pasta.com(argumentos));
    QTEST(e.status, "status");
    QTEST(e.saida, "saida");
    // Every row, including the failing ones, must leave standard error empty.
    QCOMPARE(e.erros, QString());
}

void TstTavo::verificarTexto()
{
    PastaCli pasta;
    // Only June 2016, so the May declaration's findings are left out. The first company's findings
    // come first, followed by one summary line per declaration.
    const Execucao e = Roda(pasta.com({"verificar", "--mes", "201606"}));
    // Status 1 because one declaration has an error.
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
    // Both runs cover all three declarations and must report the same findings in the same order.
    const Execucao csv = Roda(pasta.com({"verificar", "--todas", "--formato", "csv"}));
    const Execucao json = Roda(pasta.com({"verificar", "--todas", "--formato", "json"}));
    QCOMPARE(csv.status, 1);
    QCOMPARE(json.status, 1);

    // Empty parts are dropped, so the final newline adds no row.
    QStringList linhas = csv.saida.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.takeFirst(), QStringLiteral("cnpj;mes;codigo;tipo;pasta;ficha;local;mensagem"));
    QCOMPARE(linhas.value(0),
             QStringLiteral("11222333000181;201606;000740;ERRO;Dados da Declaração;Dados Cadastrais;"
                            "Dados da Declaração - Dados Cadastrais;DDD do telefone não informado."));
    const QStringList objetos = json.saida.split('\n', Qt::SkipEmptyParts);
    // One JSON object per line, one per CSV data row, after the header was taken off.
    QCOMPARE(objetos.size(), linhas.size());
    QStringList codigos;
    const QStringList chaves = {"cnpj", "mes", "codigo", "tipo", "pasta", "ficha", "local", "mensagem"};
    for (int i = 0; i < objetos.size(); ++i) {
        const QJsonObject o = QJsonDocument::fromJson(objetos[i].toUtf8()).object();
        // Exactly the eight header keys, so no field is missing or added.
        QCOMPARE(o.size(), chaves.size());
        QStringList campos;
        for (const QString& chave : chaves)
            campos << o.value(chave).toString();
        // No field here needs quoting, so both forms carry the same values.
        QCOMPARE(campos.join(';'), linhas[i]);
        // Month, code and kind of each finding, to check the order across declarations.
        codigos << o.value("mes").toString() + '/' + o.value("codigo").toString() + '/' + o.value("tipo").toString();
    }
    // June's error, then June's two warnings, then the May declaration's error. Within a
    // declaration, errors come before warnings.
    QCOMPARE(codigos, (QStringList{"201606/000740/ERRO", "201606/001965/AVISO", "201606/001670/AVISO",
                                   "201605/000840/ERRO"}));
}

void TstTavo::gravarBytesDoGravador()
{
    PastaCli pasta;
    QTemporaryDir destino;
    // Both June declarations are selected. The one with a pendency is refused, and the other is
    // written into the temporary folder.
    const Execucao e = Roda(pasta.com({"gravar", "--mes", "201606", "--pasta", destino.path()}));
    // One refusal is enough for status 1, even though a file was written.
    QCOMPARE(e.status, 1);
    const QStringList nomes = QDir(destino.path()).entryList(QDir::Files);
    // The refused declaration leaves no file behind.
    QCOMPARE(nomes.size(), 1);
    const QString arquivo = destino.filePath(nomes.first());
    QCOMPARE(e.saida, QStringLiteral("11.222.333/0001-81 JUN 2016: não gravada: 1 erro(s) de pendência\n"
                                     "11.444.777/0001-61 JUN 2016: gravada em ")
                          + arquivo + '\n');
    // Name made of CNPJ, tool code, month and the start of the kind.
    QVERIFY2(nomes.first().startsWith(QStringLiteral("11444777000161-TAVOM36-201606-ORIGI")), qPrintable(nomes.first()));

    QTemporaryDir janela;
    ProgressoNulo progresso;
    const QString daJanela = janela.filePath(nomes.first());
    // The same declaration is written by the window's routine into another folder under the same
    // name, so only the routine that wrote each file can make the bytes differ.
    QVERIFY(GravaArquivoEntrega(pasta.bt.banco(), pasta.limpaOutra, daJanela, progresso).gravado);
    const QByteArray esperado = Conteudo(daJanela);
    QVERIFY(!esperado.isEmpty());
    QCOMPARE(Conteudo(arquivo), esperado);
}

void TstTavo::gravarSubstituiSoQuandoPedido()
{
    PastaCli pasta;
    // No --pasta: the file goes to the default folder inside the program folder, as the next check
    // shows.
    const QStringList gravar = pasta.com({"gravar", "--cnpj", "11.444.777/0001-61"});
    const Execucao primeira = Roda(gravar);
    QCOMPARE(primeira.status, 0);
    // Path of the written file, taken from the text after ": gravada em ".
    const QString arquivo = primeira.saida.section(QStringLiteral(": gravada em "), 1).trimmed();
    QVERIFY2(arquivo.startsWith(pasta.bt.pasta() + QStringLiteral("/Declaracoes Gravadas/")), qPrintable(arquivo));
    const QByteArray gravado = Conteudo(arquivo);
    QVERIFY(!gravado.isEmpty());

    {
        // The scope closes the file before the tool runs, so the tool sees "anterior" on disk.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // A second run without --substituir refuses and leaves the file as it is.
    const Execucao recusada = Roda(gravar);
    QCOMPARE(recusada.status, 1);
    QCOMPARE(recusada.saida, QStringLiteral("11.444.777/0001-61 JUN 2016: não gravada: o arquivo já existe (use "
                                            "--substituir): ")
                                 + arquivo + '\n');
    QCOMPARE(Conteudo(arquivo), QByteArray("anterior"));

    // With --substituir the file is rewritten to the same bytes as the first run, so writing the
    // same declaration twice gives the same result.
    QCOMPARE(Roda(QStringList(gravar) << QStringLiteral("--substituir")).status, 0);
    QCOMPARE(Conteudo(arquivo), gravado);

    // With its receipt beside it, under any name the transmission program
    // gives one, the declaration was transmitted: never replaced.
    const QFileInfo dec(arquivo);
    // Receipt name made from the first eight characters of the file name: for
    // "11444777000161-TAVOM36-..." it is "11444777.REC". The file is created empty, since only its
    // presence is tested.
    QFile recibo(dec.dir().filePath(dec.fileName().left(8) + QStringLiteral(".REC")));
    QVERIFY(recibo.open(QIODevice::WriteOnly));
    recibo.close();
    // Even with --substituir, the written file beside a receipt is refused and keeps the bytes of
    // the earlier run.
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
    // The code-table printout needs no declaration and spans more than one page.
    QCOMPARE(Roda(pasta.com({"imprimir", "codigos", "--pdf", codigos})).status, 0);
    QVERIFY(Conteudo(codigos).startsWith("%PDF"));
    QVERIFY(ContaPaginasPdf(Conteudo(codigos)) > 1);

    // The declaration's pages are the ones the window paints.
    const QString declaracao = saida.filePath(QStringLiteral("declaracao.pdf"));
    // One declaration, chosen by CNPJ and month. The tool reports the PDF path on standard output.
    const Execucao e =
        Roda(pasta.com({"imprimir", "declaracao", "--cnpj", "11222333000181", "--mes", "201606", "--pdf", declaracao}));
    QCOMPARE(e.status, 0);
    QCOMPARE(e.saida, QStringLiteral("impresso em ") + declaracao + '\n');
    ImpressoraTeste impressora;
    {
        // The inner block ends the painter's life before the test printer's document is read
        // below.
        ImpressoraPintada printer(impressora);
        // The declaration with the error, printed by the window's routine to the test printer.
        QVERIFY(ImprimeDeclaracao(printer, pasta.bt.banco(), SelecaoImpressao{{pasta.comErro}, {}, true}));
    }
    const int paginas = ContaPaginasPdf(impressora.documento());
    QVERIFY(paginas > 1);
    // Page counts must match, so the tool prints through the same painting.
    QCOMPARE(ContaPaginasPdf(Conteudo(declaracao)), paginas);

    const QString pendencias = saida.filePath(QStringLiteral("pendencias.pdf"));
    QCOMPARE(Roda(pasta.com({"imprimir", "pendencias", "--cnpj", "11222333000181", "--mes", "201606", "--pdf",
                             pendencias}))
                 .status,
             0);
    QVERIFY(Conteudo(pendencias).startsWith("%PDF"));

    // The pendency printout is of one declaration; two make the call wrong and nothing is written.
    const QString duas = saida.filePath(QStringLiteral("duas.pdf"));
    // No CNPJ selects both June declarations. Status 2 marks a wrong call, and no PDF is created.
    const Execucao recusada = Roda(pasta.com({"imprimir", "pendencias", "--mes", "201606", "--pdf", duas}));
    QCOMPARE(recusada.status, 2);
    QVERIFY(!QFile::exists(duas));
}

void TstTavo::copiarERestaurar()
{
    BancoTeste bt;
    QSqlDatabase& b = bt.banco();
    // Two declarations of different companies and months, so the copy must produce two files in
    // two subfolders.
    const DeclaracaoFixture a = InsereDeclaracaoCopia(b);
    const DeclaracaoFixture outra =
        InsereDeclaracaoCopia(b, QStringLiteral("11444777000161"), QStringLiteral("201603"));
    // Rows and table counts are taken before the copy, to be compared after delete and restore.
    const QStringList linhasA = LinhasDeclaracao(b, a.declaracao);
    const QStringList linhasOutra = LinhasDeclaracao(b, outra.declaracao);
    const QString contagem = ContagemTabelas(b);

    QTemporaryDir destino;
    const Execucao copia = Roda(NaPasta(bt, {"copiar", "--todas", "--pasta", destino.path()}));
    QCOMPARE(copia.status, 0);
    // One subfolder per first eight digits of the CNPJ, and a name made of the full CNPJ, tool
    // code, month and kind, ending in .DBK.
    const QString arquivoA = destino.filePath(QStringLiteral("11222333/11222333000181-TAVOM36-201602-ORIGI.DBK"));
    const QString arquivoOutra = destino.filePath(QStringLiteral("11444777/11444777000161-TAVOM36-201603-ORIGI.DBK"));
    QCOMPARE(copia.saida, QStringLiteral("11.222.333/0001-81 FEV 2016: copiada em ") + arquivoA
                              + QStringLiteral("\n11.444.777/0001-61 MAR 2016: copiada em ") + arquivoOutra + '\n');
    QTemporaryDir janela;
    // The tool's copy must hold the same content as the window's copy of the same declaration.
    QCOMPARE(LeArquivoTeste(arquivoA), LeArquivoTeste(CopiaDaJanela(b, a.declaracao, janela.path())));

    // Deleted after the copy, both come back from the folder with every row as it was.
    QVERIFY(QSqlQuery(b).exec(QStringLiteral("DELETE FROM DECLARACAO")));
    // Restoring the folder restores every .DBK file under it, in the order the copy listed them.
    const Execucao restauracao = Roda(NaPasta(bt, {"restaurar", destino.path()}));
    QCOMPARE(restauracao.status, 0);
    QCOMPARE(restauracao.saida, arquivoA + QStringLiteral(": restaurada\n") + arquivoOutra
                                    + QStringLiteral(": restaurada\n"));
    QCOMPARE(restauracao.erros, QString());
    // Ids change on restore, so each declaration is found again by CNPJ before its rows are
    // compared.
    QCOMPARE(LinhasDeclaracao(b, IdDaDeclaracao(b, QStringLiteral("11222333000181"))), linhasA);
    QCOMPARE(LinhasDeclaracao(b, IdDaDeclaracao(b, QStringLiteral("11444777000161"))), linhasOutra);
    // Equal table counts mean no row was left over or stored twice.
    QCOMPARE(ContagemTabelas(b), contagem);
}

void TstTavo::copiarSubstituiSoQuandoPedido()
{
    BancoTeste bt;
    InsereDeclaracaoCopia(bt.banco());
    QTemporaryDir destino;
    const QStringList copiar = NaPasta(bt, {"copiar", "--cnpj", "11222333000181", "--pasta", destino.path()});
    QCOMPARE(Roda(copiar).status, 0);
    const QString arquivo = destino.filePath(QStringLiteral("11222333/11222333000181-TAVOM36-201602-ORIGI.DBK"));
    const QByteArray primeira = LeArquivoTeste(arquivo);
    QVERIFY(!primeira.isEmpty());

    // After the first copy the name changes, so a replaced copy can be told from the old one.
    QVERIFY(QSqlQuery(bt.banco()).exec(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Outro Nome'")));
    const Execucao recusada = Roda(copiar);
    QCOMPARE(recusada.status, 1);
    QCOMPARE(recusada.saida, QStringLiteral("11.222.333/0001-81 FEV 2016: não copiada: já existe cópia de segurança "
                                            "(use --substituir): ")
                                 + arquivo + '\n');
    // The refusal leaves the existing backup byte for byte as it was.
    QCOMPARE(LeArquivoTeste(arquivo), primeira);

    QCOMPARE(Roda(QStringList(copiar) << QStringLiteral("--substituir")).status, 0);
    // The replaced backup carries the new name.
    QVERIFY(LeArquivoTeste(arquivo).contains("Outro Nome"));
    // Replacing leaves one file in the subfolder, not a second copy beside the first.
    QCOMPARE(QDir(destino.filePath(QStringLiteral("11222333"))).entryList(QDir::Files).size(), 1);
}

void TstTavo::restaurarSubstituiSoQuandoPedido()
{
    BancoTeste bt;
    QSqlDatabase& b = bt.banco();
    const DeclaracaoFixture f = InsereDeclaracaoCopia(b);
    QTemporaryDir destino;
    // Backup made by the window's routine before the change below, so it holds the original
    // values.
    const QString arquivo = CopiaDaJanela(b, f.declaracao, destino.path());
    const QStringList linhas = LinhasDeclaracao(b, f.declaracao);
    // Changes every debit after the backup, so a restore that happened would show up in the rows.
    QVERIFY(QSqlQuery(b).exec(QStringLiteral("UPDATE DEBITO SET Va_Debito = 990000")));
    const QStringList alteradas = LinhasDeclaracao(b, f.declaracao);
    const QString contagem = ContagemTabelas(b);

    // The declaration is still in the database, so restaurar without --substituir must refuse.
    const Execucao recusada = Roda(NaPasta(bt, {"restaurar", arquivo}));
    QCOMPARE(recusada.status, 1);
    QCOMPARE(recusada.saida, arquivo + QStringLiteral(": não restaurada: a declaração já existe no banco de dados "
                                                      "(use --substituir)\n"));
    // Same id and the changed rows: the refusal removed and stored nothing.
    QCOMPARE(IdDaDeclaracao(b, QStringLiteral("11222333000181")), f.declaracao);
    QCOMPARE(LinhasDeclaracao(b, f.declaracao), alteradas);
    QCOMPARE(ContagemTabelas(b), contagem);

    // With --substituir the existing declaration is replaced by the backup's content under a new
    // id.
    const Execucao substituida = Roda(NaPasta(bt, {"restaurar", arquivo, "--substituir"}));
    QCOMPARE(substituida.status, 0);
    QCOMPARE(substituida.saida, arquivo + QStringLiteral(": restaurada em lugar da declaração existente\n"));
    const qint64 nova = IdDaDeclaracao(b, QStringLiteral("11222333000181"));
    QVERIFY(nova != f.declaracao);
    // The rows are back to their values at backup time, and the counts show the old declaration is
    // gone.
    QCOMPARE(LinhasDeclaracao(b, nova), linhas);
    QCOMPARE(ContagemTabelas(b), contagem);
}

void TstTavo::restaurarArquivoDanificado_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("motivo");

    // Each row names a way to damage the backup and the reason restaurar must give for refusing
    // it.
    QTest::newRow("byte trocado") << "byte" << "A restauração desta declaração não será possível pois foi alterada.";
    QTest::newRow("sem a linha do representante, selado")
        << "linha" << "Arquivo corrompido. A restauração não foi concluída. O banco de dados não foi alterado.";
    QTest::newRow("versão desconhecida, selada")
        << "versao" << "A versão da cópia de segurança não é aceita por este programa.";
    QTest::newRow("código de receita de outro grupo, selado")
        << "receita"
        << "O código de receita 9991 da cópia de segurança pertence ao grupo de tributo PIS, mas está cadastrado "
           "no grupo IRPJ da tabela de códigos. A restauração será interrompida.";
}

// Every row of the file would be new: a refusal shows that nothing was stored.
void TstTavo::restaurarArquivoDanificado()
{
    // Each damage is applied to a backup of a declaration that is then deleted.
    QFETCH(QString, dano);
    BancoTeste bt;
    QSqlDatabase& b = bt.banco();
    const DeclaracaoFixture f = InsereDeclaracaoCopia(b);
    QTemporaryDir destino;
    const QString arquivo = CopiaDaJanela(b, f.declaracao, destino.path());
    // With the declaration gone, every row of the backup would be new, so any stored row would
    // change the counts.
    QVERIFY(QSqlQuery(b).exec(QStringLiteral("DELETE FROM DECLARACAO")));
    // Counts of the empty database, which must still hold after the refusal.
    const QString contagem = ContagemTabelas(b);

    QByteArray bytes = LeArquivoTeste(arquivo);
    QList<QByteArray> linhas = LinhasDe(bytes);
    if (dano == QLatin1String("byte")) {
        // One byte is changed without resealing, so the file no longer matches its seal.
        bytes[bytes.indexOf("Ind")] = 'J';
    } else {
        if (dano == QLatin1String("linha"))
            linhas.removeAt(2);
        else if (dano == QLatin1String("versao"))
            linhas[0].replace(17, 11, "TAVOM3.9390");
        else // the TRIBUTO line, before the trailer: group and group name
            linhas[linhas.size() - 2].replace(2, 42, "02" + QByteArray("PIS").leftJustified(40));
        // Rejoins and reseals the changed lines.
        bytes = SelaCopia(linhas);
    }
    QFile escrita(arquivo);
    // The whole damaged content must reach the disk before the tool reads it.
    QVERIFY(escrita.open(QIODevice::WriteOnly) && escrita.write(bytes) == bytes.size());
    escrita.close();

    const Execucao e = Roda(NaPasta(bt, {"restaurar", arquivo}));
    QCOMPARE(e.status, 1);
    QFETCH(QString, motivo);
    QCOMPARE(e.saida, arquivo + QStringLiteral(": não restaurada: ") + motivo + '\n');
    // Equal counts: nothing from the refused file was stored.
    QCOMPARE(ContagemTabelas(b), contagem);
}

void TstTavo::importarSubstituiSoQuandoPedido()
{
    BancoTeste bt;
    QSqlDatabase& b = bt.banco();
    QTemporaryDir pasta;
    // grava returns the file name it wrote into the folder.
    const QString arquivo = pasta.filePath(ArquivoTeste().grava(pasta.path()));
    // A name the import window does not list: the folder leaves it out.
    QFile notas(pasta.filePath(QStringLiteral("notas.txt")));
    // One byte under a name that is not a declaration's. The folder import must ignore it, and the
    // next checks show it produced no output line and no error.
    QVERIFY(notas.open(QIODevice::WriteOnly) && notas.write("x") == 1);
    notas.close();

    // Importing the folder reports only the declaration file.
    const Execucao importada = Roda(NaPasta(bt, {"importar", pasta.path()}));
    QCOMPARE(importada.status, 0);
    QCOMPARE(importada.saida, arquivo + QStringLiteral(": importada\n"));
    QCOMPARE(importada.erros, QString());
    // The listing shows the company name taken from the imported file.
    QCOMPARE(Roda(NaPasta(bt, {"listar"})).saida, QStringLiteral("11.222.333/0001-81  JUN 2016  Original  Normal    "
                                                                 "INDUSTRIA SAO JOAO & FILHOS LTDA\n"));
    const qint64 id = IdDaDeclaracao(b, QStringLiteral("11222333000181"));
    const QStringList linhas = LinhasDeclaracao(b, id);
    const QString contagem = ContagemTabelas(b);

    // The change makes a second import, if it happened, visible in the rows.
    QVERIFY(QSqlQuery(b).exec(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Outro Nome'")));
    const QStringList alteradas = LinhasDeclaracao(b, id);
    // The file itself this time, not the folder. The declaration exists, so the import is refused.
    const Execucao recusada = Roda(NaPasta(bt, {"importar", arquivo}));
    QCOMPARE(recusada.status, 1);
    QCOMPARE(recusada.saida, arquivo + QStringLiteral(": não importada: a declaração já existe no banco de dados "
                                                      "(use --substituir)\n"));
    QCOMPARE(IdDaDeclaracao(b, QStringLiteral("11222333000181")), id);
    QCOMPARE(LinhasDeclaracao(b, id), alteradas);
    QCOMPARE(ContagemTabelas(b), contagem);

    // With --substituir a new declaration with a new id replaces the changed one, and the rows
    // equal the first import.
    const Execucao substituida = Roda(NaPasta(bt, {"importar", arquivo, "--substituir"}));
    QCOMPARE(substituida.status, 0);
    QCOMPARE(substituida.saida, arquivo + QStringLiteral(": importada\n"));
    const qint64 nova = IdDaDeclaracao(b, QStringLiteral("11222333000181"));
    QVERIFY(nova != id);
    QCOMPARE(LinhasDeclaracao(b, nova), linhas);
    QCOMPARE(ContagemTabelas(b), contagem);
}

void TstTavo::importarArquivoRecusado_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("linhas"); // after the file's name

    // Two ways a refusal is reported: the message followed by indented lines from the import's
    // error list, or a single line.
    QTest::newRow("débito de outro CNPJ: a relação de erros")
        << "cnpj"
        << "A importação não foi concluída. Consulte a relação de erros da importação.\n"
           "  000005 R10 - Débitos Apurados no Mês ERRO Campo 02 - CNPJ do declarante: O CNPJ do registro difere do "
           "CNPJ do registro R01.\n";
    QTest::newRow("sem header: a caixa")
        << "header"
        << "O arquivo não é uma declaração TAVO Mensal válida: registro Header inexistente ou fora de posição.\n";
}

// Into an empty folder: a refusal shows that nothing was stored.
void TstTavo::importarArquivoRecusado()
{
    QFETCH(QString, dano);
    BancoTeste bt;
    const QString contagem = ContagemTabelas(bt.banco());
    ArquivoTeste a;
    if (dano == QLatin1String("cnpj"))
        a.troca(a.indice(QStringLiteral("R10")), 4, QStringLiteral("11222333000262"));
    else
        a.troca(0, 1, QStringLiteral("XAVOM"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(a.grava(pasta.path()));

    // The database has no declarations, so any stored row would change the counts.
    const Execucao e = Roda(NaPasta(bt, {"importar", arquivo}));
    QCOMPARE(e.status, 1);
    QFETCH(QString, linhas);
    QCOMPARE(e.saida, arquivo + QStringLiteral(": não importada: ") + linhas);
    QCOMPARE(ContagemTabelas(bt.banco()), contagem);
}

// A refused spreadsheet lists its findings and stores nothing; fixed, it is stored.
void TstTavo::importarPlanilhaTudoOuNada()
{
    BancoTeste bt;
    // The declaration the spreadsheet's debits belong to: CNPJ 11222333000181, June 2016.
    InsereDeclaracaoLimpa(bt.banco(), {});
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("debitos.csv"));
    // Writes the header, one valid row and the given extra lines with CRLF endings, truncating any
    // earlier content.
    const auto grava = [&arquivo](const QByteArray& linhas) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\r\n"
                "11222333000181;201606;2172-01;Junho / 2016;;;1.000,00\r\n" + linhas);
    };
    const QString contagem = ContagemTabelas(bt.banco());
    // Third line, counting the header, has a revenue code that does not exist.
    grava("11222333000181;201606;9999-99;Junho / 2016;;;5,00\r\n");
    const Execucao recusada = Roda(NaPasta(bt, {"importar-planilha", arquivo}));
    QCOMPARE(recusada.status, 1);
    QCOMPARE(recusada.saida, arquivo + QStringLiteral(": recusado\n3;codigo;Código de receita inexistente ou não "
                                                      "informado nas fichas de débito.\n"));
    QCOMPARE(ContagemTabelas(bt.banco()), contagem);

    // The same file with a known code is accepted, and both data lines are counted.
    grava("11222333000181;201606;6912-01;Junho / 2016;;;5,00\r\n");
    const Execucao importada = Roda(NaPasta(bt, {"importar-planilha", arquivo}));
    QCOMPARE(importada.status, 0);
    QCOMPARE(importada.saida, arquivo + QStringLiteral(": importado, 2 linhas\n"));
    // A call without a file is a wrong call: status 2.
    QCOMPARE(Roda(NaPasta(bt, {"importar-planilha"})).status, 2);
}

void TstTavo::nova_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("erros");
    QTest::addColumn<int>("debitos");

    // Copies June's debits into a new July declaration. The output names each debit brought, with
    // its period moved to July.
    QTest::newRow("com os débitos de junho")
        << QStringList{"nova", "--cnpj", "11222333000181", "--mes", "201607", "--copiar-debitos"} << 0
        << "11222333000181 201607: criada\ndébito trazido: 0668-01 Julho / 2016\n" << "" << 1;
    // Copies only the data: the new declaration has no debits.
    QTest::newRow("só os dados") << QStringList{"nova", "--cnpj", "11222333000181", "--mes", "201607", "--copiar-dados"}
                                 << 0 << "11222333000181 201607: criada\n" << "" << 0;
    QTest::newRow("em branco") << QStringList{"nova", "--cnpj", "11444777000161", "--mes", "201701"} << 0
                               << "11444777000161 201701: criada\n" << "" << 0;
    // May of this company already exists: status 1, the message goes to standard error, and -1
    // turns off the debit count check.
    QTest::newRow("já existe") << QStringList{"nova", "--cnpj", "11222333000181", "--mes", "201605"} << 1 << ""
                               << "11222333000181 201605: a declaração já existe\n" << -1;
    // The second company has only June 2016, so nothing precedes May to copy from.
    QTest::newRow("nada de antes do mês")
        << QStringList{"nova", "--cnpj", "11444777000161", "--mes", "201605", "--copiar-debitos"} << 1 << ""
        << "11444777000161 201605: não há declaração anterior da empresa para copiar\n" << -1;
    // A CNPJ with no declaration at all cannot copy data.
    QTest::newRow("empresa sem declarações")
        << QStringList{"nova", "--cnpj", "11444777000242", "--mes", "201607", "--copiar-dados"} << 1 << ""
        << "11444777000242 201607: não há declaração anterior da empresa para copiar\n" << -1;
}

void TstTavo::nova()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, debitos);
    PastaCli pasta;
    const Execucao e = Roda(pasta.com(argumentos));
    QTEST(e.status, "status");
    QTEST(e.saida, "saida");
    QTEST(e.erros, "erros");
    QSqlQuery q(pasta.bt.banco());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM DEBITO D JOIN DECLARACAO C ON C.Id_Declaracao = D.Id_Declaracao "
                             "WHERE C.Nu_CNPJ = ? AND C.In_mofg = ?"));
    // Every row puts the CNPJ at index 2 and the month at index 4. The query relies on that order.
    q.addBindValue(argumentos.at(2));
    q.addBindValue(argumentos.at(4));
    QVERIFY(q.exec() && q.next());
    // Rows with -1 skip the debit count, since a refused call creates no declaration to count.
    if (debitos >= 0)
        QCOMPARE(q.value(0).toInt(), debitos);
    QSqlQuery n(pasta.bt.banco());
    n.prepare(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_mofg = ?"));
    n.addBindValue(argumentos.at(2));
    n.addBindValue(argumentos.at(4));
    QVERIFY(n.exec() && n.next());
    // One declaration exists after a success, or when it existed before the call. Any other
    // failure must leave none.
    QCOMPARE(n.value(0).toInt(), e.status == 0 || QByteArray(QTest::currentDataTag()) == "já existe" ? 1 : 0);
}

void TstTavo::situacao_data()
{
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QString>("saida");

    // Error and warning columns stay empty unless --verificar is given.
    const QString cabecalho = QStringLiteral("cnpj;nome;mes;declaracao;erros;avisos;arquivo;recibo;vencimento;dias;multa\n");
    // Fixed date of 01/08/2016 against the 15/08/2016 due date: 14 days left and no fine.
    QTest::newRow("no prazo") << QStringList{"--hoje", "01/08/2016"}
                              << cabecalho
            + "11222333000181;Comércio Exemplo Ltda;201606;original;;;nenhum;nenhum;15/08/2016;14;\n"
              "11444777000161;Comércio Exemplo Ltda;201606;original;;;nenhum;nenhum;15/08/2016;14;\n";
    // On 20/09/2016 the same due date is 36 days past, shown as -36 with a fine. --verificar fills
    // in the counts found by verificarTexto: 1 and 2 for the first company, 0 and 0 for the
    // second.
    QTest::newRow("atrasadas e verificadas")
        << QStringList{"--hoje", "20/09/2016", "--verificar"}
        << cabecalho
            + "11222333000181;Comércio Exemplo Ltda;201606;original;1;2;nenhum;nenhum;15/08/2016;-36;200,00\n"
              "11444777000161;Comércio Exemplo Ltda;201606;original;0;0;nenhum;nenhum;15/08/2016;-36;200,00\n";
}

void TstTavo::situacao()
{
    QFETCH(QStringList, opcoes);
    PastaCli pasta;
    // Only June 2016, in CSV, so the May declaration is left out.
    const Execucao e =
        Roda(pasta.com(QStringList{"situacao", "--mes", "201606", "--formato", "csv"} + opcoes));
    QCOMPARE(e.status, 0);
    QTEST(e.saida, "saida");
    QCOMPARE(e.erros, QString());
}

void TstTavo::chamadasRecusadas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("erro");

    // Each row is a call the tool must reject before doing any work.
    QTest::newRow("opção desconhecida")
        << QStringList{"listar", "--x", "--programa", "."} << "tavo: opção desconhecida para listar: --x\n";
    QTest::newRow("comando desconhecido")
        << QStringList{"transmitir", "a.txt"} << "tavo: comando desconhecido: transmitir\n";
    // A program folder that does not exist is reported by path.
    QTest::newRow("pasta do programa ausente")
        << QStringList{"listar", "--programa", "/nao/existe"} << "tavo: pasta do programa não encontrada: /nao/existe\n";
    QTest::newRow("pasta de gravação ausente") << QStringList{"gravar", "--todas", "--pasta", "/nao/existe"}
                                               << "tavo: pasta não encontrada: /nao/existe\n";
    QTest::newRow("pasta da cópia ausente") << QStringList{"copiar", "--todas", "--pasta", "/nao/existe"}
                                            << "tavo: pasta não encontrada: /nao/existe\n";
    QTest::newRow("cópia a restaurar ausente") << QStringList{"restaurar", "/tmp", "/nao/existe.DBK"}
                                               << "tavo: arquivo ou pasta não encontrado: /nao/existe.DBK\n";
    QTest::newRow("declaração a importar ausente")
        << QStringList{"importar", "/nao/existe.dec"} << "tavo: arquivo ou pasta não encontrado: /nao/existe.dec\n";
    QTest::newRow("pasta do pdf ausente") << QStringList{"imprimir", "codigos", "--pdf", "/nao/existe/c.pdf"}
                                          << "tavo: pasta não encontrada: /nao/existe\n";
}

// Wrong calls give status 2 and leave standard output empty. Only the message on standard error
// differs between rows.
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
        // The window program holds the folder: the tool refuses, names it and touches nothing.
        const QString nome = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("TAVOMensal36"));
        AmbienteQt janela;
        // The reservation is held by this test process until the block ends, so it lasts through
        // the tool's run.
        QVERIFY(janela.reservaCopiaUnica(pasta.bt.pasta()));
        // Restored before the tool runs, so the reservation is the only change the test leaves
        // behind.
        QCoreApplication::setApplicationName(nome);
        const Execucao e = Roda(pasta.com({listar}));
        QCOMPARE(e.status, 2);
        // The message names the window program and this test's process id, taken from the
        // reservation.
        QCOMPARE(e.erros, QStringLiteral("tavo: o banco de dados está em uso pelo TAVO Mensal 3.6 (programa de "
                                         "janelas, processo %1): feche o programa e tente de novo\n")
                              .arg(QCoreApplication::applicationPid()));
    }

    // Blocking the database with a transaction makes the tool wait only when the database is a
    // file.
    if (!pasta.bt.endereco().isEmpty())
        QSKIP("the tool waiting on the database file's lock: only on the file");
    // The tool holds the folder while it waits on the database: the window program refuses.
    QSqlQuery bloqueio(pasta.bt.banco());
    // An exclusive transaction held by the test, so the tool blocks on the database while holding
    // the folder.
    QVERIFY(bloqueio.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QProcess ferramenta;
    // Started without waiting, so the test can act while the tool is blocked.
    ferramenta.start(QStringLiteral(TAVO_CLI), pasta.com({"verificar", "--todas"}));
    // The lock file is left from the first part: wait until the tool has written itself in.
    const auto donoEscrito = [&] {
        QFile f(pasta.bt.pasta() + QStringLiteral("/TAVOMensal36.lock"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    // Polls for up to four seconds until the lock file names the tool and its process id.
    QTRY_COMPARE_WITH_TIMEOUT(donoEscrito(), QStringLiteral("tavo %1").arg(ferramenta.processId()), 4000);
    {
        AmbienteQt janela;
        // While the tool holds the folder, a window reservation fails and names the tool as the
        // holder.
        QVERIFY(!janela.reservaCopiaUnica(pasta.bt.pasta()));
        QCOMPARE(janela.donoCopiaUnica(), QStringLiteral("ferramenta tavo, processo %1").arg(ferramenta.processId()));
    }
    // Releasing the transaction lets the tool finish. It ends with status 1 because of the
    // declaration with the error.
    QVERIFY(bloqueio.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(ferramenta.waitForFinished(60000));
    QCOMPARE(ferramenta.exitCode(), 1);
    AmbienteQt depois;
    // Once the tool has exited, a reservation succeeds, so the tool released the folder.
    QVERIFY(depois.reservaCopiaUnica(pasta.bt.pasta()));
}

// A compaction killed before its end leaves its "Nw" file and journal in the
// data folder: the next start of the tool removes them.
void TstTavo::compactacaoInterrompidaDescartada()
{
    PastaCli pasta;
    // File names of the interrupted compaction, created beside the database.
    const QString nw = pasta.bt.pasta() + QStringLiteral("/NwTAVOMensal36.mdb");
    // Both files get a few bytes, so the test checks removal, not whether the files exist at all.
    for (const QString& arquivo : {nw, nw + QStringLiteral("-journal")}) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("meio");
    }
    // An ordinary command succeeds despite the leftover files, which are gone once it ends.
    const Execucao e = Roda(pasta.com({QStringLiteral("listar")}));
    QCOMPARE(e.status, 0);
    QVERIFY(!QFile::exists(nw));
    QVERIFY(!QFile::exists(nw + QStringLiteral("-journal")));
}

QTEST_MAIN(TstTavo)
#include "tst_tavo.moc"
