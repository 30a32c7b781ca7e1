#pragma once
// The geometry rules of FramelessWindow as plain functions: which border
// region a cursor is over, how a border drag changes the window, where a
// window snaps to a screen edge, and which windows the window manager moves.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>
#include <Qt>

#include <optional>

namespace frameless {

enum BorderRegion {
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
    TopLeft = 4,
    BottomLeft = 5,
    BottomRight = 6,
    TopRight = 7,
    None = 8,
};

// The cursor shown over a region (the arrow for None and unknown values).
Qt::CursorShape cursorFor(int region);

// Thickness of the border regions: 4 px scaled by the pixel ratio,
// truncated toward zero (5 at 125 %, 6 at 150 %).
int borderWidthFor(qreal devicePixelRatio);

// The region under `p` for a measured area whose first and last pixels are
// `topLeft` and `bottomRight` (global). Every bound counts as inside.
int hitRegion(const QPoint& topLeft, const QPoint& bottomRight, const QPoint& p, int borderWidth);

// The geometry a border drag asks for: `current` spans the window's first
// to last pixel (global), `p` is the cursor. An edge that would bring the
// window to its minimum size stays where it is, so the window never slides.
QRect resizedGeometry(int region, const QRect& current, const QPoint& p, const QSize& minimum);

struct ScreenArea {
    QRect geometry;   // the whole screen
    QRect available;  // without panels and docks
};
QVector<ScreenArea> currentScreenAreas();

// The first screen (in order) whose available area holds `p`, or -1.
int screenUnder(const QVector<ScreenArea>& screens, const QPoint& p);

// Where a window at `geometry` snaps to within `distance` of a screen edge:
// the first screen and edge that match decide, and only that coordinate
// changes. Nothing when no edge is that close.
std::optional<QPoint> snappedPosition(const QRect& geometry, const QVector<ScreenArea>& screens,
                                      int distance = 20);

// Tool-tip and pop-up windows (and those that ask to) bypass the window
// manager on X11: it never moves them, so they must move themselves.
bool bypassesWindowManager(Qt::WindowFlags flags);

}
