/*
 * Writes one declaration's delivery file, repeating a check of the target place and a write until
 * the file is written, the user gives up, or the place is not ready. GravarDisqueteORX names the
 * files, builds the destination and then alternates DecideLocal, which classifies the folder's
 * entries and asks the user, with Escreve, which deletes same-named siblings and calls the writer.
 * Two flags carry across passes: confirmado holds an accepted replacement of the ".dec", and
 * preparaPastas makes the next pass recreate the folders and show the target again.
 * LegendaGravacao keeps the progress caption for the length of the call.
 */
#include "GravarDisqueteORX.h"

#include "GravaArquivoEntrega.h"
#include "Mensagens.h"
#include "Registros.h"

#include <QFileInfo>

namespace {

const QString LegendaGravando = QStringLiteral("Gravando Declaração para Entrega à ORX");
const QString LegendaVerificando = QStringLiteral("Verificando pendências da declaração");
// The run-time error of a path or file that cannot be reached.
constexpr int ErroAcessoArquivo = 75;

// The frame's caption names the writing while it lasts, whichever way it ends.
class LegendaGravacao {
public:
    explicit LegendaGravacao(Progresso& progresso)
        : m_progresso(progresso)
    {
        m_progresso.texto(LegendaGravando);
        // Progress restarts from zero for this write.
        m_progresso.avanca(0);
    }
    ~LegendaGravacao() { m_progresso.texto(LegendaVerificando); }

private:
    Progresso& m_progresso;
};

enum class Decisao { Grava, Desiste, Cancela, RefazPastas };

// Sim, Ok and Repetir all mean try again; any other answer gives up.
bool Repete(int resposta)
{
    return resposta == Resposta::Sim || resposta == Resposta::Ok || resposta == Resposta::Repetir;
}

// Only 000160 takes an argument, the folder followed by CR LF; the other codes get none. Returns
// the user's answer to a Repetir/Cancelar box.
int AvisoLocal(Mensageiro& mensagens, const QString& codigo, const DestinoGravacao& destino)
{
    const QStringList argumentos =
        codigo == QLatin1String("000160") ? QStringList{destino.pasta + QStringLiteral("\r\n")} : QStringList{};
    return mensagens.Mensagem(codigo, Estilo::RepetirCancelar | Estilo::Exclamacao, argumentos).resposta;
}

// Step 5, repeated after every retry until the place may be written or the
// user gives up. confirmado remembers a "Sim" to replacing the ".dec".
Decisao DecideLocal(const DestinoGravacao& destino, bool& confirmado, Mensageiro& mensagens)
{
    // A non-empty nomePasta is what MontaDestino sets only for the data folder.
    const bool doPrograma = !destino.nomePasta.isEmpty();
    // The declaration's folder vanished under a retry: make it again.
    const auto semPasta = [&] { return doPrograma && !QFileInfo::exists(destino.pasta); };
    // The place is classified again after each retry or confirmation, so a change made meanwhile
    // is seen.
    for (;;) {
        switch (ConfereLocal(destino)) {
        case SituacaoLocal::Vazio:
            return Decisao::Grava;
        case SituacaoLocal::SoDeclaracao:
            if (confirmado)
                return Decisao::Grava;
            if (mensagens.Mensagem(QStringLiteral("000130"), Estilo::SimNao | Estilo::Pergunta).resposta
                != Resposta::Sim)
                return Decisao::Desiste;
            // The next pass finds SoDeclaracao again and returns Grava, unless the place changed
            // in between.
            confirmado = true;
            break;
        // A receipt beside the ".dec" refuses the write with a critical message unless a
        // replacement was already confirmed.
        case SituacaoLocal::DeclaracaoERecibo:
            if (confirmado)
                return Decisao::Grava;
            mensagens.Mensagem(QStringLiteral("000150"), Estilo::Ok | Estilo::Critico);
            return Decisao::Desiste;
        // Declining here returns Cancela, so the batch stays on this declaration, whereas
        // declining other files returns Desiste.
        case SituacaoLocal::Ilegivel:
            if (AvisoLocal(mensagens, doPrograma ? QStringLiteral("000160") : QStringLiteral("000120"), destino)
                != Resposta::Repetir)
                return Decisao::Cancela;
            // After Repetir, a missing folder sends the caller back to recreate it and show the
            // target again.
            if (semPasta())
                return Decisao::RefazPastas;
            break;
        case SituacaoLocal::OutrosArquivos:
            if (AvisoLocal(mensagens, doPrograma ? QStringLiteral("000160") : QStringLiteral("000170"), destino)
                != Resposta::Repetir)
                return Decisao::Desiste;
            if (semPasta())
                return Decisao::RefazPastas;
            break;
        }
    }
}

// Feita: written; Desistiu: give up; Repete: go back to checking the place.
enum class Escrita { Feita, Desistiu, Repete };

// Steps 6 and 7: the writer leaves the earlier file whole unless it finishes.
Escrita Escreve(const QSqlDatabase& banco, qint64 idDeclaracao, const DestinoGravacao& destino,
                Mensageiro& mensagens, Progresso& progresso)
{
    // A sibling that cannot be deleted is reported as error 75 with the system's text, before the
    // writer is called.
    if (const QString falha = ExcluiArquivosMesmoNome(destino); !falha.isEmpty())
        return Repete(mensagens.TrataErro(ErroAcessoArquivo, falha)) ? Escrita::Repete : Escrita::Desistiu;
    const ResultadoArquivoEntrega r = GravaArquivoEntrega(banco, idDeclaracao, destino.arquivo, progresso);
    if (r.gravado)
        return Escrita::Feita;
    // A text from the writer is shown as it stands and ends without a retry.
    if (!r.mensagem.isEmpty()) {
        mensagens.MensagemLiteral(r.mensagem, Estilo::Ok | Estilo::Critico);
        return Escrita::Desistiu;
    }
    // Otherwise the database error takes precedence when valid; a file failure is reported as
    // error 75 with the writer's text.
    const int resposta = r.erroBanco.isValid() ? mensagens.TrataErro(r.erroBanco)
                                               : mensagens.TrataErro(ErroAcessoArquivo, r.erroArquivo);
    return Repete(resposta) ? Escrita::Repete : Escrita::Desistiu;
}

} // namespace

