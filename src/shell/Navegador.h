#pragma once
// What a sheet asks of the navigation tree after it changes debts or quotas.
#include <QString>

class Navegador {
public:
    virtual ~Navegador() = default;
    // After a debt of the group is included or deleted.
    virtual void AtualizaNosGrupo(const QString& grupo) = 0;
    virtual void AtualizaNosTrimAnterior(const QString& grupo) = 0;
    // After a quota of the current debt is included or deleted.
    virtual void AtualizaNosQuotas(const QString& nomeGrupo) = 0;
    // The label of "Débito Corrente" under the group of either debt folder.
    virtual void RotuloDebitoCorrente(const QString& grupo, const QString& texto, bool trimAnterior) = 0;
    virtual void RotuloQuotaCorrente(const QString& nuQuota, const QString& nomeGrupo) = 0;
    // Gives the focus back to the navigation after a message.
    virtual void FocaArvore() = 0;
};
