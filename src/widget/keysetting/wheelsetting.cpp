/*
 * A two-choice dialog whose radio buttons are kept in step with the mouse. A user's click goes out
 * through onButtonClicked, which stores 1 or 0 under `wbl` and then sends it to the device. The
 * device's onInfoData signal comes back through showReportedState, which checks the matching
 * button.
 */
#include "widget/keysetting/wheelsetting.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "widget/el/indicatorbutton.h"

#include <QButtonGroup>
#include <QDebug>
#include <QVBoxLayout>

WheelSetting::WheelSetting(QWidget* parent)
    : CustomDialog(tr("滚轮键设置"), QStringLiteral(":/resources/icons/icon_wheel.png"), parent)
    , mouse(qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid)))
    , openRadio(nullptr)
    , closeRadio(nullptr)
    , group(new QButtonGroup(this))
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 0, 10, 0);
    openRadio = new el::Radio(tr("弹出网址"), true, content);
    closeRadio = new el::Radio(tr("不弹出网址"), true, content);
    layout->addWidget(openRadio);
    layout->addWidget(closeRadio);
    layout->addStretch();
    group->addButton(openRadio);
    group->addButton(closeRadio);
    group->setExclusive(true);
    addWidget(content);
    // buttonClicked is emitted for the user's clicks and not for setChecked, so showing a reported
    // state neither writes the setting nor sends it back to the mouse.
    connect(group, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this, &WheelSetting::onButtonClicked);
    if (mouse)
        connect(mouse, &MouseDevice::onInfoData, this, &WheelSetting::showReportedState);
    else
        qWarning() << "wheel dialog without the shared mouse: nothing is sent";
    setFixedSize(400, 200);
    moveToCenter();
}

void WheelSetting::showReportedState()
{
    // Any reported value other than 1, not just 0, checks closeRadio.
    qDebug() << "WBL: " << mouse->wheelSwitch();
    (mouse->wheelSwitch() == 1 ? openRadio : closeRadio)->setChecked(true);
}

void WheelSetting::onButtonClicked(QAbstractButton* button)
{
    int value;
    if (button == openRadio) {
        qDebug() << "弹出网址被选中";
        value = 1;
    } else if (button == closeRadio) {
        qDebug() << "不弹出网址被选中";
        value = 0;
    } else {
        return;
    }
    // Stored before the mouse is looked at, so the choice is kept even when there is no device to
    // send it to.
    IniFileInf::set_keydefine(QStringLiteral("wbl"), QString::number(value));
    if (mouse)
        mouse->setWBL(value);
}

void WheelSetting::retranslateUi()
{
    setTitle(tr("滚轮键设置"));
    openRadio->setText(tr("弹出网址"));
    closeRadio->setText(tr("不弹出网址"));
}
