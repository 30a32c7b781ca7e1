/*
 * Shows a pixmap in a translucent window and lets the mouse move, zoom and close it. The window's
 * size is the zoom state that is drawn: setImage sets it, the wheel scales it, and paintEvent
 * stretches the image into whatever is left inside the frame. A press records the drag offset that
 * later moves use.
 */
#include "widget/capture/imageview.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {
constexpr int kFrame = 6;
}

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Made without a parent by the pin action; it goes when closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void ImageView::setImage(const QPixmap& image)
{
    m_image = image;
    // Sizes are in device-independent units: an image 200 pixels wide at ratio 2 shows 100 wide,
    // in a window of 112.
    const QSize shown = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    resize(shown + QSize(2 * kFrame, 2 * kFrame));
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QRect(kFrame, kFrame, width() - 2 * kFrame, height() - 2 * kFrame), m_image);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < kFrame; ++i) {
        QPainterPath outline;
        outline.setFillRule(Qt::WindingFill);
        outline.addRect(kFrame - i, kFrame - i, width() - 2 * kFrame + 2 * i, height() - 2 * kFrame + 2 * i);
        // Each outline lies one unit further out and is fainter: the alpha falls from 50 at the
        // image's edge by 10 a step to 0 at the sixth.
        painter.setPen(QColor(30, 144, 255, 50 - 10 * i));
        painter.drawPath(outline);
    }
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (!isMaximized()) {
        if (event->button() == Qt::LeftButton) {
            // The offset from the window's corner to the pointer stays fixed during a drag, so the
            // window doesn't jump to the pointer.
            m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        } else if (event->button() == Qt::RightButton) {
            auto* menu = new QMenu(this);
            // The menu deletes itself on closing, which also clears the QPointer m_menu; popup()
            // returns at once, so it can't live on the stack.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            connect(menu->addAction(tr("关闭")), &QAction::triggered, this, &QWidget::close);
            m_menu = menu;
            menu->popup(QCursor::pos());
        }
    }
    m_pressed = true;
    event->ignore();
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!isMaximized() && (event->buttons() & Qt::LeftButton) && m_pressed)
        move(event->globalPos() - m_dragOffset);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    QApplication::restoreOverrideCursor();
    m_pressed = false;
    event->ignore();
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)  // a sideways wheel is no zoom
        return;
    const int level = delta > 0 ? m_zoom + 1 : qMax(1, m_zoom - 1);
    // The factor is the ratio of the two levels, applied to the present size: from level 10 to 11
    // a width of 112 becomes 123. At level 1 a further step down has ratio 1 and changes nothing.
    resize(int(double(width()) * level / m_zoom), int(double(height()) * level / m_zoom));
    m_zoom = level;
}
