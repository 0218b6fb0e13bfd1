#include "ArquivoRecibo.h"

#include "Cp1252.h"
#include "Hash10.h"
#include "Validacao.h"

#include <QList>

namespace {

const QString AberturaLinha1 = QStringLiteral("RECTAV");
const QString FormatoRecepcao = QStringLiteral("ddMMyyyyHHmmss");
constexpr int TamanhoHash = 10;
constexpr int TamanhoLinha1 = 26;
constexpr int TamanhoLinha2 = 131;
constexpr int TamanhoTC = 58;
constexpr int TamanhoNC = 512;
constexpr int TamanhoVC = 28;
// 46 characters: a 58-character TC line minus its two-character tag and the check value.
constexpr int TamanhoControle = TamanhoTC - TamanhoHash - 2;

const QString Erro990095 = QStringLiteral("990095");
const QString Erro990020 = QStringLiteral("990020");

bool SoDigitos(const QString& texto)
{
    return Validacao::TipoConteudo(texto) == 1;
}

// One line's body built field by field; a value that does not fit is refused, never cut.
class Corpo {
public:
    explicit Corpo(const QString& abertura) : m_texto(abertura) {}

    void texto(const char* nome, const QString& valor, int largura)
    {
        // A wider value records the error, yet the line is still built untrimmed;
        // MontaArquivoRecibo then refuses any body whose erro is set.
        if (valor.size() > largura)
            falha(nome, QStringLiteral("mais de %1 caracteres").arg(largura));
        m_texto += valor.leftJustified(largura, QLatin1Char(' '));
    }
    // Exactly largura digits; blanks when opcional and empty.
    void digitos(const char* nome, const QString& valor, int largura, bool opcional = false)
    {
        if (opcional && valor.isEmpty())
            m_texto += QString(largura, QLatin1Char(' '));
        else if (valor.size() != largura || !SoDigitos(valor))
            falha(nome, QStringLiteral("não tem %1 dígitos").arg(largura));
        else
            m_texto += valor;
    }
    void numero(const char* nome, qint64 valor, int largura)
    {
        // Pads with zeros on the left without cutting: 7 at width 2 gives "07", while 123 stays
        // "123" and fails the width check. A negative value fails too, through its '-'.
        digitos(nome, QString::number(valor).rightJustified(largura, QLatin1Char('0')), largura);
    }
    void brancos(int largura) { m_texto += QString(largura, QLatin1Char(' ')); }

    const QString& resultado() const { return m_texto; }
    const QString& erro() const { return m_erro; }

private:
    void falha(const char* nome, const QString& motivo)
    {
        // Only the first failure is kept, named after its field.
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("%1 %2").arg(QLatin1String(nome), motivo);
    }

