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

// Text for a paste that tells when it is read. Qt's X11 clipboard answers a
// SelectionRequest for a data format through QMimeData::data(), so every
// retrieveData() of a text format outside our own reads is a program fetching
// the paste (our own windows included, which read the clipboard directly).
class FetchNoticeMimeData : public QMimeData {
public:
    explicit FetchNoticeMimeData(std::function<void()> onFetched)
        : m_onFetched(std::move(onFetched))
    {
    }

    // Reads by the port itself (save, text) are not fetches.
    class OwnRead {
    public:
        explicit OwnRead(const QMimeData* data)
            : m_data(dynamic_cast<const FetchNoticeMimeData*>(data))
        {
            if (m_data)
                ++m_data->m_ownReads;
        }
        ~OwnRead()
        {
            if (m_data)
                --m_data->m_ownReads;
        }
        OwnRead(const OwnRead&) = delete;
        OwnRead& operator=(const OwnRead&) = delete;

    private:
        const FetchNoticeMimeData* m_data;
    };

protected:
    QVariant retrieveData(const QString& mimeType, QVariant::Type type) const override
    {
        QVariant value = QMimeData::retrieveData(mimeType, type);
        // Told once the answer is on its way: Qt sends it after this returns,
        // and keys sent on being told must reach the window after the text.
        if (m_ownReads == 0 && value.isValid() && m_onFetched)
            QMetaObject::invokeMethod(QCoreApplication::instance(), m_onFetched, Qt::QueuedConnection);
        return value;
    }

private:
    std::function<void()> m_onFetched;
    mutable int m_ownReads = 0;
};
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
    FetchNoticeMimeData::OwnRead ownRead(data);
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
    if (!clipboard)
        return QString();
    FetchNoticeMimeData::OwnRead ownRead(clipboard->mimeData());
    return clipboard->text();
}

void QtClipboardPort::setText(const QString& text)
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->setText(text);
}

bool QtClipboardPort::setPasteText(const QString& text, std::function<void()> onFetched)
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return false;
    auto* data = new FetchNoticeMimeData(std::move(onFetched)); // the clipboard takes ownership
    data->setText(text);
    clipboard->setMimeData(data);
    // Only the X11 clipboard is known to serve other programs through our
    // QMimeData at the moment they ask.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
