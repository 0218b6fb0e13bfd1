/*
 * Imports whole files that are each spoiled in one way and checks that the import refuses them.
 * Each data row carries a Defeito that edits a fresh ArquivoTeste, the fixture that otherwise
 * passes every check. defeito() saves that fixture in the test database's folder, runs LerDisquete
 * on it and reads the ERRO rows in insertion order as "sequence:record:field:code". Those rows
 * must match the expected list exactly, and the first row's text must contain the expected
 * fragment. Every other table must hold the same content after the run as before it.
 */
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "LerDisquete.h"
#include "MotorRecusa.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <functional>

// Each case spoils the fixture in one way; the whole file is imported and must
// store nothing and list exactly the faulty fields of the failing record.
using Defeito = std::function<void(ArquivoTeste&)>;
// Registers the std::function type with Qt's meta-type system so that a QTest data column can
// carry it.
Q_DECLARE_METATYPE(Defeito)

namespace {

// Every table but the two that keep the last run's errors and keys.
QStringList TodasAsTabelas(const QSqlDatabase& banco)
{
    // Starts from every table the database lists; the removal below keeps the before/after
    // comparison in defeito() away from the tables that the failing import writes into.
    QStringList t = banco.tables();
    // The work tables of the findings and keys; the server names them in lower case.
    t.removeIf([](const QString& n) {
        return n.compare(QLatin1String("ERRO"), Qt::CaseInsensitive) == 0
            || n.compare(QLatin1String("CHAVES_TXT"), Qt::CaseInsensitive) == 0;
    });
    return t;
}

// The declaration moved to another month, its month debts with it.
void MudaMes(ArquivoTeste& a, const QString& mes, const QString& periodo)
{
    // Position 18 comes after the three-character type and the 14-digit CNPJ and holds the
    // declaration's AAAAMM. It is set in every record from the R01 up to the line before T9, so
    // they all move together.
    a.trocaEmTodas(18, QStringLiteral("2016") + mes);
    // The R01 period at position 33 is the start DDMM followed by the end DDMM, for example
    // 01053105 for 1 to 31 May.
    a.troca(a.indice(QStringLiteral("R01")), 33, periodo);
    // Every record whose type starts with R1 also gets its assessment year and month (positions 42
    // to 47) set to the new month, which keeps the month's debts and credits in step. R2x and R3x
    // records keep theirs.
    for (int i = 0; i < a.linhas.size(); ++i)
        if (a.linhas[i].startsWith(QLatin1String("R1")))
            a.troca(i, 42, QStringLiteral("2016") + mes);
}

// Characters from posicao on in the first record of tipo.
Defeito Troca(const char* tipo, int posicao, const char* texto)
{
    // Captures the pointers by value; they point at string literals, so the lambda can still be
    // called after the data function has returned.
    return [=](ArquivoTeste& a) { a.troca(a.indice(QLatin1String(tipo)), posicao, QLatin1String(texto)); };
}

// The quarterly IRPJ debt of the previous-quarter sheet, as a debt of the month in its quarter.
QString DebitoTrimestral(const ArquivoTeste& a, const QString& trimestre)
{
    // Takes the first R20 line and swaps only its three-character type for R10, keeping the
    // identification and the key.
    QString l = QStringLiteral("R10") + a.linhas[a.indice(QStringLiteral("R20"))].mid(3);
    // Index 45 is position 46, the assessment month, which holds the quarter number for a
    // quarterly debt. replace edits l in place, and the returned reference is copied out.
    return l.replace(45, 2, trimestre);
}

} // namespace

