// What a finished selection turns into: the clipboard, a file, the upload
// tool's link, a pinned image, or the OCR hand-over; and CaMainWindow, which
// opens a capture on every screen and passes the OCR request on. The screen
// here is laid out by the test at (800, 0), so every area read from it shows
// whether view and screen coordinates were kept apart.
#include "core/setting/deploysettings.h"
#include "utils/apppaths.h"
#include "widget/capture/camainwindow.h"
#include "widget/capture/imageview.h"
#include "widget/capture/localconfig.h"
#include "widget/capture/screenview.h"

#include "capturefixture.h"
#include "netkit.h"
#include "testenv.h"
#include "widgettestkit.h"

#include <QClipboard>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using CaptureFixture::mouse;
using CaptureFixture::pinnedViews;

namespace {
// The screen starts 800 pixels to the right of the origin, so a view point (300, 200) is the
// global point (1100, 200). With a screen at the origin both would be equal and a mixed-up
// conversion would go unnoticed.
const QRect kScreen(800, 0, 800, 600);
// The selection, in view coordinates: it spans the centre, so the image has
// a corner of each quadrant.
const QRect kSelection(300, 200, 200, 200);

// Cuts kSelection straight out of the pattern that the fake screen shows. The cut uses view
// coordinates, because the pattern has the screen's size and starts at (0, 0). The format is fixed
// to RGB32, since two QImages with equal pixels but different formats do not compare equal.
QImage expectedImage()
{
    return CaptureFixture::quadrants(kScreen.size()).copy(kSelection).toImage().convertToFormat(QImage::Format_RGB32);
}

// Brings a result from the clipboard, a file or a pinned view to the format of expectedImage(), so
// that a comparison depends on the pixels and not on how the image travelled.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}
}

// Qt Test runs init() before and cleanup() after each test function and each data row. Most tests
// follow one path: makeWindow() builds the capture's owner around a fake screen, openAndSelect()
// drags out the selection, a key or button triggers the action, and the test then checks both the
// result and that the view has gone. A test that depends on settings must write them before
// makeWindow(), because building the window loads them.
class TstCaptureActions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void settingsLoadedWhenBuilt();
    void startScreenOpensAViewPerScreen();
    void startScreenWhileOpenChangesNothing();
    void relayPassesTheValueOn();
    void ocr_data();
    void ocr();
    void copy_data();
    void copy();
    void save_data();
    void save();
    void upload_data();
    void upload();
    void pin();

private:
    std::unique_ptr<CaMainWindow> makeWindow(QList<CaptureScreen> screens = {CaptureFixture::fakeScreen(kScreen)});
    // Opens a capture and selects kSelection on the view.
    ScreenView* openAndSelect(CaMainWindow& window, bool empty = false);

    // Rebuilt for each row, so files written by one row are not found by the next. It has to
    // outlive the views and pinned images, which is why cleanup() resets it last.
    std::unique_ptr<TestEnv> m_env;
    // Counts the calls of the screen source that makeWindow() installs. It tells a repeated grab
    // apart from a call of startScreen() that did nothing.
    int m_screenCalls = 0;
};

void TstCaptureActions::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstCaptureActions::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    m_screenCalls = 0;
    // The clipboard belongs to the whole process. Without clearing it, an image left by an earlier
    // row could make a later row pass.
    QGuiApplication::clipboard()->clear();
}

