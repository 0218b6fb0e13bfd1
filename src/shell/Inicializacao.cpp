/*
 * Takes the program from launch to a loaded main window in stages. IniciaPrograma first runs
 * confereAmbiente, which sets up the data folder, the database settings and the single-copy lock,
 * and checks regional settings, fonts, the help file and the screen. It then runs
 * confereArquivosBanco, which needs that data folder, and clears the current records only when
 * both pass. ConcluiInicio repairs and compacts a local database file, then runs the window loader
 * it is given. CarregaPrincipal opens the database, checks its version, recovers interrupted
 * declaration changes and loads the lookup tables into EstadoPrograma. In IniciaPrograma and
 * CarregaPrincipal, each failed check shows a box and gives false.
 */
#include "Inicializacao.h"

#include "AmbienteSistema.h"
#include "AtualizacaoBanco.h"
#include "Banco.h"
#include "Dicionario.h"
#include "EstadoPrograma.h"
#include "Mensagens.h"
#include "PastaDados.h"
#include "Transacao.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace {

// confereAmbiente shows one of these for each failed group of ConfereConfiguracaoRegional; every
// text that applies is shown before start-up stops.
const QString TextoMoeda = QStringLiteral(
    "Para o sistema funcionar corretamente, alterar em Configurações Regionais/Opções Regionais do Painel "
    "de Controle, na guia Moeda, o símbolo decimal para ',' e o símbolo de agrupamento de dígitos para '.'");
const QString TextoNumero = QStringLiteral(
    "Para o sistema funcionar corretamente, alterar em Configurações Regionais/Opções Regionais do Painel "
    "de Controle, na guia Número, o símbolo decimal para ',' , o número de dígitos decimais para 2, o "
    "símbolo de agrupamento de dígitos para '.' e o número de dígitos de grupo para 3.");
const QString TextoData = QStringLiteral(
    "Para o sistema funcionar corretamente, alterar em Configurações Regionais/Opções Regionais do Painel "
    "de Controle, na guia Data, o símbolo separador para '/' e o formato da Data para 'dd/mm/aaaa'.");

QString textoFonte(const QString& fonte)
{
    return QStringLiteral("Para o sistema funcionar corretamente, desmarque a opção ''Mostrar somente as "
                          "TrueTypes nos programas de meu computador'' ou, se for o caso, instale a fonte '")
        + fonte + QStringLiteral("', a partir da opção 'Fontes' do 'Painel de Controle'.");
}

// The path and the problem are joined by a blank, so the text reads like "Arquivo do sistema,
// <path> não encontrado. Sistema corrompido.", followed by the reinstall advice.
QString textoArquivoSistema(const QString& caminho, const QString& problema)
{
    return QStringLiteral("Arquivo do sistema, ") + caminho + ' ' + problema
        + QStringLiteral(". Sistema corrompido.\nReinstale o Programa TAVO Mensal 3.6");
}

// Shows a literal box with the normal pointer, then puts the hourglass back.
int avisa(Mensageiro& mensagens, AmbienteSistema& ambiente, const QString& texto, int estilo)
{
    ambiente.ponteiroEspera(false);
    const int resposta = mensagens.MensagemLiteral(texto, estilo);
    ambiente.ponteiroEspera(true);
    return resposta;
}

// Both ways of starting a network share path, two backslashes or two slashes, are refused, since a
// path may reach here with either separator.
bool caminhoDeRede(const QString& pasta)
{
    return pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"));
}

