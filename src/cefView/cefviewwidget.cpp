/*
 * Turns presses in the page's draggable region into window moves, masks the view to rounded
 * corners and hands downloads on. Each mouse handler calls the base class first, so the page still
 * gets the event. A press chooses between the system move and the view's own, and move and release
 * act on that choice through m_movingItself.
 */
#include "cefView/cefviewwidget.h"

#include "cefView/downloadmanager.h"
#include "widget/framelessgeometry.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainterPath>
#include <QWindow>

CefViewWidget::CefViewWidget(const QString& url, const QCefSetting* setting, QWidget* parent)
    : QCefView(url, setting, parent)
{
    connect(this, &QCefView::draggableRegionChanged, this, &CefViewWidget::onDraggableRegionChanged);
}

void CefViewWidget::onDraggableRegionChanged(const QRegion& draggableRegion, const QRegion& nonDraggableRegion)
{
    m_draggableRegion = draggableRegion;
    m_nonDraggableRegion = nonDraggableRegion;
}

void CefViewWidget::mousePressEvent(QMouseEvent* event)
{
    QCefView::mousePressEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !m_draggableRegion.contains(event->pos()))
        return;
    QWidget* top = window();
    // The offset holds the grabbed point still under the pointer: a press at (500, 320) on a frame
    // at (400, 300) gives (100, 20), and a pointer at (530, 350) then puts the window at (430,
    // 330).
    m_dragOffset = event->globalPos() - top->frameGeometry().topLeft();
    // The system move is not even tried for a window that bypasses the window manager.
    const bool systemMove =
        !frameless::bypassesWindowManager(top->windowFlags()) && m_systemMove(top->windowHandle());
    m_movingItself = !systemMove;
}

void CefViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    QCefView::mouseMoveEvent(event);
    if (!m_movingItself)
        return;
    // The button can be up without a release having arrived here; ending the move now stops the
    // window from following a bare pointer.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_movingItself = false;
        return;
    }
    window()->move(event->globalPos() - m_dragOffset);
}

void CefViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QCefView::mouseReleaseEvent(event);
    m_movingItself = false;
}

void CefViewWidget::resizeEvent(QResizeEvent* event)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10, Qt::AbsoluteSize);
    // The mask is a fixed shape, so it has to be rebuilt for every new size.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QCefView::resizeEvent(event);
}

void CefViewWidget::onNewDownloadItem(const QSharedPointer<QCefDownloadItem>& item)
{
    // The manager is null once the application is quitting; the item is then left unstarted.
    if (DownloadManager* manager = DownloadManager::instance())
        manager->AddNewDownloadItem(item);
}

void CefViewWidget::onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem>& item)
{
    if (DownloadManager* manager = DownloadManager::instance())
        manager->UpdateDownloadItem(item);
}
