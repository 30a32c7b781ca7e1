// The capture's actions from end to end on a real X server (a private Xvfb,
// no window manager), driven by real pointer and key events: a region of a
// known window, with a rectangle drawn on it, is copied (another program
// reads it from the clipboard), saved, pinned, uploaded to the stand-in of
// the upload tool (which reads the image from the clipboard meanwhile) and
// handed to OCR. Each result holds the region as the user saw it: undimmed,
// with the drawing.
#include "core/setting/deploysettings.h"
#include "utils/apppaths.h"
#include "widget/capture/camainwindow.h"
#include "widget/capture/imageview.h"
#include "widget/capture/screenview.h"

#include "capturefixture.h"
#include "imageprobe.h"
#include "inputprobe.h"
#include "netkit.h"
#include "testenv.h"
#include "widgettestkit.h"
#include "x11user.h"
#include "xtestdriver.h"

#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <X11/keysym.h>

#include <memory>

namespace {
const QRect kWindow(100, 100, 400, 300);
// The selection (global = view coordinates: one screen at the origin) and
// the rectangle drawn on it.
const QRect kSelection(150, 150, 200, 150);
const QRect kDrawn(170, 170, 60, 60);

// The colours the known window shows.
QColor patternAt(const QPoint& global)
{
    return CaptureFixture::quadrantColour(kWindow.size(), global - kWindow.topLeft());
}

// The image of the selection as the user saw it: the window's own colours
// (not dimmed) and the drawn rectangle's black edge. `origin` is where the
// selection's top-left lies in `image`.
bool showsTheSelection(const QImage& image, const QPoint& origin = QPoint())
{
    auto at = [&](const QPoint& global) { return image.pixelColor(global - kSelection.topLeft() + origin); };
    for (const QPoint p : {QPoint(151, 151), QPoint(200, 260), QPoint(320, 170), QPoint(348, 298), QPoint(200, 200)}) {
        if (at(p) != patternAt(p)) {
            qWarning() << "at" << p << at(p) << "expected" << patternAt(p);
            return false;
        }
    }
    const QPoint edge(kDrawn.left(), kDrawn.center().y());
    if (!ImageProbe::near(at(edge), Qt::black, 40)) {
        qWarning() << "the drawn edge at" << edge << "shows" << at(edge);
        return false;
    }
    return true;
}
}

class TstCaptureActionsX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copied();
    void saved();
    void pinned();
    void uploaded();
    void escDuringTheUpload();
    void handedToOcr();

private:
    ScreenView* openAndSelect();
    void drag(const QPoint& from, const QPoint& to) { X11User::drag(m_x, from, to); }
    void key(unsigned long keysym) { X11User::key(m_x, keysym); }

    XTestDriver m_x;
    InputProbe m_probe;  // another program, reading the clipboard
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<CaptureFixture::PatternWindow> m_window;
    std::unique_ptr<CaMainWindow> m_capture;
};

void TstCaptureActionsX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_x.isValid());
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY(m_probe.start());
}

void TstCaptureActionsX11::init()
{
    m_env = std::make_unique<TestEnv>();
    m_window = std::make_unique<CaptureFixture::PatternWindow>(kWindow);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_COMPARE(QGuiApplication::primaryScreen()->grabWindow(0, 200, 200, 1, 1).toImage().pixelColor(0, 0),
                 patternAt(QPoint(200, 200)));
    m_capture = std::make_unique<CaMainWindow>();
}

void TstCaptureActionsX11::cleanup()
{
    CaptureFixture::closeCapture();
    for (ImageView* pin : CaptureFixture::pinnedViews())
        pin->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_capture.reset();
    m_window.reset();
    m_env.reset();
}

// The capture as the user makes it: opened, a selection dragged, the
// rectangle tool chosen by its key and a rectangle dragged inside.
ScreenView* TstCaptureActionsX11::openAndSelect()
{
    m_x.moveTo(QPoint(640, 512));
    m_capture->startScreen();
    QPointer<ScreenView> view = ScreenView::openViews().value(0);
    if (!view || !QTest::qWaitForWindowExposed(view) || !QTest::qWaitFor([&] { return view->isActiveWindow(); }))
        return nullptr;
    drag(kSelection.topLeft(), kSelection.bottomRight() + QPoint(1, 1));
    if (!QTest::qWaitFor([&] { return view->phase() == 2; }))
        return nullptr;
    key(XK_p);
    if (!QTest::qWaitFor([&] { return view->tool() == ScreenView::RectangleTool; }))
        return nullptr;
    // The action's key or click follows the drawing's release at once, so the
    // view has not painted the rectangle yet when it reads the selection.
    drag(kDrawn.topLeft(), kDrawn.bottomRight() + QPoint(1, 1));
    return view;
}

void TstCaptureActionsX11::copied()
{
    QPointer<ScreenView> view = openAndSelect();
    QVERIFY(view);
    key(XK_Return);
    QTRY_VERIFY(!view);
    const QImage image = QGuiApplication::clipboard()->image();
    QCOMPARE(image.size(), kSelection.size());
    QVERIFY(showsTheSelection(image));
    QCOMPARE(m_probe.readClipboard(), QStringLiteral(" 200x150"));
}

