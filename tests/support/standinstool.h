#pragma once
// zym-standins run by a test: it writes ca.pem and a deploy.ini pointing at
// its stand-ins into a folder (a case's application folder), serves the
// vendor's key set and every cloud service, and ends with the object.
#include <QByteArray>
#include <QProcess>
#include <QString>

class StandInsTool {
public:
    StandInsTool() = default;
    ~StandInsTool();
    StandInsTool(const StandInsTool&) = delete;
    StandInsTool& operator=(const StandInsTool&) = delete;

    // Starts the tool into `folder` and waits until deploy.ini is written.
    bool start(const QString& folder, int timeoutMs = 20000);
    // The websocket origin of its speech service ("wss://127.0.0.1:PORT"),
    // for SORVANTA_ENDPOINT.
    QString websocketOrigin() const;
    // What it has printed so far.
    QByteArray output();

private:
    QProcess m_process;
    QByteArray m_output;
};
