/*
 * Builds the month overview in one pass. Carrega joins the companies in DECLARACAO with the
 * month's declarations and the delivery folders, reads each file and receipt, and then computes
 * deadline, days and fine. Verifica later fills the error and warning counts in place, with one
 * transaction per declaration. Colunas is the single text form of a row that LinhaCsv, LinhaJson
 * and LinhaTexto all reuse, so its order must match Cabecalho.
 */
#include "SituacaoDeclaracoes.h"

#include "ArquivoRecibo.h"
#include "ConsultaSQL.h"
#include "DeclaracoesGravadas.h"
#include "Formatacao.h"
#include "PrazoEntrega.h"
#include "Progresso.h"
#include "TestaDecla.h"
#include "Transacao.h"
#include "VerificaPendencias.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace Situacao {

namespace {

// Folder and file names: 14 digits of CNPJ, "-TAVOM36-", then the month.
constexpr int PosicaoMes = 23;

struct DeclaracaoMes {
    qint64 id = 0;
    bool retificadora = false;
    Moeda debitos;
};

// The month's complete declarations by CNPJ, an amending one over the original.
QHash<QString, DeclaracaoMes> declaracoesDoMes(const QSqlDatabase& banco, const QString& mes, QSqlError* erro)
{
    // Originals come first and then by key, so each later insert for the same CNPJ replaces the
    // earlier one and the newest amending declaration wins.
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT D.Nu_CNPJ, D.Id_Declaracao, D.In_Retificadora, "
                                             "(SELECT SUM(Va_Debito) FROM DEBITO B WHERE B.Id_Declaracao = "
                                             "D.Id_Declaracao AND B.In_Tipo = '1') FROM DECLARACAO D "
                                             "WHERE D.In_mofg = ? AND D.In_Operacao = 0 AND D.In_Decla_Excluida = 0 "
                                             "ORDER BY D.In_Retificadora, D.Id_Declaracao"),
                              {mes}}
                      .executa(banco);
    // On a query error the caller still gets an empty hash and goes on loading.
    if (q.lastError().isValid() && erro)
        *erro = q.lastError();
    QHash<QString, DeclaracaoMes> r;
    while (q.next())
        r.insert(q.value(0).toString(), {q.value(1).toLongLong(), q.value(2).toInt() != 0,
                                         Moeda::deColuna(q.value(3))});
    return r;
}

// A written file and the receipt beside it (empty when none).
struct ArquivoMes {
    QString dec;
    QString rec;
};

// The month's delivery files by CNPJ: the last by name (an amending one
// after the original) of the folders written for that month. Each folder is
// listed once, for the file and its receipt.
QHash<QString, ArquivoMes> arquivosDoMes(const QString& pastaGravadas, const QString& mes)
{
    QHash<QString, ArquivoMes> r;
    const QDir base(pastaGravadas);
    // Folders come in name order, so a later folder for the same CNPJ overwrites the earlier
    // entry.
    for (const QFileInfo& pasta : base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString nome = pasta.fileName();
        // PosicaoMes skips the 14 CNPJ digits and the nine-character tag, so mid(23, 6) is the
        // AAAAMM month.
        if (!NomeDeclaracaoGravada(nome) || nome.mid(PosicaoMes, 6) != mes)
            continue;
        const QDir dir(pasta.absoluteFilePath());
        // The same listing serves both the .dec match and ReciboEntre, so each folder is read only
        // once.
        const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& arquivo : nomes) {
            if (QFileInfo(arquivo).suffix().compare(QLatin1String("dec"), Qt::CaseInsensitive) != 0)
                continue;
            const QString dec = dir.filePath(arquivo);
            // The key is the CNPJ at the start of the folder name.
            r.insert(nome.left(14), {dec, ReciboEntre(dec, nomes)});
        }
    }
    return r;
}

void leArquivo(SituacaoDeclaracao& s, const ArquivoMes& arquivo)
{
    // A file that fails the check gets no date and no receipt.
    if (!ExaminaDeclaracao(arquivo.dec).valida) {
        s.arquivo = ArquivoSituacao::Danificado;
        return;
    }
    s.arquivo = ArquivoSituacao::Gravado;
    s.dataArquivo = QFileInfo(arquivo.dec).lastModified().date();
    QFile recibo(arquivo.rec);
    // An empty receipt path or an unreadable file leaves the row without a receipt, so it stays
    // pending.
    if (recibo.fileName().isEmpty() || !recibo.open(QIODevice::ReadOnly))
        return;
    const LeituraRecibo lido = LeArquivoRecibo(recibo.readAll());
    if (!lido.ok())
        return;
    s.recibo = NumeroReciboCompleto(lido.dados.numero);
    s.dataRecibo = lido.dados.recepcao.date();
}