    QString m_texto;
    QString m_erro;
};

Corpo Linha1(const DadosRecibo& d)
{
    Corpo c(AberturaLinha1);
    c.digitos("versão", d.versao, 10);
    return c;
}

Corpo Linha2(const DadosRecibo& d)
{
    Corpo c(QString{});
    // The body comes to 121 characters, or 131 with the check value, which is the length
    // LeArquivoRecibo demands. These widths fix the positions read back there, such as reception
    // at 17-30 and number at 60-69.
    c.brancos(16);
    // An invalid reception time becomes an empty, non-optional value, so it fails as not having 14
    // digits.
    c.digitos("data e hora da recepção", d.recepcao.isValid() ? d.recepcao.toString(FormatoRecepcao) : QString(), 14);
    c.brancos(29);
    c.digitos("número do recibo", d.numero, 10);
    c.brancos(2);
    c.texto("tipo de recepção", d.tipo, 1);
    c.texto("agente", d.agente, 2);
    c.texto("lote", d.lote, 3);
    c.digitos("CNPJ do certificado", d.cnpjCertificado, 14, true);
    c.brancos(30);
    return c;
}

Corpo LinhaNC(const NotificacaoRecibo& n)
{
    Corpo c(QStringLiteral("NC"));
    c.texto("modelo", n.modelo, 1);
    c.numero("meses de atraso", n.mesesAtraso, 2);
    c.numero("valor da multa", n.valorMulta.centavos(), 14);
    c.texto("indicador", n.indicador, 1);
    c.digitos("vencimento do DARF", n.vencimentoDarf, 8);
    c.numero("valor do DARF", n.valorDarf.centavos(), 14);
    c.digitos("período do DARF", n.periodoDarf, 8);
    c.digitos("prazo final", n.prazoFinal, 8);
    c.texto("matrícula", n.matricula, 8);
    c.texto("local", n.local, 50);
    c.texto("nome do auditor", n.nomeAuditor, 60);
    c.texto("cargo", n.cargo, 50);
    c.brancos(8);
    c.texto("órgão do declarante", n.orgaoDeclarante, 7);
    c.texto("município do declarante", n.municipioDeclarante, 4);
    c.brancos(7);
    c.digitos("CNPJ do ente", n.cnpjEnte, 14, true);
    c.texto("nome do ente", n.nomeEnte, 60);
    c.texto("órgão do ente", n.orgaoEnte, 7);
    c.texto("município do ente", n.municipioEnte, 4);
    // Pads the body to 502 characters so the line, check value included, reaches the 512 the
    // reader requires; the last field ends at position 337.
    c.brancos(TamanhoNC - TamanhoHash - c.resultado().size());
    return c;
}

Corpo LinhaVC(const ControleMulta& m)
{
    Corpo c(QStringLiteral("VC"));
    c.numero("percentual", m.percentual, 2);
    c.numero("valor", m.valor.centavos(), 14);
    return c;
}

// One line as read: its text (code page 1252) and its bytes, which the checksum covers.
struct LinhaLida {
    QString texto;
    QByteArray bytes;
};

QList<LinhaLida> Linhas(const QByteArray& arquivo)
{
    // A final newline leaves an empty last part, which is dropped, so an empty file gives no
    // lines. CR is stripped from each line, so LF-only files read too.
    QList<QByteArray> partes = arquivo.split('\n');
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    QList<LinhaLida> linhas;
    for (QByteArray& p : partes) {
        if (p.endsWith('\r'))
            p.chop(1);
        linhas.append({Cp1252::Decodifica(p), p});
    }
    return linhas;
}

// A ".rec" reader walking the chain line by line.
class Leitor {
public:
    bool confere(const LinhaLida& l)
    {
        if (l.bytes.size() < TamanhoHash)
            return false;
        // The check value covers every byte before the last ten. A line shorter than ten bytes,
        // such as a blank one, fails outright.
        return CalcHash10Recibo(l.bytes.chopped(TamanhoHash), m_hash, m_hashTexto) == l.texto.right(TamanhoHash);
    }

private:
    quint32 m_hash = 0;
    QString m_hashTexto;
};

std::optional<Moeda> Centavos(const QString& texto)
{
    if (!SoDigitos(texto))
        return std::nullopt;
    // Digits only, read as cents: "00000000012345" gives 12345 cents.
    return Moeda::deCentavos(texto.toLongLong());
}

// Positions are 1-based as in the layout.
QString Campo(const QString& linha, int inicio, int fim)
{
    // For example, Campo(l, 6, 19) takes the 14 characters from index 5; a short line yields
    // fewer.
    return linha.mid(inicio - 1, fim - inicio + 1);
}

QString Aparado(const QString& linha, int inicio, int fim)
{
    return Campo(linha, inicio, fim).trimmed();
}

std::optional<NotificacaoRecibo> LeNC(const QString& l)
{
    const std::optional<Moeda> multa = Centavos(Campo(l, 6, 19));
    const std::optional<Moeda> darf = Centavos(Campo(l, 29, 42));
    const QString meses = Campo(l, 4, 5);
    if (!multa || !darf || !SoDigitos(meses))
        return std::nullopt;
    NotificacaoRecibo n;
    n.modelo = Campo(l, 3, 3);
    n.mesesAtraso = meses.toInt();
    n.valorMulta = *multa;
    n.indicador = Campo(l, 20, 20);
    n.vencimentoDarf = Campo(l, 21, 28);
    n.valorDarf = *darf;
    n.periodoDarf = Campo(l, 43, 50);
    n.prazoFinal = Campo(l, 51, 58);
    n.matricula = Aparado(l, 59, 66);
    n.local = Aparado(l, 67, 116);
    n.nomeAuditor = Aparado(l, 117, 176);
    n.cargo = Aparado(l, 177, 226);
    n.orgaoDeclarante = Aparado(l, 235, 241);
    n.municipioDeclarante = Aparado(l, 242, 245);
    n.cnpjEnte = Aparado(l, 253, 266);
    n.nomeEnte = Aparado(l, 267, 326);
    n.orgaoEnte = Aparado(l, 327, 333);
    n.municipioEnte = Aparado(l, 334, 337);
    return n;
}

std::optional<ControleMulta> LeVC(const QString& l)
{
    const QString percentual = Campo(l, 3, 4);
    const std::optional<Moeda> valor = Centavos(Campo(l, 5, 18));
    if (!valor || !SoDigitos(percentual))
        return std::nullopt;
    return ControleMulta{percentual.toInt(), *valor};
}

// The lines after line 2, each by its tag; false when one is not a sound receipt line.
bool LeDemais(const QList<LinhaLida>& linhas, Leitor& leitor, DadosRecibo& d)
{
    bool temMensagem = false;
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        const LinhaLida& l = linhas[i];
        const QString tag = l.texto.left(2);
        const qsizetype tamanho = l.texto.size();
        // Each line's check value is verified before its tag, keeping the chain in order. A TC
        // line must be exactly 58 long, NC 512 and VC 28, while MC may be any length from 12. A
        // second MC, NC or VC, an unknown tag or a wrong length rejects the file; the tags
        // themselves may come in any order.
        if (!leitor.confere(l))
            return false;
        if (tag == QLatin1String("TC") && tamanho == TamanhoTC) {
            d.controles << l.texto.mid(2, TamanhoControle).trimmed();
        } else if (tag == QLatin1String("MC") && tamanho >= 2 + TamanhoHash && !temMensagem) {
            d.mensagem = l.texto.mid(2, tamanho - 2 - TamanhoHash);
            temMensagem = true;
        } else if (tag == QLatin1String("NC") && tamanho == TamanhoNC && !d.notificacao) {
            d.notificacao = LeNC(l.texto);
            if (!d.notificacao)
                return false;
        } else if (tag == QLatin1String("VC") && tamanho == TamanhoVC && !d.multa) {
            d.multa = LeVC(l.texto);
            if (!d.multa)
                return false;
        } else {
            return false;
        }
    }
    // A notification needs the percentage that goes with it.
    return d.notificacao.has_value() == d.multa.has_value();
}

} // namespace

