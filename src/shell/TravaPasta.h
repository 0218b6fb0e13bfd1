#pragma once
// The single running copy: an exclusive lock on TAVOMensal36.lock in the data
// folder, held on an open file for the life of the process. The kernel drops
// it when the holder ends in any way (crash, kill, power cut), so no stale
// lock can keep the next start out. The file names its holder, for the
// message of the copy that is refused.
#include <QString>

class TravaPasta {
public:
    TravaPasta() = default;
    ~TravaPasta();
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

    // Takes the folder's lock without waiting and writes this process as its
    // holder; false when another holds it (or the file cannot be opened).
    bool reserva(const QString& pasta, const QString& programa);
    // After a refusal, the holder as "<program> <pid>" when it wrote itself in.
    QString dono() const { return m_dono; }

private:
    int m_arquivo = -1;
    QString m_dono;
};

// The holder in the words of the messages: "ferramenta tavo, processo 123",
// "programa de janelas, processo 456"; empty when unknown.
QString DescreveDono(const QString& dono);
