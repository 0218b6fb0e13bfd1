// The declaration printout into a PDF file: a declaration of 100 and one of
// 1,000 debts, each with a DARF payment, a compensation and a suspension.
// The time per page must not grow with the declaration (1,000 against 100),
// and the whole run must stay within a small factor of a bare QPainter
// writing the same text items into a PDF. The debt pages' look-ups and
// credit queries must be read and prepared once for the whole run.
#include "ApoioBench.h"
#include "DocumentoDeclaracao.h"
#include "Impressora.h"
#include "ImpressoraGravada.h"
#include "ImpressoraPintada.h"
#include "ImprimeDeclaracao.h"
#include "LeiturasImpressao.h"
#include "PaginasDebito.h"
#include "SQL.h"
#include "Transacao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

constexpr int Repeticoes = 3;
// The time per page of the 1,000-debt printout may be at most 1.2 times that of the 100-debt one.
constexpr double LimitePorPagina = 1.2;
// The whole printout may take at most three times as long as the bare painter drawing the same
// items.
constexpr double LimitePintorSimples = 3.0;
// The nine credit tables and QUOTA, one prepared query each.
constexpr int TabelasCredito = 10;
// Three groups, the revenue codes, periodicities and suspension reasons.
constexpr int LimiteLeituras = 6;

// The PDF printer of the system, writing into one file.
class ImpressoraPdf final : public Impressora {
public:
    // The writer is created on the given path and writes the PDF as pages are painted.
    explicit ImpressoraPdf(const QString& caminho)
        : m_escritor(caminho)
    {
    }
    // Every set-up step reports success without asking anything, so the printout runs without
    // dialogs.
    bool instalada() const override { return true; }
    bool configura(QWidget*) override { return true; }
    bool preparaDocumento(EscolhaArquivos&) override { return true; }
    QPagedPaintDevice& dispositivo() override { return m_escritor; }
    void aborta() override {}

private:
    // This writer is the device that dispositivo hands to the painting printer.
    QPdfWriter m_escritor;
};

// Prepares the SQL, binds the values by position in list order, and prints the SQL with the
// driver's error on failure. When id is given, it receives the row's lastInsertId.
bool executa(QSqlDatabase& banco, const QString& sql, const QVariantList& valores, qint64* id = nullptr)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    if (id)
        *id = q.lastInsertId().toLongLong();
    return true;
}

// A declaration of n month debts over a few revenue codes, each with its
// empty instalment row and one payment, compensation and suspension.
qint64 criaDeclaracao(QSqlDatabase& banco, int n)
{
    // All of a declaration's rows go in under one transaction. An early return of 0 leaves it
    // unconfirmed.
    Transacao t(banco);
    qint64 declaracao = 0;
    if (!executa(banco,
                 QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                                "Da_Periodo_Inicial, Da_Periodo_Final, No_Nome_Empresarial) VALUES "
                                "('11222333000181', '201606', '0', '00000000', '01', '3006', 'EMPRESA DE TESTE')"),
                 {}, &declaracao)
        || !executa(banco, QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao) VALUES (?)"),
                    {declaracao}))
        return 0;
    // grupos and codigos are parallel lists, so one index picks a group and its code together. For
    // example, debt 7 gives c = 2, which is group "07" with code "217201".
    const QStringList grupos{"03", "06", "07", "03", "07"};
    const QStringList codigos{"067601", "810902", "217201", "102001", "585601"};
    for (int i = 0; i < n; ++i) {
        qint64 debito = 0;
        // The index c cycles through the five codes. Just below, the day is i % 28 + 1, padded to
        // two digits, so debt 29 gets "02".
        const int c = i % codigos.size();
        // Ten-thousandths: 1.000,00 of debt; 100,00 of each credit.
        if (!executa(banco,
                     QStringLiteral("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, "
                                    "In_Periodicidade, In_Ano_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, "
                                    "Nu_CNPJ_Estabelecimento, No_PA, Va_Debito, Va_Pagamentos_DARF, "
                                    "Va_Compensacao_Com_Darf, Va_Exigibilidade_Suspensa) VALUES "
                                    "(?, '1', ?, ?, 'M', '2016', '06', ?, '000181', 'JUN/2016', 10000000, 1000000, "
                                    "1000000, 1000000)"),
                     {declaracao, grupos[c], codigos[c], QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QChar('0'))},
                     &debito)
            || !executa(banco,
                        QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, "
                                       "Va_Parcelado_Debito, In_Tipo_processo) VALUES (?, '', 0, '')"),
                        {debito})
            || !executa(banco,
                        QStringLiteral("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Da_Periodo_Apuracao, Nu_CNPJ_DARF, "
                                       "Co_Receita, Da_Vencimento, Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, "
                                       "Va_Pago_Debito, PA_Invertido, DV_Invertida, In_Seq_Reg) VALUES (?, '30062016', "
                                       "'11222333000181', ?, '25072016', '', 1000000, 20000, 3500, 1000000, "
                                       "'20160630', '20160725', 1)"),
                        {debito, codigos[c].left(4)})
            || !executa(banco,
                        QStringLiteral("INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, Va_Compensado_Debito, "
                                       "In_Tipo_processo, Nu_Processo, In_Seq_Reg) VALUES "
                                       "(?, 1000000, '3', '123451234512345612121234', 1)"),
                        {debito})
            || !executa(banco,
                        QStringLiteral("INSERT INTO SUSPENSAO (Id_Debito, Va_Suspenso_Debito, In_Motivo_Suspensao, "
                                       "In_Tipo_Suspensao, Nu_Processo, Nu_Vara, No_Municipio, Co_UF, "
                                       "Co_Identificacao_Deposito, Da_Periodo_Apuracao, Nu_CNPJ, Co_Receita, "
                                       "Da_Vencimento, Va_Principal, In_Seq_Reg) VALUES (?, 1000000, '02', 1, "
                                       "'12345671220164013400', '3', 'Brasília', 'DF', '1234567123456789', "
                                       "'30062016', '11222333000181', ?, '25072016', 1000000, 1)"),
                        {debito, codigos[c].left(4)}))
            return 0;
    }
    // The declaration's id is returned only when the commit succeeds; 0 tells main that it failed.
    return t.confirma() ? declaracao : 0;
}

