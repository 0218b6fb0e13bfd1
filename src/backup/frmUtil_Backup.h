#pragma once
// "Gravar Cópia de Segurança": the user chooses declarations and the place
// their backup files go.
#include "DiscoCopia.h"
#include "JanelaEscolhaDeclaracoes.h"

class Mensageiro;
class SeletorLocalCopia;
struct ContextoJanela;

class frmUtil_Backup : public JanelaEscolhaDeclaracoes {
    Q_OBJECT
public:
    explicit frmUtil_Backup(const ContextoJanela& contexto);

    int gravados() const { return m_gravados; }

private:
    void ok() override;

    QSqlDatabase m_banco;
    Mensageiro& m_mensagens;
    DiscoCopia m_disco;
    SeletorLocalCopia* m_local;
    int m_gravados = 0;
};
