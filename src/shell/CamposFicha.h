#pragma once
// The input fields of the sheets, written once: masked identifiers, dates
// and periods, and amounts.
#include "Moeda.h"

#include <QLineEdit>

// A field typed through a mask; its value is the typed characters alone.
class CampoMascarado : public QLineEdit {
    Q_OBJECT
public:
    enum class Tipo { CNPJ, CPF, CEI, Data, Periodo, Receita, Estabelecimento };

    explicit CampoMascarado(Tipo tipo, QWidget* parent = nullptr);

    QString valor() const;
    void defineValor(const QString& valor);
    Tipo tipo() const { return m_tipo; }

    // Characters shown ahead of the mask that are neither typed nor part of the value.
    void fixaPrefixo(const QString& prefixo);

private:
    Tipo m_tipo;
    QString m_prefixo;
};

// An amount with four decimals at most, shown "1.234,56". Entering the field
// selects its whole text, so that typing replaces the amount shown.
class CampoValor : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoValor(bool aceitaNegativo = false, QWidget* parent = nullptr);

    // nullopt while the text is not an amount.
    std::optional<Moeda> valor() const;
    void defineValor(Moeda valor);

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    // The click that gave the focus would put the cursor where it landed.
    bool m_selecionaNoClique = false;
};

// Reading and writing a field's value as a column value.
QVariant ValorDoCampo(const QWidget* campo);
void MostraNoCampo(QWidget* campo, const QVariant& valor);
void LimpaCampo(QWidget* campo);
