#pragma once
// ScreenView: one screen frozen for a capture. It shows the screen as it was
// grabbed, dimmed, lets the user drag a selection, adjust it and draw lines,
// rectangles and ellipses on it, and hands the selection to an action. Views
// live only while a capture is open: each deletes itself when closed.
#include "widget/capture/capturebars.h"
#include "widget/capture/capturescreen.h"
#include "widget/capture/captureitems.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>

class ColorItem;
class QClipboard;
class QLabel;
class QPushButton;
class QScreen;
class QTimer;

class ScreenView : public QWidget {
    Q_OBJECT
public:
    enum Phase { NothingSelected = 0, Selecting = 1, Selected = 2 };
    enum Tool { LineTool = 0, RectangleTool = 1, EllipseTool = 2, NoTool = 4 };

    explicit ScreenView(QScreen* screen, QWidget* parent = nullptr);
    explicit ScreenView(const CaptureScreen& screen, QWidget* parent = nullptr);
    ~ScreenView() override;

    // The views of the open capture, from construction until each is closed.
    static QList<ScreenView*> openViews();
    // Closes every open view: the capture ends.
    static void closeAllViews();

    // Asks for a colour; an invalid colour means the user cancelled.
    using ColorPicker = std::function<QColor(const QColor& initial, QWidget* parent, const QString& title)>;
    void setColorPicker(ColorPicker picker);
    // Asks for a file name to save to; empty means the user cancelled.
    using SaveDialog = std::function<QString(QWidget* parent, const QString& title, const QString& proposedName,
                                             const QString& filter)>;
    void setSaveDialog(SaveDialog dialog);
    // How long an upload waits for the upload tool's answer.
    void setUploadTimeoutMs(int timeoutMs) { m_uploadTimeoutMs = timeoutMs; }

    const CaptureScreen& captureScreen() const { return m_screen; }
    void setBackground(const QPixmap& background);
    QPixmap background() const { return m_background; }
    QPixmap selectionImage() const { return m_selectionImage; }

    QRectF selection() const { return m_selection; }
    int phase() const { return m_phase; }
    int tool() const { return m_tool; }
    int handle() const { return m_handle; }
    QPointF startPoint() const { return m_startPoint; }
    QPointF currentPoint() const { return m_currentPoint; }
    bool rubberBandStopped() const { return m_rubberBandStopped; }
    const QList<LineItem*>& lines() const { return m_lines; }
    const QList<ShapeItem*>& rectangles() const { return m_rectangles; }
    const QList<ShapeItem*>& ellipses() const { return m_ellipses; }
    QColor penColor() const { return m_penColor; }
    QBrush fillBrush() const { return m_fillBrush; }
    int penWidth() const { return m_penWidth; }
    bool fillOn() const { return m_fillOn; }

    QWidget* toolBar() const { return m_toolBar.bar; }
    QWidget* paletteBar() const { return m_palette.bar; }
    const CaptureBars::ToolBar& toolBarParts() const { return m_toolBar; }
    const CaptureBars::Palette& paletteParts() const { return m_palette; }
    QLabel* sizeLabel() const { return m_sizeLabel; }

public slots:
    void drawLine();
    void drawRect();
    void drawEllipse();
    void colorItemChanged(const QColor& color);
    void colorSelection();
    void pointSizeChanged(int size);
    void btnBrushClicked();

    void copyImage();
    void saveImage();
    void uploadPicGo();
    void ocrText();
    void ocrTransfer();

signals:
    // An OCR action ended the capture: 2 OCR only, 1 OCR and translation.
    void onSignalsTransferButtonClicked(int value);
    // The view is closing (an action waiting on it gives up).
    void closing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void toggleTool(int tool);
    void pressInside(const QPointF& pos);
    void rightPress();
    void pinImage();
    // The selection in whole pixels (position and size truncated).
    QRect selectionArea() const;
    // Reads the selection off the screen as the user sees it, drawings and all.
    void takeSelectionImage();
    void finishWithOcr(int value);
    void hover(const QPointF& pos);
    void adjust(const QPointF& pos);
    void placeChrome();
    void closeViewsOfOtherScreens(const QPoint& globalPos);
    void takeKeyboard();
    QPen drawingPen() const;
    bool drawingToolChosen() const { return m_tool != NoTool; }

    CaptureScreen m_screen;
    QPixmap m_background;
    QPixmap m_selectionImage;
    double m_screenWidth = 0;
    double m_screenHeight = 0;
    QPointF m_startPoint {-10, -10};
    QPointF m_currentPoint {-10, -10};
    QPointF m_dragPoint;
    QRectF m_selection;
    int m_phase = NothingSelected;
    int m_tool = NoTool;
    QClipboard* m_clipboard = nullptr;
    int m_handle = -1;
    CaptureBars::ToolBar m_toolBar;
    CaptureBars::Palette m_palette;
    QLabel* m_sizeLabel = nullptr;
    QList<LineItem*> m_lines;
    QList<ShapeItem*> m_rectangles;
    QList<ShapeItem*> m_ellipses;
    QColor m_penColor = Qt::black;
    QBrush m_fillBrush = QBrush(Qt::NoBrush);
    int m_penWidth = 2;
    bool m_rubberBandStopped = false;
    bool m_fillOn = false;

    // A rectangle or ellipse added by the current left press (removed again
    // when the press turns out to be a click).
    bool m_pressAddedShape = false;
    ColorPicker m_colorPicker;
    SaveDialog m_saveDialog;
    int m_uploadTimeoutMs;
    bool m_uploadWaiting = false;
    QTimer* m_focusRetry = nullptr;
    int m_focusAttempts = 0;
};
