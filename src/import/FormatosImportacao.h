#pragma once
// One field of an imported record read back by its format code
// (Co_FormatoCol1): the content check and the value to store. The inverse of
// the delivery writer's FormataCampoORX; amounts go straight from digits to
// Moeda.
#include "Moeda.h"

#include <QString>

// Where the field sits: some codes read differently by record and field.
struct LocalCampo {
    QString ficha;       // record code, "10"
    int campo = 0;       // Nu_Ordem_Layout
    QString grupo;       // the record's tax group, positions 33-34
    int versao = 0;      // the file's version
    int ultimoCampo = 0; // Nu_Ult_Cpo_Layout of the sheet
};

struct CampoImportado {
    enum class Tipo { Vazio, Texto, Valor, Logico };
    Tipo tipo = Tipo::Vazio;
    QString texto;
    Moeda valor;
    bool logico = false;
    // The message of a failed field ("900020", "900720", "900466"); empty
    // when it passed.
    QString erro;
    // The code has no rule: the caller shows the "sem tratamento." box.
    bool semTratamento = false;
    // A sign where PermiteValorNegativo refuses one (erro 900020): the domain
    // check still runs, and its own message, when it refuses the value too,
    // is the one written (900910 for field 15 of R12 and R22).
    bool sinalRecusado = false;
    // The domain check applies, to textoDominio: a view into the record, or
    // into texto for a date turned back.
    bool dominio = false;
    QStringView textoDominio;

    bool ok() const { return erro.isEmpty() && !semTratamento; }
};

// The field's width in the record: R15 and R25 of versions 310/320 and
// 330/340 carry the field at position 71 narrower.
int LarguraCampo(const QString& ficha, int posicao, int largura, int versao);

// A negative amount is allowed in R10, R15, R20, R25, R32 and in field 15
// of R14 and R24; anywhere else a sign is refused (docs/import.md says why).
bool PermiteValorNegativo(const QString& ficha, int campo);

// Format 9 fields take no room in the record.
inline bool OcupaPosicao(int formato) { return formato != 9; }

CampoImportado ConverteCampoImportado(int formato, QStringView bruto, const LocalCampo& local);
