#include "FichaDarf.h"
#include "FichaDebito.h"
#include "FixturaDebitos.h"
#include "Motor.h"
#include "ImportaPlanilha.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Spreadsheet lines checked as the sheets check them, all or nothing per
// file, and stored as the sheets store the same input.
class TstImportaPlanilha : public QObject {
    Q_OBJECT

    static constexpr const char* CabecalhoDebitos = "cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\n";
    // Payment lines repeat the debt's key columns (cnpj, mes, codigo_debito, periodo_debito,
    // estabelecimento) to tie each DARF to a debt that is already stored.
    static constexpr const char* CabecalhoPagamentos =
        "cnpj;mes;codigo_debito;periodo_debito;estabelecimento;periodo_apuracao;cnpj_darf;codigo_darf;vencimento;"
        "referencia;principal;multa;juros;valor_pago\n";

    // Runs the full import on the parsed bytes with a ProgressoNulo as the progress argument; with
    // grava false the result is a preview.
    static ResultadoPlanilha importa(FixturaDebitos& f, const QByteArray& bytes, bool grava = true)
    {
        ProgressoNulo progresso;
        return ImportaPlanilha(f.banco(), LePlanilha(bytes), grava, progresso);
    }

    // A table's rows without the keys the database assigns.
    static QList<QVariantMap> linhas(FixturaDebitos& f, const QString& tabela, const QStringList& fora)
    {
        QList<QVariantMap> r;
        QSqlQuery q(f.banco());
        // Values are read back as strings, so two rows compare equal when their text matches,
        // whatever the column types.
        q.exec(QStringLiteral("SELECT * FROM %1").arg(tabela));
        // The server also numbers the rows, and names columns in lower case.
        const QString numero = MotorDe(f.banco()).colunaLinha(f.banco(), tabela);
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString nome = q.record().fieldName(i);
                // Columns listed in fora and the engine's row-number column are dropped, both
                // matched without regard to case.
                if (!fora.contains(nome, Qt::CaseInsensitive) && nome.compare(numero, Qt::CaseInsensitive) != 0)
                    m.insert(nome, q.value(i).toString());
            }
            r << m;
        }
        return r;
    }

    // Renders an error through the fixture's message catalogue, so an error that carries only a
    // code can still be checked as text.
    static QString texto(FixturaDebitos& f, const ErroPlanilha& e) { return TextoErroPlanilha(f.mensagens, e); }

    // A two-line debts file: both lines stored when mensagem is empty, else
    // nothing stored and the second line refused at the column with it.
    static void confereSegundaLinha(FixturaDebitos& f, const ResultadoPlanilha& r, const QString& coluna,
                                    const QString& mensagem)
    {
        QStringList textos;
        for (const ErroPlanilha& e : r.erros)
            textos << QString::number(e.linha) + ';' + e.coluna + ';' + texto(f, e);
        if (mensagem.isEmpty()) {
            QVERIFY2(r.gravado, qPrintable(textos.join('|')));
            QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 2);
            return;
        }
        QVERIFY2(r.erros.size() == 1, qPrintable(textos.join('|')));
        QCOMPARE(r.erros.first().linha, 3);
        QCOMPARE(r.erros.first().coluna, coluna);
        QCOMPARE(r.erros.first().aviso.codigo, mensagem);
        // One refused line leaves DEBITO empty even though the first line alone was valid.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
    }

