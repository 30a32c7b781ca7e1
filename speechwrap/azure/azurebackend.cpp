/*
 * Runs each recognition on a thread of its own, so the caller never touches the socket. Audio goes
 * into a buffer shared under a lock, and queued calls make the session collect it on its thread.
 * Callbacks must be set before start(), because the session takes its own copy there. Audio
 * written before start() or after the stream is closed is dropped.
 */
#include "azure/azurebackend.h"

#include "azure/azuresession.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <stdexcept>

namespace sorvanta {
namespace {

class AzureRecognizer : public Recognizer {
public:
    explicit AzureRecognizer(RecognizerConfig config)
        : m_config(std::move(config))
    {
    }

    // After an explicit stop() there is no thread left, so this second call returns at once.
    ~AzureRecognizer() override { stop(5000); }

    void setEvents(RecognizerEvents events) override { m_events = std::move(events); }

    void start(int timeoutMs) override
    {
        if (!QCoreApplication::instance())
            throw std::runtime_error("the speech client needs a running Qt application");
        m_thread = std::make_unique<QThread>();
        // It has no parent, since Qt won't move a child object to another thread.
        m_session = new AzureSession(m_config, m_events, m_sharedOwner); // deleted on its own thread
        m_session->moveToThread(m_thread.get());
        QObject::connect(m_thread.get(), &QThread::finished, m_session, &QObject::deleteLater);
        m_thread->start();
        // Queued, so that the socket is created on the session's thread.
        QMetaObject::invokeMethod(m_session, "connectToService", Qt::QueuedConnection);

        std::unique_lock<std::mutex> lock(m_shared.lock);
        // Testing the phase, not just the wake-up, catches a change made before the wait began.
        const bool settled = m_shared.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
            return m_shared.phase == SessionShared::Running || m_shared.phase == SessionShared::Failed
                || m_shared.phase == SessionShared::Finished;
        });
        // The session needs this lock to set its phase; holding it through stop() could block the
        // very thread being waited for.
        lock.unlock();
        if (!settled) {
            stop(timeoutMs);
            throw std::runtime_error("Connection to the speech service timed out");
        }
        // A refused connection was reported as a cancellation already.
    }

    void write(const uint8_t* data, uint32_t size) override
    {
        if (!m_session || !data || size == 0)
            return;
        {
            std::lock_guard<std::mutex> lock(m_shared.lock);
            if (m_shared.streamClosed)
                return;
            m_shared.pending.append(reinterpret_cast<const char*>(data), int(size));
        }
        QMetaObject::invokeMethod(m_session, "pump", Qt::QueuedConnection);
    }

    // The pump first sends what is still pending, then the empty audio message that marks the end.
    void closeStream() override
    {
        if (!m_session)
            return;
        {
            std::lock_guard<std::mutex> lock(m_shared.lock);
            m_shared.streamClosed = true;
        }
        QMetaObject::invokeMethod(m_session, "pump", Qt::QueuedConnection);
    }

    void stop(int timeoutMs) override
    {
        // Set before anything else, so that the session raises no new events while the thread
        // winds down.
        m_shared.stopping = true;
        if (!m_thread)
            return;
        if (m_session)
            QMetaObject::invokeMethod(m_session, "shutdown", Qt::QueuedConnection);
        m_thread->quit();
        // The floor of 100 ms also keeps a negative timeout from turning into a huge unsigned
        // wait.
        if (!m_thread->wait(unsigned(qMax(timeoutMs, 100)))) {
            // The events are off already; let the thread end in its own time
            // (the session keeps the shared state alive) and then go.
            QThread* stuck = m_thread.release();
            // Connected before the check below: a thread that ended in between has already emitted
            // its signal, and isFinished() catches that case.
            QObject::connect(stuck, &QThread::finished, stuck, &QObject::deleteLater);
            if (stuck->isFinished())
                stuck->deleteLater();
        } else {
            m_thread.reset();
        }
        m_session = nullptr;
    }

private:
    RecognizerConfig m_config;
    RecognizerEvents m_events;
    std::shared_ptr<SessionShared> m_sharedOwner = std::make_shared<SessionShared>();
    // Must stay declared after m_sharedOwner, which it dereferences during initialisation.
    SessionShared& m_shared = *m_sharedOwner;
    std::unique_ptr<QThread> m_thread;
    AzureSession* m_session = nullptr;
};

class AzureBackend : public SpeechBackend {
public:
    std::unique_ptr<Recognizer> createRecognizer(const RecognizerConfig& config) override
    {
        return std::make_unique<AzureRecognizer>(config);
    }
};

} // namespace

std::unique_ptr<SpeechBackend> makeAzureBackend()
{
    return std::make_unique<AzureBackend>();
}

} // namespace sorvanta
