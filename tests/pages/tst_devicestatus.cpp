// The main window's side of the mouse, on a private Xvfb with the simulated
// mouse and the vendor stand-in: the footer's battery and link read-outs, the
// low-battery boxes as the battery falls and recovers, the device profile
// each newly seen serial is asked for (and what its reply stores), and the
// USB notices.
#include "business/funcontrolcenter.h"
#include "core/setting/inifileinf.h"
#include "devicestatus.h"
#include "mainwindowcase.h"
#include "utils/apppaths.h"
#include "webtestkit.h"
#include "widget/common/imagebutton.h"
#include "widgettestkit.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

// Feeds mouse reports, USB notices and server replies into a main window and compares its labels,
// message boxes, outgoing requests and stored country with the expected values. Each window test
// builds its own MainWindowCase on the one StubHttpsServer of the test object; special replies and
// mouse fields are put in place before openLinked(), because linking triggers the profile request.
// Battery and link reports are compared straight after sending, while results that arrive later
// are awaited with the QTRY macros. The window is read by object name, so the tests depend on
// those names. The meta type declared here lets a data row carry a whole VendorStandIn::Device.
Q_DECLARE_METATYPE(VendorStandIn::Device)

namespace {
// Must stay valid hex with two digits to a byte: the info frames carry it as the six bytes
// QByteArray::fromHex() makes of it, while the server is asked for it as this text.
const QString kSerial = QStringLiteral("a1b2c3d4e5f6");
// usbNotices() passes the same name to the removal and to the arrival, so both notices concern one
// device.
const QString kReceiverName = QStringLiteral("\\\\?\\USB#VID_5A37&PID_6B19#7&1b2c3d&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
const QString kLowBatteryTitle = QStringLiteral("低电量警告");
const QString kServerTrouble = QStringLiteral("连接服务器异常！请联系客服");

// The name has to be the object name of a QLabel inside the window, since the pointer found is
// used directly. The same holds for text().
QString style(MainWindow& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name))->styleSheet();
}

QString text(MainWindow& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name))->text();
}

// Compares pixels, not paths. The expected picture therefore goes through the scaling to 45 by 45
// with smooth transformation; if the window scales its logo differently, neither state matches and
// both answers are false.
bool logoIs(MainWindow& window, bool on)
{
    const QString path = on ? QStringLiteral(":/resources/images/logo/logo_zym_on.png")
                            : QStringLiteral(":/resources/images/logo/logo_zym_off.png");
    const QImage expected = QPixmap(path).scaled(45, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    return window.findChild<QLabel*>(QStringLiteral("logoLabel"))->pixmap(Qt::ReturnByValue).toImage() == expected;
}

// A key that is absent reads as an empty string. staleReplyIsDropped() uses that to show that no
// country was stored.
QString storedCountry()
{
    return QSettings(AppPaths::optionIni(), QSettings::IniFormat).value(QStringLiteral("country")).toString();
}

// Every log message while it lives, passed on to the handler before it.
class MessageLog {
public:
    // Earlier lines are cleared before the handler goes in, so a new log starts at zero although
    // the list is static and outlives each object.
    MessageLog() { s_lines.clear(); s_previous = qInstallMessageHandler(&MessageLog::handle); }
    ~MessageLog() { qInstallMessageHandler(s_previous); }
    // Counts messages, not occurrences: a message that holds the text twice adds one.
    int count(const QString& part) const
    {
        int n = 0;
        for (const QString& line : std::as_const(s_lines))
            n += line.contains(part) ? 1 : 0;
        return n;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        s_lines << message;
        // On the first log this is null until the constructor has kept what
        // qInstallMessageHandler() returned; a message arriving before then is recorded but not
        // passed on.
        if (s_previous)
            s_previous(type, context, message);
    }
    // Static because Qt takes a plain function as message handler, which has no object to reach.
    // Two logs alive together would share the list and the previous handler, so use one at a time.
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// The mouse fields the profile fills, as one text.
QString profileOf(const MouseDevice* mouse)
{
    // The order is that of the "profile" column in profileReplies_data(): country, voice source,
    // short mode, long mode. Change both together.
    return QStringList{mouse->country, mouse->voiceSrc, mouse->mShort, mouse->mLong}.join(QLatin1Char('|'));
}
}

class TstDeviceStatus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void batteryPictures_data();
    void batteryPictures();
    void lowBatteryBoxes_data();
    void lowBatteryBoxes();
    void linkModes_data();
    void linkModes();
    void profileReplies_data();
    void profileReplies();
    void unknownSerialIsNeverSent();
    void staleReplyIsDropped();
    void reconnectionAsksAgain();
    void refreshAsksAgainAndFetchesTheKeySet();
    void usbNotices();

private:
    WebTestKit::TestBrowser m_browser;
    // Shared by the tests, so a case that needs special replies sets them after building its
    // MainWindowCase and before linking.
    StubHttpsServer m_server;
};

