/*
 * Builds a modal message box from a style value: bits 0x70 pick the icon, bits 0x0F the button
 * set, and the SegundoBotaoPadrao flag the default button. Each button is paired with its answer
 * code, and the answer of the clicked button is returned.
 */
#include "ApresentadorQt.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

struct Botao {
    const char* texto;
    QMessageBox::ButtonRole papel;
    int resposta;
};

// Unknown sets fall back to a single OK, so the list is never empty and respostas[0] below always
// exists.
QVector<Botao> botoesDoEstilo(int conjunto)
{
    switch (conjunto) {
    case Estilo::OkCancelar:
        return {{"OK", QMessageBox::AcceptRole, Resposta::Ok},
                {"&Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
    case Estilo::SimNao:
        return {{"&Sim", QMessageBox::YesRole, Resposta::Sim}, {"&Não", QMessageBox::NoRole, Resposta::Nao}};
    case Estilo::SimNaoCancelar:
        return {{"&Sim", QMessageBox::YesRole, Resposta::Sim},
                {"&Não", QMessageBox::NoRole, Resposta::Nao},
                {"&Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
    case Estilo::RepetirCancelar:
        return {{"&Repetir", QMessageBox::AcceptRole, Resposta::Repetir},
                {"&Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
    default:
        return {{"OK", QMessageBox::AcceptRole, Resposta::Ok}};
    }
}

QMessageBox::Icon iconeDoEstilo(int icone)
{
    switch (icone) {
    case Estilo::Critico:
        return QMessageBox::Critical;
    case Estilo::Pergunta:
        return QMessageBox::Question;
    case Estilo::Exclamacao:
        return QMessageBox::Warning;
    case Estilo::Informacao:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int ApresentadorQt::mostra(const QString&, const QString& texto, int estilo, const QString& titulo)
{
    QMessageBox caixa(iconeDoEstilo(estilo & 0x70), titulo, texto, QMessageBox::NoButton, m_pai);
    QVector<std::pair<QPushButton*, int>> respostas;
    for (const Botao& b : botoesDoEstilo(estilo & 0x0F))
        respostas.append({caixa.addButton(QString::fromUtf8(b.texto), b.papel), b.resposta});
    // The second button is the default only when the flag is set and there are at least two
    // buttons; with a single OK the flag is ignored.
    const int padrao = (estilo & Estilo::SegundoBotaoPadrao) && respostas.size() > 1 ? 1 : 0;
    caixa.setDefaultButton(respostas[padrao].first);
    // Escape gives the answer of the last button (Cancelar or Não), as the
    // boxes of the window system do.
    caixa.setEscapeButton(respostas.last().first);
    caixa.exec();
    for (const auto& [botao, resposta] : respostas)
        if (caixa.clickedButton() == botao)
            return resposta;
    // A box closed with none of these buttons reported as clicked gives the last button's answer,
    // the same one Escape gives.
    return respostas.last().second;
}
