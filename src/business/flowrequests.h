#pragma once
// The translation and OCR requests the control centre has on their way. Each
// gets an id and remembers the scene it was made for, whether its translation
// is to be typed, and the function run it belongs to. Every function start
// begins a new run, so an answer can tell whether the user has moved on since
// its request: results are routed by their own request, never by whatever
// function happens to be current when they arrive.
#include "business/sencetype.h"

#include <QHash>
#include <QtGlobal>

#include <optional>

class FlowRequests {
public:
    struct Request {
        SENCE_TYPE scene = SENCE_VOICE_INPUT;
        bool typeIt = false; // a voice translation's result is also typed
        quint64 run = 0;
    };

    // A function starts: every open request now belongs to an earlier run.
    void functionStarted() { ++m_run; }
    quint64 run() const { return m_run; }

    // Opens a request of the current run; ids start at 1 and never repeat.
    quint64 open(SENCE_TYPE scene, bool typeIt);
    // Closes the request and gives it back; nothing for an id that is not open.
    std::optional<Request> take(quint64 id);
    // No function has started since the request was made.
    bool isCurrent(const Request& request) const { return request.run == m_run; }
    int openCount() const { return int(m_open.size()); }

private:
    QHash<quint64, Request> m_open;
    quint64 m_lastId = 0;
    quint64 m_run = 0;
};
