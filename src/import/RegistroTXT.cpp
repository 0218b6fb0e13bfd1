/*
 * Reads one record and runs its structural checks in a fixed order: characters, type, order rules,
 * layout length, key, then duplicates. The first failure writes its error through Para or through
 * the check itself, clears ContinuaLeitura and yields an empty record. Callers must therefore test
 * ContinuaLeitura before using the text. NumeroSequencia counts every line read, including skipped
 * ones.
 */
#include "RegistroTXT.h"

#include "CaracterValido.h"
#include "ChavesTXT.h"
#include "CriticaChaveTXT.h"
#include "ErrosImportacao.h"
#include "SequenciaTipos.h"

namespace {

const QStringList CodigosValidos = QStringLiteral("02 03 10 11 12 14 15 16 20 21 22 24 25 30 31 32").split(' ');
const QStringList CodigosComDuplicata = QStringLiteral("10 15 20 25 30").split(' ');

bool EhNumero(const QString& texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Old versions length-check only R15 and R25, shorter by the narrower
// field they had.
bool TamanhoValido(int versao, const QString& codigo, int tamanhoRegistro, int tamanhoLinha)
{
    const bool parcelamento = codigo == QLatin1String("15") || codigo == QLatin1String("25");
    // In versions 310 and 320, only R15 and R25 are length-checked. They pass when the line is 7
    // characters short: a layout of 100 needs a line measure of 88. In 330 and 340 the gap is 3.
    // Every other version compares exactly, for all codes.
    if (versao == 310 || versao == 320)
        return !parcelamento || tamanhoRegistro - 5 == tamanhoLinha + 7;
    if (versao == 330 || versao == 340)
        return !parcelamento || tamanhoRegistro - 5 == tamanhoLinha + 3;
    return tamanhoRegistro - 5 == tamanhoLinha;
}

QString Para(Importacao& imp, const QString& tipo, const QString& campo, const QString& codigo)
{
    // Writes the error at the current sequence number and stops the reading. The empty string is
    // what Obtem_Registro_TXT hands back.
    GravaErroImportacao(imp, imp.estado.NumeroSequencia, tipo, campo, codigo);
    imp.estado.ContinuaLeitura = false;
    return {};
}

bool Duplicado(const Importacao& imp, const QString& codigo, const QString& registro)
{
    // R02 and R03 records are always checked for a duplicate key.
    if (codigo == QLatin1String("02") || codigo == QLatin1String("03"))
        return VerificaDuplicataTXT(imp, ChaveRegistroTXT(registro)) == 1;
    if (!CodigosComDuplicata.contains(codigo))
        return false;
    // Debts of a special partnership may repeat; an unknown code is left to
    // the key check.
    const auto tributo = imp.estado.Tributos.constFind(registro.mid(34, 6).trimmed());
    if (tributo == imp.estado.Tributos.constEnd() || tributo->In_Debito_SCP == 1)
        return false;
    return VerificaDuplicataTXT(imp, ChaveRegistroTXT(registro)) == 1;
}

} // namespace

int Obtem_IndFicha(EstadoImportacao& e, const QString& tipo)
{
    const QString codigo = tipo.mid(1);
    // For example, "R13" gives "13", which is not in CodigosValidos, so the result is 100 and
    // FichaAtual keeps its previous value.
    if (codigo.size() != 2 || !EhNumero(codigo) || !CodigosValidos.contains(codigo))
        return 100;
    e.FichaAtual = codigo;
    return 0;
}

void LerDummy(Importacao& imp)
{
    // The type and the line are both read so the reading position moves past the record, and the
    // sequence counts the skipped line.
    imp.arquivo.Obtem_Tipo(imp.estado);
    imp.arquivo.leLinha(imp.estado);
    ++imp.estado.NumeroSequencia;
}

QString Obtem_Registro_TXT(Importacao& imp)
{
    EstadoImportacao& e = imp.estado;
    // The flag is set again before every read, so a failure on an earlier record does not carry
    // over.
    e.ContinuaLeitura = true;
    const QString tipo = imp.arquivo.Obtem_Tipo(e);
    // Mode 2 only reads: the line itself is tested, not a copy of it.
    QString registro = imp.arquivo.leLinha(e);
    // The counter is incremented before the checks, so any error carries this record's number.
    ++e.NumeroSequencia;

    if (!TestaCaracterValido(registro, 2))
        return Para(imp, tipo, QStringLiteral("0"), QStringLiteral("900020"));
    // The type is checked before the code enters SequenciaTipos, so only valid codes are ever
    // counted there.
    if (!tipo.startsWith('R') || Obtem_IndFicha(e, tipo) == 100)
        return Para(imp, tipo, QStringLiteral("1"), QStringLiteral("900065"));
    const QString codigo = tipo.mid(1);
    // The code must be in SequenciaTipos before Critica_Sequencia, which treats the last slot as
    // the current record.
    AcrescentaSequencia(e.SequenciaTipos, codigo);
    if (!Critica_Sequencia(imp, codigo))
        return {};
    const FichaLayout* layout = e.layoutAtual();
    // The layout size minus 5 is compared with the line length minus 3. With no current layout,
    // the record fails as a wrong length.
    if (!layout || !TamanhoValido(e.Versao, codigo, layout->Nu_Tamanho_Registro, int(registro.size()) - 3))
        return Para(imp, tipo, QStringLiteral("0"), QStringLiteral("900002"));
    // Critica_Chave_TXT writes its own error, so here only the flag is cleared.
    if (!Critica_Chave_TXT(imp, registro)) {
        e.ContinuaLeitura = false;
        return {};
    }
    if (Duplicado(imp, codigo, registro))
        return Para(imp, tipo, QStringLiteral("0"), QStringLiteral("900060"));
    return registro;
}
