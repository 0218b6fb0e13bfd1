/*
 * Implements the shared field checks, each returning a message code or "" when the value passes.
 * Digit tests count a Validacao::TipoConteudo result of 1 as digits only. CNPJ and CPF check
 * digits go through Validacao::ConfereDVModulo11. Dates are range-checked and month-length-checked
 * here before Validacao::ValidaData runs.
 */
#include "ConferenciasPendencia.h"

#include "Validacao.h"

namespace {

bool soDigitos(const QString& texto)
{
    return Validacao::TipoConteudo(texto) == 1;
}

// Only enforces the short months, because callers already cap the day at 31: days past 30 fail in
// April, June, September and November; February allows 29 when ano is divisible by 4 and 28
// otherwise. Example: dia 29, mes 2, ano 1999 gives 1999 % 4 = 3, a limit of 28, so the result is
// true. Every other month returns false.
bool diaAlemDoMes(int dia, int mes, int ano)
{
    if (mes == 4 || mes == 6 || mes == 9 || mes == 11)
        return dia > 30;
    if (mes == 2)
        return dia > (ano % 4 == 0 ? 29 : 28);
    return false;
}

// Both length bounds are inclusive.
bool digitosEntre(const QString& texto, int minimo, int maximo)
{
    return texto.size() >= minimo && texto.size() <= maximo && soDigitos(texto);
}

} // namespace

QString ConfereCNPJPendencia(const QString& cnpj)
{
    const QString c = cnpj.trimmed();
    if (c.isEmpty())
        return QStringLiteral("000250");
    // The trimmed value must be exactly 14 digits, not all zeros, and pass both ConfereDVModulo11
    // calls. Any one failure gives "000020".
    if (!soDigitos(c) || c.size() != 14 || c == QLatin1String("00000000000000") ||
        !Validacao::ConfereDVModulo11(c, 13, 9) || !Validacao::ConfereDVModulo11(c, 14, 9))
        return QStringLiteral("000020");
    return {};
}

bool ConfereCPFPendencia(const QString& cpf)
{
    // The value is not trimmed, so a padded CPF fails the length test.
    return cpf.size() == 11 && soDigitos(cpf) && Validacao::ConfereDVModulo11(cpf, 10, 11) &&
           Validacao::ConfereDVModulo11(cpf, 11, 11);
}

QString ConfereDataPendencia(const QString& data)
{
    const QString falha = QStringLiteral("000040");
    // Only the blank test trims. The length and digit tests use the raw string, so surrounding
    // spaces give "000040".
    if (data.trimmed().isEmpty() || data.size() != 8 || !soDigitos(data))
        return falha;
    const int dia = data.left(2).toInt();
    const int mes = data.mid(2, 2).toInt();
    const int ano = data.mid(4).toInt();
    // Example: "31042020" splits into dia 31, mes 4 and ano 2020. diaAlemDoMes rejects day 31 of
    // April, so the result is "000040" before ValidaData is reached.
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || diaAlemDoMes(dia, mes, ano) || !Validacao::ValidaData(data))
        return falha;
    return {};
}

QString ConfereDiaMesPendencia(const QString& diaMes, const QString& ano)
{
    const QString falha = QStringLiteral("000040");
    // The year is not validated: a non-numeric ano converts to 0, which is divisible by 4, so 29
    // February passes.
    if (diaMes.size() != 4 || !soDigitos(diaMes))
        return falha;
    const int dia = diaMes.left(2).toInt();
    const int mes = diaMes.mid(2, 2).toInt();
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || diaAlemDoMes(dia, mes, ano.toInt()))
        return falha;
    return {};
}

QString ConfereNomePendencia(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("000550");
    // The length is counted after trimming, so "  ab " is under 3 characters.
    if (n.size() < 3)
        return QStringLiteral("000560");
    if (soDigitos(n))
        return QStringLiteral("000570");
    return {};
}

QString ConfereCEPPendencia(const QString& cep, TipoContato tipo)
{
    if (cep.trimmed().isEmpty())
        return QStringLiteral("000680");
    // Eight or more digits pass, so a longer CEP is accepted. A blank value is reported as
    // "000680" for both contact types.
    if (cep.size() < 8 || cep.contains(' ') || !soDigitos(cep))
        return tipo == TipoContato::Endereco ? QStringLiteral("000670") : QStringLiteral("000730");
    return {};
}

QString ConfereDDDPendencia(const QString& ddd, TipoLinha tipo)
{
    // A blank DDD passes, because the field is optional.
    if (ddd.trimmed().isEmpty() || digitosEntre(ddd, 2, 4))
        return {};
    return tipo == TipoLinha::Telefone ? QStringLiteral("000750") : QStringLiteral("000800");
}

QString ConfereNumeroLinhaPendencia(const QString& numero, TipoLinha tipo)
{
    if (numero.trimmed().isEmpty() || digitosEntre(numero, 6, 9))
        return {};
    return tipo == TipoLinha::Telefone ? QStringLiteral("000760") : QStringLiteral("000810");
}

QString ConfereEmailPendencia(const QString& email)
{
    if (email.trimmed().isEmpty())
        return {};
    // Only checks the length and that "@" and "." appear somewhere, not where they appear.
    if (email.size() < 5 || !email.contains('@') || !email.contains('.'))
        return QStringLiteral("000830");
    return {};
}

QString ConfereNumeroCPFPendencia(const QString& cpf)
{
    // Eleven zeros fail here even if ConfereCPFPendencia would accept them.
    if (cpf == QLatin1String("00000000000") || !ConfereCPFPendencia(cpf))
        return QStringLiteral("001080");
    return {};
}
