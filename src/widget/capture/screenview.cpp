/*
 * Covers one screen with a dimmed picture in which the user selects an area, adjusts it and draws
 * on it. The mouse handlers take m_phase from NothingSelected through Selecting, at the first left
 * press, to Selected at the release. From then on a hover stores the handle under the pointer in
 * m_handle, and the next press and drag act on that stored handle. The chosen tool decides whether
 * a drag inside moves the selection or draws. The open views find each other through a shared
 * registry, so that one can close the others.
 */
#include "widget/capture/screenview.h"

#include "utils/screenutils.h"
#include "widget/capture/capturegeometry.h"
#include "widget/capture/capturestyles.h"
#include "widget/capture/coloritem.h"
#include "widget/capture/imageupload.h"
#include "widget/capture/pointsizewidget.h"
#include "widget/el/kitfont.h"

#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDebug>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// Holds bare pointers and owns nothing. The constructor adds a view; closeEvent and the destructor
// take it out.
QList<ScreenView*>& registry()
{
    static QList<ScreenView*> views;
    return views;
}

// A view asks for the keyboard until it has it: the X server refuses the
// focus to a window that is not mapped yet, and a window manager may map it late.
constexpr int kFocusRetryMs = 50;
// 40 tries at 50 ms apart end the asking after about two seconds.
constexpr int kFocusAttempts = 40;

// The default colour picker; a cancelled dialog returns an invalid colour, which colorSelection
// tests for.
QColor askForColor(const QColor& initial, QWidget* parent, const QString& title)
{
    return QColorDialog::getColor(initial, parent, title);
}

// The default save dialog; it returns an empty string when the user cancels.
QString askForFileName(QWidget* parent, const QString& title, const QString& proposedName, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, proposedName, filter);
}
}

ScreenView::ScreenView(QScreen* screen, QWidget* parent)
    : ScreenView(CaptureScreen::of(screen), parent)
{
}

// Both constructors end here, and the view shows itself, so a caller has no show() to call.
ScreenView::ScreenView(const CaptureScreen& screen, QWidget* parent)
    : QWidget(parent)
    , m_screen(screen)
    , m_colorPicker(&askForColor)
    , m_saveDialog(&askForFileName)
    , m_uploadTimeoutMs(ImageUpload::kDefaultTimeoutMs)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setCursor(Qt::ArrowCursor);
    m_screenWidth = m_screen.geometry.width();
    m_screenHeight = m_screen.geometry.height();
    m_clipboard = QGuiApplication::clipboard();
    // Closing deletes the view, so it must be created with new. Qt defers that deletion to the
    // event loop, which lets a method go on after it has closed its own view.
    setAttribute(Qt::WA_DeleteOnClose);

    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setStyleSheet(CaptureStyles::sizeLabelStyle());
    m_sizeLabel->setAlignment(Qt::AlignCenter);
    QFont labelFont = m_sizeLabel->font();
    labelFont.setFamily(el::kitFontFamily());
    m_sizeLabel->setFont(labelFont);
    m_sizeLabel->hide();

    m_palette = CaptureBars::buildPalette(this);
    m_toolBar = CaptureBars::buildToolBar(this);
    connect(m_palette.pointSize, &PointSizeWidget::wheelscrolled, this, &ScreenView::pointSizeChanged);
    connect(m_palette.fill, &QPushButton::clicked, this, &ScreenView::btnBrushClicked);
    // The current colour reports clicked, without a colour, because a press opens the picker; the
    // swatches report itemClicked, which carries the colour to use.
    connect(m_palette.current, &ColorItem::clicked, this, &ScreenView::colorSelection);
    for (ColorItem* swatch : std::as_const(m_palette.swatches))
        connect(swatch, &ColorItem::itemClicked, this, &ScreenView::colorItemChanged);
    connect(m_toolBar.ocr, &QPushButton::clicked, this, &ScreenView::ocrText);
    connect(m_toolBar.translate, &QPushButton::clicked, this, &ScreenView::ocrTransfer);
    connect(m_toolBar.save, &QPushButton::clicked, this, &ScreenView::saveImage);
    connect(m_toolBar.copy, &QPushButton::clicked, this, &ScreenView::copyImage);

    // Must exist before show() below, since showEvent can start it through takeKeyboard.
    m_focusRetry = new QTimer(this);
    m_focusRetry->setInterval(kFocusRetryMs);
    connect(m_focusRetry, &QTimer::timeout, this, [this] {
        // The counter goes up only while the view is still inactive, as the first test ends the
        // condition otherwise.
        if (isActiveWindow() || ++m_focusAttempts >= kFocusAttempts) {
            m_focusRetry->stop();
            return;
        }
        activateWindow();
    });

    // Without tracking, move events come only while a button is held, and hover would never update
    // m_handle or the cursor.
    setMouseTracking(true);
    registry().append(this);
    raise();
    // Placed before it goes full screen, so it opens on its own screen also
    // where no window manager moves it there. Full screen, but not through
    // showFullScreen(), which would activate every view: the keyboard goes to
    // the view under the pointer (showEvent).
    setGeometry(m_screen.geometry);
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
    show();
}