private slots:
    // One bad line per family of rule: its line, column and message, and
    // nothing stored from the file.
    void linhaRecusadaNaoGravaNada_data()
    {
        QTest::addColumn<QByteArray>("antes");  // debts file imported first
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mensagem");  // catalogue code, or the start of a literal text

        const QByteArray boa = "11222333000181;201606;2172-01;Junho / 2016;;;1.000,00\n";
        const QByteArray d = QByteArray(CabecalhoDebitos) + boa;
        // This valid payment pays debt 2172-01 of June 2016, which the payment rows store first
        // through antes; its debt code has no dash and its DARF CNPJ is punctuated.
        const QByteArray p = QByteArray(CabecalhoPagamentos) +
            "11222333000181;201606;217201;Junho / 2016;;30/06/2016;11.222.333/0001-81;2172;25/07/2016;;300,00;;;250,00\n";
        QTest::newRow("declaração inexistente")
            << QByteArray() << d + "11222333000262;201606;2172-01;Junho / 2016;;;5,00\n" << "cnpj"
            << "Declaração inexistente";
        QTest::newRow("código fora das fichas")
            << QByteArray() << d + "11222333000181;201606;9999-99;Junho / 2016;;;5,00\n" << "codigo"
            << "Código de receita inexistente";
        // A July period under 6912-01 in a file for month 201606 is refused with 001230.
        QTest::newRow("período que a periodicidade não oferece")
            << QByteArray() << d + "11222333000181;201606;6912-01;Julho / 2016;;;5,00\n" << "periodo" << "001230";
        // 2372-01 for the second quarter followed by 2110-01 in the same declaration is refused as
        // incompatible with the line before.
        QTest::newRow("código incompatível com o da linha anterior")
            << QByteArray()
            << QByteArray(CabecalhoDebitos) + "11222333000181;201606;2372-01;2º Trimestre / 2016;;;5,00\n"
                   "11222333000181;201606;2110-01;2;;;5,00\n"
            << "codigo" << "001215";
        // Repeating the valid line makes the second line a duplicate of the first within one file.
        QTest::newRow("duplicado no próprio arquivo") << QByteArray() << d + boa << "codigo" << "001270";
        QTest::newRow("estabelecimento inválido")
            << QByteArray() << d + "11222333000181;201606;0668-01;Junho / 2016;0002-00;;5,00\n" << "estabelecimento"
            << "001280";
        QTest::newRow("incorporação que o código não pede")
            << QByteArray() << d + "11222333000181;201606;6912-01;Junho / 2016;;11222333000262;5,00\n"
            << "incorporacao" << "O código de receita não pede";
        // A line shorter than the header is refused as a whole, so the error names no column.
        QTest::newRow("colunas a menos que o cabeçalho")
            << QByteArray() << d + "11222333000181;201606;6912-01\n" << "" << "A linha tem 3 colunas";
        QTest::newRow("valor negativo")
            << QByteArray() << d + "11222333000181;201606;6912-01;Junho / 2016;;;-5,00\n" << "valor"
            << "Valor inválido";
        // The debts file d is imported first, and this payment names 6912-01, which d never
        // stored.
        QTest::newRow("pagamento sem débito")
            << d << p + "11222333000181;201606;6912-01;Junho / 2016;;30/06/2016;11222333000181;6912;25/07/2016;;1,00;;;1,00\n"
            << "codigo_debito" << "Débito inexistente";
        QTest::newRow("data de apuração inexistente")
            << d << p + "11222333000181;201606;217201;Junho / 2016;;31/02/2016;11222333000181;2172;25/07/2016;;1,00;;;1,00\n"
            << "periodo_apuracao" << "000040";
        QTest::newRow("CNPJ do DARF inválido")
            << d << p + "11222333000181;201606;217201;Junho / 2016;;30/06/2016;11222333000182;2172;25/07/2016;;1,00;;;1,00\n"
            << "cnpj_darf" << "000020";
        QTest::newRow("código de depósito judicial")
            << d << p + "11222333000181;201606;217201;Junho / 2016;;30/06/2016;11222333000181;7498;25/07/2016;;1,00;;;1,00\n"
            << "codigo_darf" << "001605";
        // Paying 2,00 on a DARF with a principal of 1,00 and no fine or interest is refused at
        // valor_pago.
        QTest::newRow("pago acima do DARF")
            << d << p + "11222333000181;201606;217201;Junho / 2016;;30/06/2016;11222333000181;2172;25/07/2016;;1,00;;;2,00\n"
            << "valor_pago" << "001630";
    }

    void linhaRecusadaNaoGravaNada()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, coluna);
        QFETCH(QString, mensagem);

        FixturaDebitos f;
        // Payment rows need their debt stored, so the debts file must import cleanly before the
        // file under test runs.
        if (!antes.isEmpty())
            QVERIFY(importa(f, antes).gravado);
        const QList<QVariantMap> debitos = linhas(f, "DEBITO", {});
        // Snapshots taken after antes; the comparisons at the end show that the refused file
        // added, changed and removed nothing.
        const QList<QVariantMap> pagamentos = linhas(f, "PAGAMENTO_COM_DARF", {});

        const ResultadoPlanilha r = importa(f, arquivo);
        QVERIFY(!r.gravado);
        QStringList textos;
        for (const ErroPlanilha& e : r.erros)
            textos << QString::number(e.linha) + ';' + e.coluna + ';' + texto(f, e);
        QVERIFY2(r.erros.size() == 1, qPrintable(textos.join('|')));
        const ErroPlanilha& e = r.erros.first();
        QCOMPARE(e.linha, 3);
        QCOMPARE(e.coluna, coluna);
        // A message that starts with a digit is a catalogue code and is compared exactly; any
        // other message is the start of the rendered text.
        if (mensagem.at(0).isDigit())
            QCOMPARE(e.aviso.codigo, mensagem);
        else
            QVERIFY2(texto(f, e).startsWith(mensagem), qPrintable(texto(f, e)));
        // Errors checked by code must still render to a non-empty text.
        QVERIFY(!texto(f, e).isEmpty());
        QCOMPARE(linhas(f, "DEBITO", {}), debitos);
        QCOMPARE(linhas(f, "PAGAMENTO_COM_DARF", {}), pagamentos);
    }

    // The file's earlier lines are checked against as stored debts of their
    // own declaration and establishment.
    void conferidaComAsLinhasAnteriores_data()
    {
        QTest::addColumn<QByteArray>("primeira");
        QTest::addColumn<QByteArray>("segunda");
        QTest::addColumn<QString>("mensagem"); // the second line's catalogue code; empty when both are stored

        // The first line is IPI 0668-02 for establishment 000262; the rows vary the second line's
        // code and establishment.
        const QByteArray ipi02 = "11222333000181;201606;0668-02;1;000262;;5,00\n";
        const QByteArray junho = "11222333000181;201606;2172-01;Junho / 2016;;;5,00\n";
        // The full CNPJ 11222333000262 names the same establishment as 000262, so 0668-01 meets
        // 0668-02 there and is refused with 001220.
        QTest::newRow("IPI incompatível no mesmo estabelecimento")
            << ipi02 << QByteArray("11222333000181;201606;0668-01;Junho / 2016;11222333000262;;5,00\n") << "001220";
        // In establishment 000343, or with the same code in two establishments, both lines are
        // stored.
        QTest::newRow("IPI em outro estabelecimento")
            << ipi02 << QByteArray("11222333000181;201606;0668-01;Junho / 2016;000343;;5,00\n") << "";
        QTest::newRow("o mesmo IPI em outro estabelecimento")
            << QByteArray("11222333000181;201606;0668-01;Junho / 2016;000262;;5,00\n")
            << QByteArray("11222333000181;201606;0668-01;Junho / 2016;000343;;5,00\n") << "";
        // A debt equal to an earlier one but in the second declaration is not a duplicate.
        QTest::newRow("o mesmo débito em outra declaração")
            << junho << QByteArray("11444777000161;201606;2172-01;Junho / 2016;;;5,00\n") << "";
    }

    void conferidaComAsLinhasAnteriores()
    {
        QFETCH(QByteArray, primeira);
        QFETCH(QByteArray, segunda);
        QFETCH(QString, mensagem);

        FixturaDebitos f;
        // Adds the declaration 11444777000161 for month 201606, so that lines can name it as a
        // second declaration.
        f.executa("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, Da_Periodo_Inicial, "
                  "Da_Periodo_Final) VALUES ('11444777000161', '201606', '0', '00000000', '01', '3006')");
        const ResultadoPlanilha r = importa(f, QByteArray(CabecalhoDebitos) + primeira + segunda);
        confereSegundaLinha(f, r, QStringLiteral("codigo"), mensagem);
    }

    // A period is offered as each declaration's own month and special
    // situation offer it, whatever an earlier line of another declaration
    // with the same code and period was offered.
    void periodoDaPropriaDeclaracao_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mensagem"); // the second line's catalogue code; empty when both are stored

        QTest::newRow("dia que as duas têm") << "10" << "";
        // Day 20 falls after the second declaration's event on 15/06/2016 and is refused with
        // 001230 only for that line; day 10 fits both declarations.
        QTest::newRow("dia depois do evento da segunda") << "20" << "001230";
    }

    void periodoDaPropriaDeclaracao()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mensagem);

        FixturaDebitos f;
        // This declaration's special situation 1 and event date 15062016 narrow the days it
        // offers, as the day-20 row shows.
        f.executa("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, Da_Periodo_Inicial, "
                  "Da_Periodo_Final) VALUES ('11444777000161', '201606', '1', '15062016', '01', '1506')");
        // The same line is sent twice, one copy per declaration, and only the CNPJ put in front of
        // it changes.
        const QByteArray linha = QStringLiteral(";201606;8053-01;%1/06/2016;;;5,00\n").arg(dia).toUtf8();
        const ResultadoPlanilha r =
            importa(f, QByteArray(CabecalhoDebitos) + "11222333000181" + linha + "11444777000161" + linha);
        confereSegundaLinha(f, r, QStringLiteral("periodo"), mensagem);
    }

    void previaNaoGravaEImportacaoSoma()
    {
        FixturaDebitos f;
        const QByteArray d = QByteArray(CabecalhoDebitos)
            + "11222333000181;201606;2172-01;Junho / 2016;;;1.000,00\n"
              "11222333000181;201606;6912-01;06/2016;;;234,56\n";
        // As a preview, the file is accepted and totalled but nothing is written.
        const ResultadoPlanilha previa = importa(f, d, false);
        QVERIFY(previa.aceito());
        QVERIFY(!previa.gravado);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
        // Both lines fall into one total of 2 lines, 1.000,00 + 234,56 = 1.234,56; 06/2016 is
        // accepted as a period as well as the month name.
        QCOMPARE(previa.totais.size(), 1);
        QCOMPARE(previa.totais.first().linhas, 2);
        QCOMPARE(previa.totais.first().valor, reais("1234,56"));

        // Importing the same bytes for real stores both lines with the same sum, so the preview's
        // totals match what is written.
        QVERIFY(importa(f, d).gravado);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 2);
        QCOMPARE(f.moeda("SELECT SUM(Va_Debito) FROM DEBITO"), reais("1234,56"));
    }

    // What a run keeps (declarations, codes, periods) is read again by the
    // next one: a change made after the preview is seen by the import.
    void dadosMudadosDepoisDaPreviaSaoVistos_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mensagem"); // catalogue code, or the start of a literal text

        QTest::newRow("declaração de pessoa jurídica inativa")
            << "UPDATE DECLARACAO SET In_PJ_Inativa = 1" << "cnpj" << "A pessoa jurídica está inativa";
        // Setting In_KWD to '0' for 217201 makes 2172-01 unknown to the import.
        QTest::newRow("código retirado das fichas")
            << "UPDATE TRIBUTO SET In_KWD = '0' WHERE Co_Receita = '217201'" << "codigo" << "Código de receita inexistente";
        // Renaming June in CB_PAMES leaves the text Junho / 2016 with no matching period.
        QTest::newRow("nome do mês na tabela de períodos")
            << "UPDATE CB_PAMES SET No_NoMes = 'Junho de' WHERE In_Mes = '06'" << "periodo" << "001230";
        // Stores one debt equal to the file's line for each declaration, which makes the file's
        // line a duplicate of a stored debt.
        QTest::newRow("o mesmo débito informado na ficha")
            << "INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
               "In_Dia_Apuracao, In_Mes_Apuracao, In_Ano_Apuracao, In_Debito_SCP) "
               "SELECT Id_Declaracao, '1', '07', '217201', 'M', '00', '06', '2016', 0 FROM DECLARACAO"
            << "codigo" << "001270";
    }

    void dadosMudadosDepoisDaPreviaSaoVistos()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, coluna);
        QFETCH(QString, mensagem);

        FixturaDebitos f;
        const QByteArray d = QByteArray(CabecalhoDebitos) + "11222333000181;201606;2172-01;Junho / 2016;;;5,00\n";
        // The preview must accept the file before the change is made, so the refusal below comes
        // from the change alone.
        QVERIFY(importa(f, d, false).aceito());
        f.executa(mudanca);
        const ResultadoPlanilha r = importa(f, d);
        QVERIFY(!r.gravado);
        // Exactly one error is expected because the file has one data line.
        QCOMPARE(r.erros.size(), 1);
        QCOMPARE(r.erros.first().coluna, coluna);
        if (mensagem.at(0).isDigit())
            QCOMPARE(r.erros.first().aviso.codigo, mensagem);
        else
            QVERIFY2(texto(f, r.erros.first()).startsWith(mensagem), qPrintable(texto(f, r.erros.first())));
    }

    // The IPI sheet and the file given the same debt store the same rows.
    void debitoGravadoComoNaFicha()
    {
        QList<QVariantMap> daFicha, daFichaParcelamento;
        {
            // Each side uses its own fixture; this one lives inside the block, so it is destroyed
            // before the file's fixture is built.
            FixturaDebitos f;
            // The sheet works on group 03, and debt 0668-01 is chosen below through the combo item
            // whose data is 066801.
            f.estado.DebitoAtual.GrupoTributo = QStringLiteral("03");
            // Every question the sheet asks is answered yes, and afterwards the presenter must
            // have recorded no message codes.
            f.apresentador.respostaPadrao = Resposta::Sim;
            FichaDebito ficha({f.estado, f.mensagens, f.servicos, nullptr}, "frmIPIInfDeb",
                              "Informações do Débito - IPI", FichaDebito::Extra::Estabelecimento);
            ficha.show();
            ficha.Incluir();
            QTest::keyClicks(ficha.findChild<QLineEdit*>("tdbmCNPJEstabelecimento"), "000262");
            auto* codigo = ficha.findChild<QComboBox*>("cmbCoRec");
            codigo->setCurrentIndex(codigo->findData("066801"));
            ficha.Ok();
            QCOMPARE(f.apresentador.codigos(), QStringList());
            // Id_Debito and Va_Debito are left out because the key is assigned by each database
            // and no value was typed into the sheet; the file's value is checked at the end.
            daFicha = linhas(f, "DEBITO", {"Id_Debito", "Va_Debito"});
            daFichaParcelamento = linhas(f, "PARCELAMENTO_FORMALIZADO", {"Id_Debito", "Id_Parcelamento"});
        }
        FixturaDebitos f;
        // The file writes the CNPJ and the establishment punctuated and the month in lower case,
        // yet must store the same rows.
        QVERIFY(importa(f, QByteArray(CabecalhoDebitos)
                               + "11.222.333/0001-81;201606;0668-01;junho / 2016;11.222.333/0002-62;;1.500,00\n")
                    .gravado);
        // The sheet stored exactly one debt, so the comparison cannot pass on two empty lists.
        QCOMPARE(daFicha.size(), 1);
        QCOMPARE(linhas(f, "DEBITO", {"Id_Debito", "Va_Debito"}), daFicha);
        // The installment rows stored with the debt must also match, apart from their keys.
        QCOMPARE(linhas(f, "PARCELAMENTO_FORMALIZADO", {"Id_Debito", "Id_Parcelamento"}), daFichaParcelamento);
        QCOMPARE(f.moeda("SELECT Va_Debito FROM DEBITO"), reais("1500,00"));
    }

    // The payment sheet and the file given the same DARF store the same row
    // and the same total on the debt.
    void pagamentoGravadoComoNaFicha()
    {
        // A debt whose code has no dash, whose period is empty and whose value has no decimals.
        const QByteArray debito = QByteArray(CabecalhoDebitos) + "11222333000181;201606;217201;;;;1000\n";
        const QStringList chaves{"Id_Debito", "In_Seq_Reg"};
        QList<QVariantMap> daFicha;
        QVariant totalDaFicha;
        {
            FixturaDebitosCom<ApresentadorTeste> f;
            QVERIFY(importa(f, debito).gravado);
            const qint64 id = f.valor("SELECT Id_Debito FROM DEBITO").toLongLong();
            // The sheet edits the debt just imported, which is loaded into the shared state in
            // edit mode.
            f.estado.DebitoAtual = f.registro(id);
            f.estado.tela.ModoTela = QStringLiteral("Edicao");
            FichaDarf ficha({f.estado, f.mensagens, f.servicos, nullptr}, TipoCredito::Pagamento);
            ficha.resize(900, 700);
            ficha.show();
            QApplication::setActiveWindow(&ficha);
            // Clicks and keystrokes are sent only after the sheet has become the active window.
            QVERIFY(QTest::qWaitForWindowActive(&ficha));
            QTest::mouseClick(ficha.findChild<QPushButton*>("cmdIncluir"), Qt::LeftButton);
            QTest::keyClicks(ficha.findChild<QLineEdit*>("TDBMPerApuracao"), "30062016");
            QTest::keyClicks(ficha.findChild<QLineEdit*>("TDBMVencimento"), "25072016");
            for (const auto& [campo, valor] : {std::pair{"tdbnVaPrincipal", "300,00"}, {"tdbnVaMulta", "60,00"},
                                               {"tdbnVaJuros", "3,21"}, {"tdbnValor", "250,00"}}) {
                // Each field is cleared first, so the typed amount replaces what the field held
                // instead of being appended to it.
                ficha.findChild<QLineEdit*>(campo)->clear();
                QTest::keyClicks(ficha.findChild<QLineEdit*>(campo), valor);
            }
            QTest::mouseClick(ficha.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
            // Id_Debito and In_Seq_Reg are dropped; Va_Pagamentos_DARF on the debt is the total
            // the sheet left behind.
            daFicha = linhas(f, "PAGAMENTO_COM_DARF", chaves);
            totalDaFicha = f.valor("SELECT Va_Pagamentos_DARF FROM DEBITO");
        }
        FixturaDebitos f;
        QVERIFY(importa(f, debito).gravado);
        // This payment file uses commas as separators, dots as decimal marks, a whole 60 for the
        // fine and its own column order, so its columns are matched by header name.
        const ResultadoPlanilha r = importa(
            f, "valor_pago,principal,multa,juros,cnpj,mes,codigo_debito,periodo_debito,estabelecimento,"
               "periodo_apuracao,cnpj_darf,codigo_darf,vencimento,referencia\n"
               "250.00,300.00,60,3.21,11222333000181,201606,2172-01,Junho / 2016,,30/06/2016,11.222.333/0001-81,"
               "2172,25/07/2016,\n");
        // On failure, the first error's text becomes the failure message.
        QVERIFY2(r.gravado, r.erros.isEmpty() ? "" : qPrintable(texto(f, r.erros.first())));
        QCOMPARE(daFicha.size(), 1);
        QCOMPARE(linhas(f, "PAGAMENTO_COM_DARF", chaves), daFicha);
        // The file must leave the same DARF total on the debt as the sheet did.
        QCOMPARE(f.valor("SELECT Va_Pagamentos_DARF FROM DEBITO"), totalDaFicha);
    }
};

QTEST_MAIN(TstImportaPlanilha)
#include "tst_importaplanilha.moc"
