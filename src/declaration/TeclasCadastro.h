#pragma once
// The key and focus handling of the identification windows, which have no
// include/ok cycle: each field filters its keys by kind, Enter moves on,
// and leaving a field is reported so the window can check and store it.
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class TeclasCadastro : public QObject {
    Q_OBJECT
public:
    explicit TeclasCadastro(QObject* pai);

    // tipo is the FiltraTecla kind ("1" number, "2" free text, "4" e-mail;
    // empty lets every key through).
    void adiciona(QWidget* campo, const QString& tipo = {});

    // The window is going away: no more calls back.
    void desliga();

    // Enter in a field: true when the window handled it; otherwise the focus moves on.
    std::function<bool(QWidget*)> aoEnter;
    // The user entered or left the field (a message box taking the focus does not count).
    std::function<void(QWidget*)> aoEntrar;
    std::function<void(QWidget*)> aoSair;
    // Ctrl with a menu shortcut: the window stores the row before the command runs.
    std::function<void()> antesDoAtalho;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QHash<QObject*, QString> m_tipos;
};
