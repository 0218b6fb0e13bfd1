#pragma once
// The initial data of the open declaration as stored: reading the answers
// from the DECLARACAO row and writing them back, the checks of the period
// start and of the rectified receipt number, and the effects on the debts.
#include "RegrasDadosIniciais.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

class LinhaDeclaracao;
class Mensageiro;

namespace DadosIniciaisDeclaracao {

DadosIniciais Le(const QSqlRecord& linha);
// Puts every answer that the rules decide into the row's pending changes.
void Escreve(const DadosIniciais& dados, LinhaDeclaracao& linha);

// mofg is AAAAMM; periodoFinal DDMM. Each gives its message code or empty.
QString CriticaPeriodoInicial(const QString& dia, const QString& mofg);
QString CriticaPeriodoFinal(const QString& dia, const QString& mofg, const QString& periodoFinal);
// A first day other than "01" that differs from the stored one is confirmed.
bool PedeConfirmacaoPeriodo(const QString& dia, const QString& diaGravado);
QString CriticaRecibo(const QString& numero);

struct ResultadoPeriodo {
    QString dia;   // the day to keep: the typed one, or the stored one put back
    bool aceito = false;
};
// The period start as left by the user: an empty field means "01"; a
// refused or unconfirmed day gives the stored day back.
ResultadoPeriodo ValidaPeriodoInicial(Mensageiro& mensagens, const QString& digitado, const QString& diaGravado,
                                      const QString& mofg, const QString& periodoFinal);

// Whether the row may be stored as it stands.
bool PodeGravar(const QString& dia, const QString& mofg, const QString& periodoFinal, bool retificadora,
                const QString& recibo);

// A company inactive in the month has no debts of the month.
bool ExcluiDebitosMes(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro = nullptr);
// With a suspension balance no IRPJ or CSLL debt of the month is a reduction balance.
bool DesmarcaBalancoReducao(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro = nullptr);

} // namespace DadosIniciaisDeclaracao
