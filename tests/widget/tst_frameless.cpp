// FramelessWindow: border regions, resizing that never slides the window,
// drags from the title-bar widgets only, the system move and its fallback,
// the screens' available areas, Return swallowing, snapping, mouse tracking.
#include "widget/framelessgeometry.h"
#include "widget/framelesswindow.h"

#include "widgettestkit.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace frameless;

namespace {

// A window of each behaviour under test, its state readable.
template <typename Base>
class Probe : public Base {
public:
    using Base::Base;
    using Base::borderWidth;
    using Base::margins;
    using Base::noDoubleClickMaximise;
    using Base::pressed;
    using Base::region;
    using Base::resizable;
    using Base::snapToScreenEdges;
    using Base::swallowEnterKey;
    using Base::systemMoveStarted;
    using Base::useSystemMove;

    // The positions in the order they were reported: moving collects those during a drag, moved
    // the final ones.
    QVector<QPoint> moving, moved;
    // resized holds rectangles whose origin is (0, 0), the window's own rect. Where the window
    // ended up is found in moved.
    QVector<QRect> resizing, resized;

protected:
    // These overrides only record and do not call the base versions, so nothing the base does
    // inside the hooks takes place in a Probe.
    void onResizing(const QRect& g) override { resizing << g; }
    void onResized(const QRect& r) override { resized << r; }
    void onMoving(const QPoint& p) override { moving << p; }
    void onMoved(const QPoint& p) override { moved << p; }
};

using Window = Probe<FramelessWindow<QWidget>>;

// A 400x300 window at (100, 100) with a 40 px title widget holding a label.
struct TitledWindow {
    // The window owns the three widgets below through Qt's parent chain. The raw pointers are
    // valid as long as it is and must not be deleted separately.
    Window window;
    QWidget* title;
    QLabel* label;
    QWidget* body;

