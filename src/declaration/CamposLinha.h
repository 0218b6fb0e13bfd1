#pragma once
// The text fields of an identification sheet bound to the columns of one row:
// each shows its column, takes keys of its kind, and is stored when left
// unless the sheet's check refuses the value.
#include "LinhaDeclaracao.h"

#include <QHash>
#include <QObject>
#include <functional>

class Mensageiro;
class QLineEdit;
class TeclasCadastro;

class CamposLinha : public QObject {
    Q_OBJECT
public:
    CamposLinha(const QSqlDatabase& banco, const QString& tabela, qint64 idDeclaracao, Mensageiro& mensagens,
                QWidget* janela);
    ~CamposLinha() override;

    // A field for the column, as long as the column; tipo is the key kind,
    // mascara an input mask.
    QLineEdit* campo(const QString& coluna, const QString& tipo, const QString& mascara = {});

    bool carrega();
    // The field's value without mask blanks and separators.
    QString valor(const QLineEdit* campo) const;
    QString coluna(const QLineEdit* campo) const { return m_colunas.value(campo); }
    // Stores the field's value, retrying as the user asks when the engine refuses.
    bool grava(QLineEdit* campo);
    LinhaDeclaracao& linha() { return m_linha; }
    TeclasCadastro& teclas() { return *m_teclas; }
    // Runs the check and store of the field that has the focus (before a command or closing).
    void confirmaCampoAtivo();

    // The sheet's check of a field being left: false keeps the field unstored.
    std::function<bool(QLineEdit*)> critica;
    // After a field was stored.
    std::function<void(QLineEdit*)> depoisDeGravar;
    // A declaration open for reading only: leaving a field stores nothing.
    bool somenteConsulta = false;

private:
    void sai(QWidget* campo);

    LinhaDeclaracao m_linha;
    Mensageiro& m_mensagens;
    TeclasCadastro* m_teclas;
    QHash<const QLineEdit*, QString> m_colunas;
    QHash<QString, int> m_tamanhos;
};
