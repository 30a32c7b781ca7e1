// The el:: widgets: size hints from the kit font, the switch's states,
// signals and thumb positions, the check box and radio layout, the combo
// box's pop-up and the line edit's trailing actions.
#include "widget/el/button.h"
#include "widget/el/indicatorbutton.h"
#include "widget/el/input.h"
#include "widget/el/kitfont.h"
#include "widget/el/select.h"
#include "widget/el/switch.h"

#include "widgettestkit.h"

#include <QAction>
#include <QFrame>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QtTest>

using namespace el;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot it is named after, which then runs once per row. initTestCase()
// runs before the others, and if it fails none of them are run.
class TstElWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonSizeHints_data();
    void buttonSizeHints();
    void iconOnlyButtonIsSquare();
    void buttonsShowTheHandCursor();
    void indicatorLayout_data();
    void indicatorLayout();
    void indicatorStateColours();
    void switchClickTogglesAndSignalsOnce();
    void switchSetCheckedAlwaysSignals();
    void switchThumbFollowsAnimation();
    void disabledSwitchShowsEndPosition_data();
    void disabledSwitchShowsEndPosition();
    void rightToLeftSwitchSitsAtTheRight();
    void switchSizeHint();
    void selectSizeAndDelegate();
    void selectPopupOpensFourPixelsLower();
    void inputActions();
    void showPasswordToggles();
};

namespace {
// Builds the font itself instead of asking a widget for it, so the expected widths do not depend
// on the code under test. It takes the width of boundingRect(), which can differ from
// horizontalAdvance() by the side bearings, so the two measures cannot be swapped in an exact
// comparison.
int kitTextWidth(const QString& text)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    return QFontMetrics(font).boundingRect(text).width();
}

// Jumps to the last frame by setting the clock, so the tests neither wait for real time nor need
// an event loop.
void finishAnimation(Switch& sw)
{
    auto* animation = sw.findChild<QPropertyAnimation*>();
    QVERIFY(animation);
    animation->setCurrentTime(animation->duration());
}
}

void TstElWidgets::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstElWidgets::buttonSizeHints_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin") << "Cancel";
    QTest::newRow("chinese") << "确定";
    QTest::newRow("mixed") << "日志上传 Log";
    QTest::newRow("long") << "一个很长很长的按钮文字 with words";
}

// The hint is measured in the kit font, whatever font the widget carries.
void TstElWidgets::buttonSizeHints()
{
    QFETCH(QString, text);
    const QSize expected(kitTextWidth(text) + 30, 40);
    // Keeps the rows meaningful: a hint above 40 must come from the text, not from the 40 px
    // minimum checked at the end.
    QVERIFY(expected.width() > 40);
    Button button(text, Button::BT_Primary);
    QFont big = button.font();
    // A hint taken from the widget's own 40 px font would come out much wider than expected.
    big.setPixelSize(40);
    button.setFont(big);
    QCOMPARE(button.sizeHint(), expected);
    Checkbox checkbox(text);
    QCOMPARE(checkbox.sizeHint(), expected);
    Radio radio(text, false);
    QCOMPARE(radio.sizeHint(), expected);
    // No text would give 0 + 30 = 30, yet 40 is expected, so the width has a lower bound. The
    // braces matter: with QString() in their place the line would declare a function.
    Checkbox empty(QString{});
    QCOMPARE(empty.sizeHint(), QSize(40, 40));
}

void TstElWidgets::iconOnlyButtonIsSquare()
{
    Button button(0xF00D, Button::BT_Default);
    QVERIFY(button.text().isEmpty());
    // Without text the minimum is pinned to the square, so a layout cannot squeeze the icon. The
    // button with text below leaves its minimum at 0x0.
    QCOMPARE(button.minimumSize(), QSize(40, 40));
    QCOMPARE(button.sizeHint(), QSize(40, 40));
    QVERIFY(!button.icon().isNull());
    Button withText(QStringLiteral("设置"), 0xF013, Button::BT_Primary);
    QVERIFY(!withText.icon().isNull());
    QCOMPARE(withText.minimumSize(), QSize(0, 0));
}

void TstElWidgets::buttonsShowTheHandCursor()
{
    Button button(QStringLiteral("x"));
    Checkbox checkbox(QStringLiteral("x"));
    Radio radio(QStringLiteral("x"));
    Switch sw;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&checkbox),
                       static_cast<QWidget*>(&radio), static_cast<QWidget*>(&sw)})
        QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(checkbox.isCheckable());
    QVERIFY(radio.isCheckable());
    QVERIFY(sw.isCheckable());
}

