// The main window's side of the mouse: the footer's link and battery, the
// low-battery boxes, the device profile asked of the administration server
// for each newly seen serial, and the USB notices.
#include "mainwindow.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "core/vendor/deviceprofile.h"
#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "platform/platform.h"
#include "utils/devicefileutils.h"
#include "widget/common/imagebutton.h"
#include "widget/messageboxseam.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QtConcurrent>

namespace {
// These two logos are the only ones setLogo() switches between.
const QString kLogoOn = QStringLiteral(":/resources/images/logo/logo_zym_on.png");
const QString kLogoOff = QStringLiteral(":/resources/images/logo/logo_zym_off.png");
const QString kUnknown = QStringLiteral("unknown");

// An empty string and the "unknown" marker both count as no value, so code that needs a real
// serial or model has one test to make.
bool isKnown(const QString& value)
{
    return !value.isEmpty() && value != kUnknown;
}
}

// Creates the mouse object, wires its signals to the window and starts the connection. If it
// fails, m_device stays null, which the other methods here check before using it.
void MainWindow::initializeDevice()
{
    // qobject_cast gives null both for a null pointer and for a device of another class, so the
    // single check below covers both cases.
    m_device = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    if (!m_device) {
        qWarning() << "the receiver's ids gave no mouse";
        return;
    }
    // Connected before notifyConnecting() and connect() run, so that a signal emitted from inside
    // either call already reaches the window.
    connect(m_device, &MouseDevice::onInfoData, this, &MainWindow::onDeviceInfo);
    connect(m_device, &MouseDevice::onConnectState, this, &MainWindow::onLinkState);
    connect(m_device, &MouseDevice::onSnChange, this, &MainWindow::onSerialChange);
    m_device->notifyConnecting();
    qDebug() << m_device->description();
    m_device->connect();
}

// Reads the current state from m_device each time instead of taking it from the signal, so it can
// run repeatedly and simply brings the footer and side bar up to date.
void MainWindow::onDeviceInfo()
{
    if (!m_device)
        return;
    const int linkModel = m_device->linkModel();
    qDebug() << "linkModel" << linkModel;
    setLinkModePicture(DeviceStatus::linkModePicture(linkModel));

    const int battery = m_device->battery();
    // A value that is not a reading leaves the last shown text and icon in place. A reading of 57
    // becomes "57%".
    if (DeviceStatus::isBatteryReading(battery)) {
        batteryValue->setText(QString::number(battery) + QLatin1Char('%'));
        batteryIcon->setStyleSheet(DeviceStatus::batteryIconStyle(battery));
        if (batteryWarnings.isDue(battery)) {
            // Recorded before the box opens: if the box runs its own event loop, another
            // onInfoData can arrive meanwhile, and isDue() is then asked with this box already
            // noted.
            batteryWarnings.opened();
            MessageBoxSeam::warning(this, tr("低电量警告"), tr("电量仅剩 %1%，请及时充电！").arg(battery));
            batteryWarnings.closed(battery);
        }
    }

    // Relies on buildSideBar() having registered these ids, since value() returns a null pointer
    // for an id that is not in the map.
    entries.value(AiModelEntry)->show();
    entries.value(AiNavEntry)->hide();
    entries.value(MeetingEntry)->show();
    // A newly seen mouse's A key starts the voice assistant on a long press.
    // Not while the serial is unknown: every mouse would share that marker,
    // and a disconnection would undo the user's own choice.
    const QString serial = m_device->sn();
    // The order of the tests matters: the per-serial marker, such as "A1ai" for serial "A1", is
    // consulted only for a known serial, and the setting is written only when it differs.
    if (isKnown(serial) && DeviceFileUtils::checkFirstRunByFile(serial + QStringLiteral("ai"))
        && IniFileInf::get_keydefine(QStringLiteral("aal")) != QLatin1String("aiGpt"))
        IniFileInf::set_keydefine(QStringLiteral("aal"), QStringLiteral("aiGpt"));

    const QString model = m_device->model();
    m_webHelp.loadHelpDocument(model);
    const QString modelText = m_device->modelText();
    // For one model text the button shows the bare model; for others it shows the translated
    // "Model: " prefix followed by the model.
    entries.value(ModelHelpEntry)
        ->setButtonText(modelText == QLatin1String("JTDULM PSN519") ? model : tr("Model: ") + model);
    // Set on every update, so the entry comes back when one of these two models is replaced by
    // another mouse.
    entries.value(CommandEntry)
        ->setVisible(modelText != QLatin1String("JTH582") && modelText != QLatin1String("JTH906"));
}

// Only a disconnection has an effect. Resetting m_serial also makes a pending profile request
// stale, because onProfileReply() compares its serial with m_serial.
void MainWindow::onLinkState(LinkState state)
{
    qDebug() << "link state" << int(state);
    if (state != Disconnected)
        return;
    setLinkModePicture(0);
    // A reconnection of the same mouse asks for its profile again.
    m_serial = kUnknown;
}

// Asks for a profile once per newly seen serial: a repeated signal with the same serial stops at
// the comparison with m_serial.
void MainWindow::onSerialChange()
{
    if (!m_device)
        return;
    const QString serial = m_device->sn();
    qDebug() << "serial remembered" << m_serial << "serial now" << serial;
    // While the serial or the model is unknown nothing is remembered, so a later signal with both
    // present can still start the request.
    if (!isKnown(serial) || !isKnown(m_device->model()) || serial == m_serial)
        return;
    m_serial = serial;
    getAuthOpenKey();
}

