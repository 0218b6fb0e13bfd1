/*
 * Puts each record into the file's byte buffer. confere checks the assembly's own error and the
 * character rule, confereTamanho checks body plus checksum plus CR LF against the expected length,
 * and escreve copies the record at its 1-based position. Sheet records chain their checksum
 * through the running value and advance PosicaoGravacao. The header gets a checksum of its own and
 * goes to byte 1, into the room left before R01.
 */
#include "GravadorEntrega.h"

#include "CaracterValido.h"
#include "ControleEntrega.h"

#include <cstring>

namespace {

const QByteArray FimLinha = QByteArrayLiteral("\r\n");

} // namespace

bool GravadorEntrega::confere(const MontagemRegistro& registro, const QString& caracterInvalido, QByteArray& bytes)
{
    if (!registro.ok()) {
        mensagem = registro.erro();
        return false;
    }
    if (!BytesGravacao(registro.corpo(), bytes)) {
        // Without a message of its own, the sheet is named by the body's second and third
        // characters, e.g. a body starting "R15" names sheet 15.
        const QString motivo = !caracterInvalido.isEmpty()
            ? caracterInvalido
            : QStringLiteral("Registro referente a ficha < %1 > contem algum caracter inválido.")
                  .arg(registro.corpo().mid(1, 2));
        mensagem = QStringLiteral("%1\nRegistro %2, campo %3.")
                       .arg(motivo, registro.registro(), registro.campoComCaracterInvalido());
        return false;
    }
    return true;
}

bool GravadorEntrega::confereTamanho(const QByteArray& corpo, const QString& hash, int tamanhoRegistro)
{
    // For example, a 120-byte record with a 10-digit checksum and CR LF needs a body of exactly
    // 108 bytes.
    const qsizetype tamanho = corpo.size() + hash.size() + FimLinha.size();
    if (tamanho == tamanhoRegistro)
        return true;
    mensagem = QStringLiteral(" Registro %1 com tamanho inválido.\n=> %2 x %3")
                   .arg(QString::fromLatin1(corpo.left(3)))
                   .arg(tamanhoRegistro)
                   .arg(tamanho);
    return false;
}

// Body, checksum and CR LF straight into the file's bytes: no record is
// put together on its own first.
void GravadorEntrega::escreve(int posicao, const QByteArray& corpo, const QString& hash)
{
    const qsizetype inicio = posicao - 1;
    const qsizetype fim = inicio + corpo.size() + hash.size() + FimLinha.size();
    // The gap is padded with spaces. Once R01 is written at byte 377, bytes 1 to 376 already exist
    // as spaces, and the header overwrites them without growing the buffer.
    if (m_arquivo.size() < fim)
        m_arquivo.resize(fim, ' ');
    char* destino = m_arquivo.data() + inicio;
    std::memcpy(destino, corpo.constData(), corpo.size());
    destino += corpo.size();
    for (QChar c : hash)
        *destino++ = char(c.unicode()); // digits only
    std::memcpy(destino, FimLinha.constData(), FimLinha.size());
}

bool GravadorEntrega::GravaRegistro(const MontagemRegistro& registro, int tamanhoRegistro,
                                    const QString& caracterInvalido)
{
    QByteArray bytes;
    if (!confere(registro, caracterInvalido, bytes))
        return false;
    const QString hash = CalcHash10(bytes, HashCorrente, HashCorrenteTexto);
    if (!confereTamanho(bytes, hash, tamanhoRegistro))
        return false;
    escreve(PosicaoGravacao, bytes, hash);
    // Advances by the expected length, which confereTamanho has just matched to the bytes written.
    PosicaoGravacao += tamanhoRegistro;
    ++ContaRegistros;
    return true;
}

bool GravadorEntrega::Grava_Registro_ORX(const MontagemRegistro& registro, int tamanhoRegistro)
{
    return GravaRegistro(registro, tamanhoRegistro, {});
}

bool GravadorEntrega::GravaHeader(const MontagemRegistro& header, const QString& cnpj)
{
    QByteArray bytes;
    if (!confere(header, QStringLiteral("Registro referente ao Header da Declaração contem algum caracter inválido."),
                 bytes))
        return false;
    const QString hash = CalcHashHeader(bytes, cnpj);
    // The expected length is TamanhoHeader plus CR LF, so the header fills exactly bytes 1 to 376.
    if (!confereTamanho(bytes, hash, TamanhoHeader + 2))
        return false;
    escreve(1, bytes, hash);
    return true;
}

// Always returns false, so a caller can return this call directly.
bool GravadorEntrega::falhaBanco(const QSqlError& erro)
{
    erroBanco = erro;
    return false;
}