    // With no margins or spacing, the title covers y 100 to 139 and the body the rest down to 399.
    // The global points in the tests rely on this, for example (400, 120) for the title and (300,
    // 250) for the body.
    TitledWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        title = new QWidget(&window);
        title->setFixedHeight(40);
        auto* titleLayout = new QHBoxLayout(title);
        titleLayout->setContentsMargins(10, 0, 0, 0);
        label = new QLabel(QStringLiteral("Title text"), title);
        titleLayout->addWidget(label);
        // The stretch keeps the label as narrow as its text, leaving bare title to the right of it
        // for the tests that press at x 400.
        titleLayout->addStretch();
        body = new QWidget(&window);
        layout->addWidget(title);
        layout->addWidget(body, 1);
        // Only the title is registered, not the label inside it;
        // pressOnLabelInsideTitleDoesNotDrag depends on that.
        window.setTitleBar({title});
        window.setMinimumSize(200, 150);
        // Only the first window of a kind gets tracking from the base (see
        // firstPaintedWindowGetsMouseTracking); moves without a button reach
        // the filter only with it.
        for (QWidget* w : {static_cast<QWidget*>(&window), title, static_cast<QWidget*>(label), body})
            w->setMouseTracking(true);
        // A made-up screen keeps the tests independent of the real one. The second rectangle is
        // the available area, which ends at 1160 and so leaves a 40 px panel at the bottom.
        window.setScreenAreas([] {
            return QVector<ScreenArea>{{QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1160)}};
        });
        window.setGeometry(100, 100, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

using WidgetTestKit::sendMouse;
// The event goes to the widget the caller names, whatever lies at the global point. A test must
// therefore pass the widget that is really there; some confirm it first with widgetAt().
void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    sendMouse(target, type, global, button, buttons);
}
// As in Qt's own move events, the changed button is NoButton. Only the set of held buttons tells a
// hover from a drag.
void hover(QWidget* target, const QPoint& global)
{
    mouse(target, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
}
void press(QWidget* target, const QPoint& global)
{
    mouse(target, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
}
void drag(QWidget* target, const QPoint& global)
{
    mouse(target, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}
// The released button is named as the cause but is no longer among the held ones, as Qt reports
// it.
void release(QWidget* target, const QPoint& global)
{
    mouse(target, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

}

// The table-driven tests at the top call the geometry functions directly, except for the
// pixel-ratio one, which starts a process. The later ones send events to real windows. Each of
// those builds its own window, so flags, geometry and recorded calls do not carry over.
class TstFrameless : public QObject {
    Q_OBJECT
private slots:
    void hitRegions_data();
    void hitRegions();
    void cursorShapes_data();
    void cursorShapes();
    void borderWidthFormula_data();
    void borderWidthFormula();
    void borderWidthFollowsPixelRatio_data();
    void borderWidthFollowsPixelRatio();
    void resizeRules_data();
    void resizeRules();
    void snapRules_data();
    void snapRules();
    void bypassingWindows_data();
    void bypassingWindows();

    void hoverOverBorderShowsRegion();
    void marginsInsetTheMeasuredArea();
    void leftEdgeDragStopsAtMinimumWidth();
    void cornerDragsDoNotSlide_data();
    void cornerDragsDoNotSlide();
    void notResizableIgnoresBorders();
    void pressOnLabelInsideTitleDoesNotDrag();
    void pressOnTitleDragsAndReportsMoves();
    void systemMoveTakesOverTheDrag();
    void refusedSystemMoveFallsBackToOwnMove();
    void bypassingWindowMovesItself();
    void dragDoesNotFollowOutsideAvailableAreas();
    void returnAndEnterAreSwallowed_data();
    void returnAndEnterAreSwallowed();
    void doubleClickMaximises();
    void snapsToScreenEdges();
    void firstPaintedWindowGetsMouseTracking();
};

void TstFrameless::hitRegions_data()
{
    // Regions travel as int because hitRegion() and cursorFor() are tested on plain numbers; an
    // enum column would have to be known to the meta-type system.
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<int>("expected");
    // Measured area from (100, 100) to (499, 399), border width 4.
    QTest::newRow("top-left pixel") << QPoint(100, 100) << int(TopLeft);
    // The bounds are inclusive: 100 + 4 = 104 still belongs to the border, so the band is five
    // pixels deep.
    QTest::newRow("top-left inner bound") << QPoint(104, 104) << int(TopLeft);
    // A corner needs both coordinates inside their bands. At x 105 only the top one matches.
    QTest::newRow("just past corner is top") << QPoint(105, 104) << int(Top);
    QTest::newRow("just below corner is left") << QPoint(104, 105) << int(Left);
    QTest::newRow("left 4 inside") << QPoint(104, 250) << int(Left);
    QTest::newRow("left 5 inside") << QPoint(105, 250) << int(None);
    QTest::newRow("bottom-right pixel") << QPoint(499, 399) << int(BottomRight);
    // Measured from the last pixel inwards: 499 - 4 = 495 and 399 - 4 = 395.
    QTest::newRow("bottom-right inner bound") << QPoint(495, 395) << int(BottomRight);
    QTest::newRow("bottom-left") << QPoint(102, 397) << int(BottomLeft);
    QTest::newRow("top-right") << QPoint(497, 102) << int(TopRight);
    QTest::newRow("top") << QPoint(300, 100) << int(Top);
    QTest::newRow("bottom") << QPoint(300, 396) << int(Bottom);
    QTest::newRow("right") << QPoint(495, 250) << int(Right);
    QTest::newRow("inside") << QPoint(300, 250) << int(None);
    // One pixel outside counts as nothing, even though it is within 4 of the edge.
    QTest::newRow("left of the area") << QPoint(99, 250) << int(None);
    QTest::newRow("below the area") << QPoint(300, 400) << int(None);
}

void TstFrameless::hitRegions()
{
    QFETCH(QPoint, p);
    QFETCH(int, expected);
    QCOMPARE(hitRegion(QPoint(100, 100), QPoint(499, 399), p, 4), expected);
}

void TstFrameless::cursorShapes_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("shape");
    QTest::newRow("top") << int(Top) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << int(Bottom) << int(Qt::SizeVerCursor);
    QTest::newRow("left") << int(Left) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << int(Right) << int(Qt::SizeHorCursor);
    // Opposite corners share a cursor: top-left and bottom-right use one diagonal, the other two
    // corners the other.
    QTest::newRow("top-left") << int(TopLeft) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left") << int(BottomLeft) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right") << int(BottomRight) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << int(TopRight) << int(Qt::SizeBDiagCursor);
    // Leaving the border has a shape of its own, the arrow.
    QTest::newRow("none") << int(None) << int(Qt::ArrowCursor);
}

void TstFrameless::cursorShapes()
{
    QFETCH(int, region);
    QFETCH(int, shape);
    QCOMPARE(int(cursorFor(region)), shape);
}

void TstFrameless::borderWidthFormula_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");
    QTest::newRow("100%") << 1.0 << 4;
    QTest::newRow("125%") << 1.25 << 5;
    QTest::newRow("150%") << 1.5 << 6;
    QTest::newRow("175%") << 1.75 << 7;
    QTest::newRow("200%") << 2.0 << 8;
    // The width is 4 times the ratio as a whole number: 4 x 1.1 = 4.4 becomes 4.
    QTest::newRow("110% truncates") << 1.1 << 4;
}

void TstFrameless::borderWidthFormula()
{
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    QCOMPARE(borderWidthFor(ratio), width);
}

// A real window at a scaled screen takes the scaled width at construction.
void TstFrameless::borderWidthFollowsPixelRatio_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("100%") << "1" << "4";
    QTest::newRow("150%") << "1.5" << "6";
    QTest::newRow("200%") << "2" << "8";
}

void TstFrameless::borderWidthFollowsPixelRatio()
{
    QFETCH(QString, scale);
    QFETCH(QString, expected);
    // Qt reads the scale factor when the application starts, so each row needs a fresh process.
    // Changing the variable in this one would have no effect.
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    probe.setProcessEnvironment(env);
    // The helper program has to be built into the same directory as this test.
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_frameless_probe"), QStringList());
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    // The helper prints two words separated by one space. The first is the border width, compared
    // as text; of the second only the presence is checked. Nothing is trimmed, so a line end stays
    // attached to the second word.
    const QStringList words = QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char(' '));
    QCOMPARE(words.size(), 2);
    QCOMPARE(words.first(), expected);
}

