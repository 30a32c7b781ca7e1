/*
 * Builds fixed reply scripts in playing order: timed steps while audio comes in, then the steps
 * held until the client ends it.
 */
#include "standinscripts.h"

#include "iflytekstandin.h"
#include "tencentstandin.h"

namespace StandInScripts {

AsrScript iflytekSession()
{
    // The range {1, 1} makes piece 2 replace piece 1 alone; piece 3 then only adds the full stop.
    return {
        AsrScriptStep::sendAfter(10, IFlytekStandin::piece(1, QStringLiteral("这是"), false, 1, QStringLiteral("apd"))),
        AsrScriptStep::sendAfter(20, IFlytekStandin::piece(2, QStringLiteral("这是替身服务"), false, 1,
                                                           QStringLiteral("rpl"), {1, 1})),
        AsrScriptStep::sendOnEnd(IFlytekStandin::piece(3, QStringLiteral("。"), true, 2, QStringLiteral("apd"))),
    };
}

AsrScript tencentSession()
{
    // Both results carry index 0, so the second supersedes the first. The final reply is listed
    // because a script takes the place of the default answer to the end.
    return {
        // One sentence (index 0), heard in part and then closed.
        AsrScriptStep::sendAfter(10, TencentStandin::resultReply(QStringLiteral("这是"), 0, 0)),
        AsrScriptStep::sendOnEnd(TencentStandin::resultReply(QStringLiteral("这是替身服务。"), 2, 0)),
        AsrScriptStep::sendOnEnd(TencentStandin::finalReply()),
    };
}

} // namespace StandInScripts
