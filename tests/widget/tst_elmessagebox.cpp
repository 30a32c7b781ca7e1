// el::ElMessageBox: buttons in the box's order, the default button focused,
// the result of every way the box can end, and its look rules.
#include "widget/el/button.h"
#include "widget/el/elmessagebox.h"

#include "widgettestkit.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <functional>

using el::ElMessageBox;

// Opens message boxes, answers them as a user would and compares the returned value with the
// button used. The static calls block in exec, so a test first queues its action with whenShown,
// which finds the active modal box once the nested event loop runs. Tests of layout, icon and
// dragging build a box directly and use show, which doesn't block. Buttons are looked up by their
// text from kTexts, so those texts must stay distinct.
class TstElMessageBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsInTheBoxOrder();
    void missingTextGivesBlankButton();
    void noButtonIsNeverAdded();
    void resultOfEveryButton_data();
    void resultOfEveryButton();
    void closeCrossReturnsClose();
    void escapeReturnsZero();
    void returnDoesNotEndTheBox();
    void returnOnTheDefaultButtonAnswers();
    void informationWithEmptyTexts();
    void wrapOnlyRichText_data();
    void wrapOnlyRichText();
    void iconShownOnlyWhenGiven();
    void titleAndPanelDragButtonsDoNot();
};

namespace {
QList<QPushButton*> boxButtons(ElMessageBox* box)
{
    // The search covers all levels and also finds the close cross, a push button too, so that one
    // is taken out next.
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    buttons.removeAll(box->closeButtonWidget());
    // x() is relative to the parent and is set by the layout, so the left-to-right order holds
    // only after the box has been shown, for buttons sharing one parent.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

// Runs `act` on the box once it is up, from inside its exec().
void whenShown(std::function<void(ElMessageBox*)> act)
{
    // Must be queued before the blocking call. The lambda holds its own copy of act, and locals
    // that act captures by reference stay alive because the test is still waiting inside exec.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<ElMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}

// Gives the leftmost button with exactly this text, or null if there is none.
QPushButton* buttonWithText(ElMessageBox* box, const QString& text)
{
    for (QPushButton* button : boxButtons(box)) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Maps each button value to its label; the tests use it both to create the buttons and to find
// them again.
const QMap<int, QString> kTexts{{ElMessageBox::Ok, "确定"},
                                {ElMessageBox::Yes, "是"},
                                {ElMessageBox::No, "否"},
                                {ElMessageBox::Close, "关闭"},
                                {ElMessageBox::Cancel, "取消"}};
// The values are combined as bits, so the order written here says nothing about the order on
// screen.
constexpr int kAll = ElMessageBox::Ok | ElMessageBox::Yes | ElMessageBox::No | ElMessageBox::Close
    | ElMessageBox::Cancel;

void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    WidgetTestKit::sendMouse(target, type, global, Qt::LeftButton, buttons);
}
}

void TstElMessageBox::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
}

void TstElMessageBox::buttonsInTheBoxOrder()
{
    ElMessageBox box(QIcon(), QStringLiteral("标题"), QStringLiteral("内容"));
    box.addButtons(kAll, ElMessageBox::Yes, kTexts);
    box.show();
    // Waiting for exposure gives the layout time to place the buttons, which boxButtons needs for
    // sorting.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QStringList texts;
    for (QPushButton* button : boxButtons(&box)) {
        texts << button->text();
        QVERIFY(qobject_cast<el::Button*>(button));
    }
    // Left to right this is Cancel, Close, No, Yes, Ok, the reverse of the order in kAll.
    QCOMPARE(texts, (QStringList{"取消", "关闭", "否", "是", "确定"}));
    QPushButton* yes = buttonWithText(&box, QStringLiteral("是"));
    // Default and focus are separate properties in Qt, so both are checked. Yes is neither first
    // nor last in the row, so position alone can't explain it.
    QVERIFY(yes->isDefault());
    QCOMPARE(box.focusWidget(), yes);
    QCOMPARE(box.minimumSize(), QSize(400, 200));
    QVERIFY(box.isModal());
    // The buttons sit at the right of the panel.
    QVERIFY(boxButtons(&box).last()->geometry().right() > box.width() - 60);
}

void TstElMessageBox::missingTextGivesBlankButton()
{
    ElMessageBox box(QIcon(), QStringLiteral("t"), QStringLiteral("m"));
    // Only Yes has a text in the map. No is still created, with an empty label, and the returned
    // list follows the box's order.
    const QList<QPushButton*> added =
        box.addButtons(ElMessageBox::Yes | ElMessageBox::No, ElMessageBox::Yes, {{ElMessageBox::Yes, "是"}});
    QCOMPARE(added.size(), 2);
    QCOMPARE(added.at(0)->text(), QString());  // No comes first
    QCOMPARE(added.at(1)->text(), QStringLiteral("是"));
}

void TstElMessageBox::noButtonIsNeverAdded()
{
    ElMessageBox box(QIcon(), QStringLiteral("t"), QStringLiteral("m"));
    QCOMPARE(box.addButtons(ElMessageBox::NoButton, ElMessageBox::NoButton, kTexts).size(), 0);
    // NoButton combined with Ok adds just the Ok button.
    QCOMPARE(box.addButtons(ElMessageBox::NoButton | ElMessageBox::Ok, ElMessageBox::Ok, kTexts).size(), 1);
}

void TstElMessageBox::resultOfEveryButton_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("Ok") << int(ElMessageBox::Ok);
    QTest::newRow("Yes") << int(ElMessageBox::Yes);
    QTest::newRow("No") << int(ElMessageBox::No);
    QTest::newRow("Close") << int(ElMessageBox::Close);
    QTest::newRow("Cancel") << int(ElMessageBox::Cancel);
}

