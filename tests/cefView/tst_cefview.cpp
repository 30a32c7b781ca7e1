// The browser layer against pages of the HTTPS stand-in, on a private Xvfb:
// what the stand-in sees of the browser, the page bridge both ways, drag
// regions, presses, downloads, the origin rule and the load signals.
#include "cefView/qcefview.h"

#include "core/speech/microsoft/logcapture.h"
#include "imageprobe.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "webtestkit.h"
#include "widgettestkit.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QtTest>

namespace {
// The page most cases load. Its bar is 40 pixels high and draggable except for a 50 pixel box at x
// = 150, figures the drag region case repeats. Presses and query answers gather in arrays on
// window for scripts to read. The "removable" listener is kept on window too, because removing a
// listener takes the same function object that was added.
const QByteArray kBridgePage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>bridge</title>
<style>
  body { margin: 0; font: 16px sans-serif; }
  #bar { position: relative; height: 40px; background: #409eff; -webkit-app-region: drag; }
  #close { position: absolute; left: 150px; top: 0; width: 50px; height: 40px; background: #f56c6c;
           -webkit-app-region: no-drag; }
</style></head>
<body><div id="bar"><div id="close"></div></div>
<script>
  window.presses = [];
  document.addEventListener('mousedown', function (e) { window.presses.push([e.button, e.clientX, e.clientY]); });
  // Every event comes back as a call "echo" with the event's name and arguments.
  function echo(name) {
    return function () { CallBridge.invokeMethod.apply(null, ['echo', name].concat([].slice.call(arguments))); };
  }
  CallBridge.addEventListener('ping', echo('ping'));
  window.removable = echo('removable');
  CallBridge.addEventListener('removable', window.removable);
  window.answers = [];
  window.ask = function (text) {
    CallBridge.query({request: text,
                      onSuccess: function (r) { window.answers.push(['ok', r]); },
                      onFailure: function (code, message) { window.answers.push(['failed', code, message]); }});
  };
</script></body></html>)HTML";

// A conversation in two steps: "showText" is displayed and reported back as "received", then
// "confirm" fills in the answer and turns the banner green. The banner's height of 80 and its
// colour #67c23a are what the screenshot check looks for.
const QByteArray kShowPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>show</title>
<style>
  body { margin: 0; font: 28px sans-serif; color: #303133; }
  #banner { height: 80px; background: #dcdfe6; }
  p { margin: 20px; }
</style></head>
<body><div id="banner"></div><p id="event">waiting for the program</p><p id="answer"></p>
<script>
  CallBridge.addEventListener('showText', function (text) {
    document.getElementById('event').textContent = 'Event from the program: ' + text;
    CallBridge.invokeMethod('received', text);
  });
  CallBridge.addEventListener('confirm', function (text) {
    document.getElementById('answer').textContent = 'The program answered: ' + text;
    document.getElementById('banner').style.background = '#67c23a';
  });
</script></body></html>)HTML";

// The page of another origin the program's page navigates to.
const QByteArray kOtherPage = R"HTML(<!doctype html><html><body>other
<script>
  CallBridge.invokeMethod('fromOther', 1);
  CallBridge.query({request: 'fromOther'});
</script></body></html>)HTML";

// A frame of another origin inside the program's page tries every way in,
// then tells its parent what it found.
const QByteArray kFramePage = R"HTML(<!doctype html><html><body>frame
<script>
  var found = {hasBridge: typeof window.CallBridge !== 'undefined', reachedParent: false};
  try { parent.CallBridge.invokeMethod('fromFrameParent'); found.reachedParent = true; } catch (e) {}
  document.dispatchEvent(new CustomEvent('zym-bridge-call',
      {detail: JSON.stringify({kind: 'invoke', name: 'fromFrameEvent', args: []})}));
  document.dispatchEvent(new CustomEvent('zym-bridge-call',
      {detail: JSON.stringify({kind: 'query', id: 1, request: 'fromFrame'})}));
  parent.postMessage(found, '*');
</script></body></html>)HTML";

