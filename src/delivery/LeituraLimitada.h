#pragma once
// Files that come from outside the program (delivery files, receipts,
// backup copies found in folders the user points at) are read within
// bounds: a stray disk image or a corrupt copy under a matching name must
// cost neither its size in memory nor the program. The limits and why they
// are safe are in docs/limits.md.
#include <QByteArray>
#include <QIODevice>

namespace LeituraLimitada {
// A delivery file holds at most 99,999 records of at most 615 characters;
// a backup copy holds the same rows. Far above both.
constexpr qint64 TamanhoMaximoArquivo = qint64(256) << 20;
// A receipt is a handful of lines.
constexpr qint64 TamanhoMaximoRecibo = qint64(1) << 20;
// Far above the longest record of any of these files.
constexpr qint64 TamanhoMaximoLinha = qint64(64) << 10;
} // namespace LeituraLimitada

// Reads a device line by line, never more than the bound for one line.
class LeitorLinhas {
public:
    explicit LeitorLinhas(QIODevice& dispositivo, qint64 maximoLinha = LeituraLimitada::TamanhoMaximoLinha);

    // The next line without its CR LF (a bare LF stays: these files end
    // their lines with CR LF, and the line's checksum then fails). False at the end, on a read
    // error and on a line longer than the bound (linhaLonga()).
    bool proxima(QByteArray& linha);
    bool linhaLonga() const { return m_linhaLonga; }

private:
    QIODevice& m_dispositivo;
    qint64 m_maximoLinha;
    QByteArray m_buffer;
    bool m_linhaLonga = false;
};