void TstFrameless::resizeRules_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QRect>("expected");
    // Window from (100, 100) to (499, 399), minimum 200x150.
    const QRect g(QPoint(100, 100), QPoint(499, 399));
    QTest::newRow("left grows") << int(Left) << QPoint(50, 200) << QRect(QPoint(50, 100), QPoint(499, 399));
    QTest::newRow("left shrinks") << int(Left) << QPoint(250, 200) << QRect(QPoint(250, 100), QPoint(499, 399));
    // The left edge moves only while its distance to the right edge exceeds the minimum. Here 499
    // - 299 = 200 does not exceed 200, so it stays, although QRect counts both ends and would call
    // that width 201.
    QTest::newRow("left at minimum stays") << int(Left) << QPoint(299, 200) << g;
    QTest::newRow("left past minimum stays") << int(Left) << QPoint(480, 200) << g;
    // The cursor gives the size directly: 600 - 100 = 500, which puts the last column at 599, one
    // short of the cursor.
    QTest::newRow("right") << int(Right) << QPoint(600, 200) << QRect(100, 100, 500, 300);
    QTest::newRow("top") << int(Top) << QPoint(300, 150) << QRect(QPoint(100, 150), QPoint(499, 399));
    QTest::newRow("top past minimum stays") << int(Top) << QPoint(300, 390) << g;
    QTest::newRow("bottom") << int(Bottom) << QPoint(300, 450) << QRect(100, 100, 400, 350);
    // The axes are decided separately. At y 380 only 19 px would remain, so the top stays, while
    // the width still follows: 550 - 100 = 450.
    QTest::newRow("top-right down past minimum keeps top")
        << int(TopRight) << QPoint(550, 380) << QRect(QPoint(100, 100), QPoint(549, 399));
    // The mirrored case: 499 - 450 = 49 keeps the left edge in place, and the height becomes 420 -
    // 100 = 320.
    QTest::newRow("bottom-left right past minimum keeps left")
        << int(BottomLeft) << QPoint(450, 420) << QRect(100, 100, 400, 320);
    QTest::newRow("top-left") << int(TopLeft) << QPoint(90, 80) << QRect(QPoint(90, 80), QPoint(499, 399));
    // The width lands exactly on the minimum, 300 - 100 = 200, and is taken, whereas the left edge
    // refuses a distance of 200.
    QTest::newRow("bottom-right") << int(BottomRight) << QPoint(300, 300) << QRect(100, 100, 200, 200);
}

void TstFrameless::resizeRules()
{
    QFETCH(int, region);
    QFETCH(QPoint, p);
    QFETCH(QRect, expected);
    QCOMPARE(resizedGeometry(region, QRect(QPoint(100, 100), QPoint(499, 399)), p, QSize(200, 150)), expected);
}

