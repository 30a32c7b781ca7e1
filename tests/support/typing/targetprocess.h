#pragma once
#include <QObject>
#include <QProcess>
#include <QStringList>

// Runs a typing target and follows what it reports: its text after every
// change and its answers about the clipboard. Both kinds speak the same lines
// and take the same options (--paste-delay-ms N).
class TargetProcess : public QObject {
    Q_OBJECT
public:
    enum Kind {
        QtLineEdit, // zym-typing-target: pastes at once, on the Ctrl+V
        GtkEntry,   // zym-gtk-typing-target: asks for the text and goes on handling keys
    };
    explicit TargetProcess(Kind kind = QtLineEdit, QObject* parent = nullptr);
    ~TargetProcess() override;

    bool start(const QStringList& arguments = {});
    // Spins the event loop until the target reports it holds the focus.
    bool waitReady(int timeoutMs = 10000);
    // Any thread: queues one command line for the target.
    void send(const QByteArray& command);

    bool isReady() const { return m_ready; }
    QString text() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    QStringList texts() const { return m_texts; }
    QStringList clipboardAnswers() const { return m_clipboard; }
    // Return keys the target has had.
    int returns() const { return m_returns; }

    // The clipboard as a separate program reads it (the calling thread must go
    // on running events, since this process may own the clipboard).
    static QString readClipboardElsewhere(int timeoutMs = 10000);
    static QString program(Kind kind = QtLineEdit);

private:
    void onOutput();
    Kind m_kind;
    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QStringList m_texts;
    QStringList m_clipboard;
    int m_returns = 0;
};
