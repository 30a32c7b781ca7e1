// The order in which the first main window of a process brings the user
// interface up: the AI settings page, built first, makes the control centre
// (which fetches the cloud key set) before any other page is built, and the
// mouse is announced and asked to connect only after every page exists, the
// debug page's wiring of its keys to the control centre among them.
// One window per process: the control centre is made once.
#include "mainwindowcase.h"
#include "webtestkit.h"
#include "widgettestkit.h"

#include <QMutex>
#include <QtTest>

#include <algorithm>
#include <atomic>

namespace {
// Every log message while it lives, in order, passed on to the handler before it.
class OrderedLog {
public:
    OrderedLog() { s_previous = qInstallMessageHandler(&OrderedLog::handle); }
    ~OrderedLog() { qInstallMessageHandler(s_previous); }
    // How many lines hold `part`.
    static int count(const QString& part)
    {
        QMutexLocker lock(&s_mutex);
        return int(std::count_if(s_lines.cbegin(), s_lines.cend(), [&](const QString& l) { return l.contains(part); }));
    }
    // The position of the first line holding `part`, -1 for none.
    static int first(const QString& part)
    {
        QMutexLocker lock(&s_mutex);
        for (int i = 0; i < s_lines.size(); ++i)
            if (s_lines.at(i).contains(part))
                return i;
        return -1;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        {
            QMutexLocker lock(&s_mutex);
            s_lines << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
}

class TstMainWindowStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstPageMakesTheControlCentreBeforeTheMouseStarts();

private:
    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
};

void TstMainWindowStart::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
}

void TstMainWindowStart::cleanupTestCase()
{
    m_browser.stop();
}

void TstMainWindowStart::firstPageMakesTheControlCentreBeforeTheMouseStarts()
{
    MainWindowCase c(m_server);
    QVERIFY(c.isValid());
    c.device.sim.plugIn();
    // What the receiver had been sent when the key set was asked for.
    std::atomic<int> commandsAtKeySet{-1};
    connect(&m_server, &StubHttpsServer::requestReceived, this, [&](const StubRequest& r) {
        if (r.path == "/api/system/v3/getKey" && commandsAtKeySet < 0)
            commandsAtKeySet = c.device.sim.commands().size();
    }, Qt::DirectConnection);
    // The mouse's four keys held when it is first announced, right before
    // its first connection attempt: each long press already reaches the
    // debug page, which finds the mouse not yet linked.
    MouseDevice* mouse = c.device.mouse;
    bool announced = false;
    QObject context;
    connect(mouse, &MouseDevice::onConnectState, &context, [&] {
        if (announced)
            return;
        announced = true;
        emit mouse->signalsKeyOne129(1);
        emit mouse->signalsKeyOne130(1);
        emit mouse->signalsKeyOne131(1);
        emit mouse->signalsKeyOne132(1);
    });
    OrderedLog log;
    c.open();
    QTRY_COMPARE(c.device.mouse->connectType(), HidConnected);
    disconnect(&m_server, nullptr, this, nullptr);

    QCOMPARE(c.keySetRequests().size(), 1);
    QCOMPARE(commandsAtKeySet.load(), 0);
    const int keySet = OrderedLog::first(QStringLiteral("initKeyManage: fetching the cloud key set"));
    QVERIFY(keySet >= 0);
    // The device page, built second, reads the keys' actions only after it.
    const int devicePage = OrderedLog::first(QStringLiteral("get key:vks"));
    QVERIFY(devicePage > keySet);
    // The mouse is announced, then asked to connect, once every page stands.
    const int described = OrderedLog::first(QStringLiteral("old TBWMouse with VID: 0x5a37, PID: 0x6b19"));
    const int scanning = OrderedLog::first(QStringLiteral("设备扫描中..."));
    QVERIFY(described > devicePage);
    QVERIFY(scanning > described);
    QVERIFY(announced);
    QCOMPARE(OrderedLog::count(QStringLiteral("long press: linkModel 0 connectType 0")), 4);
}

ZYM_WEB_TEST_MAIN(TstMainWindowStart)
#include "tst_mainwindowstart.moc"
