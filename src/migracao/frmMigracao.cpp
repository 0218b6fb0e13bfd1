/*
 * Asks for the direction and the server address, then runs one migration under a progress window.
 * ok() refuses while the program is already using the server and checks that the address parses to
 * a server. It then runs Migra with no way to cancel and shows either the reason for failure or
 * the count copied. Only a finished run sets m_migrou and closes the window; after a failure the
 * window stays open for another try.
 */
#include "frmMigracao.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "JanelaProgresso.h"
#include "Mensagens.h"
#include "Migracao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Titulo = QStringLiteral("Migrar Banco de Dados");
}

frmMigracao::frmMigracao(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai)
    : JanelaModal(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , optParaServidor(new QRadioButton(QStringLiteral("&Do banco da pasta de dados para o servidor")))
    , optDoServidor(new QRadioButton(QStringLiteral("Do &servidor para o banco da pasta de dados")))
    , txtEndereco(new QLineEdit)
{
    setWindowTitle(Titulo);
    AjudaContexto::define(this, ContextoAjuda::MigrarBanco);
    optParaServidor->setObjectName(QStringLiteral("optParaServidor"));
    optDoServidor->setObjectName(QStringLiteral("optDoServidor"));
    txtEndereco->setObjectName(QStringLiteral("txtEndereco"));
    txtEndereco->setPlaceholderText(QStringLiteral("postgresql://usuário@máquina:5432/banco"));
    // The default direction is towards the server.
    optParaServidor->setChecked(true);

    auto* sentido = new QGroupBox(QStringLiteral("Copiar todas as declarações e os códigos de receita do usuário"));
    auto* opcoes = new QVBoxLayout(sentido);
    opcoes->addWidget(optParaServidor);
    opcoes->addWidget(optDoServidor);

    auto* endereco = new QFormLayout;
    auto* rotulo = new QLabel(QStringLiteral("&Endereço do banco no servidor:"));
    rotulo->setBuddy(txtEndereco);
    endereco->addRow(rotulo, txtEndereco);

    auto* nota = new QLabel(QStringLiteral(
        "Para o servidor, o banco deve estar vazio; do servidor, o banco da pasta de dados não pode ter "
        "declarações. Tudo é copiado de uma vez, ou nada. A senha vem de ~/.pgpass ou de PGPASSWORD."));
    nota->setWordWrap(true);

    auto* cmdOk = new QPushButton(QStringLiteral("&Ok"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, Ok answers Enter anywhere in the window.
    cmdOk->setDefault(true);
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    auto* cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"));
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sentido);
    layout->addLayout(endereco);
    layout->addWidget(nota);
    layout->addWidget(botoes);
    setMinimumWidth(560);
    adjustSize();

    connect(cmdOk, &QPushButton::clicked, this, &frmMigracao::ok);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    txtEndereco->setFocus();
}

void frmMigracao::ok()
{
    // The move is between the data folder's own file and a server.
    if (m_estado.Servidor) {
        m_mensagens.MensagemLiteral(QStringLiteral("O programa está usando o banco de dados do servidor. Para migrar, "
                                                   "deixe vazia a configuração Banco= da pasta de dados."),
                                    Estilo::Exclamacao);
        return;
    }
    const ResultadoEndereco endereco = InterpretaEnderecoBanco(txtEndereco->text().trimmed());
    // No server in the result covers both cases: a blank entry, where ok() holds and the user is
    // asked for an address, and an unparseable one, whose own error is shown.
    if (!endereco.servidor) {
        m_mensagens.MensagemLiteral(endereco.ok() ? QStringLiteral("Informe o endereço do banco no servidor.")
                                                  : endereco.erro,
                                    Estilo::Exclamacao);
        txtEndereco->setFocus();
        return;
    }
    const bool paraServidor = optParaServidor->isChecked();
    ResultadoMigracao r;
    JanelaProgresso progresso(Titulo, QStringLiteral("Copiando as declarações..."), this);
    // One transaction: it cannot stop halfway.
    progresso.semCancelar();
    // executa runs the lambda with the window's Progresso, and the lambda fills r by reference.
    progresso.executa(
        [&](Progresso& p) { r = Migra(m_estado.BancoDados, *endereco.servidor, paraServidor, p); });
    // On failure the window stays open with its entries, so the user can try again.
    if (!r.feita) {
        m_mensagens.MensagemLiteral(MotivoMigracao(r), Estilo::Critico);
        return;
    }
    // migrou() reports this to the Migrar command once the window closes.
    m_migrou = true;
    m_mensagens.MensagemLiteral(
        (paraServidor ? QStringLiteral("%1 declaração(ões) copiada(s) para o servidor. Para trabalhar nele, "
                                       "configure Banco=%2 na pasta de dados de cada estação.")
                      : QStringLiteral("%1 declaração(ões) copiada(s) do servidor para o banco da pasta de dados."))
            .arg(r.declaracoes)
            .arg(endereco.servidor->texto()),
        Estilo::Informacao);
    accept();
}
