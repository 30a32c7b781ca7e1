#include "global_listen/globalmouse.h"

#include "business/clipboardturns.h"
#include "business/typingtaskqueue.h"
#include "core/key/keysimulation.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>

namespace {
GlobalMouse* g_instance = nullptr;

constexpr quint32 kF17 = 128, kF20 = 131, kX = 88, kLeftAlt = 164, kRightAlt = 165;
constexpr int kLeftButton = 1;

// Waits `ms` or until `done`. Qt's X11 clipboard needs its X events handled
// meanwhile (the other program taking the clipboard with its copy, a window
// fetching our paste text): they keep Qt's time in step with the server's,
// without which the new owner refuses our read as too old and the server
// ignores our putting the user's clipboard back. User input, timers and
// socket notifiers wait until after the capture; what calls are queued still
// run, and the one among them that uses the clipboard, the typing's
// hand-over, waits for the capture's end (ClipboardTurns).
void waitServingTheClipboard(int ms, const std::function<bool()>& done = {})
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !(done && done())) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                        | QEventLoop::X11ExcludeTimers);
        QThread::msleep(1);
    }
}
}

GlobalMouse* GlobalMouse::instance()
{
    if (!g_instance) {
        g_instance = new GlobalMouse;
        if (QCoreApplication* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, g_instance, &GlobalMouse::shutdown);
    }
    return g_instance;
}

void GlobalMouse::shutdown()
{
    delete g_instance;
    g_instance = nullptr;
}

GlobalMouse::GlobalMouse()
{
    connect(&m_keyboardRepeat, &QTimer::timeout, this, [this] { onRepeat(m_keyboardRepeat, m_keyboardRepeatKey); });
    for (quint32 i = 0; i < 4; ++i) {
        QTimer& timer = m_mouseKeyRepeats[i];
        connect(&timer, &QTimer::timeout, this, [this, &timer, i] { onRepeat(timer, kF17 + i); });
    }
}

void GlobalMouse::stopRepeats()
{
    m_keyboardRepeat.stop();
    m_keyboardRepeatKey = 0;
    for (QTimer& timer : m_mouseKeyRepeats)
        timer.stop();
}

GlobalMouse::~GlobalMouse()
{
    m_keyboardHook = false;
    if (m_mouseHook) {
        m_mouseHook = false;
        m_lastStr.clear();
    }
    detachMonitorIfIdle();
}

bool GlobalMouse::attachMonitor()
{
    InputMonitor* monitor = &Platform::instance().inputMonitor();
    if (m_monitor != monitor) {
        if (m_monitor)
            disconnect(m_monitor, nullptr, this, nullptr);
        m_monitor = monitor;
        connect(monitor, &InputMonitor::keyEvent, this, &GlobalMouse::onKey);
        connect(monitor, &InputMonitor::mouseButtonEvent, this, &GlobalMouse::onButton);
        connect(monitor, &InputMonitor::mouseMoved, this, &GlobalMouse::onMoved);
    }
    return monitor->isRunning() || monitor->start();
}

void GlobalMouse::detachMonitorIfIdle()
{
    if (m_keyboardHook || m_mouseHook || !m_monitor)
        return;
    m_monitor->stop();
    disconnect(m_monitor, nullptr, this, nullptr);
    m_monitor = nullptr;
    stopRepeats();
}

bool GlobalMouse::installKeyboardEvent()
{
    GlobalMouse* self = instance();
    if (self->m_keyboardHook && self->m_monitor && self->m_monitor->isRunning())
        return true;
    self->m_keyboardHook = self->attachMonitor();
    if (!self->m_keyboardHook)
        qWarning() << "keyboard hook not installed";
    return self->m_keyboardHook;
}

void GlobalMouse::addKeyBoard(int key)
{
    qDebug() << "addKeyBoard" << key;
    if (key >= int(kF17) && key <= int(kF20))
        instance()->m_fKeyEnabled[key - int(kF17)] = true;
}

void GlobalMouse::addAltX()
{
    qDebug() << "addAltX";
    instance()->m_altXEnabled = true;
}

bool GlobalMouse::installMouseEvent()
{
    GlobalMouse* self = instance();
    if (self->m_mouseHook && self->m_monitor && self->m_monitor->isRunning())
        return true;
    self->m_mouseHook = self->attachMonitor();
    if (!self->m_mouseHook) {
        qWarning() << "mouse hook not installed";
        return false;
    }
    // What the clipboard holds now is not a new selection.
    self->m_lastStr = Platform::instance().clipboard().text();
    qDebug() << "lastStr length" << self->m_lastStr.size();
    return true;
}

bool GlobalMouse::uninstallMouseEvent()
{
    GlobalMouse* self = instance();
    if (!self->m_mouseHook)
        return true;
    self->m_mouseHook = false;
    self->m_leftDown = self->m_dragged = false;
    self->m_lastStr.clear();
    self->detachMonitorIfIdle();
    return true;
}

bool GlobalMouse::isMouseKey(quint32 vk)
{
    return vk >= kF17 && vk <= kF20;
}

bool GlobalMouse::actsOn(quint32 vk) const
{
    if (vk >= kF17 && vk <= kF20)
        return m_fKeyEnabled[vk - kF17];
    return m_altXEnabled && (vk == kX || vk == kLeftAlt || vk == kRightAlt);
}