void TstDeviceStatus::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
}

void TstDeviceStatus::cleanupTestCase()
{
    m_browser.stop();
}

// The rows sit on the edges of the steps. 95 already shows the full picture, while lower values
// round down to the ten: 94 gives 90, 57 gives 50, 10 gives 10 and 9 gives 0.
void TstDeviceStatus::batteryPictures_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("icon");
    QTest::newRow("100") << 100 << "battery_100";
    QTest::newRow("95") << 95 << "battery_100";
    QTest::newRow("94") << 94 << "battery_90";
    QTest::newRow("57") << 57 << "battery_50";
    QTest::newRow("10") << 10 << "battery_10";
    QTest::newRow("9") << 9 << "battery_0";
    QTest::newRow("1") << 1 << "battery_0";
}

void TstDeviceStatus::batteryPictures()
{
    QFETCH(int, percent);
    QFETCH(QString, icon);
    QCOMPARE(DeviceStatus::batteryIconName(percent), icon);
    // Every picture a reading can name is compiled in.
    QVERIFY(!QImage(QStringLiteral(":/resources/icons/battery/%1.png").arg(icon)).isNull());
}

void TstDeviceStatus::lowBatteryBoxes_data()
{
    QTest::addColumn<QList<int>>("readings");
    QTest::addColumn<QList<int>>("warned");
    // Each of three levels warns once on the way down: 24 warns and 22 stays quiet, 19 warns
    // again, 4 warns a third time and 3 stays quiet.
    QTest::newRow("falling") << QList<int>{100, 24, 22, 19, 4, 3} << QList<int>{24, 19, 4};
    // 24 warns, 31 re-arms, 30 and 29 are not yet low, and the second 24 warns again.
    QTest::newRow("re-armed above 30") << QList<int>{24, 31, 30, 29, 24} << QList<int>{24, 24};
    // The counterpart of the row above: having touched 30 but not passed it, the second 24 stays
    // quiet.
    QTest::newRow("30 does not re-arm") << QList<int>{24, 30, 24, 22} << QList<int>{24};
    // A reading of 0 neither warns nor re-arms. After the box at 24, the 0 in between does not
    // make 22 warn again.
    QTest::newRow("0 changes nothing") << QList<int>{80, 0, 24, 0, 22} << QList<int>{24};
}

