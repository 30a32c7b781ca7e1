// The toast: built transparent and hidden, faded from 1 to 0 over 3000 ms
// (on an animation clock the test advances), restarted by a second call,
// closed at the end and shown again later.
#include "widget/common/tipsdlg.h"

#include "widgettestkit.h"

#include <QAnimationDriver>
#include <QPropertyAnimation>
#include <QtTest>

namespace {
// The animation clock: time moves only when the test says so.
class ManualAnimationDriver : public QAnimationDriver {
public:
    void advanceBy(qint64 ms)
    {
        m_elapsed += ms;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

// A started animation joins the clock's ticks through queued calls.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
}

class TstTipsDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void fadeRestartsAndCloses();
    void screenshot();

private:
    ManualAnimationDriver m_clock;
};

void TstTipsDlg::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    m_clock.install();
}

void TstTipsDlg::construction()
{
    tipsDlg toast;
    QCOMPARE(toast.windowFlags(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                      | Qt::WindowDoesNotAcceptFocus);
    QVERIFY(toast.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(toast.styleSheet(), QStringLiteral("background-color: rgba(70, 70, 70, 200); color: white; padding: 12px "
                                                "24px; border-radius: 15px;min-width: 150px; min-height: 40px;"));
    QCOMPARE(toast.minimumSize(), QSize(150, 40));
    QCOMPARE(toast.text(), QStringLiteral("设备还未通信，不能使用语音"));
    QCOMPARE(toast.alignment(), Qt::AlignCenter);
    QCOMPARE(toast.windowOpacity(), 0.0);
    QVERIFY(!toast.isVisible());
    const QPropertyAnimation* fade = toast.fadeAnimation();
    QCOMPARE(fade->targetObject(), &toast);
    QCOMPARE(fade->propertyName(), QByteArray("windowOpacity"));
    QCOMPARE(fade->duration(), 3000);
    QCOMPARE(fade->startValue().toDouble(), 1.0);
    QCOMPARE(fade->endValue().toDouble(), 0.0);
    QCOMPARE(fade->easingCurve().type(), QEasingCurve::Linear);
    QCOMPARE(fade->state(), QAbstractAnimation::Stopped);
}

void TstTipsDlg::fadeRestartsAndCloses()
{
    tipsDlg toast;
    toast.move(100, 100);
    toast.show();
    // Shown without the fade it is there but transparent.
    QCOMPARE(toast.windowOpacity(), 0.0);
    toast.startAnimation();
    QCOMPARE(toast.fadeAnimation()->state(), QAbstractAnimation::Running);
    QCOMPARE(toast.windowOpacity(), 1.0);
    settle();
    m_clock.advanceBy(1000);
    QVERIFY(qAbs(toast.windowOpacity() - 2.0 / 3.0) < 0.01);

    // A second call 1000 ms in: full opacity again, and three more seconds.
    toast.startAnimation();
    QCOMPARE(toast.windowOpacity(), 1.0);
    QCOMPARE(toast.fadeAnimation()->currentTime(), 0);
    settle();
    m_clock.advanceBy(1500);
    QVERIFY(qAbs(toast.windowOpacity() - 0.5) < 0.01);
    m_clock.advanceBy(1499);
    QVERIFY(toast.isVisible());
    m_clock.advanceBy(1);
    QVERIFY(!toast.isVisible());
    QCOMPARE(toast.fadeAnimation()->state(), QAbstractAnimation::Stopped);

    // The object stays and shows again.
    toast.show();
    toast.startAnimation();
    QVERIFY(toast.isVisible());
    QCOMPARE(toast.windowOpacity(), 1.0);
    settle();
    m_clock.advanceBy(3000);
    QVERIFY(!toast.isVisible());
}

void TstTipsDlg::screenshot()
{
    const QString out = WidgetTestKit::outputDir(QStringLiteral("tipsdlg"));
    tipsDlg toast;
    toast.adjustSize();
    toast.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toast));
    const QImage shot = toast.grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= 150 && shot.height() >= 40);
    QVERIFY(shot.save(out + QStringLiteral("/toast.png")));
}

QTEST_MAIN(TstTipsDlg)
#include "tst_tipsdlg.moc"
