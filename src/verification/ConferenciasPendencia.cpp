#include "ConferenciasPendencia.h"

#include "Validacao.h"

namespace {

bool soDigitos(const QString& texto)
{
    return Validacao::TipoConteudo(texto) == 1;
}

bool diaAlemDoMes(int dia, int mes, int ano)
{
    if (mes == 4 || mes == 6 || mes == 9 || mes == 11)
        return dia > 30;
    if (mes == 2)
        return dia > (ano % 4 == 0 ? 29 : 28);
    return false;
}

} // namespace

QString ConfereCNPJPendencia(const QString& cnpj)
{
    const QString c = cnpj.trimmed();
    if (c.isEmpty())
        return QStringLiteral("000250");
    if (!soDigitos(c) || c.size() != 14 || c == QLatin1String("00000000000000") ||
        !Validacao::ConfereDVModulo11(c, 13, 9) || !Validacao::ConfereDVModulo11(c, 14, 9))
        return QStringLiteral("000020");
    return {};
}

bool ConfereCPFPendencia(const QString& cpf)
{
    return cpf.size() == 11 && soDigitos(cpf) && Validacao::ConfereDVModulo11(cpf, 10, 11) &&
           Validacao::ConfereDVModulo11(cpf, 11, 11);
}

QString ConfereDataPendencia(const QString& data)
{
    const QString falha = QStringLiteral("000040");
    if (data.trimmed().isEmpty() || data.size() != 8 || !soDigitos(data))
        return falha;
    const int dia = data.left(2).toInt();
    const int mes = data.mid(2, 2).toInt();
    const int ano = data.mid(4).toInt();
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || diaAlemDoMes(dia, mes, ano) || !Validacao::ValidaData(data))
        return falha;
    return {};
}
