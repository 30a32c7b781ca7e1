/*
 * Plays a folder's files as a looping animation. Choosing a folder loads the file list and starts
 * the timer; a tick only requests a repaint, and painting draws the current frame and moves the
 * index on. Images are read as they are painted, so only their paths are held.
 */
#include "widget/common/cwidgetae.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTimerEvent>

CWidgetAE::CWidgetAE(const QString& dir, QWidget* parent)
    : QWidget(parent)
{
    setImgDir(dir);
}

void CWidgetAE::setImgDir(const QString& dir)
{
    if (dir == imgDir)
        return;
    imgDir = dir;
    stop();
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // An empty folder leaves the animation stopped, with the previous list and index kept.
    if (entries.isEmpty()) {
        qWarning() << "AE Dir is Empty!";
        return;
    }
    frames.clear();
    for (const QFileInfo& entry : entries)
        frames << entry.filePath();
    frameIndex = 0;
    // Resets the size on each successful folder change, so a custom setFrameSize must follow
    // setImgDir.
    setFrameSize(QSize(200, 200));
    start();
}

void CWidgetAE::setFrameSize(const QSize& size)
{
    frameSize = size;
    setFixedSize(size);
    resize(size);
}

void CWidgetAE::start()
{
    if (timerId == 0)
        timerId = startTimer(kFrameMs, Qt::CoarseTimer);
}

void CWidgetAE::stop()
{
    if (timerId != 0) {
        killTimer(timerId);
        timerId = 0;
    }
}

void CWidgetAE::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId)
        update();
    else
        QWidget::timerEvent(event);
}

void CWidgetAE::paintEvent(QPaintEvent*)
{
    if (frameIndex < 0 || frameIndex >= frames.size())
        return;
    // A folder entry that is no picture (a sub-folder) draws as nothing.
    const QImage frame(frames.at(frameIndex));
    if (!frame.isNull()) {
        const QImage image = frame.scaled(frameSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(this);
        painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
    }
    // Wraps at the end: with 3 frames, index 2 is followed by 0.
    frameIndex = (frameIndex + 1) % frames.size();
}
