/*
 * Builds the two scripts that link a page to the program across script worlds. A page call becomes
 * JSON text in a DOM event; the relay parses it, adds its own origin and, for a query, its token,
 * and calls the object on the web channel. Events and answers travel back as DOM events, and the
 * relay passes on only those that match its origin or token. Both templates are filled from the
 * same event names, and a change to a message's fields on one side needs the matching change on
 * the other.
 */
#include "cefView/cefpagescripts.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace CefPageScripts {
namespace {

// DOM event types between the two worlds.
constexpr char kToProgram[] = "zym-bridge-call";
constexpr char kToPage[] = "zym-bridge-answer";

// QJsonDocument takes an array or object at the top, so the text is wrapped in an array and the
// brackets are cut off again: ["ab"] loses its first character, then its last, and leaves "ab"
// with its quotes. Quotes and backslashes in text come out escaped, so they cannot end the literal
// early.
QString jsString(const QString& text)
{
    // A JSON string is a JavaScript string literal.
    return QString::fromUtf8(QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Calls made before the channel is up wait in order in waiting and are delivered once bridge is
// set. The DOM listener lets through only invoke and query, so a page cannot send drag regions by
// that event. The token is drawn anew for each document: query ids start at 1 again after a
// navigation, and the token keeps an old document's answer from reaching the new one. Region
// changes are gathered for 100 ms and sent only when their JSON differs from the last; as
// lastRegions starts as null, the first collection is sent even when empty.
const char* const kRelay = R"JS(
(function () {
  'use strict';
  var TO_PROGRAM = %1, TO_PAGE = %2, OBJECT = %3;
  // Read here, in this world, where no page script can change them.
  var origin = window.location.origin;
  var words = new Uint32Array(4);
  window.crypto.getRandomValues(words);
  var token = Array.prototype.join.call(words, '-');
  var bridge = null, waiting = [];

  function toPage(message) {
    document.dispatchEvent(new CustomEvent(TO_PAGE, {detail: JSON.stringify(message)}));
  }
  function deliver(m) {
    if (m.kind === 'invoke')
      bridge.invokeMethod(origin, String(m.name), Array.isArray(m.args) ? m.args : []);
    else if (m.kind === 'query')
      bridge.query(origin, token, Number(m.id), String(m.request));
    else if (m.kind === 'regions')
      bridge.reportDragRegions(origin, m.regions);
  }
  function send(m) {
    if (bridge) deliver(m); else waiting.push(m);
  }
  document.addEventListener(TO_PROGRAM, function (e) {
    if (typeof e.detail !== 'string') return;
    var m;
    try { m = JSON.parse(e.detail); } catch (x) { return; }
    if (m && (m.kind === 'invoke' || m.kind === 'query')) send(m);
  });

  // Drag regions: every element whose computed -webkit-app-region is drag or
  // no-drag, in document order, as [drag, x, y, width, height] in CSS pixels.
  var lastRegions = null, regionTimer = 0;
  function collectRegions() {
    regionTimer = 0;
    var out = [], all = document.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) {
      var r = getComputedStyle(all[i]).getPropertyValue('-webkit-app-region');
      if (r !== 'drag' && r !== 'no-drag') continue;
      var b = all[i].getBoundingClientRect();
      if (b.width > 0 && b.height > 0) out.push([r === 'drag' ? 1 : 0, b.left, b.top, b.width, b.height]);
    }
    var text = JSON.stringify(out);
    if (text === lastRegions) return;
    lastRegions = text;
    send({kind: 'regions', regions: out});
  }
  function regionsMayHaveChanged() {
    if (!regionTimer) regionTimer = setTimeout(collectRegions, 100);
  }
  new MutationObserver(regionsMayHaveChanged).observe(document, {childList: true, subtree: true, attributes: true, characterData: true});
  window.addEventListener('load', regionsMayHaveChanged);
  window.addEventListener('resize', regionsMayHaveChanged);
  window.addEventListener('scroll', regionsMayHaveChanged, true);
  document.addEventListener('DOMContentLoaded', regionsMayHaveChanged);

  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects[OBJECT];
    bridge.eventBroadcast.connect(function (to, name, args) {
      if (to === origin) toPage({kind: 'event', name: name, args: args});
    });
    bridge.queryAnswered.connect(function (to, id, success, response, error) {
      if (to === token) toPage({kind: 'answer', id: id, success: success, response: response, error: error});
    });
    waiting.splice(0).forEach(deliver);
  });
})();
)JS";

