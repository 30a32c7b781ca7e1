#pragma once
// Shared pieces of the capture tests: screens laid out by the test, a
// picture whose colours tell where a pixel came from, and pointer events as
// the window system delivers them to a view.
#include "widget/capture/capturescreen.h"

#include <QColor>
#include <QEvent>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

class ImageView;
class ScreenView;

namespace CaptureFixture {

// Four solid quadrants: red top-left, green top-right, blue bottom-left,
// yellow bottom-right. `ratio` makes a picture of a scaled screen: size
// times ratio in pixels, that device pixel ratio.
QPixmap quadrants(const QSize& logicalSize, qreal ratio = 1.0);
QColor quadrantColour(const QSize& logicalSize, const QPointF& logicalPoint);

// A screen at `geometry` that showed quadrants; areas are read from that picture.
CaptureScreen fakeScreen(const QRect& geometry);

// The colour under the capture's dimming layer (black at alpha 160).
QColor dimmed(const QColor& colour);

// A mouse event at a global position, delivered to `view` at the matching
// position on its screen (not its window: a laid-out screen need not be where
// the window system put the window).
void mouse(ScreenView* view, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
           Qt::MouseButtons buttons);

// Closes every open view and lets the closed views go.
void closeCapture();

// The pinned captures on the desktop.
QList<ImageView*> pinnedViews();

// A frameless window showing quadrants at a known place: what a grab of the
// screen must give back.
class PatternWindow : public QWidget {
public:
    explicit PatternWindow(const QRect& geometry);
    // The colour the window shows at a global point inside it.
    QColor colourAt(const QPoint& global) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_geometry;
};

}
