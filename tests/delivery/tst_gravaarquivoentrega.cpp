/*
 * Writes whole delivery files with GravaArquivoEntrega from a FixturaDebitos database and checks
 * the bytes in several ways. They are compared with a golden file, the CRC32 chain is recomputed
 * with zlib, an empty declaration is checked by record types and lengths, and the receipt and
 * header are checked at fixed places. PreencheDeclaracaoCompleta fills the fixture, Grava writes
 * the file and reads it back, and Registros splits it into records without CR LF. The refusal
 * tests also require that a failed write leaves the target file and its folder exactly as they
 * were.
 */
#include "ControleEntrega.h"
#include "FixturaDebitos.h"
#include "GravaArquivoEntrega.h"
#include "Ouro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

namespace {

// The June 2016 declaration of the golden file, as an import leaves it
// (In_Importacao "1", no December flag) and holding only what some record
// carries: a month IPI debt with a credit of every sheet, a RET debt whose
// incorporation is stored as the 6 digits after the root, and a
// previous-quarter IRPJ debt with credits and two quotas, the first with
// credits of its own.
void PreencheDeclaracaoCompleta(FixturaDebitos& f)
{
    // Every row added below hangs off this declaration id.
    const qint64 id = f.declaracao.IdDeclaracao;
    // The text fields hold accented letters and an ampersand, and the write must accept them.
    // recusados puts a % into the same name, and that is refused.
    f.executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Indústria São João & Filhos Ltda', "
              "Co_Natureza_Juridica = '0000', No_Logradouro = 'Rua das Acácias', Nu_Numero = '120', "
              "No_Complemento = 'Sala 3', No_Bairro = 'Centro', No_Municipio = 'São Paulo', Co_UF_Logradouro = 'SP', "
              "Nu_CEP_UF_Logradouro = '01001000', Nu_DDD_Logradouro = '11', Nu_Telefone = '32223333', "
              "No_Email = 'contato@saojoao.com.br', In_Retificadora = 0, Nu_Retificada = '', "
              "In_Forma_Tributacao = '1', In_Qualificacao = '01', In_Balanco_Suspensao = 1, In_PJ_SCP = 0, "
              "In_Variacoes_Monetarias = '1', In_AD_Mes1 = 1, In_AD_Mes4 = 1, In_AD_Mes12 = 0, "
              "In_Regime_Apuracao_PisPasep_Cofins = '2', In_Situacao_PJ_Mes_Decla = '0', In_Opcao_MP = '1', "
              "In_Optante_SN = 0, In_PJ_Inativa = 0, In_PJ_Optante_CPRB = 1, In_Importacao = '1' "
              "WHERE Id_Declaracao = ?",
              {id});
    f.executa("UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'Maria Conceição Araújo', "
              "Nu_CPF_Representante = '52998224725', Nu_DDD_Telefone_Representante = '11', "
              "Nu_Telefone_Representante = '988887777', No_Email_Representante = 'maria@saojoao.com.br', "
              "No_Responsavel = 'José Antônio Pereira', Nu_CPF_Responsavel = '11144477735', "
              "Nu_CRC_Responsavel = '1SP123456', Co_UF_CRC_Responsavel = 'SP', Nu_DDD_Telefone_Responsavel = '11', "
              "Nu_Telefone_Responsavel = '32224444', Nu_Ramal_Responsavel = '210', "
              "No_Email_Responsavel = 'jose@contabil.com.br' WHERE Id_Declaracao = ?",
              {id});

