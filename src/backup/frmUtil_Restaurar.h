#pragma once
// "Restaurar Cópia de Segurança": the intact backup files found in the
// company folders under the chosen folder; the chosen ones are restored.
#include "DiscoCopia.h"
#include "JanelaModal.h"
#include "ListaCopias.h"

class QPushButton;
class QStandardItemModel;
class QTableView;
class SeletorLocalCopia;
struct ContextoJanela;

class frmUtil_Restaurar : public JanelaModal {
    Q_OBJECT
public:
    explicit frmUtil_Restaurar(const ContextoJanela& contexto);

    int restauradas() const { return m_restauradas; }

private:
    void carrega(const QString& pasta);
    void mostra();
    void ordena(int coluna);
    void ok();
    void todas();
    void atualizaOk();

    const ContextoJanela& m_c;
    DiscoCopia m_disco;
    QVector<LinhaListaCopia> m_linhas;
    QStandardItemModel* m_modelo;
    QTableView* m_grade;
    SeletorLocalCopia* m_local;
    QPushButton* m_ok;
    QPushButton* m_todas;
    int m_restauradas = 0;
};
