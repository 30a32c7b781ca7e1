#pragma once
// DownloadManager: the downloads the AI page started and that are still
// running, by id. One instance, made on first use once the application
// object exists; when the application is about to quit it cancels every
// download left and goes (never in a static destructor). After that there
// is none: instance() returns null.
//
// GUI thread only.
#include "cefView/qcefdownloaditem.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>

class DownloadManager : public QObject {
    Q_OBJECT
public:
    static DownloadManager* instance();

    // Logs the item, keeps it and starts it with the save dialog.
    void AddNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item);
    // Logs the item; a cancelled or complete one leaves the list.
    void UpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item);

    QList<int> ids() const { return m_items.keys(); }

private:
    DownloadManager() = default;
    ~DownloadManager() override = default;
    static void quit();
    static void log(const char* what, const QCefDownloadItem& item);

    QMap<int, QSharedPointer<QCefDownloadItem>> m_items;
};
