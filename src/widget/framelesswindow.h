#pragma once
// FramelessWindow<T>: the frameless, translucent base of the program's
// top-level windows (T is QDialog, QMainWindow or QWidget). The user moves
// the window by pressing on its title-bar widgets, resizes a resizable one
// from its eight border regions and maximises it by a double-click on a
// title-bar widget; Return and Enter can be swallowed so that a line edit's
// Return never accepts or closes a dialog. Everything happens in one event
// filter that the window installs on itself.
//
// On X11 a drag asks the window manager to move the window, except for
// windows that bypass it (tool tips, pop-ups): those, and any window whose
// system move is refused, move themselves.
#include "widget/framelessgeometry.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <functional>

template <typename T>
class FramelessWindow : public T {
public:
    using SystemMove = std::function<bool(QWindow*)>;
    using ScreenAreas = std::function<QVector<frameless::ScreenArea>()>;

    FramelessWindow(bool translucentBackground, QWidget* parent, bool swallowEnterKey)
        : T(parent)
        , swallowEnterKey(swallowEnterKey)
        , borderWidth(frameless::borderWidthFor(this->devicePixelRatioF()))
    {
        this->installEventFilter(this);
        this->setWindowFlags(this->windowFlags() | Qt::FramelessWindowHint);
        if (translucentBackground)
            this->setAttribute(Qt::WA_TranslucentBackground);
    }
    explicit FramelessWindow(QWidget* parent = nullptr)
        : FramelessWindow(true, parent, true)
    {
    }
    ~FramelessWindow() override = default;

    void setTitleBar(const QVector<QWidget*>& widgets) { titleBar = widgets; }

    // Seams for tests: the window system's move and the screens' areas.
    void setSystemMove(SystemMove move) { m_systemMove = std::move(move); }
    void setScreenAreas(ScreenAreas areas) { m_screenAreas = std::move(areas); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (!s_mouseTrackingOn) {
                s_mouseTrackingOn = true;
                switchOnMouseTracking();
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (swallowEnterKey && (key == Qt::Key_Return || key == Qt::Key_Enter))
                return true;
            break;
        }
        case QEvent::Move:
            if (pressed)
                onMoving(this->geometry().topLeft());
            if (snapToScreenEdges && snap())
                return true;
            break;
        case QEvent::MouseMove:
            mouseMoveStep(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
            mousePressStep(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            mouseReleaseStep();
            break;
        case QEvent::MouseButtonDblClick:
            if (resizable && !noDoubleClickMaximise
                && isTitleBarWidget(static_cast<QMouseEvent*>(event)->globalPos())) {
                if (this->isMaximized())
                    this->showNormal();
                else
                    this->showMaximized();
            }
            break;
        default:
            break;
        }
        return T::eventFilter(watched, event);
    }

protected:
    // Hooks for subclasses; the base does nothing.
    virtual void onResizing(const QRect& geometry) { Q_UNUSED(geometry) }
    virtual void onResized(const QRect& rect) { Q_UNUSED(rect) }
    virtual void onMoving(const QPoint& topLeft) { Q_UNUSED(topLeft) }
    virtual void onMoved(const QPoint& topLeft) { Q_UNUSED(topLeft) }

    bool swallowEnterKey;
    bool pressed = false;
    bool resizable = false;
    bool useSystemMove = true;
    bool systemMoveStarted = false;
    bool snapToScreenEdges = false;
    bool noDoubleClickMaximise = false;
    int region = frameless::None;
    int borderWidth;
    QPoint dragOffset;
    QRect pressGeometry;
    QMargins margins;
    QVector<QWidget*> titleBar;

private:
    // One flag per instantiation: only the first window of each kind to be
    // painted gets mouse tracking from the base.
    static inline bool s_mouseTrackingOn = false;

    void switchOnMouseTracking()
    {
        this->setMouseTracking(true);
        for (QWidget* child : this->template findChildren<QWidget*>())
            child->setMouseTracking(true);
    }

    bool isTitleBarWidget(const QPoint& globalPos) const
    {
        QWidget* under = QApplication::widgetAt(globalPos);
        return under && titleBar.contains(under);
    }

    bool snap()
    {
        const std::optional<QPoint> position = frameless::snappedPosition(this->geometry(), m_screenAreas());
        if (!position)
            return false;
        if (*position != this->geometry().topLeft())
            this->move(*position);
        return true;
    }

    void mousePressStep(QMouseEvent* event)
    {
        pressGeometry = this->geometry();
        if (event->button() != Qt::LeftButton)
            return;
        if (region != frameless::None) {
            pressed = true;
            this->grabMouse();
            return;
        }
        if (!isTitleBarWidget(event->globalPos()))
            return;
        pressed = true;
        dragOffset = event->globalPos() - this->frameGeometry().topLeft();
        systemMoveStarted = false;
        if (useSystemMove && !frameless::bypassesWindowManager(this->windowFlags()))
            systemMoveStarted = m_systemMove(this->windowHandle());
    }

    void mouseReleaseStep()
    {
        pressed = false;
        if (region != frameless::None) {
            region = frameless::None;
            this->releaseMouse();
            this->setCursor(Qt::ArrowCursor);
        }
        const QRect now = this->geometry();
        if (now != pressGeometry)
            onMoved(now.topLeft());
        if (now.size() != pressGeometry.size())
            onResized(this->rect());
    }

    void mouseMoveStep(QMouseEvent* event)
    {
        const QPoint p = event->globalPos();
        // A window manager that took over a move keeps the release to itself;
        // a move without the left button means the drag is over.
        if (pressed && !(event->buttons() & Qt::LeftButton) && region == frameless::None)
            pressed = false;
        if (!pressed) {
            detectRegion(p);
            return;
        }
        if (frameless::screenUnder(m_screenAreas(), p) < 0) {
            event->ignore();
            return;
        }
        if (region == frameless::None) {
            if (!systemMoveStarted)
                this->move(p - dragOffset);
            event->accept();
            return;
        }
        const QRect current(this->mapToGlobal(this->rect().topLeft()), this->mapToGlobal(this->rect().bottomRight()));
        const QRect r = frameless::resizedGeometry(region, current, p, this->minimumSize());
        this->setGeometry(r);
        onResizing(r);
    }

    void detectRegion(const QPoint& p)
    {
        if (!resizable)
            return;
        const QRect area = this->contentsRect().adjusted(margins.left(), margins.top(), -margins.right(),
                                                         -margins.bottom());
        region = frameless::hitRegion(this->mapToGlobal(area.topLeft()), this->mapToGlobal(area.bottomRight()), p,
                                      borderWidth);
        this->setCursor(frameless::cursorFor(region));
    }

    SystemMove m_systemMove = [](QWindow* window) { return window && window->startSystemMove(); };
    ScreenAreas m_screenAreas = &frameless::currentScreenAreas;
};
