#pragma once
// The frame every block of linked credits shares: its title with the
// total, its rows, and the page breaks before the title and each row.
#include "FolhaDebito.h"

#include <functional>
#include <optional>

struct LimiteLinhas {
    int h = 0; // lines the next part needs
    int L = 0; // the page's limit for it
};

struct Titulo {
    QString texto;
    QString total; // right-aligned on the title's line; none when empty
};

struct BlocoCredito {
    QString tabela;
    qint64 dono = 0;
    Titulo titulo;
    // After a page break between rows.
    Titulo tituloRepetido;
    // The break test before the title; it applies only when the block's
    // total is not 0.
    std::optional<LimiteLinhas> antesDoTitulo;
    bool totalNaoZero = true;
    // Quota payments start a page of their own.
    bool novaPagina = false;
    // The break test before each row; none for a block of one row.
    std::optional<LimiteLinhas> antesDaLinha;
};

// Reads the block's rows; on a failed query the document fails and nothing
// comes back. Empty when the printout was cancelled.
std::optional<QVector<QSqlRecord>> LinhasBloco(FolhaDebito& f, const QString& tabela, qint64 dono);

// Prints the block: the title, then each row through imprimeLinha in 9
// point, each followed by an empty line.
void ImprimeBloco(FolhaDebito& f, const BlocoCredito& bloco, const QVector<QSqlRecord>& linhas,
                  const std::function<void(const QSqlRecord&)>& imprimeLinha);
void ImprimeTituloBloco(FolhaDebito& f, const Titulo& titulo);

// A row line at column 7 after a small step, counted.
void LinhaCredito(FolhaDebito& f, const QString& texto);
// A row line with its amount right-aligned, counted.
void LinhaValor(FolhaDebito& f, const QString& rotulo, Moeda valor);
// A row line with a text right-aligned, counted.
void LinhaComDireita(FolhaDebito& f, const QString& texto, const QString& direita);
