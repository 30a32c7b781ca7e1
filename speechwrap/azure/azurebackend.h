#pragma once
#include "speechbackend.h"

#include <memory>

namespace sorvanta {

// The Azure speech service over its public websocket protocol. Both run
// kinds use the conversation endpoint; SORVANTA_ENDPOINT (a wss:// origin)
// replaces the regional host, for tests. TLS uses Qt's default configuration,
// so the program's extra CA file is trusted too; verification stays on.
std::unique_ptr<SpeechBackend> makeAzureBackend();

} // namespace sorvanta
