#pragma once
// The database connection and the engine services run at start-up.
#include "EnderecoBanco.h"
#include "GrupoTrabalho.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class Mensageiro;
struct EstadoPrograma;

inline const QString NomeArquivoGrupoTrabalho = QStringLiteral("TAVOMensal36.mdw");
inline const QString NomeArquivoContas = QStringLiteral("TAVOMensal36.ini");

// Opens a named connection on a database file with the engine settings every
// connection needs (cascading deletes enforced).
QSqlDatabase AbreConexao(const QString& caminho, const QString& nomeConexao);

// A validated account of the workgroup file, handed back by CriaAreaTrabalho.
struct AreaTrabalho {
    QString usuario;
};

// 0 and the workspace when the account is valid (or no workgroup file is
// named); 1 after showing 999994 when the file is missing; otherwise an
// engine error number (3029: account or password not valid).
int CriaAreaTrabalho(Mensageiro& mensagens, const QString& pasta, const QString& nomeArquivo,
                     const Conta& conta, std::optional<AreaTrabalho>* area = nullptr);

// The two accounts the program presents, read from the data folder's settings.
Conta MontaConta(const QString& pasta);
Conta MontaContaManutencao(const QString& pasta);

enum class ArquivoContas { Valido, Ausente, Danificado };
// Whether the folder's settings file can give both accounts.
ArquivoContas ConfereArquivoContas(const QString& pasta);

// Opens a named connection on a server database; the password, when the
// server asks for one, comes from ~/.pgpass or PGPASSWORD.
QSqlDatabase AbreConexaoServidor(const EnderecoServidor& servidor, const QString& nomeConexao);

// Why a connection to the server failed, in the program's words when the
// client library's reason is a known one, followed by its own text.
QString TextoFalhaConexao(const EnderecoServidor& servidor, const QSqlError& erro);

// Sets estado.Servidor from endereco (the tool's --banco) or, when that is
// empty, from the data folder's "Banco" setting; the reason when it is invalid.
QString ConfiguraBanco(EstadoPrograma& estado, const QString& endereco = {});

// Opens estado.BancoDados through the working account; false when it cannot.
bool AbreBanco(EstadoPrograma& estado, Mensageiro& mensagens);

// Integrity check of the database file; each problem is reported through the
// presenter and start-up goes on.
void ReparaBanco(const QString& caminhoBanco, Mensageiro& mensagens);

// Whether the database file holds free pages, which compaction gives back;
// false when it cannot be read.
bool TemPaginasLivres(const QString& caminhoBanco);

// Compacts the database into "Nw" + name beside it, then replaces the database
// with it. The original stays untouched when any step before the swap fails.
bool CompactaBanco(const QString& pasta, const QString& nomeBanco, Mensageiro& mensagens);
// Removes what a compaction stopped before its end (a crash, a kill) left
// beside the database: the "Nw" file and its journal. Only while the data
// folder's lock is held, when no compaction can be running. False when one
// cannot be removed.
bool DescartaCompactacaoInterrompida(const QString& pasta, const QString& nomeBanco);

int ContaDeclaracoes(const QSqlDatabase& banco);
int ContaQuotas(const QSqlDatabase& banco, qint64 idDebito);
void ContaDebitosGrupo(EstadoPrograma& estado);
void ContaDebitosTrimAnterior(EstadoPrograma& estado);
