// The AI window on a stand-in AI page, on a private Xvfb: the page's method
// calls, windowShow, the language event, the query, script and TestMethod
// boxes (through the box seam), the load log lines, and the hand-over's two
// events in a screenshot.
#include "aiwindow.h"
#include "cefView/cefviewwidget.h"
#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"

#include "core/speech/microsoft/logcapture.h"
#include "imageprobe.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "webtestkit.h"
#include "widgettestkit.h"

#include <QDir>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// The page keeps each event it receives in window.events as a [name, value] pair, which the tests
// read back as JSON. voiceChange and onSendData also have a paragraph that shows the text;
// retranslateUi has none, hence the check on line. window.answers is filled by the query test.
const QByteArray kAiPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>AI</title>
<style>
  body { margin: 0; font: 30px sans-serif; color: #303133; background: white; }
  #title { height: 56px; background: #409eff; color: white; padding-left: 20px; line-height: 56px;
           -webkit-app-region: drag; }
  p { margin: 24px 20px; }
</style></head>
<body><div id="title">Zym AI</div><p id="voiceChange"></p><p id="onSendData"></p>
<script>
  // Tells one document from the next: a reload makes a new one.
  window.marker = Math.random();
  window.events = [];
  ['voiceChange', 'onSendData', 'retranslateUi'].forEach(function (name) {
    CallBridge.addEventListener(name, function (value) {
      window.events.push([name, value]);
      var line = document.getElementById(name);
      if (line) line.textContent = name + ': ' + value;
    });
  });
  window.answers = [];
</script></body></html>)HTML";

// What the window passed to its information box, recorded in place of showing one.
struct Box {
    QString title;
    QString text;
};
}

// Browser and HTTPS server are started once for all cases, while init() gives each case a new
// environment, an empty request list and no boxes. A case then calls open(), which builds the
// window, and drives it either from C++ or from scripts run in the page. The boxes are recorded
// through setInformationBox, because a real modal box would stop the test.
class TstAiWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buildsWithTheMainWindowStyle();
    void methodTable_data();
    void methodTable();
    void closeThenShowKeepsThePage();
    void windowShowKeepsItMaximised();
    void languageChangeTellsThePage();
    void queryIsAnsweredAfterItsBox();
    void testMethodBox();
    void javascriptResultBox_data();
    void javascriptResultBox();
    void loadsAreLogged();
    void handOverEventsOnThePage();

private:
    // A window on the stand-in's AI page, shown and loaded.
    bool open();
    // Looks the view up among the window's children, so it may only be called once open() has
    // created the window.
    CefViewWidget* view() const { return m_window->findChild<CefViewWidget*>(); }
    int pageRequests() const;
    // Runs the page's calls, then waits until the last has been handled.
    bool pageCalls(const QStringList& calls);

    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    // Declared before the window: members are destroyed in reverse order, so the environment
    // outlasts the window here too.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<AiWindow> m_window;
    QList<Box> m_boxes;
    // The box callback reads this each time it runs, so a case can switch it on after open() has
    // returned.
    bool m_scriptBoxes = false;
};

void TstAiWindow::initTestCase()
{
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
    m_server.route("GET", "/Hestlane/", StubReply::text(kAiPage));
}

void TstAiWindow::cleanupTestCase()
{
    m_browser.stop();
}

void TstAiWindow::init()
{
    m_env = std::make_unique<TestEnv>();
    // Has to be set before open() creates the window, whose page is then fetched from the local
    // server.
    DeploySettings::setValue(QStringLiteral("aiPageBaseUrl"), m_server.origin());
    // The server lives through all cases, so without this pageRequests() would include loads of
    // earlier ones.
    m_server.clearRequests();
    m_boxes.clear();
    m_scriptBoxes = false;
}

void TstAiWindow::cleanup()
{
    // Before the browser context goes, as its owner does.
    m_window.reset();
    // Goes after the window, so that the window never runs without its environment.
    m_env.reset();
}

