/*
 * Turns the rows of the fourteen tables into fixed-width lines and assembles one declaration's
 * backup text in memory. ApendaCampo formats each value by its column kind, LinhaCopia joins the
 * fields of a row behind its two-digit table number, and LeitorCopia keeps one prepared query per
 * table and appends each line it writes to the shared Montagem text while feeding the running
 * checksum. MontaArquivoCopia walks the declaration, its representatives, each debt with its six
 * child tables, each quota with its three, and then the revenue codes, and finally writes the
 * checksum over the header's ten zeros. A failure leaves its reason in the Montagem, whose text
 * then holds only what was built up to that point.
 */
#include "EscritaCopia.h"

#include "Cp1252.h"
#include "Hash10.h"
#include "Motor.h"

#include <QSqlError>

namespace Copia {

namespace {

// Zero-pads the absolute value to the width, and a minus sign takes one of the places. For
// example, -42 at width 5 gives "-0042", while 123456 at width 5 does not fit: false, and nothing
// is appended.
bool ApendaNumero(QByteArray& linha, qint64 valor, int largura)
{
    const QByteArray digitos = QByteArray::number(valor < 0 ? -valor : valor);
    const int espaco = valor < 0 ? largura - 1 : largura;
    if (digitos.size() > espaco)
        return false;
    if (valor < 0)
        linha.append('-');
    linha.append(espaco - digitos.size(), '0');
    linha.append(digitos);
    return true;
}

// SQLite keeps whatever was stored: a whole number may come back as text or
// as a real; anything else is not a value of the column.
std::optional<qint64> Inteiro(const QVariant& valor)
{
    // A null column is written as zero, so an empty number or Boolean still fills its field.
    if (valor.isNull())
        return 0;
    bool ok = false;
    const qint64 v = valor.toLongLong(&ok);
    // toLongLong truncates a real, so comparing it back rejects 2.5 while letting 3.0 through as
    // 3.
    if (!ok || (valor.typeId() == QMetaType::Double && static_cast<double>(v) != valor.toDouble()))
        return std::nullopt;
    return v;
}

// The width is checked in characters before encoding and the padding is counted in encoded bytes.
// CR and LF would split the line, and character 26 is the byte that ends the trailer.
bool ApendaTexto(QByteArray& linha, const QVariant& valor, int largura)
{
    const QString texto = valor.toString();
    if (texto.size() > largura || texto.contains('\r') || texto.contains('\n') || texto.contains(QChar(0x1a)))
        return false;
    const auto bytes = Cp1252::Codifica(texto);
    if (!bytes)
        return false;
    linha.append(*bytes);
    linha.append(largura - bytes->size(), ' ');
    return true;
}

// Only 0 or 1 is accepted for a Boolean, and only Moeda may be negative. For example, -1500 at
// width 18 gives a minus sign, 13 zeros and then 1500.
bool ApendaCampo(QByteArray& linha, const Coluna& c, const QVariant& valor)
{
    switch (c.tipo) {
    case Tipo::Booleano: {
        const auto v = Inteiro(valor);
        if (!v || (*v != 0 && *v != 1))
            return false;
        linha.append(*v ? '1' : '0');
        return true;
    }
    case Tipo::Inteiro:
    case Tipo::Longo: {
        const auto v = Inteiro(valor);
        return v && *v >= 0 && ApendaNumero(linha, *v, c.largura);
    }
    case Tipo::Moeda: {
        const auto v = Inteiro(valor);
        return v && ApendaNumero(linha, *v, c.largura);
    }
    case Tipo::Texto:
        return ApendaTexto(linha, valor, c.largura);
    }
    return false;
}

} // namespace

// Depends on the query returning the table's columns in schema order (SELECT *), so that value(i)
// belongs to colunas[i]. The two extra reserved bytes are for CR LF. On failure the result is
// empty, so callers test erro and not the bytes.
QByteArray LinhaCopia(const Tabela& tabela, const QSqlQuery& linha, QString& erro)
{
    QByteArray r;
    r.reserve(tabela.largura() + 2);
    ApendaNumero(r, tabela.numero, 2);
    for (int i = 0; i < tabela.colunas.size(); ++i) {
        if (!ApendaCampo(r, tabela.colunas[i], linha.value(i))) {
            erro = QStringLiteral("O valor da coluna %1 da tabela %2 não cabe na cópia de segurança.")
                       .arg(tabela.colunas[i].nome, tabela.nome);
            return {};
        }
    }
    return r;
}

// erro must be empty on entry, because any text left in it is taken as this row's failure.
// textoHash is local to the call, so only hash carries over from one table to the next.
bool LinhasTabela(const Tabela& tabela, QSqlQuery& linhas, QByteArray& saida, quint32& hash, QString& erro)
{
    QString textoHash;
    while (linhas.next()) {
        QByteArray linha = LinhaCopia(tabela, linhas, erro);
        if (!erro.isEmpty())
            return false;
        linha.append(FimLinha);
        CalcHash10(linha, hash, textoHash);
        saida.append(linha);
    }
    return true;
}

// Maps a step of 15 to a percentage: step 8 gives 53.33.
void PassoCopia(Progresso& progresso, int passo)
{
    progresso.avanca(passo * 100.0 / 15);
}

namespace {

struct LinhaLida {
    QByteArray linha; // with CR LF
    // The row's own key, used to fetch its child rows; 0 when no key column is asked for.
    qint64 chave = 0;
};

// One prepared SELECT per table, reused for every parent row.
class LeitorCopia {
public:
    // Query i serves table i+1 and filters it by its parent key: the declaration for tables 1 to
    // 3, the debt for 4 to 10 and the quota for 11 to 13. Table 14 has its own query instead. The
    // schema must hold all fourteen tables.
    LeitorCopia(const QSqlDatabase& banco, const Esquema& esquema, Montagem& m)
        : m_esquema(esquema), m_m(m)
    {
        static const char* const filtros[] = {"Id_Declaracao", "Id_Declaracao", "Id_Declaracao", "Id_Debito",
                                              "Id_Debito",     "Id_Debito",     "Id_Debito",     "Id_Debito",
                                              "Id_Debito",     "Id_Debito",     "Id_Quota",      "Id_Quota",
                                              "Id_Quota",      "Id_Declaracao"};
        for (int i = 0; i < 14; ++i) {
            m_consultas.append(QSqlQuery(banco));
            LeituraSoParaFrente(m_consultas[i]);
            // Each user code of this declaration's debts once.
            m_consultas[i].prepare(i == 13 ? QStringLiteral("SELECT * FROM TRIBUTO WHERE In_KWD = '1' AND Co_Receita IN "
                                                            "(SELECT Co_Receita FROM DEBITO WHERE Id_Declaracao = ?) "
                                                            "ORDER BY Co_Receita")
                                           : QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                                 .arg(esquema[i].nome, QString::fromLatin1(filtros[i])));
        }
    }

