// The look, with the start-up style sheet in force: every widget of the kit
// in each of its states is photographed into build/test-output/widget-look/
// and its colours are checked at points away from rounded corners (text
// within a tolerance, since it is anti-aliased).
#include "widget/common/custommenu.h"
#include "widget/common/cwidgetae.h"
#include "widget/common/iconbutton.h"
#include "widget/common/imagebutton.h"
#include "widget/common/ripplewave.h"
#include "widget/customdialog.h"
#include "widget/el/button.h"
#include "widget/el/elmessagebox.h"
#include "widget/el/indicatorbutton.h"
#include "widget/el/input.h"
#include "widget/el/select.h"
#include "widget/el/switch.h"
#include "widget/formitem.h"

#include "imageprobe.h"
#include "widgettestkit.h"

#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace el;

namespace {
// The expected colours are written out here instead of being read from the style sheet, so a
// colour changed there has to be changed here as well.
const QColor kWhite(0xff, 0xff, 0xff);
const QColor kBorder(0xdc, 0xdf, 0xe6);
const QColor kAccent(0x40, 0x9e, 0xff);
const QColor kText(0x60, 0x62, 0x66);
const QColor kTitle(0x30, 0x31, 0x33);
constexpr int kFlat = 6;   // tolerance for flat fills
constexpr int kInk = 48;   // tolerance for the darkest pixel of anti-aliased text

// A white stage around one widget, so that every picture has the same
// ground and a margin for shadows.
class Stage : public QWidget {
public:
    // The layout makes the stage the parent of the content for as long as the stage lives, and
    // shoot() has to undo that before the stage goes. With the default margin the stage is 24 px
    // wider and higher than the content asks for.
    explicit Stage(QWidget* content, int margin = 12)
    {
        setObjectName(QStringLiteral("stage"));
        // The selector names only the stage, so the widget being photographed keeps the look of
        // the application's own style sheet.
        setStyleSheet(QStringLiteral("#stage { background: #ffffff; }"));
        // A subclass of QWidget does not paint a style sheet background by itself; this attribute
        // makes it do so.
        setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(content);
        adjustSize();
    }
};

// A photograph that is read in the widget's own coordinates. Each method adds the origin, so
// slightly negative coordinates reach into the stage's margin, as the corner check of the buttons
// does with (-2, -2).
struct Shot {
    QImage image;
    QPoint origin;  // the widget's top-left within the picture
    QColor at(int x, int y) const { return ImageProbe::colourAt(image, origin + QPoint(x, y)); }
    QColor ink(const QRect& area, const QColor& ground) const
    {
        return ImageProbe::inkColour(image, area.translated(origin), ground);
    }
    int inkPixels(const QRect& area, const QColor& ground) const
    {
        return ImageProbe::inkPixels(image, area.translated(origin), ground);
    }
};
}

// Photographs each widget once for every state and checks chosen points of the picture.
// initTestCase() must run first, since it sets the folder the pictures go to. Each test builds a
// widget, puts it into its state and passes it to shoot(), or to shootWindow() if it is a window
// of its own; both save a PNG and return a Shot. The Shot is then read at single points for flat
// fills and over areas for text and icons. The last slot checks the number of pictures saved by
// the ones before it.
class TstWidgetLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttons_data();
    void buttons();
    void roundButtonAndIcons();
    void indicators_data();
    void indicators();
    void switches_data();
    void switches();
    void select();
    void inputs();
    void messageBox();
    void customDialog();
    void formRows();
    void smallWidgets();
    void chineseTextIsDrawn();
    void writtenPictures();

private:
    // Shows the widget on a stage, runs `prepare` (by default: no focus, so
    // that icons show their normal colour) and photographs it.
    Shot shoot(QWidget* widget, const QString& name, const std::function<void()>& prepare = {});
    // Photographs a top-level window without a stage. The returned Shot keeps the transparent
    // pixels, while the saved file has them laid over white.
    Shot shootWindow(QWidget* window, const QString& name);
    QString m_dir;
    // Counts the pictures that shoot() and shootWindow() managed to save; a failed save is left
    // out and shows up in writtenPictures().
    int m_written = 0;
};

