#pragma once
// The scripts a view puts into every document of its main frame, at document
// creation, before any script of the page runs:
//  - the relay, in a script world of its own (kBridgeWorld), which alone sees
//    the web channel: it forwards the page's calls with the document's origin,
//    hands events and answers back, and reports the drag regions;
//  - the page's object (window.<bridge name>), in the page's own world,
//    which talks to the relay through DOM events carrying JSON text.
// What page authors may use is described in README.md beside this file.
#include <QString>

namespace CefPageScripts {

// The script world of the relay and the web channel.
constexpr unsigned kBridgeWorld = 17;
// The name of the bridge object on the channel (only the relay sees it).
inline constexpr char kChannelObjectName[] = "zymBridge";

QString relayScript();
QString pageScript(const QString& bridgeObjectName);

} // namespace CefPageScripts
