// The word pop-up under a window manager (openbox on a private Xvfb): text
// selected with a real drag in another program (zym-inputprobe) brings the
// pop-up up beside the release point, and that program keeps the keyboard
// focus, so typing goes on where it was; whether the main window is hidden
// in the tray or open behind.
#include "mainwindowcase.h"
#include "inputprobe.h"
#include "platform/linux/qtclipboardport.h"
#include "platform/x11/x11inputmonitor.h"
#include "platform/x11/x11keysynth.h"
#include "platform/x11/x11selectionsource.h"
#include "webtestkit.h"
#include "widgettestkit.h"
#include "x11windows.h"
#include "xtestdriver.h"

#include <QDialog>
#include <QtTest>

class TstMainWindowFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void selectionPopupLeavesTheFocus_data();
    void selectionPopupLeavesTheFocus();

private:
    void drag(const QPoint& from, const QPoint& to);

    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    XTestDriver m_user;
};

void TstMainWindowFocus::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
    QVERIFY(m_user.isValid());
    QVERIFY(m_user.windowManagerRunning());
}

void TstMainWindowFocus::cleanupTestCase()
{
    m_browser.stop();
}

void TstMainWindowFocus::drag(const QPoint& from, const QPoint& to)
{
    m_user.moveTo(from);
    m_user.button(1, true);
    for (int i = 1; i <= 10; ++i) {
        m_user.moveTo(from + (to - from) * i / 10);
        QTest::qWait(10);
    }
    m_user.button(1, false);
}

void TstMainWindowFocus::selectionPopupLeavesTheFocus_data()
{
    QTest::addColumn<bool>("windowOpen");
    QTest::newRow("main window in the tray") << false;
    QTest::newRow("main window open behind") << true;
}

void TstMainWindowFocus::selectionPopupLeavesTheFocus()
{
    QFETCH(bool, windowOpen);
    MainWindowCase c(m_server);
    // The desktop's own selection and input, as the program has them.
    auto monitor = X11InputMonitor::create();
    auto selection = X11SelectionSource::create();
    auto keys = X11KeySynth::create();
    QVERIFY(monitor && selection && keys);
    Platform::instance().setInputMonitor(std::move(monitor));
    Platform::instance().setSelection(std::move(selection));
    Platform::instance().setKeySynth(std::move(keys));
    Platform::instance().setClipboard(std::make_unique<QtClipboardPort>());
    MainWindow& window = c.open();
    c.runDelayedAtOnce = true;
    QVERIFY(GlobalMouse::installMouseEvent());
    if (windowOpen) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    InputProbe probe;
    QVERIFY(probe.start(QStringLiteral("select these words")));
    const X11Windows::Window focused = X11Windows::focusWindow(m_user.display());
    QVERIFY(focused != 0);
    const QRect g = probe.geometry();
    const QPoint release(g.right() - 2, g.center().y());
    drag(QPoint(g.left() + 2, g.center().y()), release);
    QVERIFY(probe.waitForSelection(QStringLiteral("select these words")));

    QDialog* popup = window.findChild<QDialog*>(QStringLiteral("wordPopup"));
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(GlobalMouse::selectedText(), QStringLiteral("select these words"));
    // Beside the release point, where the window manager left it.
    QTRY_VERIFY(popup->frameGeometry().contains(QPoint(release.x() + 10, release.y() - 10 - 16)));
    // The focus never moved: the next keys reach the probe.
    QCOMPARE(X11Windows::focusWindow(m_user.display()), focused);
    QVERIFY(!popup->isActiveWindow());
    m_user.key(m_user.keycodeOf(0xff57), true);  // End: the selection goes, the caret to the end
    m_user.key(m_user.keycodeOf(0xff57), false);
    m_user.typeText(" ok");
    QVERIFY(probe.waitForText(QStringLiteral("select these words ok")));
    QCOMPARE(X11Windows::focusWindow(m_user.display()), focused);
    QVERIFY(!popup->isActiveWindow());
}

ZYM_WEB_TEST_MAIN(TstMainWindowFocus)
#include "tst_mainwindowfocus.moc"
