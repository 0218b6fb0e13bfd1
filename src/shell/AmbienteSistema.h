#pragma once
// The environment probes of start-up: regional settings, fonts, screen and
// the single running copy. Tests replace the whole probe.
#include <QString>
#include <memory>

class QLocale;
class TravaPasta;

// The regional values as texts, the way the checks compare them.
struct ConfiguracaoRegional {
    QString DecimalMoeda;
    QString MilharMoeda;
    QString AgrupamentoMoeda; // group sizes from the decimal point, e.g. "3" or "3;2"
    QString DigitosMoeda;
    QString Decimal;
    QString Milhar;
    QString Agrupamento;
    QString DigitosDecimais;
    QString SeparadorData;
    QString FormatoDataCurta;
};

class AmbienteSistema {
public:
    virtual ~AmbienteSistema() = default;
    virtual ConfiguracaoRegional configuracaoRegional() const = 0;
    virtual bool fontePresente(const QString& familia) const = 0;
    virtual int larguraTela() const = 0;
    // Holds the program folder's lock for the rest of the run; false when
    // another copy holds it.
    virtual bool reservaCopiaUnica(const QString& pasta) = 0;
    // After a refusal, who holds the folder in the words of the messages
    // ("ferramenta tavo, processo 123"); empty when unknown.
    virtual QString donoCopiaUnica() const = 0;
    virtual void processaEventos() = 0;
    virtual void ponteiroEspera(bool espera) = 0;
};

// The separators and digit counts of a formatted number whose integer part is
// 1234567 (the form QLocale gives to numbers and amounts).
struct FormatoNumero {
    QString milhar;
    QString agrupamento;
    QString decimal;
    QString digitos;
};
FormatoNumero DescreveFormatoNumero(const QString& formatado);

// The real probes. The regional values come from the given locale (the
// system's in the program).
class AmbienteQt : public AmbienteSistema {
public:
    AmbienteQt();
    explicit AmbienteQt(const QLocale& local);
    ~AmbienteQt() override;

    ConfiguracaoRegional configuracaoRegional() const override;
    bool fontePresente(const QString& familia) const override;
    int larguraTela() const override;
    bool reservaCopiaUnica(const QString& pasta) override;
    QString donoCopiaUnica() const override;
    void processaEventos() override;
    void ponteiroEspera(bool espera) override;

private:
    std::unique_ptr<QLocale> m_local;
    std::unique_ptr<TravaPasta> m_trava;
    bool m_esperando = false;
};
