#pragma once
// el::Switch: an animated on/off switch with an optional text after it. Its
// thumb slides over 150 ms; stateChanged carries 2 (checked) or 0.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class QPropertyAnimation;

namespace el {

class Switch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int thumbPosition READ thumbPosition WRITE setThumbPosition NOTIFY thumbPositionChanged)
public:
    explicit Switch(QWidget* parent = nullptr);
    explicit Switch(const QString& text, QWidget* parent = nullptr);

    int thumbPosition() const { return m_thumbPosition; }
    void setThumbPosition(int position);

    QSize sizeHint() const override;

    // Where the track and the thumb's centre are drawn now (the disabled
    // switch shows its end position at once).
    QRectF trackRect() const;
    QPointF thumbCentre() const;

    static constexpr int kOnPosition = 36;

signals:
    void thumbPositionChanged();
    void stateChanged(int state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QRectF switchArea() const;
    void animateToState();

    const double m_trackRadius = 6.0;
    const double m_thumbOuterRadius = 13.0;
    const double m_thumbInset = 2.0;
    const int m_switchHeight = 26;
    const int m_marginLeft = 8, m_marginTop = 4, m_marginRight = 8, m_marginBottom = 4;
    const QColor m_trackOn{0x13, 0xce, 0x66};
    const QColor m_trackOff{0xd3, 0xd7, 0xd4};
    const QColor m_thumbOn{Qt::white};
    const QColor m_thumbOff{Qt::white};
    const QColor m_disabledTrack{Qt::gray};
    const QColor m_disabledThumb{Qt::white};
    const double m_disabledTrackOpacity = 0.25;
    const double m_disabledTextOpacity = 0.25;
    QPropertyAnimation* m_animation;
    int m_thumbPosition = 0;
    QPixmap m_thumbShadow;
    bool m_stateReported = false;
};

// The thumb's soft shadow: a translucent black disc, blurred.
QPixmap switchThumbShadow(double outerRadius, double inset, qreal devicePixelRatio);

}
