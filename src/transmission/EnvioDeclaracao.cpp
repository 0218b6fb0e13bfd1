/*
 * Finds the transmission library through the settings file, calls it through the
 * BibliotecaTransmissao given, and sorts its result into a SituacaoEnvio for the windows to
 * report. ModoTransmissao picks the certificate mode passed to that call.
 */
#include "EnvioDeclaracao.h"

#include "IniTransmissao.h"

#include <QDir>
#include <QFileInfo>

int ModoTransmissao(bool transmitirDigital, bool mesmoCertificado, bool primeiroDoLote)
{
    if (!transmitirDigital)
        return 0;
    // With a certificate, only a later file of a batch reusing the same certificate gets 2. The
    // batch's first file gets 1, so a certificate is chosen then.
    return mesmoCertificado && !primeiroDoLote ? 2 : 1;
}

SituacaoEnvio SituacaoResultado(qint32 resultado)
{
    if (resultado == 0 || resultado == 2)
        return SituacaoEnvio::Transmitida;
    // The test runs on the decimal text: 19, 190 and 1905 all match, while a negative result
    // starts with '-' and never does.
    if (QString::number(resultado).startsWith(QLatin1String("19")))
        return SituacaoEnvio::JaEntregue;
    return SituacaoEnvio::Recusada;
}

EnvioDeclaracao EnviaDeclaracao(BibliotecaTransmissao& biblioteca, const QString& arquivoIni,
                                const QString& declaracao, quintptr janela, int modo)
{
    EnvioDeclaracao envio;
    if (!QFileInfo::exists(arquivoIni))
        return envio;
    const QString pasta = LeValorIni(arquivoIni, QStringLiteral("Lu-meo"), QStringLiteral("Path"));
    const QFileInfo arquivoBiblioteca(QDir(pasta).filePath(NomeBibliotecaTransmissao()));
    // Every return before the call leaves situacao at SemPrograma and the message empty.
    if (pasta.isEmpty() || !arquivoBiblioteca.isFile())
        return envio;
    const RespostaBiblioteca resposta =
        biblioteca.envia(arquivoBiblioteca.absoluteFilePath(), janela, declaracao, modo);
    envio.mensagem = resposta.mensagem;
    if (!resposta.chamada) {
        envio.situacao = SituacaoEnvio::NaoCarregada;
        return envio;
    }
    envio.resultado = resposta.resultado;
    envio.situacao = SituacaoResultado(resposta.resultado);
    return envio;
}
