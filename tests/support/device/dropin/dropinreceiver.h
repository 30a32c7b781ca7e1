#pragma once
// The drop-in receiver: a libhidapi-hidraw.so.0 made of the fake hidapi and
// the mouse simulator. First on LD_LIBRARY_PATH it takes the place of the
// system's hidapi in a real Zym, which then finds one simulated receiver
// (configured as receiverconfig.h says) and links to the mouse behind it.
namespace FakeReceiver {

// Written to standard error once, when the library is loaded: a test that
// starts a program with the drop-in sees that it is the one in use.
constexpr char kLoadedLine[] = "fake receiver: drop-in hidapi loaded";

// The lines of ZYM_FAKE_RECEIVER_LOG besides "write" and a written report
// as hex (report id included): "write 00a55a065201ff00".
constexpr char kStreamingStarted[] = "streaming started";
constexpr char kStreamingStopped[] = "streaming stopped";

} // namespace FakeReceiver
