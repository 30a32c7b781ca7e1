/*
 * Blocks the calling thread; zero or negative pauses return at once, as the unsigned cast would
 * make a negative one huge.
 */
#include "business/typingsleeper.h"

#include <QThread>

void ThreadSleeper::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
