#pragma once
// The texts of the three identification panels of the main window.
#include <QSqlDatabase>
#include <QString>

struct RegistroDeclaracao;

struct TextosIdentificacao {
    QString cnpj;
    QString mes;
    QString razao;        // as shown: a leading blank, cut at 45 characters
    QString razaoCompleta; // the tool tip
};

TextosIdentificacao MontaIdentificacao(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao);
// A blank and the name, cut to 45 characters and followed by " ......" when longer.
QString RazaoAbreviada(const QString& nome);
