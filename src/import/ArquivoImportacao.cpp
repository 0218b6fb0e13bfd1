/*
 * Reads the import file through one window of up to 64 KiB, which aPartirDe moves only when a
 * position falls outside it or too few bytes remain. Records read in order therefore cost one file
 * read per block. linhaEm builds a line from successive windows, including a CR LF split across
 * two of them. leLinha and Obtem_Tipo advance EstadoImportacao's PosicaoLeitura on top of it.
 * ContaRegistros streams the whole file with its own reads; the window is unaffected because it
 * seeks again before every read.
 */
#include "ArquivoImportacao.h"

#include "Cp1252.h"

#include <algorithm>

namespace {

constexpr int Bloco = 64 * 1024;

// Outside 0x80-0x9F code page 1252 is Latin-1, which Qt decodes in bulk;
// records almost never hold those bytes.
QString Decodifica(QByteArrayView bytes)
{
    // One pass decides the decoder for the whole text: a single byte in 0x80-0x9F sends all of it
    // through Cp1252::Decodifica.
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char b) {
        const auto codigo = static_cast<unsigned char>(b);
        return codigo >= 0x80 && codigo < 0xA0;
    });
    return latin1 ? QString::fromLatin1(bytes) : Cp1252::Decodifica(bytes.toByteArray());
}

// The first CR LF of the bytes, found by their CRs; -1 when none.
qsizetype FimDeLinha(QByteArrayView bytes)
{
    // A CR as the last byte is no match, since its LF may be in the next block; linhaEm covers
    // that case with crNoFim.
    for (qsizetype cr = bytes.indexOf('\r'); cr >= 0 && cr + 1 < bytes.size(); cr = bytes.indexOf('\r', cr + 1))
        if (bytes[cr + 1] == '\n')
            return cr;
    return -1;
}

} // namespace

bool ArquivoImportacao::abre()
{
    if (!m_arquivo.open(QIODevice::ReadOnly))
        return false;
    m_tamanho = m_arquivo.size();
    return true;
}

QByteArrayView ArquivoImportacao::aPartirDe(qint64 posicao, qint64 minimo)
{
    const qint64 fimJanela = m_inicioJanela + m_janela.size();
    // The window reloads when posicao is before or past it, or when fewer than minimo bytes remain
    // and the file goes on. For example, with a window of 0..65536, posicao 65535 and minimo 3,
    // only 1 byte is left, so it reloads from 65535.
    if (posicao < m_inicioJanela || posicao >= fimJanela || (fimJanela - posicao < minimo && fimJanela < m_tamanho)) {
        m_inicioJanela = posicao;
        // A failed seek leaves the window empty, so the test below returns an empty view.
        m_janela = m_arquivo.seek(posicao) ? m_arquivo.read(Bloco) : QByteArray();
    }
    // Still outside after a reload means posicao is at or past the file's end, or the read gave
    // nothing.
    if (posicao < m_inicioJanela || posicao >= m_inicioJanela + m_janela.size())
        return {};
    return QByteArrayView(m_janela).sliced(posicao - m_inicioJanela);
}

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
    // A line is counted at its first byte, so a last line without CR LF still counts, and an empty
    // file gives 0.
    while (!(bloco = m_arquivo.read(Bloco)).isEmpty()) {
        const QByteArrayView bytes(bloco);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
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
            // anterior survives across blocks, so a CR ending one block and an LF starting the
            // next still end the line.
            if (anterior == '\r' && c == '\n') {
                inicioLinha = true;
                anterior = 0;
                continue;
            }
            anterior = c;
            // Past its first bytes only the line's end matters.
            if (inicio.size() == 2) {
                // Once the 2 bytes are in, i jumps to just before the next LF in this block, or to
                // the block's end. That byte goes into anterior so the CR test still sees it.
                const qsizetype lf = bytes.indexOf('\n', i + 1);
                const qsizetype ate = lf < 0 ? bytes.size() : lf;
                if (ate > i + 1) {
                    anterior = bytes[ate - 1];
                    i = ate - 1;
                }
            }
        }
    }
    return trailler;
}

QString ArquivoImportacao::inicio(int n)
{
    if (!m_arquivo.seek(0))
        return {};
    return Decodifica(m_arquivo.read(n));
}

QByteArray ArquivoImportacao::linhaEm(qint64 posicao, int limite, qint64& proxima)
{
    // At most limite + 1 bytes of the line, a CR before the LF included.
    QByteArray linha;
    // With no CR LF before the file's end, proxima stays at the file's size.
    proxima = m_tamanho;
    qint64 pos = posicao;
    bool crNoFim = false; // the previous block ended with a CR
    QByteArrayView bloco;
    while (!(bloco = aPartirDe(pos)).isEmpty()) {
        // A CR that ended the previous block and an LF starting this one end the line at pos;
        // nothing of this block is taken.
        const bool lfNoInicio = crNoFim && bloco.front() == '\n';
        const qsizetype crlf = lfNoInicio ? -1 : FimDeLinha(bloco);
        // ate is the count of this block's bytes that belong to the line, the CR included when one
        // is found.
        const qsizetype ate = lfNoInicio ? 0 : crlf < 0 ? bloco.size() : crlf + 1;
        // The clamp keeps at most limite + 1 bytes in all, so a kept CR can be chopped before the
        // cut to limite; e.g. limite 1500 with 1400 bytes kept takes at most 101 more.
        linha.append(bloco.first(std::clamp<qsizetype>(limite + 1 - linha.size(), 0, ate)));
        if (lfNoInicio || crlf >= 0) {
            // The CR was kept as a character; it belongs to the line end.
            if (linha.endsWith('\r'))
                linha.chop(1);
            // pos + ate is the LF's offset, either right after the CR or at the block's first
            // byte, so proxima is one past it.
            proxima = pos + ate + 1;
            return linha.left(limite);
        }
        crNoFim = bloco.back() == '\r';
        pos += bloco.size();
    }
    return linha.left(limite);
}

QString ArquivoImportacao::Obtem_Tipo(EstadoImportacao& e)
{
    for (;;) {
        const QByteArrayView disponivel = aPartirDe(e.PosicaoLeitura, 3);
        // Near the file's end fewer than 3 bytes give a shorter type; minimo 3 makes the window
        // hold all three when the file has them.
        const QByteArray inicio = disponivel.first(std::min<qsizetype>(3, disponivel.size())).toByteArray();
        if (!inicio.startsWith("\r\n"))
            return inicio.startsWith("T9") ? QStringLiteral("T9 ") : Decodifica(inicio);
        // Each empty line is 2 bytes and counts as one record of the sequence.
        e.PosicaoLeitura += 2;
        ++e.NumeroSequencia;
    }
}

QString ArquivoImportacao::leLinha(EstadoImportacao& e)
{
    qint64 proxima = 0;
    const QByteArray linha = linhaEm(e.PosicaoLeitura, TamanhoMaximoRegistro, proxima);
    e.PosicaoLeitura = proxima;
    return Decodifica(linha);
}
