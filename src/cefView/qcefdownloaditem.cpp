/*
 * Wraps a browser download and copies its state into plain fields, which outlast the browser's
 * object. start() settles the target file and accepts the download, cancel() ends it, and both
 * call refresh() so the fields match at once.
 */
#include "cefView/qcefdownloaditem.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWebEngineDownloadItem>

namespace {
QString systemSaveDialog(QWidget* parent, const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, QString(), suggestedPath);
}

// A static inside the function is set up on first use, so the dialog can be replaced at any time,
// even before the first download.
QCefDownloadItem::SaveDialog& saveDialog()
{
    static QCefDownloadItem::SaveDialog dialog = &systemSaveDialog;
    return dialog;
}
}

QCefDownloadItem::QCefDownloadItem(QWebEngineDownloadItem* item, QWidget* view)
    : m_item(item)
    , m_view(view)
{
    // The id the browser gives is unsigned; callers key downloads by int.
    m_id = int(item->id());
    m_url = item->url().toString();
    m_mimeType = item->mimeType();
    m_suggestedFileName = item->suggestedFileName();
    refresh();
}

QCefDownloadItem::~QCefDownloadItem() = default;

void QCefDownloadItem::setSaveDialog(SaveDialog dialog)
{
    saveDialog() = dialog ? std::move(dialog) : SaveDialog(&systemSaveDialog);
}

int QCefDownloadItem::percentComplete() const
{
    // Checked first, so a finished download of unknown or zero size still gives 100.
    if (m_complete)
        return 100;
    if (m_totalBytes <= 0)
        return -1;
    // Whole-number division rounds down: 2 of 3 bytes gives 200 / 3 = 66. The bound holds the
    // result at 100 if more arrives than was announced.
    return int(qBound<qint64>(0, m_receivedBytes * 100 / m_totalBytes, 100));
}

bool QCefDownloadItem::start(const QString& path, bool useDialog)
{
    // Starting needs a live browser object, the time window the view opens with setAnswering(),
    // and no earlier start.
    if (!m_item || !m_answering || m_started) {
        qWarning() << "download" << m_id << "can no longer be started";
        return false;
    }
    const QString defaultPath = QDir(m_item->downloadDirectory()).filePath(m_item->downloadFileName());
    QString target = path;
    if (useDialog) {
        target = saveDialog()(m_view, path.isEmpty() ? defaultPath : path);
        if (target.isEmpty()) {
            qInfo() << "download" << m_id << "refused in the save dialog";
            cancel();
            return false;
        }
    } else if (target.isEmpty()) {
        target = defaultPath;
    }
    const QFileInfo file(target);
    // Folder and name must be set before accept(); the browser does not take a new target
    // afterwards.
    m_item->setDownloadDirectory(file.absolutePath());
    m_item->setDownloadFileName(file.fileName());
    m_item->accept();
    // Set before refresh(), which fills in the full path only for a started download.
    m_started = true;
    refresh();
    return true;
}

void QCefDownloadItem::cancel()
{
    if (m_item)
        m_item->cancel();
    refresh();
    // Must follow refresh(), which overwrites the flag from the browser's state. A download that
    // was never started counts as cancelled whatever that state says, even when the browser's
    // object is gone.
    m_canceled = m_canceled || !m_started;
}

void QCefDownloadItem::refresh()
{
    // With the browser's object gone, the fields keep their last values.
    if (!m_item)
        return;
    m_totalBytes = m_item->totalBytes();
    m_receivedBytes = m_item->receivedBytes();
    if (m_started)
        m_fullPath = QDir(m_item->downloadDirectory()).filePath(m_item->downloadFileName());
    const auto state = m_item->state();
    m_inProgress = state == QWebEngineDownloadItem::DownloadInProgress;
    m_complete = state == QWebEngineDownloadItem::DownloadCompleted;
    m_canceled = state == QWebEngineDownloadItem::DownloadCancelled;
    m_interrupted = state == QWebEngineDownloadItem::DownloadInterrupted;
}
