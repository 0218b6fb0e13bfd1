#include "EnderecoBanco.h"

#include "Banco.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

const QString Esquema = QStringLiteral("postgresql://");

ResultadoEndereco recusa(const QString& motivo)
{
    // Every refusal leaves servidor empty and erro non-empty, so ok() is false.
    return {std::nullopt, QStringLiteral("endereço do banco inválido: ") + motivo};
}

// Server names: letters, digits and '_', not starting with a digit; at most
// 63 characters, as the server keeps them; '-' and '.' too in user names.
bool nomeValido(const QString& nome, bool pontuacao)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    static const QRegularExpression comPontuacao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]{0,62}$"));
    return (pontuacao ? comPontuacao : simples).match(nome).hasMatch();
}

bool ipv4Valido(const QString& maquina)
{
    const QStringList partes = maquina.split('.');
    if (partes.size() != 4)
        return false;
    for (const QString& p : partes) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || p.size() > 3 || (p.size() > 1 && p.startsWith('0')) || n > 255)
            return false;
    }
    return true;
}

bool maquinaValida(const QString& maquina)
{
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9A-Fa-f]{0,4}(:[0-9A-Fa-f]{0,4}){2,7}\\]$"));
    static const QRegularExpression rotulo(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression numerico(QStringLiteral("^[0-9.]+$"));
    if (maquina.startsWith('['))
        return ipv6.match(maquina).hasMatch();
    // A text of only digits and dots never falls back to the host-name check, so a malformed
    // address is refused.
    if (numerico.match(maquina).hasMatch())
        return ipv4Valido(maquina);
    if (maquina.isEmpty() || maquina.size() > 253)
        return false;
    // Each dot-separated label is 1..63 characters and starts and ends with a letter or digit.
    for (const QString& parte : maquina.split('.'))
        if (!rotulo.match(parte).hasMatch())
            return false;
    return true;
}

} // namespace

QString EnderecoServidor::texto() const
{
    return Esquema + usuario + '@' + maquina + ':' + QString::number(porta) + '/' + banco;
}

QString EnderecoServidor::maquinaConexao() const
{
    return maquina.startsWith('[') ? maquina.mid(1, maquina.size() - 2) : maquina;
}

ResultadoEndereco InterpretaEnderecoBanco(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    if (!texto.startsWith(Esquema))
        return recusa(QStringLiteral("use postgresql://usuário@máquina:porta/banco"));
    const QString resto = texto.mid(Esquema.size());
    const qsizetype barra = resto.indexOf('/');
    // Searching backwards from the first '/' takes the last '@' before it, so an '@' in the
    // database part is never read as the separator.
    const qsizetype arroba = resto.lastIndexOf('@', barra);
    if (barra < 0 || arroba < 0)
        return recusa(QStringLiteral("use postgresql://usuário@máquina:porta/banco"));
    EnderecoServidor e;
    e.usuario = resto.left(arroba);
    if (e.usuario.contains(':'))
        return recusa(QStringLiteral("a senha não vai no endereço; use ~/.pgpass ou PGPASSWORD"));
    if (!nomeValido(e.usuario, true))
        return recusa(QStringLiteral("usuário"));
    QString maquina = resto.mid(arroba + 1, barra - arroba - 1);
    const qsizetype doisPontos = maquina.lastIndexOf(':');
    // A ':' only counts as the port separator when it comes after any ']': in "[::1]:5433" the
    // port is 5433, while "[::1]" takes no port and keeps the default 5432.
    if (doisPontos >= 0 && doisPontos > maquina.lastIndexOf(']')) {
        static const QRegularExpression digitos(QStringLiteral("^[1-9][0-9]{0,4}$"));
        const QString porta = maquina.mid(doisPontos + 1);
        if (!digitos.match(porta).hasMatch() || porta.toInt() > 65535)
            return recusa(QStringLiteral("porta"));
        e.porta = porta.toInt();
        maquina.truncate(doisPontos);
    }
    if (!maquinaValida(maquina))
        return recusa(QStringLiteral("máquina"));
    e.maquina = maquina;
    e.banco = resto.mid(barra + 1);
    if (!nomeValido(e.banco, false))
        return recusa(QStringLiteral("nome do banco"));
    return {e, {}};
}

QString ConfiguracaoBanco(const QString& pastaDados)
{
    const QSettings configuracao(pastaDados + '/' + NomeArquivoContas, QSettings::IniFormat);
    // A missing file or key gives an empty text, which InterpretaEnderecoBanco takes as the data
    // folder's file.
    return configuracao.value(QStringLiteral("Banco")).toString();
}