void TstWidgetLook::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    m_dir = WidgetTestKit::outputDir(QStringLiteral("widget-look"));
}

Shot TstWidgetLook::shoot(QWidget* widget, const QString& name, const std::function<void()>& prepare)
{
    // The mouse stays away unless a shot hovers on purpose.
    QCursor::setPos(QPoint(5000, 5000));
    // Takes the widget over as its child until the setParent() call at the end of this function.
    Stage stage(widget);
    stage.show();
    // A stage that is not exposed in time is only logged, since grab() renders the widget whether
    // or not it has reached the screen.
    if (!QTest::qWaitForWindowExposed(&stage))
        qWarning() << "stage not exposed" << name;
    QCoreApplication::processEvents();
    // With a prepare function the focus is left alone, so a caller that needs the unfocused look
    // has to clear it in there, as buttons() does.
    if (prepare) {
        prepare();
    } else if (QWidget* focus = stage.focusWidget()) {
        focus->clearFocus();
    }
    // The conversion gives all later pixel readings one format. The widget's place is taken now,
    // while it is still inside the stage.
    Shot shot{stage.grab().toImage().convertToFormat(QImage::Format_ARGB32), widget->mapTo(&stage, QPoint(0, 0))};
    if (shot.image.save(QDir(m_dir).filePath(name + QStringLiteral(".png"))))
        ++m_written;
    // Must come before the stage is destroyed: a parent deletes its children, and many of the
    // widgets passed in live on the caller's stack.
    widget->setParent(nullptr);  // the caller owns the widget
    return shot;
}

Shot TstWidgetLook::shootWindow(QWidget* window, const QString& name)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning() << "window not exposed" << name;
    QCoreApplication::processEvents();
    Shot shot{window->grab().toImage().convertToFormat(QImage::Format_ARGB32), QPoint(0, 0)};
    // Shown on white, as on a light desktop.
    QImage onWhite(shot.image.size(), QImage::Format_ARGB32);
    onWhite.fill(kWhite);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, shot.image);
    }
    if (onWhite.save(QDir(m_dir).filePath(name + QStringLiteral(".png"))))
        ++m_written;
    // Returns the grab and not the white copy, because messageBox() still needs the alpha value of
    // the corner.
    return shot;
}

void TstWidgetLook::buttons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("edge");  // the 1 px border, or the background without one
    // Six types in three states give 18 rows. The type travels as an int, since a value must match
    // its column's type exactly.
    const struct {
        Button::ButtonType type;
        const char* name;
        QColor normal, hover, pressed;
    } types[] = {
        {Button::BT_Default, "default", kWhite, QColor(0xec, 0xf5, 0xff), QColor(0xec, 0xf5, 0xff)},
        {Button::BT_Primary, "primary", QColor(0x40, 0x9e, 0xff), QColor(0x66, 0xb1, 0xff), QColor(0x3a, 0x8e, 0xe6)},
        {Button::BT_Success, "success", QColor(0x67, 0xc2, 0x3a), QColor(0x85, 0xce, 0x61), QColor(0x5d, 0xaf, 0x34)},
        {Button::BT_Warning, "warning", QColor(0xe6, 0xa2, 0x3c), QColor(0xeb, 0xb5, 0x63), QColor(0xcf, 0x92, 0x36)},
        {Button::BT_Danger, "danger", QColor(0xf5, 0x6c, 0x6c), QColor(0xf7, 0x89, 0x89), QColor(0xdd, 0x61, 0x61)},
        {Button::BT_Info, "info", QColor(0x90, 0x93, 0x99), QColor(0xa6, 0xa9, 0xad), QColor(0x82, 0x84, 0x8a)},
    };
    for (const auto& t : types) {
        // The default button alone has a visible border and dark or blue text; the coloured ones
        // expect white text and an edge in the colour of their fill.
        const bool plain = t.type == Button::BT_Default;
        QTest::addRow("%s-normal", t.name) << int(t.type) << "normal" << t.normal << (plain ? kText : kWhite)
                                           << (plain ? kBorder : t.normal);
        QTest::addRow("%s-hover", t.name) << int(t.type) << "hover" << t.hover << (plain ? kAccent : kWhite)
                                          << (plain ? kBorder : t.hover);
        QTest::addRow("%s-pressed", t.name) << int(t.type) << "pressed" << t.pressed << (plain ? kAccent : kWhite)
                                            << (plain ? QColor(0xc6, 0xe2, 0xff) : t.pressed);
    }
}

