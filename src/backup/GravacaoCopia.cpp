/*
 * Writes declarations' backup files into per-company folders. ExecutaCopias resets the run state,
 * reads the free space, and for each id loads the identification and calls GravaCopia, calling it
 * again while a retry is requested. GravaCopia names the file, reads the schema, offers to
 * overwrite an earlier copy of the same declaration, builds the text with MontaArquivoCopia and
 * writes it with GravaTexto. Each failure becomes a message whose answer sets abandona, para or
 * repete in the shared ExecucaoCopia. CopiaDeclaracao follows the same path without questions and
 * reports the outcome in a ResultadoCopia.
 */
#include "GravacaoCopia.h"

#include "EscritaCopia.h"
#include "LeituraCopia.h"
#include "LeituraLimitada.h"
#include "ListaDeclaracoes.h"
#include "Mensagens.h"
#include "NomesCopia.h"

#include <QSqlQuery>

using namespace Copia;

namespace {

// Room a new company folder takes on the volume.
constexpr qint64 EspacoPasta = 512;

struct Destino {
    QString pastaEmpresa;
    QString nome;
    // Size of the file about to be overwritten, counted as room the write gets back.
    qint64 tamanhoAnterior = 0;
};

// The space check, the company folder and the file: 0 or the error number.
int GravaTexto(DiscoCopia& disco, const Destino& destino, const QByteArray& texto, qint64 livre,
               Progresso& progresso, bool& pastaCriada)
{
    const bool existia = disco.existePasta(destino.pastaEmpresa);
    // For example, with 1000 bytes free, no company folder yet and no earlier file, a 600-byte
    // text is refused with 61 because 1000 - 512 = 488.
    if (livre - (existia ? 0 : EspacoPasta) + destino.tamanhoAnterior < texto.size())
        return 61;
    PassoCopia(progresso, 14);
    if (const int erro = disco.criaPasta(destino.pastaEmpresa))
        return erro;
    // Set only after criaPasta succeeded, so a failed creation leaves the caller nothing to
    // remove.
    pastaCriada = !existia;
    const int erro = disco.grava(destino.pastaEmpresa + destino.nome, texto);
    PassoCopia(progresso, 15);
    return erro;
}

// Error 52 is the only one that can request a retry, and Cancelar drops the declaration. Every
// other error drops the declaration. For 61, Nao stops the run on the last declaration, and on an
// earlier one it stops only if the 000310 question is answered Sim. Any other answer lets the run
// go on. Other errors on the last declaration just show the message, and on an earlier one the
// user chooses whether to continue.
void TrataErroDisco(AmbienteCopia& a, int erro, const QString& pastaEmpresa, bool ultima)
{
    ExecucaoCopia& e = a.execucao;
    const QString texto = MensagemErroDisco(a.mensagens, erro, pastaEmpresa);
    const int critica = Estilo::Critico;
    if (erro == 52) {
        const int r = a.mensagens.MensagemLiteral(texto + QStringLiteral("\r\nColoque um disquete no drive."),
                                                  Estilo::RepetirCancelar | critica);
        if (r == Resposta::Repetir)
            e.repete = 52;
        else
            e.abandona = true;
        return;
    }
    e.abandona = true;
    if (erro == 61) {
        const int r = a.mensagens.MensagemLiteral(texto, Estilo::SimNao | critica);
        if (r == Resposta::Nao)
            e.para = ultima
                || a.mensagens.Mensagem(QStringLiteral("000310"), Estilo::SimNao | Estilo::Pergunta).resposta
                    == Resposta::Sim;
        return;
    }
    if (ultima) {
        a.mensagens.MensagemLiteral(texto, Estilo::Ok | critica);
        return;
    }
    const int r = a.mensagens.MensagemLiteral(
        texto + QStringLiteral("\r\nDeseja continuar com a gravação da cópia de segurança?"), Estilo::SimNao | critica);
    e.para = r == Resposta::Nao;
}

Destino DestinoNovo(const QSqlDatabase& banco, const QString& pasta, const DeclaracaoCopia& d)
{
    // An empty name means none could be formed, and both callers report it as error 64.
    return {PastaEmpresa(pasta, d.cnpj), NomeArquivoCopia(banco, d.cnpj, d.mofg, d.retificadora, d.situacao)};
}

} // namespace

