#pragma once
// The month debts offered in "Nova Declaração" once the company's data are
// copied: the choice, the creation with the debts carried, and the list of
// the debts left out.
#include "NovaDeclaracao.h"
#include "TransporteDebitos.h"

class QWidget;

class CopiaDebitosNova final : public NovaDeclaracao::CopiaAdicional {
public:
    CopiaDebitosNova(const QSqlDatabase& banco, Mensageiro& mensagens, QWidget* pai);

    bool Pergunta(const IdentificacaoDeclaracao& id) override;
    std::optional<qint64> Cria(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                               const QSqlRecord& anterior, QSqlError* erro) override;
    void Conclui() override;

private:
    const QSqlDatabase& m_banco;
    Mensageiro& m_mensagens;
    QWidget* m_pai;
    QSqlRecord m_origem; // empty unless the debts are carried
    bool m_manterValores = false;
    ResultadoTransporte m_resultado;
};
