#pragma once
// ImageView: a capture pinned to the desktop, a frameless window that stays
// on top, with a soft blue frame. Drag it with the left button, zoom it with
// the wheel, close it from its context menu.
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    // Stores the image and sizes the window to it plus a 6-pixel frame.
    void setImage(const QPixmap& image);
    QPixmap image() const { return m_image; }
    int zoomLevel() const { return m_zoom; }
    // The menu of the last right press (null before one, or once it closed).
    QMenu* contextMenu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_zoom = 10;
    QPoint m_dragOffset;
    QPixmap m_image;
    bool m_pressed = false;
    QPointer<QMenu> m_menu;
};