    // The lines of table numero whose parent key is chave, each with its own
    // key (column colunaChave), read whole so the statement is free again.
    std::optional<QVector<LinhaLida>> le(int numero, const QVariant& chave, int colunaChave = -1)
    {
        // The table number is 1-based. All rows are read before finish() releases the statement,
        // so the same query can run again for the next parent while the caller is still walking
        // the lines it was given.
        QSqlQuery& q = m_consultas[numero - 1];
        q.addBindValue(chave);
        if (!q.exec()) {
            m_m.erroBanco = q.lastError();
            return std::nullopt;
        }
        QVector<LinhaLida> r;
        while (q.next()) {
            QByteArray linha = LinhaCopia(m_esquema[numero - 1], q, m_m.erro);
            if (!m_m.erro.isEmpty())
                return std::nullopt;
            linha.append(FimLinha);
            r.append({linha, colunaChave < 0 ? 0 : q.value(colunaChave).toLongLong()});
        }
        q.finish();
        return r;
    }

    // Every written line goes through the checksum in file order, including the header with its
    // zeros and the trailer.
    void grava(const QByteArray& linha)
    {
        CalcHash10(linha, hash, m_hashTexto);
        m_m.texto.append(linha);
    }

    // Reads and writes the lines straight away.
    bool copia(int numero, const QVariant& chave)
    {
        const auto linhas = le(numero, chave);
        if (!linhas)
            return false;
        for (const LinhaLida& l : *linhas)
            grava(l.linha);
        return true;
    }

