#pragma once
// The state of one import run, made afresh for each run. The record
// routines of every import step read and change it.
#include "LayoutEntrega.h"
#include "Registros.h"
#include "TravaDeclaracao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

// The statements and look-ups the storing of records prepares once a run.
struct GravacaoImportacao;
// The cross checks of each sheet's columns, resolved once a run.
struct VerificacoesCruzadas;

// One ERRO row as the import writes it, held in memory until the run's
// transaction ends so that it outlives a rollback.
struct ErroImportacao {
    QString Co_Sequencia;
    QString No_Pasta;
    QString NO_FICHA;
    QString Nu_Ficha;
    QString NO_CREDITO;
    QString Nu_Mensagem;
    QString In_Mensagem;
    QString No_Mensagem;
    QString No_Pa;
    QString In_Grupo_Tributo;
    QString Co_Grupo_Tributo;
    QString Co_Receita;
    QString Nu_CNPJ_Estabelecimento;
    QString In_Tipo_Formato_Mensagem;
    QString Nu_Quota;
};

// What the run needs of a TRIBUTO row.
struct TributoImportacao {
    QString In_Grupo_Tributo;
    int In_Debito_SCP = 0;
    QString In_Periodicidade;
};

struct EstadoImportacao {
    qint64 PosicaoLeitura = 0;   // byte offset of the next unread record
    // The run-time error handler gave the run up: it ends at the next record
    // boundary, undone.
    bool Abortada = false;
    int NumeroSequencia = 0;     // line number of the record being processed
    int QtdLinhas = 0;
    QString SequenciaTipos;      // at most 12 characters
    bool ContinuaLeitura = true;
    bool ImportacaoOk = true;
    bool ErroGrave = false;
    bool HeaderLido = false;
    bool R01Lido = false;
    qint64 IdDeclaracaoTemporaria = 0;
    qint64 IdDeclaracaoNova = 0;
    qint64 IdDeclaracaoExistente = 0;
    // The declaration the run replaces, held until the run ends.
    std::optional<TravaExecucao> TravaExistente;
    QString TipoDebitoImportado;
    QString RegistroHeader;
    QString RegistroR01;         // in the current layout, whatever the file's version

    // The file's version (header field 9 as a number); 0 before the header.
    int Versao = 0;

    RegistroDeclaracao DeclaracaoAtual;
    RegistroDebito DebitoAtual;
    RegistroQuota QuotaAtual;

    // The layout dictionary, read once per run, by Nu_Ficha; FichaAtual is
    // the sheet whose layout Obtem_IndFicha last loaded (empty while none is).
    QHash<QString, FichaLayout> Fichas;
    QString FichaAtual;
    // DIC_FICHAS.No_Descricao by Nu_Ficha, and the DIC_LINHAS descriptions
    // of presentation 3 by Nu_Ficha + "/" + Nu_Linha_Corrida, for ERRO rows.
    QHash<QString, QString> NomesFichas;
    QHash<QString, QString> NomesCampos;
    // TRIBUTO by Co_Receita, read once per run.
    QHash<QString, TributoImportacao> Tributos;
    // In_KWD of the first TRIBUTO row of each 4-digit prefix, read with it.
    QHash<QString, QString> KwdPorReceita4;
    // The groups of the TRIBUTO codes by their first 4 digits, made from
    // Tributos when a check first needs it.
    QHash<QString, QSet<QString>> GruposPorReceita4;

    const FichaLayout* layoutAtual() const
    {
        auto i = Fichas.constFind(FichaAtual);
        return i == Fichas.constEnd() ? nullptr : &*i;
    }

    // CHAVES_TXT of the run, looked up in memory and written at the end.
    QSet<QString> Chaves;
    QVector<ErroImportacao> Erros;

    std::shared_ptr<GravacaoImportacao> Gravacao;
    std::shared_ptr<VerificacoesCruzadas> Cruzadas;
};
