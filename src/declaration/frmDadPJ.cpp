/*
 * Builds the company registration window over one DECLARACAO row through CamposLinha. CamposLinha
 * creates a line edit for each column, loads them, and calls this window's hooks: critica checks
 * the two state-code fields, and depoisDeGravar refreshes the program's current declaration and
 * the main window's identification when the name or the address state is saved. Messages stay off
 * from construction until the window is first shown.
 */
#include "frmDadPJ.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "CamposLinha.h"
#include "ContextosAjuda.h"
#include "DadosCadastrais.h"
#include "EstadoPrograma.h"
#include "MDITavo.h"
#include "TeclasCadastro.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Dados Cadastrais do Estabelecimento Matriz");
// Mask for two letters, forced to upper case.
const QString MascaraUF = QStringLiteral(">AA");

} // namespace

frmDadPJ::frmDadPJ(const ContextoJanela& contexto)
    : m_estado(contexto.estado)
    , m_mensagens(contexto.mensagens)
    , m_campos(new CamposLinha(contexto.estado.BancoDados, QStringLiteral("DECLARACAO"),
                               contexto.estado.DeclaracaoAtual.IdDeclaracao, contexto.mensagens, this))
{
    setWindowTitle(Titulo);
    AjudaContexto::define(this, ContextoAjuda::DadosCadastrais);
    m_estado.tela.PermiteMensagem = false;
    // Copied once at opening, so a later change of possession is not seen by this window.
    m_campos->somenteConsulta = m_estado.Posse.somenteConsulta();

    CamposLinha& c = *m_campos;
    TDBTNome = c.campo(QStringLiteral("No_Nome_Empresarial"), TipoTecla::Alfanumerico);
    QLineEdit* logradouro = c.campo(QStringLiteral("No_Logradouro"), TipoTecla::Alfanumerico);
    QLineEdit* numero = c.campo(QStringLiteral("Nu_Numero"), TipoTecla::Alfanumerico);
    QLineEdit* complemento = c.campo(QStringLiteral("No_Complemento"), TipoTecla::Alfanumerico);
    QLineEdit* bairro = c.campo(QStringLiteral("No_Bairro"), TipoTecla::Alfanumerico);
    QLineEdit* municipio = c.campo(QStringLiteral("No_Municipio"), TipoTecla::Alfanumerico);
    TDBMUF_Logradouro = c.campo(QStringLiteral("Co_UF_Logradouro"), {}, MascaraUF);
    QLineEdit* cep = c.campo(QStringLiteral("Nu_CEP_UF_Logradouro"), TipoTecla::Numerico);
    QLineEdit* dddTel = c.campo(QStringLiteral("Nu_DDD_Logradouro"), TipoTecla::Numerico);
    QLineEdit* tel = c.campo(QStringLiteral("Nu_Telefone"), TipoTecla::Numerico);
    QLineEdit* dddFax = c.campo(QStringLiteral("Nu_DDD_Fax"), TipoTecla::Numerico);
    QLineEdit* fax = c.campo(QStringLiteral("Nu_Fax"), TipoTecla::Numerico);
    QLineEdit* caixaPostal = c.campo(QStringLiteral("Nu_Caixa_Postal"), TipoTecla::Numerico);
    TDBMUF_Caixa_Postal = c.campo(QStringLiteral("Co_UF_Caixa_Postal"), {}, MascaraUF);
    QLineEdit* cepCaixa = c.campo(QStringLiteral("Nu_CEP_Caixa_Postal"), TipoTecla::Numerico);
    QLineEdit* email = c.campo(QStringLiteral("No_Email"), TipoTecla::Email);

    auto* lblTituloForm = CriaTitulo(Titulo);

    auto* empresa = new QGridLayout;
    LinhaCampo(empresa, 0, QStringLiteral("Nome Empresarial:"), TDBTNome);
    auto* endereco = new QGroupBox(QStringLiteral("Endereço"));
    auto* e = new QGridLayout(endereco);
    LinhaCampo(e, 0, QStringLiteral("Logradouro:"), logradouro);
    LinhaCampo(e, 1, QStringLiteral("Número:"), numero, 0, 1);
    LinhaCampo(e, 1, QStringLiteral("Complemento:"), complemento, 2, 1);
    LinhaCampo(e, 2, QStringLiteral("Bairro/Distrito:"), bairro, 0, 1);
    LinhaCampo(e, 2, QStringLiteral("Município:"), municipio, 2, 1);
    LinhaCampo(e, 3, QStringLiteral("UF:"), TDBMUF_Logradouro, 0, 1);
    LinhaCampo(e, 3, QStringLiteral("CEP:"), cep, 2, 1);
    LinhaCampo(e, 4, QStringLiteral("DDD/Telefone:"), dddTel, 0, 1);
    e->addWidget(tel, 4, 2, 1, 2);
    LinhaCampo(e, 5, QStringLiteral("DDD/Fax:"), dddFax, 0, 1);
    e->addWidget(fax, 5, 2, 1, 2);
    LinhaCampo(e, 6, QStringLiteral("Caixa Postal:"), caixaPostal, 0, 1);
    LinhaCampo(e, 7, QStringLiteral("UF:"), TDBMUF_Caixa_Postal, 0, 1);
    LinhaCampo(e, 7, QStringLiteral("CEP:"), cepCaixa, 2, 1);
    LinhaCampo(e, 8, QStringLiteral("Correio Eletrônico:"), email);
    for (QLineEdit* curto : {TDBMUF_Logradouro, TDBMUF_Caixa_Postal, dddTel, dddFax})
        curto->setMaximumWidth(60);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);
    layout->addLayout(empresa);
    layout->addWidget(endereco);
    layout->addStretch();

    c.critica = [this](QLineEdit* campo) { return critica(campo); };
    c.depoisDeGravar = [this](QLineEdit* campo) { depoisDeGravar(campo); };
    // Entering a state field records its value, and critica uses it as the fallback for the
    // mailbox state.
    c.teclas().aoEntrar = [this](QWidget* campo) {
        if (auto* uf = qobject_cast<QLineEdit*>(campo); m_ufValida.contains(uf))
            m_ufValida[uf] = m_campos->valor(uf);
    };
    c.teclas().antesDoAtalho = [this] { m_campos->confirmaCampoAtivo(); };
    // These two keys mark the fields critica checks. Their values start empty and are filled on
    // entry.
    m_ufValida.insert(TDBMUF_Logradouro, {});
    m_ufValida.insert(TDBMUF_Caixa_Postal, {});

    // Loading comes after the hooks are set and before the current declaration is refreshed from
    // the loaded row.
    c.carrega();
    atualizaDeclaracao();
    TDBTNome->setFocus();
}

