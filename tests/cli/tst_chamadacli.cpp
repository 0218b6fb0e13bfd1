// The command line: good calls give their values, wrong ones one reason line.
#include "ChamadaCli.h"
#include "SaidaPendencias.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TstChamadaCli : public QObject {
    Q_OBJECT
private slots:
    void chamadasBoas_data();
    void chamadasBoas();
    void chamadasErradas_data();
    void chamadasErradas();
    void opcoesComunsAntesDoComando();
    void ajudaPorComando();
    void camposCsvEJson_data();
    void camposCsvEJson();
};

void TstChamadaCli::chamadasBoas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("todas");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<bool>("substituir");
    QTest::addColumn<QStringList>("arquivos");

    QTest::newRow("listar sem seleção") << QStringList{"listar"} << "listar" << "" << "" << false << "texto" << false
                                        << QStringList{};
    QTest::newRow("cnpj com máscara")
        << QStringList{"listar", "--cnpj", "11.222.333/0001-81"} << "listar" << "11222333000181" << "" << false
        << "texto" << false << QStringList{};
    QTest::newRow("cnpj só dígitos e mês")
        << QStringList{"verificar", "--cnpj", "11222333000181", "--mes", "201606", "--formato", "csv"}
        << "verificar" << "11222333000181" << "201606" << false << "csv" << false << QStringList{};
    QTest::newRow("todas em json") << QStringList{"verificar", "--todas", "--formato", "json"} << "verificar" << ""
                                   << "" << true << "json" << false << QStringList{};
    QTest::newRow("gravar com pasta")
        << QStringList{"gravar", "--mes", "201612", "--pasta", "/tmp", "--substituir"} << "gravar" << "" << "201612"
        << false << "texto" << true << QStringList{};
    QTest::newRow("programa antes das opções")
        << QStringList{"imprimir", "--programa", "/p", "declaracao", "--todas", "--pdf", "d.pdf"} << "imprimir"
        << "" << "" << true << "texto" << false << QStringList{};
    QTest::newRow("banco no servidor, comum a todos")
        << QStringList{"listar", "--banco", "postgresql://ana@escritorio:5432/tavo"} << "listar" << "" << ""
        << false << "texto" << false << QStringList{};
    QTest::newRow("copiar")
        << QStringList{"copiar", "--cnpj", "11.222.333/0001-81", "--pasta", "/tmp"} << "copiar" << "11222333000181"
        << "" << false << "texto" << false << QStringList{};
    QTest::newRow("copiar substituindo") << QStringList{"copiar", "--todas", "--pasta", "/tmp", "--substituir"}
                                         << "copiar" << "" << "" << true << "texto" << true << QStringList{};
    QTest::newRow("restaurar arquivos e pastas, na ordem")
        << QStringList{"restaurar", "/c/a.DBK", "--substituir", "/c", "--programa", "/p", "b.dbk"} << "restaurar"
        << "" << "" << false << "texto" << true << QStringList{"/c/a.DBK", "/c", "b.dbk"};
    QTest::newRow("restaurar sem substituir")
        << QStringList{"restaurar", "/c"} << "restaurar" << "" << "" << false << "texto" << false << QStringList{"/c"};
    QTest::newRow("importar arquivos e pastas substituindo")
        << QStringList{"importar", "/d/TAVOMENSAL.TXT", "/d", "--substituir"} << "importar" << "" << "" << false
        << "texto" << true << QStringList{"/d/TAVOMENSAL.TXT", "/d"};
}

void TstChamadaCli::chamadasBoas()
{
    QFETCH(QStringList, argumentos);
    const ResultadoChamada r = InterpretaChamada(argumentos);
    QVERIFY2(r.ok(), qPrintable(r.erro));
    QTEST(r.chamada.comando, "comando");
    QTEST(r.chamada.cnpj, "cnpj");
    QTEST(r.chamada.mes, "mes");
    QTEST(r.chamada.todas, "todas");
    QTEST(r.chamada.formato, "formato");
    QTEST(r.chamada.substituir, "substituir");
    QTEST(r.chamada.arquivos, "arquivos");
}