bool confereAmbiente(Mensageiro& mensagens, AmbienteSistema& ambiente, EstadoPrograma& estado)
{
    const QString& pasta = estado.PastaPrograma;
    // This is checked first, before any folder is made or any database file is touched.
    if (caminhoDeRede(pasta)) {
        avisa(mensagens, ambiente,
              QStringLiteral("O programa TAVO Mensal 3.6  não pode ser executado a partir do diretório ") + pasta
                  + QStringLiteral(" .\nInstale novamente o programa num diretório válido."),
              Estilo::Critico);
        return false;
    }
    // Every file the program writes lives in the data folder, made at the first start.
    estado.PastaDados = PastaDados(pasta);
    if (const QString erro = PreparaPastaDados(pasta, estado.PastaDados); !erro.isEmpty()) {
        avisa(mensagens, ambiente, QStringLiteral("Não foi possível preparar a pasta de dados do programa.\n") + erro,
              Estilo::Critico);
        return false;
    }
    // Relative file names used after this point resolve inside the data folder.
    QDir::setCurrent(estado.PastaDados);
    if (const QString erro = ConfiguraBanco(estado); !erro.isEmpty()) {
        avisa(mensagens, ambiente, estado.PastaDados + '/' + NomeArquivoContas + QStringLiteral(": ") + erro, Estilo::Critico);
        return false;
    }
    // The lock is per data folder. When it is already held, the holder is named if known, and
    // start-up stops.
    if (!ambiente.reservaCopiaUnica(estado.PastaDados)) {
        const QString dono = ambiente.donoCopiaUnica();
        avisa(mensagens, ambiente,
              QStringLiteral("Já existe uma seção aberta para o aplicativo. ")
                  + (dono.isEmpty() ? QString() : QStringLiteral("\n(em uso: ") + dono + ')'),
              Estilo::Informacao);
        return false;
    }
    // All three groups are reported before returning, so a single start lists every setting to
    // change.
    const FalhasRegionais falhas = ConfereConfiguracaoRegional(ambiente.configuracaoRegional());
    if (falhas.moeda)
        avisa(mensagens, ambiente, TextoMoeda, Estilo::Critico);
    if (falhas.numero)
        avisa(mensagens, ambiente, TextoNumero, Estilo::Critico);
    if (falhas.data)
        avisa(mensagens, ambiente, TextoData, Estilo::Critico);
    if (falhas.alguma())
        return false;
    // The fonts are checked in order, and the first missing one stops start-up.
    for (const QString& fonte : {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")}) {
        if (!ambiente.fontePresente(fonte)) {
            avisa(mensagens, ambiente, textoFonte(fonte), Estilo::Critico);
            return false;
        }
    }
    // The help file is looked for in the program folder, not in the data folder.
    if (!QFileInfo::exists(pasta + '/' + NomeArquivoAjuda)) {
        avisa(mensagens, ambiente, textoArquivoSistema(pasta + '/' + NomeArquivoAjuda, QStringLiteral("não encontrado")),
              Estilo::Critico);
        return false;
    }
    // A narrow screen only gets a warning; start-up goes on.
    if (ambiente.larguraTela() < 800)
        avisa(mensagens, ambiente,
              QStringLiteral("É recomendável que o monitor de vídeo esteja configurado para: \n"
                             "    Resolução de 800 x 600 pixels (fontes pequenas) e, no mínimo, com 256 cores."),
              Estilo::Critico);
    return true;
}

// The database, the accounts settings file and the workgroup file, checked
// before repair and compaction touch them: without them nothing after could
// tell the user what is wrong.
bool confereArquivosBanco(const EstadoPrograma& estado, Mensageiro& mensagens, AmbienteSistema& ambiente)
{
    const QString& pasta = estado.PastaDados;
    // Shows the file message and gives false, so each missing-file case is a single return.
    const auto falta = [&](const QString& caminho, const QString& problema) {
        avisa(mensagens, ambiente, textoArquivoSistema(caminho, problema), Estilo::Critico);
        return false;
    };
    // With a server there is no local database file to look for.
    if (!estado.Servidor && !QFileInfo::exists(estado.caminhoBanco()))
        return falta(estado.caminhoBanco(), QStringLiteral("não encontrado"));
    const QString contas = pasta + '/' + NomeArquivoContas;
    switch (ConfereArquivoContas(pasta)) {
    case ArquivoContas::Ausente:
        return falta(contas, QStringLiteral("não encontrado"));
    case ArquivoContas::Danificado:
        return falta(contas, QStringLiteral("danificado"));
    case ArquivoContas::Valido:
        break;
    }
    // CriaAreaTrabalho gets the messenger and may show a box itself, so the normal pointer is put
    // back while it runs.
    ambiente.ponteiroEspera(false);
    const int trabalho = CriaAreaTrabalho(mensagens, pasta, NomeArquivoGrupoTrabalho, MontaConta(pasta));
    ambiente.ponteiroEspera(true);
    if (trabalho == 1) // 999994 was shown
        return false;
    // The maintenance account is tried only after the normal one returned 0. Any other nonzero
    // result from either call reports the workgroup file as not matching the accounts file.
    if (trabalho != 0
        || CriaAreaTrabalho(mensagens, pasta, NomeArquivoGrupoTrabalho, MontaContaManutencao(pasta)) != 0)
        return falta(pasta + '/' + NomeArquivoGrupoTrabalho, QStringLiteral("não confere com ") + contas);
    return true;
}

bool leCabecalho(EstadoPrograma& estado)
{
    QSqlQuery q(estado.BancoDados);
    // Only the first HEADER row is read; a failed query or an empty table gives false.
    if (!q.exec(QStringLiteral("SELECT Versao, AnoExercicio FROM HEADER")) || !q.next())
        return false;
    // With program version "36012", the database must read "TAVOM3.636012". A mismatch also gives
    // false, which CarregaPrincipal shows as 998007.
    if (q.value(0).toString() != VersaoBancoEsperada(estado.Versao))
        return false;
    estado.AnoExercicio = q.value(1).toString().left(4);
    return true;
}

// The key a column holds on the first row with the given mark, or nothing.
std::optional<qint64> primeiraMarcada(const QSqlDatabase& banco, int operacao, const QString& coluna)
{
    QSqlQuery q(banco);
    // ORDER BY makes the lowest Id_Declaracao win when several rows carry the mark.
    q.prepare(QStringLiteral("SELECT ") + coluna
              + QStringLiteral(" FROM DECLARACAO WHERE In_Operacao = ? ORDER BY Id_Declaracao LIMIT 1"));
    q.addBindValue(operacao);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

void excluiDeclaracao(const QSqlDatabase& banco, qint64 id)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(id);
    q.exec();
}

} // namespace