QByteArray framingPage(const QString& frameUrl)
{
    // The page passes on what its frame found as the call "frameDone". The call comes from the
    // program's own origin, so it gets through and marks the point at which the frame has finished
    // trying.
    return QByteArray(R"HTML(<!doctype html><html><body>
<iframe src=")HTML") + frameUrl.toUtf8() + R"HTML("></iframe>
<script>
  window.addEventListener('message', function (e) {
    CallBridge.invokeMethod('frameDone', e.data.hasBridge, e.data.reachedParent);
  });
</script></body></html>)HTML";
}

StubReply attachment(StubReply reply, const QByteArray& name)
{
    // The assignment replaces whatever headers the reply had. The disposition header makes the
    // browser download the body instead of showing it, and supplies the suggested file name.
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    return reply.withHeader("Content-Disposition", "attachment; filename=\"" + name + "\"");
}

QString startDownloadScript(const QString& path)
{
    // The path has no host, so the link stays on the origin of the page that runs the script. It
    // lands inside a single-quoted JavaScript string and must not contain a quote itself.
    return QStringLiteral("var a = document.createElement('a'); a.href = '%1'; a.download = ''; "
                          "document.body.appendChild(a); a.click();")
        .arg(path);
}

// A view that records what reaches its overridable parts.
class ProbeView : public QCefView {
public:
    // What the view does with a new download: save it to downloadPath, ask through the save
    // dialog, or leave it alone, which gets it cancelled.
    enum class Answer { Start, StartWithDialog, Leave };
    using QCefView::QCefView;

    Answer answer = Answer::Start;
    QString downloadPath;
    QList<QPoint> presses;
    QList<QSharedPointer<QCefDownloadItem>> newItems;
    // Values copied at the time of each update, because the item itself goes on changing and would
    // show only its latest state.
    struct Update {
        qint64 received;
        bool complete;
        bool canceled;
        int percent;
    };
    QList<Update> updates;
    // What start() returned; it is also false as long as no download has been started.
    bool startResult = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The position is noted before the base class handles the press, in the view's own
        // coordinates.
        presses.append(event->pos());
        QCefView::mousePressEvent(event);
    }
    void onNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item) override
    {
        // Listed before start() is called, so the item is on record even when the dialog is
        // refused or nothing is started.
        newItems.append(item);
        if (answer == Answer::Start)
            startResult = item->start(downloadPath, false);
        else if (answer == Answer::StartWithDialog)
            startResult = item->start(QString(), true);
    }
    void onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item) override
    {
        updates.append({item->receivedBytes(), item->isComplete(), item->isCanceled(), item->percentComplete()});
    }
};

QCefSetting whitePage()
{
    QCefSetting setting;
    // The screenshot case counts the pixels that differ from white, so the page must have a white
    // ground.
    setting.setBackgroundColor(Qt::white);
    return setting;
}

bool shown(QWidget& view, const QSize& size = QSize(400, 300))
{
    view.resize(size);
    view.show();
    // Gives false if the window is not exposed in time. The default width of 400 is also the width
    // of the drag bar in the region case.
    return QTest::qWaitForWindowExposed(&view);
}
}

// The cases share one browser and two servers, and each makes views of its own. Slots run in the
// order they are declared, which matters for the last one: it stops the shared browser, and no
// view could load after it.
class TstCefView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void userAgentAndLanguageReachTheServer();
    void untrustedCertificateDoesNotLoad();
    void loadSignals_data();
    void loadSignals();
    void eventsReachListenersAndCallsComeBack_data();
    void eventsReachListenersAndCallsComeBack();
    void removedListenerGetsNothing();
    void queryGetsTheProgramsAnswer_data();
    void queryGetsTheProgramsAnswer();
    void scriptResultArrivesWithItsContext();
    void dragRegionsFollowThePage();
    void pressReachesTheViewThenThePage();
    void downloadCompletes();
    void stalledDownloadIsCancelled();
    void saveDialog_data();
    void saveDialog();
    void downloadNobodyTakesIsCancelled();
    void pageOfAnotherOriginCannotCall();
    void frameOfAnotherOriginCannotCall();
    void pageShowsEventAndCallBack();
    void viewLeftWhenTheContextGoesIsLetGo();

private:
    QString url(const QString& path) const { return m_server.url(path).toString(); }
    bool loaded(ProbeView& view, const QString& path);

    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    StubHttpsServer m_other;  // another origin, same trusted CA
    // Views are given a pointer to this one setting, so it has to outlive them.
    QCefSetting m_setting = whitePage();
};

