/*
 * Turns key strokes into a readable log before handing them to the fake synth, and sets up the
 * fake window they go to. The log, its counters and the set of held keys share one mutex, so they
 * can be read while another thread types. Waiting for the typing queue works by queueing a finish
 * task and polling a flag.
 */
#include "typingdesk.h"

#include "business/typingtaskqueue.h"
#include "core/key/virtualkeys.h"

#include <QTest>

#include <atomic>
#include <memory>

int TypingLogSynth::sendKeys(const QVector<KeyStroke>& strokes)
{
    {
        QMutexLocker lock(&m_mutex);
        // A negative failAfter logs everything; with failAfter 3 and five strokes only the first
        // three are logged.
        const int delivered = failAfter < 0 ? strokes.size() : qMin(failAfter, int(strokes.size()));
        for (int i = 0; i < delivered; ++i) {
            const KeyStroke& stroke = strokes.at(i);
            if (!stroke.down) {
                m_down.remove(stroke.virtualKey);
                continue;
            }
            m_down.insert(stroke.virtualKey);
            // The held keys outlive the call, so a Ctrl pressed in an earlier batch still makes
            // this V a paste.
            const bool ctrl = m_down.contains(VirtualKey::Control) || m_down.contains(VirtualKey::LControl)
                || m_down.contains(VirtualKey::RControl);
            if (stroke.virtualKey == 'V' && ctrl) {
                m_operations << QStringLiteral("+") + m_clipboard.text();
                ++m_pastes;
            } else if (stroke.virtualKey == VirtualKey::Back) {
                ++m_backspaces;
                // Extends the current run: "-2" loses its sign, becomes 3 and is stored as "-3".
                // Any other last entry starts a new run.
                if (!m_operations.isEmpty() && m_operations.last().startsWith(QLatin1Char('-')))
                    m_operations.last() = QStringLiteral("-%1").arg(m_operations.last().mid(1).toInt() + 1);
                else
                    m_operations << QStringLiteral("-1");
            } else if (stroke.virtualKey != VirtualKey::Control) {
                m_operations << QStringLiteral("key %1").arg(stroke.virtualKey);
            }
        }
    }
    // Reached with the mutex released.
    return FakeKeySynth::sendKeys(strokes);
}

QStringList TypingLogSynth::operations() const
{
    QMutexLocker lock(&m_mutex);
    return m_operations;
}

int TypingLogSynth::backspaces() const
{
    QMutexLocker lock(&m_mutex);
    return m_backspaces;
}

int TypingLogSynth::pastes() const
{
    QMutexLocker lock(&m_mutex);
    return m_pastes;
}

bool TypingLogSynth::anyKeyDown() const
{
    QMutexLocker lock(&m_mutex);
    return !m_down.isEmpty();
}

TypingDesk::TypingDesk()
{
    auto board = std::make_unique<FakeClipboard>();
    // The plain pointers are taken before ownership moves to the platform layer.
    clipboard = board.get();
    auto synth = std::make_unique<TypingLogSynth>(*clipboard);
    keys = synth.get();
    Platform::instance().setClipboard(std::move(board));
    Platform::instance().setKeySynth(std::move(synth));
    editor = std::make_unique<VirtualEditor>(*keys, *clipboard);
}

TypingDesk::~TypingDesk()
{
    editor.reset();
}

bool TypingDesk::drainTyping(int ms)
{
    TypingTaskQueue* queue = TypingTaskQueue::instance();
    if (!queue)
        return false;
    // The worker emits on its own thread; the flag is all it touches here.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    QObject context;
    // Connected before the task is queued, or a quick worker could finish unseen. The lambda
    // shares ownership of the flag, which therefore outlives a wait that times out.
    QObject::connect(queue, &TypingTaskQueue::onFinish, &context, [finished] { finished->store(true); },
                     Qt::DirectConnection);
    queue->addTask(Task{Task::Finish, QString(), 0});
    return QTest::qWaitFor([&finished] { return finished->load(); }, ms);
}