void TstChamadaCli::opcoesComunsAntesDoComando()
{
    const ResultadoChamada r = InterpretaChamada(
        {"--banco", "postgresql://ana@escritorio:5432/tavo", "--programa", "/p", "verificar", "--todas"});
    QVERIFY2(r.ok(), qPrintable(r.erro));
    QCOMPARE(r.chamada.comando, QStringLiteral("verificar"));
    QVERIFY(r.chamada.todas);
    QCOMPARE(r.chamada.banco, QStringLiteral("postgresql://ana@escritorio:5432/tavo"));
    QCOMPARE(r.chamada.programa, QStringLiteral("/p"));
}

void TstChamadaCli::chamadasErradas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("erro");

    QTest::newRow("sem comando") << QStringList{} << "falta o comando; use tavo --help";
    QTest::newRow("só opções comuns")
        << QStringList{"--banco", "postgresql://ana@escritorio/tavo"} << "falta o comando; use tavo --help";
    QTest::newRow("comando desconhecido") << QStringList{"transmitir", "x"} << "comando desconhecido: transmitir";
    QTest::newRow("opção de outro comando")
        << QStringList{"listar", "--todas"} << "opção desconhecida para listar: --todas";
    QTest::newRow("opção desconhecida")
        << QStringList{"verificar", "--todas", "--rapido"} << "opção desconhecida para verificar: --rapido";
    QTest::newRow("valor ausente") << QStringList{"verificar", "--cnpj"} << "a opção --cnpj pede um valor";
    QTest::newRow("banco vazio") << QStringList{"listar", "--banco", ""} << "a opção --banco pede um valor";
    QTest::newRow("banco com senha")
        << QStringList{"listar", "--banco", "postgresql://ana:segredo@escritorio/tavo"}
        << "endereço do banco inválido: a senha não vai no endereço; use ~/.pgpass ou PGPASSWORD";
    QTest::newRow("cnpj curto") << QStringList{"verificar", "--cnpj", "1122233300018"} << "CNPJ inválido: 1122233300018";
    QTest::newRow("máscara errada")
        << QStringList{"verificar", "--cnpj", "11.222.333.0001-81"} << "CNPJ inválido: 11.222.333.0001-81";
    QTest::newRow("mês 13") << QStringList{"gravar", "--mes", "201613"} << "mês inválido: 201613 (use AAAAMM)";
    QTest::newRow("mês invertido") << QStringList{"gravar", "--mes", "062016"} << "mês inválido: 062016 (use AAAAMM)";
    QTest::newRow("formato") << QStringList{"verificar", "--todas", "--formato", "xml"}
                             << "formato inválido: xml (texto, csv ou json)";
    QTest::newRow("todas com mês") << QStringList{"verificar", "--todas", "--mes", "201606"}
                                   << "--todas não se combina com --cnpj ou --mes";
    QTest::newRow("verificar sem seleção")
        << QStringList{"verificar"} << "selecione as declarações com --cnpj, --mes ou --todas";
    QTest::newRow("gravar sem seleção")
        << QStringList{"gravar", "--pasta", "/tmp"} << "selecione as declarações com --cnpj, --mes ou --todas";
    QTest::newRow("imprimir sem relatório")
        << QStringList{"imprimir", "--todas", "--pdf", "a.pdf"} << "imprimir pede declaracao, pendencias ou codigos";
    QTest::newRow("relatório desconhecido")
        << QStringList{"imprimir", "recibo", "--todas", "--pdf", "a.pdf"}
        << "imprimir pede declaracao, pendencias ou codigos";
    QTest::newRow("imprimir sem pdf")
        << QStringList{"imprimir", "declaracao", "--todas"} << "imprimir pede --pdf ARQUIVO";
    QTest::newRow("códigos com seleção")
        << QStringList{"imprimir", "codigos", "--todas", "--pdf", "a.pdf"} << "imprimir codigos não usa seleção";
    QTest::newRow("argumento solto") << QStringList{"listar", "x"} << "argumento inesperado: x";
    QTest::newRow("copiar sem pasta") << QStringList{"copiar", "--todas"} << "copiar pede --pasta PASTA";
    QTest::newRow("copiar sem seleção")
        << QStringList{"copiar", "--pasta", "/tmp"} << "selecione as declarações com --cnpj, --mes ou --todas";
    QTest::newRow("copiar com arquivo")
        << QStringList{"copiar", "a.DBK", "--todas", "--pasta", "/tmp"} << "argumento inesperado: a.DBK";
    QTest::newRow("restaurar sem arquivo")
        << QStringList{"restaurar", "--substituir"} << "restaurar pede os arquivos ou pastas das cópias";
    QTest::newRow("restaurar com seleção")
        << QStringList{"restaurar", "/c", "--todas"} << "opção desconhecida para restaurar: --todas";
    QTest::newRow("nova sem mês") << QStringList{"nova", "--cnpj", "11222333000181"}
                                  << "nova pede --cnpj CNPJ e --mes AAAAMM";
    QTest::newRow("nova com dígito errado") << QStringList{"nova", "--cnpj", "11222333000182", "--mes", "201607"}
                                            << "CNPJ inválido: 11222333000182";
    QTest::newRow("nova antes de agosto de 2014")
        << QStringList{"nova", "--cnpj", "11222333000181", "--mes", "201407"}
        << "mês fora dos meses da declaração: 201407";
    QTest::newRow("nova depois de 2023") << QStringList{"nova", "--cnpj", "11222333000181", "--mes", "202401"}
                                         << "mês fora dos meses da declaração: 202401";
    QTest::newRow("manter valores sem débitos")
        << QStringList{"nova", "--cnpj", "11222333000181", "--mes", "201607", "--copiar-dados", "--manter-valores"}
        << "--manter-valores pede --copiar-debitos";
    QTest::newRow("nova com seleção")
        << QStringList{"nova", "--todas"} << "opção desconhecida para nova: --todas";
    QTest::newRow("situacao sem mês") << QStringList{"situacao", "--verificar"} << "situacao pede --mes AAAAMM";
    QTest::newRow("situacao com data errada") << QStringList{"situacao", "--mes", "201606", "--hoje", "2016-09-20"}
                                              << "data inválida: 2016-09-20 (use DD/MM/AAAA)";
    QTest::newRow("restaurar com pasta de destino")
        << QStringList{"restaurar", "--pasta", "/c"} << "opção desconhecida para restaurar: --pasta";
    QTest::newRow("importar sem arquivo")
        << QStringList{"importar", "--substituir"} << "importar pede os arquivos ou pastas das declarações";
    QTest::newRow("importar com seleção")
        << QStringList{"importar", "/d", "--mes", "201606"} << "opção desconhecida para importar: --mes";
}