// Fetches the profile on a worker thread and hands the reply to onProfileReply(). It repeats the
// checks for a device, serial and model, so it does not depend on onSerialChange() having made
// them.
void MainWindow::getAuthOpenKey()
{
    if (!m_device)
        return;
    const QString serial = m_device->sn();
    const QString model = m_device->model();
    if (!isKnown(serial) || !isKnown(model)) {
        qInfo() << "MainWindow::getAuthOpenKey" << "no profile asked: serial" << serial << "model" << model;
        return;
    }
    // The request is the current one for this serial; a reply for any other
    // serial is stale by the time it comes.
    m_serial = serial;
    // The address is left out of the log: it names the server.
    qInfo() << "MainWindow::getAuthOpenKey" << "serial" << serial << "model" << model;
    const std::string url = VendorServer::deviceProfileUrl(serial, model).toStdString();
    // Connected before setFuture(), so that even a request that ends at once is not missed. The
    // serial is captured by value to tell later which mouse the reply belongs to.
    auto* watcher = new QFutureWatcher<std::string>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, serial] { onProfileReply(watcher, serial); });
    // The worker gets its own copy of the URL and touches neither the window nor m_device.
    watcher->setFuture(QtConcurrent::run([url] { return CurlWrapper::getInterface(url); }));
}

// Runs once the future has finished, so result() does not block. A stale reply is dropped before
// it can change the logo, the device or the settings.
void MainWindow::onProfileReply(QFutureWatcher<std::string>* watcher, const QString& serial)
{
    // Deferred because this runs inside the watcher's own signal. Placed first, it covers every
    // return below while the result can still be read.
    watcher->deleteLater();
    const QByteArray body = QByteArray::fromStdString(watcher->result());
    // If serial A was asked for and the mouse was then disconnected, m_serial is "unknown" and the
    // reply for A is dropped.
    if (serial != m_serial || !m_device || m_device->sn() != serial) {
        qInfo() << "device profile for serial" << serial << "dropped: the mouse is no longer that one";
        return;
    }
    const DeviceProfileReply reply = DeviceProfileReply::parse(body);
    if (reply.kind == DeviceProfileReply::Unreadable) {
        setLogo(false);
        qWarning() << "JSON 解析失败";
        showBox(tr("提示"), tr("连接服务器异常！请联系客服"));
        return;
    }
    // Any readable reply turns the logo on, an error code included: it shows that the server
    // answered, not that it granted a profile.
    setLogo(true);
    qInfo() << "code:" << reply.errCode << "msg:" << reply.msg;
    switch (reply.kind) {
    case DeviceProfileReply::CountryOnly:
    case DeviceProfileReply::Profile:
        qInfo() << "product:" << reply.product << "country : " << reply.country.value_or(QString());
        // Fields missing from the reply leave the device's present values untouched, here and in
        // the profile fields below.
        if (reply.country) {
            m_device->country = *reply.country;
            IniFileInf::set_keydefine(QStringLiteral("country"), *reply.country);
        } else {
            qWarning() << "device profile without a country: the country stays" << m_device->country;
        }
        if (reply.kind == DeviceProfileReply::Profile) {
            if (reply.voiceSrc)
                m_device->voiceSrc = *reply.voiceSrc;
            if (reply.mShort)
                m_device->mShort = *reply.mShort;
            if (reply.mLong)
                m_device->mLong = *reply.mLong;
            qInfo() << "voice source" << m_device->voiceSrc << "modes" << m_device->mShort << m_device->mLong;
        }
        break;
    case DeviceProfileReply::ServerError:
        showBox(tr("提示"), tr("check sever error code:") + QString::number(reply.errCode));
        break;
    // Already returned above; the label keeps every kind handled in this switch visible.
    case DeviceProfileReply::Unreadable:
        break;
    }
    // The country decides which language tables the pickers show.
    m_aiSetting.refreshLanguagePicker();
    // Reached after a server error too, in which case the pickers are rebuilt with the country
    // unchanged.
    m_traSetting.refreshLanguagePickers();
}

// Yes is the only button asked for and the answer is ignored, so the box serves as a plain notice.
void MainWindow::showBox(const QString& title, const QString& text)
{
    MessageBoxSeam::question(this, title, text, QMessageBox::Yes);
}

// Needs logoLabel to exist. The picture is stretched to the label's fixed 45 x 45 without keeping
// its proportions.
void MainWindow::setLogo(bool on)
{
    logoLabel->setPixmap(QPixmap(on ? kLogoOn : kLogoOff).scaled(45, 45, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation));
}

void MainWindow::setLinkModePicture(int picture)
{
    linkModeImage->setStyleSheet(DeviceStatus::linkModeStyle(picture));
}

// Needs initializeDevice() to have produced a mouse. Unique connections keep a second call from
// logging each USB notice twice.
void MainWindow::registerDevice()
{
    if (!m_device)
        return;
    DeviceNotifier* notifier = &Platform::instance().deviceNotifier();
    // Logged before the mouse decides whether the device is its receiver.
    connect(notifier, &DeviceNotifier::deviceArrived, this, &MainWindow::onUsbArrived, Qt::UniqueConnection);
    connect(notifier, &DeviceNotifier::deviceRemoved, this, &MainWindow::onUsbRemoved, Qt::UniqueConnection);
    if (!m_device->followDeviceNotifier(notifier))
        qWarning() << "注册失败！";
}

void MainWindow::onUsbArrived(const QString& name)
{
    qDebug() << "USB设备插入:" << name;
}

void MainWindow::onUsbRemoved(const QString& name)
{
    qDebug() << "USB设备拔出:" << name;
}
