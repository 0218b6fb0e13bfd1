#pragma once
// One pendency as the tool prints it, in text, CSV or JSON lines.
#include <QString>

struct PendenciaCli {
    QString cnpj;   // digits
    QString mes;    // AAAAMM
    QString codigo; // six-digit message code
    QString tipo;   // ERRO or AVISO
    QString pasta;
    QString ficha;
    QString local;  // the place as the pendency list shows it, on one line
    QString mensagem;
};

inline const QString CabecalhoCsv = QStringLiteral("cnpj;mes;codigo;tipo;pasta;ficha;local;mensagem");

// A text of several lines on one: each line trimmed, the empty ones dropped.
QString EmUmaLinha(const QString& texto, const QString& separador);

QString LinhaCsv(const PendenciaCli& p);
QString LinhaJson(const PendenciaCli& p);
QString LinhaTexto(const PendenciaCli& p);