ScreenView::~ScreenView()
{
    // Covers a view that is deleted without being closed; after a close there is nothing left to
    // remove.
    registry().removeAll(this);
    // The view owns its drawings through the bare pointers in these lists.
    qDeleteAll(m_lines);
    qDeleteAll(m_rectangles);
    qDeleteAll(m_ellipses);
}

QList<ScreenView*> ScreenView::openViews()
{
    // The caller gets a copy, so closing views while going through it is fine.
    return registry();
}

void ScreenView::closeAllViews()
{
    // closeEvent takes each view out of the registry, so the loop runs over a copy that stays
    // unchanged.
    const QList<ScreenView*> views = registry();
    for (ScreenView* view : views)
        view->close();
}

void ScreenView::setColorPicker(ColorPicker picker)
{
    // An empty function brings back the default dialog, so colorSelection has something it can
    // call.
    m_colorPicker = picker ? std::move(picker) : ColorPicker(&askForColor);
}

void ScreenView::setSaveDialog(SaveDialog dialog)
{
    // The same rule as for the colour picker: an empty function restores the default.
    m_saveDialog = dialog ? std::move(dialog) : SaveDialog(&askForFileName);
}

void ScreenView::setBackground(const QPixmap& background)
{
    m_background = background;
    update();
}

void ScreenView::drawLine()
{
    toggleTool(LineTool);
}

void ScreenView::drawRect()
{
    toggleTool(RectangleTool);
}

void ScreenView::drawEllipse()
{
    toggleTool(EllipseTool);
}

// Choosing the tool that is already on puts it away, so the same key or call switches a tool on
// and off.
void ScreenView::toggleTool(int tool)
{
    if (m_tool == tool) {
        m_tool = NoTool;
        m_palette.bar->hide();
    } else {
        m_tool = tool;
        // placeChrome puts the action bar 4 below the selection, so 6 leaves a gap of 2: with the
        // bottom at 300 and a bar 40 high, the bar ends at 344 and the palette starts at 346.
        m_palette.bar->move(QPointF(m_selection.left(), m_selection.bottom() + m_toolBar.bar->height() + 6).toPoint());
        m_palette.bar->show();
        m_palette.bar->raise();
    }
    // The cursor tells what a press does, and that changed with the tool.
    if (m_handle != CaptureGeometry::NoHandle)
        setCursor(CaptureGeometry::cursorFor(m_handle, drawingToolChosen()));
}

void ScreenView::colorItemChanged(const QColor& color)
{
    m_palette.current->setColor(color);
    m_penColor = color;
    // With the fill off the brush must stay NoBrush, or the next shape would be filled.
    if (m_fillOn)
        m_fillBrush = QBrush(color, Qt::SolidPattern);
}

void ScreenView::colorSelection()
{
    const QColor chosen = m_colorPicker(m_palette.current->color(), this, tr("选择颜色"));
    // A cancelled dialog leaves the colour as it was.
    if (!chosen.isValid())
        return;
    m_palette.current->setColor(chosen);
    m_penColor = chosen;
}

void ScreenView::pointSizeChanged(int size)
{
    m_penWidth = size;
}

