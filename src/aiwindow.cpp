/*
 * Hosts a browser view in a frameless main window and connects the two in both directions. Calls,
 * queries and script results from the page arrive as signals of the view and end in the window's
 * slots, which control the window, answer the page or show a message. The other way, the window
 * broadcasts named events to the page, reloads it or navigates it. Messages go through one
 * replaceable function, so the slots do not depend on a real message box.
 */
#include "aiwindow.h"

#include "cefView/cefviewwidget.h"
#include "cefView/qcefevent.h"
#include "cefView/qcefsetting.h"
#include "core/setting/inifileinf.h"
#include "webaddresses.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
// The default message function. QMessageBox::information is modal and returns only after the user
// closes the box, so the slot that called it waits that long.
void systemInformationBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

// Lists and maps as an indented JSON document; a plain value (a number, a
// text), which no JSON document holds, as its JSON text.
QString jsonText(const QVariant& value)
{
    // fromVariant yields a null document for a plain value. That value is wrapped in an array and
    // the brackets are cut off again: 5 becomes [5] and then 5, while the text a becomes ["a"] and
    // then "a" with its quotes. Compact output matters here, as indentation would add line breaks
    // inside the brackets. An invalid variant gives an empty text.
    const QJsonDocument document = QJsonDocument::fromVariant(value);
    if (!document.isNull() || !value.isValid())
        return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    const QByteArray wrapped = QJsonDocument(QJsonArray {QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}
}

AiWindow::AiWindow(QWidget* parent)
    : FramelessWindow<QMainWindow>(parent)
    , m_informationBox(&systemInformationBox)
{
    // A fallback for when the resource cannot be opened. The second setStyleSheet replaces this
    // one entirely and does not add to it.
    setStyleSheet(QStringLiteral("border-radius: 4px;"));
    QFile style(QStringLiteral(":/resources/style/mainwindow.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
    setObjectName(QStringLiteral("FramelessWnd"));

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("widgetCentral"));
    auto* layout = new QVBoxLayout(m_central);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);

    QCefSetting setting;
    setting.setBackgroundColor(QColor(255, 255, 255, 255));
    setting.setWindowlessFrameRate(1000);
    m_view = new CefViewWidget(WebAddresses::aiPage(), &setting, this);

    connect(m_view, &QCefView::invokeMethod, this, &AiWindow::onInvokeMethod);
    connect(m_view, &QCefView::cefQueryRequest, this, &AiWindow::onQCefQueryRequest);
    connect(m_view, &QCefView::reportJavascriptResult, this, &AiWindow::onJavascriptResult);
    connect(m_view, &QCefView::loadStart, this, &AiWindow::onLoadStart);
    connect(m_view, &QCefView::loadEnd, this, &AiWindow::onLoadEnd);
    connect(m_view, &QCefView::loadError, this, &AiWindow::onLoadError);

    layout->addWidget(m_view);
    setCentralWidget(m_central);
    setMinimumSize(1280, 720);
}

AiWindow::~AiWindow()
{
    // The view goes after this window's own members: nothing it reports on
    // its way out may reach them.
    disconnect(m_view, nullptr, this, nullptr);
}

void AiWindow::setInformationBox(InformationBox box)
{
    // An empty function restores the default, so `m_informationBox` can be called without a check;
    // calling an empty std::function would throw.
    m_informationBox = box ? std::move(box) : InformationBox(&systemInformationBox);
}

void AiWindow::windowShow()
{
    // Read first because showNormal clears the maximized state. showNormal also brings back a
    // hidden or minimized window, and the last step maximizes it again if it was maximized before.
    const bool maximized = isMaximized();
    showNormal();
    raise();
    activateWindow();
    qDebug() << "AiWindow::windowShow" << maximized;
    if (maximized)
        showMaximized();
}

void AiWindow::broadcastEvent(const QString& name, const QString& value)
{
    // The value travels as the event's single argument, a string, under the name the page listens
    // for.
    QCefEvent event(name);
    event.arguments().append(QVariant(value));
    m_view->broadcastEvent(event);
}

void AiWindow::browserReload()
{
    m_view->browserReload();
}

void AiWindow::navigateToUrl(const QString& url)
{
    m_view->navigateToUrl(url);
}

bool AiWindow::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return FramelessWindow<QMainWindow>::event(event);
}

