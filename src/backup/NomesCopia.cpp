/*
 * Builds the names of backup files and company folders from checked digits, formats byte counts in
 * the system locale, and turns run-time disk error numbers into message texts. Error texts come
 * from the message catalogue through Mensageiro, with the path, or the volume holding it, as the
 * argument.
 */
#include "NomesCopia.h"

#include "DiscoCopia.h"
#include "Formatacao.h"
#include "Mensagens.h"
#include "RetornaDados.h"

#include <QDir>
#include <QLocale>
#include <QStorageInfo>

namespace Copia {

namespace {

// True only for exactly tamanho characters, all ASCII digits.
bool Digitos(const QString& texto, int tamanho)
{
    if (texto.size() != tamanho)
        return false;
    for (QChar c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// What "the drive" becomes here: the mounted volume holding the path.
QString Unidade(const QString& caminho)
{
    // Climbs parent by parent until an existing folder is found, stopping at a root whose parent
    // is itself. Falls back to the given path when no valid volume holds it.
    QString atual = caminho;
    while (!atual.isEmpty() && !QDir(atual).exists() && atual != QDir(atual).absoluteFilePath(QStringLiteral("..")))
        atual = QDir::cleanPath(atual + QStringLiteral("/.."));
    const QStorageInfo volume(atual);
    return volume.isValid() ? volume.rootPath() : caminho;
}

// A fixed text for 57; any other number is shown in the generic text.
QString DescricaoErro(int erro)
{
    switch (erro) {
    case 57:
        return QStringLiteral("Erro de E/S no dispositivo.");
    default:
        return QStringLiteral("Erro %1 na gravação ou leitura do disco.").arg(erro);
    }
}

} // namespace

bool CNPJValido(const QString& cnpj)
{
    return Digitos(cnpj, 14);
}

QString NomeArquivoCopia(const QSqlDatabase& banco, const QString& cnpj, const QString& mofg, bool retificadora,
                         const QString& situacao)
{
    // Checked before any text becomes part of a file name.
    if (!CNPJValido(cnpj) || !Digitos(mofg, 6))
        return {};
    // RetornaTipoDeclaracao gives the original or rectifying part. A situation of "0" adds no
    // suffix; any other adds the situation's text from the database.
    QString nome = cnpj + QStringLiteral("-TAVOM36-") + mofg + '-' + RetornaTipoDeclaracao(retificadora, 2);
    if (situacao != QLatin1String("0")) {
        // The situation's file-name text is a table value: keep letters only.
        QString texto = RetornaSituacao(banco, situacao, 2);
        texto.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        nome += '-' + texto;
    }
    return nome + QStringLiteral(".DBK");
}

QString PastaEmpresa(const QString& pasta, const QString& cnpj)
{
    // Only the first 8 CNPJ digits name the folder, so every establishment of one company shares
    // it.
    return Formatacao::ComBarraFinal(pasta) + cnpj.left(8) + '/';
}

bool NomePastaEmpresa(const QString& nome)
{
    return Digitos(nome, 8);
}

// Thresholds are powers of 1024, with 1, 2 and 3 decimals for K, M and G. For 1536 bytes, 1536 /
// 1024 = 1.5, shown as "1,5 KByte(s)" where the decimal mark is a comma.
QString TamanhoPorExtenso(qint64 bytes)
{
    const QLocale local = QLocale::system();
    constexpr qint64 K = 1024, M = K * K, G = M * K;
    if (bytes < K)
        return local.toString(bytes) + QStringLiteral(" Byte(s)");
    if (bytes < M)
        return local.toString(static_cast<double>(bytes) / K, 'f', 1) + QStringLiteral(" KByte(s)");
    if (bytes < G)
        return local.toString(static_cast<double>(bytes) / M, 'f', 2) + QStringLiteral(" MByte(s)");
    return local.toString(static_cast<double>(bytes) / G, 'f', 3) + QStringLiteral(" GByte(s)");
}

// Several error numbers share one catalogue message with the path. One shows the volume from
// Unidade. A name error and a damaged file have fixed texts; the rest fall to DescricaoErro.
QString MensagemErroDisco(Mensageiro& mensagens, int erro, const QString& caminho)
{
    const auto catalogo = [&](const QString& codigo, const QString& argumento) {
        return mensagens.Mensagem(codigo, Estilo::Ok, {argumento}, QStringLiteral("VP")).texto;
    };
    switch (erro) {
    case 52:
    case 53:
    case 68:
    case 71:
    case 76:
        return catalogo(QStringLiteral("000120"), caminho);
    case 61:
        return catalogo(QStringLiteral("000270"), Unidade(caminho));
    case 64:
        return QStringLiteral("Erro no nome do arquivo.\nInsira um novo disco para continuar.");
    case 70:
    case 75:
    case 419:
        return catalogo(QStringLiteral("990075"), caminho);
    case ErroArquivoCorrompido:
        return QStringLiteral("Arquivo corrompido.");
    default:
        return DescricaoErro(erro);
    }
}

} // namespace Copia
