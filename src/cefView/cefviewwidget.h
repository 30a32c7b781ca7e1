#pragma once
// CefViewWidget: the browser view of the AI window. The page's drag areas
// move the window, its corners are rounded, and its downloads go to the
// DownloadManager.
//
// A left press inside the page's draggable region asks the window system to
// move the top-level window; when there is no window manager, or it refuses,
// the window follows the pointer itself until the button is released, as
// FramelessWindow does. The system move is replaceable for tests.
#include "cefView/qcefview.h"

#include <QPoint>
#include <QRegion>
#include <QWindow>

#include <functional>

class CefViewWidget : public QCefView {
    Q_OBJECT
public:
    using SystemMove = std::function<bool(QWindow*)>;

    CefViewWidget(const QString& url, const QCefSetting* setting, QWidget* parent = nullptr);

    void setSystemMove(SystemMove move) { m_systemMove = std::move(move); }
    QRegion draggableRegion() const { return m_draggableRegion; }

public slots:
    void onDraggableRegionChanged(const QRegion& draggableRegion, const QRegion& nonDraggableRegion);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void onNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item) override;
    void onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item) override;

private:
    QRegion m_draggableRegion;
    QRegion m_nonDraggableRegion;  // kept, not consulted
    bool m_movingItself = false;
    QPoint m_dragOffset;
    SystemMove m_systemMove = [](QWindow* window) { return window && window->startSystemMove(); };
};
