// Feeds arbitrary bytes to the spreadsheet import: the reading of the CSV
// and the preview run of its lines against the June 2016 declaration of
// 11.222.333/0001-81, made as "tavo nova" makes it in an in-memory copy of
// the seed database.
#include "ApoioFuzz.h"
#include "ImportaPlanilha.h"
#include "LeituraPlanilha.h"
#include "NovaDeclaracao.h"
#include "NovoMes.h"
#include "Progresso.h"

#include <QSqlRecord>

namespace {

struct Ambiente {
    Ambiente()
    {
        IniciaAplicacaoFuzz();
        DadosNova dados;
        dados.cnpj = QStringLiteral("11222333000181");
        dados.ano = QStringLiteral("2016");
        dados.mes = QStringLiteral("06");
        ResultadoTransporte transporte;
        if (!NovoMes::CriaDeclaracaoMes(banco, NovaDeclaracao::MontaIdentificacao(dados), {}, {}, false, transporte))
            Falha("fuzz_planilha", "the declaration was not made");
    }
    QSqlDatabase banco = CopiaSementeEmMemoria(QStringLiteral("fuzz"));
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente a;
    const Planilha planilha = LePlanilha(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    ProgressoNulo progresso;
    const ResultadoPlanilha r = ImportaPlanilha(a.banco, planilha, false, progresso);
    if (r.gravado)
        Falha("fuzz_planilha", "the preview stored the file");
    if (!planilha.erros.isEmpty() && r.aceito())
        Falha("fuzz_planilha", "a file that could not be read was accepted");
    // The preview leaves no transaction open behind it.
    if (!a.banco.transaction())
        Falha("fuzz_planilha", "a transaction was left open");
    a.banco.rollback();
    return 0;
}