bool TstAiWindow::open()
{
    m_window = std::make_unique<AiWindow>();
    // Connected after the view exists but before windowShow, so the end of the first load cannot
    // slip past.
    QSignalSpy loaded(view(), &QCefView::loadEnd);
    // The kit's own page scripts report their results too: their boxes are
    // left out unless a case asks for them.
    m_window->setInformationBox([this](QWidget* parent, const QString& title, const QString& text) {
        // Inside a callback a failing QCOMPARE marks the test as failed but returns only from the
        // callback, so the box is then not recorded.
        QCOMPARE(parent, m_window.get());
        if (m_scriptBoxes || title != QLatin1String("Javascript result notification"))
            m_boxes.append({title, text});
    });
    m_window->move(0, 0);
    m_window->windowShow();
    // The checks run in order and stop at the first failure. The load signal comes before the
    // script, so readyState is asked of the loaded page.
    return QTest::qWaitForWindowExposed(m_window.get()) && WebTestKit::caught(loaded)
        && WebTestKit::waitFor(view(), QStringLiteral("document.readyState === 'complete'"));
}

int TstAiWindow::pageRequests() const
{
    int n = 0;
    // Counts the AI page alone; requests for other paths do not disturb the expected 1 or 2.
    for (const StubRequest& r : m_server.requests())
        n += r.path == "/Hestlane/" ? 1 : 0;
    return n;
}

