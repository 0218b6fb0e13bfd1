/*
 * Checks a declaration's folder and builds the receipt values. The folder may hold at most two
 * entries: a ".dec" delivery file and a ".rec" receipt file. The delivery file's header checksum
 * is checked, then every following line's chained checksum. The four receipt records after the
 * "T9" trailer are parsed. Last, the receipt file is parsed and VA5 must accept its number and
 * timestamp against the declaration's CNPJ and control value. The first failing check returns its
 * message code with no values.
 */
#include "LerRecibo.h"

#include "ControleEntrega.h"
#include "Cp1252.h"
#include "Hash10.h"
#include "Inicializacao.h"
#include "LeituraLimitada.h"
#include "Validacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int TamanhoHash = 10;
// The header is exactly this many bytes, its last TamanhoHash being its checksum.
constexpr int TamanhoHeader = 374;
const QString AberturaHeader = QStringLiteral("TAVOM       ");
const QString AberturaRecibo = QStringLiteral("TAVOM   ");

ResultadoLerRecibo Falha(const QString& mensagem, const QStringList& argumentos = {})
{
    return {std::nullopt, mensagem, argumentos};
}

// The whole receipt: a few lines, refused beyond its bound.
bool LeRecibo(const QString& caminho, QByteArray& bytes)
{
    QFile arquivo(caminho);
    // The size bound is checked before anything is read.
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() > LeituraLimitada::TamanhoMaximoRecibo)
        return false;
    bytes = arquivo.readAll();
    return arquivo.error() == QFileDevice::NoError;
}

// Positions are 1-based as in the layout.
QString Campo(const QString& linha, int inicio, int largura)
{
    return linha.mid(inicio - 1, largura);
}

// A 14-place amount in cents; "-" or "#" in the first place makes it negative.
Moeda Valor14(const QString& texto)
{
    // "-0000000012345" gives -12345 cents; "00000000012345" gives 12345 cents.
    const bool negativo = texto.startsWith(QLatin1Char('-')) || texto.startsWith(QLatin1Char('#'));
    return Moeda::deCentavos((negativo ? -1 : 1) * texto.mid(negativo ? 1 : 0).toLongLong());
}

bool HeaderConfere(const QByteArray& header)
{
    // The first 12 bytes, decoded and uppercased, must start with the header opening. The CNPJ at
    // 0-based offset 21 keys the checksum of the first 364 bytes, which must equal the last 10.
    if (header.size() != TamanhoHeader || !Cp1252::Decodifica(header.left(12)).toUpper().startsWith(AberturaHeader))
        return false;
    const QString cnpj = QString::fromLatin1(header.mid(21, 14));
    return CalcHashHeader(header.left(TamanhoHeader - TamanhoHash), cnpj) == QString::fromLatin1(header.right(TamanhoHash));
}

void LeCabecalhoRecibo(const QString& l, ValoresRecibo& v)
{
    // Positions follow the 8-place record opening, so the CNPJ starts at place 9.
    v.cnpj = Campo(l, 9, 14);
    v.nome = Campo(l, 23, 115).trimmed();
    v.mofg = Campo(l, 138, 6);
    v.retificadora = Campo(l, 144, 1) == QLatin1String("1");
    v.numeroRetificada = Campo(l, 145, 12);
    v.situacao = Campo(l, 157, 1);
    v.dataEvento = Campo(l, 158, 8);
    v.totalDebitos = Valor14(Campo(l, 166, 14));
    v.numeroControle = Campo(l, 180, 14);
    v.inativa = Campo(l, 194, 1) == QLatin1String("1");
    v.diaInicial = Campo(l, 195, 2);
    v.diaMesFinal = Campo(l, 197, 4);
}

void LeTotaisGrupos(const QString& l, TotaisRecibo& t)
{
    for (int g = 1; g <= int(t.grupos.size()); ++g) {
        TotalGrupoRecibo& grupo = t.grupos[g - 1];
        // Each group takes 42 places after the 6-place "REC001" tag. Group 1's amounts start at 7,
        // 21 and 35; group 2's start at 49, 63 and 77.
        grupo.debito = Valor14(Campo(l, 42 * g - 35, 14));
        grupo.saldo = Valor14(Campo(l, 42 * g - 21, 14));
        grupo.saldoQuotas = Valor14(Campo(l, 42 * g - 7, 14));
    }
}

void LeTotaisTrimAnterior(const QString& l, TotaisRecibo& t)
{
    // The four amounts follow the 6-place "REC002" tag, 14 places each.
    t.grupo01 = {Valor14(Campo(l, 7, 14)), Valor14(Campo(l, 21, 14))};
    t.grupo05 = {Valor14(Campo(l, 35, 14)), Valor14(Campo(l, 49, 14))};
}

RepresentanteRecibo LeRepresentante(const QString& l)
{
    const auto c = [&l](int inicio, int largura) { return Campo(l, inicio, largura).trimmed(); };
    // The fields are contiguous from place 7 and fill the struct's members in declaration order:
    // 7+60=67, 67+11=78, and so on up to the e-mail's 40 places ending at 148.
    return {c(7, 60), c(67, 11), c(78, 4), c(82, 9), c(91, 5), c(96, 4), c(100, 9), c(109, 40)};
}

