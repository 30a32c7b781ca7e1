#pragma once
// Collects what the library reports through its two callbacks, from any
// thread, as "text <kind> <text>" and "log <line>" entries in arrival order.
#include "sorvanta.h"

#include <QMutex>
#include <QStringList>
#include <QtTest>

#include <memory>

struct CallbackLog {
    QMutex lock;
    QStringList entries;

    SpeechTextCallback textCallback()
    {
        return [this](std::string_view text, int kind) {
            QMutexLocker l(&lock);
            entries.append(QStringLiteral("text %1 %2").arg(kind).arg(QString::fromUtf8(text.data(), int(text.size()))));
        };
    }
    SpeechLogCallback logCallback()
    {
        return [this](std::string line) {
            QMutexLocker l(&lock);
            entries.append(QStringLiteral("log ") + QString::fromStdString(line));
        };
    }
    QStringList snapshot()
    {
        QMutexLocker l(&lock);
        return entries;
    }
    QStringList texts(int kind)
    {
        QStringList out;
        const QString head = QStringLiteral("text %1 ").arg(kind);
        for (const QString& e : snapshot())
            if (e.startsWith(head))
                out.append(e.mid(head.size()));
        return out;
    }
    bool has(const QString& entry) { return snapshot().contains(entry); }
};
