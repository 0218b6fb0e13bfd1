#include "Motor.h"
#include "MotorArquivo.h"
#include "MotorServidor.h"

#include <QSqlDriver>

namespace {

const Motor& motorDoDriver(const QSqlDriver* driver)
{
    static const MotorArquivo arquivo;
    static const MotorServidor servidor;
    if (driver && driver->dbmsType() == QSqlDriver::PostgreSQL)
        return servidor;
    return arquivo;
}

} // namespace

bool NoServidor(const QSqlDatabase& banco)
{
    return &motorDoDriver(banco.driver()) != &motorDoDriver(nullptr);
}

const Motor& MotorDe(const QSqlDatabase& banco)
{
    return motorDoDriver(banco.driver());
}

QVariant ValorGravavel(const QVariant& valor)
{
    return valor.typeId() == QMetaType::Bool ? QVariant(valor.toBool() ? 1 : 0) : valor;
}

QVariant ChaveInserida(QSqlQuery& q)
{
    return motorDoDriver(q.driver()).chaveInserida(q);
}

void LeituraSoParaFrente(QSqlQuery& q)
{
    q.setForwardOnly(motorDoDriver(q.driver()).leSoParaFrente());
}
