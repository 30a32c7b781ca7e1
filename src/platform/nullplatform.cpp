/*
 * Fills in for the input facilities by returning a failure value (0, false or an empty string) at
 * once, so callers need no separate path for a missing display. The "logged" flags are static
 * locals, so a warning appears once per process, however many objects exist.
 */
#include "platform/nullplatform.h"

#include <QDebug>

namespace {
// One line per facility is enough to explain why nothing happens.
void logUnavailableOnce(bool& logged, const char* what)
{
    if (logged)
        return;
    logged = true;
    qWarning() << what << "is unavailable: no X display";
}
}

int NullKeySynth::sendKeys(const QVector<KeyStroke>&)
{
    static bool logged = false;
    logUnavailableOnce(logged, "key synthesis");
    return 0;
}

quint32 NullKeySynth::mapVirtualKey(quint32, quint32)
{
    return 0;
}

bool NullHotKeyService::registerVirtualKey(int, quint32, quint32)
{
    static bool logged = false;
    logUnavailableOnce(logged, "global hot keys");
    return false;
}

bool NullHotKeyService::registerRawKeycode(int id, quint32, quint32 modifiers)
{
    // Shares the flag of registerVirtualKey(), so trying both kinds of registration logs one line.
    return registerVirtualKey(id, 0, modifiers);
}

bool NullHotKeyService::unregisterHotKey(int)
{
    return false; // nothing is ever registered
}

bool NullInputMonitor::start()
{
    static bool logged = false;
    logUnavailableOnce(logged, "global input hooks");
    return false;
}

QString NullSelectionSource::selectedText()
{
    static bool logged = false;
    logUnavailableOnce(logged, "selected-text capture");
    return {};
}