void TstFrameless::snapRules_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("snaps");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("near left") << QRect(15, 300, 200, 100) << true << QPoint(0, 300);
    // The snapping distance includes 20; the next row shows that 21 is already too far.
    QTest::newRow("exactly 20 from top") << QRect(400, 20, 200, 100) << true << QPoint(400, 0);
    QTest::newRow("21 from every edge") << QRect(21, 21, 200, 100) << false << QPoint();
    // The right edge is at 1590, 10 px from the screen's. The target is 1599 - 200 = 1399, since
    // QRect::right() of a 1600 px wide screen is 1599.
    QTest::newRow("near right") << QRect(1390, 300, 200, 100) << true << QPoint(1399, 300);
    // Snapping uses the whole screen, not the available area that ends at 1160: the target is 1199
    // - 100 = 1099. The other coordinate is left as it was.
    QTest::newRow("near bottom") << QRect(400, 1090, 200, 100) << true << QPoint(400, 1099);
    QTest::newRow("second screen left") << QRect(1610, 300, 200, 100) << true << QPoint(1600, 300);
}

void TstFrameless::snapRules()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, snaps);
    QFETCH(QPoint, to);
    const QVector<ScreenArea> screens{{QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1160)},
                                      {QRect(1600, 0, 1600, 1200), QRect(1600, 0, 1600, 1200)}};
    const std::optional<QPoint> position = snappedPosition(geometry, screens);
    QCOMPARE(position.has_value(), snaps);
    // An empty optional must not be dereferenced. The comparison above has already ended the test
    // if the two disagree.
    if (snaps)
        QCOMPARE(*position, to);
}

void TstFrameless::bypassingWindows_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("bypasses");
    QTest::newRow("window") << int(Qt::Window | Qt::FramelessWindowHint) << false;
    QTest::newRow("dialog") << int(Qt::Dialog | Qt::FramelessWindowHint) << false;
    // Qt::Tool contains all the bits of Qt::Popup, so the window type has to be compared as a
    // whole. A check for the Popup bits alone would count tool windows as bypassing.
    QTest::newRow("tool") << int(Qt::Tool | Qt::FramelessWindowHint) << false;
    QTest::newRow("tool tip") << int(Qt::ToolTip | Qt::FramelessWindowHint) << true;
    QTest::newRow("pop-up") << int(Qt::Popup | Qt::FramelessWindowHint) << true;
    QTest::newRow("bypass hint") << int(Qt::Window | Qt::BypassWindowManagerHint) << true;
}

void TstFrameless::bypassingWindows()
{
    QFETCH(int, flags);
    QFETCH(bool, bypasses);
    QCOMPARE(bypassesWindowManager(Qt::WindowFlags(flags)), bypasses);
}

void TstFrameless::hoverOverBorderShowsRegion()
{
    TitledWindow w;
    // Border handling is off by default, so the tests that resize have to turn it on.
    w.window.resizable = true;
    hover(&w.window, QPoint(102, 250));
    QCOMPARE(w.window.region, int(Left));
    QCOMPARE(w.window.cursor().shape(), Qt::SizeHorCursor);
    hover(&w.window, QPoint(498, 398));
    QCOMPARE(w.window.region, int(BottomRight));
    QCOMPARE(w.window.cursor().shape(), Qt::SizeFDiagCursor);
    // The move is delivered to a child, yet the window's region and cursor must be reset, so the
    // window has to watch its children's events as well.
    hover(w.body, QPoint(300, 250));
    QCOMPARE(w.window.region, int(None));
    QCOMPARE(w.window.cursor().shape(), Qt::ArrowCursor);
}

void TstFrameless::marginsInsetTheMeasuredArea()
{
    TitledWindow w;
    w.window.resizable = true;
    w.window.margins = QMargins(2, 2, 2, 2);
    // Both points would give the opposite result without margins. The measured area now starts at
    // 102, so 101 lies outside it and 106 = 102 + 4 is its last border pixel.
    hover(&w.window, QPoint(101, 250));
    QCOMPARE(w.window.region, int(None));
    hover(&w.window, QPoint(106, 250));
    QCOMPARE(w.window.region, int(Left));
}

