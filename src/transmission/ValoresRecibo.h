#pragma once
// What the receipt printout shows: the receipt section of the delivery file
// and the receipt file, as LerRecibo gathered them.
#include "ArquivoRecibo.h"
#include "TotaisRecibo.h"

struct RepresentanteRecibo {
    QString nome;
    QString cpf;
    QString ddd;
    QString telefone;
    QString ramal;
    QString dddFax;
    QString fax;
    QString email;
};

struct ValoresRecibo {
    QString valorControle;    // header 102–111
    // The receipt header of the delivery file.
    QString cnpj;
    QString nome;
    QString mofg;             // AAAAMM
    bool retificadora = false;
    QString numeroRetificada; // twelve digits
    QString situacao;         // one character, "0" normal
    QString dataEvento;       // DDMMAAAA, "00000000" when none
    Moeda totalDebitos;       // the month's debts, base of the fine
    QString numeroControle;   // NumeroControle, fourteen digits
    bool inativa = false;
    QString diaInicial;       // DD
    QString diaMesFinal;      // DDMM
    TotaisRecibo totais;      // REC001 and REC002
    RepresentanteRecibo representante; // REC003
    DadosRecibo recibo;

    // The receipt carries a late-delivery notification of a known model.
    bool temNotificacao() const
    {
        const QString modelo = recibo.notificacao ? recibo.notificacao->modelo : QString();
        return modelo == QLatin1String("1") || modelo == QLatin1String("2") || modelo == QLatin1String("3");
    }
};
