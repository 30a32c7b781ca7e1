#include "platform/linux/qtclipboardport.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard* systemClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning() << "clipboard unavailable: no GUI application";
        return nullptr;
    }
    return QGuiApplication::clipboard();
}
}

ClipboardSnapshot QtClipboardPort::save()
{
    ClipboardSnapshot snapshot;
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return snapshot;
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return snapshot;
    for (const QString& format : data->formats())
        snapshot.formats.append({format, data->data(format)});
    return snapshot;
}

void QtClipboardPort::restore(const ClipboardSnapshot& snapshot)
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return;
    if (snapshot.isEmpty()) {
        clipboard->clear();
        return;
    }
    auto* data = new QMimeData; // the clipboard takes ownership
    for (const auto& [format, bytes] : snapshot.formats)
        data->setData(format, bytes);
    clipboard->setMimeData(data);
}

QString QtClipboardPort::text()
{
    QClipboard* clipboard = systemClipboard();
    return clipboard ? clipboard->text() : QString();
}

void QtClipboardPort::setText(const QString& text)
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->setText(text);
}
