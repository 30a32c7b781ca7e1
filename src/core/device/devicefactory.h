#pragma once
#include <QString>

class HIDDevice;

// The model object for a pair of USB id texts (exact, case-sensitive match).
// The receiver's pair yields the one shared `MouseDevice`, which the caller
// must never delete; every other pair yields a new object the caller owns.
HIDDevice* createHIDDevice(const QString& vid, const QString& pid);
