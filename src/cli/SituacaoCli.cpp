/*
 * Prints the month overview. It loads the situations of the month's declarations together with the
 * saved-declarations folder, verifies them if asked, and writes them as CSV, JSON lines or text.
 */
#include "SituacaoCli.h"

#include "EstadoPrograma.h"
#include "Inicializacao.h"
#include "Progresso.h"
#include "SituacaoDeclaracoes.h"

#include <QDate>
#include <QDir>

int SituacaoCli(const EstadoPrograma& estado, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros)
{
    // The hoje option, in dd/MM/yyyy form, replaces the current date.
    const QDate hoje =
        chamada.hoje.isEmpty() ? QDate::currentDate() : QDate::fromString(chamada.hoje, QStringLiteral("dd/MM/yyyy"));
    QSqlError erro;
    QVector<SituacaoDeclaracao> linhas =
        Situacao::Carrega(estado.BancoDados, QDir(estado.PastaDados).filePath(PastaDeclaracoesGravadas), chamada.mes,
                          hoje, &erro);
    if (erro.isValid()) {
        erros << erro.text() << Qt::endl;
        return Saida::FalhaItem;
    }
    ProgressoNulo progresso;
    QString motivo;
    // Verification runs only when the option is given; if it stops, its reason is printed and no
    // rows are written.
    if (chamada.verificar && !Situacao::Verifica(estado.BancoDados, linhas, {}, progresso, &motivo)) {
        erros << QStringLiteral("verificação interrompida: ") << motivo << Qt::endl;
        return Saida::FalhaItem;
    }
    // Any format other than csv or json prints text lines.
    if (chamada.formato == QLatin1String("csv"))
        saida << Situacao::Csv(linhas);
    else
        for (const SituacaoDeclaracao& s : linhas)
            saida << (chamada.formato == QLatin1String("json") ? Situacao::LinhaJson(s) : Situacao::LinhaTexto(s))
                  << '\n';
    saida.flush();
    return Saida::Sucesso;
}
