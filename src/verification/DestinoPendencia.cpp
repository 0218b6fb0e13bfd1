/*
 * Turns a stored pendency row (LinhaPendencia) into a place in the navigation tree.
 * LocalizaPendencia dispatches on the folder code. "00" and "01" lead to the registration folder,
 * "02" and "03" to the month's or the previous quarter's debt folder, and any other code to a
 * default destination whose existe is false. For findings tied to a debt, it first reads the debt
 * and quota again to confirm they still belong to the declaration. It then maps the stored sheet
 * code to the tree's sheet number and picks the grid row to select. TornaDestinoCorrente then
 * loads that debt and quota into the program state.
 */
#include "DestinoPendencia.h"

#include "DebitoCorrente.h"
#include "EstadoPrograma.h"
#include "ListaPendencias.h"
#include "Navegacao.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

const QString TextoLugarInexistente = QStringLiteral("O lugar desta pendência não existe mais na declaração.");

namespace {

using Navegacao::GrupoNavegacao;

QString fichaCadastro(const QString& ficha)
{
    // An unknown sheet code gives "", which opens the registration folder itself.
    static const QHash<QString, QString> fichas = {{"01", "0"}, {"02", "1"}, {"03", "2"}};
    return fichas.value(ficha);
}

// Sheet 10, the debt itself, is the group's debt sheet, on which the debt is current.
QString fichaMes(const QString& ficha, const GrupoNavegacao& grupo)
{
    // Sheet "17" depends on the group: "51" for group "09", "11" otherwise. Empty or unknown codes
    // fall back to the group's own sheet.
    static const QHash<QString, QString> creditos = {
        {"11", "10"}, {"12", "7"}, {"14", "9"}, {"15", "8"}, {"16", "50"}};
    if (ficha == QLatin1String("17"))
        return grupo.codigo == QLatin1String("09") ? QStringLiteral("51") : QStringLiteral("11");
    return creditos.value(ficha, grupo.fichaGrupo);
}

QString fichaTrimAnterior(const QString& ficha, bool irpj)
{
    static const QHash<QString, QString> fichas = {{"21", "34"}, {"22", "31"}, {"24", "33"}, {"25", "32"}, {"26", "35"},
                                                   {"27", "36"}, {"28", "37"}, {"31", "56"}, {"32", "54"}};
    // Sheet "30" maps to "52" or "53", the quota sheets recognized by ehFichaQuotas. Empty or
    // unknown codes give "20" when irpj is true and "22" otherwise.
    if (ficha == QLatin1String("30"))
        return irpj ? QStringLiteral("52") : QStringLiteral("53");
    return fichas.value(ficha, irpj ? QStringLiteral("20") : QStringLiteral("22"));
}

bool ehFichaQuotas(const QString& ficha)
{
    return ficha == QLatin1String("52") || ficha == QLatin1String("53");
}

const GrupoNavegacao* grupoDoMes(const QString& codigo)
{
    // Returns a pointer into TabelaGrupos, or nullptr when no group has the code.
    for (const GrupoNavegacao& g : Navegacao::TabelaGrupos())
        if (g.codigo == codigo)
            return &g;
    return nullptr;
}

QSqlRecord linhaPorChave(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    // Values are bound positionally, in the order of the "?" marks. A failed prepare or exec, or
    // an empty result, gives an empty record, which callers treat as "not found".
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.record() : QSqlRecord();
}

QString texto(const QSqlRecord& linha, const char* coluna)
{
    return linha.value(QLatin1String(coluna)).toString().trimmed();
}

// The compensation sheet holds both kinds as pages; the other credit sheets are one page.
QString paginaDoCredito(const QString& tabela)
{
    if (tabela.endsWith(QLatin1String("COMPENSACAO_SEM_DARF")))
        return QStringLiteral("frmCompSDarf");
    if (tabela.endsWith(QLatin1String("COMPENSACAO_COM_DARF")))
        return QStringLiteral("frmCompCDarf");
    return {};
}

// A finding without a debt of its own: the group's sheet, or the folder.
DestinoPendencia destinoSemDebito(const LinhaPendencia& linha, bool trimAnterior)
{
    DestinoPendencia d;
    d.existe = true;
    d.pasta = trimAnterior ? Navegacao::PastaTrimAnterior : Navegacao::PastaDebitos;
    // A group counts as known when TextoGrupoTrimAnterior gives text for it, or when it appears in
    // the month's group table. An unknown group leaves only the folder set.
    const bool doGrupo = trimAnterior ? !Navegacao::TextoGrupoTrimAnterior(linha.grupo).isEmpty()
                                      : grupoDoMes(linha.grupo) != nullptr;
    if (!doGrupo)
        return d;
    d.grupo = linha.grupo;
    // Passing an empty sheet code makes fichaTrimAnterior return the group's default sheet.
    d.ficha = trimAnterior ? fichaTrimAnterior({}, linha.grupo == QLatin1String("01"))
                           : grupoDoMes(linha.grupo)->fichaGrupo;
    return d;
}

// The sheet of the debt's folder and group that shows the finding, on the
// debt, quota and credit row that raised it.
DestinoPendencia destinoDoDebito(const QSqlDatabase& banco, qint64 idDeclaracao, const LinhaPendencia& linha)
{
    DestinoPendencia d;
    // Filtering by Id_Declaracao as well means a deleted debt, or one from another declaration,
    // leaves existe false.
    const QSqlRecord debito = linhaPorChave(
        banco, QStringLiteral("SELECT In_Tipo, In_Grupo_Tributo FROM DEBITO WHERE Id_Debito = ? AND Id_Declaracao = ?"),
        {linha.idDebito, idDeclaracao});
    if (debito.isEmpty())
        return d;
    if (linha.idQuota != 0 && !QuotaDaDeclaracao(banco, idDeclaracao, linha.idDebito, linha.idQuota))
        return d;
    // The debt's own kind and group: a cross finding on a previous-quarter
    // debt is filed under the month's folder, a PIS deduction under group 06.
    const bool trimAnterior = texto(debito, "In_Tipo") == QLatin1String("2");
    const QString grupo = texto(debito, "In_Grupo_Tributo");
    d.existe = true;
    d.pasta = trimAnterior ? Navegacao::PastaTrimAnterior : Navegacao::PastaDebitos;
    const GrupoNavegacao* doMes = grupoDoMes(grupo);
    if (trimAnterior ? Navegacao::TextoGrupoTrimAnterior(grupo).isEmpty() : !doMes)
        return d; // a debt without a known group: its folder
    d.grupo = grupo;
    d.idDebito = linha.idDebito;
    d.idQuota = linha.idQuota;
    // The stored sheet is used only when the finding came from the folder that matches the debt's
    // kind. Otherwise the group's default sheet is used. Example: pasta "02" on a debt with
    // In_Tipo "2" gives an empty code, so the sheet is "20" for group "01" and "22" otherwise.
    const QString ficha = linha.pasta == QLatin1String(trimAnterior ? "03" : "02") ? linha.ficha : QString();
    d.ficha = trimAnterior ? fichaTrimAnterior(ficha, grupo == QLatin1String("01")) : fichaMes(ficha, *doMes);
    d.pagina = paginaDoCredito(linha.tabelaCredito);
    // Row selection has a fixed priority. A credit row is selected by rowid. Failing that, quota
    // sheets select by Id_Quota, and the group's debt sheet selects by Id_Debito. Any other sheet
    // leaves colunaLinha empty. A zero credit or quota id also leaves the column empty.
    if (!linha.tabelaCredito.isEmpty()) {
        d.colunaLinha = linha.idCredito != 0 ? QStringLiteral("rowid") : QString();
        d.chaveLinha = linha.idCredito;
    } else if (ehFichaQuotas(d.ficha)) {
        d.colunaLinha = linha.idQuota != 0 ? QStringLiteral("Id_Quota") : QString();
        d.chaveLinha = linha.idQuota;
    } else if (trimAnterior ? d.ficha == fichaTrimAnterior({}, grupo == QLatin1String("01"))
                            : d.ficha == doMes->fichaGrupo) {
        d.colunaLinha = QStringLiteral("Id_Debito");
        d.chaveLinha = linha.idDebito;
    }
    return d;
}

} // namespace

