#include "FixturaDebitos.h"
#include "RegistroFichas.h"
#include "RegistroMes.h"
#include "frmCopiaDebitos.h"
#include "frmNova.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

template <typename T>
T* filho(QWidget* janela, const QString& nome)
{
    T* w = janela ? janela->findChild<T*>(nome) : nullptr;
    if (!w)
        qFatal("no child %s", qPrintable(nome));
    return w;
}

// Runs acao on the next modal window of type T once it is up.
template <typename T>
void quandoAbrir(std::function<void(T*)> acao)
{
    QTimer::singleShot(0, [acao] {
        QTRY_VERIFY(qobject_cast<T*>(QApplication::activeModalWidget()));
        acao(qobject_cast<T*>(QApplication::activeModalWidget()));
    });
}

} // namespace

class TstJanelasMes : public QObject {
    Q_OBJECT

private slots:
    void novaCopiaDebitos_data();
    void novaCopiaDebitos();
};

void TstJanelasMes::novaCopiaDebitos_data()
{
    QTest::addColumn<bool>("copiar");
    QTest::addColumn<bool>("manter");
    QTest::addColumn<QStringList>("debitos");
    QTest::addColumn<QStringList>("codigos");

    QTest::newRow("valores zerados") << true << false << QStringList{"236201 0"} << QStringList{"000080", ""};
    QTest::newRow("manter valores") << true << true << QStringList{"236201 12345600"} << QStringList{"000080", ""};
    QTest::newRow("só os dados") << false << false << QStringList{} << QStringList{"000080"};
}

// "Nova" as registered: 000080 answered Yes offers the debts; July takes the
// monthly debt, never the quarterly one, and the list names what was left.
void TstJanelasMes::novaCopiaDebitos()
{
    QFETCH(bool, copiar);
    QFETCH(bool, manter);
    QFETCH(QStringList, debitos);
    QFETCH(QStringList, codigos);

    FixturaDebitos f;
    f.debito(DebitoTeste("01", "236201", "M", reais("1.234,56")));
    DebitoTeste trimestral("01", "208901", "T", reais("10,00"));
    trimestral.mes = QStringLiteral("02");
    f.debito(trimestral);
    f.apresentador.respostas.insert(QStringLiteral("000080"), Resposta::Sim);

    RegistroComandos comandos;
    RegistraMes(comandos);
    quandoAbrir<frmNova>([copiar, manter](frmNova* nova) {
        QTest::keyClicks(filho<QLineEdit>(nova, "mskCNPJ"), "11222333000181");
        filho<QComboBox>(nova, "cboMes")->setCurrentIndex(6);
        filho<QComboBox>(nova, "cboAnoApuracao")->setCurrentText(QStringLiteral("2016"));
        quandoAbrir<frmCopiaDebitos>([copiar, manter](frmCopiaDebitos* escolha) {
            auto* chk = filho<QCheckBox>(escolha, "chkCopiarDebitos");
            QVERIFY(!chk->isChecked());
            QVERIFY(filho<QRadioButton>(escolha, "optZerados")->isChecked());
            if (copiar)
                QTest::keyClick(chk, Qt::Key_Space);
            if (manter)
                filho<QRadioButton>(escolha, "optManter")->click();
            QTest::keyClick(escolha, Qt::Key_Return);
        });
        filho<QPushButton>(nova, "cmdOk")->click();
    });
    const ComandoJanela* nova = comandos.busca(QStringLiteral("Nova"));
    QVERIFY(nova);
    QVERIFY((*nova)(ContextoJanela{f.estado, f.mensagens, f.servicos, nullptr}));

    QCOMPARE(f.apresentador.codigos(), codigos);
    const qint64 id = f.estado.DeclaracaoAtual.IdDeclaracao;
    QCOMPARE(f.valor("SELECT In_mofg FROM DECLARACAO WHERE Id_Declaracao = ?", {id}).toString(), QString("201607"));
    QSqlQuery q(f.banco());
    q.prepare(QStringLiteral("SELECT Co_Receita, Va_Debito FROM DEBITO WHERE Id_Declaracao = ? ORDER BY Id_Debito"));
    q.addBindValue(id);
    QVERIFY(q.exec());
    QStringList gravados;
    while (q.next())
        gravados << q.value(0).toString() + ' ' + q.value(1).toString();
    QCOMPARE(gravados, debitos);
    if (copiar) {
        const QString lista = f.apresentador.mostradas.last().texto;
        QVERIFY2(lista.contains(QStringLiteral("Débitos trazidos: 1.")), qPrintable(lista));
        QVERIFY2(lista.contains(QStringLiteral("2089-01 ")), qPrintable(lista));
    }
}

QTEST_MAIN(TstJanelasMes)
#include "tst_janelas_mes.moc"