void TstWidgetLook::buttons()
{
    QFETCH(int, type);
    QFETCH(QString, state);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, edge);
    Button button(QStringLiteral("确定 OK"), Button::ButtonType(type));
    button.setFixedSize(button.sizeHint());
    // The row's tag becomes part of the file name, so no row overwrites the picture of another.
    const Shot shot =
        shoot(&button, QStringLiteral("button-%1").arg(QString::fromLatin1(QTest::currentDataTag())), [&] {
            // Clears the focus here because shoot() does not do so when it is given a prepare
            // function.
            button.clearFocus();
            if (state == QLatin1String("hover"))
                QTest::mouseMove(&button, QPoint(button.width() - 4, 4));
            if (state == QLatin1String("pressed"))
                button.setDown(true);
            button.update();
        });
    const int h = button.height();
    // Six pixels in from the left lies inside the border and before the text, so this reads the
    // bare fill.
    QVERIFY2(ImageProbe::near(shot.at(6, h / 2), background, kFlat), qPrintable(shot.at(6, h / 2).name()));
    // The outermost pixels get a slightly wider tolerance than the flat fill.
    QVERIFY2(ImageProbe::near(shot.at(0, h / 2), edge, kFlat + 4), qPrintable(shot.at(0, h / 2).name()));
    QVERIFY2(ImageProbe::near(shot.at(button.width() / 2, 0), edge, kFlat + 4), "top edge");
    // Outside the rounded corner the stage shows through.
    QVERIFY(ImageProbe::near(shot.at(-2, -2), kWhite, 2));
    // The area is inset by 8 px on each side, so that the border cannot be taken for the text's
    // colour.
    const QColor ink = shot.ink(QRect(8, 8, button.width() - 16, h - 16), background);
    QVERIFY2(ImageProbe::near(ink, text, kInk), qPrintable(ink.name()));
}

void TstWidgetLook::roundButtonAndIcons()
{
    Button round(QStringLiteral("开始录音"), Button::BT_Primary, Button::BS_Round);
    round.setFixedSize(round.sizeHint());
    const Shot r = shoot(&round, QStringLiteral("button-primary-round"));
    // Near the top edge at half the width, above the text.
    QVERIFY(ImageProbe::near(r.at(round.width() / 2, 4), kAccent, kFlat));
    // A 20 px radius leaves the corner pixel (2, 2) outside the shape.
    QVERIFY(ImageProbe::near(r.at(2, 2), kWhite, 12));

    Button iconOnly(0xF00D, Button::BT_Default);
    iconOnly.setFixedSize(40, 40);
    const Shot i = shoot(&iconOnly, QStringLiteral("button-icon-only"));
    // The glyph is looked for in the middle 20x20 of the 40x40 button, well away from its border.
    const QColor glyph = i.ink(QRect(10, 10, 20, 20), kWhite);
    QVERIFY2(ImageProbe::near(glyph, kText, kInk), qPrintable(glyph.name()));

    Button withIcon(QStringLiteral("刷新"), 0xF2F1, Button::BT_Primary);
    withIcon.setFixedSize(withIcon.sizeHint() + QSize(24, 0));
    const Shot w = shoot(&withIcon, QStringLiteral("button-primary-icon"));
    // Counts pixels that differ from the blue fill in the left half of the button.
    QVERIFY(w.inkPixels(QRect(6, 6, withIcon.width() / 2 - 6, 28), kAccent) > 20);
}

