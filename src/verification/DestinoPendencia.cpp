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
    static const QHash<QString, QString> fichas = {{"01", "0"}, {"02", "1"}, {"03", "2"}};
    return fichas.value(ficha);
}

// Sheet 10, the debt itself, is the group's debt sheet, on which the debt is current.
QString fichaMes(const QString& ficha, const GrupoNavegacao& grupo)
{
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
    if (ficha == QLatin1String("30"))
        return irpj ? QStringLiteral("52") : QStringLiteral("53");
    return fichas.value(ficha, irpj ? QStringLiteral("20") : QStringLiteral("22"));
}

const GrupoNavegacao* grupoDoMes(const QString& codigo)
{
    for (const GrupoNavegacao& g : Navegacao::TabelaGrupos())
        if (g.codigo == codigo)
            return &g;
    return nullptr;
}

qint64 primeiraChave(QSqlQuery& q)
{
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// The debt of the place; a blank period or CNPJ of the place names any.
qint64 procuraDebito(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& tipo, const LinhaPendencia& l)
{
    const QString identificacao = l.cnpj.isEmpty() ? l.cei : l.cnpj;
    QSqlQuery q(banco);
    q.prepare(QStringLiteral(
        "SELECT Id_Debito FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ? AND In_Grupo_Tributo = ? "
        "AND TRIM(Co_Receita) = ? "
        "AND (? = '' OR TRIM(COALESCE(No_PA, '')) IN ('', ?)) "
        "AND (? = '' OR TRIM(COALESCE(Nu_CNPJ_Estabelecimento, '')) = ? "
        "OR TRIM(COALESCE(Nu_CNPJ_Incorporacao, '')) = ?) "
        "ORDER BY Id_Debito LIMIT 1"));
    for (const QVariant& v : QVariantList{idDeclaracao, tipo, l.grupo, l.receita, l.periodo, l.periodo,
                                          identificacao, identificacao, identificacao})
        q.addBindValue(v);
    return primeiraChave(q);
}

qint64 procuraQuota(const QSqlDatabase& banco, qint64 idDebito, const QString& nuQuota)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT Id_Quota FROM QUOTA WHERE Id_Debito = ? AND Nu_Quota = ? ORDER BY Id_Quota"));
    q.addBindValue(idDebito);
    q.addBindValue(nuQuota);
    return primeiraChave(q);
}

QSqlRecord linhaPorChave(const QSqlDatabase& banco, const QString& sql, qint64 chave)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    q.addBindValue(chave);
    return q.exec() && q.next() ? q.record() : QSqlRecord();
}

} // namespace

DestinoPendencia LocalizaPendencia(const QSqlDatabase& banco, qint64 idDeclaracao, const LinhaPendencia& linha)
{
    DestinoPendencia d;
    if (linha.pasta == QLatin1String("00") || linha.pasta == QLatin1String("01")) {
        d.existe = true;
        d.pasta = Navegacao::PastaCadastro;
        d.ficha = fichaCadastro(linha.ficha);
        return d;
    }
    const bool trimAnterior = linha.pasta == QLatin1String("03");
    if (!trimAnterior && linha.pasta != QLatin1String("02"))
        return d;
    d.existe = true;
    d.pasta = trimAnterior ? Navegacao::PastaTrimAnterior : Navegacao::PastaDebitos;
    const bool irpj = linha.grupo == QLatin1String("01");
    const GrupoNavegacao* grupo = grupoDoMes(linha.grupo);
    // A finding of the whole folder opens the folder.
    if (trimAnterior ? !irpj && linha.grupo != QLatin1String("05") : !grupo)
        return d;
    d.grupo = linha.grupo;
    if (linha.receita.isEmpty()) {
        d.ficha = trimAnterior ? fichaTrimAnterior({}, irpj) : grupo->fichaGrupo;
        return d;
    }
    d.ficha = trimAnterior ? fichaTrimAnterior(linha.ficha, irpj) : fichaMes(linha.ficha, *grupo);
    d.idDebito = procuraDebito(banco, idDeclaracao, trimAnterior ? QStringLiteral("2") : QStringLiteral("1"), linha);
    const bool daQuota = trimAnterior && QStringList{"30", "31", "32"}.contains(linha.ficha);
    if (d.idDebito != 0 && daQuota && !linha.quota.isEmpty())
        d.idQuota = procuraQuota(banco, d.idDebito, linha.quota);
    d.existe = d.idDebito != 0 && (!daQuota || linha.quota.isEmpty() || d.idQuota != 0);
    return d;
}

void TornaDestinoCorrente(EstadoPrograma& estado, const DestinoPendencia& destino)
{
    if (destino.idDebito == 0)
        return;
    const QSqlRecord debito =
        linhaPorChave(estado.BancoDados, QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"), destino.idDebito);
    if (debito.isEmpty())
        return;
    CarregaDebito(estado.DebitoAtual, debito);
    const QSqlRecord quota = destino.idQuota == 0
        ? QSqlRecord()
        : linhaPorChave(estado.BancoDados, QStringLiteral("SELECT * FROM QUOTA WHERE Id_Quota = ?"), destino.idQuota);
    if (quota.isEmpty())
        TornaPrimeiraQuotaCorrente(estado);
    else
        CarregaQuota(estado.QuotaAtual, quota);
}
