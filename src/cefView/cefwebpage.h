#pragma once
// The web page behind a QCefView: certificate errors are refused, always
// (the page then fails to load, with the error kept for the view's
// loadError), and the kind of each main-frame navigation is kept for the
// view's loadStart.
#include <QWebEnginePage>

class CefWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    // The last certificate error of the current load (0: none) and its text.
    int certificateErrorCode() const { return m_certificateError; }
    QString certificateErrorText() const { return m_certificateErrorText; }
    void clearLoadState();

    NavigationType lastNavigationType() const { return m_navigationType; }
    QUrl lastNavigationUrl() const { return m_navigationUrl; }

protected:
    bool certificateError(const QWebEngineCertificateError& error) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    int m_certificateError = 0;
    QString m_certificateErrorText;
    NavigationType m_navigationType = NavigationTypeTyped;
    QUrl m_navigationUrl;
};
