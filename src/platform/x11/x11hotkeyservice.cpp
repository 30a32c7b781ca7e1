/*
 * Each request is packed into a job, run on the reader's thread and waited for, so the reader and
 * its X connection are used by that one thread while it runs. Key signals travel the other way
 * through queued connections and do not hold the reader up.
 */
#include "platform/x11/x11hotkeyservice.h"

#include "platform/x11/x11display.h"
#include "platform/x11/x11hotkeyreader.h"
#include "platform/crashhandler.h"

std::unique_ptr<X11HotKeyService> X11HotKeyService::create()
{
    Display* display = X11Display::open();
    if (!display)
        return nullptr;
    return std::unique_ptr<X11HotKeyService>(new X11HotKeyService(new X11HotKeyReader(display)));
}

X11HotKeyService::X11HotKeyService(X11HotKeyReader* reader)
    : m_reader(reader)
{
    m_thread.setObjectName(QStringLiteral("hot keys"));
    connect(m_reader, &X11HotKeyReader::activated, this, &HotKeyService::activated, Qt::QueuedConnection);
    connect(m_reader, &X11HotKeyReader::released, this, &HotKeyService::released, Qt::QueuedConnection);
    m_reader->moveToThread(&m_thread);
    m_thread.start();
    // The job waits in the reader's event queue until the new thread's loop runs, so the
    // constructor returns with the reader started.
    onReaderThread([this] {
        // A crash while the keyboard is grabbed still leaves a report.
        CrashReports::protectCurrentThread();
        m_reader->start();
        return true;
    });
}

// The notifier and timers must be deleted on their own thread, hence stop runs there first. Once
// wait returns, no thread uses the reader and it can be deleted from here.
X11HotKeyService::~X11HotKeyService()
{
    onReaderThread([this] {
        m_reader->stop();
        return true;
    });
    m_thread.quit();
    m_thread.wait();
    delete m_reader;
}

bool X11HotKeyService::onReaderThread(const std::function<bool()>& job)
{
    // A blocking queued call to the thread it is made from would deadlock.
    if (QThread::currentThread() == &m_thread)
        return job();
    bool result = false;
    QMetaObject::invokeMethod(
        m_reader, [&] { result = job(); }, Qt::BlockingQueuedConnection);
    return result;
}

bool X11HotKeyService::registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers)
{
    return onReaderThread([&] { return m_reader->registerVirtualKey(id, virtualKey, modifiers); });
}

bool X11HotKeyService::registerRawKeycode(int id, quint32 keycode, quint32 modifiers)
{
    return onReaderThread([&] { return m_reader->registerRawKeycode(id, keycode, modifiers); });
}

bool X11HotKeyService::unregisterHotKey(int id)
{
    return onReaderThread([&] { return m_reader->unregisterHotKey(id); });
}