// Through the window: each reading is a battery reply of the mouse.
void TstDeviceStatus::lowBatteryBoxes()
{
    QFETCH(QList<int>, readings);
    QFETCH(QList<int>, warned);
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    // Drops whatever linking may have shown, so that the list compared at the end holds the boxes
    // of these readings alone.
    c.boxes.clear();
    // Starts from what the window shows after linking and changes with valid readings only, so a 0
    // is checked against the value and picture before it.
    QString shownValue = text(window, "batteryValue");
    QString shownIcon = style(window, "batteryIcon");
    for (int percent : readings) {
        QVERIFY(c.device.send(MouseSimulator::batteryFrame(quint8(percent))));
        // A reading of 0 (no battery known) leaves what was shown.
        if (DeviceStatus::isBatteryReading(percent)) {
            shownValue = QString::number(percent) + QLatin1Char('%');
            shownIcon = DeviceStatus::batteryIconStyle(percent);
        }
        QCOMPARE(text(window, "batteryValue"), shownValue);
        QCOMPARE(style(window, "batteryIcon"), shownIcon);
    }
    QList<int> boxes;
    for (const MessageBoxSeam::Box& box : c.boxes) {
        QCOMPARE(box.kind, MessageBoxSeam::Box::Warning);
        QCOMPARE(box.title, kLowBatteryTitle);
        // Rebuilds the sentence around the number found in it, so this line checks the wording and
        // the comparison with "warned" checks the numbers. mid(5) skips the four characters and
        // the space in front; for a box at 24, section() then cuts at the percent sign and leaves
        // "24".
        QCOMPARE(box.text, QStringLiteral("电量仅剩 %1%，请及时充电！").arg(box.text.mid(5).section('%', 0, 0)));
        boxes << box.text.mid(5).section('%', 0, 0).toInt();
    }
    QCOMPARE(boxes, warned);
}

void TstDeviceStatus::linkModes_data()
{
    // The kind is the number sent in the info frame, the picture the number in the image's file
    // name. Kinds 2 to 5 map to pictures 1 to 4, and a kind outside them falls back to picture 0.
    QTest::addColumn<int>("linkKind");
    QTest::addColumn<int>("picture");
    QTest::newRow("Bluetooth 1") << 2 << 1;
    QTest::newRow("Bluetooth 2") << 3 << 2;
    QTest::newRow("receiver") << 4 << 3;
    QTest::newRow("lost") << 5 << 4;
    QTest::newRow("1 is none of them") << 1 << 0;
}

void TstDeviceStatus::linkModes()
{
    QFETCH(int, linkKind);
    QFETCH(int, picture);
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    // A freshly linked case already shows the receiver picture. In the "receiver" row the report
    // therefore leaves the picture as it is; the other rows prove that a report changes it.
    QCOMPARE(style(window, "linkModeImage"), DeviceStatus::linkModeStyle(3));
    QVERIFY(c.device.send(MouseSimulator::infoFrame(QByteArray::fromHex(kSerial.toLatin1()), quint8(linkKind))));
    QCOMPARE(style(window, "linkModeImage"), DeviceStatus::linkModeStyle(picture));
    // The style sheet merely names the picture, and a wrong path would show nothing without an
    // error. Loading it proves that it is compiled in, picture 0 included.
    QVERIFY(!QImage(QStringLiteral(":/resources/images/product/connect_mode/connect_mode%1.png").arg(picture)).isNull());
    // The link goes: no picture, whatever the last model was.
    c.device.mouse->closeDevice();
    QCOMPARE(style(window, "linkModeImage"), DeviceStatus::linkModeStyle(0));
}

