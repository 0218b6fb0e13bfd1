/*
 * Implements the sheet fields: CampoMascarado keeps a mask plus an optional fixed prefix and reads
 * back only the digits at '9' positions, while CampoValor limits typing to an amount pattern and
 * reformats through Moeda on leaving. The free functions read, show or clear a column value by the
 * widget's class, testing both special fields before QLineEdit, from which they derive.
 */
#include "CamposFicha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <utility>

namespace {

QString mascara(CampoMascarado::Tipo tipo)
{
    switch (tipo) {
    case CampoMascarado::Tipo::CNPJ:
        return QStringLiteral("99.999.999/9999-99");
    case CampoMascarado::Tipo::CPF:
        return QStringLiteral("999.999.999-99");
    case CampoMascarado::Tipo::CEI:
        return QStringLiteral("99.999.99999/99");
    case CampoMascarado::Tipo::Data:
        return QStringLiteral("99/99/9999");
    case CampoMascarado::Tipo::Periodo:
        return QStringLiteral("99/9999");
    case CampoMascarado::Tipo::Receita:
    case CampoMascarado::Tipo::Estabelecimento:
        return QStringLiteral("9999-99");
    }
    return {};
}

} // namespace

CampoMascarado::CampoMascarado(Tipo tipo, QWidget* parent)
    : QLineEdit(parent)
    , m_tipo(tipo)
{
    setInputMask(mascara(tipo) + QStringLiteral(";_"));
    // Typing over a fixed character equal to the key would skip it instead of
    // taking the digit, so the cursor never enters the prefix.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int posicao) {
        if (posicao < m_prefixo.size())
            setCursorPosition(int(m_prefixo.size()));
    });
}

QString CampoMascarado::valor() const
{
    // text() drops blank positions, which would shift a partly typed value
    // against the mask; the displayed text keeps every position.
    QString digitos;
    const QString t = displayText().mid(m_prefixo.size());
    const QString m = mascara(m_tipo);
    // Mask and text are walked in step: for the CPF mask "999.999.999-99" and a display of
    // "123.456.78_-__", only digits under a '9' are kept, giving "12345678".
    for (int i = 0; i < t.size() && i < m.size(); ++i)
        if (m[i] == '9' && t[i].isDigit())
            digitos += t[i];
    return digitos;
}

void CampoMascarado::defineValor(const QString& valor)
{
    // Without the prefix, a typed character equal to a fixed one would be taken for it.
    const QString v = valor.trimmed();
    // An empty value stays empty so the field clears instead of showing only the prefix.
    setText(v.isEmpty() ? v : m_prefixo + v);
}

void CampoMascarado::fixaPrefixo(const QString& prefixo)
{
    // The value is read before m_prefixo changes, because valor() skips m_prefixo.size()
    // characters of the display.
    const QString valorAtual = valor();
    m_prefixo = prefixo;
    QString fixos;
    for (const QChar c : prefixo) {
        // Each prefix character is escaped with a backslash so the mask takes it as a literal, not
        // as a mask code.
        fixos += QLatin1Char('\\');
        fixos += c;
    }
    setInputMask(fixos + mascara(m_tipo) + QStringLiteral(";_"));
    defineValor(valorAtual);
}

CampoValor::CampoValor(bool aceitaNegativo, QWidget* parent)
    : QLineEdit(parent)
{
    const QString sinal = aceitaNegativo ? QStringLiteral("-?") : QString();
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^") + sinal + QStringLiteral("[0-9.]{0,19}(,[0-9]{0,4})?$")), this));
    setAlignment(Qt::AlignRight);
}

std::optional<Moeda> CampoValor::valor() const
{
    // An empty field reads as a default Moeda rather than nullopt, so clearing it is not a bad
    // amount.
    if (text().trimmed().isEmpty())
        return Moeda{};
    return Moeda::deTexto(text());
}

void CampoValor::defineValor(Moeda valor)
{
    setText(valor.formata());
}

void CampoValor::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    // A context menu closing gives the focus back without the field being entered.
    if (evento->reason() == Qt::PopupFocusReason)
        return;
    selectAll();
    // Focus by mouse sets a flag so the press that follows, which would place the cursor, selects
    // the whole text again.
    m_selecionaNoClique = evento->reason() == Qt::MouseFocusReason;
}

void CampoValor::mousePressEvent(QMouseEvent* evento)
{
    QLineEdit::mousePressEvent(evento);
    // std::exchange clears the flag, so only the first press after focusing reselects; later
    // clicks move the cursor normally.
    if (std::exchange(m_selecionaNoClique, false))
        selectAll();
}

void CampoValor::focusOutEvent(QFocusEvent* evento)
{
    m_selecionaNoClique = false;
    // Leaving reformats a valid amount; a text that is not an amount stays as typed.
    if (const auto v = valor())
        defineValor(*v);
    QLineEdit::focusOutEvent(evento);
}

QVariant ValorDoCampo(const QWidget* campo)
{
    if (const auto* m = qobject_cast<const CampoMascarado*>(campo))
        return m->valor();
    if (const auto* v = qobject_cast<const CampoValor*>(campo))
        return v->valor().value_or(Moeda{}).paraColuna();
    if (const auto* l = qobject_cast<const QLineEdit*>(campo))
        return l->text().trimmed();
    if (const auto* c = qobject_cast<const QComboBox*>(campo))
        return c->currentData();
    if (const auto* c = qobject_cast<const QCheckBox*>(campo))
        return c->isChecked() ? 1 : 0;
    return {};
}

void MostraNoCampo(QWidget* campo, const QVariant& valor)
{
    if (auto* m = qobject_cast<CampoMascarado*>(campo))
        m->defineValor(valor.toString());
    else if (auto* v = qobject_cast<CampoValor*>(campo))
        v->defineValor(Moeda::deColuna(valor));
    else if (auto* l = qobject_cast<QLineEdit*>(campo))
        l->setText(valor.toString());
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setCurrentIndex(c->findData(valor));
    else if (auto* c = qobject_cast<QCheckBox*>(campo))
        c->setChecked(valor.toInt() != 0);
}

void LimpaCampo(QWidget* campo)
{
    if (auto* l = qobject_cast<QLineEdit*>(campo))
        l->clear();
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setCurrentIndex(-1);
    else if (auto* c = qobject_cast<QCheckBox*>(campo))
        c->setChecked(false);
}
