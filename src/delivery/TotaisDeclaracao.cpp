#include "TotaisDeclaracao.h"

#include "Moeda.h"
#include "ValoresRegistro.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace {

std::optional<Moeda> SomaDebitos(const QSqlDatabase& banco, const QString& condicao, const QVariantList& valores,
                                 QString& erro)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(Va_Debito), 0) FROM DEBITO "
                             "WHERE Id_Declaracao = ? AND In_Tipo = '1'")
              + condicao);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        erro = q.lastError().text();
        return std::nullopt;
    }
    return Moeda::deColuna(q.value(0));
}

} // namespace

TextoRegistro TotalDebitoTipo1(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    QString erro;
    const std::optional<Moeda> soma = SomaDebitos(banco, {}, {idDeclaracao}, erro);
    return soma ? FormataValor14(*soma) : TextoRegistro::falha(erro);
}

TextoRegistro IndDebitoMesAcima10000(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao)
{
    QString erro;
    const std::optional<Moeda> soma
        = SomaDebitos(banco, QStringLiteral(" AND In_Mes_Apuracao = ? AND In_Ano_Apuracao = ?"),
                      {declaracao.IdDeclaracao, declaracao.Mofg.right(2), declaracao.Mofg.left(4)}, erro);
    if (!soma)
        return TextoRegistro::falha(erro);
    return {*soma > Moeda::deCentavos(1000000) ? QStringLiteral("1") : QStringLiteral("0"), {}};
}
