#pragma once
// QCefDownloadItem: one download a page started, as its view reports it
// (QCefView::onNewDownloadItem, then onUpdateDownloadItem on every change).
//
// The browser asks once whether to take a download: start() must be called
// while onNewDownloadItem runs, or the download is cancelled. start("", true)
// asks the user for the file through the save dialog, which tests replace
// (setSaveDialog); a refused dialog cancels the download.
//
// The fields are those of the last report, so they stay readable after the
// browser has let go of the download.
#include <QPointer>
#include <QString>

#include <functional>

class QWebEngineDownloadItem;
class QWidget;

class QCefDownloadItem {
public:
    ~QCefDownloadItem();
    QCefDownloadItem(const QCefDownloadItem&) = delete;
    QCefDownloadItem& operator=(const QCefDownloadItem&) = delete;

    int id() const { return m_id; }
    QString url() const { return m_url; }
    QString mimeType() const { return m_mimeType; }
    QString suggestedFileName() const { return m_suggestedFileName; }
    // Where the file is written; empty until the download is started.
    QString fullPath() const { return m_fullPath; }
    // 0 to 100, or -1 while the size is unknown.
    int percentComplete() const;
    qint64 totalBytes() const { return m_totalBytes; }
    qint64 receivedBytes() const { return m_receivedBytes; }
    bool isStarted() const { return m_started; }
    bool isInProgress() const { return m_inProgress; }
    bool isComplete() const { return m_complete; }
    bool isCanceled() const { return m_canceled; }
    // Stopped by a network or disk failure; still cancellable.
    bool isInterrupted() const { return m_interrupted; }

    // Takes the download into path (a whole file path); with useDialog the
    // user picks the file, starting from path or the suggested name. An
    // empty path without the dialog takes the browser's download folder.
    // False (with a log line) when the download is no longer to be taken.
    bool start(const QString& path, bool useDialog);
    // Stops the download and removes what it wrote.
    void cancel();

    // The save dialog: returns the chosen file, or "" when the user refused.
    using SaveDialog = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
    // Replaces the dialog for every download (an empty function: the system's).
    static void setSaveDialog(SaveDialog dialog);

private:
    friend class QCefView;
    QCefDownloadItem(QWebEngineDownloadItem* item, QWidget* view);
    void refresh();
    void setAnswering(bool answering) { m_answering = answering; }

    QPointer<QWebEngineDownloadItem> m_item;
    QPointer<QWidget> m_view;
    bool m_answering = false;
    int m_id = 0;
    QString m_url;
    QString m_mimeType;
    QString m_suggestedFileName;
    QString m_fullPath;
    qint64 m_totalBytes = -1;
    qint64 m_receivedBytes = 0;
    bool m_started = false;
    bool m_inProgress = false;
    bool m_complete = false;
    bool m_canceled = false;
    bool m_interrupted = false;
};
