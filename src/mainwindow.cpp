#include "mainwindow.h"

#include "business/funcontrolcenter.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "debug.h"
#include "platform/platform.h"
#include "widget/tradialogue/tradialogue.h"

#include <QDebug>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    // Before any engine starts: results cross threads through queued connections.
    XFYunWebApiDomestic::registerResultType();
    // Interim, until the page stack: the debug page is the whole body. It is
    // built first: it makes the control centre (the first getInstance) and
    // wires the mouse's buttons to it before the mouse starts.
    m_debug = new Debug(this);
    connectControlCentre();
    initializeDevice();
    registerDevice();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Zym"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(60);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_debug);
    layout->addWidget(header);
    layout->addWidget(body, 1);
}

void MainWindow::connectControlCentre()
{
    FunControlCenter* centre = FunControlCenter::getInstance().data();
    const QSharedPointer<TraDialogue> popup = TraDialogue::instance();
    if (centre && popup)
        connect(centre, &FunControlCenter::finishTask, popup.data(), &TraDialogue::finishTask);
}

void MainWindow::initializeDevice()
{
    m_device = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    if (!m_device) {
        qWarning() << "the receiver's ids gave no mouse";
        return;
    }
    m_device->notifyConnecting();
    qDebug() << m_device->description();
    m_device->connect();
}

void MainWindow::registerDevice()
{
    if (m_device)
        m_device->followDeviceNotifier(&Platform::instance().deviceNotifier());
}