void calculaPrazo(SituacaoDeclaracao& s, const QDate& hoje, const Moeda& base)
{
    s.vencimento = PrazoEntrega(s.mes);
    // A receipt fixes the count at the day of reception; without one the count keeps moving with
    // today. Example: a deadline of 20/04, today 25/04 and no receipt give dias -5 and a fine on
    // the month's debts.
    const QDate referencia = s.dataRecibo.isValid() ? s.dataRecibo : hoje;
    s.dias = int(referencia.daysTo(s.vencimento));
    // On or before the deadline multa stays empty, which is what Atrasada tests.
    if (referencia > s.vencimento)
        s.multa = CalculaMulta(s.vencimento, referencia, base.centavos()).devida;
}

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString contagem(const std::optional<qint64>& n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

const QStringList Cabecalho = {QStringLiteral("cnpj"),   QStringLiteral("nome"),       QStringLiteral("mes"),
                               QStringLiteral("declaracao"), QStringLiteral("erros"),  QStringLiteral("avisos"),
                               QStringLiteral("arquivo"), QStringLiteral("recibo"),    QStringLiteral("vencimento"),
                               QStringLiteral("dias"),    QStringLiteral("multa")};

QString MesPadrao(const QDate& hoje)
{
    // Starts two months back and moves forward to the first month whose deadline is not before
    // today; with today in May it tries March, then April, then May.
    QDate mes(hoje.year(), hoje.month(), 1);
    mes = mes.addMonths(-2);
    while (PrazoEntrega(mes.toString(QStringLiteral("yyyyMM"))) < hoje)
        mes = mes.addMonths(1);
    return mes.toString(QStringLiteral("yyyyMM"));
}

QVector<SituacaoDeclaracao> Carrega(const QSqlDatabase& banco, const QString& pastaGravadas, const QString& mes,
                                    const QDate& hoje, QSqlError* erro)
{
    QVector<SituacaoDeclaracao> linhas;
    // Sorted by CNPJ, then newest month and key first, so the first row of each CNPJ gives the
    // latest company name and the rest are skipped below.
    QSqlQuery empresas = ConsultaSQL{QStringLiteral("SELECT Nu_CNPJ, No_Nome_Empresarial FROM DECLARACAO "
                                                    "WHERE In_Operacao = 0 AND In_Decla_Excluida = 0 "
                                                    "ORDER BY Nu_CNPJ, In_mofg DESC, Id_Declaracao DESC"),
                                     {}}
                             .executa(banco);
    if (empresas.lastError().isValid()) {
        if (erro)
            *erro = empresas.lastError();
        return linhas;
    }
    // Errors of this query land in erro but do not stop the load.
    const QHash<QString, DeclaracaoMes> declaracoes = declaracoesDoMes(banco, mes, erro);
    const QHash<QString, ArquivoMes> arquivos = arquivosDoMes(pastaGravadas, mes);
    while (empresas.next()) {
        const QString cnpj = empresas.value(0).toString();
        if (!linhas.isEmpty() && linhas.last().cnpj == cnpj)
            continue;
        SituacaoDeclaracao s;
        s.cnpj = cnpj;
        s.nome = empresas.value(1).toString().trimmed();
        s.mes = mes;
        // A CNPJ without a declaration that month gets a default entry with key 0 and default
        // debts, so its type stays Nenhuma.
        const DeclaracaoMes d = declaracoes.value(cnpj);
        if (d.id != 0) {
            s.idDeclaracao = d.id;
            s.declaracao = d.retificadora ? TipoSituacao::Retificadora : TipoSituacao::Original;
        }
        if (const auto arquivo = arquivos.constFind(cnpj); arquivo != arquivos.cend())
            leArquivo(s, *arquivo);
        // The deadline and fine are computed for every company, declared or not.
        calculaPrazo(s, hoje, d.debitos);
        linhas << s;
    }
    return linhas;
}

bool Verifica(const QSqlDatabase& banco, QVector<SituacaoDeclaracao>& linhas, const QList<int>& quais,
              Progresso& progresso, QString* motivo)
{
    QList<int> indices = quais;
    // An empty quais means every row.
    if (indices.isEmpty())
        for (int i = 0; i < linhas.size(); ++i)
            indices << i;
    for (int n = 0; n < indices.size(); ++n) {
        if (progresso.cancelado())
            return false;
        SituacaoDeclaracao& s = linhas[indices.at(n)];
        progresso.texto(Formatacao::FormataCPFCNPJ(s.cnpj, QStringLiteral("1")) + ' ' + s.nome);
        // The bar moves before each row and reaches 100 only after the last one.
        progresso.avanca(100.0 * n / indices.size());
        // Rows without a declaration count in the bar but are not verified.
        if (s.idDeclaracao == 0)
            continue;
        Transacao transacao(banco);
        // The inner run reports to a discarded progress, so the window keeps showing one line per
        // company.
        ProgressoNulo uma;
        const ResultadoVerificacao r = VerificaPendencias(banco, s.idDeclaracao, uma);
        // One failure stops the whole run; rows verified before it keep their counts.
        if (!r.concluida || !transacao.confirma()) {
            if (motivo)
                *motivo = r.erro.isValid() ? r.erro.text() : r.mensagem;
            return false;
        }
        s.erros = r.QtdErros;
        s.avisos = r.QtdAvisos;
    }
    progresso.avanca(100);
    return true;
}

bool Pendente(const SituacaoDeclaracao& s)
{
    // A late receipt ends Pendente, but Atrasada stays true because the fine remains.
    return s.recibo.isEmpty();
}

bool Atrasada(const SituacaoDeclaracao& s)
{
    return s.multa.has_value();
}

QStringList Colunas(const SituacaoDeclaracao& s)
{
    // The lists are indexed by enum value, so their order must follow TipoSituacao and
    // ArquivoSituacao.
    static const QStringList tipos = {QStringLiteral("nenhuma"), QStringLiteral("original"),
                                      QStringLiteral("retificadora")};
    static const QStringList arquivos = {QStringLiteral("nenhum"), QStringLiteral("gravado"),
                                         QStringLiteral("danificado")};
    return {s.cnpj,
            s.nome,
            s.mes,
            tipos.at(int(s.declaracao)),
            contagem(s.erros),
            contagem(s.avisos),
            arquivos.at(int(s.arquivo)),
            s.recibo.isEmpty() ? QStringLiteral("nenhum") : s.recibo,
            data(s.vencimento),
            QString::number(s.dias),
            s.multa ? s.multa->formata(false) : QString()};
}

QString LinhaCsv(const SituacaoDeclaracao& s)
{
    QStringList campos;
    // Fields are escaped by CampoCsv and joined by ';' with no line feed; Csv adds that.
    for (const QString& c : Colunas(s))
        campos << Formatacao::CampoCsv(c);
    return campos.join(';');
}

QString Csv(const QVector<SituacaoDeclaracao>& linhas)
{
    QString csv = Cabecalho.join(';') + '\n';
    for (const SituacaoDeclaracao& s : linhas)
        csv += LinhaCsv(s) + '\n';
    return csv;
}

QString LinhaJson(const SituacaoDeclaracao& s)
{
    const QStringList campos = Colunas(s);
    QJsonObject objeto;
    // Every value is a string, including dias, and counts not yet verified are empty strings.
    for (int i = 0; i < Cabecalho.size(); ++i)
        objeto.insert(Cabecalho.at(i), campos.at(i));
    return QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

QString LinhaTexto(const SituacaoDeclaracao& s)
{
    const QStringList c = Colunas(s);
    // The indexes follow Colunas: 3 is the type, 6 the file, 7 the receipt and 8 the deadline.
    QString texto = Formatacao::FormataCPFCNPJ(s.cnpj, QStringLiteral("1")) + QStringLiteral("  ") + c.at(3)
        + QStringLiteral("  arquivo ") + c.at(6) + QStringLiteral("  recibo ") + c.at(7)
        + QStringLiteral("  vence ") + c.at(8);
    // The counts appear only once the row has been verified.
    if (s.erros)
        texto += QStringLiteral("  %1 erro(s), %2 aviso(s)").arg(c.at(4), c.at(5));
    // Late rows show -dias, a positive number of late days, and c.at(10) is the fine text.
    texto += s.multa ? QStringLiteral("  %1 dia(s) de atraso, multa estimada R$ %2").arg(-s.dias).arg(c.at(10))
                     : QStringLiteral("  %1 dia(s)").arg(s.dias);
    return texto + QStringLiteral("  ") + s.nome;
}

} // namespace Situacao
