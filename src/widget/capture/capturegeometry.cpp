/*
 * Maps a pointer position to a cell of a 3 x 3 grid and turns drags on that cell into changes of
 * the selection rectangle. No state is kept here: the caller holds the rectangle and the handle
 * and passes both in. A handle from handleAt goes into resize, and the handle that comes back must
 * be used for the next step of the same drag. Drags on the inside cell go through moved instead.
 */
#include "widget/capture/capturegeometry.h"

namespace CaptureGeometry {

int handleAt(const QRectF& selection, const QPointF& point)
{
    // The left band is tested first, so it wins where the bands overlap: with edges at 100 and
    // 110, x = 105 gives column 0.
    int column = 1;
    if (point.x() < selection.left() + kHoverBand)
        column = 0;
    else if (point.x() > selection.right() - kHoverBand)
        column = 2;
    int row = 1;
    if (point.y() < selection.top() + kHoverBand)
        row = 0;
    else if (point.y() > selection.bottom() - kHoverBand)
        row = 2;
    return row * 3 + column;
}

Qt::CursorShape cursorFor(int handle, bool drawingTool)
{
    if (drawingTool)
        return handle == Inside ? Qt::ArrowCursor : Qt::ForbiddenCursor;
    switch (handle) {
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Inside:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void moveEdges(QRectF& selection, int handle, const QPointF& point)
{
    if (handle < TopLeft || handle > BottomRight || handle == Inside)
        return;
    // Handle 5 gives column 2 and row 1, so just the right edge moves.
    const int column = handle % 3;
    const int row = handle / 3;
    if (column == 0)
        selection.setLeft(point.x());
    else if (column == 2)
        selection.setRight(point.x());
    if (row == 0)
        selection.setTop(point.y());
    else if (row == 2)
        selection.setBottom(point.y());
}

int normalise(QRectF& selection, int handle)
{
    const bool crossedColumns = selection.width() < 0;
    const bool crossedRows = selection.height() < 0;
    if (!crossedColumns && !crossedRows)
        return handle;
    selection = selection.normalized();
    if (handle < TopLeft || handle > BottomRight)
        return handle;
    int column = handle % 3;
    int row = handle / 3;
    // A left edge dragged from 10 to 60 past a right edge at 50 gives width -10; column 0 becomes
    // 2 and handle 3 becomes 5.
    if (crossedColumns)
        column = 2 - column;
    if (crossedRows)
        row = 2 - row;
    return row * 3 + column;
}

int resize(QRectF& selection, int handle, const QPointF& point)
{
    moveEdges(selection, handle, point);
    return normalise(selection, handle);
}

QRectF moved(const QRectF& selection, const QPointF& delta, const QSizeF& screenSize)
{
    QRectF result = selection;
    // A step that would reach the edge is dropped whole, not shortened: left 5 with delta -5
    // leaves x as it was.
    if (selection.left() + delta.x() > 0 && selection.right() + delta.x() < screenSize.width())
        result.translate(delta.x(), 0);
    if (selection.top() + delta.y() > 0 && selection.bottom() + delta.y() < screenSize.height())
        result.translate(0, delta.y());
    return result;
}

}
