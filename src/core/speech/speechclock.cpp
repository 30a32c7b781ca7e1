/*
 * Builds the system's set of clock functions as three lambdas for the struct.
 */
#include "core/speech/speechclock.h"

#include <QElapsedTimer>

#include <random>

SpeechClock SpeechClock::system()
{
    SpeechClock clock;
    clock.utcNow = [] { return QDateTime::currentDateTimeUtc(); };
    clock.monotonicMs = [] {
        // The static timer starts at the first call, so readings count from then and just their
        // differences mean something.
        static QElapsedTimer started = [] { QElapsedTimer t; t.start(); return t; }();
        return started.elapsed();
    };
    clock.randomUpTo = [](quint64 maxInclusive) {
        // One generator per thread, seeded from the system's random device.
        thread_local std::mt19937_64 engine{std::random_device{}()};
        std::uniform_int_distribution<quint64> draw(0, maxInclusive);
        return draw(engine);
    };
    return clock;
}
