/*
 * Builds the title strings of the debt, credit and quota sheets from the current debt and quota in
 * EstadoPrograma. The folder title pairs a group name with a folder name picked by NivelFicha. The
 * sheet title chains the sheet name, short group name, debt identification, revenue code and
 * period. At quota level it also adds the quota label. TituloEmDuasLinhas only measures a finished
 * title against LimiteUmaLinha.
 */
#include "TituloFicha.h"

#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "Navegacao.h"

namespace TituloFicha {

namespace {

QString nomeCurto(const EstadoPrograma& estado, const QString& grupo)
{
    // Non-numeric text gives 0, so any group outside 1 to 13 yields an empty name.
    const int n = grupo.toInt();
    return n >= 1 && n <= 13 ? estado.NomesGrupos[n] : QString();
}

QString nomePasta(int nivel)
{
    // Levels other than 2 and 3, including 1 and 0, fall to the plain debt folder.
    switch (nivel) {
    case 2:
        return QStringLiteral("Débitos/Créditos do Trimestre Anterior");
    case 3:
        return QStringLiteral("Quotas");
    default:
        return QStringLiteral("Débitos/Créditos");
    }
}

QString nomeGrupoTitulo(const EstadoPrograma& estado, const QString& grupo)
{
    // Groups 10 to 13 get full titles here; the short name from NomesGrupos is used only for the
    // rest.
    if (grupo == QLatin1String("10"))
        return QStringLiteral("Regime Especial de Tributação/Pagamento Unificado de Tributos");
    if (grupo == QLatin1String("11"))
        return QStringLiteral("CSLL/COFINS/PIS/PASEP Retidas na Fonte (Art. 30 da Lei n° 10.833/2003)");
    if (grupo == QLatin1String("12"))
        return QStringLiteral("IRPJ/CSLL/COFINS/PIS/PASEP Retidos na Fonte (Art. 34 da Lei n° 10.833/2003)");
    if (grupo == QLatin1String("13"))
        return QStringLiteral("Contribuições Previdenciárias");
    return nomeCurto(estado, grupo);
}

} // namespace

QString MontaTituloPasta(const EstadoPrograma& estado)
{
    return nomeGrupoTitulo(estado, estado.DebitoAtual.GrupoTributo) + QStringLiteral(" - ")
        + nomePasta(estado.tela.NivelFicha);
}

QString MontaTituloFicha(const EstadoPrograma& estado, const QString& nomeFicha)
{
    const RegistroDebito& debito = estado.DebitoAtual;
    // Hyphens are stripped before masking, so the mask gets the same bare code whether or not the
    // stored one has a hyphen.
    QString titulo = nomeFicha + QStringLiteral(" - ") + nomeCurto(estado, debito.GrupoTributo)
        + Navegacao::IdentificacaoDebito(debito) + QStringLiteral(" / ")
        + Formatacao::AplicaMascara(Formatacao::RetiraCaractere(debito.CoReceita, QStringLiteral("-")),
                                    QStringLiteral("@@@@-@@"))
        + QStringLiteral(" / ") + debito.NoPA;
    if (estado.tela.NivelFicha == 3)
        titulo += QStringLiteral(" / ") + Navegacao::RotuloQuota(estado.QuotaAtual.NuQuota);
    return titulo;
}

bool TituloEmDuasLinhas(const QString& titulo)
{
    // A title of exactly 90 characters still fits one line; 91 takes two.
    return titulo.size() > LimiteUmaLinha;
}

} // namespace TituloFicha
