#pragma once
// The credit row under check as the pendency list shows it beside the
// message (NO_CREDITO).
#include <QSqlRecord>
#include <QString>

// A DARF paid to a debt or to a quota.
QString DescricaoPagamento(const QSqlRecord& darf);
// nomeTipo: the process type's name.
QString DescricaoCompensacao(const QSqlRecord& compensacao, const QString& nomeTipo);
// nomeMotivo: the motive's name.
QString DescricaoSuspensao(const QSqlRecord& suspensao, const QString& nomeMotivo);

// A compensation's process number with the mask of its type and length.
QString MascaraProcessoCompensacao(const QString& tipo, const QString& numero);
