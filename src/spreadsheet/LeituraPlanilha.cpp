/*
 * Turns a file's bytes into a Planilha. The text is decoded, then the first line alone is tried
 * with ';' and then ',' until its names match a layout. The whole text is split into records with
 * that separator, blank records are dropped and the rest are numbered. Last, the decimal mark is
 * settled from the amount columns. Findings that stop the read go to erros.
 */
#include "LeituraPlanilha.h"

#include "Cp1252.h"

#include <QStringDecoder>

namespace {

// Any UTF-8 decoding error makes the whole file read again as Windows-1252 and sets *cp1252.
QString texto(const QByteArray& bytes, bool* cp1252)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8(bytes);
    *cp1252 = utf8.hasError();
    return *cp1252 ? Cp1252::Decodifica(bytes) : t;
}

// The records of the text; a quoted field may hold separators, quotes
// written twice and line breaks. Unquoted text is cut out of the line in
// runs (from inicio) rather than copied character by character.
QVector<QStringList> registros(const QString& t, QChar separador)
{
    QVector<QStringList> r;
    QStringList campos;
    QString citacao; // the field's quoted text and what followed it
    qsizetype inicio = 0;
    bool entreAspas = false;
    bool citado = false;
    // A quoted field keeps whatever follows its closing quote, so "a"b gives ab. Unquoted fields
    // stay untrimmed here; campo trims them.
    const auto fechaCampo = [&](qsizetype fim) {
        if (citado) {
            citacao += QStringView(t).mid(inicio, fim - inicio);
            campos << citacao;
            citacao.clear();
            citado = false;
        } else {
            campos << t.mid(inicio, fim - inicio);
        }
    };
    const auto fechaRegistro = [&](qsizetype fim) {
        fechaCampo(fim);
        r << campos;
        campos.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (entreAspas) {
            if (c != '"')
                citacao += c;
            else if (i + 1 < t.size() && t.at(i + 1) == '"')
                citacao += t.at(++i);
            else
                entreAspas = false;
            inicio = i + 1;
        } else if (c == '"' && !citado && QStringView(t).mid(inicio, i - inicio).trimmed().isEmpty()) {
            entreAspas = citado = true;
            inicio = i + 1;
        } else if (c == separador) {
            fechaCampo(i);
            inicio = i + 1;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one break, and a lone CR or LF also ends a record. An empty line
            // becomes a record of one empty field, which vazio later drops.
            const qsizetype fim = i;
            if (c == '\r' && i + 1 < t.size() && t.at(i + 1) == '\n')
                ++i;
            fechaRegistro(fim);
            inicio = i + 1;
        }
    }
    // A trailing break adds no empty record, so "a;b\n" gives one record. An unclosed quote still
    // yields what was read.
    if (inicio < t.size() || !campos.isEmpty() || citado)
        fechaRegistro(t.size());
    return r;
}

bool vazio(const QStringList& campos)
{
    for (const QString& c : campos)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

// The names are compared as sorted lists, so column order is free, but a missing, repeated or
// extra name gives Desconhecido.
LayoutPlanilha layoutDe(const QStringList& cabecalho)
{
    QStringList nomes;
    for (const QString& c : cabecalho)
        nomes << NomeNormalizado(c);
    for (LayoutPlanilha l : {LayoutPlanilha::Debitos, LayoutPlanilha::Pagamentos}) {
        QStringList esperadas = ColunasLayout(l);
        QStringList lidas = nomes;
        esperadas.sort();
        lidas.sort();
        if (esperadas == lidas)
            return l;
    }
    return LayoutPlanilha::Desconhecido;
}

// The decimal mark a value shows: decidido when it can only be this one.
struct Marca {
    QChar decimal;
    bool decidido = false;
};

// The minus sign is dropped first. In 1.234,56 both marks appear and the later one, the comma, is
// decimal. In 1.234.567 the point repeats, so it groups thousands and the comma is decided. 12,5
// decides the comma, while 1,234 (one mark before exactly three digits) stays undecided. 100 gives
// nullopt.
std::optional<Marca> marcaDe(QString v)
{
    v = v.trimmed();
    if (v.startsWith('-'))
        v.remove(0, 1);
    const int virgulas = v.count(',');
    const int pontos = v.count('.');
    if (virgulas == 0 && pontos == 0)
        return std::nullopt;
    if (virgulas > 0 && pontos > 0)
        return Marca{v.lastIndexOf(',') > v.lastIndexOf('.') ? QChar(',') : QChar('.'), true};
    const QChar usada = virgulas > 0 ? QChar(',') : QChar('.');
    const QChar outra = usada == ',' ? QChar('.') : QChar(',');
    if (virgulas + pontos > 1)
        return Marca{outra, true}; // grouping of thousands
    // One mark before exactly three digits reads either way.
    return Marca{usada, v.size() - v.indexOf(usada) - 1 != 3};
}

// The first decided mark that disagrees with an earlier one adds a finding and stops the walk. An
// undecided value is reported only if nothing in the file decides the mark, so a single 12,50
// elsewhere settles the comma for 1,234 too.
void detectaDecimal(Planilha& p)
{
    std::optional<ErroPlanilha> duvida; // the first value that reads either way
    for (const LinhaPlanilha& l : p.linhas) {
        for (const QString& nome : ColunasValor(p.layout)) {
            const std::optional<Marca> m = marcaDe(p.campo(l, nome));
            if (!m)
                continue;
            if (!m->decidido) {
                if (!duvida)
                    duvida = ErroPlanilha{l.numero, p.coluna(nome), {}};
                continue;
            }
            if (!p.decimal.isNull() && p.decimal != m->decimal) {
                p.erros << ErroPlanilha{l.numero, p.coluna(nome),
                                        AvisoLiteral(QStringLiteral("Valores com vírgula decimal e com ponto decimal "
                                                                    "no mesmo arquivo: use um só separador decimal."))};
                return;
            }
            p.decimal = m->decimal;
        }
    }
    if (p.decimal.isNull() && duvida)
        p.erros << ErroPlanilha{duvida->linha, duvida->coluna,
                                AvisoLiteral(QStringLiteral("Não é possível saber se o separador decimal é a vírgula "
                                                            "ou o ponto: escreva os valores com os centavos."))};
}

} // namespace

