// The capture on a real X server (a private Xvfb, 24-bit, no window
// manager): a screen grab gives a window's exact pixels; the view, driven by
// real pointer and key events, shows the grab dimmed with the selection
// undimmed and the drawings on it (screenshots of each phase and tool go to
// the test output folder); and the view takes the keyboard from the program
// that had it, since with no window manager nothing else would.
#include "widget/capture/camainwindow.h"
#include "widget/capture/coloritem.h"
#include "widget/capture/screenview.h"

#include "capturefixture.h"
#include "imageprobe.h"
#include "inputprobe.h"
#include "testenv.h"
#include "widgettestkit.h"
#include "x11user.h"
#include "xtestdriver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <X11/keysym.h>

#include <memory>

namespace {
// A known window, away from the screen's edges.
const QRect kPattern(100, 100, 400, 300);

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

bool shows(const QImage& image, const QPoint& at, const QColor& colour, int tolerance = 0)
{
    return ImageProbe::near(image.pixelColor(at), colour, tolerance);
}
}

class TstCaptureX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void grabGivesTheWindowsPixels();
    void viewShowsEachPhaseAndTool();
    void escClosesEveryViewWithoutAWindowManager();
    void keyboardFollowsTheSelectionAcrossScreens();

private:
    // Opens a capture the way the program does.
    ScreenView* openCapture();
    QImage shot(ScreenView* view, const QString& name);
    void click(int button, const QPoint& at) { X11User::click(m_x, button, at); }
    void drag(const QPoint& from, const QPoint& to) { X11User::drag(m_x, from, to); }
    void key(unsigned long keysym) { X11User::key(m_x, keysym); }

    XTestDriver m_x;
    QString m_outputDir;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<CaMainWindow> m_capture;
};

void TstCaptureX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_x.isValid());
    QCOMPARE(QGuiApplication::primaryScreen()->depth(), 24);
    QVERIFY(WidgetTestKit::setUpApplication(false));
    m_outputDir = WidgetTestKit::outputDir(QStringLiteral("capture"));
}

void TstCaptureX11::init()
{
    m_env = std::make_unique<TestEnv>();
    m_capture = std::make_unique<CaMainWindow>();
}

void TstCaptureX11::cleanup()
{
    CaptureFixture::closeCapture();
    m_capture.reset();
    m_env.reset();
}

ScreenView* TstCaptureX11::openCapture()
{
    m_capture->startScreen();
    return ScreenView::openViews().value(0);
}

