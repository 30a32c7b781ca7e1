#pragma once
// What the drop-in receiver plugs in, read from the environment of the
// program that loads it:
//   ZYM_FAKE_RECEIVER          "none": no receiver at all (unset: one receiver)
//   ZYM_FAKE_RECEIVER_AUDIO    the mSBC file the mouse streams while recording
//                              (default: the simulator's tone440.msbc)
//   ZYM_FAKE_RECEIVER_MODEL    the model text the mouse reports (default "TBWQX41")
//   ZYM_FAKE_RECEIVER_SERIAL   its serial number, 12 hex digits
//   ZYM_FAKE_RECEIVER_REPLIES  "normal", "silent" or "malformed"
//   ZYM_FAKE_RECEIVER_LOG      a file that gets one line per command written
//                              and per start or stop of streaming
// A value that cannot be used leaves the default in place and is named in
// `problems`, so a mistyped setting is seen rather than silently ignored.
#include "mousesimulator.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct FakeReceiverConfig {
    bool plugged = true;
    MouseSimulator::Profile profile;
    QString audioFile;
    QString logFile; // empty: no log
    QStringList problems;

    // The longest model text whose reply still fits one report, with its
    // version bytes and terminator.
    static constexpr int kMaxModelBytes = MouseSimulator::kReportSize - 8;

    static FakeReceiverConfig fromEnvironment(const QProcessEnvironment& env);
};