ResultadoGravacao GravarDisqueteORX(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                    const LocalGravacao& local, Mensageiro& mensagens, Progresso& progresso,
                                    const std::function<void(const QString&)>& mostraDestino)
{
    // Set before any message of this call is shown.
    mensagens.tela().OperacaoErro = QStringLiteral("Gravar Disquete para ORX");
    mensagens.tela().RotinaErro = QStringLiteral("(GravarDisqueteORX)");
    // Lives until the function returns, on every path.
    const LegendaGravacao legenda(progresso);

    // A naming failure ends the call before any folder is touched.
    const NomesEntrega nomes = NomeArquivoEntrega(banco, declaracao);
    if (!nomes.ok()) {
        mensagens.MensagemLiteral(QStringLiteral("A declaração não foi gravada: ") + nomes.erro + '.',
                                  Estilo::Ok | Estilo::Critico);
        return ResultadoGravacao::NaoGravada;
    }
    const DestinoGravacao destino = MontaDestino(local, nomes);
    bool confirmado = false;
    // True on the first pass and again after RefazPastas.
    bool preparaPastas = true;
    for (;;) {
        if (preparaPastas) {
            // A folder that cannot be made shows as a place not ready below.
            CriaPastasDestino(destino);
            // The 002450 text, built with TextoDestino as its argument, goes to the caller's
            // mostraDestino.
            mostraDestino(mensagens
                              .Mensagem(QStringLiteral("002450"), Estilo::Ok, {TextoDestino(destino)},
                                        QStringLiteral("VP"))
                              .texto);
            preparaPastas = false;
        }
        switch (DecideLocal(destino, confirmado, mensagens)) {
        case Decisao::Desiste:
            return ResultadoGravacao::NaoGravada;
        case Decisao::Cancela:
            return ResultadoGravacao::Cancelada;
        case Decisao::RefazPastas:
            preparaPastas = true;
            // Back to the top, where the folders are made and the target shown again.
            continue;
        case Decisao::Grava:
            break;
        }
        switch (Escreve(banco, declaracao.IdDeclaracao, destino, mensagens, progresso)) {
        case Escrita::Feita:
            mensagens.Mensagem(QStringLiteral("000140"), Estilo::Ok | Estilo::Informacao);
            return ResultadoGravacao::Gravada;
        case Escrita::Desistiu:
            return ResultadoGravacao::NaoGravada;
        case Escrita::Repete:
            // After a retry the user is asked again if the ".dec" is still there.
            confirmado = false;
            break;
        }
    }
}
