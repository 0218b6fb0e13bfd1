/*
 * Looks message texts up by code in table CB_MENSAGENS, fills their placeholders and shows them
 * through the installed ApresentadorMensagens, marking EstadoTela while each box is up. It also
 * maps run-time and engine errors to catalogue codes. Text flows ObtemMensagem, then
 * MontaTextoMensagem, then exibe, then mostra, and the error handlers reuse that path. Every box
 * title comes from the shared m_titulo, which TituloMensagens replaces for as long as it lives.
 * ObtemMensagem reads through the program's connection when it is open, and otherwise through a
 * short-lived read-only SQLite connection.
 */
#include "Mensagens.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <utility>

namespace {

// Compared with the finished text, not with a code: answering Sim to this question gets a notice
// instead, and the caller sees Nao.
const QString CodigoRecibo = QStringLiteral("Deseja imprimir o recibo agora?");

// achou is false both when the query fails and when no row has the code, so either case ends in
// the missing-message text.
QString buscaTexto(const QSqlDatabase& banco, const QString& codigo, bool* achou)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT No_Mensagem FROM CB_MENSAGENS WHERE Co_Mensagem = ?"));
    q.addBindValue(codigo);
    *achou = q.exec() && q.next();
    return *achou ? q.value(0).toString() : QString();
}

} // namespace

// Placeholders are copied as they are found, and "##" is converted only in catalogue text before
// it is flushed, so a "##" inside an argument stays literal. Trace: "Valor #1##Total #2" with
// {"10","20"} gives "Valor 10\r\nTotal 20".
QString MontaTextoMensagem(const QString& texto, const QStringList& argumentos)
{
    // Only #1 to #4 are placeholders, and only up to the number of arguments given: with two
    // arguments, "#3" stays as written.
    const qsizetype quantos = qMin<qsizetype>(argumentos.size(), 4);
    QString r;
    QString trecho; // catalogue text since the last placeholder
    const auto fechaTrecho = [&] {
        r += trecho.replace(QStringLiteral("##"), QStringLiteral("\r\n"));
        trecho.clear();
    };
    for (qsizetype pos = 0; pos < texto.size(); ++pos) {
        // digitValue is -1 for a non-digit, and the last character has no follower, so a trailing
        // '#' stays literal.
        const int digito = pos + 1 < texto.size() ? texto[pos + 1].digitValue() : -1;
        if (texto[pos] == '#' && digito >= 1 && digito <= quantos) {
            fechaTrecho();
            r += argumentos[digito - 1];
            ++pos;
        } else {
            trecho += texto[pos];
        }
    }
    fechaTrecho();
    return r;
}

QString TextoMensagemAusente(const QString& codigo)
{
    return QStringLiteral("**** Mensagem não disponível **** \r\n Código: ") + codigo;
}

Mensageiro::Mensageiro(const QSqlDatabase& banco, const QString& caminhoBanco, EstadoTela& tela,
                       ApresentadorMensagens& apresentador)
    : m_banco(banco)
    , m_caminhoBanco(caminhoBanco)
    , m_tela(tela)
    , m_apresentador(apresentador)
{
}

