#pragma once
// QCefEvent: a named event the program sends to the page (QCefView::broadcastEvent).
// Listeners the page added for the name get the arguments in order.
#include <QString>
#include <QVariantList>

class QCefEvent {
public:
    QCefEvent() = default;
    explicit QCefEvent(const QString& name)
        : m_name(name)
    {
    }

    void setEventName(const QString& name) { m_name = name; }
    QString eventName() const { return m_name; }

    void setArguments(const QVariantList& arguments) { m_arguments = arguments; }
    QVariantList& arguments() { return m_arguments; }
    const QVariantList& arguments() const { return m_arguments; }

private:
    QString m_name;
    QVariantList m_arguments;
};
