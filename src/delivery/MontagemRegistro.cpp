/*
 * Accumulates a record body field by field and stores where each field ends, so that a later
 * character check can name the field that holds a bad character. Only the first refusal is kept;
 * every later campo or campoEscrito call returns without writing.
 */
#include "MontagemRegistro.h"

#include "CaracterValido.h"

MontagemRegistro::MontagemRegistro(QString registro, qsizetype campos, qsizetype tamanho)
    : m_registro(std::move(registro))
{
    m_campos.reserve(campos);
    m_corpo.reserve(tamanho);
}

void MontagemRegistro::campo(const QString& nome, const TextoRegistro& texto)
{
    if (!ok())
        return;
    if (!texto.ok()) {
        recusa(nome, texto.erro);
        return;
    }
    m_corpo += texto.texto;
    // Only the end offset is stored. campoComCaracterInvalido slices the field's text back out of
    // m_corpo, from the previous field's end to this one.
    m_campos.append({nome, m_corpo.size()});
}

void MontagemRegistro::recusa(const QString& nome, const QString& motivo)
{
    m_erro = QStringLiteral("Registro %1, campo %2: %3.").arg(m_registro, nome, motivo.trimmed());
}

QString MontagemRegistro::campoComCaracterInvalido() const
{
    qsizetype inicio = 0;
    for (const Campo& c : m_campos) {
        QString texto = m_corpo.sliced(inicio, c.fim - inicio);
        if (!TestaCaracterValido(texto, 1))
            return c.nome;
        inicio = c.fim;
    }
    return {};
}