// A selection holding only the given declaration, for printing it alone.
SelecaoImpressao selecao(qint64 declaracao)
{
    SelecaoImpressao s;
    s.DeclaracoesImpressao = {declaracao};
    return s;
}

// The whole printout into a PDF file, best of the runs.
qint64 imprimeEmPdf(const QSqlDatabase& banco, qint64 declaracao, const QString& arquivo)
{
    // Each run builds its own PDF writer on the same path, so every run writes the file from
    // nothing.
    return MelhorTempo(Repeticoes, [&] {
        ImpressoraPdf pdf(arquivo);
        // The painting printer draws on the PDF device. The run's result is whether
        // ImprimeDeclaracao succeeded.
        ImpressoraPintada Printer(pdf);
        return ImprimeDeclaracao(Printer, banco, selecao(declaracao));
    });
}

// The same text items painted one by one with nothing else around them.
qint64 pintorSimples(const QVector<ObjetoImpressora::Pagina>& paginas, const QString& arquivo)
{
    return MelhorTempo(Repeticoes, [&] {
        QPdfWriter escritor(arquivo);
        // Item coordinates are in character cells of 12 columns and 6 lines per inch, turned here
        // into device units. At 1200 dpi a column is 100 units and a line is 200.
        const double porColuna = escritor.logicalDpiX() / 12.0;
        const double porLinha = escritor.logicalDpiY() / 6.0;
        QPainter pintor;
        if (!pintor.begin(&escritor))
            return false;
        // Fonts are cached by size and boldness, and each one's ascent is measured only the first
        // time that pair appears.
        std::map<std::pair<double, bool>, std::pair<QFont, double>> fontes;
        for (qsizetype p = 0; p < paginas.size(); ++p) {
            // The writer already holds a first page, so a new page is started only before the
            // second and later pages.
            if (p > 0)
                escritor.newPage();
            for (const ObjetoImpressora::Item& item : paginas[p]) {
                const QPointF inicio(item.x * porColuna, item.y * porLinha);
                // Line items are drawn from start to end and skip the font handling.
                if (item.linha) {
                    pintor.drawLine(inicio, QPointF(item.x2 * porColuna, item.y2 * porLinha));
                    continue;
                }
                auto f = fontes.find({item.fonte.tamanho, item.fonte.negrito});
                if (f == fontes.end()) {
                    QFont fonte(item.fonte.nome);
                    fonte.setPointSizeF(item.fonte.tamanho);
                    fonte.setBold(item.fonte.negrito);
                    // The ascent is measured on the writer's own device, so it comes out in the
                    // same units as the positions.
                    f = fontes.emplace(std::pair(item.fonte.tamanho, item.fonte.negrito),
                                       std::pair(fonte, QFontMetricsF(fonte, &escritor).ascent()))
                            .first;
                }
                pintor.setFont(f->second.first);
                // drawText takes the baseline, so the ascent is added to move the text from the
                // top of its cell down to its baseline.
                pintor.drawText(inicio + QPointF(0, f->second.second), item.texto);
            }
        }
        // The run succeeds only if end() finishes the PDF.
        return pintor.end();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is chosen only when none is set, so QGuiApplication can start without
    // a display while a platform given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // One seed database holds both declarations for the whole run.
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    QTemporaryDir pasta;
    if (!banco.isOpen() || !pasta.isValid())
        return 2;
    const qint64 pequena = criaDeclaracao(banco, 100);
    const qint64 grande = criaDeclaracao(banco, 1000);
    if (pequena == 0 || grande == 0)
        return 2;

    struct Resultado {
        const char* nome;
        qint64 impressao = -1;
        qint64 pintor = -1;
        int paginas = 0;
    };
    Resultado resultados[] = {{"100 débitos"}, {"1.000 débitos"}};
    const qint64 declaracoes[] = {pequena, grande};
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        Resultado& r = resultados[i];
        // The same printout on a recording printer of the PDF's page size
        // gives the pages and their text items.
        ImpressoraPdf medida(pasta.filePath("medida.pdf"));
        // The painting printer on the measuring PDF gives the page size. The recording printer is
        // built with that size, so it breaks pages exactly as the PDF does.
        const ImpressoraPintada pagina(medida);
        ImpressoraGravada gravada(pagina.ScaleWidth(), pagina.ScaleHeight());
        // A failed printout, or any failure the recording printer noted, ends with exit code 2.
        if (!ImprimeDeclaracao(gravada, banco, selecao(declaracoes[i])) || !gravada.falhas().isEmpty()) {
            std::fprintf(stderr, "%s: printout failed\n", r.nome);
            return 2;
        }
        // The number of recorded pages divides the times to give the time per page.
        r.paginas = static_cast<int>(gravada.entregues().size());
        r.impressao = imprimeEmPdf(banco, declaracoes[i], pasta.filePath("declaracao.pdf"));
        // The bare painter redraws the very items that were recorded, so both measures paint the
        // same text.
        r.pintor = pintorSimples(gravada.entregues(), pasta.filePath("simples.pdf"));
        if (r.impressao < 0 || r.pintor < 0)
            return 2;
        std::printf("%-14s %5d pages: printout %9.3f ms (%.3f ms/page), bare QPainter %9.3f ms\n", r.nome, r.paginas,
                    r.impressao / 1e6, r.impressao / 1e6 / r.paginas, r.pintor / 1e6);
        // ok is ANDed after the call, so both declarations are checked and printed.
        ok = ConfereRazao(r.nome, r.impressao, r.pintor, LimitePintorSimples) && ok;
    }
    // Integer nanoseconds per page are compared. For example, 600 ms over 300 pages against 80 ms
    // over 40 pages is 2 ms per page in both, a ratio of 1.0.
    ok = ConfereRazao("time per page, 1.000 / 100 debts", resultados[1].impressao / resultados[1].paginas,
                      resultados[0].impressao / resultados[0].paginas, LimitePorPagina)
         && ok;

    // The debt pages of the large declaration, on one document state: the
    // look-ups and queries it keeps must not grow with the debts.
    ImpressoraGravada gravada;
    // Reads the large declaration's own row; it is needed to build the document state.
    QSqlQuery linha = MontaSQLTabela(QStringLiteral("DECLARACAO"), grande).executa(banco);
    if (!linha.next())
        return 2;
    // One document state serves all 1,000 debts, so whatever its leituras prepare or read adds up
    // over the whole loop.
    DocumentoDeclaracao doc{gravada, banco, linha.record()};
    QSqlQuery debitos = MontaSQLTabela(QStringLiteral("DEBITO"), grande, QStringLiteral("1")).executa(banco);
    while (debitos.next())
        ImprimeDebito(doc, debitos.record());
    // With no leituras there is nothing to count, and the bench fails with exit code 2.
    if (!doc.leituras)
        return 2;
    const int preparadas = doc.leituras->consultasPreparadas();
    const int lidas = doc.leituras->tabelasLidas();
    std::printf("prepared credit queries: %d (limit %d), look-up tables read: %d (limit %d)\n", preparadas,
                TabelasCredito, lidas, LimiteLeituras);
    // The counts must stay within the fixed limits of 10 prepared queries and 6 tables read,
    // however many debts were printed.
    ok = preparadas <= TabelasCredito && lidas <= LimiteLeituras && ok;
    return ok ? 0 : 1;
}
