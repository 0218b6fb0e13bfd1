#pragma once
// A finding of a check: the message to show and the field to focus.
#include "Mensagens.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct Aviso {
    QString codigo;  // catalogue code; empty for a literal box
    QString literal; // the text of a box that is not in the catalogue
    int estilo = Estilo::Critico;
    QStringList argumentos;
    QString campo; // column name of the field to focus; empty for none
};

// Shows the finding through the one message routine and gives its answer.
int MostraAviso(Mensageiro& mensagens, const Aviso& aviso, const std::optional<QString>& modo = std::nullopt);

// The result of a whole-sheet check: the finding that stops storing, if any,
// and the notices shown on the way that do not.
struct ResultadoCritica {
    std::optional<Aviso> falha;
    QVector<Aviso> avisos;

    bool aceito() const { return !falha.has_value(); }
};
