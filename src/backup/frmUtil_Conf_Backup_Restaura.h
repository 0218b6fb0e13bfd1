#pragma once
// The progress window shared by backup and restore: the declaration in
// progress, the size of its copy, a bar and "&Cancelar". The run starts
// 200 ms after the window appears; Cancel (or Esc) drops the declaration in
// progress and the run goes on with the next one.
#include "JanelaModal.h"
#include "Progresso.h"

#include <QHash>
#include <QSqlDatabase>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class frmUtil_Conf_Backup_Restaura : public JanelaModal, public Progresso {
    Q_OBJECT
public:
    using Trabalho = std::function<void(frmUtil_Conf_Backup_Restaura&)>;

    frmUtil_Conf_Backup_Restaura(const QSqlDatabase& banco, const QString& titulo, QWidget* pai = nullptr);

    void executa(Trabalho trabalho);
    // Fills the labels and clears the Cancel of the previous declaration.
    void mostraDeclaracao(const QString& cnpj, const QString& mofg, const QString& nome, const QString& situacao,
                          const QString& evento, bool retificadora);
    void mostraTamanho(qint64 bytes);

    void avanca(double percentual) override;
    void texto(const QString&) override {}
    bool cancelado() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void roda();

    QSqlDatabase m_banco;
    QHash<QString, QString> m_situacoes;
    QLabel *m_nome, *m_cnpj, *m_mes, *m_tipo, *m_situacao, *m_evento, *m_rotuloTamanho, *m_tamanho;
    QProgressBar* m_barra;
    QPushButton* m_cancelar;
    Trabalho m_trabalho;
    bool m_iniciado = false;
    bool m_cancelado = false;
};
