/*
 * Builds the identification panel texts from a declaration: the masked CNPJ, the month named
 * through CB_PAMES, and the company name cut for display, with the full name kept as well.
 */
#include "Identificacao.h"

#include "Formatacao.h"
#include "Registros.h"

namespace {
constexpr int TamanhoMaximoRazao = 45;
}

QString RazaoAbreviada(const QString& nome)
{
    const QString limpo = nome.trimmed();
    if (limpo.size() > TamanhoMaximoRazao)
        return ' ' + limpo.left(TamanhoMaximoRazao) + QStringLiteral(" ......");
    return ' ' + limpo;
}

TextosIdentificacao MontaIdentificacao(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao)
{
    TextosIdentificacao t;
    t.cnpj = Formatacao::AplicaMascara(declaracao.CNPJ.trimmed(), QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    t.mes = Formatacao::MesAnoPorExtenso(banco, declaracao.Mofg.trimmed());
    t.razao = RazaoAbreviada(declaracao.NomeEmpresarial);
    t.razaoCompleta = declaracao.NomeEmpresarial.trimmed();
    return t;
}
