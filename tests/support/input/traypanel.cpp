/*
 * Runs trayer as a child process and learns from the X server, not from the program's output, when
 * it is usable. start() polls the owner of the tray selection on the panel's own connection and
 * leaves a reason in m_error when it fails. The destructor stops the process before it closes that
 * connection.
 */
#include "traypanel.h"

#include "testenv.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>

TrayPanel::TrayPanel() : m_display(XOpenDisplay(nullptr)) {}

TrayPanel::~TrayPanel()
{
    stop();
    if (m_display)
        XCloseDisplay(m_display);
}

bool TrayPanel::trayOwned(Display* display)
{
    // The selection is named per screen: on screen 0 it is _NET_SYSTEM_TRAY_S0.
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name.constData(), False)) != 0;
}

bool TrayPanel::start(int timeoutMs)
{
    if (!m_display) {
        m_error = QStringLiteral("no X display");
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("trayer is not installed (run ./scripts/setup.sh)");
        return false;
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Along the top edge, on the right, wide enough for a few icons.
    m_process.start(program, {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                              QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                              QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
                              QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32"),
                              QStringLiteral("--transparent"), QStringLiteral("false"), QStringLiteral("--tint"),
                              QStringLiteral("0xdddddd")});
    if (!m_process.waitForStarted()) {
        m_error = m_process.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // A started process can't dock icons yet; that needs the selection. The loop sleeps between
    // polls without running the event loop, so the caller is blocked until the selection is taken
    // or start() gives up.
    while (!trayOwned(m_display)) {
        if (m_process.state() != QProcess::Running || timer.elapsed() > timeoutMs) {
            m_error = QStringLiteral("trayer did not take the tray selection");
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void TrayPanel::stop()
{
    // Makes a repeated stop harmless, such as the destructor's after an explicit one, and covers a
    // panel that was not started.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    TestEnv::awaitEnd(m_process, 5000);
}
