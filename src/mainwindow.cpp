#include "mainwindow.h"

#include "core/speech/xfyunwebapidomestic.h"

#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    // Before any engine starts: results cross threads through queued connections.
    XFYunWebApiDomestic::registerResultType();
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
