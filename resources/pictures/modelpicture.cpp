/*
 * Paints a mouse seen from above, working from back to front: shadow, shell, seams, then wheel and
 * keys. The parts are placed from one body rectangle, derived from the image size and the look, so
 * they move together when proportions change. Later shapes cover earlier ones, so the drawing
 * order matters.
 */
#include "modelpicture.h"

#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

QImage modelPicture(const ModelLook& look, int width, int height)
{
    QImage image = transparentCanvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width;
    const qreal h = height;
    // At 360 by 480 with a bodyWidth of 0.56, the body is 201.6 wide, starts at x 79.2 and runs
    // from y 28.8 to 432.
    const qreal bodyW = w * look.bodyWidth;
    const QRectF body((w - bodyW) / 2, h * 0.06, bodyW, h * 0.84);

    // The shadow it casts on the desk.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QRectF(body.left() + bodyW * 0.08, body.bottom() - h * 0.03, bodyW * 0.84, h * 0.07));

    // The shell: narrower at the front, rounded all round.
    QPainterPath shell;
    // Pulls the curves' control points in from the sides. The four curves run clockwise from the
    // top centre back to it, with vertical tangents at the flanks and horizontal ones at the ends,
    // so they join without corners.
    const qreal front = bodyW * 0.12;
    shell.moveTo(body.center().x(), body.top());
    shell.cubicTo(body.right() - front, body.top(), body.right(), body.top() + h * 0.12, body.right(),
                  body.top() + h * 0.36);
    shell.cubicTo(body.right(), body.bottom() - h * 0.12, body.right() - front, body.bottom(), body.center().x(),
                  body.bottom());
    shell.cubicTo(body.left() + front, body.bottom(), body.left(), body.bottom() - h * 0.12, body.left(),
                  body.top() + h * 0.36);
    shell.cubicTo(body.left(), body.top() + h * 0.12, body.left() + front, body.top(), body.center().x(),
                  body.top());
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, look.body.lighter(125));
    shade.setColorAt(0.5, look.body);
    shade.setColorAt(1, look.body.darker(125));
    painter.setBrush(shade);
    painter.setPen(QPen(look.body.darker(150), w * 0.008));
    painter.drawPath(shell);

    // The two buttons' split and the palm edge.
    const QPen seam(look.body.darker(170), w * 0.008, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(seam);
    // The same height at which the shell's curves meet on the flanks. The voice key and the
    // optional key hang from this line.
    const qreal splitY = body.top() + h * 0.36;
    painter.drawLine(QPointF(body.center().x(), body.top() + h * 0.01), QPointF(body.center().x(), splitY));
    painter.drawLine(QPointF(body.left() + bodyW * 0.04, splitY), QPointF(body.right() - bodyW * 0.04, splitY));

    // Wheel, voice key and the optional key below them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.accent);
    const qreal wheelW = bodyW * 0.11;
    painter.drawRoundedRect(QRectF(body.center().x() - wheelW / 2, body.top() + h * 0.08, wheelW, h * 0.11),
                            wheelW / 2, wheelW / 2);
    const qreal voice = bodyW * 0.16;
    const QPointF voiceCentre(body.center().x(), splitY + h * 0.09);
    painter.drawEllipse(voiceCentre, voice / 2, voice / 2);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(voiceCentre.x() - voice * 0.12, voiceCentre.y() - voice * 0.28, voice * 0.24,
                                   voice * 0.42),
                            voice * 0.12, voice * 0.12);
    if (look.topKey) {
        painter.setBrush(look.accent.lighter(140));
        painter.drawRoundedRect(QRectF(body.center().x() - voice / 2, splitY + h * 0.18, voice, h * 0.05), h * 0.02,
                                h * 0.02);
    }

    // Keys on the left flank.
    painter.setBrush(look.body.darker(140));
    // Keys are 0.09 h apart and 0.07 h tall, so at height 480 a gap of 9.6 separates them. A count
    // of zero draws none.
    for (int i = 0; i < look.sideKeys; ++i)
        painter.drawRoundedRect(QRectF(body.left() - w * 0.012, body.top() + h * (0.30 + 0.09 * i), w * 0.035, h * 0.07),
                                w * 0.012, w * 0.012);
    return image;
}

}