void TstCaptureActions::cleanup()
{
    CaptureFixture::closeCapture();
    // Pinned images have no parent and outlive the capture, so nothing else in the test would
    // close them, and pin() would count leftovers.
    for (ImageView* pin : pinnedViews())
        pin->close();
    // Delivers deletions that are still posted, so the objects waiting for them are destroyed
    // while the test environment still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

std::unique_ptr<CaMainWindow> TstCaptureActions::makeWindow(QList<CaptureScreen> screens)
{
    auto window = std::make_unique<CaMainWindow>();
    // The list is captured by value because the source is called later, from startScreen(), when
    // the parameter of this function is long gone.
    window->setScreenSource([this, screens] {
        ++m_screenCalls;
        return screens;
    });
    return window;
}

// Returns null when no view opened, so callers check the result before using it. With several
// screens only the first view gets the selection. With `empty` set, press and release fall on the
// same point and the selection has no size.
ScreenView* TstCaptureActions::openAndSelect(CaMainWindow& window, bool empty)
{
    window.startScreen();
    ScreenView* view = ScreenView::openViews().value(0);
    if (!view)
        return nullptr;
    // The events take global positions, so the screen's offset is added here: the drag runs from
    // (1100, 200) to (1300, 400).
    const QPoint from = kSelection.topLeft() + kScreen.topLeft();
    // Adds the full width and height instead of using QRect::bottomRight(), which lies one pixel
    // short at (499, 399) in view coordinates. The selection is a QRectF, so its far corner has to
    // be (500, 400) to give 200 x 200.
    const QPoint to = empty ? from : from + QPoint(kSelection.width(), kSelection.height());
    mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move names no button as its cause but reports the left one as held. The release below is
    // the reverse: the left button caused it and none is held any more.
    mouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return view;
}

void TstCaptureActions::form()
{
    auto window = makeWindow();
    QCOMPARE(window->objectName(), QStringLiteral("CaMainWindow"));
    QCOMPARE(window->size(), QSize(800, 600));
    QVERIFY(window->centralWidget());
    QCOMPARE(window->centralWidget()->objectName(), QStringLiteral("centralwidget"));
    // QMainWindow::menuBar() and statusBar() create an empty bar when there is none, so a null
    // check would prove nothing. The object names show that the window set up its own bars.
    QCOMPARE(window->menuBar()->objectName(), QStringLiteral("menubar"));
    QCOMPARE(window->menuBar()->geometry(), QRect(0, 0, 800, 20));
    QCOMPARE(window->statusBar()->objectName(), QStringLiteral("statusbar"));
    QCOMPARE(window->windowTitle(), QStringLiteral("MainWindow"));
    window->startScreen();
    QVERIFY(!window->isVisible());  // never shown, also when a capture opens
}

// The settings file is read (and written when missing) when the capture's
// owner is built, in the application folder.
void TstCaptureActions::settingsLoadedWhenBuilt()
{
    const QString path = m_env->path(QLatin1String(LocalConfig::kFileName));
    // The value is the opposite of the default that the second half expects, so reading false back
    // proves that the file was used.
    QVERIFY(TestEnv::writeFile(path, "copyWithMd=false\n"));
    // The window is dropped at once and no capture is opened, so the constructor alone must load
    // the settings.
    makeWindow();
    QCOMPARE(LocalConfig::instance().copyWithMd(), false);
    // LocalConfig is one shared instance that still holds false here. With the file gone, a new
    // window must return to the default, true, and write the file again; keeping the earlier value
    // would fail both checks below.
    QVERIFY(QFile::remove(path));
    makeWindow();
    QCOMPARE(LocalConfig::instance().copyWithMd(), true);
    QVERIFY(TestEnv::readFile(path).contains("copyWithMd=true\n"));
}

void TstCaptureActions::startScreenOpensAViewPerScreen()
{
    const QList<CaptureScreen> screens = {CaptureFixture::fakeScreen(QRect(0, 0, 800, 600)),
                                          CaptureFixture::fakeScreen(kScreen)};
    auto window = makeWindow(screens);
    window->startScreen();
    QCOMPARE(m_screenCalls, 1);
    const QList<ScreenView*> views = ScreenView::openViews();
    // Checked before the loop, which reads two elements by index.
    QCOMPARE(views.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(views[i]->captureScreen().geometry, screens[i].geometry);
        // Equal cache keys mean that the view shares the pixmap it was handed and has not redrawn
        // or converted it.
        QCOMPARE(views[i]->background().cacheKey(), screens[i].picture.cacheKey());
        QVERIFY(views[i]->isVisible());
        QVERIFY(views[i]->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(views[i]->parent(), nullptr);
    }
}

void TstCaptureActions::startScreenWhileOpenChangesNothing()
{
    auto window = makeWindow();
    ScreenView* view = openAndSelect(*window);
    QVERIFY(view);
    window->startScreen();
    // openAndSelect() already called startScreen() once, which accounts for the single call.
    QCOMPARE(m_screenCalls, 1);  // not even grabbed again
    QCOMPARE(ScreenView::openViews(), QList<ScreenView*>({view}));
    // Phase 2 is the state after the selection has been released. A restarted capture would have
    // lost both the phase and the rectangle.
    QCOMPARE(view->phase(), 2);
    QCOMPARE(view->selection(), QRectF(kSelection));
}

void TstCaptureActions::relayPassesTheValueOn()
{
    auto window = makeWindow();
    window->startScreen();
    ScreenView* view = ScreenView::openViews().value(0);
    QVERIFY(view);
    QSignalSpy relayed(window.get(), &CaMainWindow::onSignalsTransferButtonClicked);
    // An ignored message is also an expected one: the test fails if it does not arrive. Both lines
    // must therefore be logged when the value is passed on.
    QTest::ignoreMessage(QtDebugMsg, "Received callback with value: 7");
    QTest::ignoreMessage(QtDebugMsg, "翻译点击111");
    emit view->onSignalsTransferButtonClicked(7);
    QCOMPARE(relayed.size(), 1);  // at once: a direct connection
    QCOMPARE(relayed[0][0].toInt(), 7);
}

void TstCaptureActions::ocr_data()
{
    QTest::addColumn<QString>("trigger");  // "O", "ocr", "translate"
    QTest::addColumn<bool>("empty");       // a zero-size selection
    QTest::addColumn<QString>("before");   // what lies at ocr.png: "", "old", "folder"
    QTest::addColumn<int>("value");        // the value emitted; 0: nothing
    QTest::newRow("key O: OCR") << "O" << false << "" << 2;
    QTest::newRow("OCR button: OCR") << "ocr" << false << "" << 2;
    // The value tells the receiver what to do with the picture: the translate button sends 1,
    // while the O key and the OCR button both send 2.
    QTest::newRow("translate button: OCR and translation") << "translate" << false << "" << 1;
    QTest::newRow("an older picture is replaced") << "translate" << false << "old" << 1;
    QTest::newRow("empty selection: nothing, and no older picture left") << "O" << true << "old" << 0;
    QTest::newRow("empty selection, translate button") << "translate" << true << "" << 0;
    // A folder at the path makes writing the picture fail whatever rights the test runs with,
    // which a read-only file would not ensure.
    QTest::newRow("unwritable (a folder there): nothing") << "ocr" << false << "folder" << 0;
}

void TstCaptureActions::ocr()
{
    QFETCH(QString, trigger);
    QFETCH(bool, empty);
    QFETCH(QString, before);
    QFETCH(int, value);
    const QString path = AppPaths::ocrPng();
    // Makes sure that the picture goes to the test's own application folder before anything is
    // written or replaced there.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_env->appDir()).absoluteFilePath());
    // The older picture is 10 x 10, so it cannot be mistaken for the 200 x 200 selection if the
    // replacement does not happen.
    if (before == QLatin1String("old"))
        QVERIFY(CaptureFixture::quadrants(QSize(10, 10)).save(path, "PNG"));
    else if (before == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));

    auto window = makeWindow();
    // Finishing the capture deletes the view, and the QPointer then turns null, which the test
    // waits for. A plain pointer would dangle.
    QPointer<ScreenView> view = openAndSelect(*window, empty);
    QVERIFY(view);
    // The picture is there when the request arrives.
    QList<QPair<int, QImage>> requests;
    // The image is loaded inside the slot, at the moment the request arrives. Loading it after the
    // click would also pass if the file were written too late for the receiver.
    connect(window.get(), &CaMainWindow::onSignalsTransferButtonClicked, this,
            [&](int v) { requests.append({v, QImage(path)}); });
    // The message is expected in each row, including those that emit nothing, so it has to be
    // logged whether or not a picture results.
    QTest::ignoreMessage(QtDebugMsg, trigger == QLatin1String("translate") ? "点击翻译" : "点击OCR");
    if (trigger == QLatin1String("O"))
        QTest::keyClick(view, Qt::Key_O);
    else if (trigger == QLatin1String("ocr"))
        QTest::mouseClick(view->toolBarParts().ocr, Qt::LeftButton);
    else
        QTest::mouseClick(view->toolBarParts().translate, Qt::LeftButton);

    QVERIFY(ScreenView::openViews().isEmpty());  // the view is closed either way
    // The view leaves the list of open views at once, but its deletion may need the event loop,
    // which this macro keeps running while it waits.
    QTRY_VERIFY(!view);
    if (value == 0) {
        QVERIFY(requests.isEmpty());
        // Asks for a file, not for mere existence, because the folder of the unwritable row is
        // still there. For the row with an older picture it proves that the stale one was removed.
        QVERIFY(!QFileInfo(path).isFile());
        return;
    }
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].first, value);
    QCOMPARE(rgb(requests[0].second), expectedImage());
}

