#pragma once
// Time and chance as the speech clients see them: the wall clock that dates a
// signature, the monotonic clock that paces frames and the random draw of a
// nonce. The defaults are the system's; tests put in their own.
#include <QDateTime>
#include <QtGlobal>

#include <functional>

struct SpeechClock {
    std::function<QDateTime()> utcNow;                 // current time, UTC
    std::function<qint64()> monotonicMs;               // milliseconds, never goes back
    std::function<quint64(quint64 maxInclusive)> randomUpTo; // uniform 0..maxInclusive

    static SpeechClock system();
};