void TstCefView::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
    QVERIFY(m_other.start());
    m_server.route("GET", "/bridge", StubReply::text(kBridgePage));
    m_server.route("GET", "/show", StubReply::text(kShowPage));
    // This page contains the address of the other server, so both servers are started before the
    // routes are set.
    m_server.route("GET", "/withframe", StubReply::text(framingPage(m_other.url("/frame").toString())));
    m_other.route("GET", "/other", StubReply::text(kOtherPage));
    m_other.route("GET", "/frame", StubReply::text(kFramePage));
}

void TstCefView::cleanupTestCase()
{
    // The last case has already stopped the browser when it ran; this call serves runs that left
    // it out.
    m_browser.stop();
}

void TstCefView::init()
{
    // Request lists start empty for each case, so request 0 is the first of that case. The routes
    // stay.
    m_server.clearRequests();
    m_other.clearRequests();
}

void TstCefView::cleanup()
{
    // The dialog function is shared by all downloads, and the one set in saveDialog() refers to
    // that case's local variables. It is removed here so that it goes even if the case fails
    // halfway.
    QCefDownloadItem::setSaveDialog({});
}

bool TstCefView::loaded(ProbeView& view, const QString& path)
{
    // Listens before the navigation starts, so that a quick load is not missed.
    QSignalSpy ends(&view, &QCefView::loadEnd);
    view.navigateToUrl(url(path));
    // If the window does not show, the load is not waited for; the caller sees just one false.
    if (!shown(view) || !WebTestKit::caught(ends))
        return false;
    // The page's own scripts have run.
    return WebTestKit::waitFor(&view, QStringLiteral("document.readyState === 'complete'"));
}

void TstCefView::userAgentAndLanguageReachTheServer()
{
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    // value(0) gives an empty request if none came, and the path check below then fails without
    // reading past the list.
    const StubRequest first = m_server.requests().value(0);
    QCOMPARE(first.path, QByteArray("/bridge"));
    QCOMPARE(first.header("User-Agent"), QByteArray("ZymWebTest"));
    // The translation's language as a language tag, first in the list.
    QVERIFY2(first.header("Accept-Language").startsWith("zh-CN"), first.header("Accept-Language").constData());
}

void TstCefView::untrustedCertificateDoesNotLoad()
{
    // Its CA is not in the home's NSS database (nor anywhere else).
    const TestCa stranger(QStringLiteral("Stranger CA"));
    // The same kind of server and page as in the other cases; only the authority behind its
    // certificate differs.
    StubHttpsServer server(stranger);
    QVERIFY(server.start());
    server.route("GET", "/bridge", StubReply::text(kBridgePage));
    ProbeView view(QString(), &m_setting);
    QSignalSpy errors(&view, &QCefView::loadError);
    QSignalSpy ends(&view, &QCefView::loadEnd);
    view.navigateToUrl(server.url("/bridge").toString());
    QVERIFY(shown(view));
    QVERIFY(WebTestKit::caught(errors));
    QCOMPARE(ends.size(), 0);
    // The connection ends during the TLS handshake, so no HTTP request ever reaches the server.
    QCOMPARE(server.requestCount(), 0);
    // A certificate error's code, not the generic failure.
    const int code = errors.first().at(3).toInt();
    // A connection nobody accepts gives -2, as loadSignals() checks, so a certificate error has to
    // lie below that.
    QVERIFY2(code < -2, qPrintable(QString::number(code)));
}

void TstCefView::loadSignals_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("a page that loads") << true;
    QTest::newRow("nobody listens") << false;
}

