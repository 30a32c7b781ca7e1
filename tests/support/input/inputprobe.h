#pragma once
// Runs zym-inputprobe, another process with a focused line edit, and reads
// what it reports: the keysyms it received and its text.
#include <QObject>
#include <QProcess>
#include <QRect>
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
    bool waitForKeysym(unsigned long keysym, int timeoutMs = 5000);

private:
    void readLines();
    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QRect m_geometry;
    QString m_text;
    QString m_selection;
    QVector<unsigned long> m_keysyms;
};
