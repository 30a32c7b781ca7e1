#pragma once
// The sessions zym-standins answers every dictation with, shared with the
// tests that prove what each leaves in the user's window.
#include "scriptedspeechserver.h"

namespace StandInScripts {

// iFlytek with dynamic correction: "这是" appended, then a replacement of
// that piece by "这是替身服务", then "。" appended as the last piece.
AsrScript iflytekSession();
// Tencent: one sentence heard in part ("这是"), then closed as
// "这是替身服务。" once the audio has ended, then the final reply.
AsrScript tencentSession();

} // namespace StandInScripts
