/*
 * Field-level checks for the credit sheets, each returning a ResultadoCritica whose falha rejects
 * the field and whose avisos are notices. Most checks let an empty value pass and leave presence
 * to the whole-sheet checks. rejeita builds a finding tied to the field's column, and existe
 * consults the database for lookups.
 */
#include "CriticasCampo.h"

#include "Validacao.h"

#include <QSqlQuery>

using namespace Validacao;

namespace {

// Only the message code, style and field are set; the text and arguments stay empty.
ResultadoCritica rejeita(const QString& codigo, const QString& campo, int estilo = Estilo::Critico)
{
    ResultadoCritica r;
    r.falha = Aviso{codigo, {}, estilo, {}, campo};
    return r;
}

// An empty string does not count as all zeros: "000" gives true and "" gives false.
bool soZeros(const QString& t)
{
    return !t.isEmpty() && t.count('0') == t.size();
}

// True when the bound query yields at least one row; a statement that fails counts as not found.
bool existe(const QSqlDatabase& banco, const QString& sql, const QVariant& valor)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    q.addBindValue(valor);
    return q.exec() && q.next();
}

} // namespace

ResultadoCritica CriticaDataCampo(TipoCredito folha, const QString& campo, const QString& data,
                                  const QString& periodo, bool edicao, bool emCriticaFolha)
{
    // An empty date passes here; whether it is required is decided by the sheet checks.
    if (data.isEmpty())
        return {};
    // Besides ValidaData, the trimmed text must be exactly 8 characters with no space inside. For
    // example, "010220" trims to 6 characters and is rejected.
    if (!ValidaData(data) || data.trimmed().size() != 8 || data.trimmed().contains(' '))
        return rejeita(QStringLiteral("000040"), campo);
    ResultadoCritica r;
    // The notice is added only when a period is given, the comparison returns 1, editing is on and
    // the whole-sheet check is not the caller. It is only informational.
    if (!periodo.isEmpty() && ComparaDatas(periodo, data, 8, 0) == 1 && edicao && !emCriticaFolha)
        r.avisos << Aviso{folha == TipoCredito::Suspensao ? QStringLiteral("001675") : QStringLiteral("001670"),
                          {}, Estilo::Informacao, {}, campo};
    return r;
}

ResultadoCritica CriticaCNPJDarf(const QString& digitos)
{
    if (digitos.isEmpty() || ValidaCNPJ(digitos))
        return {};
    return rejeita(QStringLiteral("000020"), CampoCredito::CPFCNPJ);
}

ResultadoCritica CriticaCPFCNPJ(TipoCredito folha, const QString& campo, const QString& digitos)
{
    if (digitos.isEmpty())
        return {};
    // && binds before ?:, so 11 digits are checked as a CPF except on CompensacaoComDarf, where
    // every value goes to ValidaCNPJ.
    const bool valido = digitos.size() == 11 && folha != TipoCredito::CompensacaoComDarf ? ValidaCPF(digitos)
                                                                                         : ValidaCNPJ(digitos);
    if (valido)
        return {};
    // Suspension has its own message code for the same failure.
    return rejeita(folha == TipoCredito::Suspensao ? QStringLiteral("000025") : QStringLiteral("000020"), campo);
}

ResultadoCritica CriticaCodigoReceita(const QSqlDatabase& banco, const QString& codigo, const QString& mensagem)
{
    if (codigo.isEmpty())
        return {};
    // The code is compared with the first four characters of each TRIBUTO code, so "0220" finds a
    // stored "022001".
    if (existe(banco, QStringLiteral("SELECT 1 FROM TRIBUTO WHERE substr(Co_Receita, 1, 4) = ?"), codigo))
        return {};
    // A code not found still passes on a valid check digit, but never one that reads as zero, such
    // as "0000".
    if (ConfereDVReceita(codigo) && codigo.toInt() != 0)
        return {};
    return rejeita(mensagem, CampoCredito::Receita);
}

ResultadoCritica CriticaNumeroReferencia(const QString& codigo, const QString& referencia, bool doCampo)
{
    QString mensagem;
    bool invalida = false;
    // Only codes 1070 and 4028 carry references; any other code passes whatever the reference
    // holds.
    if (codigo == QLatin1String("1070")) {
        mensagem = QStringLiteral("002180");
        // For 1070 the reference must have 8 characters, content type 1, and a modulus-11 digit
        // confirmed over 8 positions.
        invalida = referencia.size() != 8 || TipoConteudo(referencia) != 1 || !ConfereDVModulo11(referencia, 8, 9);
    } else if (codigo == QLatin1String("4028")) {
        mensagem = QStringLiteral("001585");
        // For 4028 the length must be 5, so left(5) takes the whole string.
        invalida = referencia.size() != 5 || TipoConteudo(referencia) != 1
            || !ConfereDVModulo11(referencia.left(5), 5, 9);
    } else {
        return {};
    }
    if (referencia.isEmpty())
        return doCampo ? ResultadoCritica{} : rejeita(mensagem, CampoCredito::Referencia);
    // A reference of all zeros is rejected even when it passes the other tests.
    if (soZeros(referencia) || invalida)
        return rejeita(mensagem, CampoCredito::Referencia);
    return {};
}