    // Year and day are fixed in the SQL. The nineteen bound values follow the column list, with
    // In_Trimestre_Apuracao after the month and the six amounts last.
    const QString debito = QStringLiteral(
        "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, In_Ano_Apuracao, "
        "In_Mes_Apuracao, In_Dia_Apuracao, In_Trimestre_Apuracao, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, "
        "Nu_Qtd_Quotas, In_saldo_quotas, In_Debito_SCP, No_PA, Va_Debito, Va_Pagamentos_DARF, "
        "Va_Compensacao_Com_Darf, Va_Exigibilidade_Suspensa, VA_Parcelamento_Formalizado, VA_Deducao_com_darf) "
        "VALUES (?, ?, ?, ?, ?, '2016', ?, '00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Converts a decimal-comma amount such as 400,00 into the value stored in amount columns.
    const auto v = [](const char* texto) { return reais(texto).paraColuna(); };
    // %1 and %2 pick the table and its parent key, so one statement serves both debt and quota
    // payments. Each date is bound as DDMMAAAA and also inverted, year first, for example 30062016
    // and 20160630.
    const QString pagamento = QStringLiteral(
        "INSERT INTO %1 (%2, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, Da_Vencimento, Nu_Referencia, "
        "Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, PA_Invertido, DV_Invertida, In_Seq_Reg) "
        "VALUES (?, ?, '11222333000181', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    const QString compensacao = QStringLiteral(
        "INSERT INTO %1 (%2, Va_Compensado_Debito, In_Tipo_processo, Nu_Processo, In_Seq_Reg) VALUES (?, ?, ?, ?, 1)");
    // The ordering motive is fixed at 3, and fine and interest at 0.
    const QString suspensao = QStringLiteral(
        "INSERT INTO SUSPENSAO (Id_Debito, Va_Suspenso_Debito, In_Motivo_Suspensao, In_Tipo_Suspensao, "
        "In_Motivo_Suspensao_Ordem, Nu_Processo, Nu_Vara, No_Municipio, Co_UF, Co_Identificacao_Deposito, "
        "Da_Periodo_Apuracao, Nu_CNPJ, Co_Receita, Da_Vencimento, Va_Principal, Va_Multa, Va_Juros, In_Seq_Reg) "
        "VALUES (?, ?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1)");
    const QString parcelamento = QStringLiteral(
        "INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, Va_Parcelado_Debito, In_Tipo_processo) "
        "VALUES (?, ?, ?, '1')");

    // The value executa returns is taken as the new debt's id. This is IPI of 1.000,00 at
    // establishment 000262 with credits of 400, 100, 50, 200 and 10, and each credit gets a row in
    // its own table below.
    const qint64 ipi = f.executa(debito, {id, "1", "03", "066801", "M", "06", "", "000262", "", QVariant(), 0, 0,
                                          "Junho / 2016", v("1000,00"), v("400,00"), v("100,00"), v("50,00"),
                                          v("200,00"), v("10,00")})
                           .toLongLong();
    f.executa(pagamento.arg("PAGAMENTO_COM_DARF", "Id_Debito"),
              {ipi, "30062016", "0668", "25072016", "", v("400,00"), v("0"), v("0"), v("400,00"), "20160630",
               "20160725"});
    f.executa(compensacao.arg("COMPENSACAO_COM_DARF", "Id_Debito"), {ipi, v("100,00"), "2", "10880.123456/2016-11"});
    f.executa(suspensao, {ipi, v("50,00"), "03", 1, "00123456720164036100", "2A VARA FEDERAL", "São Paulo", "SP",
                          "1234567890123456", "30062016", "11222333000181", "0668", "25072016", v("50,00")});
    f.executa(parcelamento, {ipi, "10880.654321/2016-22", v("200,00")});
    f.executa("INSERT INTO DEDUCAO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, "
              "Da_Vencimento, Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, Va_Deducao_Debito, PA_Invertido, "
              "In_Seq_Reg) VALUES (?, '30062016', '11222333000181', '0668', '25072016', '', ?, 0, 0, ?, '20160630', 1)",
              {ipi, v("10,00"), v("10,00")});

    // The RET debt stores only the six digits 000199 as its incorporation and is fully covered by
    // one DARF of 500,00.
    const qint64 ret = f.executa(debito, {id, "1", "10", "409501", "M", "06", "", "", "000199", QVariant(), 0, 2,
                                          "Junho / 2016", v("500,00"), v("500,00"), v("0"), v("0"), v("0"), v("0")})
                           .toLongLong();
    f.executa(pagamento.arg("PAGAMENTO_COM_DARF", "Id_Debito"),
              {ret, "30062016", "4095", "20072016", "REF-0001", v("500,00"), v("0"), v("0"), v("500,00"), "20160630",
               "20160720"});

    // The previous-quarter IRPJ is type 2, quarterly, month 03, quarter 01, with two quotas and
    // the quota-balance flag set.
    const qint64 irpj = f.executa(debito, {id, "2", "01", "022001", "T", "03", "01", "", "", 2, 1, 0,
                                           "1º Trimestre / 2016", v("3000,00"), v("300,00"), v("200,00"),
                                           v("100,00"), v("150,00"), v("0")})
                            .toLongLong();
    f.executa(pagamento.arg("PAGAMENTO_COM_DARF", "Id_Debito"),
              {irpj, "31032016", "2220", "29042016", "", v("300,00"), v("0"), v("0"), v("300,00"), "20160331",
               "20160429"});
    f.executa(compensacao.arg("COMPENSACAO_COM_DARF", "Id_Debito"),
              {irpj, v("200,00"), "1", "10880.999999/2015-33"});
    // This suspension leaves the court, deposit and DARF fields empty and its principal at 0.
    f.executa(suspensao, {irpj, v("100,00"), "07", 0, "00999888720154036100", "", "", "", "", "", "", "", "",
                          v("0")});
    f.executa(parcelamento, {irpj, "10880.777777/2016-44", v("150,00")});
    const QString quota = QStringLiteral(
        "INSERT INTO QUOTA (Id_Debito, In_Grupo_Tributo, Co_Receita, In_Periodicidade, In_Ano_Apuracao, "
        "In_Mes_Apuracao, In_Dia_Apuracao, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Nu_Quota, "
        "Va_Pagamentos_DARF, Va_Compensacao_Com_Darf) VALUES (?, '01', '022001', 'T', '2016', '03', '00', '', '', ?, "
        "?, ?)");
    // The first quota gets 400,00 paid and 100,00 offset, each backed by a row below. The second
    // quota has no credits.
    const qint64 primeira = f.executa(quota, {irpj, "1", v("400,00"), v("100,00")}).toLongLong();
    f.executa(quota, {irpj, "2", v("0"), v("0")});
    f.executa(pagamento.arg("QUOTA_PAGAMENTO_COM_DARF", "Id_Quota"),
              {primeira, "31032016", "2220", "29042016", "", v("400,00"), v("0"), v("0"), v("400,00"), "20160331",
               "20160429"});
    f.executa(compensacao.arg("QUOTA_COMPENSACAO_COM_DARF", "Id_Quota"),
              {primeira, v("100,00"), "2", "123456789012061613021234"});
    // Called after the direct SQL writes, as the other tests also do after changing rows.
    f.recarrega();
}

// Holds the outcome of one write and the bytes found at the path afterwards.
struct Escrita {
    ResultadoArquivoEntrega resultado;
    QByteArray bytes;
};

Escrita Grava(FixturaDebitos& f, const QString& caminho)
{
    ProgressoNulo progresso;
    // The write reports its progress to an object that does nothing with it.
    Escrita e{GravaArquivoEntrega(f.banco(), f.declaracao.IdDeclaracao, caminho, progresso), {}};
    QFile arquivo(caminho);
    // When no file exists at the path, bytes stays empty.
    if (arquivo.open(QIODevice::ReadOnly))
        e.bytes = arquivo.readAll();
    return e;
}

QList<QByteArray> Registros(const QByteArray& arquivo)
{
    // Splitting on LF leaves an empty last item after the final CR LF, and that item is dropped.
    // Each record then loses its CR, so all lengths below exclude the line end.
    QList<QByteArray> linhas = arquivo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

QByteArray Digitos10(uLong valor)
{
    // A CRC32 has at most ten decimal digits, so padding with zeros to 10 never cuts anything. For
    // example, 12345 becomes 0000012345.
    return QByteArray::number(quint64(valor)).rightJustified(10, '0');
}

QString Explica(const ResultadoArquivoEntrega& r)
{
    // Joins all three error sources into one string for failure messages.
    return r.mensagem + r.erroBanco.text() + r.erroArquivo;
}

QStringList ConteudoPasta(const QString& pasta)
{
    // Hidden and system entries are listed too, so any file left behind shows up.
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TstGravaArquivoEntrega : public QObject {
    Q_OBJECT

private slots:
    void ouro()
    {
        // The filled declaration is compared byte for byte with the stored golden file, and
        // diferenca receives the description of any mismatch.
        FixturaDebitos f;
        PreencheDeclaracaoCompleta(f);
        QTemporaryDir pasta;
        const Escrita e = Grava(f, pasta.filePath("completa.dec"));
        QVERIFY2(e.resultado.gravado, qPrintable(Explica(e.resultado)));
        QString diferenca;
        QVERIFY2(ConfereOuro(e.bytes, QStringLiteral("delivery/ouro/declaracao-completa.dec"), &diferenca),
                 qPrintable(diferenca));
    }

    // Recomputed with zlib alone: each record's own checksum, the running
    // value from R01 through the trailer sealed in the header, the header's
    // own seal, and the receipt section continuing the chain up to R9.
    void cadeiaConferidaComZlib()
    {
        FixturaDebitos f;
        PreencheDeclaracaoCompleta(f);
        QTemporaryDir pasta;
        const Escrita e = Grava(f, pasta.filePath("completa.dec"));
        QVERIFY2(e.resultado.gravado, qPrintable(Explica(e.resultado)));
        const QList<QByteArray> registros = Registros(e.bytes);
        const QByteArray header = registros.first();
        // The header is record 0 and stays out of the loop, which starts at 1. Its 374 places
        // exclude CR LF.
        QCOMPARE(header.size(), 374);
        uLong corrente = 0;
        qsizetype i = 1;
        for (; i < registros.size(); ++i) {
            const QByteArray& r = registros[i];
            // Each record's last ten places must be the CRC32 of everything before them in that
            // same record, started from 0.
            const QByteArray corpo = r.chopped(10);
            QCOMPARE(r.right(10), Digitos10(crc32(0, reinterpret_cast<const Bytef*>(corpo.data()), corpo.size())));
            // R9 holds, at places 123 to 132, the running value of all records before it, without
            // the header.
            if (r.startsWith("R9"))
                QCOMPARE(r.mid(122, 10), Digitos10(corrente));
            // The running value chains over whole records, including their own checksums but not
            // their line ends.
            corrente = crc32(corrente, reinterpret_cast<const Bytef*>(r.data()), r.size());
            // After T9 the running value must equal header places 102 to 111. The loop then goes
            // on through the receipt section.
            if (r.startsWith("T9"))
                QCOMPARE(header.mid(101, 10), Digitos10(corrente));
        }
        // The header's seal covers the first eight digits of the fixture's CNPJ, SufixoHeader, and
        // the header's own first 364 places, that is, all but its last ten.
        const QByteArray selado = QByteArray("11222333") + SufixoHeader + header.left(364);
        QCOMPARE(header.right(10), Digitos10(crc32(0, reinterpret_cast<const Bytef*>(selado.data()), selado.size())));
        // The chain ends at R9, which must be the file's last record.
        QVERIFY(registros.last().startsWith("R9"));
    }

    void semDebitos()
    {
        // The bare fixture has no debts.
        FixturaDebitos f;
        QTemporaryDir pasta;
        const Escrita e = Grava(f, pasta.filePath("vazia.dec"));
        QVERIFY2(e.resultado.gravado, qPrintable(Explica(e.resultado)));
        // The file must end with CR LF, which Registros then strips.
        QVERIFY(e.bytes.endsWith("\r\n"));
        const QList<QByteArray> registros = Registros(e.bytes);
        QStringList tipos;
        for (const QByteArray& r : registros)
            tipos << QString::fromLatin1(r.left(6));
        // The expected six-character prefixes are the header, the three declaration sheets, the
        // trailer, a second TAVOM record, three receipt records and R9.
        QCOMPARE(tipos, QStringList({"TAVOM ", "R01112", "R02112", "R03112", "T91122", "TAVOM ", "REC001", "REC002",
                                     "REC003", "R9    "}));
        QCOMPARE(registros[4].mid(31, 5), QByteArray("00005"));
        // R01 starts at byte 376, after the 374-place header and its CR LF.
        QCOMPARE(e.bytes.indexOf("R01"), 376);
        // The lengths exclude CR LF. Where the dictionary registers a length, the length here is
        // that value less 2, for example 86 for R01's 88.
        const QList<int> tamanhos{374, 86, 475, 613, 102, 220, 562, 72, 158, 142};
        for (qsizetype i = 0; i < registros.size(); ++i)
            QCOMPARE(registros[i].size(), tamanhos[i]);
    }

    // The running value starts at 0 for every file, and a file written over
    // an earlier one replaces it whole.
    void duasVezesIguais()
    {
        FixturaDebitos f;
        PreencheDeclaracaoCompleta(f);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("completa.dec");
        // Writing twice to one path must give identical bytes, so nothing may carry over from one
        // write to the next.
        const Escrita primeira = Grava(f, caminho);
        const Escrita segunda = Grava(f, caminho);
        QVERIFY2(primeira.resultado.gravado && segunda.resultado.gravado, qPrintable(Explica(segunda.resultado)));
        QCOMPARE(segunda.bytes, primeira.bytes);
        // Only the target file may remain, with no temporary or backup file beside it.
        QCOMPARE(ConteudoPasta(pasta.path()), QStringList{"completa.dec"});
    }

    // A record that cannot be written leaves the earlier file as it was and
    // no temporary file, and its message names record and field.
    void recusados_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("mensagem");
        // The % in the name is refused. The message must name sheet 02, record R02, and field 06
        // with its description.
        QTest::newRow("caractere inválido no nome")
            << "UPDATE DECLARACAO SET No_Nome_Empresarial = 'Comércio 100% Ltda'"
            << QStringList{"Registro referente a ficha < 02 > contem algum caracter inválido.", "R02",
                           "06 (Nome empresarial)"};
        // This changes every quota compensation, and the # in the process is refused in sheet 32,
        // field 17.
        QTest::newRow("caractere inválido no processo de uma quota")
            << "UPDATE QUOTA_COMPENSACAO_COM_DARF SET Nu_Processo = '12345#67'"
            << QStringList{"ficha < 32 >", "R32", "17 ("};
        // The amount must be refused rather than cut down to 14 places.
        QTest::newRow("valor largo demais, nunca cortado")
            << "UPDATE DEBITO SET Va_Debito = 20000000000000000 WHERE In_Grupo_Tributo = '03'"
            << QStringList{"Registro R10, campo 15 (Valor do débito)", "não cabe em 14 posições"};
        // Every payment's due date becomes 25/07/16 instead of the eight digits used elsewhere,
        // and field 18 of R11 is refused.
        QTest::newRow("data inválida num pagamento")
            << "UPDATE PAGAMENTO_COM_DARF SET Da_Vencimento = '25/07/16'" << QStringList{"Registro R11, campo 18"};
    }
    void recusados()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, mensagem);
        FixturaDebitos f;
        PreencheDeclaracaoCompleta(f);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("completa.dec");
        // A good file is written to the path first, so the refused write can be compared with it.
        const Escrita boa = Grava(f, caminho);
        QVERIFY(boa.resultado.gravado);

        // Three of the four statements have no WHERE and change every row of their table.
        f.executa(sql);
        f.recarrega();
        const Escrita recusada = Grava(f, caminho);
        QVERIFY(!recusada.resultado.gravado);
        for (const QString& parte : mensagem)
            QVERIFY2(recusada.resultado.mensagem.contains(parte), qPrintable(recusada.resultado.mensagem));
        // The earlier file keeps its bytes.
        QCOMPARE(recusada.bytes, boa.bytes);
        QCOMPARE(ConteudoPasta(pasta.path()), QStringList{"completa.dec"});

        const QString outro = pasta.filePath("outra.dec");
        // A refused write to a new path must create nothing there.
        QVERIFY(!Grava(f, outro).resultado.gravado);
        QVERIFY(!QFile::exists(outro));
        QCOMPARE(ConteudoPasta(pasta.path()), QStringList{"completa.dec"});
    }