// The left edge follows the cursor until the width would no longer exceed
// the minimum; beyond that it stays, and the right edge never moves.
void TstFrameless::leftEdgeDragStopsAtMinimumWidth()
{
    TitledWindow w;
    w.window.resizable = true;
    hover(&w.window, QPoint(101, 250));
    QCOMPARE(w.window.region, int(Left));
    press(&w.window, QPoint(101, 250));
    QVERIFY(w.window.pressed);
    drag(&w.window, QPoint(200, 250));
    // The edge goes to the cursor itself, without keeping the 1 px offset at which it was grabbed.
    QCOMPARE(w.window.geometry(), QRect(QPoint(200, 100), QPoint(499, 399)));
    // Carries on far past the minimum, so that the right edge is also checked on the steps where
    // the left one refuses to move.
    for (int x = 210; x <= 480; x += 10) {
        drag(&w.window, QPoint(x, 250));
        QCOMPARE(w.window.geometry().right(), 499);
        QVERIFY(w.window.width() > 200);
    }
    // The last step accepted: 499 - 290 = 209 exceeds 200, while at 300 only 199 would be left.
    QCOMPARE(w.window.geometry().left(), 290);
    release(&w.window, QPoint(480, 250));
    QVERIFY(!w.window.pressed);
    QCOMPARE(w.window.region, int(None));
    QCOMPARE(w.window.cursor().shape(), Qt::ArrowCursor);
    // The release reports once to each hook. Dragging the left edge changes the position as well
    // as the size, so onMoved() is called too. The width is 499 - 290 + 1 = 210.
    QCOMPARE(w.window.resized.size(), 1);
    QCOMPARE(w.window.resized.first(), QRect(0, 0, 210, 300));
    QCOMPARE(w.window.moved.size(), 1);
    QCOMPARE(w.window.moved.first(), QPoint(290, 100));
    QVERIFY(!w.window.resizing.isEmpty());
}

void TstFrameless::cornerDragsDoNotSlide_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("expectedRegion");
    QTest::addColumn<QRect>("expected");
    // At y 390 only 9 px would remain, so the top stays at 100; the width becomes 520 - 100 = 420.
    QTest::newRow("top-right downward") << QPoint(498, 101) << QPoint(520, 390) << int(TopRight)
                                        << QRect(100, 100, 420, 300);
    // At x 420 only 79 px would remain, so the left stays at 100; the height becomes 430 - 100 =
    // 330.
    QTest::newRow("bottom-left rightward") << QPoint(101, 398) << QPoint(420, 430) << int(BottomLeft)
                                           << QRect(100, 100, 400, 330);
}

void TstFrameless::cornerDragsDoNotSlide()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(int, expectedRegion);
    QFETCH(QRect, expected);
    TitledWindow w;
    w.window.resizable = true;
    // The cursor reaches the border before the button goes down, as it would with a real mouse,
    // and the region is checked before the drag begins.
    hover(&w.window, start);
    QCOMPARE(w.window.region, expectedRegion);
    press(&w.window, start);
    drag(&w.window, end);
    QCOMPARE(w.window.geometry(), expected);
    release(&w.window, end);
}

void TstFrameless::notResizableIgnoresBorders()
{
    TitledWindow w;
    QVERIFY(!w.window.resizable);
    // A window that cannot be resized must leave a cursor set by its user alone instead of putting
    // the arrow back.
    w.window.setCursor(Qt::IBeamCursor);
    hover(&w.window, QPoint(101, 250));
    QCOMPARE(w.window.region, int(None));
    QCOMPARE(w.window.cursor().shape(), Qt::IBeamCursor);
    // A drag that starts on the border must do nothing at all here, neither resize the window nor
    // move it.
    press(&w.window, QPoint(101, 250));
    drag(&w.window, QPoint(50, 250));
    release(&w.window, QPoint(50, 250));
    QCOMPARE(w.window.geometry(), QRect(100, 100, 400, 300));
    // A double click on the title is tied to the same flag: without resizable it does not
    // maximise.
    mouse(w.title, QEvent::MouseButtonDblClick, QPoint(300, 120), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!w.window.isMaximized());
}

void TstFrameless::pressOnLabelInsideTitleDoesNotDrag()
{
    TitledWindow w;
    // With the system move refused, a drag started by mistake would move the window itself and
    // show up in pos().
    w.window.setSystemMove([](QWindow*) { return false; });
    const QPoint onLabel = w.label->mapToGlobal(w.label->rect().center());
    QCOMPARE(QApplication::widgetAt(onLabel), w.label);
    press(w.label, onLabel);
    QVERIFY(!w.window.pressed);
    drag(w.label, onLabel + QPoint(50, 40));
    release(w.label, onLabel + QPoint(50, 40));
    QCOMPARE(w.window.pos(), QPoint(100, 100));
    QVERIFY(w.window.moved.isEmpty());
}

