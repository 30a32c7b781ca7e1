#pragma once
// AspectRatioPixmapLabel: shows a picture scaled to 95 % of the label,
// keeping its aspect ratio, at every size (the device picture).
#include <QLabel>
#include <QPixmap>

class AspectRatioPixmapLabel : public QLabel {
    Q_OBJECT
public:
    explicit AspectRatioPixmapLabel(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();

    QPixmap m_source;
};
