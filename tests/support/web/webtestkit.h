#pragma once
// The embedded browser in a test process. A view may only be shown on a real
// X server (offscreen, a shown view aborts the process), so web tests are
// zym_add_test(... X11) and run under with-xvfb.sh, which also turns the
// sandbox off as root. A test process makes one browser, in initTestCase,
// with a home of its own (browserhome.h) made before it, and ends it in
// cleanupTestCase after every view is gone:
//
//   ZYM_WEB_TEST_MAIN(TstSomething)      // in place of QTEST_MAIN
//   void initTestCase() { QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString())); }
//   void cleanupTestCase() { m_browser.stop(); }
//   ... QCefView view(server.url("/page").toString(), &setting); view.show();
//   QVERIFY(WebTestKit::waitForLoad(loadEnd spy...)); WebTestKit::evaluate(&view, "document.title")
#include "browserhome.h"

#include "cefView/qcefconfig.h"

#include <QApplication>
#include <QVariant>
#include <QtTest>

#include <memory>

class QCefContext;
class QSignalSpy;
class QCefView;

namespace WebTestKit {

// The browser configuration start-up makes, with a test's user agent.
QCefConfig testConfig();

class TestBrowser {
public:
    TestBrowser();
    ~TestBrowser();

    // Makes the home (trusting ca), points this process at it and makes the
    // browser context. False, with errorString(), when any step fails.
    bool start(const QCefConfig& config = testConfig(), const TestCa& ca = TestCa::shared());
    void stop();
    QString errorString() const { return m_error; }
    const BrowserHome* home() const { return m_home.get(); }

private:
    std::unique_ptr<BrowserHome> m_home;
    std::unique_ptr<QCefContext> m_context;
    QString m_error;
};

// Runs code in the view's page and returns its value; ok tells whether a
// value came within timeoutMs.
QVariant evaluate(QCefView* view, const QString& code, bool* ok = nullptr, int timeoutMs = 10000);
// Waits until the expression is true in the page.
bool waitFor(QCefView* view, const QString& expression, int timeoutMs = 10000);
// Waits until spy has caught a signal, counting those caught already (a load
// may end while a window is being shown).
bool caught(QSignalSpy& spy, int timeoutMs = 20000);

} // namespace WebTestKit

// QTEST_MAIN for web tests: the attribute the browser needs before the
// application object.
#define ZYM_WEB_TEST_MAIN(TestObject)                                  \
    int main(int argc, char* argv[])                                   \
    {                                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);   \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        TestObject test;                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&test, argc, argv);                        \
    }