void TstFrameless::pressOnTitleDragsAndReportsMoves()
{
    TitledWindow w;
    w.window.setSystemMove([](QWindow*) { return false; });
    // To the right of the label, on the bare part of the title; the next check makes sure of it.
    const QPoint onTitle(400, 120);
    QCOMPARE(QApplication::widgetAt(onTitle), w.title);
    press(w.title, onTitle);
    QVERIFY(w.window.pressed);
    drag(w.title, QPoint(450, 160));
    QCOMPARE(w.window.pos(), QPoint(150, 140));
    // Both positions follow from the press point: the cursor is now (-100, +180) away from it, so
    // the window goes from (100, 100) to (0, 280).
    drag(w.title, QPoint(300, 300));
    QCOMPARE(w.window.pos(), QPoint(0, 280));
    // Lets queued events arrive before the button is released.
    QCoreApplication::processEvents();
    release(w.title, QPoint(300, 300));
    QVERIFY(!w.window.pressed);
    QVERIFY(!w.window.moving.isEmpty());
    QCOMPARE(w.window.moving.last(), QPoint(0, 280));
    // The two drags end in a single final report, sent for the release, and a pure move does not
    // report a resize.
    QCOMPARE(w.window.moved, QVector<QPoint>{QPoint(0, 280)});
    QVERIFY(w.window.resized.isEmpty());
}

void TstFrameless::systemMoveTakesOverTheDrag()
{
    TitledWindow w;
    QWindow* asked = nullptr;
    // Stands in for the platform's move: it claims success and moves nothing, so any change of
    // position would come from the window's own code.
    w.window.setSystemMove([&asked](QWindow* window) {
        asked = window;
        return true;
    });
    press(w.title, QPoint(400, 120));
    QCOMPARE(asked, w.window.windowHandle());
    QVERIFY(w.window.systemMoveStarted);
    drag(w.title, QPoint(450, 160));
    drag(w.title, QPoint(500, 200));
    // Once the system has accepted, the window must ignore the drags. Following them as well would
    // have two movers working against each other.
    QCOMPARE(w.window.pos(), QPoint(100, 100));
    release(w.title, QPoint(500, 200));
}

void TstFrameless::refusedSystemMoveFallsBackToOwnMove()
{
    TitledWindow w;
    int calls = 0;
    w.window.setSystemMove([&calls](QWindow*) {
        ++calls;
        return false;
    });
    press(w.title, QPoint(400, 120));
    // The system is asked at the press, and a refusal leaves the flag unset, so the following
    // drags are handled by the window.
    QCOMPARE(calls, 1);
    QVERIFY(!w.window.systemMoveStarted);
    drag(w.title, QPoint(410, 130));
    QCOMPARE(w.window.pos(), QPoint(110, 110));
    release(w.title, QPoint(410, 130));
}

// A tool-tip window bypasses the window manager, which would report the
// move as started and then never move it.
void TstFrameless::bypassingWindowMovesItself()
{
    TitledWindow w;
    // Changing the flags of a window hides it and may replace its native window, so the geometry
    // is set again and the window shown and awaited once more.
    w.window.hide();
    w.window.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    w.window.setGeometry(100, 100, 400, 300);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    int calls = 0;
    // It would accept if asked, and the window would then stop moving itself. The count must
    // therefore stay at zero.
    w.window.setSystemMove([&calls](QWindow*) {
        ++calls;
        return true;
    });
    press(w.title, QPoint(400, 120));
    QCOMPARE(calls, 0);
    drag(w.title, QPoint(420, 150));
    QCOMPARE(w.window.pos(), QPoint(120, 130));
    release(w.title, QPoint(420, 150));
}

void TstFrameless::dragDoesNotFollowOutsideAvailableAreas()
{
    TitledWindow w;
    w.window.setSystemMove([](QWindow*) { return false; });
    press(w.title, QPoint(400, 120));
    drag(w.title, QPoint(400, 1170));  // over the panel below the available area
    QCOMPARE(w.window.pos(), QPoint(100, 100));
    // Back inside the area, the drag goes on from the original press point: 100 + (1100 - 120) =
    // 1080. The position skipped before leaves no offset behind.
    drag(w.title, QPoint(400, 1100));
    QCOMPARE(w.window.pos(), QPoint(100, 1080));
    release(w.title, QPoint(400, 1100));

    w.window.resizable = true;
    w.window.setGeometry(100, 100, 400, 300);
    // One pixel from the right edge, so the drag below resizes instead of moving.
    hover(&w.window, QPoint(498, 250));
    press(&w.window, QPoint(498, 250));
    drag(&w.window, QPoint(1700, 250));  // beyond the only screen
    QCOMPARE(w.window.geometry(), QRect(100, 100, 400, 300));
    release(&w.window, QPoint(1700, 250));
}

