// A newcomer's first start of the real Zym, on a private Xvfb with a
// notification area (trayer): an application folder holding only the
// stand-ins' deploy.ini and CA, a home whose browser trusts that CA, the
// drop-in receiver's simulated QX41 (a serial the vendor stand-in knows).
// The window comes up linked (the receiver's link picture, 80 %), the logo
// turns on once the device profile has come; every page the side bar
// reaches is clicked with the pointer and photographed from the screen; the
// tray icon's "退出", answered Yes, ends Zym with 0.
#include "browserhome.h"
#include "imageprobe.h"
#include "testenv.h"
#include "traypanel.h"
#include "widgettestkit.h"
#include "x11windows.h"
#include "xtestdriver.h"
#include "zymprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <X11/keysym.h>

#include <functional>

namespace {
constexpr int kSideBarTop = 70 + 10;  // below the header, the side bar's top margin
constexpr int kEntryPitch = 40 + 10;  // entry height and spacing
const QColor kAccent(0x40, 0x9e, 0xff);
// The newcomer's desktop speaks English: the question's title "提示" in English.
const QString kQuestionTitle = QStringLiteral("Notice");

// zym-standins writing into `folder`, running until the case ends.
class StandIns {
public:
    bool start(const QString& folder)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(TestEnv::binDir() + QStringLiteral("/zym-standins"), {QStringLiteral("-o"), folder});
        if (!m_process.waitForStarted())
            return false;
        while (!m_output.contains("deploy.ini for Zym:") && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(1000);
            m_output += m_process.readAll();
        }
        return m_output.contains("deploy.ini for Zym:");
    }
    ~StandIns()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The websocket origin it serves live speech on.
    QString websocketOrigin() const
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("websockets on (wss://[0-9.]+:[0-9]+)"))
                                              .match(QString::fromUtf8(m_output));
        return m.captured(1);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Everything the program has written so far (with no isLog, its log goes to
// standard error).
class Output {
public:
    explicit Output(QProcess& process) : m_process(process) {}
    const QByteArray& text()
    {
        m_text += m_process.readAll();
        return m_text;
    }
    bool waitFor(const QString& pattern, int timeoutMs = 30000)
    {
        const QRegularExpression expression(pattern);
        QElapsedTimer timer;
        timer.start();
        while (!expression.match(QString::fromUtf8(text())).hasMatch()) {
            if (m_process.state() != QProcess::Running || timer.elapsed() > timeoutMs)
                return false;
            QTest::qWait(50);
        }
        return true;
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

int accentPixels(const QImage& shot, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += ImageProbe::near(shot.pixelColor(x, y), kAccent, 40) ? 1 : 0;
    return n;
}
}

class TstZymNewcomer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStart();

private:
    // The screen once it has changed from `before` (in `area`) and then held still.
    QImage settledShot(const QImage& before, const QRect& area);
    void save(const QImage& shot, const QString& name);
    QPoint entryCentre(int row) const
    {
        return QPoint(m_window.x() + 20 + 100, m_window.y() + kSideBarTop + row * kEntryPitch + 20);
    }

    XTestDriver m_user;
    QRect m_window;
    QString m_outputDir;
};

void TstZymNewcomer::initTestCase()
{
    QVERIFY(m_user.isValid());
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

void TstZymNewcomer::firstStart()
{
    TestEnv env;
    StandIns standIns;
    QVERIFY(standIns.start(env.appDir()));
    // A newcomer's folder: what the stand-ins wrote, nothing of Zym's own.
    QCOMPARE(QDir(env.appDir()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             (QStringList{"ca.pem", "deploy.ini"}));
    QString error;
    QVERIFY2(BrowserHome::trustCaFile(env.homeDir(), env.path(QStringLiteral("ca.pem")), &error), qPrintable(error));
    TrayPanel panel;
    QVERIFY2(panel.start(), qPrintable(panel.errorString()));

    QProcessEnvironment zymEnvironment = env.x11ProcessEnvironment();
    zymEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    zymEnvironment.remove(QStringLiteral("LANGUAGE"));
    zymEnvironment.remove(QStringLiteral("LC_ALL"));
    zymEnvironment.remove(QStringLiteral("LC_MESSAGES"));
    ZymInstance instance(zymEnvironment);
    QProcess& zym = instance.process;
    QVERIFY2(zym.waitForStarted(), qPrintable(zym.errorString()));
    Output output(zym);
    // Linked through the receiver, the battery read, the profile answered.
    QVERIFY2(output.waitFor(QStringLiteral("获取的sn：\\s+\"a1b2c3d4e5f6\"")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("linkModel 4")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("code: 0 msg: \"success\"")), output.text().right(3000).constData());
    QVERIFY2(output.waitFor(QStringLiteral("获取的电量:\\s+80")), output.text().right(3000).constData());

    // The main window: the largest window titled "Zym" (the tray icon's is too).
    QVERIFY(waitUntil([&] {
        for (X11Windows::Window w : X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym"))) {
            const QRect g = X11Windows::geometry(m_user.display(), w);
            if (g.width() >= 1080 && g.height() >= 600)
                m_window = g;
        }
        return !m_window.isEmpty();
    }));
    const QRect pages(m_window.x() + 280, m_window.y(), m_window.width() - 280, m_window.height() - 60);
    QImage shot = settledShot(QImage(m_window.size() + QSize(m_window.x(), m_window.y()), QImage::Format_RGB32), pages);
    QVERIFY(!shot.isNull());
    // The logo is on: the server answered for this mouse.
    QVERIFY(accentPixels(shot, QRect(m_window.x() + 20, m_window.y() + 12, 45, 45)) > 100);
    save(shot, QStringLiteral("01-mouse-settings"));

    // Every page the side bar reaches, in its order. Rows count the shown
    // entries; "使用指南" opens two sub-entries below itself.
    const struct {
        int row;
        const char* name;
        bool pageChanges;
    } steps[] = {
        {1, "02-ai-settings", true},       {2, "03-translation-settings", true},
        {3, "04-cloud-commands", true},    {4, "05-software-settings", true},
        {5, "06-user-guide", false},       {6, "07-model-help", true},
        {7, "08-ai-client-help", true},    {0, "09-mouse-settings-again", true},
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
    // The AI large model entry opens the AI window on the stand-in's page.
    m_user.click(entryCentre(6));
    QVERIFY(waitUntil([&] { return !X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym AI")).isEmpty(); }));
    shot = settledShot(shot, QRect(QPoint(0, 0), shot.size()));
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("10-ai-large-model"));
    // Closed as a window manager closes it: it only hides.
    QVERIFY(X11Windows::requestClose(m_user.display(),
                                     X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym AI")).first()));
    QVERIFY(waitUntil([&] { return X11Windows::windowsTitled(m_user.display(), QStringLiteral("Zym AI")).isEmpty(); }));
    QCOMPARE(zym.state(), QProcess::Running);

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
    save(settledShot(shot, menu), QStringLiteral("11-tray-menu"));
    m_user.click(QPoint(menu.center().x(), menu.bottom() - 6 - 18));
    QVERIFY(output.waitFor(QStringLiteral("MainWindow::quit: asking whether to quit")));
    QVERIFY(waitUntil([&] { return !X11Windows::windowsTitled(m_user.display(), kQuestionTitle).isEmpty(); }));
    const X11Windows::Window box = X11Windows::windowsTitled(m_user.display(), kQuestionTitle).first();
    const QRect boxArea = X11Windows::geometry(m_user.display(), box);
    save(X11Windows::grabRoot(m_user.display()), QStringLiteral("12-quit-question"));
    m_user.click(QPoint(boxArea.center().x(), boxArea.top() + 10));
    m_user.tap(m_user.keycodeOf(XK_Return));
    QVERIFY2(zym.waitForFinished(20000), output.text().right(3000).constData());
    QCOMPARE(zym.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zym.exitCode(), 0);
    QVERIFY(output.text().contains("quitting: the mouse's link is shut down"));
}

QTEST_MAIN(TstZymNewcomer)
#include "tst_zymnewcomer.moc"
