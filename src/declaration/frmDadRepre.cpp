/*
 * Builds the responsibles window over the REPRESENTANTE_RESPONSAVEL row of the open declaration.
 * One loop builds a framed block for each person from a column suffix, and only the person filling
 * in gets CRC fields. CamposLinha creates and loads the fields. critica checks each CPF against
 * its stored value and the CRC state against its value on entry. Messages stay off until the
 * window is shown.
 */
#include "frmDadRepre.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "CamposLinha.h"
#include "ContextosAjuda.h"
#include "DadosCadastrais.h"
#include "EstadoPrograma.h"
#include "TeclasCadastro.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Dados dos Responsáveis pela Pessoa Jurídica");

// These index tdbmCPF and the title and suffix arrays, so all three must keep the same order.
constexpr int Representante = 0;
constexpr int Responsavel = 1;

} // namespace

frmDadRepre::frmDadRepre(const ContextoJanela& contexto)
    : m_estado(contexto.estado)
    , m_mensagens(contexto.mensagens)
    , m_campos(new CamposLinha(contexto.estado.BancoDados, QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
                               contexto.estado.DeclaracaoAtual.IdDeclaracao, contexto.mensagens, this))
{
    setWindowTitle(Titulo);
    AjudaContexto::define(this, ContextoAjuda::Responsaveis);
    m_estado.tela.PermiteMensagem = false;
    m_campos->somenteConsulta = m_estado.Posse.somenteConsulta();

    auto* lblTituloForm = CriaTitulo(Titulo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);

    CamposLinha& c = *m_campos;
    const QString molduras[] = {QStringLiteral("Dados do Representante da Pessoa Jurídica"),
                                QStringLiteral("Dados do Responsável pelo Preenchimento")};
    const QString sufixos[] = {QStringLiteral("Representante"), QStringLiteral("Responsavel")};
    for (int i : {Representante, Responsavel}) {
        const QString& s = sufixos[i];
        // Columns are named as a prefix plus the suffix: Nu_CPF_ and Representante give
        // Nu_CPF_Representante.
        tdbmCPF[i] = c.campo(QStringLiteral("Nu_CPF_") + s, TipoTecla::Numerico, QStringLiteral("999.999.999-99"));
        QLineEdit* nome = c.campo(QStringLiteral("No_") + s, TipoTecla::Alfanumerico);
        QLineEdit* dddTel = c.campo(QStringLiteral("Nu_DDD_Telefone_") + s, TipoTecla::Numerico);
        QLineEdit* tel = c.campo(QStringLiteral("Nu_Telefone_") + s, TipoTecla::Numerico);
        QLineEdit* ramal = c.campo(QStringLiteral("Nu_Ramal_") + s, TipoTecla::Numerico);
        QLineEdit* dddFax = c.campo(QStringLiteral("Nu_DDD_Fax_") + s, TipoTecla::Numerico);
        QLineEdit* fax = c.campo(QStringLiteral("Nu_Fax_") + s, TipoTecla::Numerico);
        QLineEdit* email = c.campo(QStringLiteral("No_Email_") + s, TipoTecla::Email);

        auto* moldura = new QGroupBox(molduras[i]);
        auto* g = new QGridLayout(moldura);
        LinhaCampo(g, 0, QStringLiteral("CPF:"), tdbmCPF[i], 0, 1);
        LinhaCampo(g, 1, QStringLiteral("Nome:"), nome);
        LinhaCampo(g, 2, QStringLiteral("DDD/Telefone:"), dddTel, 0, 1);
        g->addWidget(tel, 2, 2);
        LinhaCampo(g, 2, QStringLiteral("Ramal:"), ramal, 3, 1);
        LinhaCampo(g, 3, QStringLiteral("DDD/Fax:"), dddFax, 0, 1);
        g->addWidget(fax, 3, 2);
        LinhaCampo(g, 4, QStringLiteral("Correio Eletrônico:"), email);
        // Only the responsible block gets the CRC number and its state, so TDBMUF_CRC_Responsavel
        // is set on the loop's second pass.
        if (i == Responsavel) {
            QLineEdit* crc = c.campo(QStringLiteral("Nu_CRC_Responsavel"), TipoTecla::Alfanumerico);
            TDBMUF_CRC_Responsavel = c.campo(QStringLiteral("Co_UF_CRC_Responsavel"), {}, QStringLiteral(">AA"));
            TDBMUF_CRC_Responsavel->setMaximumWidth(60);
            LinhaCampo(g, 5, QStringLiteral("CRC:"), crc, 0, 1);
            LinhaCampo(g, 5, QStringLiteral("UF:"), TDBMUF_CRC_Responsavel, 2, 1);
        }
        for (QLineEdit* curto : {dddTel, dddFax, ramal})
            curto->setMaximumWidth(70);
        layout->addWidget(moldura);
    }
    layout->addStretch();

    c.critica = [this](QLineEdit* campo) { return critica(campo); };
    c.teclas().aoEntrar = [this](QWidget* campo) {
        // The CRC state's value on entry is what a refused code falls back to.
        if (campo == TDBMUF_CRC_Responsavel)
            m_ufValida = m_campos->valor(TDBMUF_CRC_Responsavel);
        // A CPF typed replaces the one shown, from its first digit.
        for (QLineEdit* cpf : tdbmCPF)
            if (campo == cpf)
                QMetaObject::invokeMethod(cpf, &QLineEdit::selectAll, Qt::QueuedConnection);
    };
    c.teclas().antesDoAtalho = [this] { m_campos->confirmaCampoAtivo(); };
    c.carrega();
    tdbmCPF[Representante]->setFocus();
}

void frmDadRepre::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    m_estado.tela.PermiteMensagem = true;
}

void frmDadRepre::closeEvent(QCloseEvent* evento)
{
    m_campos->confirmaCampoAtivo();
    m_estado.tela.PermiteMensagem = true;
    QWidget::closeEvent(evento);
}

bool frmDadRepre::critica(QLineEdit* campo)
{
    if (campo == TDBMUF_CRC_Responsavel) {
        const DadosCadastrais::CampoCriticado r =
            DadosCadastrais::CriticaUF(m_mensagens, m_estado.BancoDados, m_campos->valor(campo), m_ufValida);
        if (r.aceito) {
            m_ufValida = r.valor;
            return true;
        }
        campo->setText(r.valor);
        campo->setFocus();
        campo->setCursorPosition(0);
        return false;
    }
    for (int i : {Representante, Responsavel}) {
        if (campo != tdbmCPF[i])
            continue;
        // A CPF is checked against the value stored in the row, not its value on entry. The last
        // argument tells the check whether this is the representative.
        const QString gravado = m_campos->linha().texto(m_campos->coluna(campo)).trimmed();
        const DadosCadastrais::CampoCriticado r =
            DadosCadastrais::CriticaCPF(m_mensagens, m_campos->valor(campo), gravado, i == Representante);
        if (r.aceito)
            return true;
        // A refused CPF is replaced with r.valor and keeps the focus.
        campo->setText(r.valor);
        campo->setFocus();
        return false;
    }
    // Fields other than the CPFs and the CRC state are accepted as typed.
    return true;
}
