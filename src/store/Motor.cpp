/*
 * Picks the engine implementation from a connection's driver, with PostgreSQL going to
 * MotorServidor and everything else to MotorArquivo. The helpers here wrap that choice or
 * normalise values both engines bind.
 */
#include "Motor.h"
#include "MotorArquivo.h"
#include "MotorServidor.h"

#include <QRegularExpression>
#include <QSqlDriver>

namespace {

// A single static instance per engine, so callers may compare references. A null driver selects
// the file engine.
const Motor& motorDoDriver(const QSqlDriver* driver)
{
    static const MotorArquivo arquivo;
    static const MotorServidor servidor;
    if (driver && driver->dbmsType() == QSqlDriver::PostgreSQL)
        return servidor;
    return arquivo;
}

} // namespace

int TamanhoDeclarado(const ColunaDeclarada& coluna)
{
    static const QRegularExpression tamanho(QStringLiteral("\\((\\d+)\\)"));
    // No match gives an empty capture and so 0. "NUMERIC(10,2)" does not match either.
    return tamanho.match(coluna.tipo).captured(1).toInt();
}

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

bool ValorNulo(const QVariant& valor)
{
    // A variant holding a null QString or QByteArray counts as NULL, but an empty, non-null text
    // does not.
    if (valor.isNull())
        return true;
    switch (valor.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(valor.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(valor.constData())->isNull();
    default:
        return false;
    }
}

QVariant ChaveInserida(QSqlQuery& q)
{
    return motorDoDriver(q.driver()).chaveInserida(q);
}

void LeituraSoParaFrente(QSqlQuery& q)
{
    q.setForwardOnly(motorDoDriver(q.driver()).leSoParaFrente());
}
