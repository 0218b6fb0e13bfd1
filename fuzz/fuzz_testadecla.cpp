// Feeds arbitrary bytes to the check of a written delivery file and to the
// scan that lists the written declarations.
#include "ApoioFuzz.h"
#include "DeclaracoesGravadas.h"
#include "Inicializacao.h"
#include "TestaDecla.h"

#include <QDir>

namespace {

const QString NomeDeclaracao = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI");

struct Ambiente {
    Ambiente()
    {
        IniciaAplicacaoFuzz();
        gravadas = QDir(PastaEntradas()).filePath(PastaDeclaracoesGravadas);
        // The folder is named after the declaration inside the written-declarations folder, which
        // is where the listing scan looks.
        if (!QDir().mkpath(gravadas + QLatin1Char('/') + NomeDeclaracao))
            Falha("fuzz_testadecla", "cannot make the declaration folder");
        // The file path is gravadas/NOME/NOME.dec.
        arquivo = QDir(gravadas).filePath(NomeDeclaracao + QLatin1Char('/') + NomeDeclaracao + QStringLiteral(".dec"));
    }
    QString gravadas;
    QString arquivo;
    QSqlDatabase banco = CopiaSementeEmMemoria(QStringLiteral("fuzz"));
    EstadoTela tela;
    ApresentadorSim apresentador;
    Mensageiro mensagens{banco, QStringLiteral(TAVO_SEMENTE), tela, apresentador};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente a;
    // Each input overwrites the same .dec, so the scanned folder only ever holds this one
    // declaration.
    GravaEntrada(a.arquivo, dados, tamanho);
    ExameDeclaracao exame;
    const bool valida = Testa_Decla(a.arquivo, a.mensagens, &exame);
    const QList<DeclaracaoGravada> linhas = ListaDeclaracoesGravadas(a.gravadas, ModoListaGravadas::RecNet, a.mensagens);
    // The scan must list exactly one declaration when Testa_Decla accepted the file and none when
    // it refused it; any other count is a finding.
    if (linhas.size() != (valida ? 1 : 0))
        Falha("fuzz_testadecla", "the list disagrees with Testa_Decla");
    return 0;
}
