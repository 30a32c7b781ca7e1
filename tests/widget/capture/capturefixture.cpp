/*
 * Gives the capture tests pictures whose colour at any point can be worked out, and drives the
 * views that show them. The painting and the expected colours draw on one table, so a test can
 * compare a grabbed pixel with a computed one. A picture serves either as a made-up screen or as
 * the content of a real window. After a test, the views are closed and their pending deletions
 * carried out.
 */
#include "capturefixture.h"

#include "widget/capture/imageview.h"
#include "widget/capture/screenview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace CaptureFixture {

namespace {
// Indexed as 2 for the bottom half plus 1 for the right half, so bottom right is 3.
const QColor kQuadrants[] = {QColor(220, 30, 30), QColor(30, 200, 60), QColor(40, 60, 230), QColor(240, 220, 20)};
}

QPixmap quadrants(const QSize& logicalSize, qreal ratio)
{
    const QSize pixels = logicalSize * ratio;
    QPixmap picture(pixels);
    picture.fill(Qt::black);
    {
        // The block ends the painter before the ratio is set; until then coordinates are plain
        // pixels.
        QPainter painter(&picture);
        const int w = pixels.width() / 2;
        const int h = pixels.height() / 2;
        painter.fillRect(QRect(0, 0, w, h), kQuadrants[0]);
        painter.fillRect(QRect(w, 0, pixels.width() - w, h), kQuadrants[1]);
        painter.fillRect(QRect(0, h, w, pixels.height() - h), kQuadrants[2]);
        painter.fillRect(QRect(w, h, pixels.width() - w, pixels.height() - h), kQuadrants[3]);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QColor quadrantColour(const QSize& logicalSize, const QPointF& p)
{
    const bool right = p.x() >= logicalSize.width() / 2.0;
    const bool bottom = p.y() >= logicalSize.height() / 2.0;
    return kQuadrants[(bottom ? 2 : 0) + (right ? 1 : 0)];
}

CaptureScreen fakeScreen(const QRect& geometry)
{
    CaptureScreen screen;
    screen.geometry = geometry;
    screen.picture = quadrants(geometry.size());
    const QPixmap picture = screen.picture;
    // QPixmap::copy() takes an empty rectangle to mean the whole picture, so that case is answered
    // with a null pixmap first.
    screen.grabArea = [picture](const QRect& area) { return area.isEmpty() ? QPixmap() : picture.copy(area); };
    return screen;
}

QColor dimmed(const QColor& colour)
{
    // Integer division rounds down: 220 * 95 / 255 gives 81.
    auto channel = [](int c) { return c * (255 - 160) / 255; };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

void mouse(ScreenView* view, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    // On a screen at (640, 0), global (700, 50) becomes local (60, 50).
    const QPointF local = global - view->captureScreen().geometry.topLeft();
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

void closeCapture()
{
    ScreenView::closeAllViews();
    // Deferred deletions otherwise wait for the event loop; a null receiver covers all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<ImageView*> pinnedViews()
{
    QList<ImageView*> pins;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* pin = qobject_cast<ImageView*>(widget); pin && pin->isVisible())
            pins << pin;
    return pins;
}

PatternWindow::PatternWindow(const QRect& geometry)
    : m_geometry(geometry)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setGeometry(geometry);
}

QColor PatternWindow::colourAt(const QPoint& global) const
{
    return quadrantColour(m_geometry.size(), global - m_geometry.topLeft());
}

void PatternWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, quadrants(size()));
}

}