std::optional<QByteArray> MontaArquivoRecibo(const DadosRecibo& dados, QString* erro)
{
    // Every body is assembled before any is encoded; the loop below then reports the first line
    // whose field failed.
    QList<Corpo> corpos{Linha1(dados), Linha2(dados)};
    for (const QString& controle : dados.controles) {
        Corpo c(QStringLiteral("TC"));
        c.texto("controle", controle, TamanhoControle);
        corpos << c;
    }
    // A CR or LF would split the message into extra lines on reading. Since its width is its own
    // length, the message is never refused as too long.
    if (dados.mensagem.contains(QLatin1Char('\r')) || dados.mensagem.contains(QLatin1Char('\n'))) {
        if (erro)
            *erro = QStringLiteral("a mensagem ocupa uma linha só");
        return std::nullopt;
    }
    if (!dados.mensagem.isEmpty()) {
        Corpo c(QStringLiteral("MC"));
        c.texto("mensagem", dados.mensagem, int(dados.mensagem.size()));
        corpos << c;
    }
    // Writing enforces the same pairing that LeDemais requires on reading.
    if (dados.notificacao.has_value() != dados.multa.has_value()) {
        if (erro)
            *erro = QStringLiteral("notificação e percentual da multa vão juntos");
        return std::nullopt;
    }
    if (dados.notificacao)
        corpos << LinhaNC(*dados.notificacao) << LinhaVC(*dados.multa);
    QByteArray arquivo;
    quint32 hash = 0;
    QString hashTexto;
    for (const Corpo& c : corpos) {
        const std::optional<QByteArray> bytes = Cp1252::Codifica(c.resultado());
        // Codifica fails on a character outside code page 1252; a field error takes precedence in
        // the message.
        if (!c.erro().isEmpty() || !bytes) {
            if (erro)
                *erro = c.erro().isEmpty() ? QStringLiteral("caractere sem código na página 1252") : c.erro();
            return std::nullopt;
        }
        // Lines are hashed with the shared state in the order written, which is the order the
        // reader checks them.
        arquivo += *bytes + CalcHash10Recibo(*bytes, hash, hashTexto).toLatin1() + "\r\n";
    }
    return arquivo;
}

