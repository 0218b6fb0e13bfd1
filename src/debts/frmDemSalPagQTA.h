#pragma once
// The demonstrative of the current previous-quarter debt's balance paid in
// quotas: its lines, and the number of quotas, the one field typed in it.
#include "DemonstrativoQuotas.h"

#include <QWidget>

struct ContextoJanela;
struct EstadoPrograma;
class QLabel;
class QLineEdit;

class frmDemSalPagQTA : public QWidget {
    Q_OBJECT
public:
    explicit frmDemSalPagQTA(const ContextoJanela& contexto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mudaQuantidade();
    void mostraMensagem(const Aviso& aviso);

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    DemonstrativoQuotas m_demonstrativo;
    bool m_carregando = true;
    QLineEdit* txtQtdQuotas;
    QLabel* lblValorQuota = nullptr;
    QLabel* lblMsgSaldoPagar = nullptr;
};
