// Writes the seed corpora of the fuzz targets with the program's own
// writers: the delivery writer's ".dec", the receipt writer's ".rec", the
// backup writer's ".DBK" (also of a declaration with no pendency, which
// scripts/torture.sh restores and writes), and the import's golden file (the delivery
// writer's, made to pass every check) in the current and an old layout.
//   semeia_corpus <the corpus folder>
#include "ApoioVerificacao.h"
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "EscritaCopia.h"
#include "EsquemaCopia.h"
#include "FixturaRecibo.h"
#include "Progresso.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Must hold the same bytes fuzz_recibo splits its input at.
const QByteArray SeparadorRecibo("\0--rec--\0", 9);

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(caminho));
    return f.readAll();
}

void Grava(const QString& corpus, const QString& nome, const QByteArray& bytes)
{
    const QString caminho = corpus + QLatin1Char('/') + nome;
    // Makes the target's subfolder, such as testadecla, before the first write into it.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(caminho));
    std::printf("%s (%lld bytes)\n", qPrintable(caminho), qint64(bytes.size()));
}

// MontaArquivoRecibo fills erro when it returns no bytes; that ends the program with the reason.
QByteArray Recibo(const DadosRecibo& dados)
{
    QString erro;
    const std::optional<QByteArray> bytes = MontaArquivoRecibo(dados, &erro);
    if (!bytes)
        qFatal("receipt not written: %s", qPrintable(erro));
    return *bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: semeia_corpus PASTA\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    // The fixture writes a declaration file into arquivoDec, which later steps read and rewrite.
    FixturaRecibo f;
    if (!f.gravaDeclaracao())
        qFatal("declaration not written");
    std::printf("declaration: %s\n", qPrintable(QFileInfo(f.arquivoDec).completeBaseName()));
    const QByteArray dec = Le(f.arquivoDec);
    Grava(corpus, QStringLiteral("testadecla/original.dec"), dec);
    // The receipt input is the .dec, the separator, then the .rec, the shape fuzz_recibo cuts at
    // the first separator.
    Grava(corpus, QStringLiteral("recibo/original"), dec + SeparadorRecibo + Recibo(f.recibo));
    f.atrasado();
    // NumeroRecibo takes the reception among its inputs, so the number is derived again after
    // atrasado() before this second receipt is written.
    f.recibo.numero = NumeroRecibo(f.declaracao.CNPJ, f.valorControle, f.recibo.recepcao);
    f.recibo.mensagem = QStringLiteral("Declaração recebida após o prazo.");
    Grava(corpus, QStringLiteral("recibo/atrasado"), dec + SeparadorRecibo + Recibo(f.recibo));

    // The layout read here also serves the backup of the clean database below.
    const auto esquema = Copia::LeEsquema(f.banco());
    ProgressoNulo progresso;
    const Copia::Montagem copia = Copia::MontaArquivoCopia(f.banco(), *esquema, f.declaracao.IdDeclaracao, progresso);
    if (!copia.ok())
        qFatal("backup not written");
    Grava(corpus, QStringLiteral("copia/copia36.dbk"), copia.texto);

    // Marking the declaration as amending and reloading it makes the next write produce the
    // amending .dec.
    f.executa("UPDATE DECLARACAO SET In_Retificadora = 1 WHERE Id_Declaracao = ?", {f.declaracao.IdDeclaracao});
    f.recarrega();
    if (!f.gravaDeclaracao())
        qFatal("amending declaration not written");
    Grava(corpus, QStringLiteral("testadecla/retificadora.dec"), Le(f.arquivoDec));

    // A separate test database holds one declaration with no pendency, for the second backup seed.
    BancoTeste limpo;
    const qint64 idLimpa = InsereDeclaracaoLimpa(limpo.banco());
    const Copia::Montagem copiaLimpa = Copia::MontaArquivoCopia(limpo.banco(), *esquema, idLimpa, progresso);
    if (!copiaLimpa.ok())
        qFatal("backup of the clean declaration not written");
    Grava(corpus, QStringLiteral("copia/limpa36.dbk"), copiaLimpa.texto);

    ArquivoTeste importavel;
    Grava(corpus, QStringLiteral("importacao/ouro-36.txt"), importavel.bytes());
    // The same golden file is written again in the layout versao(33) selects, for ouro-33.txt.
    importavel.versao(33);
    Grava(corpus, QStringLiteral("importacao/ouro-33.txt"), importavel.bytes());
    return 0;
}
