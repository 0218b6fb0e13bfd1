#pragma once
// Conversion and presentation of dates, registration numbers, amounts and
// texts. Positions are 1-based throughout.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class Mensageiro;

namespace Formatacao {

// Places the characters of texto, left to right, into the "@" positions of
// mascara and keeps its other characters. Missing characters leave blanks;
// surplus characters follow the mask.
QString AplicaMascara(const QString& texto, const QString& mascara);

// modo 0: DDMMAAAA to AAAAMMDD; modo 1: AAAAMMDD to DDMMAAAA; other modes: empty.
QString InverteData(const QString& texto, int modo);

// Kinds 1-4 are masks applied only to texts of the right length; kinds 5-8 are
// amounts read in the regional form ("1.234,5": "." groups, "," decimals) and
// rounded half away from zero to the kind's decimals. An amount of more than
// fourteen integer digits gives empty text; a text that is not a number
// comes back trimmed and unchanged.
QString FormataValor(const QString& texto, int tipo);

// CPF mask when tipo is "2" or the value has 11 characters, otherwise CNPJ mask.
QString FormataCPFCNPJ(const QString& valor, const QString& tipo);
// The digits of a CNPJ typed as 18 characters or a CPF typed as 14.
QString DesformataCPFCNPJ(const QString& texto);

// modo 0: zeros on the left (after a leading "-"); modo 1: blanks on the right.
QString AlinhaNumero(const QString& texto, int largura, int modo);
QString RetiraCaractere(const QString& texto, const QString& caractere);

// Replaces, within positions primeira..ultima (the whole text when both are
// 0), each character of de by the character at the same position of para.
// Bad parameters, including de and para of different lengths, show
// "Parâmetro Inválido" and give empty text.
QString TraduzCaracteres(Mensageiro& mensagens, const QString& texto, const QString& de,
                         const QString& para, int primeira, int ultima);

// Position of parte searched from the start (direcao 1) or the end (2), 0 when
// absent; bad parameters show "Parâmetro Inválido" and give no result.
std::optional<int> PosicaoTexto(Mensageiro& mensagens, const QString& texto, const QString& parte,
                                int direcao);

// An empty separator means a blank.
int ContaCampos(const QString& texto, const QString& separador);
// The n-th field, trimmed; negative n counts from the end.
QString ObtemCampo(const QString& texto, const QString& separador, int n);
QString InverteTexto(const QString& texto);

// Word-wraps the trimmed text into lines of at most largura characters.
QStringList QuebraTexto(const QString& texto, int largura);

// Paths keep their case; an empty path stays empty rather than becoming the root.
QString ComBarraFinal(const QString& caminho);
QString SemBarraFinal(const QString& caminho);

// "AGO 2014" for "201408", or the whole month name when completo; empty when
// CB_PAMES has no such month.
QString MesAnoPorExtenso(const QSqlDatabase& banco, const QString& mes, bool completo = false);

// A field of a ";"-separated line: quoted, with its quotes doubled, when it
// holds a separator, a quote or a line break.
QString CampoCsv(const QString& campo);

} // namespace Formatacao