FalhasRegionais ConfereConfiguracaoRegional(const ConfiguracaoRegional& c)
{
    FalhasRegionais f;
    // The currency's decimal digits only need to start with '2', while the number's must be
    // exactly "2". A grouping passes when it starts with '3', so "3;0" passes.
    f.moeda = c.DecimalMoeda != QLatin1String(",") || c.MilharMoeda != QLatin1String(".")
        || !c.AgrupamentoMoeda.startsWith('3') || !c.DigitosMoeda.startsWith('2');
    f.numero = c.Decimal != QLatin1String(",") || c.Milhar != QLatin1String(".") || !c.Agrupamento.startsWith('3')
        || c.DigitosDecimais != QLatin1String("2");
    // The short date format is compared upper-cased, so "dd/MM/yyyy" passes.
    f.data = c.SeparadorData != QLatin1String("/") || c.FormatoDataCurta.toUpper() != QLatin1String("DD/MM/YYYY");
    return f;
}

QString VersaoPrograma(const QString& versaoProjeto)
{
    QString v;
    // Each dot-separated part keeps its last three characters: "3.6.0012" gives "3" + "6" + "012"
    // = "36012".
    for (const QString& parte : versaoProjeto.split('.'))
        v += parte.right(3);
    return v;
}

QString VersaoBancoEsperada(const QString& versaoPrograma)
{
    return QStringLiteral("TAVOM3.6") + versaoPrograma;
}

const std::array<QString, 14>& NomesMeses()
{
    static const std::array<QString, 14> nomes = [] {
        // Indexes 1..12 are January to December; index 0 holds December and index 13 January, the
        // months on either side.
        const char* const meses[] = {"Dezembro", "Janeiro", "Fevereiro", "Março",    "Abril",
                                     "Maio",     "Junho",   "Julho",     "Agosto",   "Setembro",
                                     "Outubro",  "Novembro", "Dezembro", "Janeiro"};
        std::array<QString, 14> r;
        for (int i = 0; i < 14; ++i)
            r[i] = QString::fromUtf8(meses[i]).rightJustified(9, ' ');
        return r;
    }();
    return nomes;
}

bool IniciaPrograma(EstadoPrograma& estado, Mensageiro& mensagens, AmbienteSistema& ambiente,
                    const QString& pastaPrograma)
{
    ambiente.ponteiroEspera(true);
    // Events are processed so the hourglass shows before the checks start.
    ambiente.processaEventos();
    // A trailing '/' is dropped unless the path is only "/", since later code appends '/' and a
    // file name.
    estado.PastaPrograma = pastaPrograma.endsWith('/') && pastaPrograma.size() > 1 ? pastaPrograma.chopped(1)
                                                                                   : pastaPrograma;
    estado.NomeBanco = NomeArquivoBanco;
    // The database files are checked only when the environment check passed, because
    // confereArquivosBanco reads the PastaDados that confereAmbiente sets.
    if (!confereAmbiente(mensagens, ambiente, estado)
        || !confereArquivosBanco(estado, mensagens, ambiente)) {
        // avisa leaves the hourglass on, so it is turned off here on every failure.
        ambiente.ponteiroEspera(false);
        return false;
    }
    // The current records are cleared only after every check has passed.
    LimpaDeclaracao(estado.DeclaracaoAtual);
    LimpaDebito(estado.DebitoAtual);
    LimpaQuota(estado.QuotaAtual);
    ambiente.ponteiroEspera(false);
    return true;
}