    quint32 hash = 0;

private:
    const Esquema& m_esquema;
    Montagem& m_m;
    QVector<QSqlQuery> m_consultas;
    QString m_hashTexto;
};

// Once it is set, abandonada stays true, so a cancel seen at one level also stops every caller
// above it.
bool Abandona(Progresso& progresso, Montagem& m)
{
    if (progresso.cancelado())
        m.abandonada = true;
    return m.abandonada;
}

// Writes the debt line, then its lines in tables 4 to 9, then each quota (table 10) followed by
// that quota's lines in tables 11 to 13. Cancellation is polled before each of tables 4 to 9 and
// before each quota, but not between tables 11 and 13.
bool CopiaDebito(LeitorCopia& leitor, const Esquema& esquema, const LinhaLida& debito, Progresso& progresso,
                 Montagem& m)
{
    leitor.grava(debito.linha);
    const QVariant idDebito(debito.chave);
    for (int t = 4; t <= 9; ++t)
        if (Abandona(progresso, m) || !leitor.copia(t, idDebito))
            return false;
    const auto quotas = leitor.le(10, idDebito, esquema[9].indice(QStringLiteral("Id_Quota")));
    if (!quotas)
        return false;
    for (const LinhaLida& quota : *quotas) {
        if (Abandona(progresso, m))
            return false;
        leitor.grava(quota.linha);
        for (int t = 11; t <= 13; ++t)
            if (!leitor.copia(t, QVariant(quota.chave)))
                return false;
    }
    return true;
}

} // namespace

Montagem MontaArquivoCopia(const QSqlDatabase& banco, const Esquema& esquema, qint64 idDeclaracao,
                           Progresso& progresso)
{
    Montagem m;
    // The reader keeps a reference to m, which is declared first and is the value returned.
    LeitorCopia leitor(banco, esquema, m);
    m.texto.reserve(1 << 20);
    // 17 bytes of start, the 11-character version and ten zeros make the 38 bytes of
    // TamanhoCabecalho, so the zeros begin at offset 28 (PosicaoChecksum), followed by CR LF.
    const QByteArray cabecalho = InicioCabecalho + VersaoAtual.toLatin1() + QByteArray(10, '0') + FimLinha;
    leitor.grava(cabecalho);

    const QVariant id(idDeclaracao);
    const qsizetype antes = m.texto.size();
    if (!leitor.copia(1, id))
        return m;
    // A declaration key that matches no row adds no bytes, and that is how a missing declaration
    // is detected.
    if (m.texto.size() == antes) {
        m.erro = QStringLiteral("A declaração não foi encontrada.");
        return m;
    }
    PassoCopia(progresso, 1);
    if (!leitor.copia(2, id))
        return m;
    PassoCopia(progresso, 2);
    PassoCopia(progresso, 8);

    const auto debitos = leitor.le(3, id, esquema[2].indice(QStringLiteral("Id_Debito")));
    if (!debitos)
        return m;
    for (const LinhaLida& debito : *debitos) {
        if (Abandona(progresso, m) || !CopiaDebito(leitor, esquema, debito, progresso, m))
            return m;
    }
    PassoCopia(progresso, 10);
    if (!leitor.copia(14, id))
        return m;
    leitor.grava(Trailer);
    // The checksum was computed with the ten zeros in place, and its digits then replace them.
    m.texto.replace(PosicaoChecksum, 10, FormataHash10(leitor.hash).toLatin1());
    return m;
}

} // namespace Copia
