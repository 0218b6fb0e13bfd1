/*
 * Opens, checks and maintains the program's database connections. A local SQLite file or a
 * PostgreSQL server is opened under a named connection, and the engine's preparation is applied
 * once it is open; server failures are turned into Portuguese messages by matching the client's
 * text. The accounts file in the data folder supplies the work and maintenance accounts, and
 * CriaAreaTrabalho checks them against the workgroup file before AbreBanco or CompactaBanco go on.
 * Repair, compaction and the free-page test open their own temporary connections by path. The
 * counting helpers read through a given connection and give 0 whenever a query fails.
 */
#include "Banco.h"

#include "ConexaoTemporaria.h"
#include "EstadoPrograma.h"
#include "Mensagens.h"
#include "Motor.h"
#include "TravaDeclaracao.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>

namespace {

// CriaAreaTrabalho returns this code when the workgroup file rejects the account; it returns 1 for
// a missing file.
constexpr int ErroContaInvalida = 3029;

// The name under which the main connection is registered, shared by the local and the server
// paths.
const QString NomeConexaoPrincipal = QStringLiteral("BancoDados");

// Runs a one-value query, binding the values positionally in order. A failed query and an empty
// result both give 0, so callers cannot tell an error from a count of zero.
int contaLinhas(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// Reads Usuario and Senha from the named group of the INI accounts file; missing keys give empty
// strings.
Conta leConta(const QString& pasta, const QString& grupo)
{
    QSettings contas(pasta + '/' + NomeArquivoContas, QSettings::IniFormat);
    contas.beginGroup(grupo);
    return {contas.value(QStringLiteral("Usuario")).toString(), contas.value(QStringLiteral("Senha")).toString()};
}

struct ErroMotor {
    int numero;
    QString descricao;
};

QVector<ErroMotor> verificaIntegridade(QSqlDatabase& banco)
{
    if (!banco.isOpen())
        return {{banco.lastError().nativeErrorCode().toInt(), banco.lastError().text()}};
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return {{q.lastError().nativeErrorCode().toInt(), q.lastError().text()}};
    QVector<ErroMotor> erros;
    constexpr int SqliteCorrupt = 11;
    while (q.next()) {
        const QString linha = q.value(0).toString();
        if (linha != QLatin1String("ok"))
            erros.append({SqliteCorrupt, linha});
    }
    return erros;
}

} // namespace

QSqlDatabase AbreConexao(const QString& caminho, const QString& nomeConexao)
{
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao);
    banco.setDatabaseName(caminho);
    // The file must exist first, since SQLite would otherwise create an empty database at the
    // path. A missing file or a failed open returns the connection closed, and preparaConexao is
    // skipped.
    if (!QFileInfo::exists(caminho) || !banco.open())
        return banco;
    MotorDe(banco).preparaConexao(banco);
    return banco;
}

QSqlDatabase AbreConexaoServidor(const EnderecoServidor& servidor, const QString& nomeConexao)
{
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
    banco.setHostName(servidor.maquinaConexao());
    banco.setPort(servidor.porta);
    banco.setUserName(servidor.usuario);
    banco.setDatabaseName(servidor.banco);
    // The client library waits at most ten seconds to connect.
    banco.setConnectOptions(QStringLiteral("connect_timeout=10"));
    // A connection that opens but cannot be prepared or identified is closed, so isOpen() is false
    // for it as well.
    if (banco.open() && !(MotorDe(banco).preparaConexao(banco) && IdentificaEstacao(banco)))
        banco.close();
    return banco;
}