class TstArquivosDefeituosos : public QObject {
    Q_OBJECT

private slots:
    void defeito_data()
    {
        QTest::addColumn<Defeito>("defeito");
        QTest::addColumn<QStringList>("erros"); // "sequence:record:field:code"
        QTest::addColumn<QString>("mensagem"); // part of the first row's text

        QTest::newRow("letra no valor") << Troca("R11", 164, "0000000004000A") << QStringList{"000006:R11:23:900020"}
                                        << "";
        // Two faults in one record give two findings, expected in field order: 16 before 22.
        QTest::newRow("dois campos da suspensão") << Defeito([](ArquivoTeste& a) {
            const int i = a.indice(QStringLiteral("R14"));
            a.troca(i, 85, QStringLiteral("05"));
            a.troca(i, 178, QStringLiteral("XX"));
        }) << QStringList{"000008:R14:16:900905", "000008:R14:22:900020"} << "";
        QTest::newRow("débito zero") << Troca("R10", 71, "00000000000000") << QStringList{"000005:R10:15:900910"}
                                     << "";
        QTest::newRow("tipo de parcelamento") << Troca("R15", 108, "2") << QStringList{"000009:R15:17:900706"} << "";
        QTest::newRow("DARF de outra raiz")
            << Troca("R21", 79, "11444777000161") << QStringList{"000013:R21:16:900625"} << "";
        QTest::newRow("pago maior que o DARF")
            << Troca("R11", 164, "00000000040001") << QStringList{"000006:R11:23:900670"} << "";
        QTest::newRow("quota paga a mais")
            << Troca("R31", 164, "00000000040001") << QStringList{"000018:R31:23:900820"} << "";
        // Inserts a second debt and deduction pair after the first R15. The first line is a copy
        // of the R10 moved to group 09 and revenue 874101 at index 32 (position 33). The second is
        // an R16 made from the R11's body under the same key, with the four characters at position
        // 93 set to 0668. Both inserts shift the later lines, so the R16 lands at sequence 000011.
        QTest::newRow("dedução com outra receita") << Defeito([](ArquivoTeste& a) {
            const int r15 = a.indice(QStringLiteral("R15"));
            QString debito = a.linhas[a.indice(QStringLiteral("R10"))];
            QString deducao = QStringLiteral("R16") + a.linhas[a.indice(QStringLiteral("R11"))].mid(3);
            debito.replace(32, 8, QStringLiteral("09874101"));
            deducao.replace(32, 8, QStringLiteral("09874101"));
            deducao.replace(92, 4, QStringLiteral("0668"));
            a.linhas.insert(r15 + 1, debito);
            a.linhas.insert(r15 + 2, deducao);
        }) << QStringList{"000011:R16:17:901095"} << "";
        QTest::newRow("suspensão sem depósito com identificação") << Defeito([](ArquivoTeste& a) {
            const int i = a.indice(QStringLiteral("R14"));
            a.troca(i, 87, QStringLiteral("0"));
            a.troca(i, 200, QString(34, ' ') + QString(42, '0'));
        }) << QStringList{"000008:R14:23:900775"} << "";
        QTest::newRow("depósito com receita de outro motivo")
            << Troca("R14", 222, "0668") << QStringList{"000008:R14:26:900765"} << "";
        QTest::newRow("processo de parcelamento curto")
            << Troca("R15", 71, "1234567890123459       ") << QStringList{"000009:R15:15:900753"} << "";
        QTest::newRow("DComp com número de processo")
            << Troca("R12", 85, "3") << QStringList{"000007:R12:17:901130"} << "";
        QTest::newRow("balanço de redução no IPI") << Troca("R10", 85, "1") << QStringList{"000005:R10:16:900500"}
                                                   << "";
        // Turns the whole file into a special-situation declaration ending on 15 June 2016.
        // Situation 1 and event 20160615 go to position 24 of every record, the R01 period end at
        // position 37 becomes 1506, and the header gets 01 at 113 and 15062016 at 148. Only then
        // does the R10 flag at position 86 raise 900530.
        QTest::newRow("quotas em situação especial") << Defeito([](ArquivoTeste& a) {
            a.troca(0, 113, QStringLiteral("01"));
            a.troca(0, 148, QStringLiteral("15062016"));
            a.trocaEmTodas(24, QStringLiteral("120160615"));
            a.troca(a.indice(QStringLiteral("R01")), 37, QStringLiteral("1506"));
            a.troca(a.indice(QStringLiteral("R10")), 86, QStringLiteral("1"));
        }) << QStringList{"000005:R10:17:900530"} << "";
        QTest::newRow("SCP diferente da receita") << Troca("R10", 89, "2") << QStringList{"000005:R10:19:900535"}
                                                  << "";
        QTest::newRow("três quotas abaixo de 3000") << Defeito([](ArquivoTeste& a) {
            // Sets the quota count at position 70 to 3, followed by the 14-digit amount starting
            // at position 71.
            a.troca(a.indice(QStringLiteral("R20")), 70, QStringLiteral("300000000250000"));
        }) << QStringList{"000012:R20:14:901170"} << "";
        QTest::newRow("identificação de outra declaração")
            << Troca("R11", 4, "11444777000161201605") << QStringList{"000006:R11:2:900230", "000006:R11:3:900240"}
            << "";
        // Rewrites the whole key from position 33: group 14, revenue 066801, monthly, 2016-06, day
        // 00 and establishment 000000. With the establishment zeroed, only fields 6 and 7 are
        // listed.
        QTest::newRow("grupo 14") << Troca("R10", 33, "14066801M20160600000000")
                                  << QStringList{"000005:R10:6:900250", "000005:R10:7:900290"} << "";
        QTest::newRow("trimestral em maio") << Defeito([](ArquivoTeste& a) {
            MudaMes(a, QStringLiteral("05"), QStringLiteral("01053105"));
            // With the file moved to May, the first R10 becomes the quarterly R20 debt placed in
            // quarter 02.
            a.linhas[a.indice(QStringLiteral("R10"))] = DebitoTrimestral(a, QStringLiteral("02"));
        }) << QStringList{"000005:R10:9:900440"} << "";
        QTest::newRow("5ª semana de junho") << Troca("R10", 33, "04292701S2016060500000000000000000000")
                                            << QStringList{"000005:R10:11:900400"} << "1ª semana de Julho";
        QTest::newRow("RET sem incorporação com CNPJ")
            << Defeito([](ArquivoTeste& a) {
                   const QRegularExpression debito(QStringLiteral("R10.*"));
                   // QStringList::indexOf with a regular expression needs an exact match, hence
                   // the trailing .*. Searching from the line after the first R10 finds the second
                   // R10, whose revenue at position 35 becomes 106802.
                   a.troca(a.linhas.indexOf(debito, a.indice(QStringLiteral("R10")) + 1), 35, QStringLiteral("106802"));
               })
            << QStringList{"000010:R10:13:900475"} << "1068-02";
        QTest::newRow("trimestre anterior em março") << Defeito([](ArquivoTeste& a) {
            // Moving the file to March puts the previous quarter's R20 out of place, so its fields
            // 9 and 10 are reported.
            MudaMes(a, QStringLiteral("03"), QStringLiteral("01033103"));
        }) << QStringList{"000012:R20:9:900700", "000012:R20:10:900830"} << "";
        QTest::newRow("crédito de outro grupo") << Troca("R11", 33, "02") << QStringList{"000006:R11:6:900540"} << "";
        QTest::newRow("crédito com quota") << Troca("R11", 70, "1") << QStringList{"000006:R11:14:900720"} << "";
        QTest::newRow("pagamento de outra quota")
            << Troca("R31", 70, "2") << QStringList{"000018:R31:14:901180"} << "";
    }

