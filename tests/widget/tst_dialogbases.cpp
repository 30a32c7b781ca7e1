// CustomDialog, StackedWidgetBase and FormItem: the key dialogs' frame, the
// pages' margins and the settings rows' shapes.
#include "widget/customdialog.h"
#include "widget/el/input.h"
#include "widget/el/switch.h"
#include "widget/formitem.h"
#include "widget/stackedwidgetbase.h"

#include "widgettestkit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// Builds real dialogs, pages and form rows, then reads back their sizes, margins, styles, focus
// and positions. The keyboard and focus tests share AddressDialog, whose accepting default button
// would expose an unwanted accept. Tests that depend on exposure or activation show the dialog and
// wait for the window system before they send input. The dragging test replaces the system move
// and the screen areas, so its positions don't depend on the desktop.
class TstDialogBases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogFrame();
    void dialogTakesFocusNotToolTip();
    void returnNeitherAcceptsNorCloses_data();
    void returnNeitherAcceptsNorCloses();
    void closeButtonRejects();
    void contentTakesTheFocusOnOpen();
    void titleAndIconChange();
    void moveToCenterUsesAvailableSize();
    void titleBarAreaDragsTitleTextDoesNot();
    void pageMargins();
    void gapRowIsEmpty();
    void rowShapes_data();
    void rowShapes();
    void switchKeepsItsWidth();
};

namespace {
// The changed button is fixed to the left one, while buttons is what is held after the event: left
// for press and move, none for release.
void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    WidgetTestKit::sendMouse(target, type, global, Qt::LeftButton, buttons);
}

// A dialog as the key dialogs build it: a web address field and a default
// button that would accept.
struct AddressDialog {
    // The dialog is a member by value, and the field and button become its children through
    // addWidget, so they are deleted with it and need no delete of their own.
    CustomDialog dialog{QStringLiteral("自定义键设置"), QStringLiteral(":/resources/icons/icon_Akey.png")};
    el::Input* address = new el::Input(el::Input::Clearable);
    QPushButton* ok = new QPushButton(QStringLiteral("确定"));

    AddressDialog()
    {
        dialog.addWidget(address);
        dialog.addWidget(ok);
        // A plain QDialog clicks its default button on Return. With this button wired to accept,
        // such a click would close the dialog and show up in the finished spy.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.resize(600, 400);
    }
};
}

void TstDialogBases::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
}

void TstDialogBases::dialogFrame()
{
    CustomDialog dialog(QStringLiteral("按键设置"), QStringLiteral(":/resources/icons/icon_voice.png"));
    QCOMPARE(dialog.titleLabelWidget()->text(), QStringLiteral("按键设置"));
    QCOMPARE(dialog.iconLabelWidget()->size(), QSize(30, 30));
    // ReturnByValue selects the QLabel::pixmap overload that returns a pixmap rather than a
    // pointer.
    QCOMPARE(dialog.iconLabelWidget()->pixmap(Qt::ReturnByValue).size(), QSize(30, 30));
    QCOMPARE(dialog.closeButton()->iconSize(), QSize(30, 30));
    QVERIFY(!dialog.closeButton()->icon().isNull());
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    // Compared as a whole string, so even a changed space or semicolon in the style fails here.
    QCOMPARE(dialog.styleSheet(), QStringLiteral("border-radius: 4px;background-color: #fff;"));
    auto* content = new QLabel(QStringLiteral("内容"));
    dialog.addWidget(content);
    // Content goes below the title bar, in the content area.
    QCOMPARE(content->parentWidget()->parentWidget(), dialog.titleBarWidget()->parentWidget());
}

// Tool-tip windows never get the keyboard on X11; the dialog keeps their
// look (no frame, no shadow of the window manager) as a dialog window.
void TstDialogBases::dialogTakesFocusNotToolTip()
{
    CustomDialog dialog(QStringLiteral("t"), QString());
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    // An exact match: a flag added at construction but not in dialogFlags fails, as does a missing
    // one.
    QCOMPARE(dialog.windowFlags(), CustomDialog::dialogFlags());
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
}

