/*
 * Checks one field of an imported record against its domain. Dominio picks a per-record function
 * by NumeroFicha of the record code, and that function switches on the field's layout number. The
 * result is the error code, or an empty string when the field passes. Critica_Dominio is the only
 * entry point: it turns a non-empty code into one error row and stops further reading. Several
 * checks call unshown validators or look the value up in the database or in the import state, such
 * as states and revenue codes.
 */
#include "CriticaDominio.h"

#include "ErrosImportacao.h"
#include "ReceitasImportacao.h"
#include "Validacao.h"

#include <QStringList>

using namespace Validacao;

namespace {

// A space-separated list of single signs: SoPontuacao splits it on blanks and compares the whole
// trimmed value with each sign.
const QString SinaisEndereco = QStringLiteral("/ , . - @ : & * + _ < > ! ' ?");
const QString SinaisCorreio = QStringLiteral("- . @ _");

// Exact match against a list of ASCII literals; the value must already be trimmed if blanks are to
// be ignored.
bool Em(QStringView valor, std::initializer_list<const char*> lista)
{
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

// The trimmed value is one of the signs of the list, as a whole.
bool SoPontuacao(QStringView valor, const QString& sinais)
{
    const QStringView t = valor.trimmed();
    // A value of one lone sign, such as " - ", fails. "--" and "-a" are not in the list, so they
    // pass.
    return !t.isEmpty() && sinais.split(u' ').contains(t);
}

bool SoZeros(QStringView valor)
{
    const QStringView t = valor.trimmed();
    // "000" counts as zeros; a blank value does not.
    return !t.isEmpty() && t.count(u'0') == t.size();
}

bool Vazio(QStringView valor) { return valor.trimmed().isEmpty(); }

// Names: at least 3 characters and not a number.
bool NomeValido(QStringView valor)
{
    const QStringView t = valor.trimmed();
    return t.size() >= 3 && TipoConteudo(t) != 1;
}

// An amount as the record writes it: digits, an optional leading "-".
bool Positivo(QStringView valor)
{
    // A leading "-" fails at once. Otherwise at least one digit from 1 to 9 is needed, so "0000"
    // fails and "0010" passes. Other characters are skipped, not rejected.
    const QStringView t = valor.trimmed();
    if (t.startsWith(u'-'))
        return false;
    for (QChar c : t)
        if (c >= u'1' && c <= u'9')
            return true;
    return false;
}

// A state of CB_UF, in either case.
bool Estado(Importacao& imp, QStringView valor)
{
    // Uppercased before the lookup, so a lowercase state is accepted.
    return ExisteUF(imp.banco, valor.toString().toUpper());
}

// The message of a failed field; empty when it passes.
QString DominioR02(Importacao& imp, QStringView valor, int campo)
{
    const bool vazio = Vazio(valor);
    switch (campo) {
    case 6:
        return NomeValido(valor) ? QString() : QStringLiteral("900020");
    case 8: case 10: case 11: case 12:
        // Address fields may be empty; they fail only when the value is a single address sign.
        return SoPontuacao(valor, SinaisEndereco) ? QStringLiteral("900020") : QString();
    case 9:
        // Field 9 also fails when it holds nothing but slashes, such as "//". An empty value
        // passes.
        return !vazio && (valor.trimmed().count(u'/') == valor.trimmed().size() || SoPontuacao(valor, SinaisEndereco))
                   ? QStringLiteral("900020") : QString();
    case 13:
        // Field 13 must hold a known state, while field 20 below may also be blank.
        return !vazio && Estado(imp, valor) ? QString() : QStringLiteral("900020");
    case 14: case 15: case 16: case 17: case 18: case 19: case 21:
        return vazio || TipoConteudo(valor.trimmed()) == 1 ? QString() : QStringLiteral("900020");
    case 20:
        return vazio || Estado(imp, valor) ? QString() : QStringLiteral("900020");
    case 22:
        return SoPontuacao(valor, SinaisCorreio) ? QStringLiteral("900020") : QString();
    default:
        return {};
    }
}

QString DominioR03(QStringView valor, int campo)
{
    switch (campo) {
    case 6: case 14:
        return NomeValido(valor) ? QString() : QStringLiteral("900020");
    case 7: case 15:
        return !Vazio(valor) && ValidaCPF(valor.trimmed()) ? QString() : QStringLiteral("900020");
    case 13: case 23:
        return SoPontuacao(valor, SinaisCorreio) ? QStringLiteral("900020") : QString();
    case 16:
        return SoPontuacao(valor, SinaisEndereco) ? QStringLiteral("900020") : QString();
    default:
        return {};
    }
}

QString DominioDebito(const QString& ficha, QStringView valor, int campo)
{
    // Record "10" is the month's debt and gets the stricter per-field rules; record "20" reaches
    // this function too.
    const bool mes = ficha == QLatin1String("10");
    switch (campo) {
    case 15:
        if (mes)
            return Positivo(valor) ? QString() : QStringLiteral("900910");
        // Cents: at least 2000.00.
        return !valor.trimmed().startsWith(u'-') && valor.trimmed().toLongLong() >= 200000 ? QString()
                                                                                            : QStringLiteral("900915");
    case 16: case 17:
        // Fields 16 and 17 are only limited to 0 or 1 for record 10.
        return !mes || Em(valor.trimmed(), {"0", "1"}) ? QString() : QStringLiteral("900165");
    case 19:
        return Em(valor.trimmed(), {"0", "1", "2"}) ? QString() : QStringLiteral("900020");
    default:
        return {};
    }
}

QString DominioPagamento(Importacao& imp, const QString& ficha, QStringView valor, int campo)
{
    const QStringView t = valor.trimmed();
    switch (campo) {
    case 15:
        return ValidaData(t) ? QString() : QStringLiteral("900466");
    case 16:
        return ValidaCNPJ(t) ? QString() : QStringLiteral("900020");
    case 17:
        return ReceitaExiste(imp.estado, t.toString()) ? QString()
               : ficha == QLatin1String("31") ? QStringLiteral("900940") : QStringLiteral("900630");
    case 18:
        // A value ending in "0000" that is not all zeros fails before the date check. An all-zero
        // value falls through to ValidaData.
        if (t.right(4) == QLatin1String("0000") && !SoZeros(t))
            return QStringLiteral("900020");
        return ValidaData(t) ? QString() : QStringLiteral("900651");
    default:
        return {};
    }
}

QString DominioSuspensao(Importacao& imp, QStringView valor, int campo)
{
    const QStringView t = valor.trimmed();
    switch (campo) {
    case 15:
        return Positivo(valor) ? QString() : QStringLiteral("900910");
    case 16:
        return Em(t, {"01", "02", "03", "04", "07", "08", "09", "10", "11", "12"}) ? QString()
                                                                                 : QStringLiteral("900905");
    case 17:
        return Em(t, {"0", "1"}) ? QString() : QStringLiteral("900165");
    case 19:
        return t.size() <= 20 ? QString() : QStringLiteral("900725");
    case 22:
        return t.isEmpty() || Estado(imp, t) ? QString() : QStringLiteral("900020");
    case 24: case 27:
        return t.isEmpty() || SoZeros(t) || ValidaData(t) ? QString() : QStringLiteral("900020");
    case 25:
        return t.isEmpty() || ValidaCPFouCNPJ(t) ? QString() : QStringLiteral("900778");
    case 26:
        // The revenue code may be blank or "0000", a known revenue, or a code whose first four
        // characters pass the check-digit test.
        return t.isEmpty() || t == QLatin1String("0000") || ReceitaExiste(imp.estado, t.toString()) || ConfereDVReceita(t.left(4))
                   ? QString() : QStringLiteral("900020");
    default:
        return {};
    }
}

QString DominioDeducao(Importacao& imp, QStringView valor, int campo)
{
    const QStringView t = valor.trimmed();
    switch (campo) {
    case 15: case 18:
        return ValidaData(t) ? QString() : QStringLiteral("900020");
    case 16:
        return ValidaCNPJ(t) ? QString() : QStringLiteral("900020");
    case 17:
        return ReceitaExiste(imp.estado, t.toString()) ? QString() : QStringLiteral("900020");
    case 23:
        // Exactly fourteen zeros after trimming fails. A shorter run of zeros passes.
        return t == QString(14, u'0') ? QStringLiteral("900910") : QString();
    default:
        return {};
    }
}

QString Dominio(Importacao& imp, const QString& ficha, QStringView valor, int campo)
{
    switch (NumeroFicha(ficha)) {
    case 2:
        return DominioR02(imp, valor, campo);
    case 3:
        return DominioR03(valor, campo);
    case 10: case 20:
        return DominioDebito(ficha, valor, campo);
    case 11: case 21: case 31:
        return DominioPagamento(imp, ficha, valor, campo);
    case 12: case 22: case 32:
        // Records 12, 22 and 32 check only field 15, which must be positive.
        return campo == 15 && !Positivo(valor) ? QStringLiteral("900910") : QString();
    case 14: case 24:
        return DominioSuspensao(imp, valor, campo);
    case 15: case 25: {
        if (campo != 17)
            return {};
        const QStringView t = valor.trimmed();
        // From layout version 350 on, field 17 must be "1" or "5". Earlier versions only require
        // it to be non-blank.
        const bool aceito = imp.estado.Versao >= 350 ? Em(t, {"1", "5"}) : !t.isEmpty();
        return aceito ? QString() : QStringLiteral("900706");
    }
    case 16:
        return DominioDeducao(imp, valor, campo);
    default:
        return {};
    }
}

} // namespace

bool Critica_Dominio(Importacao& imp, const QString& ficha, QStringView valor, int campo)
{
    // An empty code means the field passed.
    const QString codigo = Dominio(imp, ficha, valor, campo);
    if (codigo.isEmpty())
        return true;
    // The error row names the record as "R" plus the code and the field by its layout number. A
    // failure also stops the reading.
    GravaErroImportacao(imp, imp.estado.NumeroSequencia, QLatin1Char('R') + ficha, QString::number(campo), codigo);
    imp.estado.ContinuaLeitura = false;
    return false;
}