void TstWidgetLook::indicators_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("colour");
    // Disabled indicators are grey whether checked or not, so the enabled state overrides the
    // checked one.
    const QColor grey(0xc0, 0xc4, 0xcc);
    // Two kinds with four states each make eight rows, and their tags serve as file names.
    for (bool radio : {false, true}) {
        const char* kind = radio ? "radio" : "checkbox";
        QTest::addRow("%s-unchecked", kind) << radio << false << true << kText;
        QTest::addRow("%s-checked", kind) << radio << true << true << kAccent;
        QTest::addRow("%s-disabled-unchecked", kind) << radio << false << false << grey;
        QTest::addRow("%s-disabled-checked", kind) << radio << true << false << grey;
    }
}

void TstWidgetLook::indicators()
{
    QFETCH(bool, radio);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QColor, colour);
    // The pointer stays the owner during the test; the stage is a parent only while shoot() runs
    // and gives the button up again.
    std::unique_ptr<IndicatorButton> button;
    if (radio)
        button = std::make_unique<Radio>(QStringLiteral("弹出网址"));
    else
        button = std::make_unique<Checkbox>(QStringLiteral("中英对照"));
    button->setChecked(checked);
    button->setEnabled(enabled);
    button->setFixedSize(button->sizeHint());
    const Shot shot = shoot(button.get(), QString::fromLatin1(QTest::currentDataTag()));
    const QPoint indicator = button->indicatorPosition();
    // The same colour is expected of the mark and of the text. Each is read from its own area as
    // the button reports it, so a moved indicator needs no new numbers here.
    const QColor mark = shot.ink(QRect(indicator, QSize(16, 16)), kWhite);
    QVERIFY2(ImageProbe::near(mark, colour, kInk), qPrintable(mark.name()));
    // A colour match could come from a few stray pixels; this asks for a mark of some size.
    QVERIFY(shot.inkPixels(QRect(indicator, QSize(16, 16)), kWhite) > 12);
    const QColor text = shot.ink(button->textRect(), kWhite);
    QVERIFY2(ImageProbe::near(text, colour, kInk), qPrintable(text.name()));
}

void TstWidgetLook::switches_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("trackPoint");
    QTest::addColumn<QColor>("track");
    // The track is sampled on the side away from the thumb: at x 31 when the switch is off and at
    // x 10 when it is on.
    QTest::newRow("switch-off") << false << true << QPoint(31, 13) << QColor(0xd3, 0xd7, 0xd4);
    QTest::newRow("switch-on") << true << true << QPoint(10, 13) << QColor(0x13, 0xce, 0x66);
    // Grey at a quarter opacity over white.
    const QColor faint(0xdf, 0xdf, 0xdf);
    // A medium grey of 128 at a quarter opacity gives 128 * 0.25 + 255 * 0.75, about 223, which is
    // 0xdf.
    QTest::newRow("switch-disabled-off") << false << false << QPoint(31, 13) << faint;
    QTest::newRow("switch-disabled-on") << true << false << QPoint(10, 13) << faint;
}

