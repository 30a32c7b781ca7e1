/*
 * Runs one input through a single MouseDevice twice, whole and then sliced (150 bytes go in as 64,
 * 64 and 22), so the values returned reflect state from both passes.
 */
#include "analysisdatafuzz.h"

#include "core/device/mousedevice.h"

namespace AnalysisDataFuzz {

Outcome run(const QByteArray& input)
{
    MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, {});
    mouse.analysisData(input);
    for (int at = 0; at < input.size(); at += 64)
        mouse.analysisData(input.mid(at, 64));
    Outcome out;
    out.sn = mouse.sn();
    out.model = mouse.model();
    out.firmware = mouse.firmware();
    out.battery = mouse.battery();
    out.dpi = mouse.dpi();
    out.wheelSwitch = mouse.wheelSwitch();
    out.linkModel = mouse.linkModel();
    return out;
}

} // namespace AnalysisDataFuzz
