#include "widget/capture/camainwindow.h"

#include "ui_camainwindow.h"
#include "widget/capture/localconfig.h"
#include "widget/capture/screenview.h"

#include <QDebug>
#include <QEvent>

CaMainWindow::CaMainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::CaMainWindow>())
    , m_screens(&CaptureScreens::grabAll)
{
    ui->setupUi(this);
    // Here rather than before main runs: the application folder is known
    // only once the application exists.
    LocalConfig::instance().loadConfig();
}

CaMainWindow::~CaMainWindow() = default;

void CaMainWindow::setScreenSource(ScreenSource source)
{
    m_screens = source ? std::move(source) : ScreenSource(&CaptureScreens::grabAll);
}

void CaMainWindow::startScreen()
{
    if (!ScreenView::openViews().isEmpty())
        return;
    // Every screen is grabbed before the first view shows, so no view's
    // dimming can appear in another screen's picture.
    for (const CaptureScreen& screen : m_screens()) {
        auto* view = new ScreenView(screen);  // deletes itself when closed
        connect(view, &ScreenView::onSignalsTransferButtonClicked, this, &CaMainWindow::relayTransfer,
                Qt::DirectConnection);
        view->setBackground(screen.picture);
        view->setGeometry(screen.geometry);
        view->show();
    }
}

void CaMainWindow::relayTransfer(int value)
{
    qDebug() << "Received callback with value:" << value;
    qDebug() << "翻译点击111";
    emit onSignalsTransferButtonClicked(value);
}

void CaMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QMainWindow::changeEvent(event);
}