    // IPI of 1.000,00 with a DARF of 400,00 in REC001's group 03; a
    // previous-quarter debt's deduction does not lower REC002's balance,
    // its quotas' credits do. An instalment row without a process writes
    // no R15.
    void valoresDoRecibo()
    {
        FixturaDebitos f;
        const auto v = [](const char* texto) { return reais(texto).paraColuna(); };
        // f.debito returns the new debt's id, which is then used to attach credits by direct SQL.
        const qint64 ipi = f.debito({"03", "066801", "M", reais("1000,00")});
        f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ? WHERE Id_Debito = ?", {v("400,00"), ipi});
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, Co_Receita, "
                  "Da_Vencimento, Va_Principal, Va_Pago_Debito) VALUES (?, '30062016', '11222333000181', '0668', "
                  "'25072016', ?, ?)",
                  {ipi, v("400,00"), v("400,00")});
        // An instalment row with an empty process and a zero amount.
        f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, Va_Parcelado_Debito) "
                  "VALUES (?, '', 0)",
                  {ipi});
        const qint64 irpj = f.debito({"01", "022001", "T", reais("3000,00"), "2", "03"});
        f.executa("UPDATE DEBITO SET VA_Deducao_com_darf = ?, Va_Pagamentos_DARF = ? WHERE Id_Debito = ?",
                  {v("500,00"), v("1000,00"), irpj});
        f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota, Va_Pagamentos_DARF) VALUES (?, '1', ?)",
                  {irpj, v("600,00")});

        QTemporaryDir pasta;
        const Escrita e = Grava(f, pasta.filePath("recibo.dec"));
        QVERIFY2(e.resultado.gravado, qPrintable(Explica(e.resultado)));
        const QList<QByteArray> registros = Registros(e.bytes);
        QByteArray rec001, rec002;
        for (const QByteArray& r : registros) {
            // No record may start with R15.
            QVERIFY(!r.startsWith("R15"));
            if (r.startsWith("REC001"))
                rec001 = r;
            if (r.startsWith("REC002"))
                rec002 = r;
        }
        // After its 6-character type, REC001 has 42-place groups of three 14-digit amounts. The
        // third group holds 1000,00, then 600,00 (1000 less the 400 DARF), then 0.
        QCOMPARE(rec001.mid(6 + 2 * 42, 42), QByteArray("00000000100000" "00000000060000" "00000000000000"));
        // REC002 holds 3000,00, then 1400,00, which is 3000 less the 1000 DARF and the quota's
        // 600. The 500 deduction is not taken off, and the last two amounts are 0.
        QCOMPARE(rec002.mid(6, 56), QByteArray("00000000300000" "00000000140000" "00000000000000" "00000000000000"));
    }

    // Positions 200 to 255: zeros in a month that closes no quarter.
    void resumoDoHeader_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QByteArray>("resumo");
        // The summary is 56 places, four 14-digit amounts.
        const QByteArray zeros(56, '0');
        const QByteArray junho = QByteArray("00000000200000" "00000000000000" "00000000300000" "00000000000000");
        // In June the month debt of 2000,00 and the quarter debt of 3000,00 fill the first and
        // third amounts.
        QTest::newRow("junho") << "201606" << "0" << junho;
        QTest::newRow("maio") << "201605" << "0" << zeros;
        // A special situation fills the summary in May just as in June.
        QTest::newRow("maio com situação especial") << "201605" << "1" << junho;
    }
    void resumoDoHeader()
    {
        QFETCH(QString, mofg);
        QFETCH(QString, situacao);
        FixturaDebitos f;
        // With situation 0 the event date stays at zeros. Otherwise it is the 10th of the
        // declaration's month, for example 20160510.
        f.executa("UPDATE DECLARACAO SET In_mofg = ?, In_Situacao_Especial = ?, Da_Evento = ?",
                  {mofg, situacao, situacao == "0" ? "00000000" : mofg + "10"});
        f.recarrega();
        // The month debt falls in the declaration's own month and has the saldoQuotas flag set.
        DebitoTeste mes("01", "023701", "M", reais("2000,00"), "1", mofg.right(2));
        mes.saldoQuotas = true;
        f.debito(mes);
        // A previous-quarter IRPJ of 3000,00, type 2, month 03.
        f.debito({"01", "022001", "T", reais("3000,00"), "2", "03"});

        QTemporaryDir pasta;
        const Escrita e = Grava(f, pasta.filePath("resumo.dec"));
        QVERIFY2(e.resultado.gravado, qPrintable(Explica(e.resultado)));
        QTEST(e.bytes.mid(199, 56), "resumo");
    }
};

QTEST_GUILESS_MAIN(TstGravaArquivoEntrega)
#include "tst_gravaarquivoentrega.moc"