bool TstAiWindow::pageCalls(const QStringList& calls)
{
    QSignalSpy seen(view(), &QCefView::invokeMethod);
    QString script;
    // Each entry is pasted in as the argument list of one call, so it is JavaScript source with
    // its own quotes: "'maxWin', 1" becomes CallBridge.invokeMethod('maxWin', 1);.
    for (const QString& call : calls)
        script += QStringLiteral("CallBridge.invokeMethod(%1);").arg(call);
    // The window's slot runs before the spy sees a call: once "done" is
    // seen, every call before it was handled.
    script += QStringLiteral("CallBridge.invokeMethod('done');");
    view()->executeJavascript(QCefView::MainFrameID, script, {});
    // One limit of 10 seconds for the whole batch, not for each call.
    QDeadlineTimer deadline(10000);
    // Argument 2 of the signal is the method name. Calls arrive one by one, so the last one seen
    // is looked at again after each wait.
    while (seen.isEmpty() || seen.last().at(2).toString() != QLatin1String("done")) {
        // The time can run out between the two conditions; at least 1 ms is passed so that wait()
        // gets a positive limit.
        if (deadline.hasExpired() || !seen.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return true;
}

void TstAiWindow::buildsWithTheMainWindowStyle()
{
    QVERIFY(open());
    // The main window's style sheet replaces the plain rounded corners.
    QFile style(QStringLiteral(":/resources/style/mainwindow.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(style.readAll());
    // Makes sure the resource is the real style sheet: two empty strings would also pass the
    // comparison that follows.
    QVERIFY(sheet.contains(QLatin1String("#widgetCentral")));
    QCOMPARE(m_window->styleSheet(), sheet);
    QCOMPARE(m_window->objectName(), QStringLiteral("FramelessWnd"));
    QCOMPARE(m_window->centralWidget()->objectName(), QStringLiteral("widgetCentral"));
    QCOMPARE(m_window->centralWidget()->layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(m_window->minimumSize(), QSize(1280, 720));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    // Building and showing the window together load the page once.
    QCOMPARE(pageRequests(), 1);
}

void TstAiWindow::methodTable_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("pageRequests");
    QTest::newRow("minWin") << QStringList {"'minWin'"} << "minimised" << 1;
    QTest::newRow("maxWin") << QStringList {"'maxWin'"} << "maximised" << 1;
    // The second call undoes the first, so maxWin is a toggle and the window returns to its former
    // size.
    QTest::newRow("maxWin twice") << QStringList {"'maxWin'", "'maxWin'"} << "normal" << 1;
    QTest::newRow("closeWin") << QStringList {"'closeWin'"} << "hidden" << 1;
    // The first load and the reload make two requests.
    QTest::newRow("reloadWin") << QStringList {"'reloadWin'"} << "normal" << 2;
    QTest::newRow("arguments are ignored") << QStringList {"'maxWin', 1, 'normal', {x: 2}"} << "maximised" << 1;
    // Names are compared with their case. 'testMethod' belongs here because 'TestMethod' would
    // open a box, and the test expects none.
    QTest::newRow("a wrong case does nothing")
        << QStringList {"'MaxWin'", "'minwin'", "'CLOSEWIN'", "'reloadwin'", "'testMethod'"} << "normal" << 1;
    QTest::newRow("an unknown name does nothing") << QStringList {"'openWin'", "''"} << "normal" << 1;
}

void TstAiWindow::methodTable()
{
    QFETCH(QStringList, calls);
    QFETCH(QString, state);
    QFETCH(int, pageRequests);
    QVERIFY(open());
    // Taken before the calls, as the reference for rows that must end at the normal size.
    const QSize normalSize = m_window->size();
    const double marker = WebTestKit::evaluate(view(), QStringLiteral("window.marker")).toDouble();
    QVERIFY(pageCalls(calls));
    // The fetched column hides the method of the same name, hence this->. It waits because a
    // reload reaches the server some time after the page's call was handled.
    QTRY_COMPARE_WITH_TIMEOUT(this->pageRequests(), pageRequests, 20000);
    QCOMPARE(m_window->isMinimized(), state == QLatin1String("minimised"));
    QCOMPARE(m_window->isMaximized(), state == QLatin1String("maximised"));
    QCOMPARE(m_window->isVisible(), state != QLatin1String("hidden"));
    // A minimised or maximised window is not compared, since its size is not the normal one.
    if (state == QLatin1String("normal"))
        QCOMPARE(m_window->size(), normalSize);
    QVERIFY(m_boxes.isEmpty());
    // The same document unless the page asked for a reload.
    if (pageRequests == 1) {
        QCOMPARE(WebTestKit::evaluate(view(), QStringLiteral("window.marker")).toDouble(), marker);
    } else {
        // 17 significant digits reproduce a double exactly. With fewer, the rounded number would
        // differ from an unchanged marker and the check would pass without a reload. It waits
        // because the request is counted before the new document has run its script.
        QVERIFY(WebTestKit::waitFor(view(), QStringLiteral("window.marker !== %1").arg(marker, 0, 'g', 17)));
    }
}

void TstAiWindow::closeThenShowKeepsThePage()
{
    QVERIFY(open());
    // A value stored on the page's window object is lost with the document, so finding it later
    // shows that closing only hid the window.
    WebTestKit::evaluate(view(), QStringLiteral("window.kept = 'still here'"));
    QVERIFY(pageCalls({QStringLiteral("'closeWin'")}));
    QVERIFY(!m_window->isVisible());
    m_window->windowShow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(WebTestKit::evaluate(view(), QStringLiteral("window.kept")).toString(), QStringLiteral("still here"));
    // Showing the window again must not fetch the page a second time.
    QCOMPARE(pageRequests(), 1);
}

void TstAiWindow::windowShowKeepsItMaximised()
{
    QVERIFY(open());
    m_window->showMaximized();
    QVERIFY(m_window->isMaximized());
    // Another window over it takes the focus.
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setGeometry(m_window->geometry());
    cover.show();
    cover.raise();
    cover.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&cover));
    const QPoint centre = m_window->geometry().center();
    // Waits until the cover really lies on top; otherwise the check after windowShow could pass
    // although nothing was raised.
    QTRY_COMPARE(QApplication::topLevelAt(centre), &cover);

    // Created before the call whose log line it has to catch.
    LogCapture log;
    m_window->windowShow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Bringing the window to the front must not restore it to its normal size.
    QVERIFY(m_window->isMaximized());
    QTRY_COMPARE(QApplication::topLevelAt(centre), m_window.get());
    QVERIFY(LogCapture::contains(QStringLiteral("AiWindow::windowShow true")));
}

void TstAiWindow::languageChangeTellsThePage()
{
    QVERIFY(open());
    // Stored before the event is sent, because the window reads the language from the setting: the
    // event itself carries none.
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), QStringLiteral("ja_JP"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_window.get(), &change);
    QVERIFY(WebTestKit::waitFor(view(), QStringLiteral("window.events.length === 1")));
    // The whole list is compared, so a second event or one with another name would show as well.
    QCOMPARE(WebTestKit::evaluate(view(), QStringLiteral("JSON.stringify(window.events)")).toString(),
             QStringLiteral("[[\"retranslateUi\",\"ja_JP\"]]"));
}

void TstAiWindow::queryIsAnsweredAfterItsBox()
{
    QVERIFY(open());
    // The answer may only come once the box is closed: inside the box the
    // page has none yet.
    bool answeredBeforeClosing = true;
    // Replaces the callback installed by open(), so this case does its own filtering and
    // recording.
    m_window->setInformationBox([&](QWidget*, const QString& title, const QString& text) {
        // The evaluate call below produces a result box of its own. Without this return, each
        // result would start another evaluation.
        if (title == QLatin1String("Javascript result notification"))
            return;  // the box of the look below
        m_boxes.append({title, text});
        // The variable starts as true and becomes false only here, so the test also fails when the
        // box never opens.
        answeredBeforeClosing = WebTestKit::evaluate(view(), QStringLiteral("window.answers.length")).toInt() != 0;
    });
    view()->executeJavascript(QCefView::MainFrameID,
                              QStringLiteral("CallBridge.query({request: 'Hello, ai', onSuccess: function (r) { "
                                             "window.answers.push(r); }})"),
                              {});
    QVERIFY(WebTestKit::waitFor(view(), QStringLiteral("window.answers.length === 1")));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, QStringLiteral("QCef Query Request"));
    QCOMPARE(m_boxes.first().text, QStringLiteral("Current Thread: QT_UI\r\nQuery: Hello, ai"));
    QVERIFY(!answeredBeforeClosing);
    // The reply is the request in upper case.
    QCOMPARE(WebTestKit::evaluate(view(), QStringLiteral("window.answers[0]")).toString(), QStringLiteral("HELLO, AI"));
}

