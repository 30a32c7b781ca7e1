#pragma once
// Ways for the program's own tests to provoke, in the real Zym, what no
// user action can yet reach from outside a running program: background work
// that is busy when the user quits, a crash while the program shuts down,
// and the way to the hidden diagnostics page.
// Each is off unless its environment variable is set.
namespace TestHooks {

// ZYM_TEST_POOL_TRANSFER=<https URL>: one multipart POST to that URL on the
// global pool, the way uploads, transcriptions and summaries send.
// ZYM_TEST_POOL_BUSY_MS=<ms>: one pool task that blocks that long and heeds
// nothing (work the program cannot stop).
void startPoolWork();

// ZYM_TEST_CRASH_AT_SHUTDOWN=1: a segmentation fault at the last step of shutdown.
void crashAtShutdownIfAsked();

// ZYM_TEST_SHOW_DEBUG_ENTRY=1: the side bar shows the diagnostics page's
// entry, which the program keeps hidden, so a test can reach that page as
// a user reaches the others.
bool showDebugEntry();

} // namespace TestHooks
