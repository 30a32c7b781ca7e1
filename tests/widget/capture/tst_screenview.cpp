// ScreenView on laid-out screens: pointer sequences (selecting, adjusting,
// drawing, cancelling), the keys, the bars and the palette's rules.
#include "widget/capture/coloritem.h"
#include "widget/capture/pointsizewidget.h"
#include "widget/capture/screenview.h"

#include "capturefixture.h"
#include "widgettestkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>

using CaptureFixture::mouse;

namespace {
// Two screens side by side.
const QRect kLeftScreen(0, 0, 800, 600);
// Begins at x = 800, the first column past the left screen, whose last is 799. The screens do not
// overlap, so a global point belongs to at most one view. View coordinates start at the screen's
// corner: global (900, 100) is (100, 100) here.
const QRect kRightScreen(800, 0, 800, 600);

// A missing or unreadable number becomes 0 without a complaint, so a typing error in a script
// shows up as a wrong position and not as a failed parse.
QPoint point(const QString& text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

// Runs a pointer script on the two views: "press X,Y", "drag X,Y" (move with
// the left button), "release X,Y", "hover X,Y" (move, no button), "right X,Y",
// "key NAME". Positions are global. A press goes to the view whose screen
// holds the point and the moves and release of that press follow it there,
// as the window system's implicit grab does.
class Script {
public:
    // Keeps its own list of guarded pointers, which turn null when a step deletes a view, so later
    // steps can skip it.
    explicit Script(const QList<QPointer<ScreenView>>& views) : m_views(views) {}

    void run(const QString& script)
    {
        for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = step.trimmed().split(QLatin1Char(' '));
            const QString verb = parts.value(0);
            const QString arg = parts.value(1);
            if (verb == QLatin1String("key")) {
                // Keys go to the first open view in list order, and are dropped when none is open.
                // Before a selection that is the left view; afterwards it is the one that was
                // kept.
                if (ScreenView* view = firstOpen())
                    QTest::keyClick(view, Qt::Key(QKeySequence(arg)[0] & ~Qt::KeyboardModifierMask));
                continue;
            }
            const QPoint at = point(arg);
            if (verb == QLatin1String("press")) {
                // Null when no open view holds the point. The drags and the release that follow
                // are then ignored too.
                m_grab = viewAt(at);
                if (m_grab)
                    mouse(m_grab, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            } else if (verb == QLatin1String("drag")) {
                // The position is not tested against the screen, which lets a script drag a
                // selection outside it, to (-500, 150) for instance.
                if (m_grab)
                    mouse(m_grab, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            } else if (verb == QLatin1String("release")) {
                if (m_grab)
                    mouse(m_grab, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
                // Ends the grab, so a drag without a new press does nothing.
                m_grab = nullptr;
            } else if (verb == QLatin1String("hover")) {
                if (ScreenView* view = viewAt(at))
                    mouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            } else if (verb == QLatin1String("right")) {
                // The press may cancel the capture and delete the view, so it is held by a guarded
                // pointer and tested again before the release is sent.
                if (QPointer<ScreenView> view = viewAt(at)) {
                    mouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
                    if (view)
                        mouse(view, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
                }
            } else {
                // QFAIL marks the test as failed but returns from run() alone; the caller carries
                // on with its own checks.
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

private:
    ScreenView* viewAt(const QPoint& global) const
    {
        for (const QPointer<ScreenView>& view : m_views)
            if (view && ScreenView::openViews().contains(view) && view->captureScreen().geometry.contains(global))
                return view;
        return nullptr;
    }
    ScreenView* firstOpen() const
    {
        for (const QPointer<ScreenView>& view : m_views)
            if (view && ScreenView::openViews().contains(view))
                return view;
        return nullptr;
    }
    QList<QPointer<ScreenView>> m_views;
    // Set by a press and cleared by the release; it also turns null by itself if the view is
    // deleted in between.
    QPointer<ScreenView> m_grab;
};

// Sends one event to the middle of the widget. A delta of 120 is one notch of an ordinary mouse
// wheel, positive for up.
void wheel(QWidget* target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}
}

// QtTest calls init() and cleanup() around each test and each data row, so all of them start with
// two fresh views and no selection. Most input goes through Script in global coordinates, while
// the checks read the view's state in its own coordinates.
class TstScreenView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pointerSequences_data();
    void pointerSequences();
    void rightPressIsLogged();
    void toolKeysAndPalettePlacement_data();
    void toolKeysAndPalettePlacement();
    void cursorsFollowTheTool();
    void toolBarButtons();
    void paletteSwatches();
    void wheelKeepsPenSizeInRange();
    void swatchSetsPenAndFill();
    void dialogColourSetsPenOnly();
    void itemsKeepTheirPenAndBrush();
    void relabelsOnLanguageChange();

private:
    // Selects (100,100)-(300,200) on the left screen.
    void select();
    // Left screen first, then right; viewIndex in the data table counts in this order. The guarded
    // pointers let cleanup() see whether the views were really deleted.
    QList<QPointer<ScreenView>> m_views;
};

void TstScreenView::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstScreenView::init()
{
    m_views.clear();
    for (const QRect& geometry : {kLeftScreen, kRightScreen}) {
        auto* view = new ScreenView(CaptureFixture::fakeScreen(geometry));
        view->setBackground(view->captureScreen().picture);
        m_views << view;
    }
    // Also catches a view left over from an earlier test, which would make the count higher than
    // two.
    QCOMPARE(ScreenView::openViews().size(), 2);
}

void TstScreenView::cleanup()
{
    // Runs after failed tests and after scripts that have already cancelled the capture, so it has
    // to cope with no view being open.
    CaptureFixture::closeCapture();
    QVERIFY(ScreenView::openViews().isEmpty());
    for (const QPointer<ScreenView>& view : std::as_const(m_views))
        QVERIFY(!view);  // deleted once closed
}

// Starting a selection closes the other screen's view, so tests that call this go on with
// m_views[0] alone. Width and height are plain differences, 300 - 100 and 200 - 100, without the
// extra pixel an integer QRect would count.
void TstScreenView::select()
{
    Script(m_views).run(QStringLiteral("press 100,100; drag 200,150; release 300,200"));
    QCOMPARE(m_views[0]->selection(), QRectF(100, 100, 200, 100));
}

void TstScreenView::pointerSequences_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("openViews");
    QTest::addColumn<int>("viewIndex");      // the view whose state is checked
    // 1 while the selection is being dragged, 2 once it has been released. Rows that expect no
    // open view put 0 here, and it is not checked.
    QTest::addColumn<int>("phase");
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<QPoint>("toolBarAt");   // (-1, -1): hidden
    QTest::addColumn<QString>("sizeText");   // empty: label hidden
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("shapes");         // rectangles + ellipses
    QTest::addColumn<QLine>("lastLine");     // null: not checked
    QTest::addColumn<QRectF>("lastShape");   // null: not checked

    // Ends in "; " and so needs another step after it. The blank remainder is not an empty part,
    // so run() would report it as an unknown step.
    const QString selected = QStringLiteral("press 100,100; drag 200,150; release 300,200; ");
    const QRectF sel(100, 100, 200, 100);
    // The tool bar sits at the selection's left edge, 4 pixels under its bottom: 200 + 4 = 204.
    const QPoint bar(100, 204);
    const QPoint hidden(-1, -1);
    const QString size = QStringLiteral("200 × 100");

    // With no height the bottom is the top, so the bar lands at 100 + 4 = 104.
    QTest::newRow("a drag that ends where it started shows the tool bar under the empty selection")
        << "press 100,100; release 100,100" << 1 << 0 << 2 << QRectF(100, 100, 0, 0) << QPoint(100, 104)
        << "0 × 0" << 0 << 0 << QLine() << QRectF();
    QTest::newRow("while selecting: label, no tool bar")
        << "press 100,100; drag 200,150" << 1 << 0 << 1 << QRectF(100, 100, 100, 50) << hidden << "100 × 50" << 0
        << 0 << QLine() << QRectF();
    // The release point counts for a selection: the corner moves on from (200, 200) to (100, 100),
    // giving 200 x 150 and a bar at 250 + 4 = 254.
    QTest::newRow("a drag up and left is normalised")
        << "press 300,250; drag 200,200; release 100,100" << 1 << 0 << 2 << QRectF(100, 100, 200, 150)
        << QPoint(100, 254) << "200 × 150" << 0 << 0 << QLine() << QRectF();
    QTest::newRow("rectangle: a click adds nothing")
        << selected + "key P; hover 200,150; press 200,150; release 200,150" << 1 << 0 << 2 << sel << bar << size
        << 0 << 0 << QLine() << QRectF();
    // The shape keeps the last dragged point, (240, 170), and so measures 40 x 20. Unlike in a
    // selection, the release at (250, 180) does not stretch it.
    QTest::newRow("rectangle: a drag adds one")
        << selected + "key P; hover 200,150; press 200,150; drag 240,170; release 250,180" << 1 << 0 << 2 << sel
        << bar << size << 0 << 1 << QLine() << QRectF(200, 150, 40, 20);
    QTest::newRow("ellipse: a click adds nothing")
        << selected + "key M; hover 200,150; press 200,150; release 200,150" << 1 << 0 << 2 << sel << bar << size
        << 0 << 0 << QLine() << QRectF();
    // Shapes keep their direction: from (200, 150) to (150, 120) the width is -50 and the height
    // -30. Code that reads these rectangles must allow for negative sizes.
    QTest::newRow("ellipse: a drag up and left adds one")
        << selected + "key M; hover 200,150; press 200,150; drag 150,120; release 150,120" << 1 << 0 << 2 << sel
        << bar << size << 0 << 1 << QLine() << QRectF(200, 150, -50, -30);
    // The end follows a move without a button, and the unfinished line already counts in lines().
    QTest::newRow("line: a click leaves a line that follows the pointer")
        << selected + "key L; hover 200,150; press 200,150; release 200,150; hover 250,170" << 1 << 0 << 2 << sel
        << bar << size << 1 << 0 << QLine(200, 150, 250, 170) << QRectF();
    // The second press does two things: it fixes the first line's end at (250, 170) and starts
    // another line there. Hence two lines, the last one still following the pointer.
    QTest::newRow("line: the next click starts the next line")
        << selected + "key L; hover 200,150; press 200,150; release 200,150; hover 250,170; press 250,170;"
                      "release 250,170; hover 260,180"
        << 1 << 0 << 2 << sel << bar << size << 2 << 0 << QLine(250, 170, 260, 180) << QRectF();
    // The hover after the right press shows that the line is gone for good and does not come back
    // with the next move.
    QTest::newRow("line: a right press deletes the dangling line, the capture stays")
        << selected + "key L; hover 200,150; press 200,150; release 200,150; hover 250,170; right 250,170;"
                      "hover 260,180"
        << 1 << 0 << 2 << sel << bar << size << 0 << 0 << QLine() << QRectF();
    // The first right press removes the second, unfinished line. The other one finds nothing to
    // remove, yet with the line tool on it neither deletes the finished line nor cancels the
    // capture.
    QTest::newRow("line: a right press stops only the dangling line")
        << selected + "key L; hover 200,150; press 200,150; release 200,150; hover 250,170; press 250,170;"
                      "release 250,170; right 255,175; hover 260,180; right 260,180"
        << 1 << 0 << 2 << sel << bar << size << 1 << 0 << QLine(200, 150, 250, 170) << QRectF();
    QTest::newRow("a right press without a tool cancels the capture")
        << selected + "right 200,150" << 0 << 0 << 0 << QRectF() << hidden << QString() << 0 << 0 << QLine()
        << QRectF();
    QTest::newRow("a right press with the rectangle tool cancels the capture")
        << selected + "key P; right 200,150" << 0 << 0 << 0 << QRectF() << hidden << QString() << 0 << 0 << QLine()
        << QRectF();
    // Pressed on the right screen, but both views close.
    QTest::newRow("a right press before any selection cancels the capture")
        << "right 900,150" << 0 << 0 << 0 << QRectF() << hidden << QString() << 0 << 0 << QLine() << QRectF();
    QTest::newRow("Esc closes every view") << "key Esc" << 0 << 0 << 0 << QRectF() << hidden << QString() << 0 << 0
                                           << QLine() << QRectF();
    QTest::newRow("Esc after a selection closes it") << selected + "key Esc" << 0 << 0 << 0 << QRectF() << hidden
                                                     << QString() << 0 << 0 << QLine() << QRectF();
    // The press alone is enough to close the other view; the selection is then empty, in phase 1,
    // and the label already shows.
    QTest::newRow("a selection on the left screen closes the right screen's view")
        << "press 100,100" << 1 << 0 << 1 << QRectF(100, 100, 0, 0) << hidden << "0 × 0" << 0 << 0 << QLine()
        << QRectF();
    // There is no drag step, so the release sets the corner by itself. Global (900, 100) to (1000,
    // 150) becomes (100, 100) to (200, 150) in the right view.
    QTest::newRow("a selection on the right screen closes the left screen's view")
        << "press 900,100; release 1000,150" << 1 << 1 << 2 << QRectF(100, 100, 100, 50) << QPoint(100, 154)
        << "100 × 50" << 0 << 0 << QLine() << QRectF();
    // The right edge at 300 stays as the anchor. At 400 the selection spans 300 to 400, and the
    // next drag to 450 moves what is now the right edge, giving a width of 150.
    QTest::newRow("dragging the left edge past the right edge turns into a right-edge drag")
        << selected + "hover 100,150; press 100,150; drag 400,150; drag 450,160; release 450,160" << 1 << 0 << 2
        << QRectF(300, 100, 150, 100) << QPoint(300, 204) << "150 × 100" << 0 << 0 << QLine() << QRectF();
    // The press alone pulls the nearest corner to the pointer: from (100, 100) to (105, 150) is 5
    // x 50.
    QTest::newRow("a press on the far side of an empty selection keeps it normalised")
        << "press 100,100; release 100,100; hover 105,150; press 105,150; release 105,150" << 1 << 0 << 2
        << QRectF(100, 100, 5, 50) << QPoint(100, 154) << "5 × 50" << 0 << 0 << QLine() << QRectF();
    // The axes are judged apart. Moving by (-150, 30) would put the left at -50, so x stays at
    // 100, while y goes to 130. The refused step is dropped, not shortened to reach 0.
    QTest::newRow("moving against the left edge: x stops, y follows")
        << selected + "hover 200,150; press 200,150; drag 50,180; release 50,180" << 1 << 0 << 2
        << QRectF(100, 130, 200, 100) << QPoint(100, 234) << size << 0 << 0 << QLine() << QRectF();
    // Steps are measured from the previous pointer position. The top goes from 100 to 50, then 10;
    // the last step of -20 would give -10 and is refused. The left takes all three steps of 10 and
    // ends at 130.
    QTest::newRow("a move step by step stops before the top edge")
        << selected + "hover 200,150; press 200,150; drag 210,100; drag 220,60; drag 230,40; release 230,40"
        << 1 << 0 << 2 << QRectF(130, 10, 200, 100) << QPoint(130, 114) << size << 0 << 0 << QLine() << QRectF();
    // Both drags would carry the selection over an edge, so it stays at (100, 100) and is not
    // pushed to 0.
    QTest::newRow("a pointer outside the screen never moves the selection onto the edge")
        << selected + "hover 200,150; press 200,150; drag -500,150; drag -900,-700; release -900,-700" << 1 << 0 << 2
        << sel << bar << size << 0 << 0 << QLine() << QRectF();
    // The left edge could be dragged without a tool. With one, the press neither resizes the
    // selection nor starts a rectangle.
    QTest::newRow("with a tool, a press on an edge is forbidden and changes nothing")
        << selected + "key P; hover 100,150; press 100,150; drag 20,150; release 20,150" << 1 << 0 << 2 << sel
        << bar << size << 0 << 0 << QLine() << QRectF();
}

void TstScreenView::pointerSequences()
{
    QFETCH(QString, script);
    QFETCH(int, openViews);
    QFETCH(int, viewIndex);
    QFETCH(int, phase);
    QFETCH(QRectF, selection);
    QFETCH(QPoint, toolBarAt);
    QFETCH(QString, sizeText);
    QFETCH(int, lines);
    QFETCH(int, shapes);
    QFETCH(QLine, lastLine);
    QFETCH(QRectF, lastShape);

    Script(m_views).run(script);
    QCOMPARE(ScreenView::openViews().size(), openViews);
    // After a cancel there is no view whose state could be read, so the remaining columns of such
    // rows have no effect.
    if (openViews == 0)
        return;
    ScreenView* view = m_views.value(viewIndex);
    QVERIFY(view);
    // Checks which view survived, not just how many.
    QCOMPARE(ScreenView::openViews(), QList<ScreenView*>({view}));
    QCOMPARE(view->phase(), phase);
    QCOMPARE(view->selection(), selection);
    // isVisibleTo() tells whether the bar would show along with its view, so the answer does not
    // depend on the view being on screen.
    QCOMPARE(view->toolBar()->isVisibleTo(view), toolBarAt != QPoint(-1, -1));
    if (toolBarAt != QPoint(-1, -1))
        QCOMPARE(view->toolBar()->pos(), toolBarAt);
    QCOMPARE(view->sizeLabel()->isVisibleTo(view), !sizeText.isEmpty());
    if (!sizeText.isEmpty()) {
        QCOMPARE(view->sizeLabel()->text(), sizeText);
        // The label stands 2 pixels above the selection. Its height depends on the font and is
        // therefore read from the label. For a selection close to the top the expected y may be
        // negative, as the position is not held inside the screen.
        QCOMPARE(view->sizeLabel()->pos(),
                 QPointF(selection.left(), selection.top() - view->sizeLabel()->height() - 2).toPoint());
    }
    QCOMPARE(view->lines().size(), lines);
    QCOMPARE(view->rectangles().size() + view->ellipses().size(), shapes);
    // A QLine is null when both ends are the same point, so a row cannot ask for a line of no
    // length; the counts have to cover that case.
    if (!lastLine.isNull())
        QCOMPARE(view->lines().last()->line, lastLine);
    if (!lastShape.isNull()) {
        // Works because a row draws with one shape tool. In a row with both kinds, the rectangles
        // would hide the ellipses from this check.
        const QList<ShapeItem*>& items = view->rectangles().isEmpty() ? view->ellipses() : view->rectangles();
        QCOMPARE(items.last()->rect, lastShape);
    }
}

void TstScreenView::rightPressIsLogged()
{
    // Has to be set before the press. The test fails if this exact debug message is not logged.
    QTest::ignoreMessage(QtDebugMsg, "鼠标按住右击");
    Script(m_views).run(QStringLiteral("right 10,10"));
    QVERIFY(ScreenView::openViews().isEmpty());
}

void TstScreenView::toolKeysAndPalettePlacement_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("tool");
    QTest::newRow("L: line") << "L" << int(ScreenView::LineTool);
    QTest::newRow("P: rectangle") << "P" << int(ScreenView::RectangleTool);
    QTest::newRow("M: ellipse") << "M" << int(ScreenView::EllipseTool);
    // Pressing the key of the active tool turns it off, whereas another tool's key switches
    // straight over.
    QTest::newRow("L twice: none") << "LL" << int(ScreenView::NoTool);
    QTest::newRow("M twice: none") << "MM" << int(ScreenView::NoTool);
    QTest::newRow("P then M: ellipse") << "PM" << int(ScreenView::EllipseTool);
    // Turning P off leaves no tool; the line tool chosen before it does not come back.
    QTest::newRow("L, P, P: none") << "LPP" << int(ScreenView::NoTool);
}

void TstScreenView::toolKeysAndPalettePlacement()
{
    QFETCH(QString, keys);
    QFETCH(int, tool);
    select();
    ScreenView* view = m_views[0];
    for (const QChar key : keys)
        QTest::keyClick(view, key.toLatin1());
    QCOMPARE(view->tool(), tool);
    QCOMPARE(view->paletteBar()->isVisibleTo(view), tool != ScreenView::NoTool);
    // The tool bar starts 4 pixels under the selection's bottom at 200, so 6 leaves a gap of 2
    // between the bars. With a bar 50 high the palette is at 200 + 50 + 6 = 256.
    if (tool != ScreenView::NoTool)
        QCOMPARE(view->paletteBar()->pos(), QPoint(100, 200 + view->toolBar()->height() + 6));
}

void TstScreenView::cursorsFollowTheTool()
{
    select();
    ScreenView* view = m_views[0];
    Script script(m_views);
    script.run(QStringLiteral("hover 200,150"));
    QCOMPARE(view->cursor().shape(), Qt::SizeAllCursor);
    // 50 pixels to the left of the selection still counts as its left edge, handle 3; the pointer
    // need not be on the line.
    script.run(QStringLiteral("hover 50,150"));
    QCOMPARE(view->cursor().shape(), Qt::SizeHorCursor);
    QCOMPARE(view->handle(), 3);
    // No move is sent between the key and the check, so the view has to work out the cursor again
    // from the last pointer position when the tool changes.
    QTest::keyClick(view, Qt::Key_P);  // the cursor follows at once
    QCOMPARE(view->cursor().shape(), Qt::ForbiddenCursor);
    script.run(QStringLiteral("hover 200,150"));
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    // Turning the tool off brings back the move cursor, again without a pointer move.
    QTest::keyClick(view, Qt::Key_P);
    QCOMPARE(view->cursor().shape(), Qt::SizeAllCursor);
}

void TstScreenView::toolBarButtons()
{
    ScreenView* view = m_views[0];
    const CaptureBars::ToolBar& bar = view->toolBarParts();
    // Listed from left to right; the loop below compares the index with the position in the
    // layout.
    const struct {
        QPushButton* button;
        const char* icon;
        const char* tip;
    } expected[] = {
        {bar.ocr, "title", "提取文字(O)"},
        {bar.translate, "transfer", "翻译(T)"},
        {bar.save, "save", "保存到文件(S)"},
        {bar.copy, "copy", "复制到剪贴板(Enter)"},
    };
    auto* layout = qobject_cast<QHBoxLayout*>(bar.bar->layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = expected[i].button;
        QCOMPARE(layout->itemAt(i)->widget(), button);
        QCOMPARE(button->toolTip(), QString::fromUtf8(expected[i].tip));
        QCOMPARE(button->size(), QSize(50, 50));
        QCOMPARE(button->iconSize(), QSize(32, 32));
        // A QIcon does not scale a picture up, so this compares the resource pixel for pixel as
        // long as it is no larger than 64 x 64.
        const QImage icon = button->icon().pixmap(64, 64).toImage();
        const QImage drawn(
            QStringLiteral(":/capture_resources/capture/image/%1.png").arg(QLatin1String(expected[i].icon)));
        QVERIFY2(!drawn.isNull(), expected[i].icon);
        // Both sides are converted first, because images in different formats do not compare as
        // equal.
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
    }
    // Exactly four buttons of 50, which leaves no room for margins or spacing.
    QCOMPARE(bar.bar->size(), QSize(200, 50));
    QCOMPARE(view->paletteParts().fill->toolTip(), QStringLiteral("填充"));
    QCOMPARE(view->paletteParts().fill->size(), QSize(45, 45));
    QCOMPARE(view->paletteParts().fill->iconSize(), QSize(25, 25));
    QVERIFY(!view->paletteParts().fill->icon().isNull());
}

void TstScreenView::paletteSwatches()
{
    const CaptureBars::Palette& palette = m_views[0]->paletteParts();
    // In display order, the first ten being the upper row. Other tests pick swatches by index, 3
    // for red and 6 for green, so a changed order affects them too.
    const QList<QColor> expected = {
        {0, 0, 0},       {127, 127, 127}, {136, 0, 21},    {237, 28, 36},   {255, 127, 39},
        {255, 242, 0},   {34, 177, 76},   {0, 162, 232},   {63, 72, 204},   {163, 73, 164},
        {255, 255, 255}, {195, 195, 195}, {185, 122, 87},  {255, 174, 201}, {255, 201, 14},
        {239, 228, 176}, {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
    };
    QCOMPARE(palette.swatches.size(), 20);
    for (int i = 0; i < 20; ++i) {
        ColorItem* swatch = palette.swatches[i];
        QCOMPARE(swatch->color(), expected[i]);
        QCOMPARE(swatch->size(), QSize(25, 25));
        // (12, 12) is the middle of the 25 x 25 swatch.
        QCOMPARE(swatch->pixmap(Qt::ReturnByValue).toImage().pixelColor(12, 12), expected[i]);
        // Two rows of ten, left to right.
        if (i % 10)
            QVERIFY(swatch->x() > palette.swatches[i - 1]->x());
        // True for the second row and false for the first, so one comparison covers both.
        QCOMPARE(swatch->y() > palette.swatches[0]->y(), i >= 10);
        // Right of the pen controls.
        QVERIFY(swatch->x() > palette.current->x());
    }
    QCOMPARE(palette.current->color(), QColor(Qt::black));
    // The pen controls run from left to right: size, fill, current colour.
    QVERIFY(palette.pointSize->x() < palette.fill->x() && palette.fill->x() < palette.current->x());
}

void TstScreenView::wheelKeepsPenSizeInRange()
{
    ScreenView* view = m_views[0];
    PointSizeWidget* size = view->paletteParts().pointSize;
    QSignalSpy scrolled(size, &PointSizeWidget::wheelscrolled);
    QCOMPARE(size->pointSize(), 2);
    QCOMPARE(size->toolTip(), QStringLiteral("2"));
    // At the limit neither the value nor the signal may change anything.
    wheel(size, -120);  // already at the smallest
    QCOMPARE(size->pointSize(), 2);
    QCOMPARE(scrolled.size(), 0);
    for (int i = 0; i < 20; ++i)
        wheel(size, 120);
    QCOMPARE(size->pointSize(), 16);
    // From 2 to 16 is 14 steps of one. The other six notches hit the limit and must not emit, so
    // listeners hear about real changes alone.
    QCOMPARE(scrolled.size(), 14);
    QCOMPARE(scrolled.last().at(0).toInt(), 16);
    // The view follows the widget's size, in both directions as the second half shows.
    QCOMPARE(view->penWidth(), 16);
    QCOMPARE(size->toolTip(), QStringLiteral("16"));
    // The dot: radius int(16 * 0.7) = 11 around (16, 16), white on blue.
    QImage shown = size->grab().toImage();
    QCOMPARE(shown.pixelColor(16 + 9, 16), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(16 + 13, 16), QColor(0, 122, 204));
    for (int i = 0; i < 20; ++i)
        wheel(size, -120);
    QCOMPARE(size->pointSize(), 2);
    QCOMPARE(view->penWidth(), 2);
    // int(2 * 0.7) would be 1, so the lower limit of 2 decides the radius. The second pixel, 4
    // away from the centre, is clear of the dot.
    shown = size->grab().toImage();
    QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::white));  // radius at least 2
    QCOMPARE(shown.pixelColor(16 + 4, 16), QColor(0, 122, 204));
}

void TstScreenView::swatchSetsPenAndFill()
{
    ScreenView* view = m_views[0];
    const CaptureBars::Palette& palette = view->paletteParts();
    // No selection or tool is needed first: the palette's parts exist and respond as soon as the
    // view does.
    click(palette.swatches[3]);  // red
    QCOMPARE(view->penColor(), QColor(237, 28, 36));
    QCOMPARE(palette.current->color(), QColor(237, 28, 36));
    QCOMPARE(view->fillBrush().style(), Qt::NoBrush);  // the fill is off

    click(palette.fill);
    QVERIFY(view->fillOn());
    QCOMPARE(view->fillBrush(), QBrush(QColor(237, 28, 36), Qt::SolidPattern));
    QVERIFY(palette.fill->styleSheet().startsWith(QStringLiteral("margin: 5px;border: 1px solid #DCDCDC;")));

    // While the fill is on, a swatch changes pen and brush together.
    click(palette.swatches[6]);  // green, while the fill is on
    QCOMPARE(view->penColor(), QColor(34, 177, 76));
    QCOMPARE(view->fillBrush(), QBrush(QColor(34, 177, 76), Qt::SolidPattern));

    click(palette.fill);
    QVERIFY(!view->fillOn());
    QCOMPARE(view->fillBrush().style(), Qt::NoBrush);
    QVERIFY(palette.fill->styleSheet().startsWith(QStringLiteral("QPushButton {")));
    // Choosing a colour must not turn the fill back on.
    click(palette.swatches[7]);
    QCOMPARE(view->fillBrush().style(), Qt::NoBrush);
}

void TstScreenView::dialogColourSetsPenOnly()
{
    ScreenView* view = m_views[0];
    const CaptureBars::Palette& palette = view->paletteParts();
    click(palette.swatches[3]);
    click(palette.fill);  // fill red
    QList<QPair<QColor, QString>> asked;
    QColor answer(10, 20, 30);
    // Takes the place of the colour dialog, so the test does not block. The locals are captured by
    // reference, which lets the answer change between clicks but means the picker must not be
    // called after this test returns. A wrong parent gets an invalid colour and so fails the pen
    // check.
    view->setColorPicker([&](const QColor& initial, QWidget* parent, const QString& title) {
        asked.append({initial, title});
        return parent == view ? answer : QColor();
    });
    click(palette.current);
    QCOMPARE(asked.size(), 1);
    // The picker starts from the current pen colour.
    QCOMPARE(asked[0].first, QColor(237, 28, 36));
    QCOMPARE(asked[0].second, QStringLiteral("选择颜色"));
    QCOMPARE(view->penColor(), answer);
    QCOMPARE(palette.current->color(), answer);
    // The dialog splits pen and fill: the pen becomes (10, 20, 30) while the fill stays red. A
    // click on a swatch would have set both.
    QCOMPARE(view->fillBrush(), QBrush(QColor(237, 28, 36), Qt::SolidPattern));  // kept

    // An invalid colour means the dialog was cancelled. The picker is still asked a second time,
    // but its answer changes nothing.
    answer = QColor();  // cancelled
    click(palette.current);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(view->penColor(), QColor(10, 20, 30));
    QCOMPARE(palette.current->color(), QColor(10, 20, 30));
}

void TstScreenView::itemsKeepTheirPenAndBrush()
{
    select();
    ScreenView* view = m_views[0];
    const CaptureBars::Palette& palette = view->paletteParts();
    Script script(m_views);
    click(palette.swatches[3]);
    click(palette.fill);
    QTest::keyClick(view, Qt::Key_P);
    // Drawn with the red pen, the fill on and the starting width of 2.
    script.run(QStringLiteral("hover 150,120; press 150,120; drag 180,150; release 180,150"));
    // Another colour, width and no fill for the next ones.
    click(palette.swatches[8]);
    click(palette.fill);
    // Six notches from 2 give the width of 8 expected below.
    for (int i = 0; i < 6; ++i)
        wheel(palette.pointSize, 120);
    script.run(QStringLiteral("hover 200,120; press 200,120; drag 230,150; release 230,150"));
    QTest::keyClick(view, Qt::Key_L);
    // The click leaves a dangling line, which the right press removes. The line tool stays on, so
    // the next press can draw straight away.
    script.run(QStringLiteral("hover 120,180; press 120,180; release 120,180; right 125,185"));
    QCOMPARE(view->lines().size(), 0);
    script.run(QStringLiteral("press 120,180; drag 160,190; release 160,190"));

    QCOMPARE(view->rectangles().size(), 2);
    // Items are kept in drawing order. This one is checked after the colour, width and fill have
    // changed, so it must hold its own copy of the pen and brush instead of following the view.
    const ShapeItem* first = view->rectangles()[0];
    QCOMPARE(first->pen.color(), QColor(237, 28, 36));
    QCOMPARE(first->pen.widthF(), 2.0);
    QCOMPARE(first->pen.capStyle(), Qt::SquareCap);
    QCOMPARE(first->pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(first->brush, QBrush(QColor(237, 28, 36), Qt::SolidPattern));
    const ShapeItem* second = view->rectangles()[1];
    QCOMPARE(second->pen.color(), QColor(63, 72, 204));
    QCOMPARE(second->pen.widthF(), 8.0);
    QCOMPARE(second->brush.style(), Qt::NoBrush);
    QCOMPARE(view->lines().size(), 1);
    QCOMPARE(view->lines()[0]->pen.color(), QColor(63, 72, 204));
    QCOMPARE(view->lines()[0]->pen.widthF(), 8.0);
}

void TstScreenView::relabelsOnLanguageChange()
{
    ScreenView* view = m_views[0];
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
    QVERIFY(QCoreApplication::installTranslator(&english));
    // Installing a translator posts the change to the windows; this delivers those events now, to
    // all receivers, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(view->toolBarParts().ocr->toolTip(), QStringLiteral("Extract text (O)"));
    QCOMPARE(view->toolBarParts().copy->toolTip(), QStringLiteral("Copy to clipboard (Enter)"));
    QCOMPARE(view->paletteParts().fill->toolTip(), QStringLiteral("Fill"));
    QString title;
    view->setColorPicker([&](const QColor&, QWidget*, const QString& t) {
        title = t;
        return QColor();
    });
    // The title is seen when the picker is called, so a click is needed to check its translation.
    click(view->paletteParts().current);
    QCOMPARE(title, QStringLiteral("Select color"));
    // Back to the untranslated texts, which shows that relabelling works in both directions and
    // leaves the application as the other tests expect it.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(view->toolBarParts().ocr->toolTip(), QStringLiteral("提取文字(O)"));
}

// Provides main() with the QApplication that widgets need.
QTEST_MAIN(TstScreenView)
#include "tst_screenview.moc"
