#include "MontagemRegistro.h"

#include "CaracterValido.h"

MontagemRegistro::MontagemRegistro(QString registro, qsizetype campos)
    : m_registro(std::move(registro))
{
    m_campos.reserve(campos);
}

void MontagemRegistro::campo(const QString& nome, const TextoRegistro& texto)
{
    if (!ok())
        return;
    if (!texto.ok()) {
        m_erro = QStringLiteral("Registro %1, campo %2: %3.").arg(m_registro, nome, texto.erro.trimmed());
        return;
    }
    m_corpo += texto.texto;
    m_campos.append({nome, texto.texto});
}

QString MontagemRegistro::campoComCaracterInvalido() const
{
    for (const Campo& c : m_campos) {
        QString texto = c.texto;
        if (!TestaCaracterValido(texto, 1))
            return c.nome;
    }
    return {};
}