void TstElWidgets::indicatorLayout_data()
{
    QTest::addColumn<bool>("indicatorFirst");
    QTest::addColumn<int>("textX");
    QTest::addColumn<bool>("indicatorAfterText");
    // With the indicator first, the text starts after a 4 px gap, the 16 px indicator and another
    // 4 px: 4 + 16 + 4 = 24.
    QTest::newRow("indicator first") << true << 24 << false;
    QTest::newRow("indicator last") << false << 4 << true;
}

void TstElWidgets::indicatorLayout()
{
    QFETCH(bool, indicatorFirst);
    QFETCH(int, textX);
    QFETCH(bool, indicatorAfterText);
    const QString text = QStringLiteral("弹出网址");
    Radio radio(text, indicatorFirst);
    radio.resize(150, 31);
    const int w = kitTextWidth(text);
    QCOMPARE(radio.textRect(), QRect(textX, 0, w, 31));
    // An indicator after the text sits at 4 + w + 4 = w + 8. The odd height exercises the integer
    // division: (31 - 16) / 2 + 1 = 7 + 1 = 8.
    QCOMPARE(radio.indicatorPosition(), QPoint(indicatorAfterText ? w + 8 : 4, (31 - 16) / 2 + 1));
}

void TstElWidgets::indicatorStateColours()
{
    Checkbox box(QStringLiteral("x"));
    QCOMPARE(box.stateColour(), QColor(0x60, 0x62, 0x66));
    box.setChecked(true);
    QCOMPARE(box.stateColour(), QColor(0x40, 0x9e, 0xff));
    // Disabled wins over checked: from here on the colour is the same whether the box is checked
    // or not.
    box.setEnabled(false);
    QCOMPARE(box.stateColour(), QColor(0xc0, 0xc4, 0xcc));
    box.setChecked(false);
    QCOMPARE(box.stateColour(), QColor(0xc0, 0xc4, 0xcc));
}

void TstElWidgets::switchClickTogglesAndSignalsOnce()
{
    Switch sw;
    sw.resize(sw.sizeHint());
    QSignalSpy states(&sw, &Switch::stateChanged);
    sw.click();
    QVERIFY(sw.isChecked());
    // One click adds exactly one signal. Its argument is 2 for on and 0 for off, not a bool.
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(0).toInt(), 2);
    sw.click();
    QVERIFY(!sw.isChecked());
    QCOMPARE(states.size(), 2);
    QCOMPARE(states.at(1).at(0).toInt(), 0);
}

void TstElWidgets::switchSetCheckedAlwaysSignals()
{
    Switch sw;
    sw.setChecked(true);
    // Settles the first change before the spy is attached, so that only the repeated call below is
    // counted.
    finishAnimation(sw);
    QCOMPARE(sw.thumbPosition(), Switch::kOnPosition);
    QSignalSpy states(&sw, &Switch::stateChanged);
    QSignalSpy moves(&sw, &Switch::thumbPositionChanged);
    // The switch is already on. Qt's toggled() would stay silent here, but stateChanged() is
    // expected for every call, and the animation starts again too.
    sw.setChecked(true);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(0).toInt(), 2);
    auto* animation = sw.findChild<QPropertyAnimation*>();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    finishAnimation(sw);
    QCOMPARE(sw.thumbPosition(), Switch::kOnPosition);
}

void TstElWidgets::switchThumbFollowsAnimation()
{
    Switch sw;
    sw.resize(sw.sizeHint());
    // At the hinted size of 42x26 the track is centred: 8 + 26 + 8 = 42 and 6 + 14 + 6 = 26.
    QCOMPARE(sw.trackRect(), QRectF(8, 6, 26, 14));
    QCOMPARE(sw.thumbCentre(), QPointF(12, 13));
    sw.click();
    auto* animation = sw.findChild<QPropertyAnimation*>();
    QCOMPARE(animation->duration(), 150);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutQuad);
    QCOMPARE(animation->endValue().toInt(), 36);
    // Half of the 150 ms. OutQuad has covered three quarters of the way by then, about 27 of 36,
    // but the check asks only for a value between the ends.
    animation->setCurrentTime(75);
    QVERIFY(sw.thumbPosition() > 0 && sw.thumbPosition() < 36);
    finishAnimation(sw);
    QCOMPARE(sw.thumbPosition(), 36);
    // The centre travels half the thumb position: 12 + 36 / 2 = 30.
    QCOMPARE(sw.thumbCentre(), QPointF(30, 13));
    sw.setChecked(false);
    finishAnimation(sw);
    QCOMPARE(sw.thumbPosition(), 0);
    QCOMPARE(sw.thumbCentre(), QPointF(12, 13));
}

void TstElWidgets::disabledSwitchShowsEndPosition_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<qreal>("centreX");
    QTest::newRow("on") << true << qreal(30);
    QTest::newRow("off") << false << qreal(12);
}

