// Prepares the help pages for the help compiler, from the sources under
// help/ and the message catalogue, so that no page copies a message text:
//
// - every page may hold {{NNNNNN}}, replaced by the text of that message of
//   the catalogue, [[NNNNNN]], a link to the explanation of that pendency
//   code, and <!--inclui name-->, replaced by help/partes/name.html;
// - every file help/pendencias/NN-<family>.txt becomes the page
//   pendencias_<family>.html, which lists each code with its severity, its
//   text and the explanation written in the file. The file holds a title
//   line, a blank line, the page's introduction (HTML), then for each code a
//   line with the six digits followed by the lines that explain it;
// - the project file gets those pages, a keyword per code (its id is the
//   subject the pendency list opens) and, beside every keyword with accents,
//   the same keyword without them ("debito" finds "Débito").
//
// Usage: ajudagen <help sources> <CB_MENSAGENS.tsv> <output folder>
#include "ContextosAjuda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <cstdio>

namespace {

struct Mensagem {
    QString severidade;
    QString texto;
};

struct Explicacao {
    QString codigo;
    QString texto;
};

struct Familia {
    QString arquivo; // pendencias_<family>.html
    QString titulo;
    QString introducao;
    QList<Explicacao> explicacoes;
};

[[noreturn]] void falha(const QString& texto)
{
    std::fprintf(stderr, "ajudagen: %s\n", qPrintable(texto));
    std::exit(1);
}

QString le(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        falha("cannot read " + caminho);
    return QString::fromUtf8(f.readAll());
}

void grava(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0)
        falha("cannot write " + caminho);
}

QMap<QString, Mensagem> LeCatalogo(const QString& caminho)
{
    QMap<QString, Mensagem> catalogo;
    const QStringList linhas = le(caminho).split('\n');
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].split('\t');
        if (campos.size() >= 3)
            catalogo.insert(campos[0], {campos[1].trimmed(), campos[2]});
    }
    return catalogo;
}

// The text as the program shows it: "##" breaks the line; the placeholders
// are filled when the message is shown.
QString TextoHtml(const QString& texto)
{
    QString html = texto.toHtmlEscaped();
    html.replace(QStringLiteral("##"), QStringLiteral("<br>"));
    static const QRegularExpression marcador(QStringLiteral("#[1-4]"));
    html.replace(marcador, QStringLiteral("…"));
    return html;
}

const Mensagem& MensagemDe(const QMap<QString, Mensagem>& catalogo, const QString& codigo, const QString& onde)
{
    const auto m = catalogo.constFind(codigo);
    if (m == catalogo.constEnd())
        falha(onde + ": message " + codigo + " is not in the catalogue");
    return *m;
}

bool Erro(const QString& severidade)
{
    return severidade == QLatin1String("2") || severidade == QLatin1String("3");
}

Familia LeFamilia(const QString& caminho)
{
    Familia f;
    // "NN-" before the family's name only orders the files.
    static const QRegularExpression ordem(QStringLiteral("^\\d+-"));
    f.arquivo = QStringLiteral("pendencias_") + QFileInfo(caminho).completeBaseName().remove(ordem) + QStringLiteral(".html");
    const QStringList linhas = le(caminho).split('\n');
    if (linhas.size() < 2 || linhas[0].trimmed().isEmpty() || !linhas[1].trimmed().isEmpty())
        falha(caminho + ": the first line is the title, the second is blank");
    f.titulo = linhas[0].trimmed();
    static const QRegularExpression codigo(QStringLiteral("^\\d{6}$"));
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        const QString linha = linhas[i].trimmed();
        if (codigo.match(linha).hasMatch())
            f.explicacoes.append({linha, {}});
        else if (f.explicacoes.isEmpty())
            f.introducao += linhas[i] + '\n';
        else
            f.explicacoes.last().texto += linhas[i] + '\n';
    }
    for (const Explicacao& e : std::as_const(f.explicacoes))
        if (e.texto.trimmed().isEmpty())
            falha(caminho + ": code " + e.codigo + " has no explanation");
    return f;
}

QString Cabecalho(const QString& titulo)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>") + titulo
        + QStringLiteral("</title>\n<link rel=\"stylesheet\" href=\"estilo.css\">\n</head>\n<body>\n");
}

QString PaginaFamilia(const Familia& f, const QMap<QString, Mensagem>& catalogo)
{
    QString html = Cabecalho(f.titulo) + QStringLiteral("<h1>") + f.titulo + QStringLiteral("</h1>\n") + f.introducao;
    for (const Explicacao& e : f.explicacoes) {
        const Mensagem& m = MensagemDe(catalogo, e.codigo, f.arquivo);
        const bool erro = Erro(m.severidade);
        html += QStringLiteral("<h2 id=\"p%1\">%1 &ndash; <span class=\"%2\">%3</span></h2>\n")
                    .arg(e.codigo, erro ? QStringLiteral("erro") : QStringLiteral("aviso"),
                         erro ? QStringLiteral("ERRO") : QStringLiteral("AVISO"));
        html += QStringLiteral("<p class=\"mensagem\">") + TextoHtml(m.texto) + QStringLiteral("</p>\n");
        html += QStringLiteral("<p class=\"explicacao\">") + e.texto.trimmed() + QStringLiteral("</p>\n");
    }
    return html
        + QStringLiteral("<p class=\"veja\">Veja também: <a href=\"pendencias.html\">Verificar Pendências</a>.</p>\n"
                         "</body>\n</html>\n");
}