void GlobalMouse::onKey(quint32 virtualKey, bool down)
{
    if (!m_keyboardHook)
        return;
    // A mouse key is a device of its own: each held one repeats from its own
    // timer until its own release, whatever is typed meanwhile (the typing's
    // own Ctrl+V and Backspace, the user's Alt+Tab); else it would look
    // released a second later. The keyboard's keys repeat as a keyboard does:
    // the last key pressed, until it or another goes.
    const int delayMs = m_monitor ? m_monitor->repeatTiming().delayMs : 500;
    if (isMouseKey(virtualKey)) {
        QTimer& timer = m_mouseKeyRepeats[virtualKey - kF17];
        if (down && actsOn(virtualKey))
            timer.start(delayMs);
        else if (!down)
            timer.stop();
    } else if (down) {
        if (actsOn(virtualKey)) {
            m_keyboardRepeatKey = virtualKey;
            m_keyboardRepeat.start(delayMs);
        } else {
            m_keyboardRepeat.stop();
            m_keyboardRepeatKey = 0;
        }
    } else if (virtualKey == m_keyboardRepeatKey) {
        m_keyboardRepeat.stop();
        m_keyboardRepeatKey = 0;
    }
    handleKey(virtualKey, down);
}

void GlobalMouse::onRepeat(QTimer& timer, quint32 virtualKey)
{
    if (m_monitor)
        timer.setInterval(m_monitor->repeatTiming().intervalMs);
    handleKey(virtualKey, true);
}

void GlobalMouse::handleKey(quint32 vk, bool pressed)
{
    switch (vk) {
    case kX:
        m_xDown = pressed;
        break;
    case kLeftAlt:
    case kRightAlt:
        m_altDown = pressed;
        break;
    case 128: case 129: case 130: case 131:
        if (m_fKeyEnabled[vk - kF17] && pressed) {
            static const char* const names[] = {"F17", "F18", "F19", "F20"};
            qDebug() << names[vk - kF17];
            switch (vk) {
            case 128: emit sendF17(); break;
            case 129: emit sendF18(); break;
            case 130: emit sendF19(); break;
            default: emit sendF20(); break;
            }
        }
        break;
    default:
        break;
    }
    if (m_altXEnabled && m_altDown && m_xDown) {
        qDebug() << "ALT X";
        emit sendAltX();
    }
}

void GlobalMouse::onButton(int button, bool down, QPoint pos)
{
    if (!m_mouseHook || button != kLeftButton)
        return;
    if (down) {
        m_leftDown = true;
        return;
    }
    if (m_leftDown && m_dragged) {
        emit mouseEvent(std::make_shared<QMouseEvent>(QEvent::MouseButtonRelease, QPointF(pos),
                                                      QPointF(pos), Qt::LeftButton, Qt::LeftButton,
                                                      Qt::NoModifier));
    }
    m_leftDown = false;
    m_dragged = false;
}

void GlobalMouse::onMoved(QPoint)
{
    if (m_mouseHook && m_leftDown)
        m_dragged = true;
}

QString GlobalMouse::GetSelectedTextWithRetry(int retries)
{
    QString text;
    for (int attempt = 0; attempt <= retries; ++attempt) {
        text = Platform::instance().selection().selectedText();
        if (!text.isEmpty())
            break;
        qDebug() << "无法获取文本选择";
    }
    qDebug() << "selected text length" << text.size();
    return text;
}

QString GlobalMouse::GetSelectedTextWithoutPollutingClipboard()
{
    GlobalMouse* self = instance();
    ClipboardTurns& turns = ClipboardTurns::instance();
    if (!turns.beginCapture()) {
        qWarning() << "selected text not read: a capture is under way already";
        return QString();
    }
    const auto endCapture = qScopeGuard([&turns] { turns.endCapture(); });
    // The typing's last paste text stays until its window has fetched it; the
    // typing gives the clipboard up by itself when the window takes too long.
    waitServingTheClipboard(2 * TypingTaskQueue::kFetchWaitLimitMs, [&turns] { return !turns.isHeldForTyping(); });
    if (turns.isHeldForTyping()) {
        qWarning() << "selected text not read: the clipboard still holds the typing's paste";
        return QString();
    }

    ClipboardPort& clipboard = Platform::instance().clipboard();
    const ClipboardSnapshot saved = clipboard.save();
    qDebug() << "saved clipboard formats" << saved.formats.size();

    const QVector<KeyStroke> copy{{VirtualKey::Control, true}, {'C', true}, {'C', false},
                                  {VirtualKey::Control, false}};
    const int sent = Platform::instance().keySynth().sendKeys(copy);
    if (sent != copy.size()) {
        qWarning() << "SendInput 失败，错误码:" << sent << "of" << copy.size() << "sent";
        keyDown(VirtualKey::Control);
        keyDown('C');
        waitServingTheClipboard(50);
        keyUp('C');
        keyUp(VirtualKey::Control);
    }
    waitServingTheClipboard(50);

    const QString text = clipboard.text();
    clipboard.restore(saved);
    qDebug() << "restored clipboard formats" << saved.formats.size();
    qDebug() << "lastStr length" << self->m_lastStr.size() << "result length" << text.size();
    if (text == self->m_lastStr)
        return QString();
    self->m_lastStr = text;
    return text;
}

void GlobalMouse::setSelectedText(const QString& text)
{
    instance()->m_selectedText = text;
}

QString GlobalMouse::selectedText()
{
    return instance()->m_selectedText;
}