void TstCefView::loadSignals()
{
    QFETCH(bool, good);
    // The bad address points to a port on which nothing listens, so the load fails without a
    // server.
    const QString address = good ? url(QStringLiteral("/bridge"))
                                 : QStringLiteral("https://127.0.0.1:%1/").arg(StubHttpsServer::closedPort());
    QCefView view(address, &m_setting);
    QSignalSpy starts(&view, &QCefView::loadStart);
    QSignalSpy ends(&view, &QCefView::loadEnd);
    QSignalSpy errors(&view, &QCefView::loadError);
    QVERIFY(shown(view));
    // The sum must be exactly 1: a load ends either well or with an error, not with both.
    QTRY_VERIFY_WITH_TIMEOUT(ends.size() + errors.size() == 1, 20000);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().at(0).toInt(), view.browserId());
    QCOMPARE(starts.first().at(1).toLongLong(), QCefView::MainFrameID);
    QCOMPARE(starts.first().at(2).toBool(), true);
    // An address given by the program counts as typed, not as a followed link.
    QCOMPARE(starts.first().at(3).toInt(), int(QWebEnginePage::NavigationTypeTyped));
    QCOMPARE(ends.size(), good ? 1 : 0);
    QCOMPARE(errors.size(), good ? 0 : 1);
    if (good) {
        QCOMPARE(ends.first().at(2).toBool(), true);
    } else {
        QCOMPARE(errors.first().at(3).toInt(), -2);
        // The error names the address that failed.
        QCOMPARE(errors.first().at(5).toString(), address);
    }
    QCOMPARE(view.browserIsLoading(), false);
}

void TstCefView::eventsReachListenersAndCallsComeBack_data()
{
    QTest::addColumn<QVariantList>("arguments");
    // Quotes and a closing script tag would break out of a carelessly built script, so this text
    // has to be escaped on its way into the page.
    QTest::newRow("one text") << QVariantList {QStringLiteral("你好 \"quoted\" </script>")};
    QTest::newRow("none") << QVariantList {};
    // JavaScript has one number type, so the numbers are given as doubles, the form in which they
    // return.
    QTest::newRow("number, flag and list")
        << QVariantList {42.5, true, QVariantList {QStringLiteral("a"), 1.0}};
}

void TstCefView::eventsReachListenersAndCallsComeBack()
{
    QFETCH(QVariantList, arguments);
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    QSignalSpy calls(&view, &QCefView::invokeMethod);
    QCefEvent event(QStringLiteral("ping"));
    event.setArguments(arguments);
    // The event runs the page's "ping" listener, which calls invokeMethod with "echo", "ping" and
    // the arguments it got.
    QVERIFY(view.broadcastEvent(event));
    QVERIFY(calls.wait(10000));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().at(0).toInt(), view.browserId());
    QCOMPARE(calls.first().at(1).toLongLong(), QCefView::MainFrameID);
    QCOMPARE(calls.first().at(2).toString(), QStringLiteral("echo"));
    // The method name travels apart from the arguments, so the list starts with the event's name.
    // The row without arguments gives just ["ping"].
    QCOMPARE(calls.first().at(3).toList(), QVariantList {QStringLiteral("ping")} + arguments);
}

void TstCefView::removedListenerGetsNothing()
{
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    QSignalSpy calls(&view, &QCefView::invokeMethod);
    view.executeJavascript(QCefView::MainFrameID,
                           QStringLiteral("CallBridge.removeEventListener('removable', window.removable)"), {});
    // Waits for the page to answer a script sent after the removal, before any event goes out.
    QVERIFY(WebTestKit::waitFor(&view, QStringLiteral("true")));
    QVERIFY(view.broadcastEvent(QCefEvent(QStringLiteral("removable"))));
    // Events arrive in order: once "ping" comes back, "removable" was not.
    QVERIFY(view.broadcastEvent(QCefEvent(QStringLiteral("ping"))));
    QVERIFY(calls.wait(10000));
    // A single call shows that the removed listener stayed silent; with both alive there would be
    // one for "removable" as well.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().at(3).toList().value(0).toString(), QStringLiteral("ping"));
}

void TstCefView::queryGetsTheProgramsAnswer_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("expected");
    QTest::newRow("success") << true << QStringLiteral("[\"ok\",\"HELLO THERE\"]");
    // The failure callback receives the code and the message, the success callback only the text,
    // which is why the first row has no number.
    QTest::newRow("failure") << false << QStringLiteral("[\"failed\",7,\"HELLO THERE\"]");
}

