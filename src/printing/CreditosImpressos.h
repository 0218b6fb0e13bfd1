#pragma once
// The blocks of a debt's linked credits and of its quotas' credits, each
// printed only when it has something to show.
#include "FolhaDebito.h"

void ImprimePagamentos(FolhaDebito& f, qint64 idDebito);
void ImprimeCompensacoesComDarf(FolhaDebito& f, qint64 idDebito);
void ImprimeDeducoes(FolhaDebito& f, qint64 idDebito);
void ImprimeOutrasCompensacoes(FolhaDebito& f, qint64 idDebito);
void ImprimeParcelamento(FolhaDebito& f, qint64 idDebito);
void ImprimeSuspensoes(FolhaDebito& f, qint64 idDebito);

// The credits of one QUOTA row of the debt.
void ImprimeQuotaPagamentos(FolhaDebito& f, const QSqlRecord& quota);
void ImprimeQuotaCompensacoesComDarf(FolhaDebito& f, const QSqlRecord& quota);
void ImprimeQuotaOutrasCompensacoes(FolhaDebito& f, const QSqlRecord& quota);

// "N° de Referência: " and the reference, right-aligned, ending the line;
// for code 4028 of group "04" the reference is a masked code.
void ImprimeNumeroReferencia(FolhaDebito& f, const QString& grupo, const QString& receita, const QString& referencia);