void TstDeviceStatus::profileReplies_data()
{
    // profileReplies() treats "device", "unknown serial" and "closed port" as instructions; other
    // text is sent as the body of the server's reply.
    QTest::addColumn<QString>("script");   // "device": the stand-in knows the serial; else the reply given
    QTest::addColumn<VendorStandIn::Device>("device");
    QTest::addColumn<QString>("profile");  // country|voice source|short mode|long mode afterwards
    QTest::addColumn<QString>("country");  // the stored option
    QTest::addColumn<bool>("logoOn");
    QTest::addColumn<QString>("box");      // text of the box shown, "" for none

    VendorStandIn::Device full;
    full.country = QStringLiteral("id");
    full.voiceSrc = QStringLiteral("microsoft");
    full.mShort = QStringLiteral("Single");
    full.mLong = QStringLiteral("Multi");
    // Copied once the fields of "full" are set, so the first two rows differ in the modes alone
    // and show that empty modes leave the mouse's own in place.
    VendorStandIn::Device noModes = full;
    noModes.mShort.clear();
    noModes.mLong.clear();
    // Before the reply the mouse holds: country, "keep", "keepShort", "keepLong".
    QTest::newRow("errCode 0 with the modes") << "device" << full << "id|microsoft|Single|Multi" << "id" << true << "";
    QTest::newRow("errCode 0 without the modes")
        << "device" << noModes << "id|microsoft|keepShort|keepLong" << "id" << true << "";
    QTest::newRow("10002: the country alone")
        << "unknown serial" << VendorStandIn::Device() << "cn|keep|keepShort|keepLong" << "cn" << true << "";
    // The reply holds a country and a voice source, yet neither is taken over because the code is
    // not 0. The logo still goes on, as the server did answer in the expected form.
    QTest::newRow("another code stores nothing")
        << R"({"errCode": 10005, "msg": "expired", "data": {"country": "ru", "voice_src": "microsoft"}})"
        << VendorStandIn::Device() << "before|keep|keepShort|keepLong" << "before" << true
        << "check sever error code:10005";
    // A reply that cannot be read as a profile ends like a server that cannot be reached: logo
    // off, the trouble box, and nothing stored.
    QTest::newRow("not JSON") << "<html>busy</html>" << VendorStandIn::Device() << "before|keep|keepShort|keepLong"
                              << "before" << false << kServerTrouble;
    QTest::newRow("a JSON list is no profile") << "[1, 2]" << VendorStandIn::Device()
                                               << "before|keep|keepShort|keepLong" << "before" << false
                                               << kServerTrouble;
    QTest::newRow("errCode 0 without a country keeps it")
        << R"({"errCode": 0, "msg": "ok", "data": {"voice_src": "microsoft"}})" << VendorStandIn::Device()
        << "before|microsoft|keepShort|keepLong" << "before" << true << "";
    QTest::newRow("closed port") << "closed port" << VendorStandIn::Device() << "before|keep|keepShort|keepLong"
                                 << "before" << false << kServerTrouble;
}

void TstDeviceStatus::profileReplies()
{
    QFETCH(QString, script);
    QFETCH(VendorStandIn::Device, device);
    QFETCH(QString, profile);
    QFETCH(QString, country);
    QFETCH(bool, logoOn);
    QFETCH(QString, box);
    MainWindowCase c(m_server, "TBWQX41", [&](VendorStandIn& vendor) {
        if (script == QLatin1String("device"))
            vendor.addDevice(kSerial, device);
    });
    QVERIFY(c.isValid());
    // Linking sends the request, so the route or the address has to be replaced here, after the
    // case is set up and before openLinked().
    if (script != QLatin1String("device") && script != QLatin1String("unknown serial")) {
        if (script == QLatin1String("closed port"))
            DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                                     QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
        else
            m_server.route("GET", "/api/system/v1/authOpenKey", StubReply::text(script.toUtf8()));
    }
    MouseDevice* mouse = c.device.mouse;
    // "before" is a value that none of the replies contain, so finding it afterwards proves that
    // the stored country was left alone. The "keep" values below do the same for the mouse.
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("before"));
    mouse->voiceSrc = QStringLiteral("keep");
    mouse->mShort = QStringLiteral("keepShort");
    mouse->mLong = QStringLiteral("keepLong");
    // The country the mouse has when linked: the stored one, as the
    // language pickers read it.
    connect(mouse, &MouseDevice::onSnChange, this, [mouse] { mouse->country = QStringLiteral("before"); },
            Qt::UniqueConnection);
    // With the closed port the request never reaches the stub server, so there is none to count or
    // inspect.
    const int answered = script == QLatin1String("closed port") ? 0 : 1;
    QVERIFY(c.openLinked());
    // Taken away once linked, so that a later change of serial cannot put "before" back over the
    // country from the reply.
    disconnect(mouse, &MouseDevice::onSnChange, this, nullptr);
    MainWindow& window = *c.window;
    // The logo alone is not enough to wait for: where it is expected off, it may be off before the
    // reply has been handled. The box and the request count show that the exchange has happened.
    QTRY_VERIFY(logoIs(window, logoOn) && (box.isEmpty() || !c.boxesSaying(box).isEmpty())
                && (answered == 0 || c.profileRequests().size() == answered));
    QCOMPARE(profileOf(mouse), profile);
    QCOMPARE(storedCountry(), country);
    QVERIFY(logoIs(window, logoOn));
    // Counts the boxes of the whole case, so an extra box fails the row even if the expected one
    // is there.
    QCOMPARE(c.boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QCOMPARE(c.boxes.first().title, QStringLiteral("提示"));
        QCOMPARE(c.boxes.first().buttons, int(QMessageBox::Yes));
    }
    if (answered) {
        const StubRequest request = c.profileRequests().first();
        QCOMPARE(request.queryItem(QStringLiteral("serialstring")), kSerial);
        // The case was created with "TBWQX41"; the request carries the model without the leading
        // "TBW".
        QCOMPARE(request.queryItem(QStringLiteral("product_model")), QStringLiteral("QX41"));
    }
}

