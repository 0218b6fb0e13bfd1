/*
 * Builds the rows of the list of written declarations. ListaDeclaracoesGravadas walks the
 * declaration folders and passes each file through Testa_Decla. LinhaGravada turns the header that
 * check returns into a row, reading fixed 1-based positions and looking beside the file for a
 * receipt. Both sort functions end on the same month-and-type tie-break. The ExibeGravada helpers
 * and the two text builders format a row for the list and the message boxes.
 */
#include "DeclaracoesGravadas.h"

#include "Cp1252.h"
#include "Formatacao.h"
#include "ListaDeclaracoes.h"
#include "NomeArquivoEntrega.h"
#include "RetornaDados.h"
#include "TestaDecla.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <tuple>

namespace {

const QString Quebra = QStringLiteral("\n");

// Positions are 1-based, as in the layout: Campo(header, 22, 14) takes bytes 22–35, which is mid
// from index 21.
QString Campo(const QByteArray& header, int posicao, int tamanho)
{
    return Cp1252::Decodifica(header.mid(posicao - 1, tamanho));
}

// Ties broken as both orders want: month and type descending.
bool Desempate(const DeclaracaoGravada& a, const DeclaracaoGravada& b)
{
    // Comparing b before a makes both keys descend: "201606" comes before "201605", and within one
    // month "Retificadora" comes before "Original".
    return std::tie(b.mesAno, b.tipo) < std::tie(a.mesAno, a.tipo);
}

} // namespace

bool ReciboExiste(const QString& arquivoDec)
{
    return !ReciboAoLado(arquivoDec).isEmpty();
}

QString ReciboAoLado(const QString& arquivoDec)
{
    return ReciboEntre(arquivoDec, QFileInfo(arquivoDec).dir().entryList(QDir::Files | QDir::Hidden));
}

QString ReciboEntre(const QString& arquivoDec, const QStringList& arquivos)
{
    const QFileInfo dec(arquivoDec);
    // The first name NomeReciboDe accepts wins, and its path is built in the declaration's own
    // folder.
    const auto recibo = std::find_if(arquivos.cbegin(), arquivos.cend(),
                                     [&](const QString& nome) { return NomeReciboDe(nome, dec.fileName()); });
    return recibo == arquivos.cend() ? QString() : dec.dir().filePath(*recibo);
}

DeclaracaoGravada LinhaGravada(const QByteArray& header, const QString& arquivoDec)
{
    DeclaracaoGravada l;
    l.cnpj = Campo(header, 22, 14);
    l.mesAno = Campo(header, 115, 6);
    l.nome = Campo(header, 40, 60).trimmed();
    l.situacao = Campo(header, 113, 2);
    l.dataEvento = Formatacao::InverteData(Campo(header, 148, 8), 0);
    // Any byte but "0" at position 21, a blank included, marks the file as amending.
    l.retificadora = Campo(header, 21, 1) != QLatin1String("0");
    l.tipo = RetornaTipoDeclaracao(l.retificadora, 1);
    l.arquivoTexto = arquivoDec;
    // The version is read as a number and zero-padded to three digits: "7" gives "007", and text
    // that is not a number gives "000".
    l.versaoBanco = QStringLiteral("%1").arg(Campo(header, 108, 3).toInt(), 3, 10, QLatin1Char('0'));
    // Each row lists the file's folder again to look for its receipt.
    l.transmitida = ReciboExiste(arquivoDec) ? QStringLiteral("Sim") : QStringLiteral("Não");
    return l;
}

QList<DeclaracaoGravada> ListaDeclaracoesGravadas(const QString& pastaGravadas, ModoListaGravadas modo,
                                                  Mensageiro& mensagens)
{
    QList<DeclaracaoGravada> linhas;
    const QDir base(pastaGravadas);
    for (const QFileInfo& pasta : base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!NomeDeclaracaoGravada(pasta.fileName()))
            continue;
        const QDir dir(pasta.absoluteFilePath());
        // Hidden and system entries count, so a folder holding only such files is kept. Only a
        // wholly empty folder is removed, asked of the parent by the folder's name.
        if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            base.rmdir(pasta.fileName());
            continue;
        }
        for (const QFileInfo& arquivo : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            ExameDeclaracao exame;
            // A file failing the check gives no row; whatever Testa_Decla reports goes through
            // mensagens.
            if (Testa_Decla(arquivo.absoluteFilePath(), mensagens, &exame))
                linhas.append(LinhaGravada(exame.header, arquivo.absoluteFilePath()));
        }
    }
    OrdenaGravadas(linhas, modo);
    return linhas;
}

