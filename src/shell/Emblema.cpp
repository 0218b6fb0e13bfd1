/*
 * Paints a round seal in a 100 by 100 coordinate space that is centred and scaled to the widget's
 * smaller side.
 */
#include "Emblema.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

Emblema::Emblema(QWidget* pai)
    : QWidget(pai)
{
    setMinimumSize(1, 1);
}

void Emblema::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal lado = qMin(width(), height());
    // Below 2 pixels nothing is drawn.
    if (lado < 2)
        return;
    // Centring example: a 300 by 200 widget gives lado 200, a shift of 50 along x, and a scale of
    // 2.
    p.translate((width() - lado) / 2.0, (height() - lado) / 2.0);
    p.scale(lado / 100.0, lado / 100.0);

    p.setPen(QPen(QColor(0xC8, 0x9B, 0x2C), 4));
    p.setBrush(QColor(0x1F, 0x3F, 0x77));
    p.drawEllipse(QRectF(3, 3, 94, 94));

    // A five-pointed star over a band, the colours of the authority's seal.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x57));
    p.drawRect(QRectF(12, 58, 76, 10));
    QPainterPath estrela;
    // Ten vertices, 36 degrees apart, starting straight up at -90 degrees. They alternate between
    // radius 32 (the points) and 13 (the inner corners) around the point (50, 46).
    for (int i = 0; i < 10; ++i) {
        const qreal raio = i % 2 == 0 ? 32 : 13;
        const qreal angulo = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF ponto(50 + raio * qCos(angulo), 46 + raio * qSin(angulo));
        if (i == 0)
            estrela.moveTo(ponto);
        else
            estrela.lineTo(ponto);
    }
    estrela.closeSubpath();
    p.setBrush(QColor(0xF2, 0xC9, 0x4C));
    p.drawPath(estrela);
}
