#pragma once
// The assessed value of the current debt (frmPJCSTRPPDebApur with its two
// options for IRPJ and CSLL, frmOutrosDebApur for the other groups), stored
// as it is typed.
#include <QWidget>

struct ContextoJanela;
struct EstadoPrograma;
class CampoValor;
class Mensageiro;
class QCheckBox;
class QLabel;

class FichaValorDebito : public QWidget {
    Q_OBJECT
public:
    FichaValorDebito(const ContextoJanela& contexto, bool comOpcoes);
    ~FichaValorDebito() override;

    // Writes the typed value to the debt row; a failure is shown through
    // TrataErro.
    void gravaValor();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // False when the user gave up after a failed write.
    bool gravaColuna(const QString& coluna, const QVariant& valor);
    void marcaSaldoQuotas(bool marcado);
    void proximoCampo();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    bool m_saldoQuotasGuardado = false;
    QLabel* lblTituloForm;
    CampoValor* tdbnVaCompDeb;
    QLabel* lblMsgDebito;
    QCheckBox* chkBalRedu = nullptr;
    QCheckBox* chkSaldoQuotas = nullptr;
};
