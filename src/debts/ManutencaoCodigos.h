#pragma once
// Maintenance of the revenue-code table TRIBUTO: the user adds codes the
// table lacks, changes what a code's origin (In_KWD) allows and deletes the
// codes users added. Every rule is here, so the window only binds controls.
#include "ConsultaSQL.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVector>
#include <optional>

class Mensageiro;
class QSqlRecord;

namespace ManutencaoCodigos {

struct GrupoCodigos {
    QString grupo; // "01".."13"
    QString curto; // Co_Grupo_Tributo, trimmed
    QString longo; // No_Grupo_Tributo, the grid's caption
    QString chave() const { return grupo + curto; }
};

// The 13 groups in order, from TRIBUTO_GRUPO.
QVector<GrupoCodigos> MontaArvoreGrupos(const QSqlDatabase& banco);
// Point size of the grid caption.
double TamanhoLegenda(const QString& grupo);

// The declared size of a TRIBUTO text column ("VARCHAR(200)"), 0 when it has none.
int TamanhoColuna(const QSqlDatabase& banco, const QString& coluna);

// The grid's rows of one group: the five shown columns (the name last), then
// the row's own columns (Co_Receita, In_Grupo_Tributo, In_Debito_SCP,
// In_Periodicidade, In_KWD), with the names of kind and periodicity joined.
ConsultaSQL CarregaReceitasGrupo(const QString& grupo);
constexpr int ColunasVisiveis = 5;

// A TRIBUTO row as stored.
struct Codigo {
    QString coReceita;
    QString grupo;
    QString tipoDebito; // Co_Tipo_Debito: "0" no, "1" SCP, "2" INC
    QString periodicidade;
    QString denominacao;
    QString kwd;
};
Codigo CodigoDaLinha(const QSqlRecord& linha);

// What a code's origin allows; none for an unknown origin.
struct Permissoes {
    bool incluir = false;
    bool alterar = false;
    bool excluir = false;
    bool alteraTudo = false; // kind of debt and name too, not only the periodicity
};
std::optional<Permissoes> PermissoesOrigem(const QString& kwd);

enum class Campo { Nenhum, Codigo, Variacao, TipoDebito, Periodicidade, Denominacao };

// A failed check: its message code, the fields it empties and where the focus goes.
struct Critica {
    QString mensagem;
    QList<Campo> limpa;
    Campo foco = Campo::Nenhum;
    bool falhou() const { return !mensagem.isEmpty(); }
};

// Each failing check shows its message (critical) before returning it.
Critica CriticaNovoCodigo(const QSqlDatabase& banco, Mensageiro& mensagens, const QString& grupo,
                          const QString& codigo, const QString& variacao);
Critica CriticaVariacaoExistente(const QSqlDatabase& banco, Mensageiro& mensagens, const QString& codigo,
                                 const QString& variacao);
Critica CriticaDenominacao(Mensageiro& mensagens, const QString& nome);
// 000535 for SCP, 000537 for INC (information); nothing for other kinds.
void InformaTipoDebito(Mensageiro& mensagens, const QString& tipoDebito);

// What the entry area holds; the texts are those the lists display.
struct EntradaCodigo {
    QString codigo;
    QString variacao;
    QString tipoDebito;
    QString textoTipoDebito;
    QString periodicidade;
    QString textoPeriodicidade;
    QString denominacao;
};
// The first field whose displayed text is empty, after its "<label> ausente" box.
Campo CriticaCamposAusentes(Mensageiro& mensagens, const EntradaCodigo& entrada);

// A debt (and so any quota, which carries its debt's code) of any declaration uses the code.
bool CodigoEmUso(const QSqlDatabase& banco, const QString& coReceita, QSqlError* erro = nullptr);

enum class Desfecho {
    Gravado,   // stored: back to browsing
    SemMudanca, // nothing to store: back to browsing
    Cancelado, // the user declined: as Cancelar
    Pendente,  // a check failed or the store was given up: editing goes on
};
struct ResultadoOk {
    Desfecho desfecho = Desfecho::Pendente;
    Campo foco = Campo::Nenhum;
    QString coReceita; // the row to position the grid on
};

// Ok of an inclusion into the group (atual empty) or of an alteration of atual.
ResultadoOk GravaCodigo(const QSqlDatabase& banco, Mensageiro& mensagens, const QString& grupo,
                        const EntradaCodigo& entrada, const std::optional<Codigo>& atual);

enum class ResultadoExclusao { Excluido, NaoPermitido, EmUso, Desistiu, Falhou };
ResultadoExclusao ExcluiCodigo(const QSqlDatabase& banco, Mensageiro& mensagens, const Codigo& codigo);

} // namespace ManutencaoCodigos