const QStringList& ColunasLayout(LayoutPlanilha layout)
{
    static const QStringList debitos{"cnpj",  "mes", "codigo", "periodo", "estabelecimento", "incorporacao",
                                     "valor"};
    static const QStringList pagamentos{"cnpj",         "mes",        "codigo_debito", "periodo_debito",
                                        "estabelecimento", "periodo_apuracao", "cnpj_darf", "codigo_darf",
                                        "vencimento",   "referencia", "principal",   "multa",
                                        "juros",        "valor_pago"};
    static const QStringList nenhuma;
    return layout == LayoutPlanilha::Debitos ? debitos : layout == LayoutPlanilha::Pagamentos ? pagamentos : nenhuma;
}

const QStringList& ColunasValor(LayoutPlanilha layout)
{
    static const QStringList debitos{"valor"};
    static const QStringList pagamentos{"principal", "multa", "juros", "valor_pago"};
    static const QStringList nenhuma;
    return layout == LayoutPlanilha::Debitos ? debitos : layout == LayoutPlanilha::Pagamentos ? pagamentos : nenhuma;
}

// NFD splits each accented letter into its base and a non-spacing mark, and the marks are dropped,
// so Período becomes periodo.
QString NomeNormalizado(const QString& nome)
{
    QString r;
    for (QChar c : nome.trimmed().toLower().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

// Every field of every line is looked up here: a walk over a dozen short
// names costs less than hashing the name.
int Planilha::posicao(QAnyStringView nome) const
{
    // The last of a repeated name, as the header's later column wins.
    for (qsizetype i = nomes.size() - 1; i >= 0; --i)
        if (QAnyStringView::equal(nomes.at(i), nome))
            return int(i);
    return -1;
}

QString Planilha::campo(const LinhaPlanilha& linha, QAnyStringView nome) const
{
    const int i = posicao(nome);
    // A line shorter than the header reads its missing fields as empty text instead of failing.
    return i >= 0 && i < linha.campos.size() ? linha.campos.at(i).trimmed() : QString();
}

QString Planilha::coluna(QAnyStringView nome) const
{
    const int i = posicao(nome);
    // A name the header lacks is returned as given.
    return i >= 0 ? cabecalho.at(i).trimmed() : nome.toString();
}

// Thousands marks are removed and the text is put in comma-decimal form. With decimal '.',
// 1,234.56 becomes 1234.56 and then 1234,56.
std::optional<Moeda> Planilha::valor(const QString& texto) const
{
    QString t = texto.trimmed();
    const QChar milhar = decimal == ',' ? QChar('.') : QChar(',');
    t.remove(milhar);
    if (decimal == '.')
        t.replace('.', ',');
    return Moeda::deTexto(t);
}

Planilha LePlanilha(const QByteArray& bytes)
{
    Planilha p;
    const QString t = texto(bytes, &p.cp1252);
    // The header read as CSV too: some programs quote every name.
    qsizetype fim = 0;
    while (fim < t.size() && t.at(fim) != '\r' && t.at(fim) != '\n')
        ++fim;
    const QString primeira = t.left(fim);
    // ';' is tried first, so a header that matches with both separators is read with ';'.
    for (QChar s : {QChar(';'), QChar(',')}) {
        if (layoutDe(registros(primeira, s).value(0)) != LayoutPlanilha::Desconhecido) {
            p.separador = s;
            break;
        }
    }
    if (p.separador.isNull()) {
        p.erros << ErroPlanilha{
            1, {},
            AvisoLiteral(QStringLiteral("Cabeçalho não reconhecido. Débitos: %1. Pagamentos: %2.")
                             .arg(ColunasLayout(LayoutPlanilha::Debitos).join(';'),
                                  ColunasLayout(LayoutPlanilha::Pagamentos).join(';')))};
        return p;
    }
    const QVector<QStringList> rs = registros(t, p.separador);
    p.cabecalho = rs.value(0);
    p.layout = layoutDe(p.cabecalho);
    for (const QString& nome : p.cabecalho)
        p.nomes << NomeNormalizado(nome);
    // Line numbers count records, with the header as 1 and blank records included. A quoted line
    // break makes them fall behind the file's physical lines.
    for (int i = 1; i < rs.size(); ++i) {
        if (!vazio(rs.at(i)))
            p.linhas << LinhaPlanilha{i + 1, rs.at(i)};
    }
    // This runs last because it reads the kept lines' amount columns by the layout just set.
    detectaDecimal(p);
    return p;
}
