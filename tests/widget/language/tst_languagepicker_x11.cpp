// Under Xvfb with a window manager: the picker opens without taking the
// keyboard from the program the user is in (zym-inputprobe, another
// process), and its search field takes typing once clicked. A plain dialog
// shown the same way does take the keyboard, so the first check can fail.
#include "core/setting/inifileinf.h"
#include "widget/customdialog.h"
#include "widget/el/input.h"
#include "widget/language/languagelistwidget.h"

#include "inputprobe.h"
#include "testenv.h"
#include "widgettestkit.h"
#include "xtestdriver.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

class TstLanguagePickerX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pickerLeavesTheFocusUntilClicked();
    void plainDialogTakesTheFocus();

private:
    XTestDriver m_x;
};

void TstLanguagePickerX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Qt Test skips the other test functions when a check here fails, so a missing window manager
    // is reported once instead of as focus failures.
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QVERIFY(m_x.isValid());
    QVERIFY2(m_x.windowManagerRunning(), "run through with-xvfb.sh --wm");
}

void TstLanguagePickerX11::pickerLeavesTheFocusUntilClicked()
{
    TestEnv env;
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), QStringLiteral("en_US"));
    // Started before the picker, so the probe already holds the keyboard when the picker appears
    // and any change of focus is the picker's doing.
    InputProbe probe;
    QVERIFY(probe.start());

    LanguageListWidget picker(LanguageListWidget::VT);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The key goes to whichever window has the keyboard, so its arrival in the probe shows that
    // opening the picker moved nothing.
    m_x.typeText("q");
    QVERIFY(probe.waitForText(QStringLiteral("q")));
    QVERIFY(!picker.isActiveWindow());

    el::Input* search = picker.searchField();
    // The driver clicks at screen coordinates, hence the mapping from the field's own centre.
    m_x.click(search->mapToGlobal(search->rect().center()));
    // Focus changes pass through the X server and the window manager, so this polls. Typing before
    // it holds could send "eng" to the probe.
    QTRY_VERIFY(search->hasFocus() && picker.isActiveWindow());
    m_x.typeText("eng");
    QTRY_COMPARE(search->text(), QStringLiteral("eng"));
    QStringList visible;
    // Filtering hides items and leaves them in the list, so count() still includes the rows that
    // do not match.
    for (int i = 0; i < picker.listWidget()->count(); ++i)
        if (!picker.listWidget()->item(i)->isHidden())
            visible << picker.listWidget()->item(i)->text();
    QCOMPARE(visible, QStringList{QStringLiteral("English")});
    // Still just "q": no letter of "eng" leaked to the probe.
    QCOMPARE(probe.text(), QStringLiteral("q"));
}

void TstLanguagePickerX11::plainDialogTakesTheFocus()
{
    InputProbe probe;
    QVERIFY(probe.start());
    QWidget dialog;
    dialog.setWindowFlags(CustomDialog::dialogFlags());
    auto* edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.setGeometry(440, 400, 300, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Activation arrives later than exposure, so the key must wait for it.
    QTRY_VERIFY(dialog.isActiveWindow());
    m_x.typeText("q");
    QTRY_COMPARE(edit->text(), QStringLiteral("q"));
    QCOMPARE(probe.text(), QString());
}

QTEST_MAIN(TstLanguagePickerX11)
#include "tst_languagepicker_x11.moc"
