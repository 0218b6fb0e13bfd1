// Feeds arbitrary bytes to the import as a declaration file, on an in-memory
// copy of the seed database that is emptied after each input.
#include "ApoioFuzz.h"
#include "LerDisquete.h"

#include <QDir>
#include <QSqlQuery>

namespace {

struct Ambiente {
    Ambiente() { IniciaAplicacaoFuzz(); }
    QString pasta = PastaEntradas();
    QSqlDatabase banco = CopiaSementeEmMemoria(QStringLiteral("fuzz"));
    EstadoTela tela;
    ApresentadorSim apresentador;
    Mensageiro mensagens{banco, QStringLiteral(TAVO_SEMENTE), tela, apresentador};
    ObservadorImportacao observador;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente a;
    GravaEntrada(QDir(a.pasta).filePath(QStringLiteral("TAVOMENSAL.TXT")), dados, tamanho);

    LerDisquete(a.banco, a.pasta, QStringLiteral("TAVOMENSAL.TXT"), a.mensagens, a.observador);

    QSqlQuery q(a.banco);
    for (const char* tabela : {"DECLARACAO", "ERRO", "CHAVES_TXT"})
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela))))
            Falha("fuzz_importacao", "cannot empty the database");
    // A run must leave no transaction open behind it.
    if (!a.banco.transaction())
        Falha("fuzz_importacao", "a transaction was left open");
    a.banco.rollback();
    return 0;
}
