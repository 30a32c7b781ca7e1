#include "mainwindow.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "platform/platform.h"

#include <QDebug>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    // Before any engine starts: results cross threads through queued connections.
    XFYunWebApiDomestic::registerResultType();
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
    layout->addWidget(header);
    layout->addWidget(body, 1);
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