void TstAiWindow::testMethodBox()
{
    QVERIFY(open());
    // One argument of each kind: numbers arrive as double, and the array as a QVariantList.
    QVERIFY(pageCalls({QStringLiteral("'TestMethod', 1.5, 'two', true, [3]")}));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, QStringLiteral("QCef InvokeMethod Notify"));
    // A list has no plain text form, so its Value stays empty; its content appears only in the
    // JSON part, which repeats all four arguments.
    QCOMPARE(m_boxes.first().text,
             QStringLiteral("================== Current Thread: QT_UI ==================\r\n"
                            "Frame: 0\r\nMethod: TestMethod\r\nArguments:\r\n"
                            "0 Type:double, Value:1.5\r\n"
                            "1 Type:QString, Value:two\r\n"
                            "2 Type:bool, Value:true\r\n"
                            "3 Type:QVariantList, Value:\r\n"
                            "\r\nArguments List in JSON format:\r\n"
                            "[\n    1.5,\n    \"two\",\n    true,\n    [\n        3\n    ]\n]\n"));
}

void TstAiWindow::javascriptResultBox_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("json");
    // The parentheses make the braces an object literal; without them JavaScript would read a
    // block. Objects are printed indented and end with a line feed, the plain values below do not.
    QTest::newRow("an object") << "({answer: [1, 'b']})" << "{\n    \"answer\": [\n        1,\n        \"b\"\n    ]\n}\n";
    QTest::newRow("a number") << "6 * 7" << "42";
    // Text is shown as JSON, with quotes around it and the inner ones escaped.
    QTest::newRow("a text") << "'a \"b\"'" << "\"a \\\"b\\\"\"";
}

void TstAiWindow::javascriptResultBox()
{
    QFETCH(QString, code);
    QFETCH(QString, json);
    QVERIFY(open());
    // Switched on only after open(), whose own scripts would otherwise add boxes and spoil the
    // count of one.
    m_scriptBoxes = true;
    QSignalSpy results(view(), &QCefView::reportJavascriptResult);
    // The 9 is the caller's context number, handed back with the result and shown in the box as
    // "Context: 9".
    QVERIFY(view()->executeJavascriptWithResult(QCefView::MainFrameID, code, {}, 9));
    QVERIFY(results.wait(10000));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Javascript result notification"));
    QCOMPARE(m_boxes.first().text, QStringLiteral("Context: 9\r\nResult in JSON format:\r\n") + json);
}