QImage TstCaptureX11::shot(ScreenView* view, const QString& name)
{
    view->repaint();
    const QImage image = grabScreen();
    image.save(m_outputDir + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

void TstCaptureX11::grabGivesTheWindowsPixels()
{
    CaptureFixture::PatternWindow window(kPattern);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint probes[] = {{150, 150}, {450, 150}, {150, 350}, {450, 350}, {100, 100}, {499, 399}};
    QTRY_VERIFY(shows(grabScreen(), probes[0], window.colourAt(probes[0])));

    const QList<CaptureScreen> screens = CaptureScreens::grabAll();
    QCOMPARE(screens.size(), 1);
    QCOMPARE(screens[0].geometry, QGuiApplication::primaryScreen()->geometry());
    const QImage whole = screens[0].picture.toImage();
    QCOMPARE(whole.size(), QSize(1280, 1024));
    for (const QPoint& at : probes)
        QCOMPARE(whole.pixelColor(at), window.colourAt(at));

    const QImage area = screens[0].grabArea(kPattern).toImage();
    QCOMPARE(area.size(), kPattern.size());
    QCOMPARE(area.convertToFormat(QImage::Format_RGB32),
             CaptureFixture::quadrants(kPattern.size()).toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY(screens[0].grabArea(QRect(10, 10, 0, 5)).isNull());
}

void TstCaptureX11::viewShowsEachPhaseAndTool()
{
    CaptureFixture::PatternWindow window(kPattern);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(shows(grabScreen(), QPoint(150, 150), window.colourAt(QPoint(150, 150))));

    m_x.moveTo(QPoint(640, 512));
    QPointer<ScreenView> view = openCapture();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_VERIFY(view->isActiveWindow());
    QCOMPARE(view->geometry(), QRect(0, 0, 1280, 1024));

    // Phase 0: the whole screen dimmed.
    QImage image = shot(view, QStringLiteral("1-nothing-selected"));
    for (const QPoint at : {QPoint(150, 150), QPoint(450, 350)})
        QVERIFY(shows(image, at, CaptureFixture::dimmed(window.colourAt(at)), 2));

    // Phase 1: the button held; the selection so far undimmed, with its size above.
    m_x.moveTo(QPoint(140, 140));
    m_x.button(1, true);
    m_x.moveTo(QPoint(250, 200));
    m_x.moveTo(QPoint(340, 290));
    QTRY_COMPARE(view->selection(), QRectF(140, 140, 200, 150));
    QCOMPARE(view->phase(), 1);
    image = shot(view, QStringLiteral("2-selecting"));
    QVERIFY(shows(image, QPoint(200, 200), window.colourAt(QPoint(200, 200))));
    QVERIFY(shows(image, QPoint(330, 280), window.colourAt(QPoint(330, 280))));
    QVERIFY(shows(image, QPoint(120, 200), CaptureFixture::dimmed(window.colourAt(QPoint(120, 200))), 2));
    QVERIFY(shows(image, QPoint(200, 350), CaptureFixture::dimmed(window.colourAt(QPoint(200, 350))), 2));
    QVERIFY(view->sizeLabel()->isVisible());
    QCOMPARE(view->sizeLabel()->text(), QStringLiteral("200 × 150"));
    QVERIFY(!view->toolBar()->isVisible());

    // Phase 2: released, the tool bar below the selection.
    m_x.button(1, false);
    QTRY_COMPARE(view->phase(), 2);
    image = shot(view, QStringLiteral("3-selected"));
    QVERIFY(view->toolBar()->isVisible());
    QCOMPARE(view->toolBar()->geometry(), QRect(140, 294, 200, 50));
    QVERIFY(shows(image, QPoint(165, 297), QColor(Qt::white)));  // the bar, above the first icon
    QVERIFY(shows(image, QPoint(200, 200), window.colourAt(QPoint(200, 200))));

    // Each tool, chosen by its key, drawn by a real drag, in a colour of the palette.
    key(XK_l);
    QTRY_COMPARE(view->tool(), int(ScreenView::LineTool));
    QTRY_VERIFY(view->paletteBar()->isVisible());
    const QColor purple(163, 73, 164);
    ColorItem* swatch = view->paletteParts().swatches[9];
    click(1, swatch->mapToGlobal(swatch->rect().center()));
    QTRY_COMPARE(view->penColor(), purple);
    drag(QPoint(160, 160), QPoint(230, 160));
    QTRY_COMPARE(view->lines().size(), 1);
    // A line follows the pointer until the next click, which starts the
    // next one; a right press takes that one away again.
    click(1, QPoint(230, 160));
    QTRY_COMPARE(view->lines().size(), 2);
    click(3, QPoint(230, 160));
    QTRY_VERIFY(view->rubberBandStopped());
    QCOMPARE(view->lines().size(), 1);
    QCOMPARE(view->lines().last()->line, QLine(160, 160, 230, 160));
    image = shot(view, QStringLiteral("4-line"));
    QVERIFY(shows(image, QPoint(195, 160), purple, 8));
    QVERIFY(shows(image, QPoint(195, 164), window.colourAt(QPoint(195, 164))));

    key(XK_p);
    QTRY_COMPARE(view->tool(), int(ScreenView::RectangleTool));
    drag(QPoint(170, 180), QPoint(230, 230));
    QTRY_COMPARE(view->rectangles().size(), 1);
    image = shot(view, QStringLiteral("5-rectangle"));
    QVERIFY(shows(image, QPoint(170, 205), purple, 8));  // its left edge
    QVERIFY(shows(image, QPoint(200, 205), window.colourAt(QPoint(200, 205))));  // not filled

    key(XK_m);
    QTRY_COMPARE(view->tool(), int(ScreenView::EllipseTool));
    click(1, view->paletteParts().fill->mapToGlobal(view->paletteParts().fill->rect().center()));
    QTRY_VERIFY(view->fillOn());
    drag(QPoint(250, 200), QPoint(320, 270));
    QTRY_COMPARE(view->ellipses().size(), 1);
    image = shot(view, QStringLiteral("6-filled-ellipse"));
    QVERIFY(shows(image, QPoint(285, 235), purple, 8));  // filled
    QVERIFY(shows(image, QPoint(252, 202), window.colourAt(QPoint(252, 202))));  // outside its curve

    // Outside the selection, the drawings' area stays dimmed.
    QVERIFY(shows(image, QPoint(120, 120), CaptureFixture::dimmed(window.colourAt(QPoint(120, 120))), 2));
}

void TstCaptureX11::escClosesEveryViewWithoutAWindowManager()
{
    InputProbe probe;
    QVERIFY(probe.start());  // the probe holds the keyboard focus
    m_x.moveTo(QPoint(640, 512));
    QPointer<ScreenView> view = openCapture();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_VERIFY(view->isActiveWindow());

    key(XK_Escape);
    QTRY_VERIFY(ScreenView::openViews().isEmpty());
    QTRY_VERIFY(!view);
    QVERIFY(!probe.keysyms().contains(XK_Escape));
}

// Two screens laid side by side on the one X screen, each half of it: the
// view under the pointer takes the keyboard when the capture opens, and the
// view a selection starts on takes it then, whoever had it.
void TstCaptureX11::keyboardFollowsTheSelectionAcrossScreens()
{
    QScreen* real = QGuiApplication::primaryScreen();
    const QPixmap picture = real->grabWindow(0);
    QList<CaptureScreen> screens;
    for (const QRect& half : {QRect(0, 0, 640, 1024), QRect(640, 0, 640, 1024)}) {
        CaptureScreen screen;
        screen.geometry = half;
        screen.picture = picture.copy(half);
        screen.grabArea = [real, half](const QRect& area) {
            return CaptureScreens::grabScreenArea(real, area.translated(half.topLeft()));
        };
        screens << screen;
    }
    m_capture->setScreenSource([screens] { return screens; });
    m_x.moveTo(QPoint(100, 500));  // the pointer on the left one
    m_capture->startScreen();
    QList<QPointer<ScreenView>> views;
    for (ScreenView* view : ScreenView::openViews())
        views << view;
    QCOMPARE(views.size(), 2);
    for (ScreenView* view : views)
        QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_VERIFY(views[0]->isActiveWindow());
    QCOMPARE(views[1]->geometry(), QRect(640, 0, 640, 1024));
    // Another program takes the keyboard away meanwhile, so closing the left
    // view hands it to nobody.
    X11User::dropFocus(m_x.display());
    QTRY_VERIFY(!views[0]->isActiveWindow());

    drag(QPoint(900, 300), QPoint(1000, 400));  // a selection on the right one
    QTRY_VERIFY(!views[0]);
    QTRY_COMPARE(views[1]->phase(), 2);
    QCOMPARE(views[1]->selection(), QRectF(260, 300, 100, 100));
    QTest::qWait(300);
    qWarning() << "B active" << views[1]->isActiveWindow();
    key(XK_l);
    QTRY_COMPARE(views[1]->tool(), int(ScreenView::LineTool));
}

QTEST_MAIN(TstCaptureX11)
#include "tst_capture_x11.moc"
