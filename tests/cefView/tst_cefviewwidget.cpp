// The AI window's browser view on a private Xvfb: the page's drag area moves
// the window (through the window system, or by the window's own moves when
// that is refused), the rounded mask follows the size, and downloads pass
// through the DownloadManager until they end or the application quits.
#include "cefView/cefviewwidget.h"
#include "cefView/downloadmanager.h"

#include "core/speech/microsoft/logcapture.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "webtestkit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The title bar is 40 pixels high and, with no body margin, as wide as the window, so a 400 pixel
// wide window yields the drag region (0, 0, 400, 40) that ready() compares. The script keeps each
// press so a test can read back what reached the page.
const QByteArray kPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>drag</title>
<style>
  body { margin: 0; }
  #title { height: 40px; background: #409eff; -webkit-app-region: drag; }
</style></head>
<body><div id="title"></div>
<script>
  window.presses = [];
  document.addEventListener('mousedown', function (e) { window.presses.push([e.button, e.clientX, e.clientY]); });
</script></body></html>)HTML";

StubReply attachment(StubReply reply, const QByteArray& name)
{
    // This assignment replaces the whole header list, so a content type the reply already carried
    // is dropped. The disposition header then makes the browser download the body instead of
    // showing it.
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    return reply.withHeader("Content-Disposition", "attachment; filename=\"" + name + "\"");
}

// A top-level window holding the view, as the AI window does.
struct Window {
    explicit Window(const QString& url)
    {
        setting.setBackgroundColor(Qt::white);
        view = new CefViewWidget(url, &setting, &top);
        auto* layout = new QVBoxLayout(&top);
        // Without margins the view fills the window, so one point means the same place in the
        // window, the view and the page.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        top.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        top.setGeometry(100, 100, 400, 300);
    }
    // Declared before top so that it is destroyed after it: the view is a child of top, is deleted
    // with it, and was given a pointer to this setting.
    QCefSetting setting;
    QWidget top;
    CefViewWidget* view;
};
}

class TstCefViewWidget : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pressOnThePage_data();
    void pressOnThePage();
    void maskFollowsTheSize();
    void completedDownloadLeavesTheManager();
    void refusedDownloadLeavesTheManager();
    // Keep this slot last, since Qt Test runs slots in the order of declaration and the tests
    // above need a live DownloadManager.
    void quitCancelsRunningDownloads();

private:
    bool ready(Window& window);
    int startDownload(Window& window, const QString& path);

    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    // Shared by all test functions, so a file saved by one test is still there in the next.
    QTemporaryDir m_folder;
};

void TstCefViewWidget::initTestCase()
{
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
    m_server.route("GET", "/page", StubReply::text(kPage));
    m_server.route("GET", "/files/done.txt", attachment(StubReply::text("done"), "done.txt"));
    m_server.route("GET", "/files/stalled.bin", attachment(StubReply::stall(QByteArray(100000, 'x'), 500), "stalled.bin"));
}

void TstCefViewWidget::cleanupTestCase()
{
    m_browser.stop();
}

void TstCefViewWidget::init()
{
    // Answers the save dialog without a user. Only the file name of the suggestion is kept, so a
    // suggestion such as /some/dir/done.txt still lands in the temporary folder.
    QCefDownloadItem::setSaveDialog([this](QWidget*, const QString& suggested) {
        return m_folder.filePath(QFileInfo(suggested).fileName());
    });
}

void TstCefViewWidget::cleanup()
{
    // The dialog is set on the class, not on one download, so a replacement made inside a test
    // would otherwise reach the next one. Qt Test runs this after a failed test too.
    QCefDownloadItem::setSaveDialog({});
}

bool TstCefViewWidget::ready(Window& window)
{
    // The spy has to exist before the window is shown, or a region reported early during loading
    // would be missed.
    QSignalSpy regions(window.view, &QCefView::draggableRegionChanged);
    window.top.show();
    if (!QTest::qWaitForWindowExposed(&window.top))
        return false;
    // Loaded, and the page's drag area known to the view.
    return WebTestKit::waitFor(window.view, QStringLiteral("document.readyState === 'complete'"))
        && WebTestKit::caught(regions) && window.view->draggableRegion() == QRegion(0, 0, 400, 40);
}