void TstWidgetLook::switches()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QPoint, trackPoint);
    QFETCH(QColor, track);
    Switch sw(QStringLiteral("开机自启动"));
    sw.setChecked(checked);
    // Moves the sliding animation on by hand, so that the picture does not catch the thumb
    // halfway. It relies on the switch having a QPropertyAnimation among its children, as a null
    // result would crash here.
    sw.findChild<QPropertyAnimation*>()->setCurrentTime(150);
    sw.setEnabled(enabled);
    sw.setFixedSize(sw.sizeHint());
    const Shot shot = shoot(&sw, QString::fromLatin1(QTest::currentDataTag()));
    const QColor got = shot.at(trackPoint.x(), trackPoint.y());
    QVERIFY2(ImageProbe::near(got, track, kFlat + 4), qPrintable(got.name()));
    // The thumb's centre is asked of the switch after the shot, when the animation has been moved
    // on.
    const QPoint thumb = sw.thumbCentre().toPoint();
    QVERIFY(ImageProbe::near(shot.at(thumb.x(), thumb.y()), kWhite, 4));
    // Everything from x 44 to the right belongs to the label, and it has to contain some text.
    QVERIFY(shot.inkPixels(QRect(44, 0, sw.width() - 44, sw.height()), kWhite) > 20);
}

void TstWidgetLook::select()
{
    Select select;
    select.addItems({QStringLiteral("中文(简体)"), QStringLiteral("English")});
    select.setFixedSize(select.sizeHint());
    const Shot shot = shoot(&select, QStringLiteral("select"));
    QVERIFY2(ImageProbe::near(shot.at(0, 20), kBorder, kFlat), qPrintable(shot.at(0, 20).name()));
    QVERIFY(ImageProbe::near(shot.at(6, 20), kWhite, 2));
    QVERIFY(ImageProbe::near(shot.ink(QRect(14, 8, 100, 24), kWhite), kText, kInk));
    // The drop-down arrow at the right.
    QVERIFY(shot.inkPixels(QRect(160, 10, 38, 20), kWhite) > 4);

    // Open: the box's border turns blue and the list shows below it.
    QFrame* list = nullptr;
    const Shot open = shoot(&select, QStringLiteral("select-open"), [&] {
        select.showPopup();
        list = select.findChild<QFrame*>();
        // A failure inside the lambda returns from the lambda only, so the list is checked again
        // below before it is used.
        QTRY_VERIFY(list && list->isVisible());
    });
    QVERIFY2(ImageProbe::near(open.at(0, 20), kAccent, kFlat), qPrintable(open.at(0, 20).name()));
    QVERIFY(list);
    // The popup is a window of its own and does not appear in the stage's picture, so it is
    // grabbed separately. Its file is saved directly and is not counted in m_written.
    const QImage items = list->grab().toImage();
    items.save(QDir(m_dir).filePath(QStringLiteral("select-list.png")));
    // The second, unselected row: white, with the kit's text colour.
    const QRect secondRow(4, items.height() / 2 + 2, items.width() - 8, items.height() / 2 - 6);
    // With two entries the second row starts at half the height. The sample lies 4 px left of and
    // 4 px below the row's top right corner, clear of the text.
    QVERIFY(ImageProbe::near(ImageProbe::colourAt(items, secondRow.topRight() - QPoint(4, -4)), kWhite, 2));
    QVERIFY(ImageProbe::near(ImageProbe::inkColour(items, secondRow, kWhite), kText, kInk));
    select.hidePopup();
}

void TstWidgetLook::inputs()
{
    Input clearable(Input::Clearable);
    clearable.setText(QStringLiteral("https://www.example.org/搜索"));
    clearable.setFixedWidth(300);
    const Shot c = shoot(&clearable, QStringLiteral("input-clearable"));
    // 40 px of content inside the 1 px border.
    const int h = clearable.height();
    // The later points use half of this height, so the sampled row stays in the middle of the
    // field.
    QCOMPARE(h, 42);
    QVERIFY(ImageProbe::near(c.at(0, h / 2), kBorder, kFlat));
    QVERIFY(ImageProbe::near(c.at(6, h / 2), kWhite, 2));
    QVERIFY(ImageProbe::near(c.ink(QRect(15, 8, 180, 24), kWhite), kText, kInk));
    // The area ends at x 297, short of the border at the right edge of the 300 px field.
    QVERIFY(c.inkPixels(QRect(260, 8, 38, 24), kWhite) > 10);  // the clear action

    Input password(Input::ShowPassword);
    password.setText(QStringLiteral("secret"));
    password.setFixedWidth(300);
    // Saved for looking at; no colour of it is compared.
    shoot(&password, QStringLiteral("input-password"));

    Input focused(Input::Default);
    focused.setFixedWidth(300);
    const Shot f = shoot(&focused, QStringLiteral("input-focus"), [&focused] {
        // Keyboard focus goes only to a widget in the active window, and both arrive through
        // events, which is why the next check keeps trying for a while.
        focused.activateWindow();
        focused.setFocus();
        QTRY_VERIFY(focused.hasFocus());
    });
    QVERIFY2(ImageProbe::near(f.at(0, h / 2), kAccent, kFlat), qPrintable(f.at(0, h / 2).name()));
}

