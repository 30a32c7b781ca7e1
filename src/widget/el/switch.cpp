/*
 * Paints an on/off switch whose thumb slides between two ends when the checked state changes. A
 * click or a setChecked() call leads to animateToState(), which starts the slide and emits
 * stateChanged; the animation then writes thumbPosition step by step and each write repaints.
 * Painting takes its geometry from switchArea(), trackRect() and thumbCentre(), each built on the
 * one before. The thumb's shadow is blurred once in the constructor and afterwards just drawn.
 */
#include "widget/el/switch.h"

#include "widget/el/kitfont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPropertyAnimation>

#include <cmath>

namespace el {

Switch::Switch(QWidget* parent)
    : Switch(QString(), parent)
{
}

// The animation finds its property by the name "thumbPosition", so that string must match the
// Q_PROPERTY. It is a child of the switch and is deleted with it.
Switch::Switch(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
    , m_animation(new QPropertyAnimation(this, "thumbPosition", this))
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::OutQuad);
    m_thumbShadow = switchThumbShadow(m_thumbOuterRadius, m_thumbInset, devicePixelRatioF());
}

void Switch::setThumbPosition(int position)
{
    // Each animation step arrives here; without update() the thumb would not be seen to move.
    m_thumbPosition = position;
    update();
    emit thumbPositionChanged();
}

QSize Switch::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + m_marginLeft + m_switchHeight + m_marginRight,
                 m_switchHeight);
}

void Switch::animateToState()
{
    // Starting from the present position lets a toggle in mid-slide turn back smoothly instead of
    // jumping to an end first.
    m_animation->stop();
    m_animation->setStartValue(m_thumbPosition);
    // The checked end is (8 + 8) * 2 + 4 = 36, the value of kOnPosition. Changing a side margin
    // moves this end, so the constant and the disabled offsets in thumbCentre() have to follow.
    m_animation->setEndValue(isChecked() ? (m_marginLeft + m_marginRight) * 2 + 4 : 0);
    m_animation->start();
    // Tells nextCheckState() that this click has been handled. The signal goes out as the slide
    // begins, not when it ends.
    m_stateReported = true;
    emit stateChanged(isChecked() ? 2 : 0);
}

void Switch::checkStateSet()
{
    animateToState();
}

// The base's toggle goes through setChecked and so through checkStateSet:
// a click is reported once, not twice.
void Switch::nextCheckState()
{
    // Cleared before the base call and set by animateToState(). If it is still false afterwards,
    // the base did not come through checkStateSet(), and the switch starts the slide and reports
    // its state itself.
    m_stateReported = false;
    QAbstractButton::nextCheckState();
    if (!m_stateReported)
        animateToState();
}

QRectF Switch::switchArea() const
{
    const int width = m_marginLeft + m_switchHeight + m_marginRight;
    // In a right-to-left layout the switch sits at the right end of the widget and the text takes
    // the space to its left.
    const int x = layoutDirection() == Qt::RightToLeft ? this->width() - width : 0;
    return QRectF(x, 0, width, m_switchHeight);
}

QRectF Switch::trackRect() const
{
    // With the present margins the 42 x 26 area at x = 0 gives a track from x = 8 to 34 and y = 6
    // to 20, that is 26 x 14.
    return switchArea().adjusted(m_marginLeft, m_marginTop + 2, -m_marginRight, -(m_marginBottom + 2));
}

