#pragma once
// Rows of a declaration for the tests: every column holds a value of its own
// so that a test can tell which columns a routine touched.
#include <QMap>
#include <QSqlDatabase>
#include <QVariant>

// The value a filled row holds in a column that no override names.
QVariant ValorPreenchido(const QString& tabela, int posicao, const QString& tipo);

// Inserts a DECLARACAO row with every column filled, the overrides applied,
// and its representative row; returns the key.
qint64 InsereDeclaracao(const QSqlDatabase& banco, const QMap<QString, QVariant>& valores);

// A month debt of the declaration with one payment, one quota and the
// quota's payment; returns the debt's key.
qint64 InsereDebito(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& grupo, const QString& tipo,
                    bool balancoReducao = false);

int ContaLinhas(const QSqlDatabase& banco, const QString& tabela, const QString& condicao = {},
                const QVariantList& valores = {});