void TstDialogBases::returnNeitherAcceptsNorCloses_data()
{
    QTest::addColumn<int>("key");
    // Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both need a row.
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void TstDialogBases::returnNeitherAcceptsNorCloses()
{
    QFETCH(int, key);
    AddressDialog d;
    // The spies are attached before the dialog is shown, so no early signal is missed.
    QSignalSpy finished(&d.dialog, &QDialog::finished);
    QSignalSpy returnPressed(d.address, &QLineEdit::returnPressed);
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    d.address->setFocus();
    QTest::keyClicks(d.address, QStringLiteral("https://example.org"));
    QTest::keyClick(d.address, Qt::Key(key));
    // Proves that the key reached the field. Otherwise the dialog could stay open merely because
    // the key press was lost.
    QCOMPARE(returnPressed.size(), 1);
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(finished.size(), 0);
    // Zero is both the starting result and QDialog::Rejected, so this line rules out an accept
    // only; the empty finished spy is what rules out a reject.
    QCOMPARE(d.dialog.result(), 0);
    QCOMPARE(d.address->text(), QStringLiteral("https://example.org"));
}

void TstDialogBases::closeButtonRejects()
{
    AddressDialog d;
    // exec blocks until the dialog ends, so the click is queued beforehand and runs inside exec's
    // own event loop.
    QTimer::singleShot(0, &d.dialog, [&d] { QTest::mouseClick(d.dialog.closeButton(), Qt::LeftButton); });
    QCOMPARE(d.dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!d.dialog.isVisible());
}

// The close cross is made first; the typed field, not the cross, must have the
// keyboard when the dialog opens (Space on the cross would close it).
void TstDialogBases::contentTakesTheFocusOnOpen()
{
    AddressDialog d;
    QSignalSpy finished(&d.dialog, &QDialog::finished);
    d.dialog.show();
    d.dialog.activateWindow();
    // Keyboard focus follows the active window, so exposure alone is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    // Focus may arrive some events later, so the comparison is retried. The cast gives both sides
    // the same type, which the macro requires.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.address));
    // The space goes to whichever widget has the focus, so it would press the cross if the cross
    // had it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(finished.size(), 0);
}

void TstDialogBases::titleAndIconChange()
{
    CustomDialog dialog(QStringLiteral("a"), QString());
    // An empty icon path leaves the label with a null pixmap, so the image compared later can come
    // only from setIcon.
    QVERIFY(dialog.iconLabelWidget()->pixmap(Qt::ReturnByValue).isNull());
    dialog.setTitle(QStringLiteral("滚轮设置"));
    dialog.setIcon(QStringLiteral(":/resources/icons/icon_wheel.png"));
    QCOMPARE(dialog.titleLabelWidget()->text(), QStringLiteral("滚轮设置"));
    const QImage shown = dialog.iconLabelWidget()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(30, 30));
    // Compares pixels with the same resource drawn at 30 by 30, so a wrong picture of the right
    // size still fails.
    QCOMPARE(shown, QIcon(QStringLiteral(":/resources/icons/icon_wheel.png")).pixmap(30, 30).toImage());
}

void TstDialogBases::moveToCenterUsesAvailableSize()
{
    CustomDialog dialog(QStringLiteral("t"), QString());
    // The odd sizes bring integer division into play: on an available area of 1920 by 1080 the
    // expected position is (759, 389), from 1519 / 2 and 779 / 2 rounded down.
    dialog.setFixedSize(401, 301);
    dialog.moveToCenter();
    // Only the size of the available area enters the expected position; its top-left offset is not
    // added.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QCOMPARE(dialog.pos(), QPoint((available.width() - 401) / 2, (available.height() - 301) / 2));
}

void TstDialogBases::titleBarAreaDragsTitleTextDoesNot()
{
    AddressDialog d;
    d.dialog.setSystemMove([](QWindow*) { return false; });
    // One large made-up screen replaces the real ones, so the monitor layout can't affect the
    // final position.
    d.dialog.setScreenAreas(
        [] { return QVector<frameless::ScreenArea>{{QRect(0, 0, 3000, 3000), QRect(0, 0, 3000, 3000)}}; });
    d.dialog.move(100, 100);
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    QWidget* bar = d.dialog.titleBarWidget();
    // Kept in global coordinates, because the window moves during the drag and a local point would
    // move with it.
    QPoint free = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() / 2));
    // Makes sure the chosen point is bare title bar and not a label or button lying on it.
    QCOMPARE(QApplication::widgetAt(free), bar);
    mouse(bar, QEvent::MouseButtonPress, free, Qt::LeftButton);
    mouse(bar, QEvent::MouseMove, free + QPoint(40, 25), Qt::LeftButton);
    mouse(bar, QEvent::MouseButtonRelease, free + QPoint(40, 25), Qt::NoButton);
    // The start (100, 100) plus the mouse's way (40, 25).
    QCOMPARE(d.dialog.pos(), QPoint(140, 125));

    QLabel* title = d.dialog.titleLabelWidget();
    // Worked out after the first drag, when the title has moved along with the window.
    const QPoint onTitle = title->mapToGlobal(title->rect().center());
    QCOMPARE(QApplication::widgetAt(onTitle), title);
    mouse(title, QEvent::MouseButtonPress, onTitle, Qt::LeftButton);
    mouse(title, QEvent::MouseMove, onTitle + QPoint(40, 25), Qt::LeftButton);
    mouse(title, QEvent::MouseButtonRelease, onTitle + QPoint(40, 25), Qt::NoButton);
    // The same gesture on the title text leaves the dialog where the first drag put it.
    QCOMPARE(d.dialog.pos(), QPoint(140, 125));
}

