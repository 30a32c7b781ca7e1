// The actions of a finished selection: copy, save, upload, pin, OCR. Each
// reads the selection off the screen first, while the view still shows it,
// and ends the capture by closing the view (a cancelled or failed save
// leaves it open so another name can be chosen).
#include "widget/capture/screenview.h"

#include "utils/apppaths.h"
#include "widget/capture/imageupload.h"
#include "widget/capture/imageview.h"
#include "widget/capture/localconfig.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace {
// Written whole or not at all: a failed write never leaves part of a file,
// nor replaces a file that was there.
bool writeImage(const QPixmap& image, const QString& path, const QByteArray& format)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(image.toImage())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}
}

QRect ScreenView::selectionArea() const
{
    return QRect(int(m_selection.x()), int(m_selection.y()), int(m_selection.width()), int(m_selection.height()));
}

void ScreenView::takeSelectionImage()
{
    // A paint may still be pending (the last drawing, the last resize): it
    // reaches the screen first, so the image is what the user saw.
    repaint();
    m_selectionImage = m_screen.grabArea ? m_screen.grabArea(selectionArea()) : QPixmap();
}

void ScreenView::copyImage()
{
    takeSelectionImage();
    m_clipboard->setPixmap(m_selectionImage);
    close();
}

void ScreenView::saveImage()
{
    takeSelectionImage();
    const QString proposed = picturesFolder() + QStringLiteral("/ScreenShot_")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))
                             + QStringLiteral(".jpg");
    const QString name = m_saveDialog(this, tr("保存图片"), proposed,
                                      QStringLiteral("JPEG File (*.jpg);;BMP File (*.bmp);;PNG File (*.png)"));
    if (name.isEmpty())
        return;
    const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (!writeImage(m_selectionImage, name, format)) {
        qWarning() << "the capture could not be saved as" << name << "; the capture stays open";
        return;
    }
    close();
}

void ScreenView::ocrText()
{
    qDebug() << "点击OCR";
    finishWithOcr(2);
}

void ScreenView::ocrTransfer()
{
    qDebug() << "点击翻译";
    finishWithOcr(1);
}

void ScreenView::finishWithOcr(int value)
{
    takeSelectionImage();
    const QString path = AppPaths::ocrPng();
    if (!writeImage(m_selectionImage, path, "PNG")) {
        // An older picture must never be read as this one.
        QFile::remove(path);
        qWarning() << "the OCR image could not be written" << path << "; no OCR";
        close();
        return;
    }
    emit onSignalsTransferButtonClicked(value);
    close();
}

void ScreenView::uploadPicGo()
{
    if (m_uploadWaiting)
        return;
    takeSelectionImage();
    // The upload tool takes the image from the clipboard; the request carries none.
    m_clipboard->setPixmap(m_selectionImage);

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);  // the tool is on this machine
    QNetworkRequest request(ImageUpload::url(ImageUpload::port()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.post(request, QByteArray());

    // The event loop keeps running while the tool works: it reads the image
    // from this program's clipboard meanwhile. Esc or a right press may close
    // the view then; it is deleted only once this call is over, since the
    // event that started the upload is still being delivered to it.
    QPointer<ScreenView> self(this);
    m_uploadWaiting = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
    bool timedOut = false;
    bool closed = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(this, &ScreenView::closing, &loop, [&] {
        closed = true;
        loop.quit();
    });
    limit.start(m_uploadTimeoutMs);
    loop.exec();
    if (!self) {
        reply->abort();
        return;
    }
    m_uploadWaiting = false;
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (closed) {
        reply->abort();
        qWarning() << "upload abandoned: the capture was closed while waiting";
        deleteLater();
        return;
    }

    QByteArray body;
    if (timedOut) {
        reply->abort();
        qWarning() << "the upload tool did not answer within" << m_uploadTimeoutMs << "ms";
    } else {
        if (reply->error() != QNetworkReply::NoError)
            qWarning() << "upload request failed:" << reply->errorString();
        body = reply->readAll();
    }
    const QString text =
        ImageUpload::clipboardText(ImageUpload::linkFromReply(body), LocalConfig::instance().copyWithMd());
    m_clipboard->setText(text);
    qDebug() << text;
    close();
}

void ScreenView::pinImage()
{
    takeSelectionImage();
    auto* pin = new ImageView;  // outlives the capture; deletes itself when closed
    pin->setImage(m_selectionImage);
    const QRect area = selectionArea().translated(m_screen.geometry.topLeft());
    pin->setGeometry(area.adjusted(-6, -6, 6, 6));
    pin->show();
    close();
}
