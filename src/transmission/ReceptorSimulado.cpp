/*
 * Receives one written delivery file and answers as the receiving side would. It checks the file
 * through ExaminaDeclaracao and through ConfereControles. It refuses a second original, or an
 * amendment that names no earlier receipt. It then builds the receipt, writes it beside the file
 * and appends the delivery to a register kept in the folder. Each accepted delivery adds one
 * register line, and later calls and later runs check against those lines. The receipt's moment
 * comes from agora, which a clock file in the same folder can fix; a delivery after the deadline
 * also gets a fine notification.
 */
#include "ReceptorSimulado.h"

#include "ArquivoRecibo.h"
#include "IniTransmissao.h"
#include "PrazoEntrega.h"
#include "TestaDecla.h"
#include "Validacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

const QString Registro = QStringLiteral("PORDO21.reg");
const QString Relogio = QStringLiteral("PORDO21.ini");
const QString FormatoDataRelogio = QStringLiteral("dd/MM/yyyy");
const QString FormatoHoraRelogio = QStringLiteral("HH:mm:ss");
// The fine's DARF of a late delivery is due this many days after it.
constexpr int DiasPagamentoMulta = 30;

// What the register keeps of one received declaration.
struct Entrega {
    QString cnpj;
    QString mesAno;
    QString situacao;
    QString evento;
    QString numero; // the ten digits

    // The fields are joined without a separator. LeCabecalho cuts each of them at a fixed width
    // (14, 6, 2 and 8), so two different deliveries cannot produce the same key.
    QString chave() const { return cnpj + mesAno + situacao + evento; }
};

struct Cabecalho {
    Entrega entrega;
    bool retificadora = false;
    QString retificada;   // first ten digits of the amended receipt number
    QString valorControle;
    qint64 totalCentavos = 0;
};

// campo takes 1-based positions as the layout counts them, so campo(22, 14) returns the bytes at
// indexes 21 to 34. Any character other than "0" at position 21 marks an amendment. The receipt
// number stays empty here; recebe fills it in only after the receipt is built.
Cabecalho LeCabecalho(const ExameDeclaracao& exame)
{
    const QByteArray& h = exame.header;
    const auto campo = [&h](int posicao, int tamanho) { return QString::fromLatin1(h.mid(posicao - 1, tamanho)); };
    Cabecalho c;
    c.entrega = {campo(22, 14), campo(115, 6), campo(113, 2), campo(148, 8), {}};
    c.retificadora = campo(21, 1) != QLatin1String("0");
    c.retificada = campo(159, 10);
    c.valorControle = exame.valorControle;
    c.totalCentavos = campo(171, 14).toLongLong();
    return c;
}

// What the authority checks beyond the program's own check.
QString ConfereControles(const ExameDeclaracao& exame)
{
    // registrosAteTrailer counts the records from the header to the trailer, both included. The
    // count written at trailer positions 32–36 must equal that number.
    if (!exame.trailer.startsWith("T9") || exame.trailer.mid(31, 5).toInt() != exame.registrosAteTrailer)
        return QStringLiteral("a quantidade de registros informada no trailer não confere");
    // The control number sits at header positions 185–198. Its last two digits must be two
    // modulo-11 check digits, the second one computed over the twelve digits plus the first.
    const QString numero = QString::fromLatin1(exame.header.mid(184, 14));
    const QString doze = numero.left(12);
    const QString primeiro = Validacao::CalculaDVModulo11(doze, 13, 9);
    if (Validacao::TipoConteudo(numero) != 1 || numero.size() != 14
        || numero.right(2) != primeiro + Validacao::CalculaDVModulo11(doze + primeiro, 14, 9))
        return QStringLiteral("os dígitos verificadores do número de controle não conferem");
    return {};
}

// A missing register gives an empty list, so the first delivery into a folder finds nothing
// earlier. Lines that do not split into exactly five fields are skipped.
QList<Entrega> LeRegistro(const QString& arquivo)
{
    QList<Entrega> entregas;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return entregas;
    while (!f.atEnd()) {
        const QStringList c = QString::fromLatin1(f.readLine()).trimmed().split(';');
        if (c.size() == 5)
            entregas.append({c[0], c[1], c[2], c[3], c[4]});
    }
    return entregas;
}

// Each line keeps the field order that LeRegistro splits back. Latin-1 gives one byte per
// character, so comparing the bytes written with the string's length detects a short write.
bool Registra(const QString& arquivo, const Entrega& e)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return false;
    const QString linha = QStringList{e.cnpj, e.mesAno, e.situacao, e.evento, e.numero}.join(';') + '\n';
    return f.write(linha.toLatin1()) == linha.size();
}

