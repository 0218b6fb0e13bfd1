#pragma once
// Where each company known to the database stands for a month: its
// declaration, pendencies, written file, receipt, deadline and lateness.
#include "Moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Progresso;

enum class TipoSituacao { Nenhuma, Original, Retificadora };
enum class ArquivoSituacao { Nenhum, Gravado, Danificado };

struct SituacaoDeclaracao {
    QString cnpj;
    QString nome; // from the company's latest declaration
    QString mes;  // AAAAMM
    TipoSituacao declaracao = TipoSituacao::Nenhuma;
    qint64 idDeclaracao = 0;
    std::optional<qint64> erros, avisos; // until a verification runs
    ArquivoSituacao arquivo = ArquivoSituacao::Nenhum;
    QDate dataArquivo;
    QString recibo; // the twelve-digit receipt number; empty without one
    QDate dataRecibo;
    QDate vencimento;
    int dias = 0;               // days left on the reception or today; negative when late
    std::optional<Moeda> multa; // the estimated fine when late
};

namespace Situacao {

// The month now being filed: the earliest whose deadline has not passed.
QString MesPadrao(const QDate& hoje);

// One row per CNPJ of DECLARACAO, in CNPJ order; pastaGravadas is the
// "Declaracoes Gravadas" folder whose files are checked with Testa_Decla.
QVector<SituacaoDeclaracao> Carrega(const QSqlDatabase& banco, const QString& pastaGravadas, const QString& mes,
                                    const QDate& hoje, QSqlError* erro = nullptr);

// Verifies the declarations of the rows given (all when quais is empty),
// filling their counts; false when cancelled or a verification failed.
bool Verifica(const QSqlDatabase& banco, QVector<SituacaoDeclaracao>& linhas, const QList<int>& quais,
              Progresso& progresso, QString* motivo = nullptr);

// Pending: not yet received; late: past the deadline without an on-time receipt.
bool Pendente(const SituacaoDeclaracao& s);
bool Atrasada(const SituacaoDeclaracao& s);

// The columns as the CSV writes them, in the order of Cabecalho.
extern const QStringList Cabecalho;
QStringList Colunas(const SituacaoDeclaracao& s);
QString LinhaCsv(const SituacaoDeclaracao& s);
// The header line and one line per row, each ended by a line feed.
QString Csv(const QVector<SituacaoDeclaracao>& linhas);
QString LinhaJson(const SituacaoDeclaracao& s);
QString LinhaTexto(const SituacaoDeclaracao& s);

} // namespace Situacao
