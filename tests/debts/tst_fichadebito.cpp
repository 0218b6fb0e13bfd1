#include "EstadoPrograma.h"
#include "FichaDebito.h"
#include "FixturaDebitos.h"

#include <QComboBox>
#include <QTableView>

class TstFichaDebito : public QObject {
    Q_OBJECT

private slots:
    void incluiDebitoMensalEExclui()
    {
        FixturaDebitos f;
        EstadoPrograma estado;
        estado.BancoDados = f.banco();
        estado.DeclaracaoAtual = f.declaracao;
        estado.DebitoAtual.GrupoTributo = QStringLiteral("07");
        ApresentadorTeste apresentador;
        apresentador.respostaPadrao = Resposta::Sim;
        Mensageiro mensagens(f.banco(), {}, estado.tela, apresentador);

        FichaDebito ficha({estado, mensagens, nullptr}, "frmPJCSLLPPCOFInfDeb", "Informações do Débito",
                          FichaDebito::Extra::Nenhum);
        ficha.show();
        ficha.Incluir();
        QCOMPARE(estado.tela.EstadoDebito, QStringLiteral("INCLUIR"));
        ficha.Ok();
        QCOMPARE(apresentador.codigos(), QStringList{"001560"});

        auto* codigo = ficha.findChildren<QComboBox*>().value(0);
        codigo->setCurrentIndex(codigo->findData("217201"));
        ficha.Ok();
        QCOMPARE(estado.tela.EstadoDebito, QStringLiteral("GRID"));
        QCOMPARE(f.valor("SELECT No_PA FROM DEBITO").toString(), QStringLiteral("Junho / 2016"));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 1);
        QCOMPARE(estado.QtdDebitosGrupo[7], 1);
        QCOMPARE(estado.DebitoAtual.CoReceita, QStringLiteral("217201"));

        ficha.Excluir();
        QCOMPARE(apresentador.codigos().last(), QStringLiteral("002620"));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO").toInt(), 0);
        QCOMPARE(estado.QtdDebitosGrupo[7], 0);
    }
};

QTEST_MAIN(TstFichaDebito)
#include "tst_fichadebito.moc"