void TstChamadaCli::chamadasErradas()
{
    QFETCH(QStringList, argumentos);
    QTEST(InterpretaChamada(argumentos).erro, "erro");
}

void TstChamadaCli::ajudaPorComando()
{
    for (const QString comando : {"listar", "verificar", "gravar", "imprimir", "copiar", "restaurar", "importar"}) {
        const ResultadoChamada r = InterpretaChamada({comando, QStringLiteral("--help")});
        QVERIFY(r.ok() && r.chamada.ajuda);
        QVERIFY2(TextoAjuda(comando).startsWith(QStringLiteral("uso: tavo ") + comando), qPrintable(comando));
    }
    // A wrong option after --help does not matter: help wins.
    QVERIFY(InterpretaChamada({QStringLiteral("gravar"), QStringLiteral("--help"), QStringLiteral("--x")}).ok());
}

void TstChamadaCli::camposCsvEJson_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("csv");

    QTest::newRow("simples") << "Falta o DDD" << "11222333000181;201606;000740;ERRO;P;F;L;Falta o DDD";
    QTest::newRow("ponto e vírgula") << "a; b" << "11222333000181;201606;000740;ERRO;P;F;L;\"a; b\"";
    QTest::newRow("aspas") << "o \"DDD\"" << "11222333000181;201606;000740;ERRO;P;F;L;\"o \"\"DDD\"\"\"";
    QTest::newRow("quebra") << "a\nb" << "11222333000181;201606;000740;ERRO;P;F;L;\"a\nb\"";
}

void TstChamadaCli::camposCsvEJson()
{
    QFETCH(QString, mensagem);
    const PendenciaCli p{"11222333000181", "201606", "000740", "ERRO", "P", "F", "L", mensagem};
    QTEST(LinhaCsv(p), "csv");

    const QString json = LinhaJson(p);
    QVERIFY(!json.contains('\n'));
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    QCOMPARE(o.keys().size(), 8);
    QCOMPARE(o.value("mensagem").toString(), mensagem);
    QCOMPARE(o.value("codigo").toString(), QStringLiteral("000740"));
}

QTEST_GUILESS_MAIN(TstChamadaCli)
#include "tst_chamadacli.moc"