void ScreenView::btnBrushClicked()
{
    m_fillOn = !m_fillOn;
    if (m_fillOn) {
        // The fill takes the pen colour of this moment; a swatch chosen while it is on changes
        // both.
        m_fillBrush = QBrush(m_penColor, Qt::SolidPattern);
        m_palette.fill->setStyleSheet(CaptureStyles::activeButtonStyle());
    } else {
        m_fillBrush = QBrush(Qt::NoBrush);
        m_palette.fill->setStyleSheet(CaptureStyles::buttonStyle());
    }
}

// Built anew from the present colour and width at each press that adds a drawing.
QPen ScreenView::drawingPen() const
{
    return QPen(QBrush(m_penColor), m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void ScreenView::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::RightButton:
        rightPress();
        return;
    case Qt::MiddleButton:
        pinImage();
        return;
    case Qt::LeftButton:
        break;
    default:
        return;
    }
    const QPointF pos = event->localPos();
    // Cleared at each left press, so that the release removes a shape only if this very press
    // added it.
    m_pressAddedShape = false;
    // The first left press starts the selection and settles which screen the capture goes on with.
    if (m_phase == NothingSelected) {
        m_startPoint = pos;
        m_currentPoint = pos;
        m_selection = QRectF(pos, QSizeF(0, 0));
        m_phase = Selecting;
        closeViewsOfOtherScreens(event->globalPos());
        takeKeyboard();
        placeChrome();
        update();
        return;
    }
    if (m_phase != Selected)
        return;
    // adjust measures the movement from this point, so it must be set before the first move of the
    // drag.
    m_dragPoint = pos;
    // The cursor serves as state here: hover sets the forbidden shape on the edges while a tool is
    // chosen, and that shape blocks both press and drag. Setting the cursor elsewhere changes what
    // a press does.
    if (cursor().shape() == Qt::ForbiddenCursor)
        return;
    // The handle is the one stored by the last hover or resize; it isn't worked out again from the
    // press position.
    if (m_handle == CaptureGeometry::Inside) {
        pressInside(pos);
    } else if (m_handle != CaptureGeometry::NoHandle) {
        // Through the resize step, so a press on the far side of a narrow
        // selection swaps the handle and the selection stays normalised.
        m_handle = CaptureGeometry::resize(m_selection, m_handle, pos);
        setCursor(CaptureGeometry::cursorFor(m_handle, drawingToolChosen()));
        placeChrome();
    }
    update();
}

void ScreenView::pressInside(const QPointF& pos)
{
    switch (m_tool) {
    case LineTool:
        // Lets hover move the line's end again after a right press had stopped it.
        m_rubberBandStopped = false;
        m_startPoint = pos;
        m_currentPoint = pos;
        // The line starts with no length and follows the pointer, even after the release, until
        // the next press. That press starts another line at its own point, so clicks at (10,10)
        // and (50,10) give a line between them and a new one starting at (50,10).
        m_lines.append(new LineItem {QLine(m_startPoint.toPoint(), m_currentPoint.toPoint()), drawingPen()});
        break;
    case RectangleTool:
    case EllipseTool:
        m_startPoint = pos;
        m_currentPoint = pos;
        (m_tool == RectangleTool ? m_rectangles : m_ellipses)
            .append(new ShapeItem {QRectF(m_startPoint, m_currentPoint), drawingPen(), m_fillBrush});
        // The shape is empty until a drag moves its corner; the flag lets the release drop it if
        // no drag came.
        m_pressAddedShape = true;
        break;
    default:
        setCursor(Qt::SizeAllCursor);
        break;
    }
}

void ScreenView::rightPress()
{
    qDebug() << "鼠标按住右击";
    // With the line tool on, a right press never closes the capture: the first one ends the chain
    // of lines and a repeated one does nothing.
    if (m_tool == LineTool) {
        // The line that follows the pointer goes; the capture stays.
        if (!m_lines.isEmpty() && !m_rubberBandStopped) {
            // Taken out of the list before it is deleted, so paintEvent can't meet a dangling
            // pointer.
            delete m_lines.takeLast();
            // A start point below -1 fails the tests in hover, as does the flag set next.
            m_startPoint = QPointF(-10, -10);
            m_rubberBandStopped = true;
            update();
        }
        return;
    }
    closeAllViews();
}

