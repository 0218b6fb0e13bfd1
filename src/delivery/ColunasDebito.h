#pragma once
// What the walk reads of every DEBITO row, through columns found once per
// query: the fields of the records' key and the amounts of the totals.
#include "LinhaConsulta.h"
#include "Registros.h"
#include "SaldoDebito.h"

#include <utility>
#include <vector>

class ColunasDebito {
public:
    explicit ColunasDebito(const QStringList& colunas);

    // The debt's id, kind, and the fields that Monta_CHAVE_ORX and the
    // totals read; the others are left empty.
    RegistroDebito registro(const LinhaConsulta& linha) const;
    // The totals as LeTotaisDebito reads them.
    TotaisDebito totais(const LinhaConsulta& linha) const;
    bool saldoEmQuotas(const LinhaConsulta& linha) const;

private:
    int m_id;
    int m_saldoQuotas;
    int m_debito;
    std::vector<std::pair<int, QString RegistroDebito::*>> m_textos;
    std::vector<std::pair<int, TipoCredito>> m_creditos;
};
