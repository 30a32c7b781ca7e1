// A newcomer's first start of the real Zym, on a private Xvfb with openbox
// and a notification area (trayer): an application folder holding only the
// stand-ins' deploy.ini and CA, a home whose browser trusts that CA, the
// drop-in receiver's simulated QX41 (a serial the vendor stand-in knows).
// The window comes up linked (the receiver's link picture, the battery at
// 80 %), the logo turns on once the device profile has come; every page the
// side bar reaches, the diagnostics page and the meeting page among them, is
// clicked with the pointer and photographed from the screen; the held voice
// key types the stand-in's sentence into a window of another program; the
// tray icon's "退出", answered Yes, ends Zym with 0. A mouse whose profile
// names the Microsoft engine types through the speech library.
#include "browserhome.h"
#include "dropinreceiver.h"
#include "imageprobe.h"
#include "standinstool.h"
#include "targetprocess.h"
#include "testenv.h"
#include "traypanel.h"
#include "widgettestkit.h"
#include "x11windows.h"
#include "xtestdriver.h"
#include "zymprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <csignal>
#include <functional>

namespace {
constexpr int kSideBarTop = 70 + 10;  // below the header, the side bar's top margin
constexpr int kEntryPitch = 40 + 10;  // entry height and spacing
constexpr int kFooterHeight = 60;
constexpr int kVoiceKeycode = 197;    // F19: the mouse's voice key
// Key events of the hold: the server's repeat delay and some 50 repeats
// make it about three seconds, as a user speaks a short sentence.
constexpr int kHeldKeyEvents = 50;
constexpr int kWaitMs = 30000;
const QColor kWhite(0xff, 0xff, 0xff);
// The newcomer's desktop speaks English: the question's title "提示" and the
// minutes window's "会议实录" in English.
const QString kQuestionTitle = QStringLiteral("Notice");
const QString kMinutesTitle = QStringLiteral("Meeting minutes");
const QString kMicrosoftSerial = QStringLiteral("a1b2c3d4e5f7");

// Everything the program has written so far (with no isLog, its log goes to
// standard error, merged into its output).
class Output {
public:
    explicit Output(QProcess& process) : m_process(process) {}
    const QByteArray& text()
    {
        m_text += m_process.readAll();
        return m_text;
    }
    bool waitFor(const QString& pattern, int timeoutMs = kWaitMs)
    {
        const QRegularExpression expression(pattern);
        return ZymProcess::waitWhileRunning([&] { return expression.match(QString::fromUtf8(text())).hasMatch(); },
                                            m_process, timeoutMs);
    }
    // The voice key's events the mouse has counted in its press.
    int voiceKeyEvents()
    {
        static const QRegularExpression counted(QStringLiteral("按下了130 (\\d+)"));
        int most = -1;
        for (auto it = counted.globalMatch(QString::fromUtf8(text())); it.hasNext();)
            most = qMax(most, it.next().captured(1).toInt());
        return most + 1;
    }

private:
    QProcess& m_process;
    QByteArray m_text;
};

bool waitUntil(const std::function<bool()>& ready, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The docked tray icon: a small embedded window in the panel along the top.
QRect trayIcon(Display* display)
{
    for (X11Windows::Window w : X11Windows::windowsWith(display, "_XEMBED_INFO")) {
        const QRect g = X11Windows::geometry(display, w);
        if (g.top() < 40 && g.width() <= 64 && g.height() <= 64 && !g.isEmpty())
            return g;
    }
    return QRect();
}

// The pictures the program draws into its resources.
QList<QImage> pictures(const QString& pattern, const QList<int>& numbers)
{
    QList<QImage> images;
    for (int n : numbers)
        images << QImage(pattern.arg(n));
    return images;
}
}

class TstZymNewcomer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStart();
    void microsoftVoiceSource();

private:
    // A newcomer's folder and home, with the stand-ins running.
    void prepareNewcomer(TestEnv& env, StandInsTool& standIns);
    // Zym started in them on this desktop, with `extra` in its environment.
    void launch(const TestEnv& env, const QProcessEnvironment& extra, std::unique_ptr<ZymInstance>& instance);
    // The main window's place once it shows, at least `minimum` large.
    void findWindow(const QSize& minimum = QSize(1080, 600));
    QRect mainWindow();
    // The footer and the header as the mouse and the profile left them.
    void checkStatus(const QImage& shot);
    // Holds the voice key over a window of another program until the mouse
    // has streamed, lets go, and waits for `sentence` there.
    void typeWithTheVoiceKey(QProcess& zym, Output& output, const QString& sentence, const QString& shotName);
    // The tray icon's "退出", answered Yes: Zym ends with 0.
    void quitFromTheTray(QProcess& zym, Output& output, const QImage& lastShot);
    // The screen once it has changed from `before` (in `area`) and then held still.
    QImage settledShot(const QImage& before, const QRect& area);
    void save(const QImage& shot, const QString& name);
    QPoint entryCentre(int row) const
    {
        return QPoint(m_window.x() + 20 + 100, m_window.y() + kSideBarTop + row * kEntryPitch + 20);
    }