void TstDeviceStatus::unknownSerialIsNeverSent()
{
    MainWindowCase c(m_server);
    // Must come before plugIn(): the mouse then connects without ever reporting a serial, and sn()
    // stays at "unknown".
    c.device.sim.setReplies(MouseSimulator::Replies::Silent);
    c.device.sim.plugIn();
    MainWindow& window = c.open();
    QTRY_COMPARE(c.device.mouse->connectType(), HidConnected);
    QCOMPARE(c.device.mouse->sn(), QStringLiteral("unknown"));
    // The refresh asks nothing for a mouse that has not said who it is.
    window.findChild<QPushButton*>(QStringLiteral("aiButton"))->click();
    // The success box still appears for a mouse without a serial; the profile request alone is
    // left out.
    QCOMPARE(c.boxesSaying(QStringLiteral("更新成功")).size(), 1);
    QCOMPARE(c.profileRequests().size(), 0);
}

void TstDeviceStatus::staleReplyIsDropped()
{
    VendorStandIn::Device device;
    device.country = QStringLiteral("ja");
    device.voiceSrc = QStringLiteral("microsoft");
    MainWindowCase c(m_server, "TBWQX41", [&](VendorStandIn& vendor) { vendor.addDevice(kSerial, device); });
    MouseDevice* mouse = c.device.mouse;
    mouse->voiceSrc = QStringLiteral("keep");
    // Set before linking, so the profile request is caught and its reply waits until the mouse has
    // gone.
    m_server.setHoldReplies(true);
    QVERIFY(c.openLinked());
    // The web pages' requests are held too: the profile's is the one wanted.
    const auto heldProfile = [this] {
        for (int index : m_server.heldReplies())
            if (m_server.requests().at(index).path == "/api/system/v1/authOpenKey")
                return index;
        // No profile reply is held yet. Valid indexes start at 0, which is why the wait below
        // tests for >= 0.
        return -1;
    };
    QTRY_VERIFY(heldProfile() >= 0);
    // The mouse goes before the server answers: its reply is for a serial
    // that is no longer current.
    mouse->closeDevice();
    QVERIFY(m_server.releaseReply(heldProfile()));
    // The request's task ends with the reply; its result is handed over next.
    QThreadPool::globalInstance()->waitForDone();
    // Delivers the result that the finished task posted to this thread. Without it the checks
    // below would pass merely because the reply had not been handled yet.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(mouse->voiceSrc, QStringLiteral("keep"));
    QCOMPARE(storedCountry(), QString());
    QVERIFY(logoIs(*c.window, false));
    QVERIFY(c.boxes.isEmpty());
}

void TstDeviceStatus::reconnectionAsksAgain()
{
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    // Waits for the first request, so the repeated report below is counted from a settled 1.
    QTRY_COMPARE(c.profileRequests().size(), 1);
    // The same mouse again: a new serial report, the same serial.
    QVERIFY(c.device.send(MouseSimulator::infoFrame(QByteArray::fromHex(kSerial.toLatin1()), 4)));
    QCoreApplication::processEvents();
    QCOMPARE(c.profileRequests().size(), 1);
    // Losing the link makes the window forget the serial; the same serial then counts as newly
    // seen and is asked for again.
    c.device.close();
    QVERIFY(c.device.link());
    QTRY_COMPARE(c.profileRequests().size(), 2);
    QCOMPARE(c.profileRequests().last().queryItem(QStringLiteral("serialstring")), kSerial);
}

