/*
 * Tests a progress window that runs a job passed to executa and hands the job a Progresso object
 * for reporting. The first test checks that the job starts only after the window is shown and at
 * least 150 ms after the call. It also checks that reported percentages reach the bar and that the
 * window hides afterwards. The second test clicks Cancel from inside the job and checks that
 * cancelado turns true, the window stays up until the job returns, and executa then reports
 * failure.
 */
#include "JanelaProgresso.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

// The run starts only once the window is up, its reports reach the window,
// and Cancel stops it without closing the window under it.
class TstJanelaProgresso : public QObject {
    Q_OBJECT
private slots:
    void trabalhoRodaComJanelaVisivelEAvanca();
    void cancelarParaOTrabalhoNoProximoPasso();
};

void TstJanelaProgresso::trabalhoRodaComJanelaVisivelEAvanca()
{
    JanelaProgresso janela(QStringLiteral("Verificação"), QStringLiteral("Verificando Pendências da Declaração"));
    bool visivelAoComecar = false;
    int valorNoMeio = -1;
    QElapsedTimer relogio;
    relogio.start();
    qint64 esperaMs = 0;
    // The lambda runs inside executa, so the window's state can be read mid-run.
    const bool concluido = janela.executa([&](Progresso& p) {
        esperaMs = relogio.elapsed();
        visivelAoComecar = janela.isVisible();
        p.avanca(90.24);
        // The bar keeps hundredths of a percent: 90.24 is read back as 9024.
        valorNoMeio = janela.barra()->value();
        p.texto(QStringLiteral("Gravando"));
        p.avanca(100);
    });
    QVERIFY(concluido);
    QVERIFY(visivelAoComecar);
    QVERIFY(esperaMs >= 150);
    QCOMPARE(valorNoMeio, 9024);
    QCOMPARE(janela.barra()->value(), janela.barra()->maximum());
    QVERIFY(!janela.isVisible());
}

void TstJanelaProgresso::cancelarParaOTrabalhoNoProximoPasso()
{
    JanelaProgresso janela(QStringLiteral("Impressão"), QStringLiteral("Imprimindo..."));
    int passos = 0;
    const bool concluido = janela.executa([&](Progresso& p) {
        while (!p.cancelado()) {
            // The click on the third pass must stop the loop at once, so passos ends at exactly 3.
            if (++passos == 3)
                QTest::mouseClick(janela.cancelar(), Qt::LeftButton);
            // Bounds the loop if cancelling never takes effect.
            QVERIFY(passos < 100);
        }
        QVERIFY(janela.isVisible());
    });
    QVERIFY(!concluido);
    QCOMPARE(passos, 3);
    QVERIFY(!janela.isVisible());
}

QTEST_MAIN(TstJanelaProgresso)
#include "tst_janelaprogresso.moc"
