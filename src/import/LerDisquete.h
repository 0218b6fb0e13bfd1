#pragma once
// One import of a declaration file: the checks before reading, the record
// loop and the all-or-nothing end. Runs without a window; the import window
// and the command-line tool follow it through an observer.
#include <QSqlDatabase>
#include <QString>

class Mensageiro;

// The identification shown while the file is read, as the labels take it.
struct IdentificacaoImportada {
    QString nomeEmpresarial;
    QString cnpj;       // "@@.@@@.@@@/@@@@-@@"
    QString mes;        // the month written out, or as in the file
    QString tipo;       // "Original" / "Retificadora"
    QString situacao;   // CB_SITUACAO name
    QString dataEvento; // "@@/@@/@@@@", empty without an event

    bool operator==(const IdentificacaoImportada&) const = default;
};

// Follows a run; every call comes from the run's own thread. Repainting is
// the observer's business (a window repaints at most every 50 ms).
class ObservadorImportacao {
public:
    virtual ~ObservadorImportacao() = default;
    // Before each record: the estimated number of records (the file's
    // lines), the sequence number reached and the pending record type.
    virtual void registro(int qtdLinhas, int numeroSequencia, const QString& tipo)
    {
        (void)qtdLinhas, (void)numeroSequencia, (void)tipo;
    }
    // The declaration's identification once the header (and again once
    // R01) is accepted; an empty one clears the labels at the start.
    virtual void identificacao(const IdentificacaoImportada& dados) { (void)dados; }
};

struct ResultadoImportacao {
    bool concluida = false;     // the declaration was stored
    qint64 idDeclaracao = 0;    // the stored declaration, 0 unless concluida
    bool errosGravados = false; // ERRO holds the run's error rows
    bool erroGrave = false;     // a structural error was shown as a box
    // What the error list shows: R01's identification, not the header's,
    // which may name another declaration.
    IdentificacaoImportada identificacaoErros;
};

// Imports the file nomeArquivo of pasta. The name must name a regular file
// right in that folder (no "/", not "." or ".."). Boxes go through mensagens;
// ERRO and CHAVES_TXT hold the run's errors and keys afterwards.
ResultadoImportacao LerDisquete(const QSqlDatabase& banco, const QString& pasta, const QString& nomeArquivo,
                                Mensageiro& mensagens, ObservadorImportacao& observador);
