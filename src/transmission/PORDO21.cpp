// The stand-in transmission library: the one exported function, with C
// linkage, over the simulated authority.
#include "Cp1252.h"
#include "ReceptorSimulado.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr int TamanhoMensagem = 2048;

// The folder this library was loaded from, which holds its register and clock.
QString PastaBiblioteca()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PastaBiblioteca), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

ReceptorSimulado& Receptor()
{
    static ReceptorSimulado receptor(PastaBiblioteca());
    return receptor;
}

void EscreveMensagem(const QString& texto, char* mensagem)
{
    if (!mensagem)
        return;
    const QByteArray bytes = Cp1252::Codifica(texto).value_or(texto.toLatin1()).left(TamanhoMensagem - 1);
    std::memcpy(mensagem, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    mensagem[bytes.size()] = '\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t
EnviarDeclaracaoEx2(std::intptr_t /*janela*/, const char* arquivo, std::int32_t modo, char* mensagem, char* retorno)
{
    if (retorno)
        retorno[0] = '\0';
    const RespostaReceptor resposta = Receptor().recebe(arquivo ? QFile::decodeName(arquivo) : QString(), modo);
    EscreveMensagem(resposta.mensagem, mensagem);
    return resposta.resultado;
}