void TstCaptureActionsX11::saved()
{
    QPointer<ScreenView> view = openAndSelect();
    QVERIFY(view);
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("capture.png"));
    view->setSaveDialog([&](QWidget*, const QString&, const QString&, const QString&) { return name; });
    key(XK_s);
    QTRY_VERIFY(!view);
    const QImage image(name);
    QCOMPARE(image.size(), kSelection.size());
    QVERIFY(showsTheSelection(image));
}

void TstCaptureActionsX11::pinned()
{
    QPointer<ScreenView> view = openAndSelect();
    QVERIFY(view);
    X11User::click(m_x, 2, QPoint(250, 250));
    QTRY_VERIFY(!view);
    QTRY_COMPARE(CaptureFixture::pinnedViews().size(), 1);
    ImageView* pin = CaptureFixture::pinnedViews().first();
    QVERIFY(QTest::qWaitForWindowExposed(pin));
    QCOMPARE(pin->geometry(), kSelection.adjusted(-6, -6, 6, 6));
    QVERIFY(showsTheSelection(pin->image().toImage()));
    // On the screen, the pinned image lies where the selection was.
    QTRY_VERIFY(showsTheSelection(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), kSelection.topLeft()));
}

void TstCaptureActionsX11::uploaded()
{
    StubHttpsServer tool;
    tool.setPlainHttp(true);
    QVERIFY(tool.start());
    DeploySettings::setValue(QStringLiteral("imageUploadPort"), QString::number(tool.port()));
    tool.route("POST", "/upload", StubReply::json(QByteArray(R"({"success":true,"result":["https://img.example/c.png"]})")));
    tool.setHoldReplies(true);
    // While Zym waits, the tool reads the image from Zym's clipboard, as the
    // real one does; then it answers.
    QString seenByTheTool;
    connect(&tool, &StubHttpsServer::requestReceived, this, [&] {
        seenByTheTool = m_probe.readClipboard();
        tool.releaseReply(0);
    }, Qt::QueuedConnection);

    QPointer<ScreenView> view = openAndSelect();
    QVERIFY(view);
    key(XK_u);
    QTRY_VERIFY(!view);
    QCOMPARE(seenByTheTool, QStringLiteral(" 200x150"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("![](https://img.example/c.png)"));
    QCOMPARE(tool.requestCount(), 1);
    QCOMPARE(tool.lastRequest().path, QByteArray("/upload"));
}

// Esc while the upload waits, through the X server: the capture ends, the
// image stays on the clipboard, and nothing crashes when the wait unwinds.
void TstCaptureActionsX11::escDuringTheUpload()
{
    StubHttpsServer tool;
    tool.setPlainHttp(true);
    QVERIFY(tool.start());
    DeploySettings::setValue(QStringLiteral("imageUploadPort"), QString::number(tool.port()));
    tool.setHoldReplies(true);
    connect(&tool, &StubHttpsServer::requestReceived, this, [&] { key(XK_Escape); }, Qt::QueuedConnection);

    QPointer<ScreenView> view = openAndSelect();
    QVERIFY(view);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^upload abandoned")));
    key(XK_u);
    QTRY_VERIFY(!view);
    QVERIFY(ScreenView::openViews().isEmpty());
    QTest::qWait(100);  // the rest of Esc's delivery, and the held reply, go by
    QVERIFY(tool.releaseReply(0));
    QTest::qWait(100);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QVERIFY(showsTheSelection(QGuiApplication::clipboard()->image()));
    // The program goes on: another capture opens and works.
    view = openAndSelect();
    QVERIFY(view);
    key(XK_Escape);
    QTRY_VERIFY(!view);
}

void TstCaptureActionsX11::handedToOcr()
{
    QSignalSpy requested(m_capture.get(), &CaMainWindow::onSignalsTransferButtonClicked);
    QPointer<ScreenView> view = openAndSelect();
    QVERIFY(view);
    key(XK_o);
    QTRY_VERIFY(!view);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested[0][0].toInt(), 2);
    QImage image(AppPaths::ocrPng());
    QCOMPARE(image.size(), kSelection.size());
    QVERIFY(showsTheSelection(image));
    QVERIFY(QFile::remove(AppPaths::ocrPng()));

    // The translate button, clicked.
    view = openAndSelect();
    QVERIFY(view);
    QPushButton* translate = view->toolBarParts().translate;
    X11User::click(m_x, 1, translate->mapToGlobal(translate->rect().center()));
    QTRY_VERIFY(!view);
    QCOMPARE(requested.size(), 2);
    QCOMPARE(requested[1][0].toInt(), 1);
    image = QImage(AppPaths::ocrPng());
    QVERIFY(showsTheSelection(image));
}

QTEST_MAIN(TstCaptureActionsX11)
#include "tst_captureactions_x11.moc"
