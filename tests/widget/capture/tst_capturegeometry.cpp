// The selection's handle grid and the maths of a drag on it: which handle
// the pointer is over, which edges a handle moves, how a crossed edge swaps
// the handle, and how a moved selection stops at the screen's edges.
#include "widget/capture/capturegeometry.h"

#include <QtTest>

using namespace CaptureGeometry;

// Two table-driven tests for functions that need no window. geometry() runs hover, resize and move
// rows through one set of columns, with the operation choosing the function called; cursors()
// checks the pointer shape for each handle with and without a drawing tool.
class TstCaptureGeometry : public QObject {
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void cursors_data();
    void cursors();
};

namespace {
// Stored in the table as int, because the column is declared as int and Qt Test requires the type
// streamed into a row to match its column.
enum Operation { Hover, Resize, Move };
// The selection of most rows: right 300, bottom 200.
const QRectF kSelection(100, 100, 200, 100);
// Only a size: a moved selection is held against a screen whose top-left is (0, 0).
const QSizeF kScreen(800, 600);
}

void TstCaptureGeometry::geometry_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<int>("handle");       // resize: the handle dragged
    QTest::addColumn<QPointF>("point");    // hover, resize: the pointer; move: the delta
    QTest::addColumn<QRectF>("expected");  // the selection after the step
    // Hover rows expect the handle under the pointer, resize rows the handle that the drag
    // continues with. Move rows put -1 here, which is not read.
    QTest::addColumn<int>("expectedHandle");

    // Hover: a band of 10 pixels along each edge; outside belongs to the nearest edge or corner.
    const struct {
        // The bands exclude their inner edge. With left = 100, x = 109.5 is still Left but x = 110
        // is Inside; with right = 300, x = 290 is Inside and 290.5 is Right. A point in a
        // horizontal and a vertical band at once is a corner, such as (105, 105).
        const char* name;
        QPointF point;
        int handle;
    } hovers[] = {
        {"hover inside", {200, 150}, Inside},
        {"hover at the band's inner edge, left (x = left + 10)", {110, 150}, Inside},
        {"hover at the band's inner edge, right (x = right - 10)", {290, 150}, Inside},
        {"hover in the left band", {109.5, 150}, Left},
        {"hover in the right band", {290.5, 150}, Right},
        {"hover in the top band", {200, 109}, Top},
        {"hover in the bottom band", {200, 191}, Bottom},
        {"hover far left outside", {-50, 150}, Left},
        {"hover far right outside", {1000, 150}, Right},
        {"hover above", {200, 0}, Top},
        {"hover below", {200, 599}, Bottom},
        {"hover top-left corner", {105, 105}, TopLeft},
        {"hover top-right corner outside", {400, 20}, TopRight},
        {"hover bottom-left corner", {100, 200}, BottomLeft},
        {"hover bottom-right corner outside", {500, 500}, BottomRight},
    };
    // In the zero-size row after this loop the bands overlap. For x = 105 both 105 < 100 + 10 and
    // 105 > 100 - 10 hold, and left wins. For y = 150 only the bottom band applies, so the answer
    // is BottomLeft.
    for (const auto& row : hovers)
        QTest::newRow(row.name) << int(Hover) << kSelection << -1 << row.point << kSelection << row.handle;
    // A zero-size selection: the left and top bands win.
    QTest::newRow("hover zero-size selection, right of it") << int(Hover) << QRectF(100, 100, 0, 0) << -1
                                                            << QPointF(105, 150) << QRectF(100, 100, 0, 0)
                                                            << int(BottomLeft);

    // Resize: each handle moves its own edges to the pointer.
    const QPointF p(150, 130);
    // The edges that a handle does not own stay in place. For the top-left handle, right = 300 and
    // bottom = 200 remain, so the pointer at (150, 130) gives a width of 150 and a height of 70.
    const struct {
        const char* name;
        int handle;
        QRectF expected;
    } edges[] = {
        {"resize top-left", TopLeft, QRectF(150, 130, 150, 70)},
        {"resize top", Top, QRectF(100, 130, 200, 70)},
        {"resize top-right", TopRight, QRectF(100, 130, 50, 70)},
        {"resize left", Left, QRectF(150, 100, 150, 100)},
        {"resize right", Right, QRectF(100, 100, 50, 100)},
        {"resize bottom-left", BottomLeft, QRectF(150, 100, 150, 30)},
        {"resize bottom", Bottom, QRectF(100, 100, 200, 30)},
        {"resize bottom-right", BottomRight, QRectF(100, 100, 50, 30)},
        {"resize inside moves no edge", Inside, kSelection},
        {"resize without a handle moves no edge", NoHandle, kSelection},
    };
    // The pointer lies inside the selection, so no edge is crossed and each row expects its own
    // handle back.
    for (const auto& row : edges)
        QTest::newRow(row.name) << int(Resize) << kSelection << row.handle << p << row.expected << row.handle;

    // Crossing: the handle follows the crossed edge, the selection stays normalised.
    const struct {
        // Dragging the left edge to x = 400 passes right = 300, so the two swap: the selection
        // runs from 300 to 400 and the pointer now holds the Right handle. Each axis swaps
        // separately, so a corner may change in one direction only. Meeting the opposite edge
        // exactly leaves a width of 0 and the same handle.
        const char* name;
        int handle;
        QPointF point;
        QRectF expected;
        int handle2;
    } crossings[] = {
        {"left past right", Left, {400, 150}, QRectF(300, 100, 100, 100), Right},
        {"right past left", Right, {40, 150}, QRectF(40, 100, 60, 100), Left},
        {"top past bottom", Top, {200, 260}, QRectF(100, 200, 200, 60), Bottom},
        {"bottom past top", Bottom, {200, 50}, QRectF(100, 50, 200, 50), Top},
        {"top-left past right only", TopLeft, {350, 150}, QRectF(300, 150, 50, 50), TopRight},
        {"top-left past bottom only", TopLeft, {150, 250}, QRectF(150, 200, 150, 50), BottomLeft},
        {"top-left past both", TopLeft, {350, 250}, QRectF(300, 200, 50, 50), BottomRight},
        {"bottom-right past both", BottomRight, {50, 60}, QRectF(50, 60, 50, 40), TopLeft},
        {"top-right past both", TopRight, {50, 250}, QRectF(50, 200, 50, 50), BottomLeft},
        {"bottom-left past both", BottomLeft, {350, 60}, QRectF(300, 60, 50, 40), TopRight},
        {"top-right past left only", TopRight, {50, 150}, QRectF(50, 150, 50, 50), TopLeft},
        {"bottom-left past top only", BottomLeft, {150, 50}, QRectF(150, 50, 150, 50), TopLeft},
        {"bottom-right past left only", BottomRight, {50, 150}, QRectF(50, 100, 50, 50), BottomLeft},
        {"bottom-right past top only", BottomRight, {150, 50}, QRectF(100, 50, 50, 50), TopRight},
        {"onto the opposite edge is no crossing", Left, {300, 150}, QRectF(300, 100, 0, 100), Left},
    };
    for (const auto& row : crossings)
        QTest::newRow(row.name) << int(Resize) << kSelection << row.handle << row.point << row.expected
                                << row.handle2;

    // Move: each axis stops on its own before a screen edge.
    const struct {
        // A step that would touch or pass an edge is dropped for that axis, not shortened. Moving
        // by 500 would put the right edge at 300 + 500 = 800, so x stays at 100 and does not
        // become 600. Moving by 499 ends at 799 and is accepted. In the corner row both axes are
        // refused and the selection does not change.
        const char* name;
        QPointF delta;
        QRectF expected;
    } moves[] = {
        {"move freely", {50, -30}, QRectF(150, 70, 200, 100)},
        {"move onto the left edge: x stops, y follows", {-100, 20}, QRectF(100, 120, 200, 100)},
        {"move past the left edge: x stops, y follows", {-150, 20}, QRectF(100, 120, 200, 100)},
        {"move to just inside the left edge", {-99, 20}, QRectF(1, 120, 200, 100)},
        {"move onto the right edge: x stops, y follows", {500, -20}, QRectF(100, 80, 200, 100)},
        {"move to just inside the right edge", {499, -20}, QRectF(599, 80, 200, 100)},
        {"move onto the top edge: y stops, x follows", {30, -100}, QRectF(130, 100, 200, 100)},
        {"move onto the bottom edge: y stops, x follows", {-30, 400}, QRectF(70, 100, 200, 100)},
        {"move into the corner: both stop", {-1000, -1000}, kSelection},
    };
    // A move involves no handle, so both handle columns are filled with -1.
    for (const auto& row : moves)
        QTest::newRow(row.name) << int(Move) << kSelection << -1 << row.delta << row.expected << -1;
}

