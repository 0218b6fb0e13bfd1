// Feeds arbitrary bytes to the backup reader: the checksum and line check of
// the whole file, then the decoding of its lines by the layout of the
// version its header names (3.1 to 3.6), whether or not the checksum holds,
// so that the decoder is reached by inputs the fuzzer cannot seal.
#include "ApoioFuzz.h"
#include "EsquemaCopia.h"
#include "LeituraCopia.h"

#include <QSet>
#include <QSqlQuery>

namespace {

struct Ambiente {
    Ambiente()
    {
        IniciaAplicacaoFuzz();
        const QSqlDatabase banco = CopiaSementeEmMemoria(QStringLiteral("fuzz"));
        const auto lido = Copia::LeEsquema(banco);
        if (!lido)
            Falha("fuzz_copia", "cannot read the layout");
        atual = *lido;
        QSqlQuery q(banco);
        q.exec(QStringLiteral("SELECT In_Situacao FROM CB_SITUACAO"));
        while (q.next())
            situacoes.insert(q.value(0).toString());
    }
    Copia::Esquema atual;
    QSet<QString> situacoes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente a;
    const QByteArray arquivo(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QVector<QByteArray> linhas = Copia::LinhasConferidas(arquivo);
    if (linhas.isEmpty())
        linhas = arquivo.split('\n').toVector();
    for (QByteArray& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    const auto conteudo = Copia::DecodificaCopia(linhas, a.atual, a.situacoes);
    if (conteudo && conteudo->linhas.first().tabela != 1)
        Falha("fuzz_copia", "a decoded file does not begin with its DECLARACAO line");
    if (linhas.size() > 1) {
        const Copia::Esquema esquema = Copia::EsquemaDaVersao(a.atual, Copia::VersaoDoCabecalho(linhas.first()));
        Copia::IdentificacaoDaLinha(linhas[1], esquema.first());
    }
    return 0;
}
