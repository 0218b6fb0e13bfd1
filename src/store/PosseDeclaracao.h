#pragma once
// The open declaration's hold: taken when it opens (TravaDeclaracao), let
// go when another opens or it closes. A declaration another station holds
// opens for reading only: on the server the connection then refuses every
// write while it is the open one.
#include "TravaDeclaracao.h"

class PosseDeclaracao {
public:
    // Takes the declaration for editing; not obtained (with the holder)
    // when another station holds it, the open one staying as it was.
    ResultadoTrava abre(const QSqlDatabase& banco, qint64 idDeclaracao);
    // Opens it for reading only, letting go of the one open before.
    void abreParaConsulta(const QSqlDatabase& banco, qint64 idDeclaracao);
    // Follows the open declaration (0: none) after a command changed it: a
    // new one is taken, or read only when another station holds it.
    void acompanha(const QSqlDatabase& banco, qint64 idAberta);
    // While a command works on other declarations, the connection writes.
    void permiteEscrita(const QSqlDatabase& banco);

    qint64 id() const { return m_id; }
    bool somenteConsulta() const { return m_id != 0 && m_consulta; }

private:
    void solta(const QSqlDatabase& banco);
    void aplicaModo(const QSqlDatabase& banco) const;

    qint64 m_id = 0;
    bool m_consulta = false;
};