// Every line after the header in its chain, read one by one; the receipt
// section after the trailer fills the values. False when a checksum fails,
// a line passes its bound or a record is missing.
bool LeRegistros(LeitorLinhas& leitor, ValoresRecibo& v)
{
    // The checksum state carries from line to line, so each line's check depends on every line
    // before it.
    quint32 hash = 0;
    QString hashTexto;
    bool aposTrailler = false;
    int lidos = 0;
    QByteArray bytes;
    while (leitor.proxima(bytes)) {
        // Every line, including those before the trailer, must be longer than its 10-place
        // checksum and match it.
        if (bytes.size() <= TamanhoHash
            || CalcHash10(bytes.chopped(TamanhoHash), hash, hashTexto) != QString::fromLatin1(bytes.right(TamanhoHash)))
            return false;
        const QString l = Cp1252::Decodifica(bytes);
        if (l.startsWith(QLatin1String("T9"))) {
            aposTrailler = true;
        } else if (!aposTrailler) {
            continue;
        } else if (l.startsWith(AberturaRecibo)) {
            LeCabecalhoRecibo(l, v);
            ++lidos;
        } else if (l.startsWith(QLatin1String("REC001"))) {
            LeTotaisGrupos(l, v.totais);
            ++lidos;
        } else if (l.startsWith(QLatin1String("REC002"))) {
            LeTotaisTrimAnterior(l, v.totais);
            ++lidos;
        } else if (l.startsWith(QLatin1String("REC003"))) {
            v.representante = LeRepresentante(l);
            ++lidos;
        }
    }
    // A long line read by the reader fails the read even when all four records were counted.
    return !leitor.linhaLonga() && lidos == 4;
}

QStringList Entradas(const QDir& pasta)
{
    // Hidden and system entries are listed too, so any stray file counts toward the two-entry
    // limit. The listing is sorted by name.
    return pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString PrimeiraCom(const QStringList& entradas, const QString& extensao)
{
    // A name that is only the extension, such as ".dec", is passed over.
    for (const QString& e : entradas)
        if (e.endsWith(extensao, Qt::CaseInsensitive) && e.size() > extensao.size())
            return e;
    return {};
}

} // namespace

ResultadoLerRecibo LerRecibo(const QString& pasta)
{
    const QDir dir(pasta);
    const QStringList entradas = Entradas(dir);
    if (!dir.exists() || entradas.isEmpty())
        return Falha(QStringLiteral("000220"));
    if (entradas.size() > 2)
        return Falha(QStringLiteral("700030"), {QDir::toNativeSeparators(pasta)});
    const QString nomeDec = PrimeiraCom(entradas, QStringLiteral(".dec"));
    if (nomeDec.isEmpty())
        return Falha(QStringLiteral("000220"));
    const QString base = QFileInfo(nomeDec).completeBaseName();
    // The name rule applies only when the folder's parent is the saved-declarations folder.
    const bool sobGravadas = QFileInfo(dir.absolutePath()).dir().dirName() == PastaDeclaracoesGravadas;
    if (base.size() < 14 || Validacao::TipoConteudo(base.left(14)) != 1
        || (sobGravadas && !dir.dirName().startsWith(base, Qt::CaseInsensitive)))
        return Falha(QStringLiteral("000220"));

    QFile dec(dir.filePath(nomeDec));
    if (!dec.open(QIODevice::ReadOnly))
        return Falha(QStringLiteral("990010"));
    if (dec.size() > LeituraLimitada::TamanhoMaximoArquivo)
        return Falha(QStringLiteral("990095"));
    LeitorLinhas leitor(dec);
    QByteArray header;
    if (!leitor.proxima(header) || !HeaderConfere(header))
        return Falha(QStringLiteral("990010"));
    ValoresRecibo v;
    // The control value is the header's 10 bytes from 0-based offset 101, later passed to VA5.
    v.valorControle = QString::fromLatin1(header.mid(101, 10));
    // The file's error state is checked after all lines were read.
    if (!LeRegistros(leitor, v) || dec.error() != QFileDevice::NoError)
        return Falha(QStringLiteral("990095"));

    const QString nomeRec = PrimeiraCom(entradas, QStringLiteral(".rec"));
    QByteArray rec;
    if (nomeRec.isEmpty() || !LeRecibo(dir.filePath(nomeRec), rec))
        return Falha(QStringLiteral("990020"));
    LeituraRecibo leitura = LeArquivoRecibo(rec);
    if (!leitura.ok())
        return Falha(leitura.mensagem);
    v.recibo = std::move(leitura.dados);
    const QDate data = v.recibo.recepcao.date();
    const QTime hora = v.recibo.recepcao.time();
    // The reception timestamp is passed to VA5 split into day, month, year, hour, minute and
    // second; any result other than -1 rejects the receipt.
    if (VA5(v.recibo.numero, v.cnpj, v.valorControle, data.day(), data.month(), data.year(), hora.hour(),
            hora.minute(), hora.second())
        != -1)
        return Falha(QStringLiteral("990020"));
    return {v, {}, {}};
}
