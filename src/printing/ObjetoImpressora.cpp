/*
 * Buffers a printout as pages of text and line items placed in character cells, and moves CurrentX
 * and CurrentY as Print and Line advance. The pages reach the device only in EndDoc. Every drawing
 * call first checks aceitaItens, so after KillDoc, the first Falha or a delivery error, all
 * further items are ignored. Subclasses decide what happens past the bottom and side edges and how
 * pages are delivered.
 */
#include "ObjetoImpressora.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
// Positions are sums of fractions of a unit; this keeps an item that ends
// exactly on the edge on the page.
constexpr double Folga = 1e-6;
}

double ObjetoImpressora::naPagina(double y, double altura, const QString& item)
{
    // An item fits when its top is not above 0 and its bottom is not below ScaleHeight, each
    // within Folga.
    if (y >= -Folga && y + altura <= ScaleHeight() + Folga)
        return y;
    return abaixoDaPagina(item, y);
}

void ObjetoImpressora::naLargura(double x1, double x2, const QString& item)
{
    if (std::min(x1, x2) < -Folga || std::max(x1, x2) > ScaleWidth() + Folga)
        foraDaLargura(item);
}

void ObjetoImpressora::Print(const QString& texto, bool ficaNaLinha)
{
    if (!aceitaItens())
        return;
    if (!texto.isEmpty()) {
        CurrentY = naPagina(CurrentY, TextHeight(), texto);
        const double largura = TextWidth(texto);
        naLargura(CurrentX, CurrentX + largura, texto);
        m_paginas.last().append({CurrentX, CurrentY, fonteAtual(), texto});
        if (ficaNaLinha) {
            CurrentX += largura;
            return;
        }
    } else if (ficaNaLinha) {
        return;
    }
    CurrentX = 0;
    CurrentY += TextHeight();
}

void ObjetoImpressora::Line(double x1, double y1, double x2, double y2)
{
    if (!aceitaItens())
        return;
    const QString descricao = QStringLiteral("linha");
    const double topo = std::min(y1, y2);
    // Both ends of the line shift by whatever amount the subclass moves its upper end.
    const double deslocamento = naPagina(topo, std::abs(y2 - y1), descricao) - topo;
    y1 += deslocamento;
    y2 += deslocamento;
    naLargura(x1, x2, descricao);
    Item linha{x1, y1, fonteAtual(), QString(), true, x2, y2, DrawWidth};
    m_paginas.last().append(linha);
    CurrentX = x2;
    CurrentY = y2;
}

void ObjetoImpressora::NewPage()
{
    if (!aceitaItens())
        return;
    m_paginas.append(Pagina());
    CurrentX = 0;
    CurrentY = 0;
}

void ObjetoImpressora::EndDoc()
{
    if (!aceitaItens())
        return;
    // A document with no items is not delivered, and erro() stays empty.
    const bool vazio = std::all_of(m_paginas.cbegin(), m_paginas.cend(), [](const Pagina& p) { return p.isEmpty(); });
    if (!vazio)
        m_erro = entrega(m_paginas);
    m_paginas = {Pagina()};
    CurrentX = 0;
    CurrentY = 0;
}

void ObjetoImpressora::KillDoc()
{
    m_morto = true;
}

void ObjetoImpressora::Falha(const ErroImpressao& erro)
{
    // Only the first error is kept.
    if (m_erro)
        return;
    m_erro = erro;
}

bool ObjetoImpressora::ImpressaoCancelada()
{
    // A pending Cancel click runs here, and its reject calls KillDoc before the check below.
    QCoreApplication::processEvents();
    return !aceitaItens();
}
