#pragma once
// The shared program state: one instance created at start-up, alive until exit.
#include "Dicionario.h"
#include "EnderecoBanco.h"
#include "Mensagens.h"
#include "PosseDeclaracao.h"
#include "Registros.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <memory>
#include <optional>

struct EstadoPrograma {
    QString PastaPrograma; // the running program's folder: read-only once installed
    QString PastaDados;    // where every file the program writes lives (PastaDados.h)
    QString NomeBanco = QStringLiteral("TAVOMensal36.mdb");
    std::optional<EnderecoServidor> Servidor; // empty: the data folder's database file
    QSqlDatabase BancoDados;

    RegistroDeclaracao DeclaracaoAtual, DeclaracaoCopia;
    // The open declaration held for this station, or open for reading only.
    PosseDeclaracao Posse;
    RegistroDebito DebitoAtual, DebitoCopia;
    RegistroQuota QuotaAtual, QuotaCopia;

    std::array<int, 14> QtdDebitosGrupo{};       // groups 1..13
    std::array<int, 2> QtdDebitosTrimAnterior{}; // groups '01' and '05'
    std::array<QString, 14> NomesGrupos;         // groups 1..13

    QMap<int, QString> TabelaSimbolos;
    QMap<int, QString> TabelaMascaras;
    QVector<FichaDicionario> DicionarioFichas;
    FichaDicionario FichaAtual;

    // Errors and warnings of the last verification, for the pendency list
    // and the delivery writer; full width, a big declaration passes 32,767.
    qint64 QtdErros = 0;
    qint64 QtdAvisos = 0;

    QString AnoExercicio;
    QString Versao;

    EstadoTela tela;

    QString caminhoBanco() const { return PastaDados + '/' + NomeBanco; }

    void GuardaDeclaracao() { DeclaracaoCopia = DeclaracaoAtual; }
    void RestauraDeclaracao() { DeclaracaoAtual = DeclaracaoCopia; }
    void GuardaDebito() { DebitoCopia = DebitoAtual; }
    void RestauraDebito() { DebitoAtual = DebitoCopia; }
    void GuardaQuota() { QuotaCopia = QuotaAtual; }
    void RestauraQuota() { QuotaAtual = QuotaCopia; }

    // Copies the sheet's dictionary row into FichaAtual (the first row when not found).
    void CarregaFichaAtual(const QString& nuFicha);
};
