#include "ArquivoImportacao.h"

#include "Cp1252.h"

namespace {

constexpr int Bloco = 64 * 1024;

} // namespace

bool ArquivoImportacao::ContaRegistros(int& qtdLinhas)
{
    qtdLinhas = 0;
    if (!m_arquivo.seek(0))
        return false;
    bool trailler = false;
    bool inicioLinha = true;
    // The first 2 bytes of the current line, while they are being read.
    QByteArray inicio;
    char anterior = 0;
    QByteArray bloco;
    while (!(bloco = m_arquivo.read(Bloco)).isEmpty()) {
        for (char c : std::as_const(bloco)) {
            if (inicioLinha) {
                ++qtdLinhas;
                inicio.clear();
                inicioLinha = false;
            }
            if (inicio.size() < 2) {
                inicio.append(c);
                if (inicio == "T9")
                    trailler = true;
            }
            if (anterior == '\r' && c == '\n') {
                inicioLinha = true;
                anterior = 0;
                continue;
            }
            anterior = c;
        }
    }
    return trailler;
}

QString ArquivoImportacao::inicio(int n)
{
    if (!m_arquivo.seek(0))
        return {};
    return Cp1252::Decodifica(m_arquivo.read(n));
}

QByteArray ArquivoImportacao::linhaEm(qint64 posicao, int limite, qint64& proxima)
{
    QByteArray linha;
    proxima = m_arquivo.size();
    if (!m_arquivo.seek(posicao))
        return linha;
    qint64 pos = posicao;
    char anterior = 0;
    QByteArray bloco;
    while (!(bloco = m_arquivo.read(4096)).isEmpty()) {
        for (qsizetype i = 0; i < bloco.size(); ++i, ++pos) {
            const char c = bloco[i];
            if (anterior == '\r' && c == '\n') {
                // The CR was kept as a character; it belongs to the line end.
                if (linha.endsWith('\r'))
                    linha.chop(1);
                proxima = pos + 1;
                return linha.left(limite);
            }
            if (linha.size() <= limite)
                linha.append(c);
            anterior = c;
        }
    }
    return linha.left(limite);
}

QString ArquivoImportacao::Obtem_Tipo(EstadoImportacao& e)
{
    for (;;) {
        if (!m_arquivo.seek(e.PosicaoLeitura))
            return {};
        const QByteArray inicio = m_arquivo.peek(3);
        if (!inicio.startsWith("\r\n"))
            return inicio.startsWith("T9") ? QStringLiteral("T9 ") : Cp1252::Decodifica(inicio);
        e.PosicaoLeitura += 2;
        ++e.NumeroSequencia;
    }
}

QString ArquivoImportacao::leLinha(EstadoImportacao& e)
{
    qint64 proxima = 0;
    const QByteArray linha = linhaEm(e.PosicaoLeitura, TamanhoMaximoRegistro, proxima);
    e.PosicaoLeitura = proxima;
    return Cp1252::Decodifica(linha);
}
