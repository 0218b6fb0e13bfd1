#pragma once
// A drop-down list bound to a code table: shows the names, holds the codes,
// and offers the part of the table that the sheet's rules allow.
#include "ConsultaSQL.h"
#include "RegrasDadosIniciais.h"

#include <QComboBox>
#include <QList>
#include <QPair>

class ComboCodigos : public QComboBox {
    Q_OBJECT
public:
    explicit ComboCodigos(QWidget* parent = nullptr);

    // Reads (code, name) from the first two columns of the query.
    bool carrega(const QSqlDatabase& banco, const ConsultaSQL& consulta);
    // Shows the offered codes only and selects valor (none when not offered).
    void oferece(const OfertaLista& oferta, const QString& valor);
    QString codigo() const;
    void defineCodigo(const QString& codigo);
    QString nomeDoCodigo(const QString& codigo) const;

private:
    QList<QPair<QString, QString>> m_tabela;
};
