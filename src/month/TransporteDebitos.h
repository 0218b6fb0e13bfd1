#pragma once
// Carrying a company's month debts into a new declaration: the period each
// periodicity moves to, then the checks the debt sheets apply to a new debt.
#include "Aviso.h"
#include "Registros.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <optional>

class Mensageiro;
struct EntradaDebito;

// A month debt of the earlier declaration: its code and period, and why it
// was left out (none when it was carried).
struct DebitoTransportado {
    QString coReceita;
    QString noPA; // the new period when carried, the old one when left out
    std::optional<Aviso> motivo;
};

struct ResultadoTransporte {
    QVector<DebitoTransportado> transportados;
    QVector<DebitoTransportado> deixados;
};

namespace TransporteDebitos {

// The company's latest complete declaration of a month before mofg (AAAAMM);
// an empty record when it has none.
QSqlRecord DeclaracaoOrigem(const QSqlDatabase& banco, const QString& cnpj, const QString& mofg);

// Fills entrada with what the debt sheet would hold for the DEBITO row moved
// into nova, or gives the reason its periodicity leaves it behind.
std::optional<Aviso> EntradaTransportada(const QSqlDatabase& banco, const RegistroDeclaracao& nova,
                                         const QSqlRecord& debito, bool origemEspecial, EntradaDebito& entrada);

// Adds to nova each month debt of the declaration idOrigem that passes the
// sheets' checks, with its empty instalment row; the value is kept or zeroed.
// False, with the engine's error, when a write failed (nothing is kept).
bool Transporta(const QSqlDatabase& banco, const RegistroDeclaracao& nova, qint64 idOrigem, bool manterValores,
                ResultadoTransporte& resultado, QSqlError* erro = nullptr);

// The text of a reason, as its message box would show it.
QString TextoMotivo(const Mensageiro& mensagens, const Aviso& motivo);
// "CCCC-VV period: reason" for a debt left out.
QString DescreveDeixado(const Mensageiro& mensagens, const DebitoTransportado& debito);
// The code as the sheets show it, "CCCC-VV".
QString CodigoFormatado(const QString& coReceita);

} // namespace TransporteDebitos
