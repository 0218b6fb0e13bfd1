#pragma once
// Naming and creating a declaration: the checks of the values typed in the
// new-declaration window, the look-up of an existing one and the creation
// with the optional copy of the company's latest declaration.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <optional>

class Mensageiro;
struct EstadoPrograma;

// What the new-declaration window holds.
struct DadosNova {
    QString cnpj;               // the 14 digits
    QString mes;                // "01".."12", empty while none is chosen
    QString ano;                // "2014".."2023", empty while none is chosen
    bool situacaoEspecial = false;
    QString situacao;           // CB_SITUACAO code, empty while none is chosen
    QString dataEvento;         // DDMMAAAA, the date field without "/"
};

// The identification of a declaration as stored.
struct IdentificacaoDeclaracao {
    QString cnpj;
    QString mofg;               // AAAAMM
    QString situacao;           // '0' without special situation
    QString dataEvento;         // AAAAMMDD, "00000000" without special situation
    QString periodoFinal;       // DDMM

    bool operator==(const IdentificacaoDeclaracao&) const = default;
};

namespace NovaDeclaracao {

inline const QString PrimeiroAno = QStringLiteral("2014");
inline const QString UltimoAno = QStringLiteral("2023");

// February has 29 days in every year divisible by 4.
int UltimoDiaMes(int ano, int mes);

// "000020" when a typed CNPJ is not valid; empty otherwise.
QString CriticaCNPJ(const QString& cnpj);
// For a typed event date (DDMMAAAA): "000050" when it is not a date,
// "000060" when it falls outside the declaration's month; empty otherwise.
QString CriticaDataEvento(const QString& dataEvento, const QString& mes);
// "000015" for a month before August 2014, the first the declaration covers.
QString CriticaPeriodo(const QString& ano, const QString& mes);
// The first failing check of the window, in the order the user meets them.
QString PrimeiraCritica(const DadosNova& dados);

// "&OK" is enabled.
bool PodeConfirmar(const DadosNova& dados);

IdentificacaoDeclaracao MontaIdentificacao(const DadosNova& dados);

// The complete declaration with this identification (both operation marks 0).
std::optional<qint64> BuscaDeclaracao(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id);
// The company's latest declaration; an empty record when it has none.
QSqlRecord UltimaDeclaracaoCNPJ(const QSqlDatabase& banco, const QString& cnpj);
// The lines that name a declaration in the copy question.
QString DescreveCopia(const QSqlDatabase& banco, const QSqlRecord& declaracao);

// Inserts the declaration and its representative row in one transaction,
// copying the company's data from anterior when it is not empty. The new
// key, or nothing with the engine's error in erro.
std::optional<qint64> CriaNovaDeclaracao(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                                         const QSqlRecord& anterior, QSqlError* erro = nullptr);

enum class Resultado { Fica, Aberta, Criada };

// A further copy offered once the company's data are to be copied (000080
// answered Yes): it asks its own question, creates the declaration its own
// way and then tells the user what it did.
class CopiaAdicional {
public:
    virtual ~CopiaAdicional() = default;
    // False when the user gave the creation up.
    virtual bool Pergunta(const IdentificacaoDeclaracao& id) = 0;
    virtual std::optional<qint64> Cria(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                                       const QSqlRecord& anterior, QSqlError* erro) = 0;
    // After the declaration was created.
    virtual void Conclui() = 0;
};

// "&OK": checks, then opens the existing declaration or creates the new one
// (asking about the copy) and loads it into DeclaracaoAtual. ocupado is told
// when the creation starts (true) and ends (false); adicional, when given,
// takes over a creation that copies the company's data.
Resultado Confirma(EstadoPrograma& estado, Mensageiro& mensagens, const DadosNova& dados,
                   const std::function<void(bool)>& ocupado = {}, CopiaAdicional* adicional = nullptr);

} // namespace NovaDeclaracao
