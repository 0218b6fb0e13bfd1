#pragma once
// The rows of the list of written declarations, read from the headers of
// the sound delivery files under "Declaracoes Gravadas", with their order
// and their display.
#include <QList>
#include <QSqlDatabase>
#include <QString>

class Mensageiro;

enum class ModoListaGravadas { RecNet, Recibo };

// The ten columns of a row, in their order.
struct DeclaracaoGravada {
    QString cnpj;          // header 22–35
    QString mesAno;        // 115–120, AAAAMM
    QString nome;          // 40–99
    QString situacao;      // 113–114
    QString dataEvento;    // 148–155 turned to AAAAMMDD
    QString tipo;          // "Original" or "Retificadora" (position 21)
    QString arquivoTexto;  // full path of the ".dec"
    bool retificadora = false;
    QString versaoBanco;   // 108–110; kept, not used
    QString transmitida;   // "Sim" when a receipt lies beside the file, else "Não"
};

// A receipt beside the file: its name with "rec" in place of "dec", or the
// CNPJ root and ".rec"; extensions matched without regard to case.
bool ReciboExiste(const QString& arquivoDec);
// The path of that receipt; empty when there is none.
QString ReciboAoLado(const QString& arquivoDec);
// The same among the names of the file's folder, already listed.
QString ReciboEntre(const QString& arquivoDec, const QStringList& arquivos);

// The row of a file's header (a sound file's first record).
DeclaracaoGravada LinhaGravada(const QByteArray& header, const QString& arquivoDec);

// Walks the declaration folders of pastaGravadas: empty ones are removed and
// every file passing Testa_Decla gives a row, in the mode's order.
QList<DeclaracaoGravada> ListaDeclaracoesGravadas(const QString& pastaGravadas, ModoListaGravadas modo,
                                                  Mensageiro& mensagens);

// Not yet transmitted first for "RecNet", transmitted first for "Recibo";
// then CNPJ ascending, month descending, type descending.
void OrdenaGravadas(QList<DeclaracaoGravada>& linhas, ModoListaGravadas modo);

enum class ColunaOrdem { CNPJ, Nome };
// A click on the CNPJ or name heading: "Transmitida" ascending, that column
// ascending, month descending, type descending.
void OrdenaGravadasPor(QList<DeclaracaoGravada>& linhas, ColunaOrdem coluna);

namespace ExibeGravada {
QString Cnpj(const QString& cnpj);                            // 99.999.999/9999-99
QString MesAno(const QSqlDatabase& banco, const QString& aaaamm); // "2016 JUN"
QString Situacao(const QSqlDatabase& banco, const QString& codigo); // blank for a code ending in "0"
QString DataEvento(const QString& aaaammdd);                  // blank for no date
}

// The description TransmitirDeclaracao shows above the library's message.
QString DescricaoTransmissao(const DeclaracaoGravada& linha);
// Why a row not yet transmitted has no receipt to print.
QString AvisoSemRecibo(const QSqlDatabase& banco, const DeclaracaoGravada& linha);
