/*
 * Gives a test process one browser context and lets tests question the pages in its views. start()
 * makes a home, switches the process to it and builds the context on a cache path inside it;
 * stop() drops the context but leaves the home in place. evaluate() turns the view's asynchronous
 * script results into a blocking call by running the event loop while it waits, and waitFor()
 * polls a page through evaluate().
 */
#include "webtestkit.h"

#include "browserstartup.h"
#include "cefView/qcefcontext.h"
#include "cefView/qcefview.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

namespace WebTestKit {

QCefConfig testConfig()
{
    QCefConfig config = BrowserStartup::config(QStringLiteral("zh_CN"));
    config.setUserAgent(QStringLiteral("ZymWebTest"));
    return config;
}

TestBrowser::TestBrowser() = default;

TestBrowser::~TestBrowser()
{
    stop();
}

bool TestBrowser::start(const QCefConfig& config, const TestCa& ca)
{
    // With a context already running, the arguments are ignored: the first successful start
    // decides configuration and CA.
    if (m_context)
        return true;
    m_home = std::make_unique<BrowserHome>(ca);
    if (!m_home->isValid()) {
        m_error = m_home->errorString();
        return false;
    }
    // Must come before the context is made, so that it starts up in the test's home.
    m_home->useForThisProcess();
    QCefConfig withCache = config;
    withCache.setCachePath(m_home->path() + QStringLiteral("/.local/share/browser"));
    m_context = std::make_unique<QCefContext>(qApp, 0, nullptr, &withCache);
    if (!m_context->isAvailable()) {
        m_error = QStringLiteral("the browser context is not available (see the log)");
        // Dropping the unusable context lets a later start() try again instead of returning true
        // at the top.
        m_context.reset();
        return false;
    }
    return true;
}

void TestBrowser::stop()
{
    m_context.reset();
}

QVariant evaluate(QCefView* view, const QString& code, bool* ok, int timeoutMs)
{
    // Each call gets its own number, from 1000001 on, so a late answer to a call that timed out is
    // not taken for this one's.
    static qint64 lastContext = 1000000;
    const qint64 context = ++lastContext;
    QVariant value;
    bool arrived = false;
    const auto connection = QObject::connect(
        view, &QCefView::reportJavascriptResult, view, [&](int, qint64, qint64 ctx, const QVariant& result) {
            if (ctx != context)
                return;
            value = result;
            arrived = true;
        });
    if (view->executeJavascriptWithResult(QCefView::MainFrameID, code, QStringLiteral("test"), context)) {
        QDeadlineTimer deadline(timeoutMs);
        while (!arrived && !deadline.hasExpired())
            QTest::qWait(5);
    }
    // The lambda holds references to this function's locals, so it must be cut off before they go
    // out of scope.
    QObject::disconnect(connection);
    if (ok)
        *ok = arrived;
    return value;
}

bool waitFor(QCefView* view, const QString& expression, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        bool ok = false;
        // The !!( ) turns a value such as a title string into a plain true or false. Once the
        // deadline has passed, the remaining time is raised to 1 ms.
        if (evaluate(view, QStringLiteral("!!(%1)").arg(expression), &ok, int(qMax<qint64>(1, deadline.remainingTime())))
                .toBool())
            return true;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return false;
}

bool caught(QSignalSpy& spy, int timeoutMs)
{
    // wait() counts only new emissions, so those already in the spy are checked first.
    return !spy.isEmpty() || spy.wait(timeoutMs);
}

} // namespace WebTestKit
