// On a real X server (a private Xvfb, no window manager): a drag moves a
// tool-tip window and a managed one (whose system move the server refuses,
// there being no window manager) by the window's own moves; CustomDialog
// becomes active and real key events from the server reach its line edit,
// where Return neither accepts nor closes the dialog. What a window manager
// would refuse a tool-tip window (the focus, the move) is covered by the
// offscreen tests through the window type and the injected system move.
#include "widget/customdialog.h"
#include "widget/el/input.h"
#include "widget/framelesswindow.h"

#include "widgettestkit.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

namespace {
class Window : public FramelessWindow<QWidget> {
public:
    using FramelessWindow<QWidget>::systemMoveStarted;
};

void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    WidgetTestKit::sendMouse(target, type, global, Qt::LeftButton, buttons);
}

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
}

class TstWidgetsX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dragMovesTheWindow_data();
    void dragMovesTheWindow();
    void customDialogTakesTheKeyboard();
};

void TstWidgetsX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(WidgetTestKit::setUpApplication(true));
}

void TstWidgetsX11::dragMovesTheWindow_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("tool tip (bypasses the window manager)") << int(Qt::ToolTip | Qt::FramelessWindowHint);
    QTest::newRow("managed, no window manager to move it") << int(Qt::Window | Qt::FramelessWindowHint);
}

void TstWidgetsX11::dragMovesTheWindow()
{
    QFETCH(int, flags);
    Window window;
    window.setWindowFlags(Qt::WindowFlags(flags));
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QWidget(&window);
    title->setFixedHeight(40);
    title->setAutoFillBackground(true);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("内容"), &window));
    window.setTitleBar({title});
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.geometry().topLeft(), QPoint(100, 100));

    const QPoint start = title->mapToGlobal(title->rect().center());
    QTRY_COMPARE(QApplication::widgetAt(start), title);
    mouse(title, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QVERIFY(!window.systemMoveStarted);
    mouse(title, QEvent::MouseMove, start + QPoint(60, 40), Qt::LeftButton);
    mouse(title, QEvent::MouseMove, start + QPoint(120, 80), Qt::LeftButton);
    mouse(title, QEvent::MouseButtonRelease, start + QPoint(120, 80), Qt::NoButton);
    QTRY_COMPARE(window.geometry().topLeft(), QPoint(220, 180));
}

void TstWidgetsX11::customDialogTakesTheKeyboard()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QFAIL("xdotool is missing (run ./scripts/setup.sh)");
    CustomDialog dialog(QStringLiteral("自定义键设置"), QStringLiteral(":/resources/icons/icon_Akey.png"));
    auto* address = new el::Input(el::Input::Clearable);
    auto* ok = new QPushButton(QStringLiteral("确定"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.addWidget(address);
    dialog.addWidget(ok);
    dialog.resize(500, 220);
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy returnPressed(address, &QLineEdit::returnPressed);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    address->setFocus();
    QTRY_VERIFY(address->hasFocus());

    // Real key events through the X server, to whatever has the focus.
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"),
                     QStringLiteral("example.org")}));
    QTRY_COMPARE(address->text(), QStringLiteral("example.org"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(returnPressed.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(dialog.result(), 0);
}

QTEST_MAIN(TstWidgetsX11)
#include "tst_widgets_x11.moc"
