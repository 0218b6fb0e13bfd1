#pragma once
// The checks of the company and representative sheets: state codes and CPF
// numbers, each refused value giving the field its last good value back.
#include <QSqlDatabase>
#include <QString>

class Mensageiro;

namespace DadosCadastrais {

struct CampoCriticado {
    QString valor;        // the value the field keeps
    bool aceito = false;  // false: refused, valor is the one put back
};

// An empty code is accepted; one not in CB_UF shows 999992 and gives
// ultimoValido back.
CampoCriticado CriticaUF(Mensageiro& mensagens, const QSqlDatabase& banco, const QString& digitado,
                         const QString& ultimoValido);

// An empty CPF is accepted; an invalid one shows 001080 and gives the stored
// CPF back. A new valid CPF for the representative replacing a stored one
// shows 001110.
CampoCriticado CriticaCPF(Mensageiro& mensagens, const QString& digitado, const QString& gravado,
                          bool representante);

} // namespace DadosCadastrais
