#pragma once
// PointSizeWidget: the palette's pen-size control, a blue square with a
// white dot as big as the pen. The wheel changes the size from 2 to 16.
#include <QLabel>

class PointSizeWidget : public QLabel {
    Q_OBJECT
public:
    static constexpr int kMinimum = 2;
    static constexpr int kMaximum = 16;

    explicit PointSizeWidget(int size = kMinimum, QWidget* parent = nullptr);

    int pointSize() const { return m_size; }
    // The dot's radius: 0.7 of the size, at least 2.
    static int dotRadius(int size);

signals:
    void wheelscrolled(int size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setPointSize(int size);
    int m_size = kMinimum;
};