void ScreenView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->localPos();
    if (event->buttons() & Qt::LeftButton) {
        if (m_phase == Selecting) {
            m_currentPoint = pos;
            // Normalised so that a drag can go any way: from (200,200) to (150,120) gives a
            // selection at (150,120), 50 wide and 80 high.
            m_selection = QRectF(m_startPoint, m_currentPoint).normalized();
            placeChrome();
        } else if (m_phase == Selected && cursor().shape() != Qt::ForbiddenCursor) {
            adjust(pos);
        }
        update();
        return;
    }
    // No hover while a button is down: a drag keeps the handle it began with unless the resize
    // step swaps it.
    if (event->buttons() == Qt::NoButton && m_phase == Selected)
        hover(pos);
}

void ScreenView::hover(const QPointF& pos)
{
    m_handle = CaptureGeometry::handleAt(m_selection, pos);
    setCursor(CaptureGeometry::cursorFor(m_handle, drawingToolChosen()));
    // The open line follows the pointer inside the selection only; over an edge or outside, its
    // end stays at the last inside position.
    if (m_handle == CaptureGeometry::Inside && m_tool == LineTool && !m_rubberBandStopped && m_startPoint.x() > -1
        && m_startPoint.y() > -1 && !m_lines.isEmpty()) {
        m_currentPoint = pos;
        m_lines.last()->line.setP2(m_currentPoint.toPoint());
        update();
    }
}

void ScreenView::adjust(const QPointF& pos)
{
    qDebug() << "adjustShotScreen";
    // The movement since the last step, not since the press, as moving the selection sets
    // m_dragPoint again each time: from (100,100) to (104,97) it is (4,-3).
    const QPointF delta = pos - m_dragPoint;
    if (m_handle == CaptureGeometry::Inside) {
        switch (m_tool) {
        case LineTool:
            m_currentPoint = pos;
            if (!m_lines.isEmpty())
                m_lines.last()->line.setP2(m_currentPoint.toPoint());
            break;
        case RectangleTool:
        case EllipseTool: {
            m_currentPoint = pos;
            QList<ShapeItem*>& items = m_tool == RectangleTool ? m_rectangles : m_ellipses;
            // The corner set by the press stays fixed and the opposite one follows the pointer.
            if (!items.isEmpty())
                items.last()->rect.setBottomRight(m_currentPoint);
            break;
        }
        default:
            m_dragPoint = pos;
            m_selection = CaptureGeometry::moved(m_selection, delta, QSizeF(m_screenWidth, m_screenHeight));
            break;
        }
    } else if (m_handle != CaptureGeometry::NoHandle) {
        // The returned handle must be stored: once the top-right corner is dragged past the left
        // edge, the pointer holds the top-left one, and the cursor has to turn with it.
        m_handle = CaptureGeometry::resize(m_selection, m_handle, pos);
        setCursor(CaptureGeometry::cursorFor(m_handle, drawingToolChosen()));
    }
    placeChrome();
}

void ScreenView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->localPos();
    if (m_phase == Selecting) {
        m_currentPoint = pos;
        m_selection = QRectF(m_startPoint, m_currentPoint).normalized();
        // Set before placeChrome, which shows the action bar in this phase alone.
        m_phase = Selected;
        placeChrome();
    } else if (m_phase == Selected && m_pressAddedShape && qAbs(pos.x() - m_startPoint.x()) < 0.001
               && qAbs(pos.y() - m_startPoint.y()) < 0.001) {
        // A click, not a drag: the empty shape it added goes again.
        QList<ShapeItem*>& items = m_tool == RectangleTool ? m_rectangles : m_ellipses;
        if (!items.isEmpty())
            delete items.takeLast();
    }
    m_pressAddedShape = false;
    update();
}

// Puts the action bar and the size label where the selection now is, and so must run after each
// change of m_selection. Before a selection exists it does nothing.
void ScreenView::placeChrome()
{
    if (m_phase == Selected) {
        m_toolBar.bar->move(QPointF(m_selection.left(), m_selection.bottom() + 4).toPoint());
        m_toolBar.bar->show();
        m_toolBar.bar->raise();
    }
    if (m_phase == Selecting || m_phase == Selected) {
        m_sizeLabel->setText(QStringLiteral("%1 × %2").arg(m_selection.width()).arg(m_selection.height()));
        // Sized to the new text first, because the position below depends on the label's height:
        // with the top at 100 and a height of 20 it goes to y = 78.
        m_sizeLabel->adjustSize();
        m_sizeLabel->move(QPointF(m_selection.left(), m_selection.top() - m_sizeLabel->height() - 2).toPoint());
        m_sizeLabel->show();
    }
}

