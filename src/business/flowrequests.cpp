/*
 * Numbers requests from 1 and removes each one as it is taken, so a second take of an id yields
 * nothing.
 */
#include "business/flowrequests.h"

quint64 FlowRequests::open(SENCE_TYPE scene, bool typeIt)
{
    const quint64 id = ++m_lastId;
    m_open.insert(id, Request{scene, typeIt, m_run});
    return id;
}

std::optional<FlowRequests::Request> FlowRequests::take(quint64 id)
{
    const auto it = m_open.find(id);
    if (it == m_open.end())
        return std::nullopt;
    const Request request = it.value();
    m_open.erase(it);
    return request;
}