// Formats a twelve-digit number in groups, for example 123456789012 becomes 12.34.56.78.90-12.
QString MascaraRecibo(const QString& doze)
{
    return doze.left(2) + '.' + doze.mid(2, 2) + '.' + doze.mid(4, 2) + '.' + doze.mid(6, 2) + '.' + doze.mid(8, 2)
        + '-' + doze.mid(10, 2);
}

// The notification's amounts come from CalculaMulta over the header's debts total. The indicator
// is "0" when the minimum fine applies and "1" otherwise. The DARF period is the delivery day, and
// the DARF falls due DiasPagamentoMulta days after it.
void Notifica(DadosRecibo& recibo, const Cabecalho& c, const QDate& prazo)
{
    const QDate entrega = recibo.recepcao.date();
    const MultaAtraso m = CalculaMulta(prazo, entrega, c.totalCentavos);
    const auto aaaammdd = [](const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); };

    NotificacaoRecibo n;
    n.modelo = QStringLiteral("1");
    n.mesesAtraso = m.meses;
    n.valorMulta = m.devida;
    n.indicador = m.minima ? QStringLiteral("0") : QStringLiteral("1");
    n.vencimentoDarf = aaaammdd(entrega.addDays(DiasPagamentoMulta));
    n.valorDarf = m.devida;
    n.periodoDarf = aaaammdd(entrega);
    n.prazoFinal = aaaammdd(prazo);
    n.matricula = QStringLiteral("00000001");
    n.local = QStringLiteral("CENTRO DE RECEPÇÃO SIMULADO");
    n.nomeAuditor = QStringLiteral("AUDITOR-FISCAL DO SERVIDOR DE DEMONSTRAÇÃO");
    n.cargo = QStringLiteral("AUDITOR-FISCAL DA ZENTARIA DO BRASIL");
    n.orgaoDeclarante = QStringLiteral("0000000");
    n.municipioDeclarante = QStringLiteral("0000");
    recibo.notificacao = n;
    recibo.multa = ControleMulta{m.percentual, m.calculada};
    recibo.mensagem = QStringLiteral("Entrega fora do prazo: emitida a notificação de lançamento da multa.");
}

// For "dir/a.b.DEC" the receipt is "dir/a.b.rec": completeBaseName removes only the last suffix.
QString ArquivoReciboAoLado(const QString& arquivoDec)
{
    const QFileInfo dec(arquivoDec);
    return dec.dir().filePath(dec.completeBaseName() + QStringLiteral(".rec"));
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
// therefore leaves no partial receipt behind.
bool GravaRecibo(const QString& arquivoDec, const QByteArray& bytes)
{
    QSaveFile rec(ArquivoReciboAoLado(arquivoDec));
    return rec.open(QIODevice::WriteOnly) && rec.write(bytes) == bytes.size() && rec.commit();
}

} // namespace

ReceptorSimulado::ReceptorSimulado(const QString& pasta)
    : m_pasta(pasta)
{
}

// A value in the clock file fixes the moment of reception; otherwise the current time is used.
QDateTime ReceptorSimulado::agora() const
{
    // The digits of the clock, as the receipt carries them: no time zone.
    const QStringList fixo =
        LeValorIni(QDir(m_pasta).filePath(Relogio), QStringLiteral("PORDO21"), QStringLiteral("DataHora")).split(' ');
    // A value that is missing, has no single space, or does not parse under the two formats gives
    // an invalid moment, and the real clock is used instead.
    const QDateTime lido = fixo.size() == 2 ? MomentoRecepcao(QDate::fromString(fixo[0], FormatoDataRelogio),
                                                               QTime::fromString(fixo[1], FormatoHoraRelogio))
                                            : QDateTime();
    if (lido.isValid())
        return lido;
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime hora = agora.time();
    // Rebuilding the time from hour, minute and second drops the milliseconds.
    return MomentoRecepcao(agora.date(), QTime(hora.hour(), hora.minute(), hora.second()));
}

