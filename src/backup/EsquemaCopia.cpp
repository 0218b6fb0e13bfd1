/*
 * Reads the backup layout from the database's own schema. Each of the fourteen tables, in the
 * order of NomesTabelas, gets its number from 1 to 14, and each declared column type is mapped to
 * a kind and a fixed width by ColunaDoTipo. VersoesAceitas, VersaoConvertida and EsquemaDaVersao
 * derive the layouts of older files from the current one by list position, dropping DECLARACAO
 * columns and changing the width of the instalment process number.
 */
#include "EsquemaCopia.h"

#include "Motor.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace Copia {

namespace {

// This position is both the file order and the table number, and LeitorCopia's filters and
// EsquemaDaVersao's e[0] and e[7] rely on it.
const char* const NomesTabelas[] = {"DECLARACAO",
                                    "REPRESENTANTE_RESPONSAVEL",
                                    "DEBITO",
                                    "PAGAMENTO_COM_DARF",
                                    "COMPENSACAO_COM_DARF",
                                    "COMPENSACAO_SEM_DARF",
                                    "SUSPENSAO",
                                    "PARCELAMENTO_FORMALIZADO",
                                    "DEDUCAO_COM_DARF",
                                    "QUOTA",
                                    "QUOTA_PAGAMENTO_COM_DARF",
                                    "QUOTA_COMPENSACAO_COM_DARF",
                                    "QUOTA_COMPENSACAO_SEM_DARF",
                                    "TRIBUTO"};

} // namespace

// For example, columns of widths 1, 10 and 300 give 2 + 311 = 313.
int Tabela::largura() const
{
    int total = 2;
    for (const Coluna& c : colunas)
        total += c.largura;
    return total;
}

int Tabela::indice(const QString& coluna) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The type is trimmed and uppercased before matching, so "varchar(40)" gives a 40-wide text. Only
// an INTEGER primary key becomes the ten-digit Longo key; any other INTEGER is two digits wide. An
// unrecognised type gives nullopt, and LeEsquema stops on it.
std::optional<Coluna> ColunaDoTipo(const QString& nome, const QString& tipo, bool chavePrimaria)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString t = tipo.trimmed().toUpper();
    Coluna c{nome, Tipo::Texto, 0, false};
    if (t == QLatin1String("INTEGER") && chavePrimaria)
        c.chave = true, c.tipo = Tipo::Longo, c.largura = 10;
    else if (t == QLatin1String("INTEGER"))
        c.tipo = Tipo::Inteiro, c.largura = 2;
    else if (t == QLatin1String("LONG"))
        c.tipo = Tipo::Longo, c.largura = 10;
    else if (t == QLatin1String("BOOLEAN"))
        c.tipo = Tipo::Booleano, c.largura = 1;
    else if (t == QLatin1String("CURRENCY"))
        c.tipo = Tipo::Moeda, c.largura = 18;
    else if (t == QLatin1String("TEXT") || t == QLatin1String("MEMO"))
        c.largura = 300;
    else if (const auto m = varchar.match(t); m.hasMatch())
        c.largura = m.captured(1).toInt();
    else
        return std::nullopt;
    return c;
}

std::optional<Esquema> LeEsquema(const QSqlDatabase& banco, QSqlError* erro)
{
    Esquema esquema;
    int numero = 0;
    for (const char* nome : NomesTabelas) {
        Tabela t{++numero, QString::fromLatin1(nome), {}};
        QSqlError erroMotor;
        const auto declaradas = MotorDe(banco).colunas(banco, t.nome, &erroMotor);
        if (erroMotor.isValid()) {
            if (erro)
                *erro = erroMotor;
            return std::nullopt;
        }
        // A table the database lacks gives no columns, whether the engine returns nothing or an
        // empty list, and so fails below as absent.
        for (const ColunaDeclarada& declarada : declaradas.value_or(QVector<ColunaDeclarada>{})) {
            const auto c = ColunaDoTipo(declarada.nome, declarada.tipo, declarada.chave > 0);
            if (!c) {
                if (erro)
                    *erro = QSqlError(QStringLiteral("Tipo de coluna sem largura: ") + t.nome + '.' + declarada.nome,
                                      {}, QSqlError::UnknownError);
                return std::nullopt;
            }
            t.colunas.append(*c);
        }
        if (t.colunas.isEmpty()) {
            if (erro)
                *erro = QSqlError(QStringLiteral("Tabela ausente: ") + t.nome, {}, QSqlError::UnknownError);
            return std::nullopt;
        }
        esquema.append(t);
    }
    return esquema;
}

const QStringList& VersoesAceitas()
{
    static const QStringList versoes{QStringLiteral("TAVOM3.1310"), QStringLiteral("TAVOM3.2320"),
                                     QStringLiteral("TAVOM3.3330"), QStringLiteral("TAVOM3.4340"),
                                     QStringLiteral("TAVOM3.5350"), VersaoAtual};
    return versoes;
}

bool VersaoConvertida(const QString& versao)
{
    // Positions 0 to 3 of the list are 3.1 to 3.4. An unknown version has position -1 and fails
    // the first test.
    return VersoesAceitas().indexOf(versao) >= 0 && VersoesAceitas().indexOf(versao) <= 3;
}

// Positions 4 and above (3.5 and the current version) and unknown versions keep the current layout
// unchanged. Versions 3.1 and 3.2 lack three DECLARACAO Booleans, 3.3 lacks one, and 3.4 differs
// only in the Nu_Processo width, which is 21 there and 17 in 3.1 and 3.2.
Esquema EsquemaDaVersao(const Esquema& atual, const QString& versao)
{
    const int indice = VersoesAceitas().indexOf(versao);
    if (indice < 0 || indice >= 4)
        return atual;
    Esquema e = atual;
    QStringList ausentes;
    if (indice <= 1)
        ausentes << QStringLiteral("In_Optante_SN") << QStringLiteral("In_PJ_Optante_CPRB");
    if (indice <= 2)
        ausentes << QStringLiteral("In_PJ_Inativa");
    for (const QString& nome : ausentes)
        if (const int i = e[0].indice(nome); i >= 0)
            e[0].colunas.remove(i);
    // Index 7 is table 8, PARCELAMENTO_FORMALIZADO.
    Tabela& parcelamento = e[7];
    if (const int i = parcelamento.indice(QStringLiteral("Nu_Processo")); i >= 0)
        parcelamento.colunas[i].largura = indice <= 1 ? 17 : 21;
    return e;
}

} // namespace Copia
