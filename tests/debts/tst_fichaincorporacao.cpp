// The RET sheet's incorporation CNPJ: its mask follows the chosen code's
// kind of debt, and a stored row is shown in the mask of its stored length.
#include "CamposFicha.h"
#include "EstadoPrograma.h"
#include "FichaDebito.h"
#include "FixturaDebitos.h"

#include <QComboBox>
#include <QTableView>

namespace {

// Object names of the two CNPJ fields. The root field takes six digits after the declarant's fixed
// root, and the whole field takes all fourteen.
const char* const Raiz = "tdbmNu_CNPJ_Incorporacao";
const char* const Inteiro = "tdbmNu_CNPJ_SCP";

// The RET sheet over a June 2016 declaration of 11.222.333/0001-81, with a
// code of kind 1 added by the user.
struct TelaRET {
    // Adds code 411205 to group 10 next to the codes already present. The group is set before
    // abre() because the sheet reads it when built.
    TelaRET()
    {
        f.executa("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, "
                  "In_Periodicidade, In_Debito_SCP, In_KWD) "
                  "VALUES ('10', 'RET/Pagamento Unificado de Tributos', '411205', 'RET - SCP', 'M', 1, '1')");
        estado.DebitoAtual.GrupoTributo = QStringLiteral("10");
    }

    // Same opening steps as the debt sheet tests: builds the sheet with the incorporation panel
    // and waits until it is the active window, so typing reaches the fields.
    FichaDebito& abre()
    {
        ficha = std::make_unique<FichaDebito>(ContextoJanela{estado, f.mensagens, f.servicos, nullptr}, "frmRETInfDeb",
                                              "Informações do Débito", FichaDebito::Extra::Incorporacao);
        ficha->resize(900, 600);
        ficha->show();
        QApplication::setActiveWindow(ficha.get());
        if (!QTest::qWaitForWindowActive(ficha.get()))
            qFatal("sheet not active");
        return *ficha;
    }

    // Returns null when no such child exists; callers use the pointer unchecked.
    CampoMascarado* campo(const char* nome) const { return ficha->findChild<CampoMascarado*>(nome); }

    void escolheReceita(const QString& codigo)
    {
        auto* lista = ficha->findChild<QComboBox*>("cmbCoRec");
        lista->setCurrentIndex(lista->findData(codigo));
    }

    FixturaDebitos f;
    EstadoPrograma& estado = f.estado;
    ApresentadorTeste& apresentador = f.apresentador;
    std::unique_ptr<FichaDebito> ficha;
};

} // namespace

class TstFichaIncorporacao : public QObject {
    Q_OBJECT

private slots:
    // 409501 uses the root field and 411205 the whole field. Rows with a message must raise only
    // that message on Ok and store no DEBITO row. The other rows store gravado, only the typed
    // digits, in Nu_CNPJ_Incorporacao. For example, the root field stores 000262 while it displays
    // 11.222.333/0002-62.
    void mascaraDoTipo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("tipo 2: a raiz fixa e 6 dígitos")
            << "409501" << Raiz << "000262" << "11.222.333/0002-62" << "000262" << "";
        QTest::newRow("tipo 2: dígitos iguais aos da raiz")
            << "409501" << Raiz << "112222" << "11.222.333/1122-22" << "112222" << "";
        QTest::newRow("tipo 2: dígitos errados")
            << "409501" << Raiz << "000263" << "11.222.333/0002-63" << "" << "000180";
        QTest::newRow("tipo 2: o próprio declarante")
            << "409501" << Raiz << "000181" << "11.222.333/0001-81" << "" << "001456";
        QTest::newRow("tipo 1: o CNPJ inteiro")
            << "411205" << Inteiro << "11444777000161" << "11.444.777/0001-61" << "11444777000161" << "";
        QTest::newRow("tipo 1: vazio") << "411205" << Inteiro << "" << "__.___.___/____-__" << "" << "001290";
    }
    void mascaraDoTipo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        TelaRET t;
        t.abre().Incluir();
        t.escolheReceita(codigo);
        CampoMascarado* cnpj = t.campo(qPrintable(campo));
        // The field of the other kind must be hidden, so only one CNPJ field is in use at a time.
        CampoMascarado* outro = t.campo(campo == Raiz ? Inteiro : Raiz);
        QVERIFY(cnpj->isVisible());
        QVERIFY(cnpj->isEnabled());
        QVERIFY(!outro->isVisible());
        cnpj->setFocus();
        // Typing starts at position 0, whatever position the focus change left the cursor at.
        cnpj->setCursorPosition(0);
        QTest::keyClicks(cnpj, digitado);
        QCOMPARE(cnpj->displayText(), mostrado);
        t.ficha->Ok();
        QFETCH(QString, mensagem);
        if (!mensagem.isEmpty()) {
            QCOMPARE(t.apresentador.codigos(), QStringList{mensagem});
            QCOMPARE(t.f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
            return;
        }
        QCOMPARE(t.apresentador.codigos(), QStringList());
        QTEST(t.f.valor("SELECT Nu_CNPJ_Incorporacao FROM DEBITO").toString(), "gravado");
        // Browsing shows the stored debt in the same mask.
        QVERIFY(cnpj->isVisible());
        QCOMPARE(cnpj->displayText(), mostrado);
    }

    // Switching from 409501, with digits already typed, to 106802 must show the whole field
    // disabled and empty and hide the root field. Storing must then write no incorporation number;
    // COALESCE reads NULL and empty alike.
    void codigoSemIncorporacao()
    {
        TelaRET t;
        t.abre().Incluir();
        t.escolheReceita("409501");
        QTest::keyClicks(t.campo(Raiz), "000262");
        t.escolheReceita("106802");
        CampoMascarado* cnpj = t.campo(Inteiro);
        QVERIFY(cnpj->isVisible());
        QVERIFY(!cnpj->isEnabled());
        QVERIFY(!t.campo(Raiz)->isVisible());
        QCOMPARE(cnpj->valor(), QString());
        t.ficha->Ok();
        QCOMPARE(t.apresentador.codigos(), QStringList());
        QCOMPARE(t.f.valor("SELECT COALESCE(Nu_CNPJ_Incorporacao, '') FROM DEBITO").toString(), QString());
    }

    // Rows stored before the masks took their kind of debt keep their length.
    void linhaGuardadaNaMascaraDoComprimento_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("6 dígitos") << "000262" << Raiz << "11.222.333/0002-62";
        QTest::newRow("14 dígitos") << "99888777000100" << Inteiro << "99.888.777/0001-00";
    }
    // A stored 6- or 14-digit number is shown in the field matching its length, and that field
    // must be visible when the sheet opens on the row.
    void linhaGuardadaNaMascaraDoComprimento()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, campo);
        TelaRET t;
        FixturaDebitos::Debito d("10", "409501");
        d.scp = 2;
        d.incorporacao = guardado;
        t.f.debito(d);
        t.abre();
        CampoMascarado* cnpj = t.campo(qPrintable(campo));
        QVERIFY(cnpj->isVisible());
        QTEST(cnpj->displayText(), "mostrado");
    }
};

QTEST_MAIN(TstFichaIncorporacao)
#include "tst_fichaincorporacao.moc"
