#pragma once
// Backup copies and their restore without asking: the backup routines of the
// windows, each question answered by an option and each message box turned
// into the item's line.
#include <QSqlDatabase>
#include <QString>

class DiscoCopia;
class Mensageiro;

struct ItemCopiaCli {
    bool feito = false;
    QString texto; // the item's outcome as its line says it after the item's name
};

// The declaration's backup in its company folder under pasta; an earlier
// backup of the same declaration is replaced only when substituir is set.
ItemCopiaCli CopiaParaPasta(const QSqlDatabase& banco, Mensageiro& mensagens, DiscoCopia& disco, qint64 idDeclaracao,
                            const QString& pasta, bool substituir);

// Restores one backup file; a declaration with the same identification is
// replaced only when substituir is set, and otherwise left as it is.
ItemCopiaCli RestauraDeArquivo(const QSqlDatabase& banco, Mensageiro& mensagens, DiscoCopia& disco,
                               const QString& arquivo, bool substituir);