void TstDialogBases::pageMargins()
{
    // A local subclass is used to reach pageLayout, which the tests read for margins and order.
    class Page : public StackedWidgetBase {
    public:
        QVBoxLayout* layout() const { return pageLayout; }
    } page;
    QCOMPARE(page.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    auto* settings = new QWidget;
    auto* web = new QWidget;
    // The second argument becomes the left margin, 60 here and 0 for the web page; top 10, right
    // 20 and bottom 0 are the same for both.
    page.addWidget(settings, 60);
    page.addWidget(web, 0);
    QCOMPARE(settings->contentsMargins(), QMargins(60, 10, 20, 0));
    QCOMPARE(web->contentsMargins(), QMargins(0, 10, 20, 0));
    QCOMPARE(page.layout()->indexOf(settings), 0);
    QCOMPARE(page.layout()->indexOf(web), 1);
}

void TstDialogBases::gapRowIsEmpty()
{
    // An FT_P3 row accepts null for both label and field; the two widths of 100 then have nothing
    // to act on.
    FormItem gap(nullptr, nullptr, FormItem::FT_P3, 100, 100);
    gap.show();
    QCOMPARE(gap.size(), QSize(680, 20));
    // The inner widget is found by its object name, so renaming that object breaks this test and
    // rowShapes.
    QWidget* inner = gap.findChild<QWidget*>(QStringLiteral("FormItem"));
    QVERIFY(inner);
    // findChildren searches all levels, so nothing may be nested deeper either.
    QCOMPARE(inner->findChildren<QWidget*>().size(), 0);
}

void TstDialogBases::rowShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("leftMargin");
    QTest::addColumn<QString>("labelStyle");
    QTest::addColumn<bool>("bar");
    QTest::newRow("section") << int(FormItem::FT_P1) << 40 << 0 << "font-size: 16px" << true;
    QTest::newRow("setting") << int(FormItem::FT_P2) << 34 << 20 << "font-size: 14px;" << false;
    // The value 7 expects the same shape as FT_P2, which pins down how a type outside the named
    // cases is laid out.
    QTest::newRow("other value") << 7 << 34 << 20 << "font-size: 14px;" << false;
}

void TstDialogBases::rowShapes()
{
    QFETCH(int, type);
    QFETCH(int, height);
    QFETCH(int, leftMargin);
    QFETCH(QString, labelStyle);
    QFETCH(bool, bar);
    auto* label = new QLabel(QStringLiteral("开机自启动"));
    auto* field = new QLabel(QStringLiteral("v5.0.53"));
    FormItem item(label, field, FormItem::FormType(type), 120, 90);
    item.show();
    QCOMPARE(item.size(), QSize(680, height));
    QCOMPARE(label->styleSheet(), labelStyle);
    QCOMPARE(label->minimumWidth(), 120);
    QCOMPARE(field->minimumWidth(), 90);
    QWidget* inner = item.findChild<QWidget*>(QStringLiteral("FormItem"));
    QCOMPARE(inner->layout()->contentsMargins().left(), leftMargin);
    // The field is last, at the right; the label first after the bar.
    auto* row = static_cast<QHBoxLayout*>(inner->layout());
    QCOMPARE(row->indexOf(field), row->count() - 1);
    // With a bar at index 0 the label moves to 1; without one it comes first.
    QCOMPARE(row->indexOf(label), bar ? 1 : 0);
    if (bar) {
        QCOMPARE(label->height(), 40);
        QCOMPARE(field->height(), 40);
        // itemAt(0) might be a spacer, whose widget() is null, so the result is checked before
        // use.
        auto* barLabel = qobject_cast<QLabel*>(row->itemAt(0)->widget());
        QVERIFY(barLabel);
        QVERIFY(barLabel->styleSheet().contains(QStringLiteral("#409eff")));
        QVERIFY2(barLabel->width() == 3, qPrintable(QString::number(barLabel->width())));
        QCOMPARE(barLabel->height(), 16);
    }
}

void TstDialogBases::switchKeepsItsWidth()
{
    auto* sw = new el::Switch;
    // Read before the row is built, since the FormItem constructor is what might change it.
    const int before = sw->minimumWidth();
    auto* other = new QLabel(QStringLiteral("x"));
    FormItem withSwitch(new QLabel(QStringLiteral("开关")), sw, FormItem::FT_P2, 100, 300);
    FormItem withLabel(new QLabel(QStringLiteral("标签")), other, FormItem::FT_P2, 100, 300);
    // Both rows ask for a field width of 300. The switch keeps its own minimum while the plain
    // label takes the 300, which shows that the width does get applied to other fields.
    QCOMPARE(sw->minimumWidth(), before);
    QCOMPARE(other->minimumWidth(), 300);
}

QTEST_MAIN(TstDialogBases)
#include "tst_dialogbases.moc"