// The tables have no prototype, so an event named "toString" finds no inherited function. A query
// is stored before it is posted and removed before its callback runs, so a repeated answer finds
// nothing. Listeners run from a copy of the list, which lets one remove itself without the next
// being skipped. An exception is thrown again from a timer, so it still shows up as a page error
// while the remaining listeners run. Query ids start at 1, which leaves 0 to mean that nothing was
// sent.
const char* const kPage = R"JS(
(function () {
  'use strict';
  var TO_PROGRAM = %1, TO_PAGE = %2, NAME = %3;
  // Taken now, so a page that replaces them later cannot break the bridge.
  var CE = window.CustomEvent, stringify = JSON.stringify, parse = JSON.parse;
  var dispatch = EventTarget.prototype.dispatchEvent;
  var listeners = Object.create(null), queries = Object.create(null), nextQuery = 1;

  function post(message) {
    dispatch.call(document, new CE(TO_PROGRAM, {detail: stringify(message)}));
  }
  function report(error) {
    setTimeout(function () { throw error; });
  }
  document.addEventListener(TO_PAGE, function (e) {
    var m;
    try { m = parse(e.detail); } catch (x) { return; }
    if (m.kind === 'event') {
      (listeners[m.name] || []).slice().forEach(function (fn) {
        try { fn.apply(null, m.args); } catch (x) { report(x); }
      });
    } else if (m.kind === 'answer') {
      var q = queries[m.id];
      delete queries[m.id];
      if (!q) return;
      try {
        if (m.success) { if (typeof q.onSuccess === 'function') q.onSuccess(m.response); }
        else if (typeof q.onFailure === 'function') q.onFailure(m.error, m.response);
      } catch (x) { report(x); }
    }
  });

  var bridge = {
    invokeMethod: function (name) {
      post({kind: 'invoke', name: String(name), args: Array.prototype.slice.call(arguments, 1)});
    },
    addEventListener: function (name, fn) {
      if (typeof fn !== 'function') return;
      var list = listeners[name] || (listeners[name] = []);
      if (list.indexOf(fn) < 0) list.push(fn);
    },
    removeEventListener: function (name, fn) {
      var list = listeners[name];
      if (!list) return;
      var i = list.indexOf(fn);
      if (i >= 0) list.splice(i, 1);
    },
    query: function (q) {
      if (!q || q.request === undefined) return 0;
      var id = nextQuery++;
      queries[id] = q;
      post({kind: 'query', id: id, request: String(q.request)});
      return id;
    }
  };
  Object.defineProperty(window, NAME, {value: Object.freeze(bridge), enumerable: true});
})();
)JS";

QString qwebchannelSource()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // Without the library the relay fails where it creates QWebChannel, so bridge stays null and
    // page calls only queue up.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "qwebchannel.js is missing: pages cannot reach the program";
        return {};
    }
    return QString::fromUtf8(file.readAll());
}
}

// The library comes first because the relay uses QWebChannel as soon as it runs. The newline keeps
// a closing line comment in the library from swallowing the relay's first line.
QString relayScript()
{
    // qwebchannel.js defines QWebChannel in this world only.
    return qwebchannelSource() + QLatin1Char('\n')
        + QString::fromLatin1(kRelay).arg(jsString(QLatin1String(kToProgram)), jsString(QLatin1String(kToPage)),
                                          jsString(QLatin1String(kChannelObjectName)));
}

QString pageScript(const QString& bridgeObjectName)
{
    // The three-argument arg() replaces all markers in one pass, so a "%2" inside the bridge name
    // stays as it is.
    return QString::fromLatin1(kPage).arg(jsString(QLatin1String(kToProgram)), jsString(QLatin1String(kToPage)),
                                          jsString(bridgeObjectName));
}

} // namespace CefPageScripts
