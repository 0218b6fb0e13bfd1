/*
 * Answers every AmbienteSistema query from public fields that a test sets beforehand. By default
 * it reports Brazilian regional settings, every font present, a screen 1280 pixels wide and no
 * other running copy. reservaCopiaUnica records the folder it was given, so a test can check which
 * folder start-up locked. Event processing and the wait cursor are no-ops.
 */
#pragma once
// A scripted environment for the start-up checks.
#include "AmbienteSistema.h"

#include <QSet>

inline ConfiguracaoRegional ConfiguracaoBrasileira()
{
    return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("3"), QStringLiteral("2"),
            QStringLiteral(","), QStringLiteral("."), QStringLiteral("3"), QStringLiteral("2"),
            QStringLiteral("/"), QStringLiteral("dd/MM/yyyy")};
}

class AmbienteTeste : public AmbienteSistema {
public:
    ConfiguracaoRegional regional = ConfiguracaoBrasileira();
    // A font family in this set is reported missing; every other family counts as present.
    QSet<QString> fontesAusentes;
    int largura = 1280;
    bool outraCopia = false;
    QString donoOutraCopia;
    QString pastaTravada; // the folder whose lock start-up took

    ConfiguracaoRegional configuracaoRegional() const override { return regional; }
    bool fontePresente(const QString& familia) const override { return !fontesAusentes.contains(familia); }
    int larguraTela() const override { return largura; }
    bool reservaCopiaUnica(const QString& pasta) override
    {
        pastaTravada = pasta;
        // The reservation fails exactly when outraCopia is set, and the folder is recorded either
        // way.
        return !outraCopia;
    }
    QString donoCopiaUnica() const override { return donoOutraCopia; }
    void processaEventos() override {}
    void ponteiroEspera(bool) override {}
};
