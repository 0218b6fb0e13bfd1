// "Abrir Declaração" on a declaration another station holds (server only):
// the user is told who holds it and either opens it for reading only or
// stays in the window with nothing opened.
#include "DeclaracaoTeste.h"
#include "PosseDeclaracao.h"
#include "ProgramaTeste.h"
#include "frmAbrir_Decla.h"

#include <QApplication>
#include <QProcess>
#include <QSysInfo>
#include <QTableView>
#include <QTest>

class TstAbrirOcupada : public QObject {
    Q_OBJECT

private slots:
    // Each row answers message 990600 with Sim or Nao.
    void respostas_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("Sim: somente consulta") << int(Resposta::Sim);
        QTest::newRow("Não: nada aberto") << int(Resposta::Nao);
    }

    void respostas()
    {
        QFETCH(int, resposta);
        ProgramaTeste p;
        if (p.bt.endereco().isEmpty())
            QSKIP("on the file the running copy's lock holds every declaration");
        const qint64 id = InsereDeclaracao(p.bt.banco(), {});
        // Runs the helper named by TAVO_SEGURA under USER "ana", passing the server address and
        // the new id. It waits up to 30 s for the helper's "segura" line before the window tries
        // to open the same declaration.
        QProcess ana;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("USER"), QStringLiteral("ana"));
        ana.setProcessEnvironment(ambiente);
        ana.start(QStringLiteral(TAVO_SEGURA), {p.bt.endereco(), QString::number(id)});
        QVERIFY(ana.waitForReadyRead(30000));
        QCOMPARE(ana.readLine().trimmed(), QByteArray("segura"));
        p.apresentador.respostas.insert(QStringLiteral("990600"), resposta);

        frmAbrir_Decla janela(p.estado, p.mensagens);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QTest::keyClick(janela.findChild<QTableView*>(QStringLiteral("grdAbrir")), Qt::Key_Return);

        QCOMPARE(p.apresentador.codigos(), QStringList{QStringLiteral("990600")});
        // The message names the holder as ana@ plus this machine's host name, since the helper
        // runs here.
        QVERIFY(p.apresentador.mostradas.first().texto.contains(QStringLiteral("ana@") + QSysInfo::machineHostName()));
        const bool sim = resposta == Resposta::Sim;
        QCOMPARE(janela.DeclaracaoAberta(), sim);
        // With Sim the declaration opens read-only and the window closes; with Nao nothing is
        // opened and the window stays.
        QCOMPARE(janela.isVisible(), !sim);
        QCOMPARE(p.estado.DeclaracaoAtual.IdDeclaracao, sim ? id : 0);
        QCOMPARE(p.estado.Posse.somenteConsulta(), sim);
        // Closes the helper's input, then waits up to 10 s for it to end.
        ana.closeWriteChannel();
        ana.waitForFinished(10000);
    }
};

QTEST_MAIN(TstAbrirOcupada)
#include "tst_abrir_ocupada.moc"