void TstElWidgets::disabledSwitchShowsEndPosition()
{
    QFETCH(bool, checked);
    QFETCH(qreal, centreX);
    Switch sw;
    sw.setChecked(checked);
    // Mid-animation: the enabled thumb would be between the ends.
    sw.findChild<QPropertyAnimation*>()->setCurrentTime(60);
    // Once disabled, the centre has to come from the checked state alone, whatever position the
    // animation had reached.
    sw.setEnabled(false);
    QCOMPARE(sw.thumbCentre(), QPointF(centreX, 13));
}

void TstElWidgets::rightToLeftSwitchSitsAtTheRight()
{
    Switch sw(QStringLiteral("开启"));
    sw.setLayoutDirection(Qt::RightToLeft);
    sw.resize(120, 26);
    // The 42 px switch area moves to the right end and starts at 120 - 42 = 78, so the track
    // begins at 86 and the resting thumb is centred at 90.
    QCOMPARE(sw.trackRect(), QRectF(120 - 42 + 8, 6, 26, 14));
    QCOMPARE(sw.thumbCentre().x(), 120 - 42 + 12.0);
}

void TstElWidgets::switchSizeHint()
{
    Switch plain;
    QCOMPARE(plain.sizeHint(), QSize(42, 26));
    Switch labelled(QStringLiteral("开机自启动"));
    // The label is measured in the switch's own font by its advance, unlike the buttons, which use
    // the kit font.
    QCOMPARE(labelled.sizeHint(), QSize(labelled.fontMetrics().horizontalAdvance(labelled.text()) + 42, 26));
}

void TstElWidgets::selectSizeAndDelegate()
{
    Select select;
    QCOMPARE(select.sizeHint(), QSize(200, 40));
    // The delegate QComboBox installs by itself is not a QStyledItemDelegate, so the cast succeeds
    // only if Select has set one.
    QVERIFY(qobject_cast<QStyledItemDelegate*>(select.itemDelegate()));
    QVERIFY(select.styleSheet().contains(QStringLiteral("url(:/images/arrow-down.png)")));
    QVERIFY(select.styleSheet().contains(QStringLiteral("url(:/images/arrow-up.png)")));
}

void TstElWidgets::selectPopupOpensFourPixelsLower()
{
    Select select;
    select.addItems({QStringLiteral("中文"), QStringLiteral("English"), QStringLiteral("日本語")});
    select.move(300, 300);
    select.resize(200, 40);
    select.show();
    QVERIFY(QTest::qWaitForWindowExposed(&select));
    // The qualified call skips Select's override and gives the plain position as a reference. It
    // also has to precede findChild(), because QComboBox creates the pop-up's container on first
    // use.
    select.QComboBox::showPopup();
    auto* container = select.findChild<QFrame*>();
    QVERIFY(container);
    const int baseY = container->y();
    // The pop-up must be closed in between, so that the second opening places it afresh.
    select.hidePopup();
    select.showPopup();
    QCOMPARE(container->y(), baseY + 4);
    select.hidePopup();
}

void TstElWidgets::inputActions()
{
    Input plain(Input::Default);
    QVERIFY(!plain.typeAction());
    QVERIFY(plain.actions().isEmpty());

    Input clearable(Input::Clearable);
    clearable.setText(QStringLiteral("https://example.org"));
    QVERIFY(clearable.typeAction());
    QVERIFY(!clearable.typeAction()->icon().isNull());
    clearable.typeAction()->trigger();
    QVERIFY(clearable.text().isEmpty());

    Input calendar(Input::Calendar);
    calendar.setText(QStringLiteral("2026-12-18"));
    QVERIFY(calendar.typeAction()->isCheckable());
    // This action is checkable like the password one, but triggering it must leave both the text
    // and the echo mode alone.
    calendar.typeAction()->trigger();
    QCOMPARE(calendar.text(), QStringLiteral("2026-12-18"));
    QCOMPARE(calendar.echoMode(), QLineEdit::Normal);
}

void TstElWidgets::showPasswordToggles()
{
    Input input(Input::ShowPassword);
    QCOMPARE(input.echoMode(), QLineEdit::Password);
    QAction* eye = input.typeAction();
    QVERIFY(eye && eye->isCheckable());
    // Each trigger flips the mode, so the second one has to hide the text again.
    eye->trigger();
    QCOMPARE(input.echoMode(), QLineEdit::Normal);
    eye->trigger();
    QCOMPARE(input.echoMode(), QLineEdit::Password);
}

// Supplies main() with a QApplication. The .moc include after it is needed because a Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TstElWidgets)
#include "tst_elwidgets.moc"
