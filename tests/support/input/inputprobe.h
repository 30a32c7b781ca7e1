#pragma once
// Runs zym-inputprobe, another process with a focused line edit, and reads
// what it reports: the keysyms it received and its text.
#include <QObject>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QVector>

class InputProbe : public QObject {
    Q_OBJECT
public:
    explicit InputProbe(QObject* parent = nullptr);
    ~InputProbe() override;
    // Starts the probe and waits until its line edit has the focus.
    bool start(const QString& text = QString());
    void command(const QByteArray& line);
    QRect geometry() const { return m_geometry; }
    QString text() const { return m_text; }
    QString selection() const { return m_selection; }
    bool waitForSelection(const QString& expected, int timeoutMs = 5000);
    QVector<unsigned long> keysyms() const { return m_keysyms; }
    bool waitForText(const QString& expected, int timeoutMs = 5000);
    // The same without running the event loop, as a busy GUI thread waits.
    bool waitForTextBlocking(const QString& expected, int timeoutMs);
    bool waitForKeysym(unsigned long keysym, int timeoutMs = 5000);
    // Puts text and an image on the clipboard in the probe; true once it owns it.
    bool ownClipboard(int timeoutMs = 5000);
    // The clipboard as the probe reads it: "<text> WxH" ("" on time-out).
    QString readClipboard(int timeoutMs = 5000);

private:
    void readLines();
    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QRect m_geometry;
    QString m_text;
    QString m_selection;
    bool m_owned = false;
    QStringList m_clipboardReads;
    QVector<unsigned long> m_keysyms;
};
