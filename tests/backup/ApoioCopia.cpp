/*
 * Fills a database for backup tests and checks the backup files those tests make. Insere gives
 * every non-key column a value from its type and position, then lets the caller's values override
 * them; InsereDeclaracaoCopia uses it to put one declaration with a row in each dependent table.
 * LinhasDeclaracao and ContagemTabelas read the data back as sorted text and per-table counts for
 * comparison. TabelasArquivo fixes the table order: indices 0 to 2 hang on the declaration, 3 to 9
 * on a debit, 10 to 12 on a quota, and TRIBUTO comes last. ChecksumZlib and SelaCopia share the
 * rule that bytes 28 to 37 are zeroed for the computation and then hold its 10-digit result.
 */
#include "ApoioCopia.h"

#include "GravaLinha.h"
#include "Motor.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <zlib.h>

namespace {

// Filler of a fixed value per column: at position 5, BOOLEAN gives 1, INTEGER 5, LONG 1005 and
// CURRENCY 51234. Text is the table's first letter plus the position, cut to the VARCHAR width:
// "D5" for DECLARACAO, or "D" under VARCHAR(1); other types allow 300 characters.
QVariant Valor(const QString& tabela, int posicao, const QString& tipo)
{
    if (tipo == QLatin1String("BOOLEAN"))
        return posicao % 2;
    if (tipo == QLatin1String("INTEGER"))
        return posicao % 100;
    if (tipo == QLatin1String("LONG"))
        return 1000 + posicao;
    if (tipo == QLatin1String("CURRENCY"))
        return qint64(posicao) * 10000 + 1234;
    const int largura = tipo.startsWith(QLatin1String("VARCHAR(")) ? tipo.mid(8).chopped(1).toInt() : 300;
    return (tabela.left(1) + QString::number(posicao)).left(largura);
}

qint64 Insere(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores)
{
    QVariantMap linha;
    const QVector<ColunaDeclarada> cs = MotorDe(banco).colunas(banco, tabela, nullptr).value();
    // INTEGER key columns get no filler, and the key InsereLinha hands back through chave is what
    // Insere returns.
    for (int i = 0; i < cs.size(); ++i)
        if (!(cs[i].tipo == QLatin1String("INTEGER") && cs[i].chave > 0))
            linha.insert(cs[i].nome, Valor(tabela, i, cs[i].tipo));
    // Inserting a whole map overwrites names already there, so the caller's values win over the
    // filler.
    linha.insert(valores);
    QVariant chave;
    // qFatal ends the whole test process, naming the table and the engine's error.
    if (const QSqlError erro = InsereLinha(banco, tabela, linha, &chave); erro.isValid())
        qFatal("insert into %s: %s", qPrintable(tabela), qPrintable(erro.text()));
    return chave.toLongLong();
}

const QStringList& TabelasArquivo()
{
    static const QStringList t{QStringLiteral("DECLARACAO"),
                               QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
                               QStringLiteral("DEBITO"),
                               QStringLiteral("PAGAMENTO_COM_DARF"),
                               QStringLiteral("COMPENSACAO_COM_DARF"),
                               QStringLiteral("COMPENSACAO_SEM_DARF"),
                               QStringLiteral("SUSPENSAO"),
                               QStringLiteral("PARCELAMENTO_FORMALIZADO"),
                               QStringLiteral("DEDUCAO_COM_DARF"),
                               QStringLiteral("QUOTA"),
                               QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
                               QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
                               QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
                               QStringLiteral("TRIBUTO")};
    return t;
}

quint32 Crc(quint32 inicial, const QByteArray& b)
{
    return crc32(inicial, reinterpret_cast<const Bytef*>(b.constData()), static_cast<uInt>(b.size()));
}

} // namespace

