/*
 * Records what the view later needs to report about a load, the certificate error and the kind of
 * navigation, while the browser asks its questions.
 */
#include "cefView/cefwebpage.h"

#include <QDebug>
#include <QWebEngineCertificateError>

void CefWebPage::clearLoadState()
{
    m_certificateError = 0;
    m_certificateErrorText.clear();
}

bool CefWebPage::certificateError(const QWebEngineCertificateError& error)
{
    m_certificateError = int(error.error());
    m_certificateErrorText = error.errorDescription();
    qWarning() << "page refused for its certificate:" << error.url().toString(QUrl::RemoveQuery | QUrl::RemoveFragment)
               << m_certificateError << m_certificateErrorText;
    // False rejects the certificate, so the load fails.
    return false;
}

bool CefWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Frames inside the page navigate too and must not overwrite the main frame's record.
    if (isMainFrame) {
        m_navigationType = type;
        m_navigationUrl = url;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