void TstCefView::queryGetsTheProgramsAnswer()
{
    QFETCH(bool, success);
    QFETCH(QString, expected);
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    QSignalSpy queries(&view, &QCefView::cefQueryRequest);
    view.executeJavascript(QCefView::MainFrameID, QStringLiteral("ask('hello there')"), {});
    QVERIFY(queries.wait(10000));
    // A copy of the query from the signal's arguments; the answer is written into it and sent back
    // with it.
    auto query = queries.first().at(2).value<QCefQuery>();
    QCOMPARE(queries.first().at(0).toInt(), view.browserId());
    QCOMPARE(query.request(), QStringLiteral("hello there"));
    // Upper case makes the answer differ from the request, so a page that merely got its own text
    // back would fail.
    query.setResponseResult(success, query.request().toUpper(), success ? 0 : 7);
    QVERIFY(view.responseQCefQuery(query));
    QVERIFY(WebTestKit::waitFor(&view, QStringLiteral("window.answers.length === 1")));
    QCOMPARE(WebTestKit::evaluate(&view, QStringLiteral("JSON.stringify(window.answers[0])")).toString(), expected);
    // Each query is answered once.
    QVERIFY(!view.responseQCefQuery(query));
}

void TstCefView::scriptResultArrivesWithItsContext()
{
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    QSignalSpy results(&view, &QCefView::reportJavascriptResult);
    // The parentheses make the braces an object; without them JavaScript would read a block. The
    // number 77 is the caller's own and must come back with the result, so that the result can be
    // matched to its call.
    QVERIFY(view.executeJavascriptWithResult(QCefView::MainFrameID, QStringLiteral("({sum: 1 + 2, title: document.title})"),
                                             QStringLiteral("sum.js"), 77));
    QVERIFY(results.wait(10000));
    QCOMPARE(results.first().at(0).toInt(), view.browserId());
    QCOMPARE(results.first().at(2).toLongLong(), qint64(77));
    // The script's object arrives as a map, with 1 + 2 worked out in the page.
    const QVariantMap value = results.first().at(3).toMap();
    QCOMPARE(value.value(QStringLiteral("sum")).toInt(), 3);
    QCOMPARE(value.value(QStringLiteral("title")).toString(), QStringLiteral("bridge"));
    // Only the main frame is reached.
    QVERIFY(!view.executeJavascriptWithResult(5, QStringLiteral("1"), {}, 78));
}

void TstCefView::dragRegionsFollowThePage()
{
    ProbeView view(QString(), &m_setting);
    // The first regions may be reported while the page is still loading, so the spy comes before
    // loaded().
    QSignalSpy regions(&view, &QCefView::draggableRegionChanged);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    // Waits for the latest report to match, since in-between states may be reported on the way.
    // The region that is not draggable is then read from that same report.
    const auto expectDraggable = [&](const QRegion& draggable, const QRegion& nonDraggable) {
        QTRY_VERIFY_WITH_TIMEOUT(!regions.isEmpty() && regions.last().at(0).value<QRegion>() == draggable, 10000);
        QCOMPARE(regions.last().at(1).value<QRegion>(), nonDraggable);
    };
    // The page's #close box. It is cut out of the bar, which leaves two draggable pieces: x from 0
    // to 150 and from 200 to the right edge.
    const QRect close(150, 0, 50, 40);
    expectDraggable(QRegion(0, 0, 400, 40) - close, close);
    // A resize and a change of the document are reported.
    view.resize(500, 300);
    // Only the bar grows with the view, since the box has a fixed place.
    expectDraggable(QRegion(0, 0, 500, 40) - close, close);
    view.executeJavascript(QCefView::MainFrameID,
                           QStringLiteral("var d = document.createElement('div'); d.style.cssText = "
                                          "'position:absolute;left:10px;top:100px;width:60px;height:20px;"
                                          "-webkit-app-region:drag'; document.body.appendChild(d);"),
                           {});
    // The new element lies below the bar, so its 60 by 20 rectangle simply joins the region.
    expectDraggable((QRegion(0, 0, 500, 40) - close) + QRect(10, 100, 60, 20), close);
}

