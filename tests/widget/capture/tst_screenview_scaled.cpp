// On a screen scaled by 2 (QT_SCALE_FACTOR=2, set by CTest for this test) the
// grabbed picture holds twice the pixels of the view: the undimmed selection
// is read from the picture at the selection scaled by the screen's factor.
#include "utils/screenutils.h"
#include "widget/capture/screenview.h"

#include "capturefixture.h"
#include "imageprobe.h"
#include "widgettestkit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TstScreenViewScaled : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selectionIsReadAtTheScreenFactor();
};

void TstScreenViewScaled::initTestCase()
{
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QCOMPARE(ScreenUtils::GetScreenFactor(), 2.0);
}

void TstScreenViewScaled::selectionIsReadAtTheScreenFactor()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->geometry().size();
    auto* view = new ScreenView(screen);
    view->setBackground(CaptureFixture::quadrants(size, 2.0));
    QVERIFY(QTest::qWaitForWindowExposed(view));

    // A selection in the bottom-right quadrant: read at the factor it shows
    // yellow; read unscaled it would show the top-left quadrant's red.
    const QPoint from(size.width() * 3 / 4 - 20, size.height() * 3 / 4 - 20);
    const QPoint to = from + QPoint(40, 30);
    CaptureFixture::mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    CaptureFixture::mouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    CaptureFixture::mouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(view->phase(), 2);

    const QImage shown = view->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QPoint inside = from + QPoint(20, 15);
    QCOMPARE(ImageProbe::colourAt(shown, inside), CaptureFixture::quadrantColour(size, inside));
    // Outside: the same picture at the same scale, dimmed.
    for (const QPoint outside : {QPoint(size.width() / 4, size.height() / 4), from + QPoint(-30, 15)}) {
        QVERIFY(ImageProbe::near(ImageProbe::colourAt(shown, outside),
                                 CaptureFixture::dimmed(CaptureFixture::quadrantColour(size, outside)), 2));
    }
    CaptureFixture::closeCapture();
}

QTEST_MAIN(TstScreenViewScaled)
#include "tst_screenview_scaled.moc"