RespostaReceptor ReceptorSimulado::recebe(const QString& arquivo, int modo)
{
    using namespace ResultadoReceptor;
    // The order of the checks decides which refusal the caller sees. Mode and certificate come
    // first, then whether the file can be read, then its soundness, then the register, and any
    // file write comes last.
    if (modo < 0 || modo > 2)
        return {ModoInvalido, QStringLiteral("Modo de transmissão %1 desconhecido.").arg(modo)};
    if (modo == 2 && !m_certificado)
        return {SemCertificado, QStringLiteral("Nenhum certificado digital foi escolhido neste lote. Transmita a "
                                               "primeira declaração escolhendo o certificado.")};
    const ExameDeclaracao exame = ExaminaDeclaracao(arquivo);
    if (exame.erroLeitura)
        return {ArquivoIlegivel, QStringLiteral("O arquivo %1 não pôde ser lido.").arg(arquivo)};
    const QString defeito = exame.valida ? ConfereControles(exame) : exame.motivo;
    if (!defeito.isEmpty())
        return {ArquivoInvalido, QStringLiteral("Declaração recusada: %1.").arg(defeito)};

    Cabecalho c = LeCabecalho(exame);
    // Mode 1 takes the header's CNPJ as the certificate. Later mode 2 calls on the same receiver
    // reuse it.
    if (modo == 1)
        m_certificado = c.entrega.cnpj;
    const QString arquivoRegistro = QDir(m_pasta).filePath(Registro);
    const QList<Entrega> entregues = LeRegistro(arquivoRegistro);
    const auto mesmoPeriodo = [&](const Entrega& e) { return e.chave() == c.entrega.chave(); };
    const auto anterior = std::find_if(entregues.cbegin(), entregues.cend(), mesmoPeriodo);
    // Any earlier entry with the same key blocks a new original. The answer quotes that entry's
    // receipt, and the code 1901 lets the caller ask whether to send an amendment.
    if (!c.retificadora && anterior != entregues.cend())
        return {OriginalJaEntregue,
                QStringLiteral("A ORX já recebeu uma declaração original deste CNPJ para este mês e situação "
                               "(recibo %1). Deseja entregar uma declaração retificadora?")
                    .arg(MascaraRecibo(NumeroReciboCompleto(anterior->numero)))};
    // An amendment must name, through the header's ten digits, the receipt number of an earlier
    // entry with the same key.
    if (c.retificadora
        && std::none_of(entregues.cbegin(), entregues.cend(),
                        [&](const Entrega& e) { return mesmoPeriodo(e) && e.numero == c.retificada; }))
        return {RetificadaDesconhecida, QStringLiteral("O número do recibo da declaração retificada não corresponde "
                                                       "a uma declaração entregue deste CNPJ para este mês.")};

    DadosRecibo recibo;
    recibo.versao = QStringLiteral("0000000360");
    recibo.recepcao = agora();
    recibo.numero = NumeroRecibo(c.entrega.cnpj, c.valorControle, recibo.recepcao);
    recibo.tipo = QStringLiteral("1");
    if (modo != 0)
        recibo.cnpjCertificado = *m_certificado;
    recibo.controles << c.entrega.cnpj + c.entrega.mesAno + c.valorControle
            + QString::fromLatin1(exame.header.mid(184, 14)) + QStringLiteral("  ");
    const QDate prazo = PrazoEntrega(c.entrega.mesAno);
    // The deadline day itself is still on time; a delivery from the next day on gets the
    // notification.
    const bool atrasada = recibo.recepcao.date() > prazo;
    if (atrasada)
        Notifica(recibo, c, prazo);
    QString erro;
    const std::optional<QByteArray> bytes = MontaArquivoRecibo(recibo, &erro);
    if (!bytes)
        return {FalhaGravacao, QStringLiteral("O recibo não pôde ser montado: %1.").arg(erro)};
    // The register keeps the number of the receipt just built, so a later amendment can name it.
    c.entrega.numero = recibo.numero;
    const QString falha = QStringLiteral("O recibo de entrega não pôde ser gravado ao lado da declaração.");
    // The receipt is written before the register line. If the register cannot be appended, the
    // receipt is removed, so no receipt is left without its register entry.
    if (!GravaRecibo(arquivo, *bytes))
        return {FalhaGravacao, falha};
    if (!Registra(arquivoRegistro, c.entrega)) {
        QFile::remove(ArquivoReciboAoLado(arquivo));
        return {FalhaGravacao, falha};
    }

    const QString numero = MascaraRecibo(NumeroReciboCompleto(recibo.numero));
    if (atrasada)
        return {RecebidaComAtraso, QStringLiteral("Declaração recebida fora do prazo (%1). Recibo número %2. Foi "
                                                  "emitida notificação de lançamento da multa por atraso: imprima o "
                                                  "recibo.")
                                       .arg(prazo.toString(QStringLiteral("dd/MM/yyyy")), numero)};
    return {Recebida, QStringLiteral("Declaração recebida com sucesso. Recibo número %1.").arg(numero)};
}
