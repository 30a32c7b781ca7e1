// The translation page's selected-text switch on the real X11 hooks under a
// private Xvfb: with the switch off, dragging over another program's text
// raises no selection event; switched on with a real click, the next drag
// raises one, at the drag's end, and the selected text can be read.
#include "core/setting/inifileinf.h"
#include "core/setting/langconfig.h"
#include "global_listen/globalmouse.h"
#include "platform/platform.h"
#include "selectiondrags.h"
#include "testenv.h"
#include "trasetting.h"
#include "widgettestkit.h"

#include <QSignalSpy>
#include <QtTest>

class TstTraSettingX11 : public QObject {
    Q_OBJECT
    XTestDriver m_driver;
    SelectionDrags m_drags{m_driver};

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
        auto* wordSwitch = page.findChild<el::Switch*>(QStringLiteral("wordSwitch"));
        QVERIFY(wordSwitch && !wordSwitch->isChecked());
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        const auto eventAt = [&spy](int i) { return spy.at(i).at(0).value<std::shared_ptr<QMouseEvent>>()->globalPos(); };

        // Off: the probe sees the drag (its text gets selected); the hook does not.
        QVERIFY(m_drags.selectByDrag(probe).x() >= 0);
        QVERIFY(m_drags.deselect(probe));
        QVERIFY(m_drags.toggle(wordSwitch, "1"));
        QVERIFY(wordSwitch->isChecked());

        // On: one event, for this drag and not the earlier one.
        const QPoint end = m_drags.selectByDrag(probe);
        QVERIFY(end.x() >= 0);
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 1; }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(eventAt(0), end);
        QCOMPARE(GlobalMouse::GetSelectedTextWithRetry(2), QStringLiteral("hello world"));

        // Off again: the next drag is not seen; the one after switching on is.
        QVERIFY(m_drags.toggle(wordSwitch, "0"));
        QVERIFY(m_drags.deselect(probe));
        QVERIFY(m_drags.selectByDrag(probe).x() >= 0);
        QVERIFY(m_drags.toggle(wordSwitch, "1"));
        QVERIFY(m_drags.deselect(probe));
        const QPoint last = m_drags.selectByDrag(probe);
        QVERIFY(last.x() >= 0);
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 2; }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(eventAt(1), last);
    }
};

QTEST_MAIN(TstTraSettingX11)
#include "tst_trasetting_x11.moc"
