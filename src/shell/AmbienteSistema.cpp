#include "AmbienteSistema.h"
#include "TravaPasta.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>

namespace {

constexpr int DigitosInteirosAmostra = 7; // 1234567
constexpr double Amostra = 1234567.0;

// Group sizes read from the decimal point leftwards, the leftmost (partial)
// group left out and repeats of the last size dropped, as "3" or "3;2".
QString descreveGrupos(const QVector<int>& grupos)
{
    if (grupos.size() < 2)
        return QStringLiteral("0");
    QStringList tamanhos;
    for (int i = grupos.size() - 1; i >= 1; --i) {
        const QString t = QString::number(grupos[i]);
        if (tamanhos.isEmpty() || tamanhos.last() != t)
            tamanhos << t;
    }
    return tamanhos.join(';');
}

// The family that font matching gives for a name, and whether the font
// database knows that family.
QString familiaResolvida(const QString& nome)
{
    return QFontInfo(QFont(nome)).family();
}

} // namespace

FormatoNumero DescreveFormatoNumero(const QString& formatado)
{
    FormatoNumero f;
    const qsizetype inicio = formatado.indexOf(QRegularExpression(QStringLiteral("\\d")));
    const qsizetype fim = formatado.lastIndexOf(QRegularExpression(QStringLiteral("\\d")));
    if (inicio < 0)
        return f;
    QVector<int> grupos{0};
    int inteiros = 0;
    int fracao = 0;
    bool naFracao = false;
    QString separador;
    for (qsizetype i = inicio; i <= fim; ++i) {
        const QChar c = formatado.at(i);
        if (!c.isDigit()) {
            separador += c;
            continue;
        }
        if (!separador.isEmpty()) {
            if (inteiros == DigitosInteirosAmostra && !naFracao) {
                f.decimal = separador;
                naFracao = true;
            } else if (!naFracao) {
                f.milhar = separador;
                grupos.append(0);
            }
            separador.clear();
        }
        if (naFracao) {
            ++fracao;
        } else {
            ++inteiros;
            ++grupos.last();
        }
    }
    f.agrupamento = descreveGrupos(grupos);
    f.digitos = QString::number(fracao);
    return f;
}

AmbienteQt::AmbienteQt()
    : AmbienteQt(QLocale::system())
{
}

AmbienteQt::AmbienteQt(const QLocale& local)
    : m_local(std::make_unique<QLocale>(local))
{
}

AmbienteQt::~AmbienteQt()
{
    if (m_esperando)
        QGuiApplication::restoreOverrideCursor();
}

ConfiguracaoRegional AmbienteQt::configuracaoRegional() const
{
    // The platform keeps no separate count of decimal digits for plain
    // numbers; the count of the currency stands for both.
    const FormatoNumero moeda = DescreveFormatoNumero(m_local->toCurrencyString(Amostra));
    const FormatoNumero numero = DescreveFormatoNumero(m_local->toString(Amostra, 'f', 1));
    ConfiguracaoRegional c;
    c.DecimalMoeda = moeda.decimal;
    c.MilharMoeda = moeda.milhar;
    c.AgrupamentoMoeda = moeda.agrupamento;
    c.DigitosMoeda = moeda.digitos;
    c.Decimal = m_local->decimalPoint();
    c.Milhar = m_local->groupSeparator();
    c.Agrupamento = numero.agrupamento;
    c.DigitosDecimais = moeda.digitos;
    c.FormatoDataCurta = m_local->dateFormat(QLocale::ShortFormat);
    const qsizetype sep = c.FormatoDataCurta.indexOf(QRegularExpression(QStringLiteral("[^dMy]")));
    c.SeparadorData = sep < 0 ? QString() : c.FormatoDataCurta.mid(sep, 1);
    return c;
}

bool AmbienteQt::fontePresente(const QString& familia) const
{
    const QStringList familias = QFontDatabase::families();
    if (familias.contains(familia))
        return true;
    // A substitute counts (fontconfig maps "Arial" to a metric-compatible
    // family), the default a name without substitute falls to does not.
    const QString resolvida = familiaResolvida(familia);
    const QString padrao = familiaResolvida(QStringLiteral("TAVO fonte inexistente"));
    if (familias.contains(resolvida, Qt::CaseInsensitive) && resolvida != padrao)
        return true;
    // "MS Sans Serif" is the dialog face of another system; no free package
    // replaces it, and any installed sans-serif face serves its purpose here.
    if (familia == QLatin1String("MS Sans Serif")) {
        QFont sem(QStringLiteral("sans-serif"));
        sem.setStyleHint(QFont::SansSerif);
        return familias.contains(QFontInfo(sem).family(), Qt::CaseInsensitive);
    }
    return false;
}

int AmbienteQt::larguraTela() const
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->geometry().width() : 0;
}

bool AmbienteQt::reservaCopiaUnica(const QString& pasta)
{
    m_trava = std::make_unique<TravaPasta>();
    return m_trava->reserva(pasta, QCoreApplication::applicationName());
}

QString AmbienteQt::donoCopiaUnica() const
{
    return m_trava ? DescreveDono(m_trava->dono()) : QString();
}

void AmbienteQt::processaEventos()
{
    QCoreApplication::processEvents();
}

void AmbienteQt::ponteiroEspera(bool espera)
{
    if (espera == m_esperando)
        return;
    m_esperando = espera;
    if (espera)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
