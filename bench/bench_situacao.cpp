// The month overview of 500 companies, each with its written delivery file
// and receipt, against the floor of its work: Testa_Decla over the same files
// plus a bare SELECT of the same rows.
#include "ApoioBench.h"
#include "ArquivoRecibo.h"
#include "DeclaracaoBench.h"
#include "Inicializacao.h"
#include "SituacaoDeclaracoes.h"
#include "TestaDecla.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// 500 companies of 20 debts each: 10,000 debts spread over the files the overview reads.
constexpr int Empresas = 500;
constexpr int DebitosPorEmpresa = 20;
constexpr int Repeticoes = 5;
const QString Mes = QStringLiteral("201606");

// Writes the company's delivery file and the receipt beside it; the file's path.
QString gravaComRecibo(const QSqlDatabase& banco, const QString& pastaGravadas, const QString& cnpjEmpresa)
{
    // Example: CNPJ 11222333000181 gives the folder 11222333000181-TAVOM36-201606-ORIGI and,
    // inside it, 11222333000181-TAVOM36-201606-ORIGI.dec.
    const QString nome = cnpjEmpresa + QStringLiteral("-TAVOM36-") + Mes + QStringLiteral("-ORIGI");
    const QString pasta = QDir(pastaGravadas).filePath(nome);
    const QString dec = QDir(pasta).filePath(nome + QStringLiteral(".dec"));
    // An empty path is the failure signal; main stops with exit 2 on it.
    if (!QDir().mkpath(pasta) || !grava(banco, criaDeclaracao(banco, cnpjEmpresa, DebitosPorEmpresa), dec))
        return {};
    QFile arquivo(dec);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    DadosRecibo recibo;
    // Fixed receipt fields, the same for every company; only the number differs.
    recibo.versao = QStringLiteral("0306000001");
    recibo.recepcao = QDateTime(QDate(2016, 7, 13), QTime(14, 25, 36));
    recibo.tipo = QStringLiteral("1");
    recibo.agente = QStringLiteral("99");
    recibo.lote = QStringLiteral("999");
    recibo.controles = {QStringLiteral("CONTROLE DE TRANSMISSAO 0001")};
    // The number is derived from the CNPJ, the ten bytes at offset 101 of the delivery file's
    // first line, and the reception time, so each receipt matches its own file.
    recibo.numero = NumeroRecibo(cnpjEmpresa, QString::fromLatin1(arquivo.readLine().mid(101, 10)), recibo.recepcao);
    QString erro;
    const std::optional<QByteArray> bytes = MontaArquivoRecibo(recibo, &erro);
    QFile rec(QDir(pasta).filePath(nome + QStringLiteral(".rec")));
    // A short write counts as failure, as does a build that returned nothing.
    if (!bytes || !rec.open(QIODevice::WriteOnly) || rec.write(*bytes) != bytes->size()) {
        std::fprintf(stderr, "receipt not written: %s\n", qPrintable(erro));
        return {};
    }
    return dec;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    QTemporaryDir raiz;
    if (!banco.isOpen() || !raiz.isValid())
        return 2;
    // The overview is pointed at this folder, under a temporary root that is removed when raiz
    // goes out of scope.
    const QString gravadas = raiz.filePath(PastaDeclaracoesGravadas);
    QStringList arquivos;
    for (int i = 0; i < Empresas; ++i) {
        const QString dec = gravaComRecibo(banco, gravadas, CnpjBench(i));
        if (dec.isEmpty())
            return 2;
        arquivos << dec;
    }
    // A fixed day instead of the clock, so every run and every execution sees the same date.
    const QDate hoje(2016, 9, 20);

    const qint64 tSituacao = MelhorTempo(Repeticoes, [&] {
        QSqlError erro;
        const QVector<SituacaoDeclaracao> linhas = Situacao::Carrega(banco, gravadas, Mes, hoje, &erro);
        // Counts only when every company came back and the last one has both its receipt and a
        // written file.
        return !erro.isValid() && linhas.size() == Empresas && !linhas.last().recibo.isEmpty()
            && linhas.last().arquivo == ArquivoSituacao::Gravado;
    });
    const qint64 tBase = MelhorTempo(Repeticoes, [&] {
        for (const QString& dec : std::as_const(arquivos))
            if (!ExaminaDeclaracao(dec).valida)
                return false;
        QSqlQuery q(banco);
        if (!q.exec(QStringLiteral("SELECT Nu_CNPJ, No_Nome_Empresarial FROM DECLARACAO WHERE In_Operacao = 0 "
                                   "AND In_Decla_Excluida = 0 ORDER BY Nu_CNPJ")))
            return false;
        int n = 0;
        // Adds each bool as 0 or 1: a row counts when its CNPJ is non-empty and its name is not
        // null.
        while (q.next())
            n += q.value(0).toString().size() > 0 && !q.value(1).toString().isNull();
        return n == Empresas;
    });
    if (tSituacao <= 0 || tBase <= 0)
        return 2;
    // The overview may take up to twice the baseline; exit 1 when it is over.
    return ConfereRazao("overview of 500 companies / Testa_Decla + SELECT", tSituacao, tBase, 2) ? 0 : 1;
}
