/*
 * A combo box that keeps a (code, name) table read from a query and lists only the entries an
 * OfertaLista allows. Each item holds its code as item data, so codigo and defineCodigo work by
 * code rather than by position.
 */
#include "ComboCodigos.h"

#include <QSqlQuery>

ComboCodigos::ComboCodigos(QWidget* parent)
    : QComboBox(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool ComboCodigos::carrega(const QSqlDatabase& banco, const ConsultaSQL& consulta)
{
    m_tabela.clear();
    QSqlQuery q = consulta.executa(banco);
    while (q.next())
        m_tabela.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    oferece({}, {});
    return q.isActive();
}

void ComboCodigos::oferece(const OfertaLista& oferta, const QString& valor)
{
    // Signals are blocked so that clearing, refilling and reselecting send no index-change
    // notifications.
    const QSignalBlocker bloqueio(this);
    clear();
    for (const auto& [cod, nome] : std::as_const(m_tabela))
        if (oferta.oferece(cod))
            addItem(nome, cod);
    defineCodigo(valor);
}

QString ComboCodigos::codigo() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void ComboCodigos::defineCodigo(const QString& codigo)
{
    const QSignalBlocker bloqueio(this);
    // findData gives -1 for a code that is not listed, so nothing ends up selected and codigo then
    // returns an empty string.
    setCurrentIndex(findData(codigo.trimmed()));
}

QString ComboCodigos::nomeDoCodigo(const QString& codigo) const
{
    for (const auto& [cod, nome] : m_tabela)
        if (cod == codigo)
            return nome;
    return {};
}