void OrdenaGravadas(QList<DeclaracaoGravada>& linhas, ModoListaGravadas modo)
{
    const bool transmitidasPrimeiro = modo == ModoListaGravadas::Recibo;
    // transmitida is the text "Sim" or "Não", and "Não" < "Sim". Ascending order therefore puts
    // rows not yet transmitted first (RecNet), and the reversed test puts transmitted rows first
    // (Recibo). stable_sort keeps rows equal in every key in the walk's folder and file-name
    // order.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const DeclaracaoGravada& a, const DeclaracaoGravada& b) {
        if (a.transmitida != b.transmitida)
            return transmitidasPrimeiro ? b.transmitida < a.transmitida : a.transmitida < b.transmitida;
        if (a.cnpj != b.cnpj)
            return a.cnpj < b.cnpj;
        return Desempate(a, b);
    });
}

void OrdenaGravadasPor(QList<DeclaracaoGravada>& linhas, ColunaOrdem coluna)
{
    // The key is returned by reference, so no string is copied on each comparison; both columns
    // live in the row itself.
    const auto chave = [coluna](const DeclaracaoGravada& l) -> const QString& {
        return coluna == ColunaOrdem::CNPJ ? l.cnpj : l.nome;
    };
    std::stable_sort(linhas.begin(), linhas.end(), [&](const DeclaracaoGravada& a, const DeclaracaoGravada& b) {
        if (a.transmitida != b.transmitida)
            return a.transmitida < b.transmitida;
        if (chave(a) != chave(b))
            return chave(a) < chave(b);
        return Desempate(a, b);
    });
}

namespace ExibeGravada {

QString Cnpj(const QString& cnpj)
{
    return ListaDeclaracoes::FormataColunaDeclaracoes({}, ListaDeclaracoes::ColCNPJ, cnpj);
}

QString MesAno(const QSqlDatabase& banco, const QString& aaaamm)
{
    const QString mes = Formatacao::MesAnoPorExtenso(banco, aaaamm);
    // Gives the year, a space and the first three letters of the month name the database returns.
    // It is blank when that lookup finds nothing.
    return mes.isEmpty() ? QString() : aaaamm.left(4) + ' ' + mes.left(3);
}

QString Situacao(const QSqlDatabase& banco, const QString& codigo)
{
    if (codigo.endsWith('0'))
        return {};
    // Only the code's last character is looked up, and the name is upper-cased.
    return RetornaSituacao(banco, codigo.right(1), 1).toUpper();
}

QString DataEvento(const QString& aaaammdd)
{
    return ListaDeclaracoes::FormataColunaDeclaracoes({}, ListaDeclaracoes::ColDataEvento, aaaammdd);
}

} // namespace ExibeGravada

QString DescricaoTransmissao(const DeclaracaoGravada& linha)
{
    return QStringLiteral("CNPJ") + QString(28, ' ') + QStringLiteral("Nome Empresarial") + Quebra
        + ExibeGravada::Cnpj(linha.cnpj) + QString(3, ' ') + linha.nome;
}

QString AvisoSemRecibo(const QSqlDatabase& banco, const DeclaracaoGravada& linha)
{
    QString aviso = QStringLiteral("CNPJ: ") + ExibeGravada::Cnpj(linha.cnpj) + QString(5, ' ')
        + QStringLiteral("Mês/Ano: ") + ExibeGravada::MesAno(banco, linha.mesAno) + Quebra + Quebra + linha.nome
        + Quebra + Quebra;
    // "00" stands for no situation and leaves the line out; otherwise the code's last character is
    // looked up.
    if (linha.situacao != QLatin1String("00"))
        aviso += QStringLiteral("Situação: ") + RetornaSituacao(banco, linha.situacao.right(1), 1) + QString(5, ' ');
    return aviso + QStringLiteral("Tipo: ") + linha.tipo + Quebra + Quebra
        + QStringLiteral("O Recibo será impresso somente após a transmissão da declaração.");
}