// Inclusions, message texts and links to the explanations.
QString ExpandePagina(QString html, const QString& nome, const QString& origem,
                      const QMap<QString, Mensagem>& catalogo, const QMap<QString, QString>& explicadoEm)
{
    static const QRegularExpression inclusao(QStringLiteral("<!--inclui ([a-z_]+)-->"));
    for (auto m = inclusao.match(html); m.hasMatch(); m = inclusao.match(html))
        html.replace(m.capturedStart(), m.capturedLength(), le(origem + "/partes/" + m.captured(1) + ".html"));
    static const QRegularExpression texto(QStringLiteral("\\{\\{(\\d{6})\\}\\}"));
    for (auto m = texto.match(html); m.hasMatch(); m = texto.match(html))
        html.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("<span class=\"mensagem\">") + TextoHtml(MensagemDe(catalogo, m.captured(1), nome).texto)
                         + QStringLiteral("</span>"));
    static const QRegularExpression ligacao(QStringLiteral("\\[\\[(\\d{6})\\]\\]"));
    for (auto m = ligacao.match(html); m.hasMatch(); m = ligacao.match(html)) {
        const QString codigo = m.captured(1);
        if (!explicadoEm.contains(codigo))
            falha(nome + ": pendency " + codigo + " has no explanation");
        html.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("<a href=\"%1#p%2\">%2</a>").arg(explicadoEm.value(codigo), codigo));
    }
    return html;
}

QString SemAcentos(const QString& texto)
{
    QString resultado;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            resultado += c;
    return resultado;
}

QString Projeto(QString qhp, const QList<Familia>& familias)
{
    QString sumario, palavras, arquivos;
    for (const Familia& f : familias) {
        sumario += QStringLiteral("          <section title=\"%1\" ref=\"%2\"/>\n").arg(f.titulo.toHtmlEscaped(), f.arquivo);
        palavras += QStringLiteral("      <keyword name=\"%1\" ref=\"%2\"/>\n").arg(f.titulo.toHtmlEscaped(), f.arquivo);
        for (const Explicacao& e : f.explicacoes)
            palavras += QStringLiteral("      <keyword name=\"Pendência %1\" id=\"%2\" ref=\"%3#p%1\"/>\n")
                            .arg(e.codigo, ContextoAjuda::Pendencia(e.codigo), f.arquivo);
        arquivos += QStringLiteral("      <file>%1</file>\n").arg(f.arquivo);
    }
    for (const auto& [marca, texto] : {std::pair{QStringLiteral("<!--pendencias:sumario-->\n"), sumario},
                                       std::pair{QStringLiteral("<!--pendencias:palavras-->\n"), palavras},
                                       std::pair{QStringLiteral("<!--pendencias:arquivos-->\n"), arquivos}}) {
        if (!qhp.contains(marca))
            falha("the project file has no " + marca.trimmed());
        qhp.replace(marca, texto);
    }
    // Each keyword with accents gets its twin without them, to the same place.
    static const QRegularExpression palavra(QStringLiteral("<keyword name=\"([^\"]+)\"[^>]*ref=\"([^\"]+)\"/>"));
    QString gemeas;
    for (auto it = palavra.globalMatch(qhp); it.hasNext();) {
        const auto m = it.next();
        const QString simples = SemAcentos(m.captured(1));
        if (simples != m.captured(1))
            gemeas += QStringLiteral("      <keyword name=\"%1\" ref=\"%2\"/>\n").arg(simples, m.captured(2));
    }
    qhp.replace(QStringLiteral("    </keywords>"), gemeas + QStringLiteral("    </keywords>"));
    return qhp;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        falha("usage: ajudagen <help sources> <CB_MENSAGENS.tsv> <output folder>");
    const QString origem = args[1];
    const QDir destino(args[3]);
    if (!QDir().mkpath(destino.path()))
        falha("cannot make " + destino.path());
    const QMap<QString, Mensagem> catalogo = LeCatalogo(args[2]);

    QList<Familia> familias;
    QMap<QString, QString> explicadoEm;
    const QDir pastaFamilias(origem + "/pendencias");
    for (const QString& nome : pastaFamilias.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        familias.append(LeFamilia(pastaFamilias.filePath(nome)));
        for (const Explicacao& e : std::as_const(familias.last().explicacoes)) {
            if (explicadoEm.contains(e.codigo))
                falha(e.codigo + " is explained twice: " + explicadoEm.value(e.codigo) + " and " + familias.last().arquivo);
            explicadoEm.insert(e.codigo, familias.last().arquivo);
        }
    }
    for (const Familia& f : std::as_const(familias))
        grava(destino.filePath(f.arquivo), ExpandePagina(PaginaFamilia(f, catalogo), f.arquivo, origem, catalogo, explicadoEm));

    const QDir pastaOrigem(origem);
    for (const QString& nome : pastaOrigem.entryList({QStringLiteral("*.html")}, QDir::Files))
        grava(destino.filePath(nome),
              ExpandePagina(le(pastaOrigem.filePath(nome)), nome, origem, catalogo, explicadoEm));
    for (const QString& nome : pastaOrigem.entryList({QStringLiteral("*.css"), QStringLiteral("*.png")}, QDir::Files)) {
        QFile::remove(destino.filePath(nome));
        if (!QFile::copy(pastaOrigem.filePath(nome), destino.filePath(nome)))
            falha("cannot copy " + nome);
    }
    grava(destino.filePath(QStringLiteral("TAVOMensal36.qhp")),
          Projeto(le(pastaOrigem.filePath(QStringLiteral("TAVOMensal36.qhp"))), familias));
    return 0;
}
