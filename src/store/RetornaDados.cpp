/*
 * Looks up single values in the database's code tables. primeiro prepares a statement through
 * ComandoPreparado, binds the values by position and returns the first column of the first row as
 * text; RetornaValor wraps that in SELECT ... LIMIT 1, RetornaCampo trims the answer, and each
 * Retorna function fixes the table, the columns and which codes it accepts. Table, column and
 * condition are pasted into the SQL text, and only the values are bound. A few helpers work from
 * their arguments alone.
 */
#include "RetornaDados.h"

#include "LoteComandos.h"

namespace {

QString primeiro(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    std::optional<QSqlQuery> q = ComandoPreparado(banco, sql);
    // A statement that cannot be prepared gives an empty answer.
    if (!q)
        return {};
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, valores.at(i));
    // A failed execution and an empty result both give an empty string, so callers cannot tell
    // them apart.
    const QString r = q->exec() && q->next() ? q->value(0).toString() : QString();
    // Tells the driver no more rows will be fetched once the one value is read.
    q->finish();
    return r;
}

QString nomePorCodigo(const QSqlDatabase& banco, const QString& tabela, const QString& coluna,
                      const QString& colunaCodigo, const QString& codigo)
{
    // The code is bound as a value and the name found is trimmed.
    return RetornaCampo(banco, tabela, colunaCodigo + QStringLiteral(" = ?"), {codigo}, coluna);
}

} // namespace

QString RetornaValor(const QSqlDatabase& banco, const QString& tabela, const QString& condicao,
                     const QVariantList& valores, const QString& coluna)
{
    return primeiro(banco, QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1").arg(coluna, tabela, condicao),
                    valores);
}

QString RetornaCampo(const QSqlDatabase& banco, const QString& tabela, const QString& condicao,
                     const QVariantList& valores, const QString& coluna)
{
    return RetornaValor(banco, tabela, condicao, valores, coluna).trimmed();
}

QString RetornaSituacao(const QSqlDatabase& banco, const QString& codigo, int qual)
{
    const QString c = codigo.trimmed();
    // Only a single digit from 0 to 6 is looked up; anything else, blank included, returns empty
    // without a query. qual 1 picks No_Situacao, any other value No_Situacao_ArqGer.
    if (c.size() != 1 || c[0] < '0' || c[0] > '6')
        return {};
    return nomePorCodigo(banco, QStringLiteral("CB_SITUACAO"),
                         qual == 1 ? QStringLiteral("No_Situacao") : QStringLiteral("No_Situacao_ArqGer"),
                         QStringLiteral("In_Situacao"), c);
}