DestinoPendencia LocalizaPendencia(const QSqlDatabase& banco, qint64 idDeclaracao, const LinhaPendencia& linha)
{
    // The registration folders need no database lookup.
    if (linha.pasta == QLatin1String("00") || linha.pasta == QLatin1String("01")) {
        DestinoPendencia d;
        d.existe = true;
        d.pasta = Navegacao::PastaCadastro;
        d.ficha = fichaCadastro(linha.ficha);
        return d;
    }
    // Any other folder code returns a default destination, with existe false.
    if (linha.pasta != QLatin1String("02") && linha.pasta != QLatin1String("03"))
        return {};
    if (linha.idDebito != 0)
        return destinoDoDebito(banco, idDeclaracao, linha);
    // Without a debt id, a "03" folder is the previous quarter and "02" is the month.
    return destinoSemDebito(linha, linha.pasta == QLatin1String("03"));
}

void TornaDestinoCorrente(EstadoPrograma& estado, const DestinoPendencia& destino)
{
    // Without a debt there is nothing to make current.
    if (destino.idDebito == 0)
        return;
    // This lookup is by Id_Debito alone, with no declaration filter.
    const QSqlRecord debito = linhaPorChave(estado.BancoDados, QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"),
                                            {destino.idDebito});
    if (debito.isEmpty())
        return;
    CarregaDebito(estado.DebitoAtual, debito);
    const QSqlRecord quota = destino.idQuota == 0
        ? QSqlRecord()
        : linhaPorChave(estado.BancoDados, QStringLiteral("SELECT * FROM QUOTA WHERE Id_Quota = ?"), {destino.idQuota});
    // A quota that is unnamed or no longer found falls back to the debt's first quota.
    if (quota.isEmpty())
        TornaPrimeiraQuotaCorrente(estado);
    else
        CarregaQuota(estado.QuotaAtual, quota);
}