QString TextoFalhaConexao(const EnderecoServidor& servidor, const QSqlError& erro)
{
    // The client library's own texts are English and stable (Debian has no
    // Portuguese catalogue for it); the system's reasons inside them follow
    // the user's language, so both spellings are signs.
    struct Motivo {
        QStringList sinais;
        QString texto;
    };
    static const QVector<Motivo> motivos{
        {{QStringLiteral("Is the server running"), QStringLiteral("Connection refused"),
          QStringLiteral("Conexão recusada")},
         QStringLiteral("o servidor não atende nesse endereço e porta. Confira o endereço e se o servidor está no ar.")},
        {{QStringLiteral("timeout expired"), QStringLiteral("timed out"), QStringLiteral("Tempo esgotado"),
          QStringLiteral("No route to host"), QStringLiteral("Não há rota")},
         QStringLiteral("o servidor não respondeu. Confira o endereço e a rede.")},
        {{QStringLiteral("could not translate host name")},
         QStringLiteral("a máquina do servidor não foi encontrada na rede. Confira o endereço.")},
        {{QStringLiteral("password authentication failed")},
         QStringLiteral("o servidor recusou o usuário ou a senha. A senha vem de ~/.pgpass ou de PGPASSWORD.")},
        {{QStringLiteral("no password supplied")},
         QStringLiteral("o servidor pede uma senha e ela não foi encontrada em ~/.pgpass nem em PGPASSWORD.")},
        {{QStringLiteral("does not exist")}, QStringLiteral("o usuário ou o banco de dados não existe nesse servidor.")},
        {{QStringLiteral("no pg_hba.conf entry")},
         QStringLiteral("o servidor não aceita conexões desta máquina ou deste usuário.")},
    };
    // The driver's own text is preferred. Whitespace is collapsed so that multi-line server
    // messages match as a single line.
    const QString detalhe = (erro.databaseText().isEmpty() ? erro.text() : erro.databaseText()).simplified();
    QString texto = QStringLiteral("Não foi possível conectar ao banco de dados ") + servidor.texto() + QStringLiteral(": ");
    // Reasons are tried in order and the first sign found wins: a text holding both "timeout
    // expired" and "does not exist" gets the no-answer reason. Text that matches no sign is shown
    // bare after the prefix.
    for (const Motivo& m : motivos)
        for (const QString& sinal : m.sinais)
            if (detalhe.contains(sinal, Qt::CaseInsensitive))
                return texto + m.texto + QStringLiteral("\n(") + detalhe + ')';
    return texto + detalhe;
}

QString ConfiguraBanco(EstadoPrograma& estado, const QString& endereco)
{
    const ResultadoEndereco r =
        InterpretaEnderecoBanco(endereco.isEmpty() ? ConfiguracaoBanco(estado.PastaDados) : endereco);
    // Servidor takes the parse result even when an error text is returned.
    estado.Servidor = r.servidor;
    return r.erro;
}

Conta MontaConta(const QString& pasta)
{
    return leConta(pasta, QStringLiteral("Trabalho"));
}

Conta MontaContaManutencao(const QString& pasta)
{
    return leConta(pasta, QStringLiteral("Manutencao"));
}

ArquivoContas ConfereArquivoContas(const QString& pasta)
{
    const QString caminho = pasta + '/' + NomeArquivoContas;
    if (!QFileInfo::exists(caminho))
        return ArquivoContas::Ausente;
    QSettings contas(caminho, QSettings::IniFormat);
    if (contas.status() != QSettings::NoError)
        return ArquivoContas::Danificado;
    // Each of the two accounts needs both a user and a password; any empty value marks the file as
    // damaged.
    for (const Conta& c : {MontaConta(pasta), MontaContaManutencao(pasta)})
        if (c.usuario.isEmpty() || c.senha.isEmpty())
            return ArquivoContas::Danificado;
    return ArquivoContas::Valido;
}

int CriaAreaTrabalho(Mensageiro& mensagens, const QString& pasta, const QString& nomeArquivo,
                     const Conta& conta, std::optional<AreaTrabalho>* area)
{
    // With no workgroup file name there is nothing to check, and that counts as success.
    if (nomeArquivo.isEmpty())
        return 0;
    const QString caminho = pasta + '/' + nomeArquivo;
    if (!QFileInfo::exists(caminho)) {
        // A missing workgroup file is reported to the user and gives 1. An invalid account gives
        // ErroContaInvalida with no message.
        mensagens.Mensagem(QStringLiteral("999994"), Estilo::Critico, {caminho});
        return 1;
    }
    if (!ContaValida(LeGrupoTrabalho(caminho), conta))
        return ErroContaInvalida;
    // area is optional; both callers in this file pass none and use only the returned code.
    if (area)
        *area = AreaTrabalho{conta.usuario};
    return 0;
}

bool AbreBanco(EstadoPrograma& estado, Mensageiro& mensagens)
{
    // Any nonzero code from the account check stops the opening before a connection is made.
    if (CriaAreaTrabalho(mensagens, estado.PastaDados, NomeArquivoGrupoTrabalho, MontaConta(estado.PastaDados)) != 0)
        return false;
    // A configured server takes precedence over the local file.
    estado.BancoDados = estado.Servidor ? AbreConexaoServidor(*estado.Servidor, NomeConexaoPrincipal)
                                        : AbreConexao(estado.caminhoBanco(), NomeConexaoPrincipal);
    return estado.BancoDados.isOpen();
}

void ReparaBanco(const QString& caminhoBanco, Mensageiro& mensagens)
{
    QVector<ErroMotor> erros;
    {
        ConexaoTemporaria conexao(caminhoBanco);
        erros = verificaIntegridade(conexao.banco());
        // REINDEX is tried only when problems were found and the file actually opened.
        if (!erros.isEmpty() && conexao.banco().isOpen()) {
            // Damaged indexes are rebuilt from their tables; what remains is reported.
            QSqlQuery(conexao.banco()).exec(QStringLiteral("REINDEX"));
            erros = verificaIntegridade(conexao.banco());
        }
    }
    // Each remaining problem becomes its own critical message, with \r separating its lines.
    for (const ErroMotor& e : erros)
        mensagens.MensagemLiteral(QStringLiteral("Não foi possível reparar o Banco de Dados!\rErro numero: ")
                                      + QString::number(e.numero) + '\r' + e.descricao,
                                  Estilo::Critico);
}

