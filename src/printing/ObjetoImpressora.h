#pragma once
// The printer object every printout draws on. Positions are in character
// cells (scale mode 4): one unit is 1/12 inch across and 1/6 inch down, so a
// 10-point Courier character fills one cell. The items of a document are kept
// page by page and handed over only at EndDoc, so a cancelled or failed
// printout never leaves half a document with the printer or a PDF file.
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

struct ErroImpressao {
    static constexpr int ErroImpressora = 482;
    int numero = ErroImpressora;
    QString descricao;
};

class ObjetoImpressora {
public:
    struct Fonte {
        QString nome;
        double tamanho = 10;
        bool negrito = false;
        bool operator==(const Fonte&) const = default;
    };
    // A text printed at (x, y), or a line from (x, y) to (x2, y2).
    struct Item {
        double x = 0;
        double y = 0;
        Fonte fonte;
        QString texto;
        bool linha = false;
        double x2 = 0;
        double y2 = 0;
        int largura = 1;
    };
    using Pagina = QVector<Item>;

    virtual ~ObjetoImpressora() = default;

    double CurrentX = 0;
    double CurrentY = 0;
    QString FontName = QStringLiteral("Courier New");
    double FontSize = 10;
    bool FontBold = false;
    int DrawWidth = 1;

    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // Width of the text in the current font.
    virtual double TextWidth(const QString& texto) const = 0;
    // Height of one line of the current font: the font's own height.
    virtual double TextHeight() const = 0;

    // Prints at the current position. Staying on the line moves CurrentX past
    // the text; otherwise the line ends: column 0, one line of the font down.
    void Print(const QString& texto, bool ficaNaLinha = false);
    // The line ends at (x2, y2), which becomes the current position.
    void Line(double x1, double y1, double x2, double y2);
    void NewPage();
    // Hands the document over; a failure is kept in erro().
    void EndDoc();
    // Drops the document: nothing of it is handed over, nothing more is drawn.
    void KillDoc();
    // A report that cannot go on ends the document with its error.
    void Falha(const ErroImpressao& erro);

    // Lets the window system take a Cancel click; true once the document was
    // killed or failed, so the report stops at its next item.
    bool ImpressaoCancelada();

    const std::optional<ErroImpressao>& erro() const { return m_erro; }
    // The pages of the document under way (kept after KillDoc or a failure).
    const QVector<Pagina>& paginas() const { return m_paginas; }

protected:
    Fonte fonteAtual() const { return {FontName, FontSize, FontBold}; }
    // An item that would fall below the printable area, at y: returns where
    // it goes. The Qt printer moves it to the top of a new page; the
    // recording one records the fault.
    virtual double abaixoDaPagina(const QString& item, double y) = 0;
    // An item that passes the left or right edge.
    virtual void foraDaLargura(const QString& item) = 0;
    // Sends the finished pages to the device; the error when it failed.
    virtual std::optional<ErroImpressao> entrega(const QVector<Pagina>& paginas) = 0;

private:
    bool aceitaItens() const { return !m_morto && !m_erro; }
    double naPagina(double y, double altura, const QString& item);
    void naLargura(double x1, double x2, const QString& item);

    QVector<Pagina> m_paginas{Pagina()};
    bool m_morto = false;
    std::optional<ErroImpressao> m_erro;
};

// A printout: draws on the printer object it is given.
using Relatorio = std::function<void(ObjetoImpressora&)>;