DeclaracaoFixture InsereDeclaracaoCopia(const QSqlDatabase& banco, const QString& cnpj, const QString& mofg,
                                        bool retificadora)
{
    DeclaracaoFixture f;
    f.declaracao = Insere(banco, QStringLiteral("DECLARACAO"),
                          {{QStringLiteral("Nu_CNPJ"), cnpj},
                           {QStringLiteral("In_mofg"), mofg},
                           {QStringLiteral("In_Situacao_Especial"), QStringLiteral("0")},
                           {QStringLiteral("Da_Evento"), QStringLiteral("00000000")},
                           {QStringLiteral("In_Retificadora"), retificadora ? 1 : 0},
                           {QStringLiteral("No_Nome_Empresarial"), QStringLiteral("Indústria e Comércio Ação Ltda")},
                           {QStringLiteral("In_Operacao"), 0},
                           {QStringLiteral("In_Decla_Excluida"), 0}});
    Insere(banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"), {{QStringLiteral("Id_Declaracao"), f.declaracao}});
    QSqlQuery q(banco);
    // The TRIBUTO row for ReceitaUsuario is added only when none exists, so several calls on one
    // database leave a single row. The code is bound twice because each ? takes its own value.
    q.prepare(QStringLiteral("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, "
                             "In_Periodicidade, In_Debito_SCP, In_KWD) SELECT '01', 'IRPJ', ?, 'Código do usuário', "
                             "'M', 0, '1' WHERE NOT EXISTS (SELECT 1 FROM TRIBUTO WHERE Co_Receita = ?)"));
    q.addBindValue(ReceitaUsuario);
    q.addBindValue(ReceitaUsuario);
    q.exec();
    f.debito = Insere(banco, QStringLiteral("DEBITO"),
                      {{QStringLiteral("Id_Declaracao"), f.declaracao},
                       {QStringLiteral("In_Grupo_Tributo"), QStringLiteral("01")},
                       {QStringLiteral("Co_Receita"), ReceitaUsuario},
                       {QStringLiteral("Va_Debito"), -15000}});
    // t - 1 maps 4 to 9 onto indices 3 to 8, from PAGAMENTO_COM_DARF to DEDUCAO_COM_DARF, giving
    // each one row for the debit.
    for (int t = 4; t <= 9; ++t)
        Insere(banco, TabelasArquivo()[t - 1], {{QStringLiteral("Id_Debito"), f.debito}});
    f.quota = Insere(banco, QStringLiteral("QUOTA"), {{QStringLiteral("Id_Debito"), f.debito}});
    // Likewise 11 to 13 map onto indices 10 to 12, the three tables under a quota.
    for (int t = 11; t <= 13; ++t)
        Insere(banco, TabelasArquivo()[t - 1], {{QStringLiteral("Id_Quota"), f.quota}});
    return f;
}

qint64 InsereDebitoSimples(const QSqlDatabase& banco, qint64 idDeclaracao, int n)
{
    // The amount grows with n: n = 3 gives Va_Debito 30000. Each such debit also gets one
    // PARCELAMENTO_FORMALIZADO row.
    const qint64 d = Insere(banco, QStringLiteral("DEBITO"),
                            {{QStringLiteral("Id_Declaracao"), idDeclaracao},
                             {QStringLiteral("In_Grupo_Tributo"), QStringLiteral("01")},
                             {QStringLiteral("Co_Receita"), QStringLiteral("022001")},
                             {QStringLiteral("Va_Debito"), qint64(n) * 10000}});
    Insere(banco, QStringLiteral("PARCELAMENTO_FORMALIZADO"), {{QStringLiteral("Id_Debito"), d}});
    return d;
}

QStringList LinhasDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    // Keys, rowid and the two In_ flags are left out of each line, matched case-insensitively, so
    // two databases compare equal when they differ only there.
    static const QStringList semComparar{QStringLiteral("Id_Declaracao"), QStringLiteral("Id_Debito"),
                                         QStringLiteral("Id_Quota"), QStringLiteral("In_Operacao"),
                                         QStringLiteral("In_Decla_Excluida"), QStringLiteral("rowid")};
    const QString debitos = QStringLiteral("SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = :d");
    const QString quotas = QStringLiteral("SELECT Id_Quota FROM QUOTA WHERE Id_Debito IN (") + debitos + ')';
    QStringList r;
    // t stops at 12, so TRIBUTO, which has no link to a declaration, is never read here.
    for (int t = 0; t < 13; ++t) {
        const QString filtro = t < 3 ? QStringLiteral("Id_Declaracao = :d")
            : t < 10                 ? QStringLiteral("Id_Debito IN (") + debitos + ')'
                                     : QStringLiteral("Id_Quota IN (") + quotas + ')';
        QSqlQuery q(banco);
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(TabelasArquivo()[t], filtro));
        q.bindValue(QStringLiteral(":d"), idDeclaracao);
        q.exec();
        while (q.next()) {
            // Each line is "TABLE|Field=value|..."; sorting them at the end makes the result
            // independent of the order the rows were read in.
            QStringList campos{TabelasArquivo()[t]};
            for (int i = 0; i < q.record().count(); ++i)
                if (!semComparar.contains(q.record().fieldName(i), Qt::CaseInsensitive))
                    campos << q.record().fieldName(i) + '=' + q.value(i).toString();
            r << campos.join('|');
        }
    }
    r.sort();
    return r;
}

