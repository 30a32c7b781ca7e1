#pragma once
// CWidgetAE: a frame-sequence animation from the pictures of one folder (in
// name order), one frame per 50 ms, looping; the pop-ups' microphone.
#include <QSize>
#include <QStringList>
#include <QWidget>

class CWidgetAE : public QWidget {
    Q_OBJECT
public:
    explicit CWidgetAE(const QString& dir, QWidget* parent = nullptr);

    void setImgDir(const QString& dir);
    void setFrameSize(const QSize& size);
    void start();
    void stop();

    QStringList frameFiles() const { return frames; }
    int currentFrame() const { return frameIndex; }
    bool isRunning() const { return timerId != 0; }

    static constexpr int kFrameMs = 50;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QSize frameSize;
    QString imgDir;
    QStringList frames;
    int frameIndex = 0;
    int timerId = 0;
};
