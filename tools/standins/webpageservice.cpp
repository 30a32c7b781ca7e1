// The vendor's web pages the program shows: the AI assistant page, which
// shows the text the program hands it, and the help site, which shows which
// article (model and language) it was opened on.
#include "standinservice.h"

#include "stubhttpsserver.h"

namespace {
const QByteArray kAiPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>AI</title>
<style>
  body { margin: 0; font: 22px sans-serif; color: #303133; background: #ffffff; }
  header { height: 56px; line-height: 56px; padding-left: 20px; background: #409eff; color: #ffffff; }
  p { margin: 20px; }
</style></head>
<body><header>Zym AI (stand-in)</header><p id="voiceChange">voiceChange: -</p><p id="onSendData">onSendData: -</p>
<script>
  ['voiceChange', 'onSendData'].forEach(function (name) {
    CallBridge.addEventListener(name, function (value) {
      document.getElementById(name).textContent = name + ': ' + value;
    });
  });
</script></body></html>)";

const QByteArray kHelpPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Help</title>
<style>
  body { margin: 0; font: 22px sans-serif; color: #303133; background: #ffffff; }
  h1 { margin: 0; padding: 16px 20px; font-size: 26px; background: #ecf5ff; color: #409eff; }
  p { margin: 20px; }
</style></head>
<body><h1>Help (stand-in)</h1><p id="article"></p>
<script>
  function show() { document.getElementById('article').textContent = 'article ' + decodeURIComponent(location.hash); }
  window.addEventListener('hashchange', show);
  show();
</script></body></html>)";
}

void registerWebPageService(StandInContext& context)
{
    context.https.route("GET", "/Hestlane/", StubReply::text(kAiPage));
    context.https.route("GET", "/helps/", StubReply::text(kHelpPage));
    context.deployEntries += qMakePair(QStringLiteral("aiPageBaseUrl"), context.https.origin());
    context.deployEntries += qMakePair(QStringLiteral("helpSiteBaseUrl"), context.https.origin());
}
