#pragma once
// Field checks of the credit sheets. Each gives the finding that rejects the
// field (the sheet then puts the field back and focuses it) and the notices
// that do not.
#include "Aviso.h"
#include "CreditosDebito.h"
#include "Moeda.h"

#include <QSqlDatabase>
#include <QString>

// Fields named by the findings: the columns they are bound to.
namespace CampoCredito {
inline const QString Periodo = QStringLiteral("Da_Periodo_Apuracao");
inline const QString CPFCNPJ = QStringLiteral("Nu_CNPJ_DARF");
inline const QString CNPJDeposito = QStringLiteral("Nu_CNPJ");
inline const QString Receita = QStringLiteral("Co_Receita");
inline const QString Vencimento = QStringLiteral("Da_Vencimento");
inline const QString Referencia = QStringLiteral("Nu_Referencia");
inline const QString Principal = QStringLiteral("Va_Principal");
inline const QString TipoProcesso = QStringLiteral("In_Tipo_processo");
inline const QString Processo = QStringLiteral("Nu_Processo");
inline const QString Deposito = QStringLiteral("Co_Identificacao_Deposito");
inline const QString Motivo = QStringLiteral("In_Motivo_Suspensao");
inline const QString Vara = QStringLiteral("Nu_Vara");
inline const QString Municipio = QStringLiteral("No_Municipio");
inline const QString UF = QStringLiteral("Co_UF");
}

// The column of a sheet's amount applied to the debt.
inline QString ColunaValorCredito(TipoCredito tipo) { return Definicao(tipo).colunaValor; }

// A date typed DDMMAAAA. For a due date (periodo given) before the period,
// the information 001675 (suspension) or 001670 is added while editing,
// unless the whole-sheet check is the one running.
ResultadoCritica CriticaDataCampo(TipoCredito folha, const QString& campo, const QString& data,
                                  const QString& periodo = {}, bool edicao = true, bool emCriticaFolha = false);

// The CNPJ of a payment's DARF: a CPF is not accepted.
ResultadoCritica CriticaCNPJDarf(const QString& digitos);

// Digits of a CPF (11, not on the compensation sheet) or a CNPJ.
ResultadoCritica CriticaCPFCNPJ(TipoCredito folha, const QString& campo, const QString& digitos);

// A 4-digit DARF code: known in TRIBUTO, or with a valid check digit.
ResultadoCritica CriticaCodigoReceita(const QSqlDatabase& banco, const QString& codigo, const QString& mensagem);

// References of codes 1070 and 4028; an empty one passes only while the field
// itself is validated.
ResultadoCritica CriticaNumeroReferencia(const QString& codigo, const QString& referencia, bool doCampo);

// Principal + fine + interest; nothing when the total has more than 12 digits
// before the decimal point (message 000010).
std::optional<Moeda> CalculaTotalDarf(Moeda principal, Moeda multa, Moeda juros);

ResultadoCritica CriticaIdentificacaoDeposito(const QString& identificacao);

// Process numbers by sheet. tipo is the process type ("0".."5"); motivo the
// suspension's motive; cnpjDeclarante checks 23-digit instalment numbers.
ResultadoCritica CriticaProcessoJudicial(const QSqlDatabase& banco, TipoCredito folha, const QString& numero,
                                         const QString& tipo, const QString& motivo,
                                         const QString& cnpjDeclarante);

// DComp numbers (types 3 and 4) on the compensation sheets. The information
// 001700 on the contributor digits comes only from the field while editing.
ResultadoCritica CriticaProcessoCompensacao(const QString& numero, const QString& tipo,
                                            const QString& cnpjDeclarante, bool doCampo, bool navegando);
