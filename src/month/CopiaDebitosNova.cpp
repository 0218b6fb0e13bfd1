/*
 * Plugs into the new-declaration flow in three calls. Pergunta finds the earlier declaration and
 * asks the user about its debts, Cria builds the declaration through NovoMes, and Conclui reports
 * what was carried. m_origem and m_manterValores pass the user's choice from the first call to the
 * other two.
 */
#include "CopiaDebitosNova.h"

#include "Mensagens.h"
#include "NovoMes.h"
#include "frmCopiaDebitos.h"

CopiaDebitosNova::CopiaDebitosNova(const QSqlDatabase& banco, Mensageiro& mensagens, QWidget* pai)
    : m_banco(banco)
    , m_mensagens(mensagens)
    , m_pai(pai)
{
}

bool CopiaDebitosNova::Pergunta(const IdentificacaoDeclaracao& id)
{
    m_origem = TransporteDebitos::DeclaracaoOrigem(m_banco, id.cnpj, id.mofg);
    if (m_origem.isEmpty())
        return true;
    const QString mofg = m_origem.value(QStringLiteral("In_mofg")).toString();
    // In_mofg is year then month, so "202403" shows as "03/2024".
    frmCopiaDebitos janela(mofg.mid(4) + '/' + mofg.left(4), m_pai);
    if (janela.exec() != QDialog::Accepted)
        return false;
    // Clearing the origin makes Cria carry no debts and Conclui stay silent.
    if (!janela.copiarDebitos())
        m_origem = QSqlRecord();
    m_manterValores = janela.manterValores();
    return true;
}

std::optional<qint64> CopiaDebitosNova::Cria(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                                             const QSqlRecord& anterior, QSqlError* erro)
{
    // Reset so that a repeated Cria does not add to the lists of the previous run.
    m_resultado = {};
    return NovoMes::CriaDeclaracaoMes(banco, id, anterior, m_origem, m_manterValores, m_resultado, erro);
}

void CopiaDebitosNova::Conclui()
{
    if (m_origem.isEmpty())
        return;
    QString texto = QStringLiteral("Débitos trazidos: %1.").arg(m_resultado.transportados.size());
    if (!m_resultado.deixados.isEmpty()) {
        texto += QStringLiteral("\n\nDébitos deixados de fora:");
        for (const DebitoTransportado& d : std::as_const(m_resultado.deixados))
            texto += QStringLiteral("\n") + TransporteDebitos::DescreveDeixado(m_mensagens, d);
    }
    m_mensagens.MensagemLiteral(texto, m_resultado.deixados.isEmpty() ? Estilo::Informacao : Estilo::Exclamacao);
}
