// The translation page's selected-text switch on the real X11 hooks under a
// private Xvfb: with the switch off, dragging over another program's text
// raises no selection event; switched on with a real click, the next drag
// raises one, at the drag's end, and the selected text can be read.
#include "core/setting/inifileinf.h"
#include "core/setting/langconfig.h"
#include "global_listen/globalmouse.h"
#include "inputprobe.h"
#include "platform/platform.h"
#include "testenv.h"
#include "trasetting.h"
#include "widget/el/switch.h"
#include "widgettestkit.h"
#include "xtestdriver.h"

#include <QSignalSpy>
#include <QtTest>

class TstTraSettingX11 : public QObject {
    Q_OBJECT
    XTestDriver m_driver;

    // A left-button drag over the probe's text, left to right.
    QPoint dragOver(const QRect& text)
    {
        const QPoint from(text.left() + 2, text.center().y());
        const QPoint to(text.right() - 2, text.center().y());
        m_driver.moveTo(from);
        m_driver.button(1, true);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            m_driver.moveTo(from + (to - from) * i / steps);
        m_driver.button(1, false);
        m_driver.sync();
        return to;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WidgetTestKit::setUpApplication(true));
        QVERIFY(m_driver.isValid());
    }
    void cleanup()
    {
        GlobalMouse::shutdown();
        Platform::instance().shutdown();
    }

    void switchDecidesWhetherADragIsSeen()
    {
        TestEnv env;
        setLangConfig(QStringLiteral("zh_CN"));
        IniFileInf::set_keydefine(QStringLiteral("screenword"), QStringLiteral("0"));
        Platform::instance().installDefaults();

        InputProbe probe;
        QVERIFY(probe.start(QStringLiteral("hello world")));
        TraSetting page;
        page.move(0, 400);  // below the probe's line edit
        page.resize(800, 560);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);

        // Off: the probe sees the drag (its text gets selected); the hook does not.
        dragOver(probe.geometry());
        QVERIFY(probe.waitForSelection(QStringLiteral("hello world")));
        m_driver.click(probe.geometry().center());
        QVERIFY(probe.waitForSelection(QString()));

        auto* wordSwitch = page.findChild<el::Switch*>(QStringLiteral("wordSwitch"));
        QVERIFY(wordSwitch && !wordSwitch->isChecked());
        m_driver.click(wordSwitch->mapToGlobal(wordSwitch->rect().center()));
        QTRY_COMPARE(IniFileInf::get_keydefine(QStringLiteral("screenword")), QStringLiteral("1"));
        QVERIFY(wordSwitch->isChecked());

        // On: one event, for this drag and not an earlier one.
        const QPoint end = dragOver(probe.geometry());
        QVERIFY(probe.waitForSelection(QStringLiteral("hello world")));
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 1; }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<std::shared_ptr<QMouseEvent>>()->globalPos(), end);
        QCOMPARE(GlobalMouse::GetSelectedTextWithRetry(2), QStringLiteral("hello world"));

        // Off again: the next drag is not seen; the one after switching on is.
        m_driver.click(wordSwitch->mapToGlobal(wordSwitch->rect().center()));
        QTRY_COMPARE(IniFileInf::get_keydefine(QStringLiteral("screenword")), QStringLiteral("0"));
        m_driver.click(probe.geometry().center());
        QVERIFY(probe.waitForSelection(QString()));
        dragOver(probe.geometry());
        QVERIFY(probe.waitForSelection(QStringLiteral("hello world")));
        m_driver.click(wordSwitch->mapToGlobal(wordSwitch->rect().center()));
        QTRY_COMPARE(IniFileInf::get_keydefine(QStringLiteral("screenword")), QStringLiteral("1"));
        m_driver.click(probe.geometry().center());
        QVERIFY(probe.waitForSelection(QString()));
        const QPoint last = dragOver(probe.geometry());
        QVERIFY(probe.waitForSelection(QStringLiteral("hello world")));
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 2; }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<std::shared_ptr<QMouseEvent>>()->globalPos(), last);
    }
};

QTEST_MAIN(TstTraSettingX11)
#include "tst_trasetting_x11.moc"