void AiWindow::retranslateUi()
{
    // The window has no texts of its own to translate here; it passes the stored language on to
    // the page. The value is read when the event arrives, so the new language must be stored
    // before the translator changes, or the page gets the old one.
    const QString sysLang = IniFileInf::get_keydefine(QStringLiteral("sysLang"));
    qDebug() << "AiWindow::retranslateUi" << "sysLang : " << sysLang;
    broadcastEvent(QStringLiteral("retranslateUi"), sysLang);
}

void AiWindow::onInvokeMethod(int browserId, qint64 frameId, const QString& method, const QVariantList& arguments)
{
    Q_UNUSED(browserId)
    qDebug() << "AiWindow::onInvokeMethod" << method;
    // Method names are compared exactly, including case. A name that matches none of the branches
    // has no effect beyond the debug line above.
    if (method == QLatin1String("TestMethod")) {
        QString text = QStringLiteral("================== Current Thread: QT_UI ==================\r\n"
                                      "Frame: %1\r\nMethod: %2\r\nArguments:\r\n")
                           .arg(frameId)
                           .arg(method);
        for (int i = 0; i < arguments.size(); ++i) {
            const QVariant& argument = arguments.at(i);
            // The type and the value go in through one two-argument call, which replaces both
            // places in a single pass, so a value that itself contains "%3" is left as it is. A
            // first argument "hi" gives "0 Type:QString, Value:hi".
            text += QStringLiteral("%1 Type:%2, Value:%3\r\n")
                        .arg(i)
                        .arg(QString::fromLatin1(argument.typeName()), argument.toString());
        }
        // QVariant::toString is empty for a list or a map, so nested arguments can be read only in
        // this JSON part.
        text += QStringLiteral("\r\nArguments List in JSON format:\r\n%1").arg(jsonText(arguments));
        m_informationBox(m_view->window(), QStringLiteral("QCef InvokeMethod Notify"), text);
    } else if (method == QLatin1String("minWin")) {
        showMinimized();
    } else if (method == QLatin1String("maxWin")) {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
    } else if (method == QLatin1String("closeWin")) {
        // Hides the window instead of closing it: the page stays loaded, and windowShow can bring
        // the window back.
        hide();
    } else if (method == QLatin1String("reloadWin")) {
        browserReload();
    }
}

void AiWindow::onQCefQueryRequest(int browserId, qint64 frameId, const QCefQuery& query)
{
    Q_UNUSED(browserId)
    Q_UNUSED(frameId)
    m_informationBox(m_view->window(), QStringLiteral("QCef Query Request"),
                     QStringLiteral("Current Thread: QT_UI\r\nQuery: %1").arg(query.request()));
    // The answer is set on a copy, as the request arrives const. It reports success with code 0
    // and the request in upper case, so "abc" is answered with "ABC". It is sent after the message
    // function returns, so with the default box the page waits until the user closes it.
    QCefQuery answer = query;
    answer.setResponseResult(true, query.request().toUpper(), 0);
    m_view->responseQCefQuery(answer);
}

void AiWindow::onJavascriptResult(int browserId, qint64 frameId, qint64 context, const QVariant& result)
{
    // The context is filled in first and the JSON last, so a "%1" inside the result is not taken
    // for a placeholder.
    Q_UNUSED(browserId)
    Q_UNUSED(frameId)
    m_informationBox(m_view->window(), QStringLiteral("Javascript result notification"),
                     QStringLiteral("Context: %1\r\nResult in JSON format:\r\n%2").arg(context).arg(jsonText(result)));
}

void AiWindow::onLoadStart(int browserId, qint64 frameId, bool isMainFrame, int transitionType)
{
    qDebug() << "onLoadStart, browserId:" << browserId << ", frameId:" << frameId << ", isMainFrame:" << isMainFrame
             << ", transitionType:" << transitionType;
}

void AiWindow::onLoadEnd(int browserId, qint64 frameId, bool isMainFrame, int httpStatusCode)
{
    qDebug() << "onLoadEnd, browserId:" << browserId << ", frameId:" << frameId << ", isMainFrame:" << isMainFrame
             << ", httpStatusCode:" << httpStatusCode;
}

void AiWindow::onLoadError(int browserId, qint64 frameId, bool isMainFrame, int errorCode, const QString& errorMsg,
                           const QString& failedUrl)
{
    // The message and the address are left out of the log; the error code is what remains to
    // identify the failure.
    Q_UNUSED(errorMsg)
    Q_UNUSED(failedUrl)
    qDebug() << "onLoadError, browserId:" << browserId << ", frameId:" << frameId << ", isMainFrame:" << isMainFrame
             << ", errorCode:" << errorCode;
}