void TstCefViewWidget::pressOnThePage_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("systemMoves");  // what the injected system move answers
    QTest::addColumn<int>("systemMoveCalls");
    QTest::addColumn<QPoint>("windowMovedBy");
    // The injected system move only answers true and moves nothing, so the window must stay put:
    // the view leaves the move to the system.
    QTest::newRow("drag area, the window system moves it") << QPoint(20, 20) << int(Qt::LeftButton) << true << 1
                                                           << QPoint(0, 0);
    // The refused system move is still tried once, then the window follows the pointer by the full
    // (60, 40).
    QTest::newRow("drag area, no window manager") << QPoint(20, 20) << int(Qt::LeftButton) << false << 1
                                                  << QPoint(60, 40);
    // y = 100 lies below the 40 pixel title bar, so no system move may even be asked for.
    QTest::newRow("outside the drag area") << QPoint(20, 100) << int(Qt::LeftButton) << false << 0 << QPoint(0, 0);
    QTest::newRow("right button on the drag area") << QPoint(20, 20) << int(Qt::RightButton) << false << 0
                                                   << QPoint(0, 0);
}

void TstCefViewWidget::pressOnThePage()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, systemMoves);
    QFETCH(int, systemMoveCalls);
    QFETCH(QPoint, windowMovedBy);
    Window window(m_server.url("/page").toString());
    QList<QWindow*> moved;
    window.view->setSystemMove([&](QWindow* handle) {
        moved.append(handle);
        return systemMoves;
    });
    QVERIFY(ready(window));
    const QPoint start = window.top.pos();
    const auto mouseButton = Qt::MouseButton(button);
    QWindow* handle = window.top.windowHandle();
    QTest::mousePress(handle, mouseButton, {}, at);
    // Compared once, without retrying: the system move must have been asked for by the time the
    // press returns.
    QCOMPARE(moved.size(), systemMoveCalls);
    if (systemMoveCalls)
        QCOMPARE(moved.first(), handle);
    QTest::mouseMove(handle, at + QPoint(60, 40));
    // With the window at (100, 100), the row without a window manager expects (160, 140); the
    // other rows expect it unmoved.
    QTRY_COMPARE(window.top.pos(), start + windowMovedBy);
    // Where the pointer is now, in the window's coordinates after its move.
    QTest::mouseRelease(handle, mouseButton, {}, at + QPoint(60, 40) - windowMovedBy);
    // Once released, the pointer alone moves nothing.
    QTest::mouseMove(handle, at + QPoint(90, 90));
    QTRY_COMPARE(window.top.pos(), start + windowMovedBy);
    // The page had the press in every case.
    QVERIFY(WebTestKit::waitFor(window.view, QStringLiteral("window.presses.length === 1")));
    // slice(1) drops the button, which the page numbers differently from Qt (left is 0 there, 1 in
    // Qt), and leaves the coordinates, for example "[20,20]".
    QCOMPARE(WebTestKit::evaluate(window.view, QStringLiteral("JSON.stringify(window.presses[0].slice(1))")).toString(),
             QStringLiteral("[%1,%2]").arg(at.x()).arg(at.y()));
}

