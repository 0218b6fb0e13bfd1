#pragma once
// The program folder as the tool opens it: the data folder, the
// single-instance lock the window program takes, the workgroup account, the
// version check and the recovery of interrupted operations; message boxes
// become lines of text.
#include "AmbienteSistema.h"
#include "EstadoPrograma.h"
#include "Mensagens.h"

#include <QStringList>

// Records each box's text and answers without asking: "Sim" to the
// questions whose codes the call allows, "Não" to the other questions,
// "Cancelar" to every retry.
class ApresentadorLinha final : public ApresentadorMensagens {
public:
    int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) override;

    void respondeSim(const QStringList& codigos) { m_sim = codigos; }

    // The texts shown since the last call, then forgets them.
    QStringList retira();
    // Whether a question of that code was answered "Não" since the last retira().
    bool negou(const QString& codigo) const { return m_negadas.contains(codigo); }

private:
    QStringList m_textos;
    QStringList m_sim;
    QStringList m_negadas;
};

class ProgramaCli {
public:
    explicit ProgramaCli(const QString& pasta);
    ~ProgramaCli();
    ProgramaCli(const ProgramaCli&) = delete;
    ProgramaCli& operator=(const ProgramaCli&) = delete;

    // Empty when the folder's database (or the server's, named by banco or
    // the folder's setting) is open; otherwise the one-line reason.
    QString abre(const QString& banco = {});

    EstadoPrograma estado;
    ApresentadorLinha apresentador;
    Mensageiro mensagens;

private:
    AmbienteQt m_ambiente;
};
