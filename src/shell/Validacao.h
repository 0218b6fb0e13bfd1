#pragma once
// Check digits of registration, process and DComp numbers, dates and text
// classes. Inputs are texts of digits as typed; digit n is the character at
// position n counting from 1. Malformed input gives false or the stated code.
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace Validacao {

int TamanhoTexto(QStringView texto);

// 0 empty (or "-" alone); 1 digits only; 2 digits with letters or blanks;
// 3 letters and blanks only; 4 any other character; 5 blanks only;
// 6 digits with a leading "-".
int TipoConteudo(QStringView texto);

// Weighted digit sums over positions primeira..ultima: weights 2..9 cycling,
// or 9..2 cycling.
int SomaPesosCrescentes(const QString& texto, int primeira, int ultima);
int SomaPesosDecrescentes(const QString& texto, int primeira, int ultima);

// Modulo 11 with weights 2..pesoMaximo from the right, cycling.
bool ConfereDVModulo11(QStringView texto, int posicao, int pesoMaximo);
QString CalculaDVModulo11(const QString& texto, int posicao, int pesoMaximo);

bool ValidaCNPJ(QStringView texto);
bool ValidaCPF(QStringView texto);
// An empty CEI is valid.
bool ValidaCEI(const QString& texto);
bool ValidaCPFouCNPJ(QStringView texto);
bool ValidaCNPJouCEI(const QString& texto);
bool ConfereDVCEI(const QString& texto);

// An empty identification is valid.
bool ValidaIdentificacaoDeposito(const QString& texto);
bool ConfereDVDeposito(const QString& texto);

// The fourth digit of a revenue code checks the first three.
bool ConfereDVReceita(QStringView codigo);

// 0 valid (or empty), 1 invalid. A 23-digit number is valid only for the
// declarant whose CNPJ its check digits were computed with.
int ValidaNumeroProcesso(const QString& texto, const QString& cnpjDeclarante);
bool ConfereDVProcesso17(const QString& texto, int n);
// 0 valid, 1 bad check digits, 2 not 20 digits, 3 excluded justice segment.
int ValidaProcessoCNJ(const QString& texto);
bool ValidaProcesso21(const QString& texto);
bool ValidaProcesso23(const QString& texto, const QString& cnpjDeclarante);

namespace TipoContribuinte {
constexpr int CNPJ = 1;
constexpr int CPF = 2;
}

bool ValidaNumeroDComp(const QString& texto);
// 0 valid, 1 number invalid, 2 the contributor's digits (21-22) invalid;
// contribuinte is checked only when given.
int ConfereDVDComp(const QString& texto, int tipo = TipoContribuinte::CNPJ,
                   const QString& contribuinte = {});
int ValidaDVDComp(const QString& texto);
// composto: the contributor's root, digits 1-10 of the number, digits 21-22.
int ValidaDVDCompContribuinte(const QString& composto);

// DDMMAA or DDMMAAAA, "/" allowed.
bool ValidaData(QStringView texto);

// 0 equal, 1 the second is earlier, 2 the second is later; no result when
// the dates cannot be compared. layout 0: DDMMAA(AA); layout 1: DD/MM/AA(AA).
std::optional<int> ComparaDatas(const QString& primeira, const QString& segunda, int tamanho,
                                int layout);

// First day of a debt's period, year first (AAAAMMDD); "00000000" when the
// periodicity has no first day or the quarter's month is unknown. texto is
// the month number or name for quarterly debts.
QString DataInicialPA(const QSqlDatabase& banco, const QString& periodicidade, const QString& ano,
                      const QString& texto, const QString& mes, const QString& dia);

bool ExisteUF(const QSqlDatabase& banco, const QString& uf);
// The 4-digit code belongs to a revenue code of the group.
bool ReceitaPertenceGrupo(const QSqlDatabase& banco, const QString& codigo, const QString& grupo);
// Checked only for a filled code with a deposit.
bool ReceitaDepositoPertenceGrupo(const QSqlDatabase& banco, const QString& codigo,
                                  const QString& grupo, bool comDeposito);

} // namespace Validacao
