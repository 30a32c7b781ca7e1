#pragma once
// ColorItem: one 25 x 25 colour swatch of the capture palette. It shows a
// grey frame while the pointer is over it; a press reports its colour.
#include <QColor>
#include <QLabel>

class ColorItem : public QLabel {
    Q_OBJECT
public:
    explicit ColorItem(const QColor& color, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isHovered() const { return m_hover; }

signals:
    void itemClicked(const QColor& color);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor m_color;
    bool m_hover = false;
};
