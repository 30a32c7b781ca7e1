/*
 * Does the geometry of moving and resizing a window without a system frame. hitRegion() turns a
 * pointer position into an edge or corner, which cursorFor() maps to a cursor and
 * resizedGeometry() to a new rectangle. Snapping and screen lookup work on a list of ScreenArea
 * values passed in, which currentScreenAreas() can fill from the running application.
 */
#include "widget/framelessgeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace frameless {

Qt::CursorShape cursorFor(int region)
{
    switch (region) {
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case BottomLeft:
    case TopRight:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

int borderWidthFor(qreal devicePixelRatio)
{
    // The fraction is cut off: a ratio of 1.25 gives 5 and 1.3 also gives 5.
    return int(4 * devicePixelRatio);
}

int hitRegion(const QPoint& topLeft, const QPoint& bottomRight, const QPoint& p, int w)
{
    const int l = topLeft.x(), t = topLeft.y(), r = bottomRight.x(), b = bottomRight.y();
    // Both ends of a band count. With l = 100 and w = 4 the left band covers x from 100 to 104,
    // five pixels.
    const bool nearLeft = l <= p.x() && p.x() <= l + w;
    const bool nearRight = r - w <= p.x() && p.x() <= r;
    const bool nearTop = t <= p.y() && p.y() <= t + w;
    const bool nearBottom = b - w <= p.y() && p.y() <= b;
    // Corners are tested before edges, because a point in a corner lies in two bands and would
    // otherwise be taken for a plain edge.
    if (nearLeft && nearTop)
        return TopLeft;
    if (nearRight && nearBottom)
        return BottomRight;
    if (nearLeft && nearBottom)
        return BottomLeft;
    if (nearRight && nearTop)
        return TopRight;
    if (nearLeft)
        return Left;
    if (nearRight)
        return Right;
    if (nearTop)
        return Top;
    if (nearBottom)
        return Bottom;
    return None;
}

namespace {
void moveLeftEdge(QRect& r, const QRect& current, const QPoint& p, const QSize& minimum)
{
    // setLeft() keeps the right edge in place, so the width changes with the pointer. For a window
    // from 100 to 499 and a minimum of 200, p.x() = 298 is accepted (499 - 298 = 201), while 299
    // leaves the edge where it was.
    if (current.right() - p.x() > minimum.width())
        r.setLeft(p.x());
}

void moveTopEdge(QRect& r, const QRect& current, const QPoint& p, const QSize& minimum)
{
    if (current.bottom() - p.y() > minimum.height())
        r.setTop(p.y());
}
}

QRect resizedGeometry(int region, const QRect& current, const QPoint& p, const QSize& minimum)
{
    QRect r = current;
    // Used when the right or bottom edge is dragged: with left at 100 and the pointer at 450 the
    // width becomes 350. The minimum is applied by the two edge helpers, not to these values.
    const int width = p.x() - current.left();
    const int height = p.y() - current.top();
    switch (region) {
    case Left:
        moveLeftEdge(r, current, p, minimum);
        break;
    case Right:
        r.setWidth(width);
        break;
    case Top:
        moveTopEdge(r, current, p, minimum);
        break;
    case Bottom:
        r.setHeight(height);
        break;
    case TopLeft:
        moveLeftEdge(r, current, p, minimum);
        moveTopEdge(r, current, p, minimum);
        break;
    case TopRight:
        r.setWidth(width);
        moveTopEdge(r, current, p, minimum);
        break;
    case BottomLeft:
        moveLeftEdge(r, current, p, minimum);
        r.setHeight(height);
        break;
    case BottomRight:
        r.setWidth(width);
        r.setHeight(height);
        break;
    // Any other region, None included, returns the rectangle unchanged.
    default:
        break;
    }
    return r;
}

QVector<ScreenArea> currentScreenAreas()
{
    QVector<ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

int screenUnder(const QVector<ScreenArea>& screens, const QPoint& p)
{
    for (int i = 0; i < screens.size(); ++i) {
        // Tests the available area, so a point over a reserved strip such as a task bar belongs to
        // no screen and gives -1.
        if (screens.at(i).available.contains(p))
            return i;
    }
    return -1;
}

std::optional<QPoint> snappedPosition(const QRect& g, const QVector<ScreenArea>& screens, int distance)
{
    // The first edge within reach decides, in the order of the screens and then left, top, right,
    // bottom. One axis is changed and the other kept: with distance 10 and a screen starting at 0,
    // a window at (7, 5) goes to (0, 5), although its top is close as well.
    for (const ScreenArea& screen : screens) {
        const QRect& s = screen.geometry;
        if (qAbs(s.left() - g.left()) <= distance)
            return QPoint(s.left(), g.top());
        if (qAbs(s.top() - g.top()) <= distance)
            return QPoint(g.left(), s.top());
        if (qAbs(s.right() - g.right()) <= distance)
            return QPoint(s.right() - g.width(), g.top());
        if (qAbs(s.bottom() - g.bottom()) <= distance)
            return QPoint(g.left(), s.bottom() - g.height());
    }
    return std::nullopt;
}

bool bypassesWindowManager(Qt::WindowFlags flags)
{
    // Window types share bits, a tool tip's value containing that of a popup, so the masked type
    // is compared as a whole. Testing the Popup bits alone would also match Qt::Tool windows.
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    return type == Qt::ToolTip || type == Qt::Popup || flags.testFlag(Qt::BypassWindowManagerHint)
        || flags.testFlag(Qt::X11BypassWindowManagerHint);
}

}