void TstCaptureGeometry::geometry()
{
    QFETCH(int, operation);
    QFETCH(QRectF, selection);
    QFETCH(int, handle);
    QFETCH(QPointF, point);
    QFETCH(QRectF, expected);
    QFETCH(int, expectedHandle);

    // Each operation reads only the columns it needs: hover ignores the expected rectangle, and
    // move ignores both handles.
    switch (operation) {
    case Hover:
        QCOMPARE(handleAt(selection, point), expectedHandle);
        return;
    case Resize: {
        // resize() changes the rectangle it is given and returns the handle, so it works on a copy
        // and must run before the rectangle is compared.
        QRectF result = selection;
        QCOMPARE(resize(result, handle, point), expectedHandle);
        QCOMPARE(result, expected);
        // States the rule behind the crossing rows: however far the pointer goes, the rectangle
        // never gets a negative side.
        QVERIFY(result.width() >= 0 && result.height() >= 0);
        return;
    }
    case Move:
        // Unlike resize(), this returns the new rectangle, and `point` holds the distance to move,
        // not a position.
        QCOMPARE(moved(selection, point, kScreen), expected);
        return;
    }
}

void TstCaptureGeometry::cursors_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("withoutTool");
    QTest::addColumn<int>("withTool");
    // Opposite corners share a diagonal and therefore a cursor: top-left with bottom-right,
    // top-right with bottom-left.
    QTest::newRow("top-left") << int(TopLeft) << int(Qt::SizeFDiagCursor) << int(Qt::ForbiddenCursor);
    QTest::newRow("top") << int(Top) << int(Qt::SizeVerCursor) << int(Qt::ForbiddenCursor);
    QTest::newRow("top-right") << int(TopRight) << int(Qt::SizeBDiagCursor) << int(Qt::ForbiddenCursor);
    QTest::newRow("left") << int(Left) << int(Qt::SizeHorCursor) << int(Qt::ForbiddenCursor);
    // Inside is the one handle that stays usable while a tool is chosen. It then shows the plain
    // arrow, as a drag there no longer moves the selection, while the edges and corners show the
    // forbidden cursor.
    QTest::newRow("inside") << int(Inside) << int(Qt::SizeAllCursor) << int(Qt::ArrowCursor);
    QTest::newRow("right") << int(Right) << int(Qt::SizeHorCursor) << int(Qt::ForbiddenCursor);
    QTest::newRow("bottom-left") << int(BottomLeft) << int(Qt::SizeBDiagCursor) << int(Qt::ForbiddenCursor);
    QTest::newRow("bottom") << int(Bottom) << int(Qt::SizeVerCursor) << int(Qt::ForbiddenCursor);
    QTest::newRow("bottom-right") << int(BottomRight) << int(Qt::SizeFDiagCursor) << int(Qt::ForbiddenCursor);
}

void TstCaptureGeometry::cursors()
{
    QFETCH(int, handle);
    QFETCH(int, withoutTool);
    QFETCH(int, withTool);
    // The cast turns the cursor shape into an int, since QCOMPARE needs both sides to have the
    // same type.
    QCOMPARE(int(cursorFor(handle, false)), withoutTool);
    QCOMPARE(int(cursorFor(handle, true)), withTool);
}

// Runs without an application object, which is enough because the tests only compute rectangles,
// handles and cursor shapes. A test that creates a widget or a QCursor here would need QTEST_MAIN
// instead.
QTEST_APPLESS_MAIN(TstCaptureGeometry)
#include "tst_capturegeometry.moc"
