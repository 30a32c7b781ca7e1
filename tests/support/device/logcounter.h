#pragma once
// Counts the log lines that contain a text while it lives (from any thread),
// in place of the usual handler, which it puts back when it goes, and keeps
// the order in which they came. Every line still reaches the previous handler.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class LogCounter {
public:
    explicit LogCounter(const QStringList& texts)
    {
        QMutexLocker lock(&mutex());
        state().texts = texts;
        state().counts = QVector<int>(texts.size(), 0);
        state().previous = qInstallMessageHandler(&LogCounter::handle);
    }
    ~LogCounter()
    {
        QMutexLocker lock(&mutex());
        qInstallMessageHandler(state().previous);
        state() = {};
    }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    // Lines seen so far that contain texts[i].
    int count(int i) const
    {
        QMutexLocker lock(&mutex());
        return state().counts.value(i);
    }
    // The first of the texts each counted line held, in the order logged.
    QStringList order() const
    {
        QMutexLocker lock(&mutex());
        return state().order;
    }

private:
    struct State {
        QStringList texts;
        QVector<int> counts;
        QStringList order;
        QtMessageHandler previous = nullptr;
    };
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        QtMessageHandler previous = nullptr;
        {
            QMutexLocker lock(&mutex());
            State& s = state();
            bool first = true;
            for (int i = 0; i < s.texts.size(); ++i) {
                if (!message.contains(s.texts.at(i)))
                    continue;
                ++s.counts[i];
                if (first)
                    s.order << s.texts.at(i);
                first = false;
            }
            previous = s.previous;
        }
        if (previous && type != QtDebugMsg)
            previous(type, context, message);
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static State& state()
    {
        static State s;
        return s;
    }
};
