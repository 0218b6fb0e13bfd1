/*
 * Loads the transmission library from a full path, resolves EnviarDeclaracaoEx2 and calls it with
 * the window handle, the delivery file's path and the mode. It hands back the function's result
 * and its message decoded from code page 1252.
 */
#include "BibliotecaTransmissao.h"

#include "Cp1252.h"

#include <QFile>
#include <QLibrary>
#include <cstdint>

namespace {

using EnviarDeclaracaoEx2 = std::int32_t (*)(std::intptr_t janela, const char* arquivo, std::int32_t modo,
                                             char* mensagem, char* retorno);

constexpr int TamanhoMensagem = 2048;
constexpr int TamanhoRetorno = 256;

} // namespace

RespostaBiblioteca BibliotecaTransmissaoQt::envia(const QString& arquivoBiblioteca, quintptr janela,
                                                  const QString& declaracao, int modo)
{
    RespostaBiblioteca resposta;
    // Never unloaded: the library keeps the certificate chosen in mode 1 for
    // the mode 2 calls of the same batch.
    QLibrary biblioteca(arquivoBiblioteca);
    // resolve loads the file on demand. A file that will not load and a file without the export
    // both end here, with QLibrary's reason and chamada still false.
    const auto funcao = reinterpret_cast<EnviarDeclaracaoEx2>(biblioteca.resolve("EnviarDeclaracaoEx2"));
    if (!funcao) {
        resposta.mensagem = biblioteca.errorString();
        return resposta;
    }
    // These zero-filled buffers are written by the library. The message is cut at its first NUL,
    // or taken whole when all 2048 bytes are filled.
    QByteArray mensagem(TamanhoMensagem, '\0');
    QByteArray retorno(TamanhoRetorno, '\0');
    // encodeName gives the path in the local 8-bit encoding the C function takes.
    const QByteArray caminho = QFile::encodeName(declaracao);
    resposta.resultado = funcao(static_cast<std::intptr_t>(janela), caminho.constData(), modo, mensagem.data(),
                                retorno.data());
    resposta.chamada = true;
    const qsizetype fim = mensagem.indexOf('\0');
    resposta.mensagem = Cp1252::Decodifica(fim < 0 ? mensagem : mensagem.first(fim));
    return resposta;
}