void ScreenView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_background);
    // Dims the whole view; the selected area is then painted again at full brightness from the
    // same background.
    painter.fillRect(rect(), QColor(0, 0, 0, 160));
    if (m_phase == Selecting || m_phase == Selected) {
        const double ratio = ScreenUtils::GetScreenFactor();
        if (m_phase == Selecting)
            qDebug() << "DRAWINIG" << "t " << ratio;
        else
            qDebug() << "DRAWEND" << m_currentPoint.x() << m_selection.bottom();
        // The border goes first, so the picture drawn next covers the half of the stroke that lies
        // inside the selection.
        painter.setPen(CaptureStyles::selectionBorderPen());
        painter.drawRect(m_selection);
        // The background holds device pixels; the selection is in view units.
        const QRectF source(m_selection.x() * ratio, m_selection.y() * ratio, m_selection.width() * ratio,
                            m_selection.height() * ratio);
        // With a ratio of 1.5, a selection at (100,40) of 200 x 100 reads the pixels at (150,60),
        // 300 x 150.
        painter.drawPixmap(m_selection, m_background, source);
    }
    // Drawings are stacked by kind, not by age: ellipses cover rectangles, and both cover lines.
    for (const LineItem* item : std::as_const(m_lines)) {
        painter.setPen(item->pen);
        painter.drawLine(item->line);
    }
    for (const ShapeItem* item : std::as_const(m_rectangles)) {
        painter.setPen(item->pen);
        painter.setBrush(item->brush);
        painter.drawRect(item->rect);
    }
    for (const ShapeItem* item : std::as_const(m_ellipses)) {
        painter.setPen(item->pen);
        painter.setBrush(item->brush);
        painter.drawEllipse(item->rect);
    }
}

void ScreenView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_L:
        drawLine();
        break;
    case Qt::Key_P:
        drawRect();
        break;
    case Qt::Key_M:
        drawEllipse();
        break;
    case Qt::Key_O:
        ocrText();
        break;
    case Qt::Key_S:
        saveImage();
        break;
    case Qt::Key_U:
        uploadPicGo();
        break;
    case Qt::Key_Return:
        copyImage();
        break;
    case Qt::Key_Escape:
        closeAllViews();
        break;
    default:
        // Keys without a meaning here go to the base class, which ignores them so that a parent
        // can have them.
        QWidget::keyPressEvent(event);
        break;
    }
}

void ScreenView::closeViewsOfOtherScreens(const QPoint& globalPos)
{
    // A copy again, as close() changes the registry during the loop.
    const QList<ScreenView*> views = registry();
    for (ScreenView* view : views) {
        // Screen geometries lie on the virtual desktop, so the test needs the global position, not
        // one within the view.
        if (view != this && !view->m_screen.geometry.contains(globalPos))
            view->close();
    }
}

// A capture starts from a hot key or a mouse key while another program has
// the focus, and nothing else gives a view the keys: without this, Esc and
// the letter keys would go to that program. Where no window manager runs,
// nothing but the view itself can move the focus.
void ScreenView::takeKeyboard()
{
    raise();
    activateWindow();
    if (!isActiveWindow()) {
        // Each call gets its full number of tries, even if an earlier round is still running.
        m_focusAttempts = 0;
        m_focusRetry->start();
    }
}

void ScreenView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // When several views open together, the one under the pointer asks for the keyboard and the
    // others stay quiet.
    if (m_screen.geometry.contains(QCursor::pos()))
        takeKeyboard();
}

void ScreenView::closeEvent(QCloseEvent* event)
{
    // The object lives on until the deferred deletion, so it leaves the registry now and no longer
    // counts as open.
    registry().removeAll(this);
    // A pending retry would otherwise activate a view that is going away.
    m_focusRetry->stop();
    emit closing();
    QWidget::closeEvent(event);
}

void ScreenView::changeEvent(QEvent* event)
{
    // The button texts are set from code, so they must be set again when a translator is installed
    // or removed.
    if (event->type() == QEvent::LanguageChange)
        CaptureBars::retranslate(m_toolBar, m_palette);
    QWidget::changeEvent(event);
}

