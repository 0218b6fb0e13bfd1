#pragma once
// The receipt file (".rec") the transmission program leaves beside a
// delivery file, defined once: the stand-in transmission library writes it
// with MontaArquivoRecibo and the receipt printout reads it with
// LeArquivoRecibo. Code page 1252, lines ended by CR LF, each line ended by
// its CalcHash10Recibo, the running value chaining from 0. Layout in
// docs/receipt.md.
#include "Moeda.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The late-delivery notification of the "NC" line; each field at its place.
struct NotificacaoRecibo {
    QString modelo;              // 3: "1", "2" or "3"
    int mesesAtraso = 0;         // 4–5
    Moeda valorMulta;            // 6–19, cents
    QString indicador;           // 20: "1" prints the percentage lines; the fine line's ending, docs/receipt.md
    QString vencimentoDarf;      // 21–28, AAAAMMDD
    Moeda valorDarf;             // 29–42
    QString periodoDarf;         // 43–50, AAAAMMDD
    QString prazoFinal;          // 51–58, AAAAMMDD
    QString matricula;           // 59–66
    QString local;               // 67–116
    QString nomeAuditor;         // 117–176
    QString cargo;               // 177–226
    QString orgaoDeclarante;     // 235–241
    QString municipioDeclarante; // 242–245
    QString cnpjEnte;            // 253–266, blank when none
    QString nomeEnte;            // 267–326
    QString orgaoEnte;           // 327–333
    QString municipioEnte;       // 334–337

    bool operator==(const NotificacaoRecibo&) const = default;
};

// The "VC" line: the percentage applied to the fine and an amount kept unprinted.
struct ControleMulta {
    int percentual = 0; // 3–4
    Moeda valor;        // 5–18, cents

    bool operator==(const ControleMulta&) const = default;
};

struct DadosRecibo {
    QString versao;          // line 1, 7–16: ten digits, printed as "Versão"
    QDateTime recepcao;      // line 2, 17–30: DDMMAAAA HHMMSS, as MomentoRecepcao holds it
    QString numero;          // line 2, 60–69: the ten digits of the receipt number
    QString tipo;            // line 2, 72: reception kind, "1" Internet
    QString agente;          // line 2, 73–74
    QString lote;            // line 2, 75–77
    QString cnpjCertificado; // line 2, 78–91: blank when not signed with a certificate
    QStringList controles;   // "TC" lines: 46 characters each after "TC"
    QString mensagem;        // "MC" text, empty when none
    std::optional<NotificacaoRecibo> notificacao; // "NC", when late
    std::optional<ControleMulta> multa;           // "VC", when late

    bool operator==(const DadosRecibo&) const = default;
};

// The file's bytes: line 1, line 2, the "TC" lines, "MC", "NC" and "VC". A
// value that does not fit its place, or has no byte in the code page, gives
// nullopt and the reason in erro.
std::optional<QByteArray> MontaArquivoRecibo(const DadosRecibo& dados, QString* erro);

struct LeituraRecibo {
    DadosRecibo dados;
    QString mensagem; // 990095 (line 1, or line 2's length) or 990020; empty when read
    bool ok() const { return mensagem.isEmpty(); }
};

// Reads the file back; lines after line 2 come in any order, each by its tag.
LeituraRecibo LeArquivoRecibo(const QByteArray& bytes);

// The moment of reception as the receipt writes it: the digits of the
// authority's clock, held as UTC so that no local time zone (and no
// daylight-saving gap of the machine's) ever moves or refuses them.
// Invalid when the date or the time is.
QDateTime MomentoRecepcao(const QDate& data, const QTime& hora);

// The ten digits the authority gives a declaration received at that moment;
// VA5 recomputes them.
QString NumeroRecibo(const QString& cnpj, const QString& valorControle, const QDateTime& recepcao);

// −1 when the receipt number belongs to that declaration (CNPJ and
// ValorControle) and that moment of reception; 0 otherwise.
int VA5(const QString& numeroRecibo, const QString& cnpj, const QString& valorControle, int dia, int mes, int ano,
        int hora, int minuto, int segundo);

// The twelve digits printed on the receipt and asked by an amending
// declaration: the ten digits and their two modulo-11 check digits.
QString NumeroReciboCompleto(const QString& numero);
