#pragma once
// The layout dictionary as the delivery writer walks it, read once per file:
// the DIC_FICHAS rows in Nu_Ficha order, each with the DIC_LINHAS lines of
// its record.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVector>
#include <optional>

struct LinhaLayout {
    int Nu_Ordem_Layout = 0;
    int Nu_Tamanho = 0;
    int Co_FormatoCol1 = 0;
    QString No_Descricao;
    // "13 (CNPJ incorporado...)", as messages name the field.
    QString nome;
};

// A record code as a number ("10" → 10); -1 when it is not two digits.
inline int NumeroFicha(QStringView ficha)
{
    if (ficha.size() != 2 || !ficha[0].isDigit() || !ficha[1].isDigit())
        return -1;
    return (ficha[0].unicode() - u'0') * 10 + (ficha[1].unicode() - u'0');
}

struct FichaLayout {
    QString Nu_Ficha;
    QString No_Tabela;
    int Nu_Seq_Apresentacao = 0;
    int Nu_Tamanho_Registro = 0; // with CR LF; 0 leaves the sheet out
    int Nu_Pri_Cpo_Tabela = 0;
    int Nu_Ult_Cpo_Tabela = 0;
    int Nu_Pri_Cpo_Layout = 0;
    int Nu_Ult_Cpo_Layout = 0;
    // Lines of In_Tipo_Apresentacao 0, 1 or 3 with a layout number, in
    // Nu_Linha_Corrida then Nu_Ordem_Layout order.
    QVector<LinhaLayout> linhas;

    // Walked at the top level of the sheets.
    bool percorrida() const
    {
        return Nu_Seq_Apresentacao != 0 && Nu_Seq_Apresentacao != 22 && Nu_Seq_Apresentacao < 24
            && Nu_Tamanho_Registro != 0;
    }
};

std::optional<QVector<FichaLayout>> CarregaLayoutEntrega(const QSqlDatabase& banco, QSqlError* erro);
