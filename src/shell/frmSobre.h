/*
 * Declares the dialog; the caller supplies abrePagina, which opens the page link.
 */
#pragma once
// The About box.
#include "JanelaModal.h"

#include <functional>

class frmSobre : public JanelaModal {
    Q_OBJECT
public:
    explicit frmSobre(const std::function<void(const QString&)>& abrePagina, QWidget* pai = nullptr);
};
