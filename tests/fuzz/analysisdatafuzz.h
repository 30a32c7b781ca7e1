#pragma once
#include <QByteArray>
#include <QString>

// One fuzz input against the reply parser: a fresh mouse gets the input as
// one packet, then again cut into 64-byte reports (as the receiver delivers
// them), so both single frames and sequences (audio then a reply) are run.
// Shared by the libFuzzer target and the corpus replay test.
namespace AnalysisDataFuzz {

struct Outcome {
    QString sn;
    QString model;
    QString firmware;
    int battery = 0;
    int dpi = 0;
    int wheelSwitch = 0;
    int linkModel = 0;
};

Outcome run(const QByteArray& input);

} // namespace AnalysisDataFuzz
