/*
 * Imports each named spreadsheet in turn and prints its outcome. A file that cannot be opened, or
 * that is refused, sets the exit code to FalhaItem, but the remaining files are still tried, and
 * files imported earlier stay imported.
 */
#include "PlanilhaCli.h"

#include "ImportaPlanilha.h"
#include "ProgramaCli.h"

#include <QFile>

namespace {

// A CSV field: quoted when it holds the separator, a quote or a line break.
QString CampoCsv(QString texto)
{
    // For example, a;b is written as "a;b" with quotes, and a"b is written as "a""b".
    if (!texto.contains(';') && !texto.contains('"') && !texto.contains('\n') && !texto.contains('\r'))
        return texto;
    return '"' + texto.replace('"', QStringLiteral("\"\"")) + '"';
}

} // namespace

int ImportarPlanilha(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida)
{
    int codigo = Saida::Sucesso;
    for (const QString& arquivo : chamada.arquivos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            saida << arquivo << QStringLiteral(": recusado\n0;;") << CampoCsv(f.errorString()) << '\n';
            codigo = Saida::FalhaItem;
            continue;
        }
        ProgressoNulo progresso;
        const ResultadoPlanilha r = ImportaPlanilha(programa.estado.BancoDados, LePlanilha(f.readAll()), true, progresso);
        if (r.gravado) {
            int linhas = 0;
            // The count sums the lines of every declaration the file wrote to.
            for (const TotalDeclaracao& t : r.totais)
                linhas += t.linhas;
            saida << arquivo << QStringLiteral(": importado, %1 linhas\n").arg(linhas);
            continue;
        }
        codigo = Saida::FalhaItem;
        saida << arquivo << QStringLiteral(": recusado\n");
        for (const ErroPlanilha& e : r.erros)
            saida << e.linha << ';' << CampoCsv(e.coluna) << ';' << CampoCsv(TextoErroPlanilha(programa.mensagens, e))
                  << '\n';
        if (r.erroBanco.isValid())
            saida << "0;;" << CampoCsv(programa.mensagens.TextoErroMotor(r.erroBanco)) << '\n';
    }
    return codigo;
}