void TstCaptureActions::copy_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Return") << true;
    QTest::newRow("copy button") << false;
}

void TstCaptureActions::copy()
{
    QFETCH(bool, byKey);
    auto window = makeWindow();
    QPointer<ScreenView> view = openAndSelect(*window);
    QVERIFY(view);
    if (byKey)
        QTest::keyClick(view, Qt::Key_Return);
    else
        QTest::mouseClick(view->toolBarParts().copy, Qt::LeftButton);
    // Read directly after the key or click with no waiting in between, so the copy has to be
    // complete when the handler returns.
    QCOMPARE(rgb(QGuiApplication::clipboard()->image()), expectedImage());
    QVERIFY(ScreenView::openViews().isEmpty());
    QTRY_VERIFY(!view);
}

void TstCaptureActions::save_data()
{
    QTest::addColumn<QString>("answer");    // the name the dialog returns, in the test's folder
    QTest::addColumn<QByteArray>("magic");  // the saved file's first bytes; empty: no file
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("cancelled") << "" << QByteArray() << true;
    // For JPEG only the first bytes are compared, since its lossy compression changes pixels. The
    // BMP and PNG rows compare the picture too.
    QTest::newRow("jpg by its suffix") << "shot.jpg" << QByteArray("\xFF\xD8\xFF") << false;
    QTest::newRow("bmp by its suffix") << "shot.bmp" << QByteArray("BM") << false;
    QTest::newRow("png by its suffix") << "shot.png" << QByteArray("\x89PNG") << false;
    QTest::newRow("a suffix in capitals") << "shot.PNG" << QByteArray("\x89PNG") << false;
    QTest::newRow("an unknown suffix fails") << "shot.xyz" << QByteArray() << true;
    // The folder is not created on the way: the save fails and the capture stays open for another
    // try.
    QTest::newRow("a missing folder fails") << "missing/shot.png" << QByteArray() << true;
    QTest::newRow("a folder where the file should be fails") << "folder.png" << QByteArray() << true;
}

