/*
 * Checks and decodes backup files. LinhasConferidas splits the raw bytes at CR LF up to the first
 * character 26, runs every line through one running Hash10 (the header with its checksum field
 * zeroed) and compares the result with the checksum stored in the header. DecodificaCopia takes
 * those checked lines, verifies the header marks, picks the layout of the file's version and
 * parses each data line column by column through LeLinha and LeCampo, enforcing the order of the
 * tables. IdentificacaoDaLinha reads only the identification columns for listing. Either reader
 * expects lines already checked by LinhasConferidas.
 */
#include "LeituraCopia.h"

#include "Cp1252.h"
#include "EscritaCopia.h"
#include "Hash10.h"

namespace Copia {

namespace {

// False on an empty field, so a blank numeric column is refused rather than read as zero.
bool SoDigitos(QByteArrayView texto)
{
    if (texto.isEmpty())
        return false;
    for (char c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Parses one fixed-width field by its column type; nullopt makes LeLinha refuse the whole line.
// Integers and Longs accept unsigned digits only, so a space-padded " 5" fails.
std::optional<QVariant> LeCampo(const Coluna& c, QByteArrayView campo)
{
    switch (c.tipo) {
    case Tipo::Booleano:
        if (campo != "0" && campo != "1")
            return std::nullopt;
        return QVariant(campo == "1" ? 1 : 0);
    case Tipo::Inteiro:
        if (!SoDigitos(campo))
            return std::nullopt;
        return QVariant(campo.toInt());
    case Tipo::Longo:
        if (!SoDigitos(campo))
            return std::nullopt;
        return QVariant(campo.toLongLong());
    // One leading '-' is allowed: "-0150" gives negativo, digits "0150", v = 150, result -150.
    case Tipo::Moeda: {
        const bool negativo = campo.startsWith('-');
        // A lone "-" leaves an empty slice, which SoDigitos refuses.
        if (!SoDigitos(negativo ? campo.sliced(1) : campo))
            return std::nullopt;
        const qint64 v = campo.sliced(negativo ? 1 : 0).toLongLong();
        return QVariant(negativo ? -v : v);
    }
    case Tipo::Texto:
        return QVariant(Cp1252::Decodifica(campo.toByteArray()).trimmed());
    }
    // Reached only for a tipo outside the cases above.
    return std::nullopt;
}

// The length must equal the table's width before any field is sliced. Fields are taken in layout
// order, starting after the two-character table number.
std::optional<LinhaDados> LeLinha(const Tabela& t, const QByteArray& linha)
{
    if (linha.size() != t.largura())
        return std::nullopt;
    LinhaDados r{t.numero, {}};
    r.valores.reserve(t.colunas.size());
    qsizetype pos = 2;
    for (const Coluna& c : t.colunas) {
        const auto v = LeCampo(c, QByteArrayView(linha).sliced(pos, c.largura));
        if (!v)
            return std::nullopt;
        r.valores.append(*v);
        pos += c.largura;
    }
    return r;
}

// Six digits with the last two between 1 and 12; a month part of 13 or 00 is refused.
bool MesValido(const QString& mofg)
{
    if (mofg.size() != 6 || !SoDigitos(mofg.toLatin1()))
        return false;
    const int mes = mofg.mid(4).toInt();
    return mes >= 1 && mes <= 12;
}

// The columns are looked up by name in the version's layout. CNPJ must be 14 digits, the event 8
// digits, the month valid and the situation one of the CB_SITUACAO codes.
bool IdentificacaoValida(const Tabela& t, const LinhaDados& l, const QSet<QString>& situacoes)
{
    const auto valor = [&](const char* nome) { return l.valores.value(t.indice(QString::fromLatin1(nome))).toString(); };
    const QString cnpj = valor("Nu_CNPJ");
    const QString evento = valor("Da_Evento");
    return cnpj.size() == 14 && SoDigitos(cnpj.toLatin1()) && MesValido(valor("In_mofg"))
        && situacoes.contains(valor("In_Situacao_Especial")) && evento.size() == 8 && SoDigitos(evento.toLatin1());
}

} // namespace

// The first character 26 marks the end; after it only nothing or a single CR LF may follow,
// otherwise the file is refused.
QVector<QByteArray> LinhasConferidas(const QByteArray& arquivo)
{
    qsizetype fim = arquivo.indexOf('\x1a');
    if (fim < 0)
        return {};
    const QByteArrayView resto = QByteArrayView(arquivo).sliced(fim + 1);
    if (!resto.isEmpty() && resto != "\r\n")
        return {};
    QVector<QByteArray> linhas;
    quint32 hash = 0;
    QString hashTexto;
    qsizetype pos = 0;
    QByteArray armazenado;
    while (pos < fim) {
        const qsizetype cr = arquivo.indexOf("\r\n", pos);
        // A CR LF at or beyond the terminator is ignored, so the last line runs up to character
        // 26.
        const qsizetype limite = cr < 0 || cr > fim ? fim : cr;
        QByteArray linha = arquivo.mid(pos, limite - pos);
        // Refuses blank or one-character lines and any stray CR or LF inside a line.
        if (linha.size() < 2 || linha.contains('\r') || linha.contains('\n'))
            return {};
        const bool ultima = limite == fim;
        // The line ending at the terminator must start with "99", and no earlier line may.
        if (ultima != linha.startsWith("99"))
            return {};
        if (linhas.isEmpty()) {
            if (!linha.startsWith("00") || linha.size() != TamanhoCabecalho)
                return {};
            // The checksum excludes itself: it is read from its field, and the hash is computed
            // with that field replaced by ten '0' characters.
            armazenado = linha.mid(PosicaoChecksum, 10).trimmed();
            QByteArray zerado = linha;
            zerado.replace(PosicaoChecksum, 10, QByteArray(10, '0'));
            CalcHash10(zerado + FimLinha, hash, hashTexto);
        } else {
            // hash and hashTexto carry the running state between calls. Each line is hashed with
            // its terminator, CR LF, or character 26 for the last.
            CalcHash10(linha + (ultima ? QByteArray("\x1a") : FimLinha), hash, hashTexto);
        }
        linhas.append(linha);
        // Skips the CR LF; after the last line pos passes fim and the loop ends.
        pos = limite + 2;
    }
    // Needs at least a header and a trailer. The trailer must equal Trailer without its last
    // character, and the formatted hash must equal the stored field.
    if (linhas.size() < 2 || linhas.last() != Trailer.chopped(1) || FormataHash10(hash).toLatin1() != armazenado)
        return {};
    return linhas;
}

bool ConfereCopia(const QByteArray& arquivo)
{
    return !LinhasConferidas(arquivo).isEmpty();
}

// Eleven characters from index 17; a shorter header gives fewer.
QString VersaoDoCabecalho(const QByteArray& cabecalho)
{
    return QString::fromLatin1(cabecalho.mid(17, 11));
}

std::optional<ConteudoCopia> DecodificaCopia(const QVector<QByteArray>& linhas, const Esquema& atual,
                                             const QSet<QString>& situacoes)
{
    // Header, at least one data line and trailer.
    if (linhas.size() < 3)
        return std::nullopt;
    const QByteArray& cabecalho = linhas.first();
    static const QByteArray inicio = QByteArrayLiteral("00TAVOM3");
    static const QByteArray fimMarca = QByteArrayLiteral("COPSEG01");
    // The header must hold the first 8-byte mark, a digit at index 8, then the second 8-byte mark
    // at indexes 9 to 16.
    if (!cabecalho.startsWith(inicio) || !SoDigitos(cabecalho.mid(8, 1)) || cabecalho.mid(9, 8) != fimMarca)
        return std::nullopt;
    ConteudoCopia c{VersaoDoCabecalho(cabecalho), EsquemaDaVersao(atual, VersaoDoCabecalho(cabecalho)), {}};
    c.linhas.reserve(linhas.size() - 2);
    int representantes = 0;
    bool temDebito = false;
    bool temQuota = false;
    // Index 0 (header) and the last index (trailer) are skipped.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QByteArray& linha = linhas[i];
        if (!SoDigitos(linha.left(2)))
            return std::nullopt;
        const int numero = linha.left(2).toInt();
        // Table 1 must be the first data line, and only the first.
        if (numero < 1 || numero > 14 || (numero == 1) != (i == 1))
            return std::nullopt;
        // Table 2 is allowed once; the check after the loop requires it exactly once.
        if (numero == 2 && ++representantes > 1)
            return std::nullopt;
        // Tables 4 to 10 need an earlier table 3. Tables 11 to 13 need a table 10 after the latest
        // table 3, because table 3 clears temQuota: the order 3, 10, 11, 3, 11 fails at the second
        // 11.
        if ((numero >= 4 && numero <= 10 && !temDebito) || (numero >= 11 && numero <= 13 && !temQuota))
            return std::nullopt;
        auto dados = LeLinha(c.esquema[numero - 1], linha);
        if (!dados || (numero == 1 && !IdentificacaoValida(c.esquema[0], *dados, situacoes)))
            return std::nullopt;
        if (numero == 3)
            temDebito = true, temQuota = false;
        if (numero == 10)
            temQuota = true;
        c.linhas.append(std::move(*dados));
    }
    if (representantes != 1)
        return std::nullopt;
    return c;
}

// Walks the columns in layout order, decoding each from CP1252, and returns as soon as
// No_Nome_Empresarial is read. Later columns and the rest of the line are not checked, and fields
// not met stay empty. Names are compared in lower case.
std::optional<IdentificacaoCopia> IdentificacaoDaLinha(const QByteArray& linha, const Tabela& declaracao)
{
    if (!linha.startsWith("01"))
        return std::nullopt;
    IdentificacaoCopia r;
    qsizetype pos = 2;
    for (const Coluna& c : declaracao.colunas) {
        if (pos + c.largura > linha.size())
            return std::nullopt;
        const QString campo = Cp1252::Decodifica(linha.mid(pos, c.largura)).trimmed();
        pos += c.largura;
        const QString nome = c.nome.toLower();
        if (nome == QLatin1String("nu_cnpj"))
            r.cnpj = campo;
        else if (nome == QLatin1String("in_mofg"))
            r.mofg = campo;
        else if (nome == QLatin1String("in_situacao_especial"))
            r.situacao = campo;
        else if (nome == QLatin1String("da_evento"))
            r.evento = campo;
        else if (nome == QLatin1String("in_retificadora"))
            r.retificadora = campo == QLatin1String("1");
        else if (nome == QLatin1String("no_nome_empresarial")) {
            r.nome = campo;
            return r;
        }
    }
    return std::nullopt;
}

} // namespace Copia