    XTestDriver m_user;
    TrayPanel m_panel;
    QRect m_window;
    QString m_receiverLog;  // the drop-in receiver's record of the current start
    QString m_outputDir;
};

void TstZymNewcomer::initTestCase()
{
    QVERIFY(m_user.isValid());
    QVERIFY(m_user.windowManagerRunning());
    // A held key repeats, as on the user's desktop.
    XAutoRepeatOn(m_user.display());
    m_user.sync();
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY2(m_panel.start(), qPrintable(m_panel.errorString()));
    m_outputDir = WidgetTestKit::outputDir(QStringLiteral("zym-newcomer"));
}

QImage TstZymNewcomer::settledShot(const QImage& before, const QRect& area)
{
    QImage last;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        const QImage shot = X11Windows::grabRoot(m_user.display());
        if (!last.isNull() && shot == last && shot.copy(area) != before.copy(area))
            return shot;
        last = shot;
        QTest::qWait(300);
    }
    return QImage();
}

void TstZymNewcomer::save(const QImage& shot, const QString& name)
{
    QVERIFY(shot.save(QDir(m_outputDir).filePath(name + QStringLiteral(".png"))));
}

void TstZymNewcomer::prepareNewcomer(TestEnv& env, StandInsTool& standIns)
{
    QVERIFY2(standIns.start(env.appDir()), standIns.output().constData());
    // A newcomer's folder: what the stand-ins wrote, nothing of Zym's own.
    QCOMPARE(QDir(env.appDir()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             (QStringList{"ca.pem", "deploy.ini"}));
    QString error;
    QVERIFY2(BrowserHome::trustCaFile(env.homeDir(), env.path(QStringLiteral("ca.pem")), &error), qPrintable(error));
}

void TstZymNewcomer::launch(const TestEnv& env, const QProcessEnvironment& extra, std::unique_ptr<ZymInstance>& instance)
{
    m_receiverLog = env.path(QStringLiteral("receiver.log"));
    QProcessEnvironment zymEnvironment = env.x11ProcessEnvironment();
    zymEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    zymEnvironment.remove(QStringLiteral("LANGUAGE"));
    zymEnvironment.remove(QStringLiteral("LC_ALL"));
    zymEnvironment.remove(QStringLiteral("LC_MESSAGES"));
    zymEnvironment.insert(QStringLiteral("ZYM_FAKE_RECEIVER_LOG"), m_receiverLog);
    zymEnvironment.insert(extra);
    instance = std::make_unique<ZymInstance>(zymEnvironment);
    QVERIFY2(instance->process.waitForStarted(), qPrintable(instance->process.errorString()));
}

QRect TstZymNewcomer::mainWindow()
{
    // The largest window titled "Zym" (the tray icon's is too).
    QRect largest;
    for (X11Windows::Window w : X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym"))) {
        const QRect g = X11Windows::geometry(m_user.display(), w);
        if (g.width() * g.height() > largest.width() * largest.height())
            largest = g;
    }
    return largest;
}

void TstZymNewcomer::findWindow(const QSize& minimum)
{
    QVERIFY(waitUntil([&] {
        m_window = mainWindow();
        return m_window.width() >= minimum.width() && m_window.height() >= minimum.height();
    }));
}

void TstZymNewcomer::checkStatus(const QImage& shot)
{
    const QString drawn = QStringLiteral(ZYM_PICTURES_DIR);
    // The logo is on: the server answered for this mouse.
    const QRect header(m_window.x(), m_window.y(), 200, 70);
    const QList<QImage> logos{QImage(drawn + QStringLiteral("/resources/images/logo/logo_zym_off.png")),
                              QImage(drawn + QStringLiteral("/resources/images/logo/logo_zym_on.png"))};
    QCOMPARE(ImageProbe::closestPicture(shot, header, logos, QSize(45, 45), kWhite), 1);
    // The footer: the receiver's link picture (link model 4), the battery at 80.
    const QRect footer(m_window.x(), m_window.bottom() + 1 - kFooterHeight, m_window.width(), kFooterHeight);
    const QRect footerLeft(footer.x(), footer.y(), 240, footer.height());
    const QList<QImage> links = pictures(drawn + QStringLiteral("/resources/images/product/connect_mode/connect_mode%1.png"),
                                         {0, 1, 2, 3, 4});
    QCOMPARE(ImageProbe::closestPicture(shot, footerLeft, links, QSize(59, 36), kWhite), 3);
    const QList<int> levels{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const QRect footerCentre(footer.center().x() - 150, footer.y(), 300, footer.height());
    const int battery = ImageProbe::closestPicture(
        shot, footerCentre, pictures(drawn + QStringLiteral("/resources/icons/battery/battery_%1.png"), levels),
        QSize(34, 21), kWhite);
    QVERIFY(battery >= 0);
    QCOMPARE(levels.at(battery), 80);
}

void TstZymNewcomer::typeWithTheVoiceKey(QProcess& zym, Output& output, const QString& sentence,
                                         const QString& shotName)
{
    TargetProcess target;
    QVERIFY(target.start());
    QVERIFY(target.waitReady());
    const unsigned long focus = m_user.focusWindow();
    QVERIFY(focus);
    QVERIFY2(m_user.windowName(focus).startsWith("zym"), m_user.windowName(focus).constData());

    m_user.key(kVoiceKeycode, true);
    auto letGo = qScopeGuard([&] { m_user.key(kVoiceKeycode, false); });
    // Held while the mouse streams and the key repeats.
    QVERIFY2(ZymProcess::waitWhileRunning([&] {
                 return TestEnv::readFile(m_receiverLog).contains(FakeReceiver::kStreamingStarted)
                     && output.voiceKeyEvents() >= kHeldKeyEvents;
             }, zym, kWaitMs),
             output.text().right(3000).constData());
    save(X11Windows::grabRoot(m_user.display()), shotName + QStringLiteral("-1-held"));
    letGo.dismiss();
    m_user.key(kVoiceKeycode, false);

    QVERIFY2(ZymProcess::waitWhileRunning([&] { return target.text() == sentence; }, zym, kWaitMs),
             qPrintable(target.texts().join(QLatin1Char('|')) + QString::fromUtf8(output.text().right(3000))));
    // Nothing took the focus from the user's window; the mouse streamed once.
    QCOMPARE(m_user.focusWindow(), focus);
    QCOMPARE(TestEnv::readFile(m_receiverLog).count(FakeReceiver::kStreamingStarted), 1);
    save(X11Windows::grabRoot(m_user.display()), shotName + QStringLiteral("-2-typed"));
    // The pop-up goes by itself a while after the function ends.
    QVERIFY2(output.waitFor(QStringLiteral("TraDialogue: auto-hide")), output.text().right(3000).constData());
}

void TstZymNewcomer::quitFromTheTray(QProcess& zym, Output& output, const QImage& lastShot)
{
    // The tray icon's menu: "退出" is its last entry; Yes ends Zym.
    QRect icon;
    QVERIFY(waitUntil([&] {
        icon = trayIcon(m_user.display());
        return !icon.isEmpty();
    }));
    m_user.moveTo(icon.center());
    m_user.button(3, true);
    m_user.button(3, false);
    QVERIFY(output.waitFor(QStringLiteral("tray menu shown")));
    // The menu opens at the pointer: its last entry, "退出", is one item
    // (36 px, the style sheet's) above its bottom padding.
    QRect menu;
    QVERIFY(waitUntil([&] {
        for (X11Windows::Window w : X11Windows::mappedWindows(m_user.display())) {
            const QRect g = X11Windows::geometry(m_user.display(), w);
            if (g.width() >= 220 && g.width() < 400 && g.height() >= 100 && g.height() < 300
                && g.top() <= icon.bottom() + 20 && g.right() >= icon.left() - 20)
                menu = g;
        }
        return !menu.isEmpty();
    }));
    save(settledShot(lastShot, menu), QStringLiteral("14-tray-menu"));
    m_user.click(QPoint(menu.center().x(), menu.bottom() - 6 - 18));
    QVERIFY(output.waitFor(QStringLiteral("MainWindow::quit: asking whether to quit")));
    QVERIFY(waitUntil([&] { return !X11Windows::windowsTitled(m_user.display(), kQuestionTitle).isEmpty(); }));
    const X11Windows::Window box = X11Windows::windowsTitled(m_user.display(), kQuestionTitle).first();
    const QRect boxArea = X11Windows::geometry(m_user.display(), box);
    save(X11Windows::grabRoot(m_user.display()), QStringLiteral("15-quit-question"));
    m_user.click(QPoint(boxArea.center().x(), boxArea.top() + 10));
    m_user.tap(m_user.keycodeOf(XK_Return));
    QVERIFY2(zym.waitForFinished(20000), output.text().right(3000).constData());
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);
    QVERIFY(output.text().contains("quitting: the mouse's link is shut down"));
}

void TstZymNewcomer::firstStart()
{
    TestEnv env;
    StandInsTool standIns;
    std::unique_ptr<ZymInstance> instance;
    QProcessEnvironment extra;
    // The diagnostics page's entry, hidden from users, is shown for the test.
    extra.insert(QStringLiteral("ZYM_TEST_SHOW_DEBUG_ENTRY"), QStringLiteral("1"));
    prepareNewcomer(env, standIns);
    if (QTest::currentTestFailed())
        return;
    launch(env, extra, instance);
    if (QTest::currentTestFailed())
        return;
    QProcess& zym = instance->process;
    Output output(zym);
    // Linked through the receiver, the battery read, the profile answered.
    QVERIFY2(output.waitFor(QStringLiteral("获取的sn：\\s+\"a1b2c3d4e5f6\"")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("linkModel 4")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("code: 0 msg: \"success\"")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("获取的电量:\\s+80")), output.text().right(3000).constData());

    findWindow();
    if (QTest::currentTestFailed())
        return;
    QRect pages(m_window.x() + 280, m_window.y(), m_window.width() - 280, m_window.height() - kFooterHeight);
    QImage shot = settledShot(QImage(m_window.size() + QSize(m_window.x(), m_window.y()), QImage::Format_RGB32), pages);
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("01-mouse-settings"));
    checkStatus(shot);
    if (QTest::currentTestFailed())
        return;

    // Maximised with the header's button, so the side bar holds every entry
    // at its full height (the guide's two sub-entries and the diagnostics
    // entry make eleven).
    const QRect before = m_window;
    m_user.click(QPoint(m_window.right() - 20 - 25 - 5 - 12, m_window.y() + 35));
    findWindow(QSize(before.width() + 100, before.height() + 200));
    if (QTest::currentTestFailed())
        return;
    pages = QRect(m_window.x() + 280, m_window.y(), m_window.width() - 280, m_window.height() - kFooterHeight);
    shot = settledShot(shot, pages);
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("01-mouse-settings-maximised"));
    checkStatus(shot);
    if (QTest::currentTestFailed())
        return;

    // Every page the side bar reaches, in its order. Rows count the shown
    // entries; "使用指南" opens two sub-entries below itself, which any other
    // entry closes again.
    const struct {
        int row;
        const char* name;
        bool pageChanges;
    } steps[] = {
        {1, "02-ai-settings", true},       {2, "03-translation-settings", true},
        {3, "04-cloud-commands", true},    {4, "05-software-settings", true},
        {5, "06-user-guide", false},       {6, "07-model-help", true},
        {7, "08-ai-client-help", true},    {0, "09-mouse-settings-again", true},
        {7, "10-debug", true},
    };
    for (const auto& step : steps) {
        const QImage before = shot;
        m_user.click(entryCentre(step.row));
        // The page area changes, or (for the guide) the side bar does.
        const QRect changed = step.pageChanges ? pages
                                               : QRect(m_window.x(), m_window.y() + 70, 280, m_window.height() - 130);
        shot = settledShot(before, changed);
        QVERIFY2(!shot.isNull(), step.name);
        save(shot, QLatin1String(step.name));
    }
    // The help page was opened on the mouse's own model.
    QVERIFY2(output.text().contains("/helps/#/article/QX41/"), output.text().right(3000).constData());

    // The meeting entry shows the meeting page and opens the minutes window
    // on a new meeting; closed, it only hides.
    m_user.click(entryCentre(8));
    QVERIFY(waitUntil([&] { return !X11Windows::windowsTitled(m_user.display(), kMinutesTitle).isEmpty(); }));
    shot = settledShot(shot, pages);
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("11-meeting-minutes"));
    QVERIFY(X11Windows::requestClose(m_user.display(),
                                     X11Windows::windowsTitled(m_user.display(), kMinutesTitle).first()));
    QVERIFY(waitUntil([&] { return X11Windows::windowsTitled(m_user.display(), kMinutesTitle).isEmpty(); }));
    shot = settledShot(shot, pages);
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("12-meeting-list"));

    // The AI large model entry opens the AI window on the stand-in's page.
    m_user.click(entryCentre(6));
    QVERIFY(waitUntil([&] { return !X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym AI")).isEmpty(); }));
    shot = settledShot(shot, QRect(QPoint(0, 0), shot.size()));
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("13-ai-large-model"));
    // Closed as a window manager closes it: it only hides.
    QVERIFY(X11Windows::requestClose(m_user.display(),
                                     X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym AI")).first()));
    QVERIFY(waitUntil([&] { return X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym AI")).isEmpty(); }));
    QCOMPARE(zym.state(), QProcess::Running);

    // The voice key types the stand-in's sentence (iFlytek, the profile's
    // engine for this mouse) into another program's window.
    typeWithTheVoiceKey(zym, output, QStringLiteral("这是替身服务。"), QStringLiteral("16-voice-typing"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(output.text().contains("voiceSrc \"xunfei\""));

    // Back to its size with the same button, clear of the notification area.
    const QRect maximised = m_window;
    m_user.click(QPoint(m_window.right() - 20 - 25 - 5 - 12, m_window.y() + 35));
    QVERIFY(waitUntil([&] {
        m_window = mainWindow();
        return m_window.width() >= 1080 && m_window.width() < maximised.width();
    }));
    quitFromTheTray(zym, output, X11Windows::grabRoot(m_user.display()));
}

void TstZymNewcomer::microsoftVoiceSource()
{
    TestEnv env;
    StandInsTool standIns;
    std::unique_ptr<ZymInstance> instance;
    QProcessEnvironment extra;
    // The same mouse under the serial whose profile names the Microsoft
    // engine; the speech library speaks to the stand-ins' speech service.
    extra.insert(QStringLiteral("ZYM_FAKE_RECEIVER_SERIAL"), kMicrosoftSerial);
    prepareNewcomer(env, standIns);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!standIns.websocketOrigin().isEmpty());
    extra.insert(QStringLiteral("SORVANTA_ENDPOINT"), standIns.websocketOrigin());
    launch(env, extra, instance);
    if (QTest::currentTestFailed())
        return;
    QProcess& zym = instance->process;
    Output output(zym);
    QVERIFY2(output.waitFor(QStringLiteral("获取的sn：\\s+\"") + kMicrosoftSerial + QLatin1Char('"')),
             output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("voice source \"microsoft\"")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("获取的电量:\\s+80")), output.text().right(3000).constData());
    findWindow();
    if (QTest::currentTestFailed())
        return;

    typeWithTheVoiceKey(zym, output, QStringLiteral("Hello from the stand-in."), QStringLiteral("17-microsoft"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(output.text().contains("voiceSrc \"microsoft\""));
    QVERIFY(ZymProcess::signal(zym, SIGTERM));
    QVERIFY(zym.waitForFinished(20000));
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);
}

QTEST_MAIN(TstZymNewcomer)
#include "tst_zymnewcomer.moc"
