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
    QString corpo = registro.corpo();
    if (!TestaCaracterValido(corpo, 1)) {
        mensagem = QStringLiteral("%1\nRegistro %2, campo %3.")
                       .arg(caracterInvalido, registro.registro(), registro.campoComCaracterInvalido());
        return false;
    }
    // The rule admits plain ASCII only, which is its own code page 1252 form.
    bytes = corpo.toLatin1();
    return true;
}

bool GravadorEntrega::confereTamanho(const QByteArray& registro, int tamanhoRegistro)
{
    if (registro.size() + 2 == tamanhoRegistro)
        return true;
    mensagem = QStringLiteral(" Registro %1 com tamanho inválido.\n=> %2 x %3")
                   .arg(QString::fromLatin1(registro.left(3)))
                   .arg(tamanhoRegistro)
                   .arg(registro.size() + 2);
    return false;
}

void GravadorEntrega::escreve(int posicao, const QByteArray& registro)
{
    const qsizetype inicio = posicao - 1;
    const qsizetype fim = inicio + registro.size() + FimLinha.size();
    if (m_arquivo.size() < fim)
        m_arquivo.resize(fim, ' ');
    std::memcpy(m_arquivo.data() + inicio, registro.constData(), registro.size());
    std::memcpy(m_arquivo.data() + inicio + registro.size(), FimLinha.constData(), FimLinha.size());
}

bool GravadorEntrega::GravaRegistro(const MontagemRegistro& registro, int tamanhoRegistro,
                                    const QString& caracterInvalido)
{
    QByteArray bytes;
    if (!confere(registro, caracterInvalido, bytes))
        return false;
    bytes += CalcHash10(bytes, HashCorrente, HashCorrenteTexto).toLatin1();
    if (!confereTamanho(bytes, tamanhoRegistro))
        return false;
    escreve(PosicaoGravacao, bytes);
    PosicaoGravacao += tamanhoRegistro;
    ++ContaRegistros;
    return true;
}

bool GravadorEntrega::Grava_Registro_ORX(const MontagemRegistro& registro, int tamanhoRegistro)
{
    return GravaRegistro(registro, tamanhoRegistro,
                         QStringLiteral("Registro referente a ficha < %1 > contem algum caracter inválido.")
                             .arg(registro.corpo().mid(1, 2)));
}

bool GravadorEntrega::GravaHeader(const MontagemRegistro& header, const QString& cnpj)
{
    QByteArray bytes;
    if (!confere(header, QStringLiteral("Registro referente ao Header da Declaração contem algum caracter inválido."),
                 bytes))
        return false;
    bytes += CalcHashHeader(bytes, cnpj).toLatin1();
    if (!confereTamanho(bytes, TamanhoHeader + 2))
        return false;
    escreve(1, bytes);
    return true;
}

bool GravadorEntrega::falhaBanco(const QSqlError& erro)
{
    erroBanco = erro;
    return false;
}
