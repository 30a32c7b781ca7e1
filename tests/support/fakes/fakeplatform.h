#pragma once
// In-memory fakes of the platform interfaces. Each records what it was asked
// and can be told to fail, so tests check behaviour without a desktop.
#include "platform/platform.h"

#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

// The time the fakes stamp their records with, in milliseconds. A test that
// drives time itself (an injected sleeper) sets its own clock here; the
// default is a monotonic clock.
namespace FakeClock {
qint64 now();
void set(std::function<qint64()> clock); // an empty function restores the default
}

class FakeKeySynth : public KeySynth {
public:
    struct Batch {
        qint64 atMs;                // FakeClock time of the call
        QVector<KeyStroke> strokes; // as asked
        int delivered;              // as answered
    };
    int sendKeys(const QVector<KeyStroke>& strokes) override;
    quint32 mapVirtualKey(quint32 code, quint32 mapType) override { return code; }
    // Every delivered stroke, in order, and every call as it was made.
    QVector<KeyStroke> sent() const;
    QVector<Batch> batches() const;
    void clear();
    // Called for each delivered stroke, on the caller's thread (a virtual
    // editor listens here).
    void setStrokeListener(std::function<void(const KeyStroke&)> listener);
    // Deliver only this many strokes of the next batch (-1: all).
    int failAfter = -1;

private:
    mutable QMutex m_lock;
    QVector<KeyStroke> m_sent;
    QVector<Batch> m_batches;
    std::function<void(const KeyStroke&)> m_listener;
};

class FakeHotKeyService : public HotKeyService {
    Q_OBJECT
public:
    struct Grab { quint32 key; quint32 modifiers; bool raw; };
    bool registerVirtualKey(int id, quint32 virtualKey, quint32 modifiers) override;
    bool registerRawKeycode(int id, quint32 keycode, quint32 modifiers) override;
    bool unregisterHotKey(int id) override { return grabs.remove(id) > 0; }
    void press(int id) { emit activated(id); }
    void release(int id) { emit released(id); }
    // One id may hold several grabs (a key on more than one keycode).
    QMultiMap<int, Grab> grabs;
    int registerCalls = 0;
    bool refuse = false; // as when another client holds the key
};

class FakeInputMonitor : public InputMonitor {
    Q_OBJECT
public:
    bool start() override { m_running = !refuse; return m_running; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    RepeatTiming repeatTiming() const override { return timing; }
    using InputMonitor::keyEvent;
    bool refuse = false;
    RepeatTiming timing{20, 10};

private:
    bool m_running = false;
};

class FakeClipboard : public ClipboardPort {
public:
    struct Change {
        qint64 atMs;    // FakeClock time
        bool restore;   // a restore, else setText
        QString text;   // the text it left on the clipboard
    };
    ClipboardSnapshot save() override { return snapshot; }
    void restore(const ClipboardSnapshot& s) override;
    QString text() override;
    void setText(const QString& text) override;
    // Records the text like setText; keeps `onFetched` for fetch().
    bool setPasteText(const QString& text, std::function<void()> onFetched) override;
    // A program reads the paste text (as a window does on Ctrl+V).
    void fetch();
    ClipboardSnapshot snapshot;
    QStringList textsSet;
    int restores = 0;
    QVector<Change> changes;
    bool reportsFetches = false; // answer of setPasteText
    bool fetchOnSet = false;     // a clipboard manager reads every new text at once
    int pasteTextsSet = 0;

private:
    std::function<void()> m_onFetched;
};

class FakeSelection : public SelectionSource {
public:
    QString selectedText() override { return selected; }
    QString selected;
};

class FakeDeviceNotifier : public DeviceNotifier {
    Q_OBJECT
public:
    bool start() override { return started = true; }
    void stop() override { started = false; }
    void arrive(const QString& name) { emit deviceArrived(name); }
    void remove(const QString& name) { emit deviceRemoved(name); }
    bool started = false;
};

class FakeAutostart : public Autostart {
public:
    bool isEnabled() override { return enabled; }
    QString storedCommand() override { return enabled ? programPath : QString(); }
    // A refused change leaves the stored entry as it was.
    bool setEnabled(bool on, const QString& path) override
    {
        ++writes;
        if (refuse)
            return false;
        enabled = on;
        programPath = on ? path : QString();
        return true;
    }
    bool enabled = false;
    bool refuse = false;
    QString programPath;
    int writes = 0;  // every call, refused or not
};

class FakeShellLinks : public ShellLinks {
public:
    QString resolveTarget(const QString& path) override { return targets.value(path); }
    QStringList resolveCommand(const QString& path) override { return commands.value(path); }
    QMap<QString, QString> targets;
    QMap<QString, QStringList> commands;
};

// Records every request; answers with `refuse` negated. showDesktop toggles
// `showingDesktop` as a window manager would.
class FakeDesktopActions : public DesktopActions {
public:
    struct Request {
        enum Kind { ShowDesktop, OpenUrl, StartProgram };
        Kind kind;
        QUrl url;                  // OpenUrl
        QString program;           // StartProgram
        QStringList arguments;     // StartProgram
        QString workingDirectory;  // StartProgram
    };
    bool showDesktop() override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory) override;
    QList<QUrl> openedUrls() const;
    QVector<Request> requests;
    bool showingDesktop = false;
    bool refuse = false;
};

class FakeOsInfo : public OsInfo {
public:
    QString productName() override { return name; }
    bool isWindows10OrLater() override { return windows10OrLater; }
    QString name = QStringLiteral("Test OS");
    bool windows10OrLater = true;
};