void TstElMessageBox::resultOfEveryButton()
{
    QFETCH(int, value);
    // The text identifies the button inside the lambda, which receives only the box.
    const QString text = kTexts.value(value);
    whenShown([text](ElMessageBox* box) {
        QPushButton* button = buttonWithText(box, text);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    // Ok is the default in every row, so in the other four rows a box that simply answered with
    // its default would be noticed.
    const int result = ElMessageBox::showMessageBox(nullptr, QIcon(), QStringLiteral("标题"), QStringLiteral("内容"),
                                                    kAll, ElMessageBox::Ok, kTexts);
    QCOMPARE(result, value);
}

void TstElMessageBox::closeCrossReturnsClose()
{
    // The information box offers a single confirm button, yet its cross returns the Close value,
    // so callers can tell the two endings apart.
    whenShown([](ElMessageBox* box) { QTest::mouseClick(box->closeButtonWidget(), Qt::LeftButton); });
    QCOMPARE(ElMessageBox::information(nullptr, QStringLiteral("日志上传"), QStringLiteral("上传成功"),
                                       QStringLiteral("确定")),
             int(ElMessageBox::Close));
}

void TstElMessageBox::escapeReturnsZero()
{
    // Escape gives 0 and not the value of No, so callers have to expect a result that matches none
    // of the buttons they asked for.
    whenShown([](ElMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(ElMessageBox::showMessageBox(nullptr, QIcon(), QStringLiteral("t"), QStringLiteral("m"),
                                          ElMessageBox::Yes | ElMessageBox::No, ElMessageBox::Yes, kTexts),
             0);
}

// Return that reaches the box itself is swallowed; only a button ends it.
void TstElMessageBox::returnDoesNotEndTheBox()
{
    // Recorded while the box is open, because after the call returns there is no box left to ask.
    bool stillOpen = false;
    whenShown([&stillOpen](ElMessageBox* box) {
        // Both keys go to the box itself, not to the focused button, which would answer them.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        stillOpen = box->isVisible() && QApplication::activeModalWidget() == box;
        // Ends the box with No although Yes is the default. Had Return triggered the default, the
        // result would be Yes and the comparison would fail.
        QTest::mouseClick(buttonWithText(box, QStringLiteral("否")), Qt::LeftButton);
    });
    QCOMPARE(ElMessageBox::showMessageBox(nullptr, QIcon(), QStringLiteral("t"), QStringLiteral("m"),
                                          ElMessageBox::Yes | ElMessageBox::No, ElMessageBox::Yes, kTexts),
             int(ElMessageBox::No));
    QVERIFY(stillOpen);
}

// The focused default button answers Return itself, as any button does.
void TstElMessageBox::returnOnTheDefaultButtonAnswers()
{
    // Here the key goes to the focused widget, unlike in returnDoesNotEndTheBox, and that widget
    // is the default button Yes.
    whenShown([](ElMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); });
    QCOMPARE(ElMessageBox::showMessageBox(nullptr, QIcon(), QStringLiteral("t"), QStringLiteral("m"),
                                          ElMessageBox::Yes | ElMessageBox::No, ElMessageBox::Yes, kTexts),
             int(ElMessageBox::Yes));
}

void TstElMessageBox::informationWithEmptyTexts()
{
    // Starting from "unset" makes an empty value meaningful: it shows that the lambda ran and read
    // an empty text from the box.
    QString title = QStringLiteral("unset"), message = QStringLiteral("unset");
    QStringList buttons;
    whenShown([&](ElMessageBox* box) {
        title = box->windowTitle();
        message = box->messageLabelWidget()->text();
        for (QPushButton* button : boxButtons(box))
            buttons << button->text();
        QTest::mouseClick(buttonWithText(box, QStringLiteral("确定")), Qt::LeftButton);
    });
    QCOMPARE(ElMessageBox::information(nullptr, QString(), QString(), QStringLiteral("确定")), int(ElMessageBox::Ok));
    QCOMPARE(title, QString());
    QCOMPARE(message, QString());
    QCOMPARE(buttons, QStringList{"确定"});
}

void TstElMessageBox::wrapOnlyRichText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    // The rows differ in markup: the plain text must stay on one line, while the one with a bold
    // tag wraps.
    QTest::newRow("plain") << "上传成功，共 3 个文件" << false;
    QTest::newRow("rich") << "<b>上传失败</b>: 网络错误" << true;
}

void TstElMessageBox::wrapOnlyRichText()
{
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    ElMessageBox box(QIcon(), QStringLiteral("t"), text);
    QCOMPARE(box.messageLabelWidget()->wordWrap(), wraps);
    // The label keeps the text as given, tags included.
    QCOMPARE(box.messageLabelWidget()->text(), text);
    QCOMPARE(box.windowTitle(), QStringLiteral("t"));
}

void TstElMessageBox::iconShownOnlyWhenGiven()
{
    ElMessageBox none(QIcon(), QStringLiteral("t"), QStringLiteral("m"));
    // A child of a hidden window is never visible, so without show the next check would pass for
    // the wrong reason.
    none.show();
    QVERIFY(!none.iconLabelWidget()->isVisible());
    // Larger than the label's 24 by 24, so the size check below also covers scaling down.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::red);
    ElMessageBox with(QIcon(pixmap), QStringLiteral("t"), QStringLiteral("m"));
    with.show();
    QVERIFY(with.iconLabelWidget()->isVisible());
    QCOMPARE(with.iconLabelWidget()->pixmap(Qt::ReturnByValue).size(), QSize(24, 24));
}

void TstElMessageBox::titleAndPanelDragButtonsDoNot()
{
    ElMessageBox box(QIcon(), QStringLiteral("日志上传"), QStringLiteral("上传成功"));
    const QList<QPushButton*> buttons = box.addButtons(ElMessageBox::Ok, ElMessageBox::Ok, kTexts);
    // With the system move answering false and one fixed screen area, the box's position depends
    // only on the mouse events sent here.
    box.setSystemMove([](QWindow*) { return false; });
    box.setScreenAreas([] { return QVector<frameless::ScreenArea>{{QRect(0, 0, 2000, 2000), QRect(0, 0, 2000, 2000)}}; });
    box.move(200, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QLabel* title = box.titleLabelWidget();
    QPoint at = title->mapToGlobal(title->rect().center());
    QCOMPARE(QApplication::widgetAt(at), title);
    mouse(title, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(title, QEvent::MouseMove, at + QPoint(30, 20), Qt::LeftButton);
    mouse(title, QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::NoButton);
    // (200, 200) plus the mouse's way (30, 20).
    QCOMPARE(box.pos(), QPoint(230, 220));

    // The bare panel beside the message.
    QWidget* panel = title->parentWidget();
    // Three pixels from the left edge at half height should hit the panel's margin; widgetAt
    // confirms that no child lies there.
    at = panel->mapToGlobal(QPoint(3, panel->height() / 2));
    QCOMPARE(QApplication::widgetAt(at), panel);
    mouse(panel, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(panel, QEvent::MouseMove, at + QPoint(-30, -20), Qt::LeftButton);
    mouse(panel, QEvent::MouseButtonRelease, at + QPoint(-30, -20), Qt::NoButton);
    // The opposite movement takes the box from (230, 220) back to (200, 200).
    QCOMPARE(box.pos(), QPoint(200, 200));

    QPushButton* ok = buttons.first();
    at = ok->mapToGlobal(ok->rect().center());
    // No release follows, so the button is never clicked and the box stays open while its position
    // is compared.
    mouse(ok, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(ok, QEvent::MouseMove, at + QPoint(30, 20), Qt::LeftButton);
    QCOMPARE(box.pos(), QPoint(200, 200));
}

QTEST_MAIN(TstElMessageBox)
#include "tst_elmessagebox.moc"