void TstCefView::pressReachesTheViewThenThePage()
{
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    // The widget that draws the page may appear after the load has ended, and the press needs it
    // in place.
    QTRY_VERIFY(view.renderWidget() && view.renderWidget()->isVisible());
    // Inside the drag bar, left of the box: a press there must reach the page as well, not only
    // the view.
    const QPoint at(30, 20);
    // Sent to the native window, so the press takes Qt's usual way to the widget under it instead
    // of being handed straight to the view.
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(view.presses, QList<QPoint> {at});
    // The view has its press as soon as the event is delivered, but the page runs apart from it
    // and is waited for.
    QVERIFY(WebTestKit::waitFor(&view, QStringLiteral("window.presses.length === 1")));
    // Button 0 is the left one, and the page's coordinates equal those of the view.
    QCOMPARE(WebTestKit::evaluate(&view, QStringLiteral("JSON.stringify(window.presses[0])")).toString(),
             QStringLiteral("[0,30,20]"));
}

void TstCefView::downloadCompletes()
{
    // 12 bytes times 5000 make 60000, the figure the sizes below must show.
    const QByteArray body = QByteArray("report line\n").repeated(5000);
    m_server.route("GET", "/files/report.txt", attachment(StubReply::text(body), "report.txt"));
    QTemporaryDir folder;
    ProbeView view(QString(), &m_setting);
    // The folder "saved" does not exist yet, so saving there also requires it to be made.
    view.downloadPath = folder.filePath(QStringLiteral("saved/report.txt"));
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    view.executeJavascript(QCefView::MainFrameID, startDownloadScript(QStringLiteral("/files/report.txt")), {});
    QTRY_VERIFY_WITH_TIMEOUT(!view.updates.isEmpty() && view.updates.last().complete, 20000);
    QCOMPARE(view.newItems.size(), 1);
    QVERIFY(view.startResult);
    const auto item = view.newItems.first();
    // The name comes from the reply's disposition header; the path chosen by the view is checked
    // apart from it.
    QCOMPARE(item->suggestedFileName(), QStringLiteral("report.txt"));
    QCOMPARE(item->fullPath(), view.downloadPath);
    QCOMPARE(item->url(), url(QStringLiteral("/files/report.txt")));
    QCOMPARE(item->totalBytes(), qint64(body.size()));
    QCOMPARE(view.updates.last().received, qint64(body.size()));
    QCOMPARE(view.updates.last().percent, 100);
    QVERIFY(!item->isCanceled());
    QCOMPARE(TestEnv::readFile(view.downloadPath), body);
}

void TstCefView::stalledDownloadIsCancelled()
{
    const QByteArray body(200000, 'x');
    // The server sends 1000 of the 200000 bytes and then nothing more, which keeps the download
    // open for as long as the case needs.
    m_server.route("GET", "/files/stalled.bin", attachment(StubReply::stall(body, 1000), "stalled.bin"));
    QTemporaryDir folder;
    ProbeView view(QString(), &m_setting);
    view.downloadPath = folder.filePath(QStringLiteral("stalled.bin"));
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    view.executeJavascript(QCefView::MainFrameID, startDownloadScript(QStringLiteral("/files/stalled.bin")), {});
    QTRY_VERIFY_WITH_TIMEOUT(!view.updates.isEmpty() && view.updates.last().received == 1000, 20000);
    // value(0) gives a null pointer if the view got no item, which the next check catches before
    // it is used.
    const auto item = view.newItems.value(0);
    QVERIFY(item);
    QVERIFY(item->isInProgress());
    // 1000 of 200000 bytes is half a percent, which comes out as 0 in whole percent.
    QCOMPARE(item->percentComplete(), 0);
    item->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(view.updates.last().canceled, 10000);
    QVERIFY(item->isCanceled());
    QVERIFY(!item->isComplete());
    // A cancelled download must leave nothing at the path it was to be saved to.
    QVERIFY(!QFile::exists(view.downloadPath));
}

void TstCefView::saveDialog_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the user picks a file") << true;
    QTest::newRow("the user refuses") << false;
}

