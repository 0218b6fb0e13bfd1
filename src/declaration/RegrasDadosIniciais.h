#pragma once
// The dependencies between the answers of the initial-data sheet: which
// fields may be used, what they hold and which codes their lists offer, as a
// function of the declaration's month and the other answers. No database,
// no window: the sheet applies the result and shows the returned messages.
#include <QString>
#include <QStringList>

// The codes a list offers: only those of somente when it is not empty,
// otherwise every code of the table except those of exceto.
struct OfertaLista {
    QStringList somente;
    QStringList exceto;

    bool oferece(const QString& codigo) const
    {
        return somente.isEmpty() ? !exceto.contains(codigo) : somente.contains(codigo);
    }
    bool operator==(const OfertaLista&) const = default;
};

struct CaixaDadosIniciais {
    bool marcada = false;
    bool habilitada = true;
    bool visivel = true;

    bool operator==(const CaixaDadosIniciais&) const = default;
};

struct ListaDadosIniciais {
    QString valor;
    bool habilitada = true;
    OfertaLista oferta;

    bool operator==(const ListaDadosIniciais&) const = default;
};

struct DadosIniciais {
    int ano = 0;                              // Y
    int mes = 0;                              // M
    QString diaInicial = QStringLiteral("01"); // D1

    CaixaDadosIniciais inativa;         // INA, In_PJ_Inativa
    CaixaDadosIniciais optanteSN;       // SN, In_Optante_SN
    CaixaDadosIniciais balancoSuspensao;
    CaixaDadosIniciais scp;
    CaixaDadosIniciais optanteCPRB;
    ListaDadosIniciais qualificacao;    // Q
    ListaDadosIniciais formaTributacao; // F
    ListaDadosIniciais situacaoMes;     // S
    ListaDadosIniciais opcaoMP;
    ListaDadosIniciais variacoes;
    ListaDadosIniciais regimePisCofins;

    bool operator==(const DadosIniciais&) const = default;
};

namespace RegrasDadosIniciais {

// The simplified regime may be chosen in this month when the company is active.
bool PermiteSimples(const DadosIniciais& d);

// The rules in the order of loading the sheet; blank situation and 2014
// option read as '0' ("not informed", "not applicable").
void Carrega(DadosIniciais& d);

// Each change applies the rules that depend on the changed answer and
// returns the codes of the information messages to show, in order.
QStringList MudaOptanteSN(DadosIniciais& d, bool marcada);
QStringList MudaInativa(DadosIniciais& d, bool marcada);
QStringList MudaQualificacao(DadosIniciais& d, const QString& codigo);
QStringList MudaFormaTributacao(DadosIniciais& d, const QString& codigo);
QStringList MudaSituacaoMes(DadosIniciais& d, const QString& codigo);
QStringList MudaOpcaoMP(DadosIniciais& d, const QString& codigo);
QStringList MudaVariacoes(DadosIniciais& d, const QString& codigo);
QStringList MudaOptanteCPRB(DadosIniciais& d, bool marcada);
QStringList MudaSCP(DadosIniciais& d, bool marcada);
void MudaBalancoSuspensao(DadosIniciais& d, bool marcada);
void MudaDiaInicial(DadosIniciais& d, const QString& dia);

} // namespace RegrasDadosIniciais