    void defeito()
    {
        QFETCH(Defeito, defeito);
        QFETCH(QStringList, erros);
        QFETCH(QString, mensagem);
        // A fresh fixture for each row, since every Defeito edits it in place.
        ArquivoTeste a;
        defeito(a);

        BancoTeste bt;
        EstadoTela tela;
        ApresentadorTeste apresentador;
        Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
        ObservadorImportacao observador;
        const QStringList tabelas = TodasAsTabelas(bt.banco());
        // The snapshot is taken before the import, so the final comparison shows that the refused
        // file stored nothing.
        const QStringList antes = ConteudoTabelas(bt.banco(), tabelas);

        // grava writes the default file name into the test folder and returns that name, which is
        // what LerDisquete receives.
        QVERIFY(!LerDisquete(bt.banco(), bt.pasta(), a.grava(bt.pasta()), mensagens, observador).concluida);

        // Rows are read in rowid order, which is their insertion order, so the expected lists
        // follow the order in which the import reported them.
        QSqlQuery q(QStringLiteral("SELECT Co_Sequencia, No_Pasta, Nu_Ficha, Nu_Mensagem, No_Mensagem FROM ERRO "
                                   "ORDER BY rowid"),
                    bt.banco());
        QStringList linhas;
        QString primeiroTexto;
        while (q.next()) {
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()}
                          .join(':');
            // isNull holds only until the first row has been read, so only that row's text is
            // kept.
            if (primeiroTexto.isNull())
                primeiroTexto = q.value(4).toString();
        }
        QCOMPARE(linhas, erros);
        // The text is printed on failure. An empty expected fragment is contained in any text, so
        // those rows check only the findings.
        QVERIFY2(primeiroTexto.contains(mensagem), qPrintable(primeiroTexto));
        QCOMPARE(ConteudoTabelas(bt.banco(), tabelas), antes);
    }
};

QTEST_GUILESS_MAIN(TstArquivosDefeituosos)
#include "tst_arquivosdefeituosos.moc"
