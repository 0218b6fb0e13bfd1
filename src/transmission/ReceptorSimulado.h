#pragma once
// The authority as the stand-in transmission library simulates it: it checks
// a delivery file, keeps the register of what it received and leaves the
// receipt (".rec") beside the file. Its rules are its own (docs/transmission.md).
#include <QDateTime>
#include <QString>
#include <optional>

struct RespostaReceptor {
    qint32 resultado = 0;
    QString mensagem;
};

// Results besides 0 (received) and 2 (received late, with a fine notification).
namespace ResultadoReceptor {
constexpr qint32 Recebida = 0;
constexpr qint32 RecebidaComAtraso = 2;
constexpr qint32 ArquivoInvalido = 10;
constexpr qint32 ArquivoIlegivel = 11;
constexpr qint32 SemCertificado = 12;
constexpr qint32 RetificadaDesconhecida = 13;
constexpr qint32 FalhaGravacao = 14;
constexpr qint32 ModoInvalido = 15;
constexpr qint32 OriginalJaEntregue = 1901;
}

class ReceptorSimulado {
public:
    // pasta holds the register "PORDO21.reg" and the optional clock
    // "PORDO21.ini" (section "PORDO21", key "DataHora", "dd/MM/yyyy HH:mm:ss").
    explicit ReceptorSimulado(const QString& pasta);

    RespostaReceptor recebe(const QString& arquivo, int modo);

private:
    QDateTime agora() const;

    QString m_pasta;
    // The certificate chosen by the last mode 1 call; mode 2 signs with it.
    std::optional<QString> m_certificado;
};
