#pragma once
// The grid expression of a process or instalment number: the stored digits
// with the mask of their length, as the number field shows them.
#include <QString>

QString ExpressaoProcesso(const QString& coluna);
