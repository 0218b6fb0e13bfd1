#pragma once
// The message catalogue and the one routine through which every box is shown.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QSqlError;

// Message-box styles and answers, as the catalogue's callers use them.
namespace Estilo {
constexpr int Ok = 0;
constexpr int OkCancelar = 1;
constexpr int SimNaoCancelar = 3;
constexpr int SimNao = 4;
constexpr int RepetirCancelar = 5;
constexpr int Critico = 16;
constexpr int Pergunta = 32;
constexpr int Exclamacao = 48;
constexpr int Informacao = 64;
constexpr int SegundoBotaoPadrao = 256;
}
namespace Resposta {
constexpr int Nenhuma = 0;
constexpr int Ok = 1;
constexpr int Cancelar = 2;
constexpr int Repetir = 4;
constexpr int Sim = 6;
constexpr int Nao = 7;
constexpr int Desistir = 2002; // TrataErro on an error it does not know
}

// Puts argument i in place of each "#i" and turns "##" into line breaks, in
// one pass over the catalogue text: inserted arguments are never scanned again.
QString MontaTextoMensagem(const QString& texto, const QStringList& argumentos);
// What a code missing from the catalogue shows.
QString TextoMensagemAusente(const QString& codigo);

inline const QString TituloAplicacao = QStringLiteral("TAVO Mensal 3.6");

// Shows one box and returns the answer. The real one is a Qt message box;
// tests install one that answers by code and records what was shown.
class ApresentadorMensagens {
public:
    virtual ~ApresentadorMensagens() = default;
    // codigo is empty for boxes whose text does not come from the catalogue.
    virtual int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) = 0;
};

// Screen state that decides how a message is shown.
struct EstadoTela {
    QString ModoTela = QStringLiteral("Menu"); // "Menu" or "Edicao"
    bool PermiteMensagem = true;
    bool MensagemAberta = false;
    QString OperacaoErro;
    QString RotinaErro;
    // Sheet states: "GRID", "INCLUIR" or "ALTERAR" ("" before a sheet sets it).
    QString EstadoDebito;
    QString EstadoCredito;
    QString EstadoQuota;
    QString EstadoTrimAnterior;
    int NivelFicha = 1; // 1 month debt, 2 previous-quarter debt, 3 quota
    bool CampoInvalido = false;
    // Enables or disables the navigation of the open declaration while a box
    // is up in "Edicao"; installed by the main window.
    std::function<void(bool)> habilitaNavegacao;
    // Gives the focus back to the navigation after a box that gave it back.
    std::function<void()> devolveFocoNavegacao;
};

struct ResultadoMensagem {
    int resposta = Resposta::Nenhuma; // 0 when no box was shown
    QString texto;                    // the finished text
};

class Mensageiro {
public:
    // banco is the program's connection; while it is not open the catalogue is
    // read through a short read-only connection to caminhoBanco.
    Mensageiro(const QSqlDatabase& banco, const QString& caminhoBanco, EstadoTela& tela,
               ApresentadorMensagens& apresentador);

    QString ObtemMensagem(const QString& codigo) const;
    QString RetornaMensagem(const QString& codigo) const;

    // argumentos holds p1..p4 as given (p1 first); modo is absent, "VP"
    // (any case: return the text and show nothing), "GRID", or the
    // caller's ModoTela.
    ResultadoMensagem Mensagem(const QString& codigo, int botoes = Estilo::Ok,
                               const QStringList& argumentos = {},
                               const std::optional<QString>& modo = std::nullopt);

    // A box whose text is not in the catalogue ("Parâmetro Inválido" and the like).
    int MensagemLiteral(const QString& texto, int botoes);

    // Maps a run-time error number to its message and returns the answer:
    // callers retry on 6, 4 or 1 and otherwise give the operation up.
    int TrataErro(int numero, const QString& descricao);
    // The same for an engine error: the errors the user can remedy (disk
    // full, failing device, read-only file, locked database) get their retry boxes, any
    // other the catalogue's database error text with the engine's code.
    int TrataErro(const QSqlError& erro);
    // An engine error in the catalogue's words, on one line, for the tool.
    QString TextoErroMotor(const QSqlError& erro) const;

    EstadoTela& tela() { return m_tela; }
    void setApresentador(ApresentadorMensagens& apresentador) { m_apresentador = apresentador; }

private:
    friend class TituloMensagens;

    // Shows a finished text the way Mensagem does.
    ResultadoMensagem exibe(const QString& codigo, const QString& texto, int botoes,
                            const std::optional<QString>& modo = std::nullopt);

    const QSqlDatabase& m_banco;
    QString m_caminhoBanco;
    EstadoTela& m_tela;
    std::reference_wrapper<ApresentadorMensagens> m_apresentador;
    QString m_titulo = TituloAplicacao;
};

// The boxes shown while it lives carry its title instead of the program's.
class TituloMensagens {
public:
    TituloMensagens(Mensageiro& mensageiro, const QString& titulo);
    ~TituloMensagens();
    TituloMensagens(const TituloMensagens&) = delete;
    TituloMensagens& operator=(const TituloMensagens&) = delete;

private:
    Mensageiro& m_mensageiro;
    QString m_anterior;
};