void frmDadPJ::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Messages held off in the constructor are allowed again only once the window is shown.
    m_estado.tela.PermiteMensagem = true;
}

void frmDadPJ::closeEvent(QCloseEvent* evento)
{
    // The field being edited is checked and saved before the current declaration is refreshed from
    // the row.
    m_campos->confirmaCampoAtivo();
    m_estado.tela.PermiteMensagem = true;
    atualizaDeclaracao();
    QWidget::closeEvent(evento);
}

bool frmDadPJ::critica(QLineEdit* campo)
{
    if (!m_ufValida.contains(campo))
        return true;
    // The address state's last good value is the open declaration's.
    const QString anterior = campo == TDBMUF_Logradouro ? m_estado.DeclaracaoAtual.UFLogradouro.trimmed()
                                                        : m_ufValida.value(campo);
    const DadosCadastrais::CampoCriticado r =
        DadosCadastrais::CriticaUF(m_mensagens, m_estado.BancoDados, m_campos->valor(campo), anterior);
    // An accepted code is stored as r.valor, the form the check returned, and becomes the new good
    // value.
    if (r.aceito) {
        m_ufValida[campo] = r.valor;
        return true;
    }
    // A refused code is replaced with r.valor and keeps the focus. Returning false tells
    // CamposLinha the field was not accepted.
    campo->setText(r.valor);
    campo->setFocus();
    campo->setCursorPosition(0);
    return false;
}

void frmDadPJ::depoisDeGravar(QLineEdit* campo)
{
    // Only a saved name or address state triggers the refresh.
    if (campo == TDBTNome || campo == TDBMUF_Logradouro)
        atualizaDeclaracao();
}

void frmDadPJ::atualizaDeclaracao()
{
    CarregaDeclaracao(m_estado.DeclaracaoAtual, m_campos->linha().registro());
    // The main window's identification is refreshed only when the top-level window is an MDITavo.
    if (auto* principal = qobject_cast<MDITavo*>(window()))
        principal->MostraIdentificacao();
}