// A code that is absent, or a catalogue that cannot be opened, yields TextoMensagemAusente rather
// than an empty string.
QString Mensageiro::ObtemMensagem(const QString& codigo) const
{
    bool achou = false;
    QString texto;
    if (m_banco.isOpen()) {
        texto = buscaTexto(m_banco, codigo, &achou);
    } else {
        // A fresh UUID name keeps this connection from clashing with any other registered
        // connection.
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase leitura = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            leitura.setDatabaseName(m_caminhoBanco);
            leitura.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (leitura.open())
                texto = buscaTexto(leitura, codigo, &achou);
            leitura.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
    if (!achou)
        return TextoMensagemAusente(codigo);
    return texto;
}

QString Mensageiro::RetornaMensagem(const QString& codigo) const
{
    return ObtemMensagem(codigo).trimmed();
}

ResultadoMensagem Mensageiro::Mensagem(const QString& codigo, int botoes, const QStringList& argumentos,
                                       const std::optional<QString>& modo)
{
    return exibe(codigo, MontaTextoMensagem(ObtemMensagem(codigo), argumentos), botoes, modo);
}

ResultadoMensagem Mensageiro::exibe(const QString& codigo, const QString& texto, int botoes,
                                    const std::optional<QString>& modo)
{
    ResultadoMensagem r;
    r.texto = texto;
    // MensagemAberta is true only while this call runs, including when no box is shown.
    m_tela.MensagemAberta = true;
    // In "VP" mode, matched in any case, the text is returned with resposta 0 and no box is shown.
    if (modo && modo->toUpper() == QLatin1String("VP")) {
        // text only
    } else if (m_tela.ModoTela != QLatin1String("Edicao")) {
        r.resposta = m_apresentador.get().mostra(codigo, r.texto, botoes, m_titulo);
    } else {
        // In "Edicao", navigation is disabled around the box. The box itself appears only when
        // PermiteMensagem is set; otherwise resposta stays 0.
        if (m_tela.habilitaNavegacao)
            m_tela.habilitaNavegacao(false);
        if (m_tela.ModoTela == QLatin1String("Edicao") && m_tela.PermiteMensagem) {
            r.resposta = m_apresentador.get().mostra(codigo, r.texto, botoes, m_titulo);
            if (r.resposta == Resposta::Sim && r.texto == CodigoRecibo) {
                m_apresentador.get().mostra(QString(), QStringLiteral("Impressão não disponível"), Estilo::Ok,
                                            m_titulo);
                r.resposta = Resposta::Nao;
            }
        }
        // Navigation and focus are given back only when modo is absent or exactly "GRID". Any
        // other modo leaves navigation disabled for the caller to restore.
        if (!modo || *modo == QLatin1String("GRID")) {
            if (m_tela.habilitaNavegacao)
                m_tela.habilitaNavegacao(true);
            if (m_tela.devolveFocoNavegacao)
                m_tela.devolveFocoNavegacao();
        }
    }
    m_tela.MensagemAberta = false;
    return r;
}

// Goes straight to the presenter with an empty code, leaving MensagemAberta and navigation
// untouched.
int Mensageiro::MensagemLiteral(const QString& texto, int botoes)
{
    return m_apresentador.get().mostra(QString(), texto, botoes, m_titulo);
}

// std::exchange installs the new title and keeps the old one, so nested instances restore their
// titles in reverse order.
TituloMensagens::TituloMensagens(Mensageiro& mensageiro, const QString& titulo)
    : m_mensageiro(mensageiro)
    , m_anterior(std::exchange(mensageiro.m_titulo, titulo))
{
}

TituloMensagens::~TituloMensagens()
{
    m_mensageiro.m_titulo = m_anterior;
}

int Mensageiro::TrataErro(int numero, const QString& descricao)
{
    // The operation and routine names (OperacaoErro, RotinaErro) would be the
    // box title, but every box bears the application title.
    const QString codigo = QString::number(990000 + numero);
    const int repetirPergunta = Estilo::RepetirCancelar | Estilo::Pergunta;
    const int repetirCritico = Estilo::RepetirCancelar | Estilo::Critico;
    switch (numero) {
    case 0:
        return Resposta::Nenhuma;
    case 48: {
        // From the colon on: "Erro: x.dll" gives ": x.dll". Without a colon, "DLL" is used. The
        // answer is always Nao.
        const int doisPontos = descricao.indexOf(':');
        const QString parte = doisPontos >= 0 ? descricao.mid(doisPontos) : QStringLiteral("DLL");
        Mensagem(QStringLiteral("990048"), Estilo::Critico, {parte});
        return Resposta::Nao;
    }
    case 52: case 68: case 71:
        return Mensagem(codigo, repetirPergunta).resposta;
    case 53: case 55: case 482: case 3163:
        Mensagem(codigo, Estilo::Critico);
        return Resposta::Nao;
    case 57: case 61: case 64: case 1000:
        return Mensagem(codigo, repetirCritico).resposta;
    case 70: {
        // Write protection is told apart from a denied permission by where
        // the current folder lies.
        const QChar inicio = QDir::currentPath().at(0).toLower();
        QString c = codigo;
        // Outside folders starting with a or b, "990070" becomes "991070".
        if (inicio != 'a' && inicio != 'b')
            c[2] = '1';
        return Mensagem(c, repetirCritico).resposta;
    }
    case 62:
        return Mensagem(QStringLiteral("999993"), Estilo::Critico).resposta;
    case 75:
        return Mensagem(QStringLiteral("990075"), repetirPergunta).resposta;
    case 419:
        return Mensagem(QStringLiteral("990075"), Estilo::Critico).resposta;
    case 76:
        return Mensagem(QStringLiteral("000120"), Estilo::Critico).resposta;
    default:
        // Unknown numbers show the description with the number, and return Desistir whatever the
        // user answers.
        MensagemLiteral(descricao + QStringLiteral(" - ") + QString::number(numero), Estilo::Critico);
        return Resposta::Desistir;
    }
}

namespace {

// The run-time error an engine error amounts to: the ones the user can
// remedy (a full disk, a failing device, a read-only file, a locked
// database); 0 for the rest.
int NumeroErroMotor(const QSqlError& erro)
{
    constexpr int SqliteBusy = 5;
    constexpr int SqliteLocked = 6;
    constexpr int SqliteReadOnly = 8;
    constexpr int SqliteIoErr = 10;
    constexpr int SqliteFull = 13;
    // The driver reports extended codes; their low byte is the primary one.
    switch (erro.nativeErrorCode().toInt() & 0xff) {
    case SqliteFull:
        return 61;
    case SqliteIoErr:
        return 57;
    case SqliteReadOnly:
        return 70;
    case SqliteBusy:
    case SqliteLocked:
        return 75;
    default:
        return 0;
    }
}

} // namespace

int Mensageiro::TrataErro(const QSqlError& erro)
{
    // Remediable errors take the numeric path, so they get the same boxes as their run-time
    // equivalents.
    if (const int numero = NumeroErroMotor(erro))
        return TrataErro(numero, erro.text());
    // The engine's description is English: the user reads the catalogue's
    // text and the code, which support can look up.
    const QString codigo = QStringLiteral("991000");
    QString texto = MontaTextoMensagem(ObtemMensagem(codigo), {});
    if (!erro.nativeErrorCode().isEmpty())
        texto += QStringLiteral("\r\nCódigo do erro: ") + erro.nativeErrorCode();
    // Goes through exibe with no modo, so screen handling in "Edicao" matches that of Mensagem.
    return exibe(codigo, texto, Estilo::RepetirCancelar | Estilo::Critico).resposta;
}

QString Mensageiro::TextoErroMotor(const QSqlError& erro) const
{
    // 991070: a file that cannot be written, whatever the medium.
    const int numero = NumeroErroMotor(erro);
    // Unlike TrataErro, 70 always maps to 991070 here, without the folder check.
    const QString codigo = numero == 70 ? QStringLiteral("991070")
                                        : QString::number(numero ? 990000 + numero : 991000);
    // simplified collapses the catalogue's "\r\n" breaks into single spaces, producing one line.
    // No box is shown.
    QString texto = MontaTextoMensagem(ObtemMensagem(codigo), {}).simplified();
    if (!erro.nativeErrorCode().isEmpty())
        texto += QStringLiteral(" Código do erro: ") + erro.nativeErrorCode();
    return texto;
}
