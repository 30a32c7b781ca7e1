/*
 * Keeps a shared reference to each running download, from its start until an update shows it
 * cancelled or complete. The instance is created on demand and taken down by quit(), which also
 * bars a new one.
 */
#include "cefView/downloadmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>

namespace {
QMutex s_mutex;
DownloadManager* s_instance = nullptr;
// Tells "already gone" from "not made yet", so a late call to instance() does not create a second
// manager during shutdown.
bool s_gone = false;
}

DownloadManager* DownloadManager::instance()
{
    QMutexLocker lock(&s_mutex);
    if (s_instance || s_gone)
        return s_instance;
    if (!QCoreApplication::instance()) {
        qWarning() << "the download list needs the application object first";
        return nullptr;
    }
    s_instance = new DownloadManager;
    connect(qApp, &QCoreApplication::aboutToQuit, s_instance, &DownloadManager::quit);
    return s_instance;
}

void DownloadManager::quit()
{
    DownloadManager* manager = nullptr;
    {
        // The lock covers only the pointer swap. If cancelling an item leads back to instance(),
        // that call must find the mutex free, since it is not recursive, and gets null, so m_items
        // is not changed during the loop below.
        QMutexLocker lock(&s_mutex);
        manager = s_instance;
        s_instance = nullptr;
        s_gone = true;
    }
    if (!manager)
        return;
    for (const auto& item : std::as_const(manager->m_items)) {
        qDebug() << "DownloadManager: cancelled at quit:" << item->id();
        item->cancel();
    }
    delete manager;
}

void DownloadManager::log(const char* what, const QCefDownloadItem& item)
{
    qDebug() << what << "  id: " << item.id() << "\n"
             << "  name: " << item.suggestedFileName() << "\n"
             << "  path: " << item.fullPath() << "\n"
             << "  percent: " << item.percentComplete() << "%, " << item.totalBytes() << "/" << item.receivedBytes()
             << "\n"
             << "  canceled: " << item.isCanceled() << "\n"
             << "  complete: " << item.isComplete();
}

void DownloadManager::AddNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item)
{
    log("DownloadManager::AddNewDownloadItem:", *item);
    // Inserted before start(), because the save dialog can run an event loop in which updates for
    // this id arrive.
    m_items.insert(item->id(), item);
    // The user picks the file; a refused dialog cancels the download.
    if (!item->start(QString(), true))
        m_items.remove(item->id());
}

void DownloadManager::UpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item)
{
    log("DownloadManager::UpdateDownloadItem:", *item);
    // An interrupted download is neither, so it stays listed and is still cancelled at quit.
    if (item->isCanceled() || item->isComplete())
        m_items.remove(item->id());
}