// Fields follow the SELECT order, and the event date is trimmed so it compares equal to the
// identification read from a file. nullopt when the query fails or no row has that key.
std::optional<DeclaracaoCopia> LeDeclaracaoCopia(const QSqlDatabase& banco, qint64 id)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, No_Nome_Empresarial, "
                             "In_Retificadora FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return DeclaracaoCopia{id,
                           q.value(0).toString(),
                           q.value(1).toString(),
                           q.value(2).toString(),
                           q.value(3).toString().trimmed(),
                           q.value(4).toString(),
                           q.value(5).toInt() != 0};
}

QString ProcuraCopiaExistente(DiscoCopia& disco, const Tabela& declaracao, const QString& pastaEmpresa,
                              const DeclaracaoCopia& d)
{
    if (!disco.existePasta(pastaEmpresa))
        return {};
    for (const QString& nome : disco.arquivos(pastaEmpresa, PadraoGravacao)) {
        // Only the first two lines matter: the rest of a copy, however big, stays unread.
        int erro = 0;
        // Unreadable files, and files without two complete lines within the bound, are skipped
        // rather than failing the search.
        const auto bytes = disco.leInicio(pastaEmpresa + nome, 2 * LeituraLimitada::TamanhoMaximoLinha, erro);
        if (!bytes)
            continue;
        const qsizetype inicio = bytes->indexOf("\r\n");
        const qsizetype fim = inicio < 0 ? -1 : bytes->indexOf("\r\n", inicio + 2);
        if (fim < 0)
            continue;
        // The second line, between the first and the second CR LF, is the file's DECLARACAO line.
        // The company name is not among the fields compared.
        const auto id = IdentificacaoDaLinha(bytes->mid(inicio + 2, fim - inicio - 2), declaracao);
        if (id && id->cnpj == d.cnpj && id->mofg == d.mofg && id->situacao == d.situacao && id->evento == d.evento
            && id->retificadora == d.retificadora)
            return nome;
    }
    return {};
}

// With an empty pastaCriada only the 997001 message is shown, and that is how GravaCopia calls it.
void DesfazCopia(AmbienteCopia& a, const QString& pastaCriada)
{
    if (!pastaCriada.isEmpty())
        a.disco.removePastaVazia(pastaCriada);
    a.mensagens.Mensagem(QStringLiteral("997001"), Estilo::Informacao);
}

void GravaCopia(AmbienteCopia& a, const QString& pasta, const DeclaracaoCopia& d, bool ultima, bool unica)
{
    ExecucaoCopia& e = a.execucao;
    // Cleared on each attempt, so a retry asked for earlier does not repeat this one unless
    // TrataErroDisco sets it again.
    e.repete = 0;
    Destino destino = DestinoNovo(a.banco, pasta, d);
    if (destino.nome.isEmpty()) {
        TrataErroDisco(a, 64, destino.pastaEmpresa, ultima);
        return;
    }
    const auto esquema = LeEsquema(a.banco);
    if (!esquema) {
        // A schema that cannot be read is reported as a general input/output error.
        TrataErroDisco(a, 57, destino.pastaEmpresa, ultima);
        return;
    }
    const QString anterior = ProcuraCopiaExistente(a.disco, esquema->first(), destino.pastaEmpresa, d);
    if (!anterior.isEmpty()) {
        const QString descricao = ListaDeclaracoes::DescreveDeclaracao(a.banco, d.cnpj, d.nome, d.mofg, d.situacao,
                                                                       d.evento, d.retificadora);
        if (a.mensagens.Mensagem(QStringLiteral("000260"), Estilo::SimNao | Estilo::Pergunta, {descricao}).resposta
            != Resposta::Sim) {
            // Refusing the overwrite drops this declaration, and only when several were selected
            // is the user also asked whether to stop the run.
            e.abandona = true;
            if (!unica)
                e.para = a.mensagens.Mensagem(QStringLiteral("000310"), Estilo::SimNao | Estilo::Pergunta).resposta
                    == Resposta::Sim;
            return;
        }
        // The new text takes the earlier file's name, and its size counts toward the space check.
        destino.nome = anterior;
        destino.tamanhoAnterior = a.disco.tamanho(destino.pastaEmpresa + anterior);
    }
    if (a.progresso.cancelado()) {
        e.abandona = true;
        DesfazCopia(a, {});
        return;
    }
    const Montagem m = MontaArquivoCopia(a.banco, *esquema, d.id, a.progresso);
    if (m.abandonada) {
        e.abandona = true;
        DesfazCopia(a, {});
        return;
    }
    // Build failures are not disk errors, so they never request a retry.
    if (!m.ok()) {
        e.abandona = true;
        if (m.erroBanco.isValid())
            a.mensagens.TrataErro(m.erroBanco);
        else
            a.mensagens.MensagemLiteral(m.erro, Estilo::Ok | Estilo::Critico);
        return;
    }
    if (a.mostraTamanho)
        a.mostraTamanho(m.texto.size());
    bool pastaCriada = false;
    if (const int erro = GravaTexto(a.disco, destino, m.texto, e.livre, a.progresso, pastaCriada)) {
        // Only a folder this attempt created is removed, and only if it is still empty.
        if (pastaCriada)
            a.disco.removePastaVazia(destino.pastaEmpresa);
        TrataErroDisco(a, erro, destino.pastaEmpresa, ultima);
        return;
    }
    ++e.gravados;
    e.ultimoArquivo = destino.nome;
    e.ultimaPasta = destino.pastaEmpresa;
    // The summary appears only on the last declaration and only when that one was written. Its
    // wording depends on whether one file or more was written in the run.
    if (ultima && e.gravados > 0)
        a.mensagens.MensagemLiteral(e.gravados == 1 ? QStringLiteral("Cópia de Segurança da Declaração gravada com sucesso.")
                                                    : QStringLiteral("Declarações gravadas com sucesso."),
                                    Estilo::Ok | Estilo::Informacao);
}

