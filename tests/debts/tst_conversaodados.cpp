/*
 * Tests how the CNPJ of an incorporated company is stored on a debt relative to the declarant, and
 * the one-time conversion of old debt and instalment rows. IncorporacaoGravada picks the stored
 * form from the declarant, the scp type and the value, and CNPJCompleto turns a stored value back
 * into 14 digits. ConverteDadosAntigos runs on a FixturaDebitos database. It must be repeatable,
 * leave group 13 debts alone, turn empty instalment process types into "0", and undo everything
 * when one write fails.
 */
#include "CNPJDebito.h"
#include "ConversaoDados.h"
#include "FixturaDebitos.h"
#include "MotorRecusa.h"

namespace {

// The declarant of the fixture is 11.222.333/0001-81.
const QString Declarante = QStringLiteral("11222333000181");

} // namespace

class TstConversaoDados : public QObject {
    Q_OBJECT

private slots:
    void incorporacaoGravada_data()
    {
        QTest::addColumn<int>("scp");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("gravado");
        // Type 1 stores 14 digits: "000262" gets the root in front, giving 11222333000262.
        QTest::newRow("tipo 1, 6 dígitos: a raiz à frente") << 1 << "000262" << "11222333000262";
        QTest::newRow("tipo 1, 14 dígitos da raiz") << 1 << "11222333000262" << "11222333000262";
        QTest::newRow("tipo 1, 14 dígitos de outra raiz") << 1 << "99888777000100" << "99888777000100";
        // Type 2 keeps only the last 6 digits when all 14 share the declarant's root. Another
        // root, another length or type 0 leaves the value as given. Spaces are trimmed before the
        // check.
        QTest::newRow("tipo 2, 6 dígitos") << 2 << "000262" << "000262";
        QTest::newRow("tipo 2, 14 dígitos da raiz: os 6 finais") << 2 << "11222333000262" << "000262";
        QTest::newRow("tipo 2, 14 dígitos de outra raiz: fica") << 2 << "99888777000100" << "99888777000100";
        QTest::newRow("tipo 2, 14 com espaços") << 2 << " 11222333000262 " << "000262";
        QTest::newRow("tipo 1, outro comprimento: fica") << 1 << "1122233300026" << "1122233300026";
        QTest::newRow("tipo 2, outro comprimento: fica") << 2 << "0002621" << "0002621";
        QTest::newRow("sem incorporação: fica") << 0 << "11222333000262" << "11222333000262";
        QTest::newRow("vazio") << 2 << "" << "";
    }
    void incorporacaoGravada()
    {
        QFETCH(int, scp);
        QFETCH(QString, valor);
        QTEST(IncorporacaoGravada(Declarante, scp, valor), "gravado");
    }

    void cnpjCompleto()
    {
        // Six digits get the root in front, 14 digits are kept as they are, and an empty value
        // gives a null QString.
        QCOMPARE(CNPJCompleto(Declarante, "000262"), QStringLiteral("11222333000262"));
        QCOMPARE(CNPJCompleto(Declarante, "99888777000100"), QStringLiteral("99888777000100"));
        QCOMPARE(CNPJCompleto(Declarante, ""), QString());
    }

    // Old rows take the stored form once; a second run changes nothing.
    void converteUmaVez()
    {
        FixturaDebitos f;
        // Builds a group 10 debt with the given code, scp and incorporation, and returns its id.
        const auto ret = [&f](const QString& codigo, int scp, const QString& incorporacao) {
            FixturaDebitos::Debito d("10", codigo);
            d.scp = scp;
            d.incorporacao = incorporacao;
            return f.debito(d);
        };
        // One row per case: own root in 14 digits (becomes 000262), another root (kept), type 1
        // with 6 digits (becomes 11222333000343), and one already in stored form.
        const qint64 raiz14 = ret("409501", 2, "11222333000262");
        const qint64 outraRaiz = ret("411201", 2, "99888777000100");
        const qint64 tipo1Com6 = ret("106801", 1, "000343");
        const qint64 certo = ret("413801", 2, "000262");
        // A debt of another group keeps its values whatever they are.
        FixturaDebitos::Debito obra("13", "298506");
        obra.incorporacao = QStringLiteral("123456789012");
        obra.scp = 2;
        const qint64 cei = f.debito(obra);
        // cofins gets an empty process type, which must become "0". cei gets "1", which must stay.
        const qint64 cofins = f.debito({"07", "217201"});
        f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, In_Tipo_processo) VALUES (?, '')", {cofins});
        f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, In_Tipo_processo, Nu_Processo) "
                  "VALUES (?, '1', '11080000001201601')",
                  {cei});

        const auto incorporacao = [&f](qint64 id) {
            return f.valor("SELECT Nu_CNPJ_Incorporacao FROM DEBITO WHERE Id_Debito = ?", {id}).toString();
        };
        const auto tipoProcesso = [&f](qint64 id) {
            return f.valor("SELECT In_Tipo_processo FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?", {id})
                .toString();
        };
        // The second pass must find every row already converted and leave all values as the first
        // pass left them.
        for (int vez = 1; vez <= 2; ++vez) {
            const QSqlError erro = ConverteDadosAntigos(f.banco());
            QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
            QCOMPARE(incorporacao(raiz14), QStringLiteral("000262"));
            QCOMPARE(incorporacao(outraRaiz), QStringLiteral("99888777000100"));
            QCOMPARE(incorporacao(tipo1Com6), QStringLiteral("11222333000343"));
            QCOMPARE(incorporacao(certo), QStringLiteral("000262"));
            QCOMPARE(incorporacao(cei), QStringLiteral("123456789012"));
            QCOMPARE(tipoProcesso(cofins), QStringLiteral("0"));
            QCOMPARE(tipoProcesso(cei), QStringLiteral("1"));
        }
    }

    // A failed write leaves every row as it was.
    void falhaDesfazTudo()
    {
        FixturaDebitos f;
        const qint64 cofins = f.debito({"07", "217201"});
        f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, In_Tipo_processo) VALUES (?, '')", {cofins});
        FixturaDebitos::Debito d("10", "409501");
        d.scp = 2;
        d.incorporacao = QStringLiteral("11222333000262");
        f.debito(d);
        // With RecusaNoMotor set on updates of Nu_CNPJ_Incorporacao in DEBITO, the conversion must
        // return an error.
        RecusaNoMotor(f.banco(), "UPDATE OF Nu_CNPJ_Incorporacao", "DEBITO");
        QVERIFY(ConverteDadosAntigos(f.banco()).isValid());
        // The empty process type, which a successful run would have set to "0", is still empty, so
        // no part of the conversion was kept.
        QCOMPARE(f.valor("SELECT In_Tipo_processo FROM PARCELAMENTO_FORMALIZADO").toString(), QString());
        QCOMPARE(f.valor("SELECT Nu_CNPJ_Incorporacao FROM DEBITO WHERE In_Grupo_Tributo = '10'").toString(),
                 QStringLiteral("11222333000262"));
    }

    // The delivered schema gives a new instalment row type "0" by itself.
    void tipoProcessoPadrao()
    {
        FixturaDebitos f;
        const qint64 id = f.debito({"07", "217201"});
        // No process type is given, so the column's schema default must supply "0".
        f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito) VALUES (?)", {id});
        QCOMPARE(f.valor("SELECT In_Tipo_processo FROM PARCELAMENTO_FORMALIZADO").toString(), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TstConversaoDados)
#include "tst_conversaodados.moc"
