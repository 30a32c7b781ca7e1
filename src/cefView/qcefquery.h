#pragma once
// QCefQuery: one query of the page (CallBridge.query) as the program sees it,
// and the answer it sends back with QCefView::responseQCefQuery.
#include <QMetaType>
#include <QString>

class QCefQuery {
public:
    QCefQuery() = default;
    QCefQuery(const QString& request, qint64 id)
        : m_request(request)
        , m_id(id)
    {
    }

    QString request() const { return m_request; }
    qint64 id() const { return m_id; }

    // success reaches the page's onSuccess(response); a failure its
    // onFailure(error, response).
    void setResponseResult(bool success, const QString& response, int error = 0)
    {
        m_success = success;
        m_response = response;
        m_error = error;
    }
    bool result() const { return m_success; }
    QString response() const { return m_response; }
    int error() const { return m_error; }

private:
    QString m_request;
    qint64 m_id = -1;
    bool m_success = false;
    QString m_response;
    int m_error = 0;
};

Q_DECLARE_METATYPE(QCefQuery)