void TstCefView::saveDialog()
{
    QFETCH(bool, accepted);
    const QByteArray body("small file");
    m_server.route("GET", "/files/small.txt", attachment(StubReply::text(body), "small.txt"));
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("chosen.txt"));
    QString offered;
    QCefDownloadItem::setSaveDialog([&](QWidget* parent, const QString& suggested) {
        Q_UNUSED(parent)
        // A real dialog runs its own event loop while the browser waits.
        QEventLoop dialogLoop;
        // The timer fires only once the inner loop runs, so that loop starts and ends by itself.
        QTimer::singleShot(0, &dialogLoop, &QEventLoop::quit);
        dialogLoop.exec();
        offered = suggested;
        // An empty path stands for the user's refusal.
        return accepted ? chosen : QString();
    });
    ProbeView view(QString(), &m_setting);
    view.answer = ProbeView::Answer::StartWithDialog;
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    view.executeJavascript(QCefView::MainFrameID, startDownloadScript(QStringLiteral("/files/small.txt")), {});
    // The item is listed before the dialog opens, but the dialog's loop runs inside the events
    // that this wait processes. The condition is therefore looked at again only after the dialog
    // has returned, and "offered" and startResult are set by then.
    QTRY_VERIFY_WITH_TIMEOUT(view.newItems.size() == 1, 20000);
    // The dialog is offered a full path, of which only the file name is fixed here.
    QVERIFY2(offered.endsWith(QStringLiteral("/small.txt")), qPrintable(offered));
    QCOMPARE(view.startResult, accepted);
    if (accepted) {
        QTRY_VERIFY_WITH_TIMEOUT(!view.updates.isEmpty() && view.updates.last().complete, 20000);
        QCOMPARE(TestEnv::readFile(chosen), body);
    } else {
        QVERIFY(view.newItems.first()->isCanceled());
        // A refused download ends before it begins, so no update is reported for it.
        QVERIFY(view.updates.isEmpty());
        QVERIFY(!QFile::exists(chosen));
    }
}

void TstCefView::downloadNobodyTakesIsCancelled()
{
    m_server.route("GET", "/files/left.txt", attachment(StubReply::text("left"), "left.txt"));
    ProbeView view(QString(), &m_setting);
    view.answer = ProbeView::Answer::Leave;
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    // Captures from before the click, so the message about the cancelled download cannot come too
    // early.
    LogCapture log;
    view.executeJavascript(QCefView::MainFrameID, startDownloadScript(QStringLiteral("/files/left.txt")), {});
    QTRY_VERIFY_WITH_TIMEOUT(view.newItems.size() == 1, 20000);
    // Checked without waiting: the download is given up as soon as the view's handler returns
    // without starting it.
    QVERIFY(LogCapture::contains(QStringLiteral("not taken up: cancelled")));
    QVERIFY(!view.newItems.first()->isStarted());
    QVERIFY(view.newItems.first()->isCanceled());
    // The offer holds only while the handler runs; a start afterwards is refused.
    QVERIFY(!view.newItems.first()->start(QString(), false));
}

void TstCefView::pageOfAnotherOriginCannotCall()
{
    ProbeView view(QString(), &m_setting);
    QVERIFY(loaded(view, QStringLiteral("/bridge")));
    QSignalSpy calls(&view, &QCefView::invokeMethod);
    QSignalSpy queries(&view, &QCefView::cefQueryRequest);
    {
        // The capture covers just the visit to the other origin, hence the inner block.
        LogCapture log;
        // The page itself goes elsewhere; that page has a bridge object too.
        view.executeJavascript(QCefView::MainFrameID,
                               QStringLiteral("location.href = '%1'").arg(m_other.url("/other").toString()), {});
        QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("call from another origin dropped:")), 20000);
        // That page makes one call and one query as it loads, and each has its own check and its
        // own message.
        QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("query from another origin dropped:")), 10000);
        QVERIFY(LogCapture::contains(m_other.origin()));
    }
    // The log shows that both attempts arrived, so the empty spies mean they were dropped and not
    // merely late.
    QCOMPARE(calls.size(), 0);
    QCOMPARE(queries.size(), 0);

    // Back on the program's origin, its page is heard again.
    view.executeJavascript(QCefView::MainFrameID, QStringLiteral("location.href = '%1'").arg(url("/bridge")), {});
    // Waits for the path as well as the bridge, as the page being left also has a CallBridge and
    // could take the event in its place.
    QVERIFY(WebTestKit::waitFor(&view, QStringLiteral("location.pathname === '/bridge' && window.CallBridge")));
    QVERIFY(view.broadcastEvent(QCefEvent(QStringLiteral("ping"))));
    QVERIFY(calls.wait(10000));
    QCOMPARE(calls.first().at(2).toString(), QStringLiteral("echo"));
}

