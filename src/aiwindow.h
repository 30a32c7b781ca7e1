#pragma once
// AiWindow: the top-level window on the vendor's AI assistant page, and the
// program's end of that page's bridge. The program pushes text to the page as
// named events (broadcastEvent); the page asks the window to minimise,
// maximise, hide or reload itself ("minWin", "maxWin", "closeWin",
// "reloadWin"). "closeWin" only hides it: windowShow brings the same page back.
//
// The window has no parent: its owner deletes it before the browser context
// goes. Its information boxes go through a replaceable function, so tests can
// close them.
#include "cefView/qcefquery.h"
#include "widget/framelesswindow.h"

#include <QMainWindow>
#include <QVariant>

#include <functional>

class CefViewWidget;

class AiWindow : public FramelessWindow<QMainWindow> {
    Q_OBJECT
public:
    explicit AiWindow(QWidget* parent = nullptr);
    ~AiWindow() override;

    void windowShow();
    void broadcastEvent(const QString& name, const QString& value);
    void browserReload();
    void navigateToUrl(const QString& url);

    // Shows an information box with one OK button and returns once it closed.
    using InformationBox = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    void setInformationBox(InformationBox box);

protected:
    bool event(QEvent* event) override;

private slots:
    void onInvokeMethod(int browserId, qint64 frameId, const QString& method, const QVariantList& arguments);
    void onQCefQueryRequest(int browserId, qint64 frameId, const QCefQuery& query);
    void onJavascriptResult(int browserId, qint64 frameId, qint64 context, const QVariant& result);
    void onLoadStart(int browserId, qint64 frameId, bool isMainFrame, int transitionType);
    void onLoadEnd(int browserId, qint64 frameId, bool isMainFrame, int httpStatusCode);
    void onLoadError(int browserId, qint64 frameId, bool isMainFrame, int errorCode, const QString& errorMsg,
                     const QString& failedUrl);

private:
    void retranslateUi();

    QWidget* m_central = nullptr;
    CefViewWidget* m_view = nullptr;
    InformationBox m_informationBox;
};