void TstFrameless::returnAndEnterAreSwallowed_data()
{
    QTest::addColumn<bool>("swallow");
    QTest::addColumn<int>("key");
    QTest::newRow("return swallowed") << true << int(Qt::Key_Return);
    QTest::newRow("enter swallowed") << true << int(Qt::Key_Enter);
    // The counter-check: with swallowing off, the key reaches the dialog and closes it, so the
    // other rows do not pass merely because the key went nowhere.
    QTest::newRow("return passed on") << false << int(Qt::Key_Return);
}

void TstFrameless::returnAndEnterAreSwallowed()
{
    QFETCH(bool, swallow);
    QFETCH(int, key);
    Probe<FramelessWindow<QDialog>> dialog(true, nullptr, swallow);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // QDialog answers Return and Enter by clicking its default button, which is what swallowing
    // has to prevent.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(edit);
    layout->addWidget(ok);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key));
    // A swallowed key leaves the dialog open with no finished() signal and its result still 0. One
    // passed on accepts it.
    QCOMPARE(dialog.isVisible(), swallow);
    QCOMPARE(finished.size(), swallow ? 0 : 1);
    QCOMPARE(dialog.result(), swallow ? 0 : int(QDialog::Accepted));
}

void TstFrameless::doubleClickMaximises()
{
    TitledWindow w;
    w.window.resizable = true;
    mouse(w.title, QEvent::MouseButtonDblClick, QPoint(400, 120), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(w.window.isMaximized());
    // The title has moved with the maximised window, so the point is worked out afresh from its
    // local position.
    const QPoint onTitle = w.title->mapToGlobal(QPoint(300, 20));
    mouse(w.title, QEvent::MouseButtonDblClick, onTitle, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!w.window.isMaximized());
    // This flag overrides resizable, which is still set.
    w.window.noDoubleClickMaximise = true;
    mouse(w.title, QEvent::MouseButtonDblClick, w.title->mapToGlobal(QPoint(300, 20)), Qt::LeftButton,
          Qt::LeftButton);
    QVERIFY(!w.window.isMaximized());
}

void TstFrameless::snapsToScreenEdges()
{
    TitledWindow w;
    w.window.snapToScreenEdges = true;
    // At 12 the left edge is within the 20 px snapping distance. The check below polls, so the
    // correction may also arrive after move() has returned.
    w.window.move(12, 300);
    QTRY_COMPARE(w.window.pos(), QPoint(0, 300));
    w.window.move(300, 300);
    // Gives a late correction time to appear before the position is checked. Here the window is
    // more than 20 px from every edge and must stay.
    QCoreApplication::processEvents();
    QCOMPARE(w.window.pos(), QPoint(300, 300));
}

void TstFrameless::firstPaintedWindowGetsMouseTracking()
{
    using MainProbe = Probe<FramelessWindow<QMainWindow>>;
    // No other test creates a window based on QMainWindow, so this one is the first of its kind
    // even after all the QWidget windows before it.
    MainProbe first;
    auto* central = new QWidget(&first);
    auto* inner = new QLabel(QStringLiteral("x"), central);
    first.setCentralWidget(central);
    first.resize(300, 200);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    // Tracking arrives with painting, which may come after the window is exposed, so the check is
    // repeated until it holds.
    QTRY_VERIFY(first.hasMouseTracking());
    QVERIFY(central->hasMouseTracking());
    // The label is two levels down, so the children have to be reached recursively.
    QVERIFY(inner->hasMouseTracking());

    MainProbe second;
    second.setCentralWidget(new QWidget(&second));
    second.resize(300, 200);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    // Lets any outstanding paint happen first; otherwise the missing tracking could simply mean
    // that nothing had been painted yet.
    QCoreApplication::processEvents();
    QVERIFY(!second.hasMouseTracking());
}

QTEST_MAIN(TstFrameless)
#include "tst_frameless.moc"
