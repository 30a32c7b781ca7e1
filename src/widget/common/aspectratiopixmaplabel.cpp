/*
 * Keeps the unscaled picture in m_source and derives the shown one from it on each set and resize,
 * so repeated resizing loses no quality.
 */
#include "widget/common/aspectratiopixmaplabel.h"

AspectRatioPixmapLabel::AspectRatioPixmapLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // Ignored lets the layout shrink the label below the pixmap it currently shows.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
}

void AspectRatioPixmapLabel::setPixmap(const QPixmap& pixmap)
{
    m_source = pixmap;
    QLabel::setPixmap(pixmap);
    rescale();
}

void AspectRatioPixmapLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    rescale();
}

void AspectRatioPixmapLabel::rescale()
{
    if (m_source.isNull() || !size().isValid())
        return;
    const QSize target(qRound(width() * 0.95), qRound(height() * 0.95));
    QLabel::setPixmap(m_source.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
