#pragma once
// The column layout of the backup file: the fourteen tables in file order,
// each column's kind and width read from the database's own schema, and the
// layouts of the older program versions.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace Copia {

enum class Tipo { Booleano, Inteiro, Longo, Moeda, Texto };

struct Coluna {
    QString nome;
    Tipo tipo = Tipo::Texto;
    int largura = 0;
    bool chave = false; // the engine's growing key of the row
};

struct Tabela {
    int numero = 0;
    QString nome;
    QVector<Coluna> colunas;
    // The table number plus every column.
    int largura() const;
    int indice(const QString& coluna) const; // -1 when absent (case-insensitive)
};

// Tables 1 to 14 at indices 0 to 13.
using Esquema = QVector<Tabela>;

// From PRAGMA table_info: VARCHAR(n) n, TEXT/MEMO 300, BOOLEAN 1, INTEGER 2,
// LONG and the growing keys 10, CURRENCY 18.
std::optional<Esquema> LeEsquema(const QSqlDatabase& banco, QSqlError* erro = nullptr);
std::optional<Coluna> ColunaDoTipo(const QString& nome, const QString& tipo, bool chavePrimaria);

inline const QString VersaoAtual = QStringLiteral("TAVOM3.6360");
const QStringList& VersoesAceitas();
// 3.1 to 3.4: In_Tipo_processo of instalments becomes "0" and the SCP mark of
// group-10 debts comes from the revenue-code table.
bool VersaoConvertida(const QString& versao);
// The layout a file of that version was written with: the current one less
// the DECLARACAO Booleans it did not have, and its instalment process width.
// An unknown version reads with the current layout.
Esquema EsquemaDaVersao(const Esquema& atual, const QString& versao);

} // namespace Copia
