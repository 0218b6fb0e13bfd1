/*
 * Builds the delivery file, receipt and folder names from the declaration's CNPJ, month, type,
 * special situation and event date. It refuses with a reason at the first part that fails its
 * check. NomeReciboDe tells whether a file name is the receipt of a given delivery file.
 */
#include "NomeArquivoEntrega.h"

#include "RetornaDados.h"
#include "Validacao.h"

#include <QFileInfo>

namespace {

bool Digitos(const QString& texto, int quantos)
{
    // True only for exactly quantos characters that Validacao::TipoConteudo classes as type 1.
    return texto.size() == quantos && Validacao::TipoConteudo(texto) == 1;
}

bool Etiqueta(const QString& texto)
{
    // An empty tag is refused, as is any tag with a character outside A to Z.
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

NomesEntrega Falha(const QString& motivo)
{
    NomesEntrega n;
    n.erro = motivo;
    return n;
}

} // namespace

NomesEntrega NomeArquivoEntrega(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao)
{
    if (!Digitos(declaracao.CNPJ, 14))
        return Falha(QStringLiteral("CNPJ \"%1\" inválido").arg(declaracao.CNPJ));
    if (!Digitos(declaracao.Mofg, 6))
        return Falha(QStringLiteral("mês \"%1\" inválido").arg(declaracao.Mofg));
    const QString evento = declaracao.DataEvento.trimmed();
    // A blank or all-zero event date means there is no event, and the folder then gets no date
    // suffix.
    const bool semEvento = evento.isEmpty() || evento == QLatin1String("00000000");
    if (!semEvento && !Digitos(evento, 8))
        return Falha(QStringLiteral("data do evento \"%1\" inválida").arg(evento));

    QString base = declaracao.CNPJ + QStringLiteral("-TAVOM36-") + declaracao.Mofg + '-'
        + RetornaTipoDeclaracao(declaracao.Retificadora, 2);
    // Situation "0" adds no tag. Any other situation must map to a tag of capital letters, or no
    // names are built at all.
    if (declaracao.SituacaoEspecial != QLatin1String("0")) {
        const QString etiqueta = RetornaSituacao(banco, declaracao.SituacaoEspecial, 2);
        if (!Etiqueta(etiqueta))
            return Falha(QStringLiteral("situação especial \"%1\" sem nome de arquivo").arg(declaracao.SituacaoEspecial));
        base += '-' + etiqueta;
    }
    NomesEntrega n;
    n.arquivo = base + QStringLiteral(".dec");
    n.recibo = base + QStringLiteral(".rec");
    n.pasta = semEvento ? base : base + '-' + evento;
    return n;
}

bool NomeReciboDe(const QString& nome, const QString& nomeDec)
{
    const QFileInfo recibo(nome);
    if (recibo.suffix().compare(QLatin1String("rec"), Qt::CaseInsensitive) != 0)
        return false;
    const QString base = recibo.completeBaseName();
    // Matches either the delivery file's base name or its first 8 characters: "12345678.REC"
    // matches a file whose name starts with "12345678".
    return base == QFileInfo(nomeDec).completeBaseName() || base == nomeDec.left(8);
}