void TstWidgetLook::messageBox()
{
    ElMessageBox box(QIcon(), QStringLiteral("日志上传"), QStringLiteral("日志上传成功，感谢您的反馈。"));
    box.addButtons(ElMessageBox::Ok | ElMessageBox::Cancel, ElMessageBox::Ok,
                   {{ElMessageBox::Ok, QStringLiteral("确定")}, {ElMessageBox::Cancel, QStringLiteral("取消")}});
    // A fixed size keeps the sampled point (40, 110) at half the height of the box.
    box.resize(420, 220);
    const Shot shot = shootWindow(&box, QStringLiteral("messagebox"));
    // Inside the panel, away from its corners: white.
    QVERIFY(ImageProbe::near(shot.at(40, 110), kWhite, 2));
    QVERIFY2(qAlpha(shot.image.pixel(2, 2)) < 40, "the corner outside the panel is see-through");
    const QLabel* title = box.titleLabelWidget();
    // The labels sit inside nested layouts, so their corners are converted into the box's
    // coordinates to match the picture.
    const QRect titleArea(title->mapTo(&box, QPoint(0, 0)), title->size());
    QVERIFY(ImageProbe::near(shot.ink(titleArea, kWhite), kTitle, kInk));
    const QLabel* message = box.messageLabelWidget();
    const QRect messageArea(message->mapTo(&box, QPoint(0, 0)), message->size());
    QVERIFY(ImageProbe::near(shot.ink(messageArea, kWhite), kText, kInk));
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
        // The close button has no blue fill and is checked on its own below. The other buttons, Ok
        // as well as Cancel, are expected in the accent colour.
        if (button == box.closeButtonWidget())
            continue;
        const QPoint p = button->mapTo(&box, QPoint(6, button->height() / 2));
        QVERIFY2(ImageProbe::near(shot.at(p.x(), p.y()), kAccent, kFlat), qPrintable(shot.at(p.x(), p.y()).name()));
    }
    const QPushButton* close = box.closeButtonWidget();
    const QRect closeArea(close->mapTo(&box, QPoint(0, 0)), close->size());
    QVERIFY(ImageProbe::near(shot.ink(closeArea, kWhite), QColor(0x90, 0x93, 0x99), kInk));
}