void TstCefView::frameOfAnotherOriginCannotCall()
{
    ProbeView view(QString(), &m_setting);
    // The frame acts while the page is loading, so both spies exist before the load.
    QSignalSpy calls(&view, &QCefView::invokeMethod);
    QSignalSpy queries(&view, &QCefView::cefQueryRequest);
    QVERIFY(loaded(view, QStringLiteral("/withframe")));
    // The frame's attempts all came before its message to the page.
    QTRY_VERIFY_WITH_TIMEOUT(calls.size() == 1, 20000);
    // Shows that the frame was really fetched; without it the silence would prove nothing.
    QCOMPARE(m_other.requests().value(0).path, QByteArray("/frame"));
    QCOMPARE(calls.first().at(2).toString(), QStringLiteral("frameDone"));
    // The frame saw no bridge of its own, and reaching for its parent's threw an error, as the
    // browser keeps origins apart.
    QCOMPARE(calls.first().at(3).toList(), (QVariantList {false, false}));
    // The frame also sent the bridge's events by hand in its own document; neither the call nor
    // the query came through.
    QCOMPARE(queries.size(), 0);
}

void TstCefView::pageShowsEventAndCallBack()
{
    QCefView view(QString(), &m_setting);
    QSignalSpy ends(&view, &QCefView::loadEnd);
    QSignalSpy calls(&view, &QCefView::invokeMethod);
    view.navigateToUrl(url(QStringLiteral("/show")));
    QVERIFY(shown(view, QSize(640, 300)));
    QVERIFY(WebTestKit::caught(ends));
    QVERIFY(WebTestKit::waitFor(&view, QStringLiteral("window.CallBridge")));
    QCefEvent event(QStringLiteral("showText"));
    // arguments() gives access to the event's own list, so appending to it changes the event.
    event.arguments().append(QStringLiteral("你好, Zym"));
    QVERIFY(view.broadcastEvent(event));
    QVERIFY(calls.wait(10000));
    QCOMPARE(calls.first().at(2).toString(), QStringLiteral("received"));
    QCefEvent confirm(QStringLiteral("confirm"));
    // The answer quotes what the page reported, so the finished page shows that the text made the
    // way there and back.
    confirm.arguments().append(QStringLiteral("heard \"") + calls.first().at(3).toList().value(0).toString()
                               + QLatin1Char('"'));
    QVERIFY(view.broadcastEvent(confirm));
    QVERIFY(WebTestKit::waitFor(&view, QStringLiteral("document.getElementById('answer').textContent !== ''")));

    // The page is painted a moment after the document changed.
    const QColor green(0x67, 0xc2, 0x3a);
    QImage shot;
    // Each try takes a new picture and then looks at the middle of the 640 by 80 banner, allowing
    // 8 steps of colour difference. The picture that passed stays in "shot" for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = view.grab().toImage(), ImageProbe::near(ImageProbe::colourAt(shot, QPoint(320, 40)), green, 8)), 10000);
    // This area lies below the banner, where the two lines of text are; more than 200 pixels that
    // are not white mean that they were painted.
    QVERIFY(ImageProbe::inkPixels(shot, QRect(0, 90, 640, 120), Qt::white) > 200);
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("web-bridge"));
    QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("event-and-call-back.png"))));
}

// Last: the browser context goes while a view is still there.
void TstCefView::viewLeftWhenTheContextGoesIsLetGo()
{
    QCefView view(url(QStringLiteral("/bridge")), &m_setting);
    QVERIFY(shown(view));
    QVERIFY(view.hasBrowser());
    {
        LogCapture log;
        // The view is deliberately still alive, which stop() has to notice and log before the
        // context goes.
        m_browser.stop();
        QVERIFY(LogCapture::contains(QStringLiteral("a browser view is still there")));
    }
    QVERIFY(!view.hasBrowser());
    // Without its browser the view stays usable as an object: calls report failure and the address
    // is empty.
    QVERIFY(!view.broadcastEvent(QCefEvent(QStringLiteral("ping"))));
    QCOMPARE(view.url(), QString());
}

ZYM_WEB_TEST_MAIN(TstCefView)
#include "tst_cefview.moc"
