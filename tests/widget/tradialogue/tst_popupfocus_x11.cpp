// Under Xvfb with a window manager, with zym-inputprobe (another process)
// holding the keyboard: the pop-up shown by each display operation, a click
// on its copy button and the toast leave the keyboard there, so typing still
// reaches the probe. A plain tool window shown the same way takes it, which
// shows the checks can fail.
#include "business/sencetype.h"
#include "core/setting/inifileinf.h"
#include "widget/common/tipsdlg.h"
#include "widget/el/button.h"
#include "widget/tradialogue/tradialogue.h"

#include "inputprobe.h"
#include "testenv.h"
#include "widgettestkit.h"
#include "xtestdriver.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Every case sends real key presses through the X server and looks at which process receives them,
// since Qt's own idea of focus covers this process alone.
class TstPopupFocusX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void popupLeavesTheFocus_data();
    void popupLeavesTheFocus();
    void toastLeavesTheFocus();
    void plainToolWindowTakesTheFocus();

private:
    XTestDriver m_x;
};

using Show = std::function<void(TraDialogue&)>;
// Lets the std::function travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(Show)

void TstPopupFocusX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QVERIFY(m_x.isValid());
    QVERIFY2(m_x.windowManagerRunning(), "run through with-xvfb.sh --wm");
}

void TstPopupFocusX11::popupLeavesTheFocus_data()
{
    // Each row pairs the calls that bring up the pop-up with the text its copy button should then
    // put on the clipboard.
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("copied");
    // Expects the text shown while recognising, not the title handed to startTask().
    QTest::newRow("startTask") << Show([](TraDialogue& p) { p.startTask(QStringLiteral("语音输入")); }) << "正在识别语音";
    QTest::newRow("setShowText") << Show([](TraDialogue& p) { p.setShowText(QStringLiteral("hello")); }) << "hello";
    // Once a translation is set, the copy button takes it instead of the source text.
    QTest::newRow("setShowTargetText") << Show([](TraDialogue& p) {
        p.setShowText(QStringLiteral("hello"));
        p.setShowTargetText(QStringLiteral("bonjour"));
    }) << "bonjour";
    QTest::newRow("setShowOcrText") << Show([](TraDialogue& p) { p.setShowOcrText(QStringLiteral("ocr"), SENCE_OCR); })
                                    << "ocr";
    QTest::newRow("setShowTargetOcrText") << Show([](TraDialogue& p) {
        p.setShowOcrText(QStringLiteral("ocr"), SENCE_OCR_TRANSLATE);
        p.setShowTargetOcrText(QStringLiteral("translated"));
    }) << "translated";
    // The search result is not what gets copied: the button still gives the text from startTask(),
    // so "result" must not turn up in the clipboard.
    QTest::newRow("setShowTargetSearchResult") << Show([](TraDialogue& p) {
        p.startTask(QStringLiteral("语音搜索"));
        p.setShowTargetSearchResult(QStringLiteral("result"));
    }) << "正在识别语音";
    QTest::newRow("setShowWordText") << Show([](TraDialogue& p) {
        p.setShowWordText(QStringLiteral("words"));
        p.setShowTargetWordText(QStringLiteral("mots"));
    }) << "mots";
}

void TstPopupFocusX11::popupLeavesTheFocus()
{
    QFETCH(Show, show);
    QFETCH(QString, copied);
    TestEnv env;
    // Written before the pop-up is built, so both settings are already in place for its
    // constructor.
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), QStringLiteral("en_US"));
    InputProbe probe;
    QVERIFY(probe.start());

    TraDialogue popup;
    // This calls the function fetched from the row, not QWidget::show(). The test never shows the
    // pop-up itself, so each operation has to do that or the wait below fails.
    show(popup);
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    m_x.typeText("a");
    QVERIFY(probe.waitForText(QStringLiteral("a")));

    el::Button* copy = popup.copyButtonWidget();
    m_x.click(copy->mapToGlobal(copy->rect().center()));
    // The changed label proves that the click reached the button. Without it a click that missed
    // would leave the focus alone and the test would pass for nothing.
    QTRY_COMPARE(copy->text(), QStringLiteral("已复制"));
    m_x.typeText("b");
    // The probe's text accumulates, so "ab" means that the keys from before and after the click
    // both arrived there.
    QVERIFY(probe.waitForText(QStringLiteral("ab")));
    QVERIFY(!popup.isActiveWindow());
    // What was copied reaches the other program.
    QCOMPARE(probe.readClipboard(), copied + QStringLiteral(" 0x0"));
}

void TstPopupFocusX11::toastLeavesTheFocus()
{
    InputProbe probe;
    QVERIFY(probe.start());
    tipsDlg toast;
    toast.move(500, 500);
    toast.show();
    toast.startAnimation();
    QVERIFY(QTest::qWaitForWindowExposed(&toast));
    m_x.typeText("c");
    QVERIFY(probe.waitForText(QStringLiteral("c")));
    QVERIFY(!toast.isActiveWindow());
}

void TstPopupFocusX11::plainToolWindowTakesTheFocus()
{
    InputProbe probe;
    QVERIFY(probe.start());
    // None of these flags refuses the focus, so the window manager is free to activate the window,
    // unlike the pop-up and the toast.
    QWidget tool(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* edit = new QLineEdit(&tool);
    (new QVBoxLayout(&tool))->addWidget(edit);
    tool.setGeometry(500, 500, 200, 60);
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    // The key is sent only once the window is active; sent earlier, it could still land in the
    // probe.
    QTRY_VERIFY(tool.isActiveWindow());
    m_x.typeText("d");
    QTRY_COMPARE(edit->text(), QStringLiteral("d"));
    // The probe stays empty, so the key went to one window only.
    QCOMPARE(probe.text(), QString());
}

QTEST_MAIN(TstPopupFocusX11)
#include "tst_popupfocus_x11.moc"
