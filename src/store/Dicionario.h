#pragma once
// The layout dictionary loaded at start-up: sheets, symbols and masks.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>

// One row of DIC_FICHAS joined with DIC_PASTAS; the thirty attributes in their order.
struct FichaDicionario {
    QString Nu_Ficha;
    QString In_Mensal_Trimestral_Anual;
    QString No_Descricao;
    QString No_Descricao_Impressao;
    QString No_Pasta;
    int Nu_Max_Colunas = 0;
    int Nu_Max_Linhas = 0;
    struct ColunaValor {
        int Nu_Pri_Col_Captacao = 0;
        int Nu_Ult_Col_Captacao = 0;
        int Nu_Pri_Lin_Util = 0;
        int Nu_Ult_Lin_Util = 0;
        int Nu_Pri_Lin_Foco = 0;
    };
    std::array<ColunaValor, 3> Colunas{};
    std::array<QString, 3> Ds_Cabec_Col;
    QString No_Tabela;
    int Nu_Tamanho_Registro = 0;
    int Nu_Pri_Cpo_Tabela = 0;
    int Nu_Ult_Cpo_Tabela = 0;
    int Nu_Qtd_Colunas = 0;
};

QMap<int, QString> CarregaSimbolos(const QSqlDatabase& banco);
QMap<int, QString> CarregaMascaras(const QSqlDatabase& banco);
QVector<FichaDicionario> CarregaDicionarioFichas(const QSqlDatabase& banco);
// The short names of TRIBUTO_GRUPO in table order, at 1..13 (0 unused).
std::array<QString, 14> CarregaGrupos(const QSqlDatabase& banco);
