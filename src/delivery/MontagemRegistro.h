#pragma once
// A record body built field by field, so that a value refused, a character
// refused or a wrong length can be told by record and field.
#include "TextoRegistro.h"

#include <QString>
#include <QVarLengthArray>

class MontagemRegistro {
public:
    // registro names the record in messages: "R10", "Header", "REC001"...;
    // campos and tamanho are room for the fields and characters expected.
    explicit MontagemRegistro(QString registro, qsizetype campos = 0, qsizetype tamanho = 0);

    // Appends a field; after a refused one the record is refused and later
    // fields are ignored.
    void campo(const QString& nome, const TextoRegistro& texto);
    void campo(const QString& nome, const QString& texto) { campo(nome, TextoRegistro{texto, {}}); }
    // Appends a field that escreve writes straight into the body, returning
    // why it refused (empty when it wrote): no text of its own per field.
    template <typename Escreve>
    void campoEscrito(const QString& nome, Escreve&& escreve)
    {
        if (!ok())
            return;
        const QString motivo = escreve(m_corpo);
        if (motivo.isEmpty())
            m_campos.append({nome, m_corpo.size()});
        else
            recusa(nome, motivo);
    }

    bool ok() const { return m_erro.isEmpty(); }
    // Why the record is refused, naming record and field.
    QString erro() const { return m_erro; }
    QString registro() const { return m_registro; }
    const QString& corpo() const { return m_corpo; }

    // The first field that the character rule of the records refuses; empty
    // when none does.
    QString campoComCaracterInvalido() const;

private:
    void recusa(const QString& nome, const QString& motivo);

    struct Campo {
        QString nome;
        qsizetype fim; // in m_corpo
    };
    QString m_registro;
    QString m_corpo;
    QString m_erro;
    // Most records have fewer fields: no allocation per record.
    QVarLengthArray<Campo, 48> m_campos;
};
