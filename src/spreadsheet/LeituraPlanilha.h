#pragma once
// The CSV files of debts and of DARF payments saved by spreadsheet programs
// and bank statements: the layout told by the header, the separator (";" or
// ","), the decimal mark (comma or point, one per file) and the encoding
// (UTF-8 or Windows-1252) found from the bytes, fields quoted as CSV allows.
#include "ErroPlanilha.h"
#include "Moeda.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

enum class LayoutPlanilha { Desconhecido, Debitos, Pagamentos };

// The column names of each layout, as they are compared.
const QStringList& ColunasLayout(LayoutPlanilha layout);
// The amount columns, whose decimal mark is found per file.
const QStringList& ColunasValor(LayoutPlanilha layout);

// A header name as it is compared: trimmed, lower case, without accents.
QString NomeNormalizado(const QString& nome);

struct LinhaPlanilha {
    int numero = 0; // the header is line 1
    QStringList campos;
};

struct Planilha {
    LayoutPlanilha layout = LayoutPlanilha::Desconhecido;
    QChar separador;
    QChar decimal;        // null when no amount has a decimal mark
    bool cp1252 = false;
    QStringList cabecalho; // as written
    QVector<LinhaPlanilha> linhas; // non-blank lines, whatever their number of fields
    QVector<ErroPlanilha> erros;   // what keeps the file from being read

    // The field of the named column (normalised name), trimmed.
    QString campo(const LinhaPlanilha& linha, QAnyStringView nome) const;
    // The header name as written of a normalised name.
    QString coluna(QAnyStringView nome) const;
    // An amount written with the file's decimal mark.
    std::optional<Moeda> valor(const QString& texto) const;

    QStringList nomes; // the header's names as compared, by position

private:
    int posicao(QAnyStringView nome) const;
};

Planilha LePlanilha(const QByteArray& bytes);
