/*
 * Implements the recording fakes for keys, hotkeys, clipboard and desktop actions. Calls are noted
 * along with their outcome or before a refusal is decided, so a test can see failed attempts too.
 * Key batches and clipboard changes take their time from FakeClock, which lets a test line them up
 * on one scale. The clock and the key synth guard their state with a mutex; the other fakes here
 * do not lock.
 */
#include "fakes/fakeplatform.h"

#include <QElapsedTimer>

namespace {
QMutex g_clockLock;
std::function<qint64()> g_clock;

qint64 monotonicMs()
{
    static QElapsedTimer timer;
    // Initialising this static starts the timer exactly once, on the first call, even if several
    // threads arrive together.
    static const bool started = (timer.start(), true);
    Q_UNUSED(started)
    return timer.elapsed();
}
}

qint64 FakeClock::now()
{
    QMutexLocker lock(&g_clockLock);
    // The injected clock runs with the lock held, so it must not call now() or set() itself.
    return g_clock ? g_clock() : monotonicMs();
}

void FakeClock::set(std::function<qint64()> clock)
{
    QMutexLocker lock(&g_clockLock);
    g_clock = std::move(clock);
}

int FakeKeySynth::sendKeys(const QVector<KeyStroke>& strokes)
{
    QMutexLocker lock(&m_lock);
    // With failAfter at 2 and five strokes, two are delivered while the batch still records all
    // five; a value above the batch size delivers everything. The setting is used up by one call.
    const int count = failAfter < 0 ? strokes.size() : qMin(failAfter, strokes.size());
    m_batches.append({FakeClock::now(), strokes, count});
    for (int i = 0; i < count; ++i) {
        m_sent.append(strokes.at(i));
        // Runs under m_lock, so a listener that calls sent(), batches() or clear() on this object
        // would deadlock.
        if (m_listener)
            m_listener(strokes.at(i));
    }
    failAfter = -1;
    return count;
}

QVector<FakeKeySynth::Batch> FakeKeySynth::batches() const
{
    QMutexLocker lock(&m_lock);
    return m_batches;
}

void FakeKeySynth::setStrokeListener(std::function<void(const KeyStroke&)> listener)
{
    QMutexLocker lock(&m_lock);
    m_listener = std::move(listener);
}

QVector<KeyStroke> FakeKeySynth::sent() const
{
    QMutexLocker lock(&m_lock);
    return m_sent;
}

void FakeKeySynth::clear()
{
    QMutexLocker lock(&m_lock);
    m_sent.clear();
    m_batches.clear();
}

bool FakeHotKeyService::registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers)
{
    ++registerCalls;
    if (refuse)
        return false;
    grabs.insert(id, {virtualKey, modifiers, false});
    return true;
}

bool FakeHotKeyService::registerRawKeycode(int id, quint32 keycode, quint32 modifiers)
{
    ++registerCalls;
    if (refuse)
        return false;
    grabs.insert(id, {keycode, modifiers, true});
    return true;
}

QString FakeClipboard::text()
{
    for (const auto& [format, bytes] : snapshot.formats)
        if (format == QLatin1String("text/plain"))
            return QString::fromUtf8(bytes);
    return {};
}

void FakeClipboard::setText(const QString& text)
{
    textsSet.append(text);
    // New text makes the pending fetch callback void. setPasteText() therefore stores its own only
    // after calling setText().
    m_onFetched = {};
    snapshot.formats = {{QStringLiteral("text/plain"), text.toUtf8()}};
    changes.append({FakeClock::now(), false, text});
}

void FakeClipboard::restore(const ClipboardSnapshot& s)
{
    snapshot = s;
    ++restores;
    changes.append({FakeClock::now(), true, text()});
}

bool FakeClipboard::setPasteText(const QString& text, std::function<void()> onFetched)
{
    setText(text);
    ++pasteTextsSet;
    m_onFetched = reportsFetches ? std::move(onFetched) : std::function<void()>();
    // The callback then runs before setPasteText() has returned to its caller.
    if (fetchOnSet)
        fetch();
    return reportsFetches;
}

void FakeClipboard::fetch()
{
    // The callback is kept, so each further fetch() runs it again until new text is set.
    if (m_onFetched)
        m_onFetched();
}

bool FakeDesktopActions::showDesktop()
{
    requests.append({Request::ShowDesktop, {}, {}, {}, {}});
    if (refuse)
        return false;
    showingDesktop = !showingDesktop;
    return true;
}

bool FakeDesktopActions::openUrl(const QUrl& url)
{
    requests.append({Request::OpenUrl, url, {}, {}, {}});
    return !refuse;
}

bool FakeDesktopActions::startProgram(const QString& program, const QStringList& arguments,
                                      const QString& workingDirectory)
{
    requests.append({Request::StartProgram, {}, program, arguments, workingDirectory});
    return !refuse;
}

QList<QUrl> FakeDesktopActions::openedUrls() const
{
    QList<QUrl> urls;
    for (const Request& request : requests)
        if (request.kind == Request::OpenUrl)
            urls.append(request.url);
    return urls;
}