void TstWidgetLook::customDialog()
{
    CustomDialog dialog(QStringLiteral("自定义键设置"), QStringLiteral(":/resources/icons/icon_Akey.png"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* address = new Input(Input::Clearable);
    address->setPlaceholderText(QStringLiteral("请输入网址"));
    layout->addWidget(address);
    auto* row = new QHBoxLayout;
    // The stretch takes up the spare width and pushes both buttons to the right end of the row.
    row->addStretch();
    row->addWidget(new Button(QStringLiteral("取消")));
    row->addWidget(new Button(QStringLiteral("确定"), Button::BT_Primary));
    layout->addLayout(row);
    dialog.addWidget(content);
    dialog.resize(600, 260);
    const Shot shot = shootWindow(&dialog, QStringLiteral("customdialog"));
    QVERIFY(ImageProbe::near(shot.at(300, 200), kWhite, 2));
    const QLabel* icon = dialog.iconLabelWidget();
    const QRect iconArea(icon->mapTo(&dialog, QPoint(0, 0)), icon->size());
    // First the icon must have enough ink to count as drawn, and then its darkest colour has to be
    // close to the accent.
    QVERIFY(shot.inkPixels(iconArea, kWhite) > 40);
    QVERIFY(ImageProbe::distance(shot.ink(iconArea, kWhite), kAccent) < kInk);
}

void TstWidgetLook::formRows()
{
    // Allocated on the heap, unlike most widgets here, and deleted at the end, which also deletes
    // the rows and everything in them.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    // Without spacing and margins the rows lie directly on each other, as one continuous form.
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* section = new FormItem(new QLabel(QStringLiteral("通用设置")), nullptr, FormItem::FT_P1);
    layout->addWidget(section);
    layout->addWidget(new FormItem(new QLabel(QStringLiteral("开机自启动")), new Switch, FormItem::FT_P2, 200));
    // A row may have neither label nor field; it is included here for the sake of the picture.
    layout->addWidget(new FormItem(nullptr, nullptr, FormItem::FT_P3));
    auto* language = new Select;
    language->addItem(QStringLiteral("简体中文"));
    layout->addWidget(new FormItem(new QLabel(QStringLiteral("界面语言")), language, FormItem::FT_P2, 200, 200));
    const Shot shot = shoot(column, QStringLiteral("formitems"));
    // The section's blue bar, 3 px wide and 16 px high, at the row's start.
    const QWidget* bar = section->findChild<QWidget*>(QStringLiteral("FormItem"))->findChild<QLabel*>();
    const QPoint barCentre = bar->mapTo(column, bar->rect().center());
    QVERIFY2(ImageProbe::near(shot.at(barCentre.x(), barCentre.y()), kAccent, kFlat),
             qPrintable(shot.at(barCentre.x(), barCentre.y()).name()));
    // The bar covers columns 0 to 2 with its centre at 1, so three to the right is column 4.
    // Skipping column 3 keeps a softened edge out of the sample.
    QVERIFY(ImageProbe::near(shot.at(barCentre.x() + 3, barCentre.y()), kWhite, 8));
    delete column;
}

void TstWidgetLook::smallWidgets()
{
    IconButton row(QStringLiteral("语音输入"), IconButton::IBT_VOICE);
    row.setFixedWidth(300);
    const Shot r = shoot(&row, QStringLiteral("iconbutton"));
    // The 30x30 area from x 20 is where the row's icon is expected, so it must contain ink.
    QVERIFY(r.inkPixels(QRect(20, 3, 30, 30), kWhite) > 40);
    IconButton locked(QStringLiteral("x"), IconButton::IBT_AI);
    // The text given here replaces the button, so the "x" from the constructor should not be seen.
    locked.showLockedText(QStringLiteral("固定为AI助手"));
    locked.setFixedWidth(300);
    const Shot l = shoot(&locked, QStringLiteral("iconbutton-locked"));
    QVERIFY(ImageProbe::near(l.ink(QRect(60, 3, 200, 30), kWhite), QColor(75, 151, 247), kInk));

    ImageButton entry(QStringLiteral("智能设置"), QStringLiteral("fa-solid fa-robot"), 0xffd43b);
    entry.setFixedWidth(240);
    const Shot e = shoot(&entry, QStringLiteral("imagebutton"));
    // At x 6 the sample lies left of the entry's padding, so it reads the background alone.
    QVERIFY(ImageProbe::near(e.at(6, 20), QColor(250, 250, 250), kFlat));
    QVERIFY2(ImageProbe::near(e.ink(QRect(20, 8, 28, 24), QColor(250, 250, 250)), QColor(0xff, 0xd4, 0x3b), kInk),
             "the robot in its colour");
    ImageButton selected(QStringLiteral("翻译设置"), QStringLiteral("fa-solid fa-language"), 0x63e6be);
    // Must come before the shot, since selecting changes both the icon's colour and the checked
    // style.
    selected.setSelected();
    selected.setFixedWidth(240);
    const Shot s = shoot(&selected, QStringLiteral("imagebutton-selected"));
    QVERIFY(ImageProbe::near(s.at(6, 20), QColor(75, 151, 247), kFlat));
    QVERIFY(ImageProbe::near(s.ink(QRect(60, 8, 160, 24), QColor(75, 151, 247)), kWhite, kInk));
    ImageButton hover(QStringLiteral("软件设置"), QStringLiteral("fa-regular fa-gear"), 0x606266);
    hover.setFixedWidth(240);
    // Hovering mixes 30 percent of the blue into white: 75 * 0.3 + 255 * 0.7 gives 201, and the
    // other two channels come to about 224 and 253.
    const Shot h = shoot(&hover, QStringLiteral("imagebutton-hover"), [&hover] {
        hover.clearFocus();
        QTest::mouseMove(&hover, QPoint(200, 20));
    });
    // rgba(75, 151, 247, 0.3) over white.
    QVERIFY2(ImageProbe::near(h.at(6, 20), QColor(201, 224, 253), kFlat), qPrintable(h.at(6, 20).name()));

    CWidgetAE mic(QStringLiteral(":/resources/icons/mic_icon/"));
    // Stops the automatic stepping, but a paint still moves the frame on. The sampled point
    // therefore has to be blue whichever of the first frames is caught.
    mic.stop();
    const Shot m = shoot(&mic, QStringLiteral("mic-animation"));
    QVERIFY(ImageProbe::near(m.at(100, 70), kAccent, kFlat + 4));

    RippleWave wave;
    wave.setAngle(150);
    const Shot w = shoot(&wave, QStringLiteral("ripplewave"));
    // This point is about 27 px from the centre and below the 40x40 square that holds the white
    // picture, so it reads the plain disc.
    QVERIFY(ImageProbe::near(w.at(100 + 15, 100 + 22), QColor(75, 151, 247), kFlat));
    QVERIFY(w.inkPixels(QRect(80, 80, 40, 40), QColor(75, 151, 247)) > 30);

    CustomMenu menu;
    menu.addAction(QStringLiteral("显示主界面"));
    menu.addAction(QStringLiteral("退出"));
    const Shot t = shootWindow(&menu, QStringLiteral("custommenu"));
    QVERIFY(t.inkPixels(QRect(QPoint(0, 0), menu.size()), kWhite) > 30);
    // shootWindow() leaves its window open, so the popup is closed here by hand.
    menu.hide();
}

// The kit's text in Chinese draws real glyphs, not empty boxes: the same
// text in two different sentences gives two different pictures.
void TstWidgetLook::chineseTextIsDrawn()
{
    // Draws a label that is never shown; grab() renders it all the same, at the size that
    // adjustSize() gave it.
    auto render = [](const QString& text) {
        QLabel label(text);
        label.setStyleSheet(QStringLiteral("QLabel { font-family: Microsoft YaHei; font-size: 14px; color: #303133; "
                                           "background: white; }"));
        label.adjustSize();
        return label.grab().toImage();
    };
    const QImage a = render(QStringLiteral("日志上传"));
    const QImage b = render(QStringLiteral("翻译设置"));
    QVERIFY(ImageProbe::inkPixels(a, a.rect(), kWhite) > 40);
    // Both texts have four characters, so a font that drew the same empty box for each would make
    // the two pictures equal.
    QVERIFY(a != b);
    a.save(QDir(m_dir).filePath(QStringLiteral("chinese-text.png")));
}

void TstWidgetLook::writtenPictures()
{
    // Slots run in the order they are declared, so this one has to stay last. A full run counts 49
    // pictures, 18 of them buttons. Run by itself, this test fails, because nothing has been
    // photographed yet.
    QVERIFY(m_written >= 40);
    qInfo().noquote() << "widget pictures in" << m_dir;
}

QTEST_MAIN(TstWidgetLook)
#include "tst_widgetlook.moc"