QString ContagemTabelas(const QSqlDatabase& banco)
{
    // One "TABLE:count" per table, in TabelasArquivo order and TRIBUTO included, joined by spaces.
    QStringList r;
    for (const QString& t : TabelasArquivo()) {
        QSqlQuery q(banco);
        q.exec(QStringLiteral("SELECT count(*) FROM ") + t);
        q.next();
        r << t + ':' + q.value(0).toString();
    }
    return r.join(' ');
}

QByteArray ChecksumZlib(const QByteArray& arquivo)
{
    QByteArray zerado = arquivo;
    // The checksum field, bytes 28 to 37, becomes ten '0' characters before computing, so a sealed
    // file checks against the value stored in it.
    zerado.replace(28, 10, QByteArray(10, '0'));
    quint32 corrente = 0;
    qsizetype pos = 0;
    while (pos < zerado.size()) {
        // Pieces end after each CRLF; the piece that reaches the first 0x1A ends with it and is
        // the last. For "A\r\nB\x1a" the pieces are "A\r\n" and "B\x1a".
        qsizetype fim = zerado.indexOf("\r\n", pos);
        const qsizetype sub = zerado.indexOf('\x1a', pos);
        const bool ultima = fim < 0 || (sub >= 0 && sub < fim);
        fim = ultima ? sub + 1 : fim + 2;
        const QByteArray linha = zerado.mid(pos, fim - pos);
        // Each line's own checksum, as 10 digits, follows it into the running value.
        corrente = Crc(corrente, linha + QByteArray::number(Crc(0, linha)).rightJustified(10, '0'));
        pos = ultima ? zerado.size() : fim;
    }
    // A 32-bit value has at most 10 decimal digits, so padding with zeros always gives exactly 10.
    return QByteArray::number(corrente).rightJustified(10, '0');
}

QByteArray SelaCopia(const QList<QByteArray>& linhas)
{
    // Lines are joined by CRLF and closed by 0x1A, then bytes 28 to 37 are replaced by the
    // checksum, whatever the lines held there.
    QByteArray arquivo = linhas.join("\r\n") + '\x1a';
    arquivo.replace(28, 10, ChecksumZlib(arquivo));
    return arquivo;
}

QList<QByteArray> LinhasDe(const QByteArray& arquivo)
{
    // Drops the 0x1A and what follows, then splits at CRLF or LF, undoing the join in SelaCopia.
    return arquivo.left(arquivo.indexOf('\x1a')).replace("\r\n", "\n").split('\n');
}

QByteArray LeArquivoTeste(const QString& caminho)
{
    // A path that cannot be opened gives an empty array rather than failing the test here.
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
