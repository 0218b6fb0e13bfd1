#pragma once
// The folders and node tables of the navigation tree, what opening each
// sheet sets beforehand, and the place the navigation returns to.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>

struct EstadoPrograma;
struct RegistroDeclaracao;
struct RegistroDebito;

namespace Navegacao {

inline const QString PastaCadastro = QStringLiteral("Cadastro");
inline const QString PastaDebitos = QStringLiteral("Débitos/Créditos");
inline const QString PastaTrimAnterior = QStringLiteral("Trimestre Anterior");
inline const QString PastaResumo = QStringLiteral("Resumo");
inline const QString TextoDebitoCorrente = QStringLiteral("Débito Corrente");
inline const QString TextoQuotaCorrente = QStringLiteral("Quota Corrente");
inline const QString TextoQuotas = QStringLiteral("Quotas");
// What a command or a sheet that this version does not have shows.
inline const QString TextoIndisponivel = QStringLiteral("Função não disponível nesta versão.");

struct No {
    QString numero;
    QString pai; // empty for a root
    QString texto;
    bool filho = false;
    bool expansivel = false;
    QString ficha; // empty: opens nothing
    bool visivel = true;
    int posicao = -1; // set when the node is added to the tree
    QString textoExibido;
};

using TabelaNos = QVector<No>;

struct GrupoNavegacao {
    QString texto; // empty for group 11: its short name in NomesGrupos
    QString codigo;
    QString fichaGrupo;
    QString fichaValor;
};
const QVector<GrupoNavegacao>& TabelaGrupos();

bool ExisteTrimestreAnterior(const RegistroDeclaracao& declaracao);
bool TrimAnteriorBloqueado(const RegistroDeclaracao& declaracao);

QStringList MontaPastas(const RegistroDeclaracao& declaracao);
// One table per folder of MontaPastas, every row visible.
QVector<TabelaNos> MontaNos(const RegistroDeclaracao& declaracao, const QString& nomeGrupo11);

// The group node text of a group code of "Débitos/Créditos", and back
// (compared without regard to case); empty when unknown.
QString TextoGrupo(const QString& codigo, const QString& nomeGrupo11);
QString CodigoGrupo(const QString& texto, const QString& nomeGrupo11);
// "IRPJ" for '01' and "CSLL" for '05' in "Trimestre Anterior".
QString TextoGrupoTrimAnterior(const QString& codigo);
QString CodigoGrupoTrimAnterior(const QString& texto);

int IndiceNo(const TabelaNos& nos, const QString& numero);
// Index of the root row whose text matches, -1 when none.
int IndiceRaiz(const TabelaNos& nos, const QString& texto);
// The text of the root row above a node.
QString TextoRaiz(const TabelaNos& nos, const QString& numero);
// Rows after a root up to the next root: [primeiro, fim).
struct Faixa {
    int primeiro = 0;
    int fim = 0;
};
Faixa FilhosDaRaiz(const TabelaNos& nos, int raiz);
// Index of the first row in the faixa whose text matches, -1 when none.
int IndiceNaFaixa(const TabelaNos& nos, Faixa faixa, const QString& texto);

// Visibility by the counters of EstadoPrograma. Each returns the group's row
// range it set (empty when the group is not in the table).
Faixa AtualizaNosGrupo(TabelaNos& nos, const QString& grupo, const EstadoPrograma& estado);
Faixa AtualizaNosTrimAnterior(TabelaNos& nos, const QString& grupo, const EstadoPrograma& estado);
// "Quota Corrente" and its children under the "Quotas" node of the group.
Faixa AtualizaNosQuotas(TabelaNos& nos, const QString& nomeGrupo, bool temQuotas);

// The label of "Débito Corrente" for a debt of either debt folder.
QString RotuloDebito(const RegistroDebito& debito, bool trimAnterior);
QString RotuloQuota(const QString& nuQuota);
// The establishment, incorporation CNPJ or CEI of groups 03, 09, 10 and 13
// in its mask; empty for the other groups or when the debt has none.
QString NumeroIdentificacao(const RegistroDebito& debito);
// " / " and that number; empty without one.
QString IdentificacaoDebito(const RegistroDebito& debito);

// The blocking window's kind for a sheet that needs a debt when the group has none.
inline constexpr int BloqueioSemDebito = 5;
// And for a quota credit sheet when the current debt has no current quota:
// without one its rows would go to the debt's own credits.
inline constexpr int BloqueioSemQuota = 6;

// What opening a sheet number does.
struct Abertura {
    bool abre = false;     // open the registered sheet
    int bloqueio = 0;      // kind of the blocking window shown instead, 0 none
    bool atualizaGrupo = false;      // refresh the group's nodes first
    bool excluiTrimAnterior = false; // delete the previous-quarter debts first
    int modoResumo = 0;
};
// Sets the current group, the debt kind and NivelFicha as the sheet needs; a
// current debt of another group or kind is forgotten, and a sheet that needs
// a debt shows the blocking window when none is current.
Abertura PreparaAbertura(const QString& ficha, EstadoPrograma& estado);

// Deletes every previous-quarter debt of the declaration (with what hangs
// from them); false, with the engine's reason in erro, when it refused.
bool ExcluiDebitosTrimAnterior(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro = nullptr);

// Navigation state kept for the whole run.
struct PosicaoNavegacao {
    int pastaClicada = 0;
    int posicaoArvore = 0;
    int posicaoAnterior = 0;
    QString grupoExpandido;
    // The place remembered when the windows are closed.
    int pasta = 0;
    QString textoNo; // upper case
    QString textoPai;
    QString grupo;

    void PosicionaDadosCadastrais();
    void Esquece();
    void Lembra(int pastaVisivel, const QString& no, const QString& noPai, const QString& grupoAtual);
    bool voltaDadosCadastrais() const;
};

} // namespace Navegacao