QPointF Switch::thumbCentre() const
{
    const QRectF track = trackRect();
    QRectF box = track;
    // Only the left edge of the box moves, so its centre travels half as far as the position.
    // Position 0 puts the left edge at 8 - 18 = -10 and the centre at x = 12; position 36 puts
    // them at 26 and 30.
    if (isEnabled())
        box.setLeft(track.left() - (m_marginLeft + m_marginRight + 2) + m_thumbPosition);
    else
        box.setLeft(isChecked() ? track.left() + 18 : track.left() - 18);
    return box.center();
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const bool enabled = isEnabled();
    if (enabled) {
        painter.setBrush(isChecked() ? m_trackOn : m_trackOff);
    } else {
        painter.setOpacity(m_disabledTrackOpacity);
        painter.setBrush(m_disabledTrack);
    }
    painter.drawRoundedRect(track, m_trackRadius, m_trackRadius);
    // The faded opacity is meant for the disabled track; left in place it would also fade the
    // shadow and the thumb.
    painter.setOpacity(1.0);

    const QPointF centre = thumbCentre();
    // The shadow sits 1 px low, as light from above would cast it.
    painter.drawPixmap(QPointF(centre.x() - m_thumbOuterRadius, centre.y() - m_thumbOuterRadius + 1), m_thumbShadow);
    // 13 - 2 - 1 = 10, one pixel less than the disc the shadow was made from, so the shadow shows
    // around the thumb.
    const double radius = m_thumbOuterRadius - m_thumbInset - 1;
    painter.setBrush(enabled ? (isChecked() ? m_thumbOn : m_thumbOff) : m_disabledThumb);
    painter.drawEllipse(centre, radius, radius);

    if (text().isEmpty())
        return;
    painter.setFont(kitFont(14));
    // The pen was switched off for the shapes above, so the text needs one set in either branch.
    if (enabled) {
        painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    } else {
        painter.setOpacity(m_disabledTextOpacity);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    }
    const int switchWidth = int(switchArea().width());
    const QRect textArea = layoutDirection() == Qt::RightToLeft ? rect().adjusted(0, 0, -switchWidth, 0)
                                                                 : rect().adjusted(switchWidth, 0, 0, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text());
}

namespace {
// One pass of a normalised Gaussian along rows (horizontal) or columns.
QImage gaussianPass(const QImage& source, double sigma, bool horizontal)
{
    // Three deviations hold nearly all of the curve's weight. A sigma of 4 gives a reach of 12 and
    // a kernel of 25 values. Sigma divides the exponent below and must be above zero.
    const int reach = qMax(1, int(sigma * 3));
    QVector<double> kernel(2 * reach + 1);
    double sum = 0;
    for (int i = -reach; i <= reach; ++i)
        sum += kernel[i + reach] = std::exp(-(i * i) / (2 * sigma * sigma));
    // Scaling the weights to a sum of 1 keeps the blur from making the shadow darker or lighter
    // overall.
    for (double& k : kernel)
        k /= sum;
    QImage out(source.size(), source.format());
    out.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            double a = 0;
            for (int i = -reach; i <= reach; ++i) {
                const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
                // Samples beyond the border count as transparent, so the shadow fades towards the
                // edge of the image.
                if (sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height())
                    a += kernel[i + reach] * qAlpha(source.pixel(sx, sy));
            }
            // Black, premultiplied: only the alpha carries the shadow.
            out.setPixel(x, y, qRgba(0, 0, 0, qBound(0, int(a + 0.5), 255)));
        }
    }
    return out;
}
}

QPixmap switchThumbShadow(double outerRadius, double inset, qreal devicePixelRatio)
{
    const int side = qRound(2 * outerRadius);
    // The image is sized in device pixels but drawn on in logical ones: a radius of 13 gives a
    // side of 26, or 52 real pixels at a ratio of 2.
    QImage disc(QSize(side, side) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    disc.setDevicePixelRatio(devicePixelRatio);
    disc.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read for the blur.
        QPainter painter(&disc);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        const double r = outerRadius - inset;
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
    }
    // Blur radius inset x 4 (8 px), as a Gaussian of half that deviation.
    const double sigma = inset * 4 / 2 * devicePixelRatio;
    // A Gaussian can be split into a row pass and a column pass. At sigma 4 that takes 2 x 25
    // samples per pixel instead of 25 x 25.
    const QImage blurred = gaussianPass(gaussianPass(disc, sigma, true), sigma, false);
    return QPixmap::fromImage(blurred);
}

}
