/*
 * Centres the dialog with CentralizaForm on its first show only.
 */
#include "JanelaModal.h"

#include "CentralizaForm.h"

void JanelaModal::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!m_centrada) {
        m_centrada = true;
        CentralizaForm(*this);
    }
}
