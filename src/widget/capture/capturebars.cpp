/*
 * Builds the capture's two bars, the tool bar and the drawing palette, and returns plain pointers
 * to the widgets a caller connects to. The widgets belong to the given parent through Qt's
 * ownership, so the returned structs free nothing. Each builder lays out its widgets, sets the
 * tool tips through retranslate and finally settles the bar hidden. No signals are connected here.
 */
#include "widget/capture/capturebars.h"

#include "widget/capture/coloritem.h"
#include "widget/capture/capturestyles.h"
#include "widget/capture/pointsizewidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace CaptureBars {

namespace {
QPushButton* squareButton(QWidget* parent, const QString& icon, int side, int iconSide)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(side, side);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(iconSide, iconSide));
    button->setStyleSheet(CaptureStyles::buttonStyle());
    // The view keeps the keyboard: its keys (Esc, Return, the letters) must
    // not stop at a clicked button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* toolButton(QWidget* parent, const QString& icon)
{
    return squareButton(parent, icon, 50, 32);
}

// Built shown once so its layout sizes it, then hidden until wanted.
void settle(QWidget* bar)
{
    // Makes a plain QWidget paint the background its style sheet asks for.
    bar->setAttribute(Qt::WA_StyledBackground);
    // A child without a cursor of its own shows its parent's, so the bar sets the arrow for
    // itself.
    bar->setCursor(Qt::ArrowCursor);
    bar->adjustSize();
    bar->show();
    bar->hide();
}
}

QList<QColor> swatchColors()
{
    // The order is the layout: the first ten colours form the upper row, the last ten the lower.
    // buildPalette reads exactly 20 by index, so a shorter list would be read past its end.
    return {
        QColor(0, 0, 0),       QColor(127, 127, 127), QColor(136, 0, 21),    QColor(237, 28, 36),
        QColor(255, 127, 39),  QColor(255, 242, 0),   QColor(34, 177, 76),   QColor(0, 162, 232),
        QColor(63, 72, 204),   QColor(163, 73, 164),
        QColor(255, 255, 255), QColor(195, 195, 195), QColor(185, 122, 87),  QColor(255, 174, 201),
        QColor(255, 201, 14),  QColor(239, 228, 176), QColor(181, 230, 29),  QColor(153, 217, 234),
        QColor(112, 146, 190), QColor(200, 191, 231),
    };
}

ToolBar buildToolBar(QWidget* parent)
{
    ToolBar result;
    result.bar = new QWidget(parent);
    result.bar->setStyleSheet(CaptureStyles::barStyle());
    auto* layout = new QHBoxLayout(result.bar);
    // Without margins or spacing, the four 50-pixel buttons make the layout ask for 200 by 50
    // pixels.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    result.ocr = toolButton(result.bar, QStringLiteral(":/capture_resources/capture/image/title.png"));
    result.translate = toolButton(result.bar, QStringLiteral(":/capture_resources/capture/image/transfer.png"));
    result.save = toolButton(result.bar, QStringLiteral(":/capture_resources/capture/image/save.png"));
    result.copy = toolButton(result.bar, QStringLiteral(":/capture_resources/capture/image/copy.png"));
    // This list sets the order from left to right.
    for (QPushButton* button : {result.ocr, result.translate, result.save, result.copy})
        layout->addWidget(button);
    // The empty palette has no bar, so retranslate skips that half. The tips are set after the
    // buttons exist, since it uses all four unchecked.
    retranslate(result, Palette());
    settle(result.bar);
    return result;
}

Palette buildPalette(QWidget* parent)
{
    Palette result;
    result.bar = new QWidget(parent);
    result.bar->setStyleSheet(CaptureStyles::paletteStyle());
    auto* layout = new QHBoxLayout(result.bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // This layout has no parent widget yet, so its widgets are given the bar as parent directly;
    // the layout itself is handed over when it is added to the outer one.
    auto* pen = new QHBoxLayout;
    pen->setContentsMargins(1, 1, 1, 1);
    pen->setSpacing(2);
    // The pen starts at its minimum size and, below, with black as the current colour.
    result.pointSize = new PointSizeWidget(PointSizeWidget::kMinimum, result.bar);
    result.fill = squareButton(result.bar, QStringLiteral(":/capture_resources/capture/image/brush.png"), 45, 25);
    result.current = new ColorItem(Qt::black, result.bar);
    pen->addWidget(result.pointSize);
    pen->addWidget(result.fill);
    pen->addWidget(result.current);

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(1, 1, 1, 1);
    rows->setSpacing(0);
    const QList<QColor> colors = swatchColors();
    for (int row = 0; row < 2; ++row) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        for (int i = 0; i < 10; ++i) {
            // Row 1, column 3 takes index 13, QColor(255, 174, 201). Swatches are appended in the
            // same order, so an index in the result matches one in swatchColors().
            auto* swatch = new ColorItem(colors.at(row * 10 + i), result.bar);
            line->addWidget(swatch);
            result.swatches.append(swatch);
        }
        rows->addLayout(line);
    }
    layout->addLayout(pen);
    layout->addLayout(rows);
    retranslate(ToolBar(), result);
    // Comes last, because the bar's size is computed from the widgets already in its layout.
    settle(result.bar);
    return result;
}

void retranslate(const ToolBar& toolBar, const Palette& palette)
{
    // Either half may be empty, which lets each builder pass just its own bar and a language
    // change pass both. A set bar promises that its buttons are set too.
    if (toolBar.bar) {
        // The texts are looked up in the "ScreenView" context, so translation files must list them
        // there; another context name would leave the tips untranslated.
        toolBar.ocr->setToolTip(QCoreApplication::translate("ScreenView", "提取文字(O)"));
        toolBar.translate->setToolTip(QCoreApplication::translate("ScreenView", "翻译(T)"));
        toolBar.save->setToolTip(QCoreApplication::translate("ScreenView", "保存到文件(S)"));
        toolBar.copy->setToolTip(QCoreApplication::translate("ScreenView", "复制到剪贴板(Enter)"));
    }
    if (palette.bar)
        palette.fill->setToolTip(QCoreApplication::translate("ScreenView", "填充"));
}

}