bool TemPaginasLivres(const QString& caminhoBanco)
{
    ConexaoTemporaria conexao(caminhoBanco);
    QSqlQuery q(conexao.banco());
    // True only when the file opens and has at least one unused page, that is, when compaction
    // could shrink it.
    return conexao.banco().isOpen() && q.exec(QStringLiteral("PRAGMA freelist_count")) && q.next()
        && q.value(0).toLongLong() > 0;
}

bool CompactaBanco(const QString& pasta, const QString& nomeBanco, Mensageiro& mensagens)
{
    if (CriaAreaTrabalho(mensagens, pasta, NomeArquivoGrupoTrabalho, MontaContaManutencao(pasta)) != 0)
        return false;
    const QString original = pasta + '/' + nomeBanco;
    // The compacted copy sits beside the original with "Nw" before its name;
    // DescartaCompactacaoInterrompida looks for the same name.
    const QString compactado = pasta + QStringLiteral("/Nw") + nomeBanco;
    // Leftovers of an earlier run are removed first, since VACUUM INTO refuses a target that
    // already holds data.
    if (!DescartaCompactacaoInterrompida(pasta, nomeBanco))
        return false;
    bool ok = false;
    {
        // This temporary connection closes at the end of the block, before the copy is opened and
        // checked.
        ConexaoTemporaria conexao(original);
        QSqlQuery q(conexao.banco());
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(compactado);
        ok = conexao.banco().isOpen() && q.exec();
    }
    if (ok) {
        ConexaoTemporaria copia(compactado);
        // The copy replaces the original only if integrity_check reports nothing.
        ok = verificaIntegridade(copia.banco()).isEmpty();
    }
    if (!ok) {
        QFile::remove(compactado);
        return false;
    }
    // The replacement file is readable and writable by its owner only.
    QFile::setPermissions(compactado, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename(2) replaces the database in one step: a failure leaves the old file whole.
    std::error_code erro;
    std::filesystem::rename(compactado.toStdString(), original.toStdString(), erro);
    // A failed rename leaves the compacted copy in place, and the next call's
    // DescartaCompactacaoInterrompida removes it.
    return !erro;
}

bool DescartaCompactacaoInterrompida(const QString& pasta, const QString& nomeBanco)
{
    const QString compactado = pasta + QStringLiteral("/Nw") + nomeBanco;
    // The journal is removed first, then the file. Any file that exists and cannot be removed
    // stops the cleanup with false.
    for (const QString& arquivo : {compactado + QStringLiteral("-journal"), compactado})
        if (QFile::exists(arquivo) && !QFile::remove(arquivo))
            return false;
    return true;
}

int ContaDeclaracoes(const QSqlDatabase& banco)
{
    return contaLinhas(banco, QStringLiteral("SELECT COUNT(*) FROM DECLARACAO"), {});
}

int ContaQuotas(const QSqlDatabase& banco, qint64 idDebito)
{
    return contaLinhas(banco, QStringLiteral("SELECT COUNT(*) FROM QUOTA WHERE Id_Debito = ?"), {idDebito});
}

void ContaDebitosGrupo(EstadoPrograma& estado)
{
    // Counts groups 1 to 13, written as "01" to "13", taking only type '1' debts of the current
    // declaration. Index 0 of QtdDebitosGrupo is never written.
    for (int grupo = 1; grupo <= 13; ++grupo)
        estado.QtdDebitosGrupo[grupo] = contaLinhas(
            estado.BancoDados,
            QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE Id_Declaracao = ? AND In_Grupo_Tributo = ? "
                           "AND In_Tipo = '1'"),
            {estado.DeclaracaoAtual.IdDeclaracao, QString::number(grupo).rightJustified(2, '0')});
}

void ContaDebitosTrimAnterior(EstadoPrograma& estado)
{
    // Only type '2' debts of groups "01" and "05" are counted, into indices 0 and 1.
    const QString grupos[2] = {QStringLiteral("01"), QStringLiteral("05")};
    for (int i = 0; i < 2; ++i)
        estado.QtdDebitosTrimAnterior[i] = contaLinhas(
            estado.BancoDados,
            QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE Id_Declaracao = ? AND In_Grupo_Tributo = ? "
                           "AND In_Tipo = '2'"),
            {estado.DeclaracaoAtual.IdDeclaracao, grupos[i]});
}
