#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (a log-out) and SIGINT into a quit of the event loop, as a
// confirmed quit from the tray does. The handler only writes a byte to a pipe;
// the quit happens on the GUI thread. Once the object is gone both signals
// have their default action again: they end the process at once.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void onReadable();
    QSocketNotifier* m_notifier = nullptr;
};
