#pragma once
// A process, instalment or DComp number typed through the mask of its length.
#include <QLineEdit>

class CampoProcesso : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoProcesso(QWidget* parent = nullptr);

    // Changes the mask; the digits typed so far stay when they fit.
    void defineDigitos(int digitos);
    QString numero() const;
    // Shows a stored number with the mask of its own length.
    void defineNumero(const QString& numero, int digitos);
};
