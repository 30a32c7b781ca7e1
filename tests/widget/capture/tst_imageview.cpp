// A pinned capture: its size, how it paints, the zoom rule, dragging, and
// the context menu that closes it.
#include "widget/capture/imageview.h"

#include "imageprobe.h"
#include "widgettestkit.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QtTest>

namespace {
QPixmap solid(const QSize& size, const QColor& colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Delivers one wheel event straight to the target, with the delta on the vertical axis. The point
// (-1, -1) stands for "not given" and is replaced by the widget's centre, so that exact point
// cannot be tested as a position.
void wheel(QWidget* target, int delta, QPointF at = QPointF(-1, -1))
{
    if (at == QPointF(-1, -1))
        at = QPointF(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}
}

// Each test builds its own ImageView from a solid 100 x 80 picture and, where input matters, sends
// the events directly to it. No view is carried over from one test to the next.
class TstImageView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeIsTheImagePlusTheFrame();
    void paintsTheImageInsideASoftFrame();
    void zoom_data();
    void zoom();
    void wheelOutsideTheWindowDoesNothing();
    void leftDragMovesTheWindow();
    void menuCloses();
};

void TstImageView::initTestCase()
{
    // When initTestCase fails, QtTest does not run the other tests, so they can rely on this
    // setup.
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstImageView::sizeIsTheImagePlusTheFrame()
{
    ImageView view;
    view.setImage(solid(QSize(100, 80), Qt::red));
    // The frame takes 6 pixels on each side: 100 + 2 * 6 = 112 and 80 + 2 * 6 = 92.
    QCOMPARE(view.size(), QSize(112, 92));
    QCOMPARE(view.zoomLevel(), 10);
    QVERIFY(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(view.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(view.windowType(), Qt::Tool);
    QVERIFY(view.testAttribute(Qt::WA_TranslucentBackground));
}

void TstImageView::paintsTheImageInsideASoftFrame()
{
    ImageView view;
    QPixmap image = solid(QSize(100, 80), QColor(10, 200, 30));
    view.setImage(image);
    // Less the frame, 200 x 160 is left, twice the picture. That area runs from 6 to 205 across
    // and from 6 to 165 down, so the points below lie near two opposite corners and at the centre.
    view.resize(212, 172);  // as after zooming: the image is scaled into the frame
    const QImage shown = view.grab().toImage();
    for (const QPoint at : {QPoint(8, 8), QPoint(105, 85), QPoint(203, 163)})
        QCOMPARE(shown.pixelColor(at), QColor(10, 200, 30));
    // The frame fades outwards: (30, 144, 255) at alpha 40 one pixel out, 0 six out.
    const QColor near = shown.pixelColor(5, 80);
    // x = 5 is the first pixel outside the picture, whose left edge is at 6. The check is a range
    // because a colour read back from a nearly transparent pixel is rounded.
    QVERIFY2(near.alpha() > 20 && near.blue() > near.red(), qPrintable(near.name(QColor::HexArgb)));
    QVERIFY(shown.pixelColor(2, 80).alpha() < near.alpha());
    QCOMPARE(shown.pixelColor(0, 80).alpha(), 0);
}

void TstImageView::zoom_data()
{
    QTest::addColumn<QList<int>>("steps");  // wheel deltas, in order
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("level");
    // From 112 x 92 at level 10; each step scales by new / old level, truncated.
    QTest::newRow("in once: 11/10") << QList<int> {120} << QSize(123, 101) << 11;
    // The second step starts from the truncated size: 123 * 12 / 11 gives 134 and 101 * 12 / 11
    // gives 110.
    QTest::newRow("in twice: then 12/11") << QList<int> {120, 120} << QSize(134, 110) << 12;
    QTest::newRow("out once: 9/10") << QList<int> {-120} << QSize(100, 82) << 9;
    QTest::newRow("out twice: then 8/9") << QList<int> {-120, -120} << QSize(88, 72) << 8;
    const QList<int> downToOne = QVector<int>(9, -120).toList();
    QTest::newRow("out to level 1") << downToOne << QSize(11, 9) << 1;
    const QList<int> pastOne = QVector<int>(14, -120).toList();
    // Nine steps reach level 1, so the last five must change neither the size nor the level.
    QTest::newRow("out past level 1 stops shrinking") << pastOne << QSize(11, 9) << 1;
    // Had the level dropped below 1 unseen, two steps in would not end at 3. From 11 x 9 they give
    // 22 x 18, then 33 x 27.
    QTest::newRow("out to the bottom and in again: 2/1, then 3/2")
        << (pastOne + QList<int> {120, 120}) << QSize(33, 27) << 3;
    QTest::newRow("a sideways wheel does not zoom") << QList<int> {0} << QSize(112, 92) << 10;
}

void TstImageView::zoom()
{
    QFETCH(QList<int>, steps);
    QFETCH(QSize, size);
    QFETCH(int, level);
    ImageView view;
    view.setImage(solid(QSize(100, 80), Qt::blue));
    view.move(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // (5, 5) stays inside the window even at its smallest, 11 x 9. A point outside would be
    // ignored and the later steps lost.
    for (int delta : steps)
        wheel(&view, delta, QPointF(5, 5));
    QCOMPARE(view.size(), size);
    QCOMPARE(view.zoomLevel(), level);
    // Zooming keeps the top left corner in place, wherever the pointer is.
    QCOMPARE(view.pos(), QPoint(300, 200));
}

void TstImageView::wheelOutsideTheWindowDoesNothing()
{
    ImageView view;
    view.setImage(solid(QSize(100, 80), Qt::blue));
    // 200 is beyond the width of 112 while 40 is within the height, so x alone puts the point
    // outside.
    wheel(&view, 120, QPointF(200, 40));
    QCOMPARE(view.size(), QSize(112, 92));
    QCOMPARE(view.zoomLevel(), 10);
}

void TstImageView::leftDragMovesTheWindow()
{
    ImageView view;
    view.setImage(solid(QSize(100, 80), Qt::blue));
    view.move(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A global position, (20, 30) into the window. The drag by (50, 40) must move the corner by
    // the same amount, from (300, 200) to (350, 240).
    const QPoint start = view.frameGeometry().topLeft() + QPoint(20, 30);
    WidgetTestKit::sendMouse(&view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    WidgetTestKit::sendMouse(&view, QEvent::MouseMove, start + QPoint(50, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(view.frameGeometry().topLeft(), QPoint(350, 240));
    WidgetTestKit::sendMouse(&view, QEvent::MouseButtonRelease, start + QPoint(50, 40), Qt::LeftButton,
                             Qt::NoButton);
    // Once released, a move without the button leaves it where it is.
    WidgetTestKit::sendMouse(&view, QEvent::MouseMove, start + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(view.frameGeometry().topLeft(), QPoint(350, 240));
}

void TstImageView::menuCloses()
{
    // On the heap and behind a QPointer, because closing deletes the view and the last check needs
    // to see that.
    QPointer<ImageView> view = new ImageView;
    view->setImage(solid(QSize(100, 80), Qt::blue));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(!view->contextMenu());
    const QPoint at = view->mapToGlobal(QPoint(30, 30));
    WidgetTestKit::sendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    QMenu* menu = view->contextMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("关闭"));
    menu->actions().first()->trigger();
    // Waits with the event loop running, since the view need not be gone when trigger() returns.
    QTRY_VERIFY(!view);  // closed and gone
}

QTEST_MAIN(TstImageView)
#include "tst_imageview.moc"
