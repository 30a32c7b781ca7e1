/*
 * Tracks who owns the X PRIMARY selection and when button 1 was last pressed, and fetches the
 * selected text on request. A socket notifier and each request both drain the connection through
 * one event handler, which records owner, change time and press time. A request compares those two
 * times, then answers from the toolkit if this program owns the selection, or asks the owner to
 * convert it. While it waits for the reply, unrelated events still go to the handler, so the
 * recorded state stays current.
 */
#include "platform/x11/x11selectionsource.h"

#include "platform/x11/x11display.h"

#include <QClipboard>
#include <QDebug>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

namespace {
// Server times are 32-bit milliseconds that wrap; compare them as the server does.
bool notBefore(unsigned long a, unsigned long b)
{
    // The signed difference survives the wrap: a = 5 and b = 0xFFFFFFFE differ by 7, so a counts
    // as later. Equal times count as not before. The answer holds while the two times are less
    // than 2^31 ms, about 24 days, apart.
    return qint32(quint32(a) - quint32(b)) >= 0;
}
}

std::unique_ptr<X11SelectionSource> X11SelectionSource::create()
{
    Display* display = X11Display::open();
    if (!display)
        return nullptr;
    int fixesEvent = 0, fixesError = 0, xiOpcode = 0, xiEvent = 0, xiError = 0;
    int major = 2, minor = 2;
    // The calls also fill in the event base and the opcode that handleEvent needs to recognise its
    // events. The display is still owned here, so a failure must close it; after success the new
    // object closes it.
    if (!XFixesQueryExtension(display, &fixesEvent, &fixesError)
        || !XQueryExtension(display, "XInputExtension", &xiOpcode, &xiEvent, &xiError)
        || XIQueryVersion(display, &major, &minor) != Success) {
        qWarning() << "the X server lacks XFixes or XInput 2: selected-text capture is off";
        X11Display::close(display);
        return nullptr;
    }
    return std::unique_ptr<X11SelectionSource>(new X11SelectionSource(display, fixesEvent, xiOpcode));
}

X11SelectionSource::X11SelectionSource(Display* display, int xfixesEvent, int xiOpcode)
    : m_display(display), m_xfixesEvent(xfixesEvent), m_xiOpcode(xiOpcode)
{
    const Window root = DefaultRootWindow(m_display);
    // A tiny window that is never mapped. It exists only as the requestor whose property receives
    // converted selections.
    m_window = XCreateSimpleWindow(m_display, root, -10, -10, 1, 1, 0, 0, 0);
    m_property = XInternAtom(m_display, "ZYM_SELECTION", False);
    XFixesSelectSelectionInput(m_display, root, XA_PRIMARY,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                   | XFixesSelectionClientCloseNotifyMask);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(m_display, root, &mask, 1);
    // Asked after the event selection above, so a change of owner in between still arrives as an
    // event. m_seenChange stays false, so a selection made before the start is known but not
    // returned.
    m_owner = XGetSelectionOwner(m_display, XA_PRIMARY);
    XSync(m_display, False);
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { drainEvents(); });
}

X11SelectionSource::~X11SelectionSource()
{
    // The notifier watches the connection's socket, so it has to go before the connection is
    // closed.
    m_notifier.reset();
    XDestroyWindow(m_display, m_window);
    X11Display::close(m_display);
}

void X11SelectionSource::handleEvent(void* event)
{
    auto* e = static_cast<XEvent*>(event);
    if (e->type == m_xfixesEvent + XFixesSelectionNotify) {
        const auto* notify = reinterpret_cast<XFixesSelectionNotifyEvent*>(e);
        if (notify->selection != XA_PRIMARY)
            return;
        // The other two subtypes mean that the owner's window or client has gone, which leaves
        // nobody to ask.
        m_owner = notify->subtype == XFixesSetSelectionOwnerNotify ? notify->owner : 0;
        m_ownerChangedAt = notify->timestamp;
        m_seenChange = true;
    } else if (e->type == GenericEvent && e->xcookie.extension == m_xiOpcode
               && XGetEventData(m_display, &e->xcookie)) {
        const auto* raw = static_cast<XIRawEvent*>(e->xcookie.data);
        // Raw events are reported whichever window the press lands in, so presses in other
        // programs count too.
        if (raw->evtype == XI_RawButtonPress && raw->detail == 1)
            m_lastPressAt = raw->time;
        // Must pair with the successful XGetEventData above, which stands last in the condition so
        // that data is claimed only for XInput events.
        XFreeEventData(m_display, &e->xcookie);
    }
}

void X11SelectionSource::drainEvents()
{
    // The round trip brings in the events the server sent before its reply, so the times compared
    // in selectedText are up to date.
    XSync(m_display, False);
    while (XPending(m_display)) {
        XEvent e;
        XNextEvent(m_display, &e);
        handleEvent(&e);
    }
}

bool X11SelectionSource::waitForConversion(unsigned long target, QByteArray* bytes)
{
    XConvertSelection(m_display, XA_PRIMARY, target, m_property, m_window, CurrentTime);
    XFlush(m_display);
    QDeadlineTimer deadline(kReplyTimeoutMs);
    while (!deadline.hasExpired()) {
        // Xlib may already have read events off the socket into its queue, where poll cannot see
        // them. The queue is therefore emptied before each wait.
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type != SelectionNotify || e.xselection.requestor != m_window) {
                handleEvent(&e);
                continue;
            }
            if (e.xselection.property == None)
                return false; // the owner cannot give this target
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // Lengths are in 32-bit units; room for kMaxLength characters of UTF-8.
            XGetWindowProperty(m_display, m_window, m_property, 0, kMaxLength, True,
                               AnyPropertyType, &type, &format, &count, &after, &data);
            const bool incremental = type == XInternAtom(m_display, "INCR", False);
            if (data && format == 8 && !incremental)
                *bytes = QByteArray(reinterpret_cast<const char*>(data), int(count));
            if (data)
                XFree(data);
            if (incremental)
                qWarning() << "selection too large to read";
            // An incremental transfer counts as a failure, so selectedText goes on to try the next
            // target.
            return !incremental;
        }
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&fd, 1, int(qMax<qint64>(1, deadline.remainingTime())));
    }
    qWarning() << "the selection's owner did not answer";
    return false;
}

QString X11SelectionSource::selectedText()
{
    drainEvents();
    if (!m_owner) {
        qDebug() << "nothing is selected";
        return {};
    }
    // With a press at 1000 and an owner change at 1400 the selection counts. After another press
    // at 2000 that selects nothing, 1400 is before 2000 and the result is empty.
    if (!m_seenChange || !notBefore(m_ownerChangedAt, m_lastPressAt)) {
        qDebug() << "no new selection since the last press";
        return {};
    }
    // Our own windows answer through the toolkit; this thread would wait on itself.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (app->clipboard()->ownsSelection())
            return app->clipboard()->text(QClipboard::Selection).left(kMaxLength);
    }
    QByteArray bytes;
    QString text;
    // UTF-8 is tried first, then STRING, which is Latin-1. Each attempt has its own timeout, so an
    // owner that stays silent holds the caller for about twice kReplyTimeoutMs.
    if (waitForConversion(XInternAtom(m_display, "UTF8_STRING", False), &bytes))
        text = QString::fromUtf8(bytes);
    else if (waitForConversion(XA_STRING, &bytes))
        text = QString::fromLatin1(bytes);
    // The read is limited in bytes, not characters: 16384 bytes of ASCII would be 16384
    // characters, cut here to 4096.
    return text.left(kMaxLength);
}