std::optional<Moeda> CalculaTotalDarf(Moeda principal, Moeda multa, Moeda juros)
{
    // The sum is taken first and then its integer digits are counted. For example, 999999999999,00
    // + 1,00 has 13 integer digits and gives nothing.
    const Moeda total = principal + multa + juros;
    if (total.digitosInteiros() > 12)
        return std::nullopt;
    return total;
}

ResultadoCritica CriticaIdentificacaoDeposito(const QString& identificacao)
{
    if (identificacao.isEmpty() || ValidaIdentificacaoDeposito(identificacao))
        return {};
    return rejeita(QStringLiteral("001936"), CampoCredito::Deposito);
}

ResultadoCritica CriticaProcessoJudicial(const QSqlDatabase& banco, TipoCredito folha, const QString& numero,
                                         const QString& tipo, const QString& motivo,
                                         const QString& cnpjDeclarante)
{
    const QString& campo = CampoCredito::Processo;
    const qsizetype n = numero.size();
    switch (folha) {
    case TipoCredito::Suspensao: {
        // Motive 7 needs no process number on the suspension sheet.
        if (motivo.toInt() == 7)
            return {};
        if (n != 20)
            return rejeita(QStringLiteral("001934"), campo);
        // Result 3 of ValidaProcessoCNJ has its own message; any other non-zero result gives
        // 001930.
        const int r = ValidaProcessoCNJ(numero);
        if (r == 3)
            return rejeita(QStringLiteral("001932"), campo);
        return r == 0 ? ResultadoCritica{} : rejeita(QStringLiteral("001930"), campo);
    }
    case TipoCredito::CompensacaoSemDarf:
        // Only type 1 numbers are checked here on the compensation sheets; types 3 and 4 go to
        // CriticaProcessoCompensacao.
        if (tipo != QLatin1String("1"))
            return {};
        // The impeded list is searched before the format is tested, so a listed number gets 001925
        // whatever its length.
        if (existe(banco, QStringLiteral("SELECT 1 FROM CB_PROCESSOJUDICIAL_IMPEDIDO WHERE Nu_Processo_Judicial = ?"),
                   numero))
            return rejeita(QStringLiteral("001925"), campo);
        // Lengths 17 and 21 are accepted, and a length of 0 is not rejected by the length test.
        if (soZeros(numero) || ValidaNumeroProcesso(numero, cnpjDeclarante) == 1 || (n != 17 && n != 21 && n != 0))
            return rejeita(QStringLiteral("001940"), campo);
        return {};
    case TipoCredito::CompensacaoComDarf:
        if (tipo != QLatin1String("1"))
            return {};
        // Unlike the sheet without DARF, the length is tested before the content and has its own
        // message, 001941.
        if (n != 17 && n != 21 && n != 0)
            return rejeita(QStringLiteral("001941"), campo);
        if (soZeros(numero) || ValidaNumeroProcesso(numero, cnpjDeclarante) == 1)
            return rejeita(QStringLiteral("001940"), campo);
        return {};
    case TipoCredito::Parcelamento:
        // Instalments: an empty number passes, type 1 needs 17 characters, type 5 needs 23, and
        // other types are not checked.
        if (numero.isEmpty())
            return {};
        if (tipo == QLatin1String("1")) {
            if (n != 17)
                return rejeita(QStringLiteral("001942"), campo);
            return ValidaNumeroProcesso(numero, cnpjDeclarante) == 0 ? ResultadoCritica{}
                                                                     : rejeita(QStringLiteral("001940"), campo);
        }
        if (tipo == QLatin1String("5")) {
            if (n != 23)
                return rejeita(QStringLiteral("001943"), campo);
            return ValidaNumeroProcesso(numero, cnpjDeclarante) == 0 ? ResultadoCritica{}
                                                                     : rejeita(QStringLiteral("001939"), campo);
        }
        return {};
    default:
        return {};
    }
}

ResultadoCritica CriticaProcessoCompensacao(const QString& numero, const QString& tipo,
                                            const QString& cnpjDeclarante, bool doCampo, bool navegando)
{
    // Only DComp types 3 and 4 that have a number are checked.
    if ((tipo != QLatin1String("3") && tipo != QLatin1String("4")) || numero.isEmpty())
        return {};
    const QString& campo = CampoCredito::Processo;
    if (!ValidaNumeroDComp(numero))
        return rejeita(QStringLiteral("001680"), campo);
    // Once ValidaNumeroDComp accepts the number, the characters at 0-based positions 16 and 17 are
    // read: a '2' at 16 is refused, and 17 must be '3' or '7'.
    if (numero.at(16) == '2')
        return rejeita(QStringLiteral("001740"), campo);
    if (numero.at(17) != '3' && numero.at(17) != '7')
        return rejeita(QStringLiteral("001710"), campo);
    ResultadoCritica r;
    // The contributor-digit check runs only for a '1' at position 16, from the field itself and
    // not while navigating. It only adds an information.
    if (numero.at(16) == '1' && doCampo && !navegando
        && ConfereDVDComp(numero, TipoContribuinte::CNPJ, cnpjDeclarante) != 0)
        r.avisos << Aviso{QStringLiteral("001700"), {}, Estilo::Informacao, {}, campo};
    return r;
}
