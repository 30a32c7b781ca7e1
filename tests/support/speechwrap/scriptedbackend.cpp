/*
 * Plays scripted recognizer events to the client on a thread of their own. install registers a
 * factory whose backends create recognizers; each recognizer starts with a fresh copy of the
 * script and queues parts of it on start and on closing the stream, and its worker thread hands
 * the steps to the callbacks one by one. All of them report into the one Record that install
 * returns, under the record's own lock, apart from the lock that guards each recognizer's queue.
 */
#include "scriptedbackend.h"

#include <stdexcept>

namespace scripted {

Step Step::recognizing(const std::string& text)
{
    Step s;
    s.type = Recognizing;
    s.result.reason = sorvanta::RecognizingSpeech;
    s.result.text = text;
    return s;
}

// Offset and duration are the same for every final result, so results can't be told apart by their
// timing.
Step Step::recognized(const std::string& text, int reason, const std::string& speaker)
{
    Step s;
    s.type = Recognized;
    s.result.reason = reason;
    s.result.text = text;
    s.result.offset = 5000000;
    s.result.duration = 12000000;
    s.result.speakerId = speaker;
    return s;
}

Step Step::canceled(int reason, int errorCode, const std::string& details)
{
    Step s;
    s.type = Canceled;
    s.cancellation = {reason, errorCode, details};
    return s;
}

namespace {

class ScriptedRecognizer : public sorvanta::Recognizer {
public:
    ScriptedRecognizer(Script script, std::shared_ptr<Record> record)
        : m_script(std::move(script))
        , m_record(std::move(record))
        , m_thread([this] { loop(); })
    {
    }

    // Steps still queued are dropped, but a callback already running is waited for. destroyed goes
    // up only after the join, so a test that sees the count knows no more events can come. A
    // callback must not destroy its own recognizer, as the thread would then join itself.
    ~ScriptedRecognizer() override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
        std::lock_guard<std::mutex> lock(m_record->lock);
        ++m_record->destroyed;
    }

    // The record keeps a copy of each set of events. The two locks are taken one after the other,
    // never nested, so they can't deadlock here.
    void setEvents(sorvanta::RecognizerEvents events) override
    {
        {
            std::lock_guard<std::mutex> lock(m_record->lock);
            m_record->events.push_back(events);
        }
        std::lock_guard<std::mutex> lock(m_lock);
        m_events = std::move(events);
    }

    void start(int) override
    {
        // A scripted start error is thrown before anything is queued, so a failed start plays no
        // events.
        if (!m_script.startError.empty())
            throw std::runtime_error(m_script.startError);
        queue(m_script.afterStart);
    }

    void write(const uint8_t* data, uint32_t size) override
    {
        std::lock_guard<std::mutex> lock(m_record->lock);
        m_record->written.append(reinterpret_cast<const char*>(data), size);
    }

    void closeStream() override { queue(m_script.afterClose); }

    void stop(int) override
    {
        {
            std::lock_guard<std::mutex> lock(m_record->lock);
            ++m_record->stops;
        }
        // Wait until everything queued has been played: no event after stop.
        std::unique_lock<std::mutex> lock(m_lock);
        m_stopped = true;
        // Steps not yet begun are thrown away; only the one being played is waited for. Calling
        // stop from inside a callback would wait for that same callback and never return.
        m_steps.clear();
        m_idle.wait(lock, [this] { return !m_playing; });
    }

    void queue(const std::vector<Step>& steps)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // m_stopped is never reset, so start, closeStream or a late fire after stop adds
            // nothing.
            if (m_stopped)
                return;
            m_steps.insert(m_steps.end(), steps.begin(), steps.end());
        }
        m_wake.notify_all();
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            // The condition also covers steps queued before the thread began to wait, whose
            // notification it missed.
            m_wake.wait(lock, [this] { return m_quit || !m_steps.empty(); });
            if (m_quit)
                return;
            const Step step = m_steps.front();
            m_steps.pop_front();
            // Step and callbacks are copied under the lock, so a setEvents call during playback
            // takes effect with the next step.
            const sorvanta::RecognizerEvents events = m_events;
            // Set before unlocking, so stop can't slip in between and return while this step is
            // about to be played.
            m_playing = true;
            // Callbacks run without the lock; otherwise one that leads to queue or setEvents would
            // block on it.
            lock.unlock();
            play(events, step);
            lock.lock();
            m_playing = false;
            m_idle.notify_all();
        }
    }

    // Each callback is tested first because calling an empty std::function throws.
    static void play(const sorvanta::RecognizerEvents& e, const Step& s)
    {
        switch (s.type) {
        case Step::Recognizing: if (e.recognizing) e.recognizing(s.result); break;
        case Step::Recognized: if (e.recognized) e.recognized(s.result); break;
        case Step::Canceled: if (e.canceled) e.canceled(s.cancellation); break;
        case Step::SessionStarted: if (e.sessionStarted) e.sessionStarted(); break;
        case Step::SessionStopped: if (e.sessionStopped) e.sessionStopped(); break;
        }
    }

    Script m_script;
    std::shared_ptr<Record> m_record;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Step> m_steps;
    sorvanta::RecognizerEvents m_events;
    bool m_quit = false;
    bool m_stopped = false;
    bool m_playing = false;
    // Must stay the last member: the thread starts running loop during construction and uses the
    // lock, queue and flags declared above.
    std::thread m_thread;
};

} // namespace

ScriptedBackend::ScriptedBackend(Script script, std::shared_ptr<Record> record)
    : m_script(std::move(script))
    , m_record(std::move(record))
{
}

std::unique_ptr<sorvanta::Recognizer> ScriptedBackend::createRecognizer(const sorvanta::RecognizerConfig& config)
{
    auto recognizer = std::make_unique<ScriptedRecognizer>(m_script, m_record);
    ScriptedRecognizer* raw = recognizer.get();
    std::lock_guard<std::mutex> lock(m_record->lock);
    ++m_record->created;
    m_record->configs.push_back(config);
    // Deliberately not cleared when the recognizer goes: tests use it to fire
    // late events of an old recognizer only while it lives.
    m_record->fire = [raw](const Step& step) { raw->queue({step}); };
    return recognizer;
}

std::shared_ptr<Record> install(Script script)
{
    auto record = std::make_shared<Record>();
    // The factory keeps its own copy of the script and shares the record, so counts and audio add
    // up over all recognizers made after one install.
    sorvanta::setBackendFactory([script, record] { return std::make_unique<ScriptedBackend>(script, record); });
    return record;
}

} // namespace scripted