// With a model whose text holds "&": it stays one query item.
void TstDeviceStatus::refreshAsksAgainAndFetchesTheKeySet()
{
    VendorStandIn::Device device;
    device.country = QStringLiteral("ko");
    MainWindowCase c(m_server, "TBWA&B=C", [&](VendorStandIn& vendor) { vendor.addDevice(kSerial, device); });
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    QTRY_COMPARE(c.profileRequests().size(), 1);
    QTRY_VERIFY(logoIs(window, true));
    QCOMPARE(c.device.mouse->model(), QStringLiteral("A&B=C"));
    // Linking may already have fetched key sets, so the fetch by the button is measured as a
    // difference from this count.
    const int keySets = c.keySetRequests().size();
    QString shownAfter;
    // Called at the moment the box is shown, so it records how many key sets had been requested by
    // then. Counting after click() could not tell a fetch before the box from one after it.
    c.answer = [&](const MessageBoxSeam::Box& box) {
        shownAfter = QStringLiteral("%1 key sets").arg(c.keySetRequests().size() - keySets);
        return int(QMessageBox::Yes);
    };
    window.findChild<QPushButton*>(QStringLiteral("aiButton"))->click();
    QCOMPARE(c.boxes.size(), 1);
    QCOMPARE(c.boxes.first().title, QStringLiteral("提示"));
    QCOMPARE(c.boxes.first().text, QStringLiteral("更新成功"));
    QCOMPARE(c.boxes.first().buttons, int(QMessageBox::Yes));
    // The key set was fetched again before the box said so.
    QCOMPARE(shownAfter, QStringLiteral("1 key sets"));
    QTRY_COMPARE(c.profileRequests().size(), 2);
    const StubRequest request = c.profileRequests().last();
    QCOMPARE(request.queryItem(QStringLiteral("product_model")), QStringLiteral("A&B=C"));
    QCOMPARE(request.queryItem(QStringLiteral("serialstring")), kSerial);
    const QUrlQuery query(QString::fromLatin1(request.rawQuery));
    // An "&" sent unescaped would split the model into "A" and a further item "B=C", making five
    // items instead of four.
    QCOMPARE(query.queryItems().size(), 4);
    QTRY_COMPARE(c.device.mouse->country, QStringLiteral("ko"));
}

void TstDeviceStatus::usbNotices()
{
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    MouseDevice* mouse = c.device.mouse;
    QVERIFY(c.notifier->started);
    // A second registration adds no second handling of each notice.
    c.window->registerDevice();
    // Created after linking and after the second registration, so it hears just the messages of
    // the notices below.
    MessageLog log;
    c.notifier->remove(kReceiverName);
    QCOMPARE(mouse->connectType(), Disconnected);
    // Were the second registration to add a second handler, the message would be logged twice and
    // the count would be 2.
    QCOMPARE(log.count(QStringLiteral("USB设备拔出:")), 1);
    QCOMPARE(log.count(QStringLiteral("关闭设备，发出信号1")), 1);
    // The notice of removal closed the link but left the simulated mouse plugged in. Unplugging
    // and plugging it gives the arrival a device to link to.
    c.device.sim.unplug();
    c.device.sim.plugIn();
    c.notifier->arrive(kReceiverName);
    QCOMPARE(log.count(QStringLiteral("USB设备插入:")), 1);
    QCOMPARE(log.count(QStringLiteral("receiver arrived; link")), 1);
    // Linked again after the arrival's delay.
    QCOMPARE(mouse->connectType(), Disconnected);
    QTRY_COMPARE(mouse->connectType(), HidConnected);
    // Waited for separately, because the link is up before the mouse has answered with its serial.
    QTRY_COMPARE(mouse->sn(), kSerial);
}

ZYM_WEB_TEST_MAIN(TstDeviceStatus)
#include "tst_devicestatus.moc"