void ExecutaCopias(AmbienteCopia& a, const QString& pasta, const QList<qint64>& ids,
                   const std::function<void(const DeclaracaoCopia&)>& mostra)
{
    ExecucaoCopia& e = a.execucao;
    e.inicia();
    // Re-read after each attempt because the write used up room. Unreadable space counts as zero,
    // so the next space check fails unless the text fits in the size of the file it replaces.
    const auto livre = [&] {
        const auto espaco = a.disco.EspacoLivre(pasta);
        e.livre = espaco ? espaco->livre : 0;
    };
    livre();
    for (int i = 0; i < ids.size() && !e.para; ++i) {
        e.abandona = false;
        const auto d = LeDeclaracaoCopia(a.banco, ids[i]);
        // An id whose declaration cannot be read is skipped without a message.
        if (!d)
            continue;
        if (mostra)
            mostra(*d);
        do {
            GravaCopia(a, pasta, *d, i == ids.size() - 1, ids.size() == 1);
            livre();
        } while (e.repete != 0 && !e.abandona && !e.para);
    }
}

// An earlier copy of the same declaration is overwritten without asking. A cancelled build is
// reported as "Cópia interrompida.", and a volume whose free space cannot be read as error 71.
ResultadoCopia CopiaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& pasta,
                               DiscoCopia& disco, Progresso& progresso)
{
    ResultadoCopia r;
    const auto d = LeDeclaracaoCopia(banco, idDeclaracao);
    if (!d) {
        r.erro = QStringLiteral("A declaração não foi encontrada.");
        return r;
    }
    Destino destino = DestinoNovo(banco, pasta, *d);
    if (destino.nome.isEmpty()) {
        r.erroDisco = 64;
        return r;
    }
    const auto esquema = LeEsquema(banco, &r.erroBanco);
    if (!esquema)
        return r;
    if (const QString anterior = ProcuraCopiaExistente(disco, esquema->first(), destino.pastaEmpresa, *d);
        !anterior.isEmpty()) {
        destino.nome = anterior;
        destino.tamanhoAnterior = disco.tamanho(destino.pastaEmpresa + anterior);
    }
    const Montagem m = MontaArquivoCopia(banco, *esquema, d->id, progresso);
    r.erro = m.abandonada ? QStringLiteral("Cópia interrompida.") : m.erro;
    r.erroBanco = m.erroBanco;
    if (!r.ok())
        return r;
    const auto espaco = disco.EspacoLivre(pasta);
    bool pastaCriada = false;
    r.erroDisco = espaco ? GravaTexto(disco, destino, m.texto, espaco->livre, progresso, pastaCriada) : 71;
    if (r.erroDisco == 0)
        r.arquivo = destino.pastaEmpresa + destino.nome;
    else if (pastaCriada)
        disco.removePastaVazia(destino.pastaEmpresa);
    return r;
}