void TstAiWindow::loadsAreLogged()
{
    // Has to exist before open(), since the first load is logged during it.
    LogCapture log;
    QVERIFY(open());
    // Waits for the end of the load to be logged; the start comes earlier, so the checks after it
    // need no waiting.
    QTRY_VERIFY(LogCapture::contains(QStringLiteral("onLoadEnd, browserId:")));
    QVERIFY(LogCapture::contains(QStringLiteral("onLoadStart, browserId: %1 , frameId: 0 , isMainFrame: true , "
                                                "transitionType: 1")
                                     .arg(view()->browserId())));
    QVERIFY(LogCapture::contains(QStringLiteral(", isMainFrame: true , httpStatusCode: 0")));

    // Nothing listens on this port, so the connection fails. The address is kept because the log
    // is searched for it below.
    const QString failing = QStringLiteral("https://127.0.0.1:%1/Hestlane/").arg(StubHttpsServer::closedPort());
    QSignalSpy errors(view(), &QCefView::loadError);
    m_window->navigateToUrl(failing);
    QVERIFY(WebTestKit::caught(errors));
    QVERIFY(LogCapture::contains(QStringLiteral("onLoadError, browserId: %1 , frameId: 0 , isMainFrame: true , "
                                                "errorCode: -2")
                                     .arg(view()->browserId())));
    // Neither the error text nor the address is logged, and nothing else changes.
    QVERIFY(!LogCapture::contains(failing));
    QVERIFY(!LogCapture::contains(QStringLiteral("ERR_FAILED")));
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMaximized());
    QVERIFY(m_boxes.isEmpty());
}

void TstAiWindow::handOverEventsOnThePage()
{
    QVERIFY(open());
    // As the main window hands a voice request over: the text as
    // "voiceChange" after 1000 ms, as "onSendData" 1500 ms later.
    const QString text = QStringLiteral("明天北京的天气怎么样？");
    // Both timers start now, so 1000 and 2500 ms leave the 1500 ms between the events. The
    // callbacks refer to the local text, which lives on while waitFor runs below. With the window
    // as context they would not fire after its destruction.
    QTimer::singleShot(1000, m_window.get(), [&] { m_window->broadcastEvent(QStringLiteral("voiceChange"), text); });
    QTimer::singleShot(2500, m_window.get(), [&] { m_window->broadcastEvent(QStringLiteral("onSendData"), text); });
    QVERIFY(WebTestKit::waitFor(view(), QStringLiteral("window.events.length === 2"), 20000));
    // Compares order and content; arg() fills both places marked %1 with the same text.
    QCOMPARE(WebTestKit::evaluate(view(), QStringLiteral("JSON.stringify(window.events)")).toString(),
             QStringLiteral("[[\"voiceChange\",\"%1\"],[\"onSendData\",\"%1\"]]").arg(text));

    QImage shot;
    // The #409eff of the page's title bar.
    const QColor blue(0x40, 0x9e, 0xff);
    // Repeats the grab, as an event can reach the script before its text is painted. The area
    // starts at the second paragraph: 56 for the title, 24 margin, about 35 for a line and 24
    // margin make roughly 139. The point at x 640 lies in the title bar, to the right of its text.
    QTRY_VERIFY_WITH_TIMEOUT((shot = m_window->grab().toImage(),
                              ImageProbe::inkPixels(shot, QRect(20, 140, 800, 60), Qt::white) > 200
                                  && ImageProbe::near(ImageProbe::colourAt(shot, QPoint(640, 20)), blue, 8)),
                             10000);
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("ai-window"));
    QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("hand-over.png"))));
}

ZYM_WEB_TEST_MAIN(TstAiWindow)
#include "tst_aiwindow.moc"
