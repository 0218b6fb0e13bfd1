// Builds the delivered database from the text sources under data/:
// every schema/*.sql file in name order, then every rows/<TABLE>.tsv file.
// A .tsv file holds the column names on its first line and one row per line,
// fields separated by tabs; "\N" stands for NULL.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

namespace {

// Prints the message with a "dbgen:" prefix to stderr and returns false, so callers can report and
// fail in one return statement.
bool falha(const QString& texto)
{
    std::fprintf(stderr, "dbgen: %s\n", qPrintable(texto));
    return false;
}

// Statements are gathered line by line and run when a line ends with ';', so "CREATE TABLE a (\n x
// INT\n);" runs as one command at its third line; a ';' in the middle of a line does not end a
// statement.
bool executaSchema(QSqlDatabase& banco, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return falha("cannot read " + arquivo);
    const QString texto = QString::fromUtf8(f.readAll());
    QString comando;
    for (const QString& linha : texto.split('\n')) {
        // Only whole lines starting with "--" are skipped.
        if (linha.trimmed().startsWith("--"))
            continue;
        comando += linha + '\n';
        if (!linha.trimmed().endsWith(';'))
            continue;
        QSqlQuery q(banco);
        if (!q.exec(comando))
            return falha(arquivo + ": " + q.lastError().text() + "\n" + comando);
        comando.clear();
    }
    // Text left after the last ';' means the file ended mid-statement, which fails the build
    // instead of being dropped.
    if (!comando.trimmed().isEmpty())
        return falha(arquivo + ": statement without ';'");
    return true;
}

bool carregaLinhas(QSqlDatabase& banco, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return falha("cannot read " + arquivo);
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    // The table is the file name without its last suffix, e.g. rows/Cliente.tsv inserts into
    // Cliente.
    const QString tabela = QFileInfo(arquivo).completeBaseName();
    const QStringList colunas = in.readLine().split('\t');
    QStringList marcas;
    // One placeholder per header column, so a header "id<tab>nome" prepares INSERT INTO Cliente
    // (id,nome) VALUES (?,?), reused for every row.
    for (int i = 0; i < colunas.size(); ++i)
        marcas << "?";
    QSqlQuery q(banco);
    if (!q.prepare(QString("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, colunas.join(','), marcas.join(','))))
        return falha(arquivo + ": " + q.lastError().text());
    int numero = 1;
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        ++numero;
        if (linha.isEmpty())
            continue;
        const QStringList campos = linha.split('\t');
        if (campos.size() != colunas.size())
            return falha(QString("%1:%2: %3 fields, expected %4")
                             .arg(arquivo).arg(numero).arg(campos.size()).arg(colunas.size()));
        for (int i = 0; i < campos.size(); ++i)
            q.bindValue(i, campos[i] == "\\N" ? QVariant() : QVariant(campos[i]));
        if (!q.exec())
            return falha(QString("%1:%2: %3").arg(arquivo).arg(numero).arg(q.lastError().text()));
    }
    return true;
}

bool gera(const QString& destino, const QDir& dados)
{
    QSqlDatabase banco = QSqlDatabase::addDatabase("QSQLITE", "dbgen");
    banco.setDatabaseName(destino);
    if (!banco.open())
        return falha(banco.lastError().text());
    QSqlQuery(banco).exec("PRAGMA foreign_keys = ON");
    // Schema and rows go into one transaction that is committed only after every file has loaded.
    banco.transaction();
    const QDir schema(dados.filePath("schema"));
    for (const QString& nome : schema.entryList({"*.sql"}, QDir::Files, QDir::Name))
        if (!executaSchema(banco, schema.filePath(nome)))
            return false;
    const QDir linhas(dados.filePath("rows"));
    // Rows load after the whole schema and in file-name order; with foreign keys on, referenced
    // rows generally must come from a file that sorts earlier.
    for (const QString& nome : linhas.entryList({"*.tsv"}, QDir::Files, QDir::Name))
        if (!carregaLinhas(banco, linhas.filePath(nome)))
            return false;
    if (!banco.commit())
        return falha(banco.lastError().text());
    banco.close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: dbgen <database> <data folder>\n");
        return 2;
    }
    const QString destino = QString::fromLocal8Bit(argv[1]);
    const QString temporario = destino + ".tmp";
    // The build goes to destino.tmp, cleared of any leftover first, so a failed run never touches
    // an existing database.
    QFile::remove(temporario);
    const bool ok = gera(temporario, QDir(QString::fromLocal8Bit(argv[2])));
    QSqlDatabase::removeDatabase("dbgen");
    if (!ok) {
        QFile::remove(temporario);
        return 1;
    }
    // QFile::rename does not overwrite, so the old database is deleted before the new one takes
    // its name.
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino))
        return falha("cannot write " + destino) ? 0 : 1;
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return 0;
}