LeituraRecibo LeArquivoRecibo(const QByteArray& bytes)
{
    LeituraRecibo r;
    const QList<LinhaLida> linhas = Linhas(bytes);
    Leitor leitor;
    // 990095 covers a missing first or second line, a wrong length, or a failed first check value;
    // later failures give 990020.
    if (linhas.isEmpty() || linhas[0].texto.size() != TamanhoLinha1 || !leitor.confere(linhas[0])) {
        r.mensagem = Erro990095;
        return r;
    }
    if (linhas.size() < 2 || linhas[1].texto.size() != TamanhoLinha2) {
        r.mensagem = Erro990095;
        return r;
    }
    DadosRecibo& d = r.dados;
    const QString& l1 = linhas[0].texto;
    const QString& l2 = linhas[1].texto;
    // Fields are sliced before the checks below, so dados is filled even when mensagem reports
    // 990020.
    d.versao = Campo(l1, 7, 16);
    d.recepcao = MomentoRecepcao(QDate::fromString(Campo(l2, 17, 24), QStringLiteral("ddMMyyyy")),
                                 QTime::fromString(Campo(l2, 25, 30), QStringLiteral("HHmmss")));
    d.numero = Campo(l2, 60, 69);
    d.tipo = Campo(l2, 72, 72);
    d.agente = Aparado(l2, 73, 74);
    d.lote = Aparado(l2, 75, 77);
    d.cnpjCertificado = Aparado(l2, 78, 91);
    if (!leitor.confere(linhas[1]) || !d.recepcao.isValid() || !SoDigitos(d.numero) || !LeDemais(linhas, leitor, d))
        r.mensagem = Erro990020;
    return r;
}

QDateTime MomentoRecepcao(const QDate& data, const QTime& hora)
{
    if (!data.isValid() || !hora.isValid())
        return {};
    // Both parts are taken as UTC; an invalid date or time gives an invalid QDateTime, which
    // callers treat as a failure.
    return QDateTime(data, hora, Qt::UTC);
}

QString NumeroRecibo(const QString& cnpj, const QString& valorControle, const QDateTime& recepcao)
{
    // Hash10 over "VA5", the CNPJ, the control value and the reception formatted as
    // ddMMyyyyHHmmss, all converted to Latin-1.
    return Hash10(QByteArrayLiteral("VA5") + cnpj.toLatin1() + valorControle.toLatin1()
                  + recepcao.toString(FormatoRecepcao).toLatin1());
}

int VA5(const QString& numeroRecibo, const QString& cnpj, const QString& valorControle, int dia, int mes, int ano,
        int hora, int minuto, int segundo)
{
    const QDateTime recepcao = MomentoRecepcao(QDate(ano, mes, dia), QTime(hora, minuto, segundo));
    if (!recepcao.isValid())
        return 0;
    // Returns -1 when the recomputed number equals numeroRecibo, and 0 on a mismatch or on an
    // impossible date such as day 31 of month 2.
    return NumeroRecibo(cnpj, valorControle, recepcao) == numeroRecibo ? -1 : 0;
}

QString NumeroReciboCompleto(const QString& numero)
{
    QString completo = numero;
    // Two check digits are appended; the second is computed over the number already extended by
    // the first.
    completo += Validacao::CalculaDVModulo11(completo, 11, 9);
    completo += Validacao::CalculaDVModulo11(completo, 12, 9);
    return completo;
}
