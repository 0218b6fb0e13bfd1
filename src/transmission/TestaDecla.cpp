/*
 * Checks a written delivery file, reading it one record at a time. The name and extension are
 * checked first, then the size, then the header's shape and seal. After that, each record's own
 * checksum is checked through CalcHash10, whose running value passes from record to record through
 * hash and hashTexto. The loop looks one record ahead to find the trailer. The chain's text at the
 * trailer must equal the control value written in the header. Testa_Decla wraps the check for
 * callers that only need a yes or no.
 */
#include "TestaDecla.h"

#include "ControleEntrega.h"
#include "Hash10.h"
#include "LeituraLimitada.h"
#include "Mensagens.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int TamanhoHeader = 374;
constexpr int TamanhoHash = 10;
const QByteArray InicioHeader = QByteArrayLiteral("TAVOM       ");
const QByteArray InicioRecibo = QByteArrayLiteral("TAVOM   ");

// The last TamanhoHash bytes of a record hold its checksum, computed over the bytes before them.
// hash carries over between calls, so records must be checked in file order.
bool HashProprioConfere(const QByteArray& linha, quint32& hash, QString& hashTexto)
{
    if (linha.size() < TamanhoHash)
        return false;
    // The body is read in place, without a copy.
    const QByteArray corpo = QByteArray::fromRawData(linha.constData(), linha.size() - TamanhoHash);
    return CalcHash10(corpo, hash, hashTexto) == QLatin1String(linha.last(TamanhoHash));
}

ExameDeclaracao Recusa(ExameDeclaracao exame, const QString& motivo)
{
    exame.valida = false;
    exame.motivo = motivo;
    return exame;
}

} // namespace

bool NomeDeclaracaoGravada(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{14}-TAVOM3[1-6]-\\d{6}-.{5}"));
    return forma.match(nome.toUpper()).hasMatch();
}

ExameDeclaracao ExaminaDeclaracao(const QString& caminho)
{
    ExameDeclaracao exame;
    const QFileInfo info(caminho);
    if (!NomeDeclaracaoGravada(info.fileName()) || !caminho.endsWith(QLatin1String(".DEC"), Qt::CaseInsensitive))
        return Recusa(exame, QStringLiteral("o nome do arquivo não é o de uma declaração gravada"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        // A file that does not exist is refused but does not count as a read error. Only a file
        // that exists and cannot be opened sets erroLeitura.
        exame.erroLeitura = info.exists();
        return Recusa(exame, QStringLiteral("o arquivo não pôde ser lido"));
    }
    if (arquivo.size() > LeituraLimitada::TamanhoMaximoArquivo)
        return Recusa(exame, QStringLiteral("o arquivo tem %1 bytes, muito mais do que cabe numa declaração")
                                 .arg(arquivo.size()));
    // Read record by record: a file of tens of thousands of records stays out of memory.
    LeitorLinhas leitor(arquivo);
    // An empty record read at the end of the file counts as no record, so a final line break does
    // not add a record.
    const auto proximo = [&](QByteArray& linha) {
        return leitor.proxima(linha) && (!linha.isEmpty() || !arquivo.atEnd());
    };
    const QString linhaLonga = QStringLiteral("um registro passa de %1 caracteres").arg(LeituraLimitada::TamanhoMaximoLinha);
    QByteArray& header = exame.header;
    QByteArray linha;
    const bool temSegunda = proximo(header) && proximo(linha);
    if (arquivo.error() != QFileDevice::NoError) {
        exame.erroLeitura = true;
        return Recusa(exame, QStringLiteral("o arquivo não pôde ser lido"));
    }
    if (leitor.linhaLonga())
        return Recusa(exame, linhaLonga);
    if (!temSegunda)
        return Recusa(exame, QStringLiteral("o arquivo não tem registros após o header"));
    // Only the first bytes of the header are upper-cased for the comparison, so the header's start
    // may be written in any case.
    if (header.size() != TamanhoHeader || header.first(InicioHeader.size()).toUpper() != InicioHeader)
        return Recusa(exame, QStringLiteral("o header não tem a forma de uma declaração TAVO"));
    const QByteArray corpo = header.first(TamanhoHeader - TamanhoHash);
    const QString cnpj = QString::fromLatin1(header.mid(21, 14));
    if (CalcHashHeader(corpo, cnpj) != QLatin1String(header.last(TamanhoHash)))
        return Recusa(exame, QStringLiteral("o controle do header não confere"));
    exame.valorControle = QString::fromLatin1(header.mid(101, 10));

    quint32 hash = 0;
    QString hashTexto;
    QString guardado;
    QByteArray seguinte;
    // The header is record 1 and the first record checked here is record 2. linha holds the record
    // being checked and seguinte holds the one after it.
    for (int registro = 2;; ++registro) {
        const bool haSeguinte = proximo(seguinte);
        if (arquivo.error() != QFileDevice::NoError) {
            exame.erroLeitura = true;
            return Recusa(exame, QStringLiteral("o arquivo não pôde ser lido"));
        }
        if (leitor.linhaLonga())
            return Recusa(exame, linhaLonga);
        if (!HashProprioConfere(linha, hash, hashTexto))
            return Recusa(exame, QStringLiteral("o controle do registro %1 não confere").arg(registro));
        if (!haSeguinte)
            break;
        // The record just before the one that opens the receipt section is the trailer. The
        // chain's text at that point is kept to compare with the header.
        if (seguinte.startsWith(InicioRecibo)) {
            guardado = hashTexto;
            exame.trailer = linha;
            exame.registrosAteTrailer = registro;
        }
        linha.swap(seguinte);
    }
    // The comparison uses the chain's value at the trailer, not at the end of the file, so the
    // receipt section does not change what is compared.
    if (guardado != exame.valorControle)
        return Recusa(exame, QStringLiteral("o valor de controle do header não confere com os registros"));
    exame.valida = true;
    return exame;
}

// The message 999998 is shown only for a read error. Other refusals are left to the caller, which
// finds the reason in exame->motivo.
bool Testa_Decla(const QString& caminho, Mensageiro& mensagens, ExameDeclaracao* exame)
{
    ExameDeclaracao lido = ExaminaDeclaracao(caminho);
    if (lido.erroLeitura)
        mensagens.Mensagem(QStringLiteral("999998"), Estilo::Critico, {caminho});
    const bool valida = lido.valida;
    if (exame)
        *exame = std::move(lido);
    return valida;
}
