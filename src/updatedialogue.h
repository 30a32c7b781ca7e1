#pragma once
// UpdateDialogue: the small window of the update check. It asks the vendor's
// administration server for the newest release, compares it with the running
// version and, when the user agrees, downloads the installer beside the
// program, checks it against the SHA-256 (and, when the deployment names a
// key, the signature) the reply announced, starts it and quits so that it
// can replace the program. One shared instance, released when the
// application begins to quit.
#include "core/update/installercheck.h"
#include "widget/framelesswindow.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QSaveFile;

namespace el {
class Button;
}

class UpdateDialogue : public FramelessWindow<QWidget> {
    Q_OBJECT
public:
    static QSharedPointer<UpdateDialogue> instance();
    // Drops the shared instance (done at aboutToQuit; tests call it between cases).
    static void releaseInstance();
    ~UpdateDialogue() override;

    void startversion(const QString& version);
    // "5.0.53" -> 5053: every "." removed, the rest read as a decimal (0 when it is not one).
    static int versionToInt(const QString& text);

    // What the status line says.
    enum class Status { Found, Checking, NetworkError, NewVersion, Latest, CheckFailed };
    Status status() const { return m_status; }
    QString downloadUrl() const { return m_downloadUrl; }

    // Seams: how the program quits once the installer runs, and how long the
    // check may go without a byte before it counts as a network error.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    void setCheckTimeout(int ms);

    void retranslateUi();

protected:
    bool event(QEvent* event) override;

private slots:
    void finishedSlot(QNetworkReply* reply);
    void on_startButton_clicked();
    void replyFinished(QNetworkReply* reply);
    void loadError(QNetworkReply::NetworkError code);
    void loadProgress(qint64 received, qint64 total);
    void readContent();

private:
    explicit UpdateDialogue(QWidget* parent = nullptr);
    void initUi();
    void analysisVersion(const QByteArray& body, int httpStatus);
    void setStatus(Status status, qint64 number = 0);
    bool installAndStart();
    void dropInstallerFile();
    QString loggable(QString text) const;
    QString loggableBody(const QByteArray& body) const;

    QLabel* iconLabel;
    QLabel* titleLabel;
    QLabel* statusLabel;
    el::Button* downloadButton;
    QNetworkAccessManager* checkManager;
    QString currentVersion;
    QNetworkAccessManager* downloadManager;
    QNetworkReply* downloadReply = nullptr;
    QSaveFile* installerFile = nullptr;
    QProgressBar* progressBar;
    QString m_downloadUrl;

    InstallerCheck m_check;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    Status m_status = Status::Found;
    qint64 m_statusNumber = 0;
    std::function<void()> m_quit;
};
