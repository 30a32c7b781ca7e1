/*
 * Copies the named variables when built and writes them back when destroyed, so changes in between
 * last only for its scope.
 */
#pragma once
// Environment variables put back as they were (set, empty or unset) when
// this goes.
#include <QByteArray>
#include <QList>
#include <QPair>

#include <initializer_list>

class SavedEnvironment {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_saved.append({QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    }
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            // Null stands for a variable that was unset; one set to "" is empty but not null, and
            // stays set.
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    QList<QPair<QByteArray, QByteArray>> m_saved;
};
