#include "Navegacao.h"
#include "RegistroFichas.h"
#include "RegistroJanelas.h"
#include "Registros.h"

#include <QSet>
#include <QtTest>

// Every sheet the navigation tree can open and every command of the menus
// has a window, or is knowingly left for a later version (and then shows
// "Função não disponível nesta versão."). A typo in a number or a name fails here.
class TstRegistro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fichasDaNavegacao();
    void comandosDosMenus();

private:
    RegistroFichas m_fichas;
    RegistroComandos m_comandos;
};

namespace {

// Every sheet of the tree has its window now.
const QSet<QString> FichasAindaNao = {};

// Every command of the menus has its window now.
const QSet<QString> ComandosAindaNao = {};

RegistroDeclaracao declaracao(const QString& mofg, const QString& situacao)
{
    RegistroDeclaracao d;
    d.Mofg = mofg;
    d.SituacaoEspecial = situacao;
    return d;
}

} // namespace

void TstRegistro::initTestCase()
{
    RegistraJanelas(m_comandos, m_fichas);
}

void TstRegistro::fichasDaNavegacao()
{
    // An ordinary month, a quarter's last month and a special situation show every folder there is.
    QSet<QString> fichas;
    for (const RegistroDeclaracao& d :
         {declaracao("202601", "0"), declaracao("202603", "0"), declaracao("202602", "1")}) {
        for (const Navegacao::TabelaNos& tabela : Navegacao::MontaNos(d, QStringLiteral("Outros")))
            for (const Navegacao::No& no : tabela)
                if (!no.ficha.isEmpty())
                    fichas.insert(no.ficha);
    }
    QVERIFY(fichas.contains("20")); // the previous quarter's folder was walked
    for (const QString& ficha : std::as_const(fichas)) {
        if (FichasAindaNao.contains(ficha))
            QVERIFY2(!m_fichas.existe(ficha), qPrintable("sheet " + ficha + " is registered: take it off the list"));
        else
            QVERIFY2(m_fichas.existe(ficha), qPrintable("sheet " + ficha + " is opened by the tree but not registered"));
    }
    for (const QString& ficha : FichasAindaNao)
        QVERIFY2(fichas.contains(ficha), qPrintable("sheet " + ficha + " is not in the navigation tables"));
}

void TstRegistro::comandosDosMenus()
{
    const QStringList comandos = {"Nova",           "Abrir",          "Importar",       "Excluir",
                                  "Verificar",      "Gravar",         "GravarBarra",    "Transmitir",
                                  "ImprimirDeclaracao",               "ImprimirDeclaracaoCorrente",
                                  "ImprimirRecibo", "ImprimirTabela", "GravarCopia",    "RestaurarCopia",
                                  "Manutencao",
                                  "ImportarPlanilha", "Migrar"};
    for (const QString& comando : comandos) {
        if (ComandosAindaNao.contains(comando))
            QVERIFY2(!m_comandos.existe(comando), qPrintable(comando + " is registered: take it off the list"));
        else
            QVERIFY2(m_comandos.existe(comando), qPrintable(comando + " has no registered window"));
    }
}

QTEST_MAIN(TstRegistro)
#include "tst_registro.moc"