void TstCefViewWidget::maskFollowsTheSize()
{
    Window window(m_server.url("/page").toString());
    QVERIFY(ready(window));
    // The first size equals the starting one; the second is wider but lower, so a mask kept from
    // before fails in both directions.
    for (const QSize size : {QSize(400, 300), QSize(520, 260)}) {
        window.top.resize(size);
        // The layout may resize the view later than the window, so the mask is read only once the
        // view has its new size.
        QTRY_COMPARE(window.view->size(), size);
        const QRegion mask = window.view->mask();
        QCOMPARE(mask.boundingRect(), QRect(QPoint(0, 0), size));
        // Rounded corners of radius 10: the corner pixels are cut off.
        const int r = size.width() - 1;
        const int b = size.height() - 1;
        // (1, 1) is about 12.7 pixels from the arc's centre at (10, 10), beyond the radius, so it
        // must be cut off.
        for (const QPoint corner : {QPoint(1, 1), QPoint(r - 1, 1), QPoint(1, b - 1), QPoint(r - 1, b - 1)})
            QVERIFY2(!mask.contains(corner), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        // The arc centres and the middles of the top and left edges must remain, which shows that
        // only the corners are cut.
        for (const QPoint inside : {QPoint(10, 10), QPoint(r / 2, 0), QPoint(0, b / 2), QPoint(r - 10, b - 10)})
            QVERIFY(mask.contains(inside));
    }
}

// Clicks a temporary link in the page. The path is resolved against the page's own address, so it
// reaches the stub server, and it must hold no single quote because it is pasted into a script
// string. The download runs on after the return, so callers wait for log lines.
int TstCefViewWidget::startDownload(Window& window, const QString& path)
{
    window.view->executeJavascript(
        QCefView::MainFrameID,
        QStringLiteral("var a = document.createElement('a'); a.href = '%1'; a.download = ''; "
                       "document.body.appendChild(a); a.click();")
            .arg(path),
        {});
    return 0;
}

void TstCefViewWidget::completedDownloadLeavesTheManager()
{
    Window window(m_server.url("/page").toString());
    QVERIFY(ready(window));
    DownloadManager* manager = DownloadManager::instance();
    QVERIFY(manager);
    // Capturing starts before the download, so its first log lines are not lost.
    LogCapture log;
    startDownload(window, QStringLiteral("/files/done.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("DownloadManager::AddNewDownloadItem:")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::text().contains(QStringLiteral("complete:  true")), 20000);
    QVERIFY(manager->ids().isEmpty());
    QVERIFY(LogCapture::contains(QStringLiteral("DownloadManager::UpdateDownloadItem:")));
    QVERIFY(LogCapture::contains(QStringLiteral("\"done.txt\"")));
    // Started with the save dialog, which chose this file.
    QCOMPARE(TestEnv::readFile(m_folder.filePath(QStringLiteral("done.txt"))), QByteArray("done"));
}

void TstCefViewWidget::refusedDownloadLeavesTheManager()
{
    // Replaces the dialog from init(); an empty path stands for the user refusing.
    QCefDownloadItem::setSaveDialog([](QWidget*, const QString&) { return QString(); });
    Window window(m_server.url("/page").toString());
    QVERIFY(ready(window));
    LogCapture log;
    startDownload(window, QStringLiteral("/files/done.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("refused in the save dialog")), 20000);
    QVERIFY(DownloadManager::instance()->ids().isEmpty());
}

// Last: the manager is gone afterwards.
void TstCefViewWidget::quitCancelsRunningDownloads()
{
    Window window(m_server.url("/page").toString());
    QVERIFY(ready(window));
    DownloadManager* manager = DownloadManager::instance();
    LogCapture log;
    startDownload(window, QStringLiteral("/files/stalled.bin"));
    // Waits for logged progress, so that the quit below meets a download that is really running.
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::text().contains(QStringLiteral("/ 500")), 20000);
    // Exactly one id also shows that the earlier tests left nothing behind in the manager.
    QCOMPARE(manager->ids().size(), 1);
    QSignalSpy gone(manager, &QObject::destroyed);
    // aboutToQuit is a private signal, so it is invoked by name. The direct connection runs its
    // directly connected slots before returning, while the application itself keeps running; the
    // checks below therefore need no waiting.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    // The manager must be destroyed within the signal itself; a deletion left to the event loop
    // would still count 0 here.
    QCOMPARE(gone.size(), 1);
    QVERIFY(LogCapture::contains(QStringLiteral("cancelled at quit:")));
    QVERIFY(!DownloadManager::instance());
    // The cancelled download must leave no partial file under its final name.
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("stalled.bin"))));
}

ZYM_WEB_TEST_MAIN(TstCefViewWidget)
#include "tst_cefviewwidget.moc"
