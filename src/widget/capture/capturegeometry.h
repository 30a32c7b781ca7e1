#pragma once
// The selection's 3 x 3 handle grid and what a drag on a handle does to the
// selection: plain functions over rectangles, with no widget and no screen.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>

namespace CaptureGeometry {

// Row by row: 0 top-left, 1 top, 2 top-right, 3 left, 4 inside, 5 right,
// 6 bottom-left, 7 bottom, 8 bottom-right; -1 before the first hover.
enum Handle { NoHandle = -1, TopLeft, Top, TopRight, Left, Inside, Right, BottomLeft, Bottom, BottomRight };

// Width of the band along each edge that grabs that edge.
constexpr qreal kHoverBand = 10.0;

// The handle under `point`. Everything outside the selection belongs to the
// nearest edge or corner, so a resize can start from outside.
int handleAt(const QRectF& selection, const QPointF& point);

// Without a drawing tool each handle shows its resize or move cursor; with
// one, inside is the arrow and every edge is forbidden.
Qt::CursorShape cursorFor(int handle, bool drawingTool);

// Puts the edges that `handle` holds at `point`; inside and no handle change
// nothing. The result may be inverted (left > right, top > bottom).
void moveEdges(QRectF& selection, int handle, const QPointF& point);

// Normalises an inverted selection and returns the handle that now holds the
// pointer: a crossed left/right swaps the handle's column, a crossed
// top/bottom its row (0<->2, 3<->5, 6<->8; 0<->6, 1<->7, 2<->8; both 0<->8, 2<->6).
int normalise(QRectF& selection, int handle);

// One resize step: moveEdges, then normalise. Returns the new handle.
int resize(QRectF& selection, int handle, const QPointF& point);

// The selection shifted by `delta`, each axis on its own and only while the
// selection stays strictly inside the screen (it never touches an edge).
QRectF moved(const QRectF& selection, const QPointF& delta, const QSizeF& screenSize);

}
