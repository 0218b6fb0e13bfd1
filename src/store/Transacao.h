#pragma once
// Scope guard for a multi-row change: rolls back unless committed.
#include <QSqlDatabase>

class Transacao {
public:
    explicit Transacao(QSqlDatabase banco)
        : m_banco(std::move(banco))
        , m_aberta(m_banco.transaction())
    {
    }
    ~Transacao()
    {
        if (m_aberta)
            m_banco.rollback();
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    bool aberta() const { return m_aberta; }
    bool confirma()
    {
        if (!m_aberta)
            return false;
        m_aberta = false;
        return m_banco.commit();
    }

private:
    QSqlDatabase m_banco;
    bool m_aberta;
};
