#pragma once
// Names, places, sizes and disk-error texts of the backup files.
#include <QSqlDatabase>
#include <QString>

class Mensageiro;

namespace Copia {

// The names the selection windows list, compared without regard to case.
inline const QString PadraoGravacao = QStringLiteral("??????????????" "-TAVOM36-" "??????" "-?????*.dbk");
inline const QString PadraoRestauracao = QStringLiteral("??????????????" "-TAVOM3?-" "??????" "-?????*.dbk");

// True for 14 digits: only checked digits ever become a folder or file name.
bool CNPJValido(const QString& cnpj);

// "<CNPJ>-TAVOM36-<AAAAMM>-ORIGI|RETIF[-<situation>].DBK"; empty when the
// CNPJ or month are not digits of their size.
QString NomeArquivoCopia(const QSqlDatabase& banco, const QString& cnpj, const QString& mofg, bool retificadora,
                         const QString& situacao);
// The chosen folder, the first 8 CNPJ digits and "/".
QString PastaEmpresa(const QString& pasta, const QString& cnpj);
// True for a folder named by 8 digits, where the company's backups are.
bool NomePastaEmpresa(const QString& nome);

// "1,5 KByte(s)" in the regional number form.
QString TamanhoPorExtenso(qint64 bytes);

// The text of a run-time disk error; 1000 is a damaged file.
QString MensagemErroDisco(Mensageiro& mensagens, int erro, const QString& caminho);

} // namespace Copia
