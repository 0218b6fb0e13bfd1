/*
 * Opens the program folder the way the window program does, with message boxes recorded as text by
 * ApresentadorLinha. The constructor ties mensagens to the state's database and to the presenter
 * before abre() runs. abre then works through the data folder, the database setting, the
 * single-instance lock, the cleanup of interrupted work, the workgroup account and the main load,
 * in that order, and stops at the first failure with its reason. The destructor closes the
 * connection and removes it by name.
 */
#include "ProgramaCli.h"

#include "ArquivoInteiro.h"
#include "Banco.h"
#include "Inicializacao.h"
#include "PastaDados.h"

#include <QDir>
#include <QFileInfo>

int ApresentadorLinha::mostra(const QString& codigo, const QString& texto, int estilo, const QString&)
{
    m_textos << texto.simplified();
    // Only the low three bits of estilo choose the kind of box; the rest is ignored here.
    switch (estilo & 7) {
    case Estilo::SimNao:
    case Estilo::SimNaoCancelar:
        // A question with an empty code is never answered Sim.
        if (!codigo.isEmpty() && m_sim.contains(codigo))
            return Resposta::Sim;
        // Denied codes are kept so callers can tell a declined question apart from other failures.
        m_negadas << codigo;
        return Resposta::Nao;
    case Estilo::Ok:
        return Resposta::Ok;
    default:
        // Any other style, such as a retry box, gets Cancelar.
        return Resposta::Cancelar;
    }
}

QStringList ApresentadorLinha::retira()
{
    const QStringList textos = m_textos;
    m_textos.clear();
    m_negadas.clear();
    return textos;
}

ProgramaCli::ProgramaCli(const QString& pasta)
    : mensagens(estado.BancoDados, PastaOrigemBanco(QFileInfo(pasta).absoluteFilePath()) + '/' + estado.NomeBanco,
                estado.tela, apresentador)
{
    // Stored as an absolute path, so folders built from it later do not depend on the working
    // directory.
    estado.PastaPrograma = QFileInfo(pasta).absoluteFilePath();
}

ProgramaCli::~ProgramaCli()
{
    const QString conexao = estado.BancoDados.connectionName();
    estado.BancoDados.close();
    // The handle is dropped before removeDatabase, which expects no copy of the connection to
    // remain in use.
    estado.BancoDados = QSqlDatabase();
    if (!conexao.isEmpty())
        QSqlDatabase::removeDatabase(conexao);
}

QString ProgramaCli::abre(const QString& banco)
{
    if (!QFileInfo(estado.PastaPrograma).isDir())
        return QStringLiteral("pasta do programa não encontrada: ") + estado.PastaPrograma;
    estado.PastaDados = PastaDados(estado.PastaPrograma);
    if (const QString erro = PreparaPastaDados(estado.PastaPrograma, estado.PastaDados); !erro.isEmpty())
        return QStringLiteral("pasta de dados não preparada: ") + erro;
    if (const QString erro = ConfiguraBanco(estado, banco); !erro.isEmpty())
        return erro;
    if (!estado.Servidor && !QFileInfo::exists(estado.caminhoBanco()))
        return QStringLiteral("banco de dados não encontrado: ") + estado.caminhoBanco();
    // Fails while the window program holds the lock on the data folder; the holder's name is added
    // when it is known.
    if (!m_ambiente.reservaCopiaUnica(estado.PastaDados)) {
        const QString dono = m_ambiente.donoCopiaUnica();
        return QStringLiteral("o banco de dados está em uso pelo TAVO Mensal 3.6")
            + (dono.isEmpty() ? QString() : QStringLiteral(" (") + dono + ')')
            + QStringLiteral(": feche o programa e tente de novo");
    }
    // Leftovers of an interrupted compaction, and *.dec temporaries in each saved-declarations
    // subfolder, are removed before the database is used.
    DescartaCompactacaoInterrompida(estado.PastaDados, estado.NomeBanco);
    for (const QFileInfo& gravada : QDir(estado.PastaDados + '/' + PastaDeclaracoesGravadas)
                                        .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        DescartaTemporarios(gravada.absoluteFilePath(), QStringLiteral("*.dec"));
    if (ConfereArquivoContas(estado.PastaDados) != ArquivoContas::Valido
        || CriaAreaTrabalho(mensagens, estado.PastaDados, NomeArquivoGrupoTrabalho, MontaConta(estado.PastaDados)) != 0)
        return QStringLiteral("conta do grupo de trabalho inválida em ") + estado.PastaDados;
    if (!CarregaPrincipal(estado, mensagens)) {
        // The load reports its problems through message boxes, and their recorded texts become the
        // reason.
        const QStringList textos = apresentador.retira();
        return textos.isEmpty() ? QStringLiteral("banco de dados inválido") : textos.join(' ');
    }
    return {};
}