QString RetornaTipoDeclaracao(bool retificadora, int qual)
{
    // qual 1 gives the full word, 2 a five-letter form and 3 a flag digit; any other value gives
    // empty.
    switch (qual) {
    case 1:
        return retificadora ? QStringLiteral("Retificadora") : QStringLiteral("Original");
    case 2:
        return retificadora ? QStringLiteral("RETIF") : QStringLiteral("ORIGI");
    case 3:
        return retificadora ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

QString RetornaQualificacao(const QSqlDatabase& banco, const QString& codigo)
{
    const int n = codigo.trimmed().toInt();
    // A code that is not two characters for 1 to 12 falls back to "07": "3" and "13" both give the
    // name of "07", while "03" gives its own.
    const bool valido = codigo.trimmed().size() == 2 && n >= 1 && n <= 12;
    return nomePorCodigo(banco, QStringLiteral("CB_QUALIFICACAO"), QStringLiteral("No_Qualificacao"),
                         QStringLiteral("In_Qualificacao"), valido ? codigo.trimmed() : QStringLiteral("07"));
}

QString RetornaGrupo(const QSqlDatabase& banco, int modo, const QString& grupo, const QString& nomeCurto,
                     const QString& nomeLongo)
{
    // All three blank returns empty without a query.
    if (grupo.trimmed().isEmpty() && nomeCurto.trimmed().isEmpty() && nomeLongo.trimmed().isEmpty())
        return {};
    const QString tabela = QStringLiteral("TRIBUTO_GRUPO");
    const QString porNumeroOuLongo = QStringLiteral("In_Grupo_Tributo = ? OR No_Grupo_Tributo = ?");
    // Each mode returns one column of TRIBUTO_GRUPO found by the other two identifiers: 1 gives
    // Co_Grupo_Tributo, 2 In_Grupo_Tributo, 3 No_Grupo_Tributo. With an OR, either identifier may
    // pick the row, and LIMIT 1 keeps just one.
    switch (modo) {
    case 1:
        return RetornaCampo(banco, tabela, porNumeroOuLongo, {grupo, nomeLongo}, QStringLiteral("Co_Grupo_Tributo"));
    case 2:
        return RetornaCampo(banco, tabela, QStringLiteral("Co_Grupo_Tributo = ? OR No_Grupo_Tributo = ?"),
                            {nomeCurto, nomeLongo}, QStringLiteral("In_Grupo_Tributo"));
    case 3:
        return RetornaCampo(banco, tabela, QStringLiteral("Co_Grupo_Tributo = ? OR In_Grupo_Tributo = ?"),
                            {nomeCurto, grupo}, QStringLiteral("No_Grupo_Tributo"));
    // Mode 4 gives "short - long" from the group number alone, in two queries; group "10" gets
    // only the short name, and an unknown group gives " - ".
    case 4: {
        const QString curto =
            RetornaCampo(banco, tabela, QStringLiteral("In_Grupo_Tributo = ?"), {grupo}, QStringLiteral("Co_Grupo_Tributo"));
        if (grupo == QLatin1String("10"))
            return curto;
        return curto + QStringLiteral(" - ")
               + RetornaCampo(banco, tabela, QStringLiteral("In_Grupo_Tributo = ?"), {grupo},
                              QStringLiteral("No_Grupo_Tributo"));
    }
    default:
        return {};
    }
}

QString RetornaTrimestre(const QSqlDatabase& banco, const QString& mes)
{
    // The month may be given by number or by name, so the same argument is bound to both tests.
    return RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("In_Mes = ? OR No_NoMes = ?"),
                        {mes, mes}, QStringLiteral("In_Trimestre"));
}

QString RetornaPeriodicidade(const QSqlDatabase& banco, const QString& codigoReceita)
{
    return nomePorCodigo(banco, QStringLiteral("TRIBUTO"), QStringLiteral("In_Periodicidade"),
                         QStringLiteral("Co_Receita"), codigoReceita);
}

QString RetornaFormaTributacao(const QSqlDatabase& banco, const QString& codigo)
{
    return nomePorCodigo(banco, QStringLiteral("CB_FORMA_TRIBUTACAO"), QStringLiteral("No_Tributacao"),
                         QStringLiteral("In_Tributacao"), codigo);
}

QString RetornaOrigemCredito(const QSqlDatabase& banco, const QString& codigo)
{
    return nomePorCodigo(banco, QStringLiteral("CB_ORIGEM_CREDITO"), QStringLiteral("No_Origem"),
                         QStringLiteral("In_Origem"), codigo);
}

QString RetornaPasta(const QSqlDatabase& banco, const QString& codigo)
{
    return nomePorCodigo(banco, QStringLiteral("DIC_PASTAS"), QStringLiteral("No_Pasta"), QStringLiteral("Nu_Pasta"),
                         codigo);
}

QString RetornaFicha(const QSqlDatabase& banco, const QString& codigo)
{
    return nomePorCodigo(banco, QStringLiteral("DIC_FICHAS"), QStringLiteral("No_Descricao_Impressao"),
                         QStringLiteral("Nu_Ficha"), codigo);
}

QString RetornaPrimeiraQuota(const QSqlDatabase& banco, qint64 idDebito)
{
    // The smallest Nu_Quota of the debt; empty when it has none or the query fails.
    return primeiro(banco, QStringLiteral("SELECT Nu_Quota FROM QUOTA WHERE Id_Debito = ? ORDER BY Nu_Quota LIMIT 1"),
                    {idDebito});
}

QString RetornaDecendio(const QString& data)
{
    // The day is the first two characters: 1 to 10 gives "1", 11 to 20 "2", anything above "3"; a
    // start that is not a number reads as 0 and so gives "1".
    const int dia = data.left(2).toInt();
    return dia <= 10 ? QStringLiteral("1") : dia <= 20 ? QStringLiteral("2") : QStringLiteral("3");
}

QString RetornaQuinzena(const QString& data)
{
    // Days 1 to 15 give "1", later days "2"; a start that is not a number reads as 0 and gives
    // "1".
    return data.left(2).toInt() <= 15 ? QStringLiteral("1") : QStringLiteral("2");
}

QString RetornaMesPrazo(const QSqlDatabase& banco, const QString& mofg)
{
    // The month is characters 5 and 6 of mofg (AAAAMM).
    const int trimestre = RetornaTrimestre(banco, mofg.mid(4, 2)).toInt();
    // The last month of the following quarter: quarter 1 gives 6 and 3 gives 12, while 4 gives 15,
    // which becomes month 3 of the next year. A failed lookup reads as 0 and gives month 3 with no
    // year note.
    const int mes = (trimestre + 1) * 3;
    const auto nome = [&banco](int m) {
        return nomePorCodigo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("No_NoMes"), QStringLiteral("In_Mes"),
                             QString::number(m).rightJustified(2, '0'));
    };
    if (mes >= 15)
        return nome(3) + QStringLiteral(" do próximo ano");
    return nome(mes);
}