bool ConcluiInicio(EstadoPrograma& estado, Mensageiro& mensagens, AmbienteSistema& ambiente,
                   const std::function<bool()>& carregaJanela)
{
    // Repair and compaction are the file's; a server keeps its own, and its
    // schema version is checked when the database opens.
    if (!estado.Servidor) {
        // With a local file, repair runs on every start; compaction runs under the hourglass, and
        // only when the file has free pages.
        ReparaBanco(estado.caminhoBanco(), mensagens);
        if (TemPaginasLivres(estado.caminhoBanco())) {
            ambiente.ponteiroEspera(true);
            CompactaBanco(estado.PastaDados, estado.NomeBanco, mensagens);
            ambiente.ponteiroEspera(false);
        }
    }
    return carregaJanela();
}

bool CarregaPrincipal(EstadoPrograma& estado, Mensageiro& mensagens)
{
    // This is set first because the seed update and the header check below both use estado.Versao.
    estado.Versao = VersaoPrograma(QStringLiteral(TAVO_VERSAO_PROJETO));
    estado.tela.ModoTela = QStringLiteral("Edicao");
    estado.QtdDebitosGrupo.fill(0);
    estado.QtdDebitosTrimAnterior.fill(0);

    // After a package upgrade the seed is newer than the user's database,
    // which follows it before the version check.
    if (!estado.Servidor && estado.PastaDados != estado.PastaPrograma)
        AtualizaPelaSemente(estado.caminhoBanco(), PastaOrigemBanco(estado.PastaPrograma) + '/' + estado.NomeBanco,
                            VersaoBancoEsperada(estado.Versao));
    const bool aberto = AbreBanco(estado, mensagens);
    // A server out of reach is no reason to reinstall the program (998007).
    if (!aberto && estado.Servidor) {
        // The text names the server and gives the database's last error.
        mensagens.MensagemLiteral(TextoFalhaConexao(*estado.Servidor, estado.BancoDados.lastError()), Estilo::Critico);
        return false;
    }
    // A local file that fails to open, or whose HEADER is unreadable or of another version, gets
    // 998007.
    if (!aberto || !leCabecalho(estado)) {
        mensagens.Mensagem(QStringLiteral("998007"), Estilo::Critico);
        return false;
    }
    RecuperaOperacoesInterrompidas(estado);
    // mkpath makes the folder and any missing parents, and does nothing when the folder exists.
    QDir(estado.PastaDados).mkpath(PastaDeclaracoesGravadas);

    estado.TabelaSimbolos = CarregaSimbolos(estado.BancoDados);
    estado.TabelaMascaras = CarregaMascaras(estado.BancoDados);
    estado.DicionarioFichas = CarregaDicionarioFichas(estado.BancoDados);
    estado.NomesGrupos = CarregaGrupos(estado.BancoDados);
    return true;
}

void RecuperaOperacoesInterrompidas(EstadoPrograma& estado)
{
    const QSqlDatabase& banco = estado.BancoDados;
    // All deletions and updates below are confirmed together at the end.
    Transacao transacao(banco);
    // Mark 1 is a declaration left under construction; the first such row is deleted.
    if (const auto emConstrucao = primeiraMarcada(banco, 1, QStringLiteral("Id_Declaracao")))
        excluiDeclaracao(banco, *emConstrucao);
    if (const auto substituta = primeiraMarcada(banco, 2, QStringLiteral("Id_Declaracao"))) {
        // The same row's In_Decla_Excluida holds the id of the declaration being replaced, and
        // that declaration is deleted.
        const auto substituida = primeiraMarcada(banco, 2, QStringLiteral("In_Decla_Excluida"));
        excluiDeclaracao(banco, *substituida);
        // The replacement was complete once its mark reached 2: finish it, so
        // that it is an ordinary declaration from now on.
        QSqlQuery q(banco);
        q.prepare(QStringLiteral(
            "UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 WHERE Id_Declaracao = ?"));
        q.addBindValue(*substituta);
        q.exec();
    }
    transacao.confirma();
}