void TstCaptureActions::save()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, magic);
    QFETCH(bool, staysOpen);
    QTemporaryDir target;
    // Made for each row, but only the last one names it as the target.
    QVERIFY(QDir(target.path()).mkpath(QStringLiteral("folder.png")));
    // A cancelled dialog returns an empty name. Passing the empty answer through filePath() would
    // yield the folder's own path instead.
    const QString name = answer.isEmpty() ? QString() : target.filePath(answer);

    auto window = makeWindow();
    QPointer<ScreenView> view = openAndSelect(*window);
    QVERIFY(view);
    struct Asked {
        QWidget* parent;
        QString title, proposed, filter;
    };
    QList<Asked> asked;
    // Stands in for the file dialog, which would block the test waiting for a user. It records
    // what it was asked and returns the row's name.
    view->setSaveDialog([&](QWidget* parent, const QString& title, const QString& proposed, const QString& filter) {
        asked.append({parent, title, proposed, filter});
        return name;
    });
    // Cancelling is no failure and logs no warning. Expecting one in that row would fail the test.
    if (staysOpen && !answer.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^the capture could not be saved")));
    QTest::mouseClick(view->toolBarParts().save, Qt::LeftButton);

    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].parent, view.data());
    QCOMPARE(asked[0].title, QStringLiteral("保存图片"));
    QCOMPARE(asked[0].filter, QStringLiteral("JPEG File (*.jpg);;BMP File (*.bmp);;PNG File (*.png)"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(QFileInfo(asked[0].proposed).absolutePath(), QFileInfo(pictures).absoluteFilePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^ScreenShot_\\d{8}_\\d{6}\\.jpg$"))
                 .match(QFileInfo(asked[0].proposed).fileName())
                 .hasMatch(),
             qPrintable(asked[0].proposed));

    QCOMPARE(ScreenView::openViews().contains(view), staysOpen);
    if (staysOpen) {
        QVERIFY(view && view->isVisible());
        // A failed save must not leave a partial file behind. The folder.png row is left out
        // because the test created that folder itself.
        if (!name.isEmpty() && !name.endsWith(QLatin1String("folder.png")))
            QVERIFY(!QFile::exists(name));
        // Another try with a good name saves it and ends the capture.
        const QString retry = target.filePath(QStringLiteral("retry.png"));
        view->setSaveDialog([&](QWidget*, const QString&, const QString&, const QString&) { return retry; });
        QTest::keyClick(view, Qt::Key_S);
        QCOMPARE(rgb(QImage(retry)), expectedImage());
        QTRY_VERIFY(!view);
        return;
    }
    // Compares as many bytes as the row lists, for example two for "BM".
    QCOMPARE(TestEnv::readFile(name).left(magic.size()), magic);
    if (magic.startsWith("\x89PNG") || magic == "BM")
        QCOMPARE(rgb(QImage(name)), expectedImage());
    QTRY_VERIFY(!view);
}

void TstCaptureActions::upload_data()
{
    QTest::addColumn<bool>("markdown");
    QTest::addColumn<QString>("kind");     // "reply", "refused", "stall", "esc"
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("clipboard");  // the text on the clipboard; "<image>": the image still
    QTest::addColumn<QString>("log");        // a warning that must be logged (regular expression)

    // The link is the first element of the "result" array. In Markdown mode it is wrapped as an
    // image, otherwise it is copied as it is.
    const QByteArray success = R"({"success": true, "result": ["https://img.example/a.png"]})";
    QTest::newRow("success, Markdown") << true << "reply" << success << "![](https://img.example/a.png)" << "";
    QTest::newRow("success, plain") << false << "reply" << success << "https://img.example/a.png" << "";
    // The failures run in both modes because neither may leave half a result, such as an empty
    // Markdown image, on the clipboard.
    for (bool md : {true, false}) {
        const char* mode = md ? ", Markdown" : ", plain";
        QTest::newRow(qPrintable(QStringLiteral("success false") + mode))
            << md << "reply" << QByteArray(R"({"success": false})") << "" << "^上传失败$";
        QTest::newRow(qPrintable(QStringLiteral("not JSON") + mode))
            << md << "reply" << QByteArray("<html>busy</html>") << "" << "^failed upload$";
        QTest::newRow(qPrintable(QStringLiteral("refused") + mode)) << md << "refused" << QByteArray() << ""
                                                                    << "^failed upload$";
    }
    // An empty log column means that no warning is demanded; one that is logged anyway does not
    // fail the row.
    QTest::newRow("JSON that is not an object")
        << true << "reply" << QByteArray(R"(["https://img.example/a.png"])") << "" << "";
    QTest::newRow("success without a result") << true << "reply" << QByteArray(R"({"success": true})") << "" << "";
    QTest::newRow("success as text is no success")
        << false << "reply" << QByteArray(R"({"success": "true", "result": ["https://img.example/a.png"]})") << ""
        << "^上传失败$";
    QTest::newRow("a stall past the limit") << true << "stall" << success << "" << "^failed upload$";
    QTest::newRow("Esc during the wait") << true << "esc" << success << "<image>" << "^upload abandoned";
}

void TstCaptureActions::upload()
{
    QFETCH(bool, markdown);
    QFETCH(QString, kind);
    QFETCH(QByteArray, reply);
    QFETCH(QString, clipboard);
    QFETCH(QString, log);

    // Declared before the window so that it is destroyed after it and can answer for as long as a
    // capture may be waiting.
    StubHttpsServer tool;
    tool.setPlainHttp(true);
    QVERIFY(tool.start());
    DeploySettings::setValue(QStringLiteral("imageUploadPort"),
                             QString::number(kind == QLatin1String("refused") ? StubHttpsServer::closedPort()
                                                                             : tool.port()));
    if (kind == QLatin1String("stall"))
        tool.route("POST", "/upload", StubReply::stall(reply, 5));
    else
        tool.route("POST", "/upload", StubReply::json(reply));
    // Has to come before makeWindow(), which reads the file; a later change would not reach this
    // capture.
    QVERIFY(TestEnv::writeFile(m_env->path(QLatin1String(LocalConfig::kFileName)),
                               markdown ? "copyWithMd=true\n" : "copyWithMd=false\n"));

    auto window = makeWindow();
    QPointer<ScreenView> view = openAndSelect(*window);
    QVERIFY(view);
    // The short limit lets the stalled row run out quickly. The other rows get ten seconds, so a
    // slow machine does not turn them into timeouts.
    view->setUploadTimeoutMs(kind == QLatin1String("stall") ? 300 : 10000);
    if (kind == QLatin1String("esc")) {
        tool.setHoldReplies(true);
        // The reply is held back, so Esc arrives while the upload is still waiting. The queued
        // connection sends the key from the event loop and not from inside the server's own
        // signal, and with the view as context the connection ends when the view is deleted.
        connect(&tool, &StubHttpsServer::requestReceived, view, [view] { QTest::keyClick(view, Qt::Key_Escape); },
                Qt::QueuedConnection);
    }
    if (!log.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
    QTest::keyClick(view, Qt::Key_U);  // returns once the wait is over

    QVERIFY(ScreenView::openViews().isEmpty());
    QTRY_VERIFY(!view);
    if (kind == QLatin1String("esc")) {
        QVERIFY(tool.releaseReply(0));  // a late answer changes nothing
        // Gives the released reply time to arrive, so that the clipboard checks below would notice
        // a late change.
        QTest::qWait(50);
    }
    const QClipboard* board = QGuiApplication::clipboard();
    if (clipboard == QLatin1String("<image>")) {
        QCOMPARE(rgb(board->image()), expectedImage());
        QCOMPARE(board->text(), QString());
    } else {
        // This covers failures as well: they put an empty text on the clipboard, so the image is
        // gone and hasText() is still true.
        QCOMPARE(board->text(), clipboard);
        QVERIFY(board->image().isNull());  // the text replaced the image
        QVERIFY(board->mimeData()->hasText());
    }
    // In the refused row the request goes to a closed port, so the stub has nothing to show.
    if (kind != QLatin1String("refused")) {
        QCOMPARE(tool.requestCount(), 1);
        const StubRequest request = tool.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/upload"));
        // The request carries no image data. The picture is on the clipboard during the wait, as
        // the Esc row shows.
        QCOMPARE(request.body, QByteArray());
        QCOMPARE(request.header("Host"), QByteArray("127.0.0.1:") + QByteArray::number(tool.port()));
    }
}

void TstCaptureActions::pin()
{
    auto window = makeWindow();
    QPointer<ScreenView> view = openAndSelect(*window);
    QVERIFY(view);
    const QPoint inside = kScreen.topLeft() + kSelection.center();
    // Only the press is sent, so the pin has to happen on the press without waiting for a release.
    mouse(view, QEvent::MouseButtonPress, inside, Qt::MiddleButton, Qt::MiddleButton);
    QVERIFY(ScreenView::openViews().isEmpty());
    QTRY_VERIFY(!view);
    // The expected geometry follows from the offsets: x is 800 + 300 - 6 = 1094, y is 0 + 200 - 6
    // = 194, and each side is 200 + 2 * 6 = 212.
    const QList<ImageView*> pins = pinnedViews();
    QCOMPARE(pins.size(), 1);
    // Over the selection on its screen, with six pixels of frame all round.
    QCOMPARE(pins[0]->geometry(), QRect(1094, 194, 212, 212));
    QCOMPARE(rgb(pins[0]->image().toImage()), expectedImage());
    QCOMPARE(pins[0]->parent(), nullptr);  // it outlives the capture
}

QTEST_MAIN(TstCaptureActions)
#include "tst_captureactions.moc"
