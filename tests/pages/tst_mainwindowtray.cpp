// The main window's closes and its tray icon on a private Xvfb. Without a
// notification area the header's close minimises the window (a hidden one
// could not come back) and a window manager's close asks whether to quit;
// with trayer on the screen the icon docks there, both closes hide the
// window, and a click on the icon brings it back.
#include "mainwindowcase.h"
#include "traypanel.h"
#include "webtestkit.h"
#include "widgettestkit.h"
#include "x11windows.h"
#include "xtestdriver.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {
const QString kQuitQuestion = QStringLiteral("确定退出此程序吗?");

void headerClose(MainWindow& window)
{
    window.findChild<QPushButton*>(QStringLiteral("pushButtonClose"))->click();
}

bool shown(MainWindow& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}
}

class TstMainWindowTray : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // Without a tray first: Qt follows a tray that appears, so these come
    // before any case starts trayer.
    void withoutTrayHeaderCloseMinimises();
    void withoutTrayWindowManagerCloseAsks();
    void trayIconDocksAndBringsTheWindowBack();
    void withTrayBothClosesHide();

private:
    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    XTestDriver m_user;
};

void TstMainWindowTray::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
    QVERIFY(m_user.isValid());
    QVERIFY(!TrayPanel::trayOwned(m_user.display()));
}

void TstMainWindowTray::cleanupTestCase()
{
    m_browser.stop();
}

void TstMainWindowTray::withoutTrayHeaderCloseMinimises()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    QVERIFY(shown(window));
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    headerClose(window);
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isMinimized());
    QVERIFY(c.boxes.isEmpty());
}

void TstMainWindowTray::withoutTrayWindowManagerCloseAsks()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    QVERIFY(shown(window));
    c.answer = [](const MessageBoxSeam::Box&) { return int(QMessageBox::No); };
    QVERIFY(X11Windows::requestClose(m_user.display(), window.winId()));
    QTRY_COMPARE(c.boxes.size(), 1);
    QCOMPARE(c.boxes.first().text, kQuitQuestion);
    QCOMPARE(c.boxes.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
    // No: the window stays as it was.
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
}

void TstMainWindowTray::trayIconDocksAndBringsTheWindowBack()
{
    TrayPanel panel;
    QVERIFY2(panel.start(), qPrintable(panel.errorString()));
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    auto* tray = window.findChild<QSystemTrayIcon*>();
    // The icon sits in the panel (top right), embedded as a tray icon is.
    QTRY_COMPARE(X11Windows::windowsWith(m_user.display(), "_XEMBED_INFO").size(), 1);
    const QRect icon = X11Windows::geometry(m_user.display(), X11Windows::windowsWith(m_user.display(), "_XEMBED_INFO").first());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(icon.top() < 40 && icon.right() > screen.width() - 130 && !icon.isEmpty(),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(icon.x()).arg(icon.y()).arg(icon.width()).arg(icon.height())));

    QVERIFY(shown(window));
    headerClose(window);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(c.boxes.isEmpty());
    QList<QSystemTrayIcon::ActivationReason> reasons;
    connect(tray, &QSystemTrayIcon::activated, this, [&](QSystemTrayIcon::ActivationReason r) { reasons << r; });
    m_user.click(icon.center());
    QTRY_COMPARE(reasons, QList<QSystemTrayIcon::ActivationReason>{QSystemTrayIcon::Trigger});
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
}

void TstMainWindowTray::withTrayBothClosesHide()
{
    TrayPanel panel;
    QVERIFY2(panel.start(), qPrintable(panel.errorString()));
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(shown(window));
    QVERIFY(X11Windows::requestClose(m_user.display(), window.winId()));
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(shown(window));
    headerClose(window);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!window.isMinimized());
    QVERIFY(c.boxes.isEmpty());
}

ZYM_WEB_TEST_MAIN(TstMainWindowTray)
#include "tst_mainwindowtray.moc"
