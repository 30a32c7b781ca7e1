#include "core/speech/iflytekresults.h"

#include "core/speech/replycode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace IFlytek {

using Kind = XFYunWebApiDomestic::TVASRResultType;

QString noSpeechMessage()
{
    return QCoreApplication::translate("XFYunWebApiDomestic", "您好像没有说话或者按键时间过短");
}

Reply parseReply(const QString& message)
{
    Reply reply;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (!doc.isObject())
        return reply;
    reply.isObject = true;
    reply.object = doc.object();
    reply.errorCode = replyErrorCode(reply.object.value(QLatin1String("code")));
    const QJsonObject data = reply.object.value(QLatin1String("data")).toObject();
    reply.status = data.value(QLatin1String("status")).toInt();
    reply.hasResult = data.value(QLatin1String("result")).isObject();
    reply.result = data.value(QLatin1String("result")).toObject();
    const QJsonArray words = reply.result.value(QLatin1String("ws")).toArray();
    for (const QJsonValue& word : words) {
        const QJsonArray candidates = word.toObject().value(QLatin1String("cw")).toArray();
        if (!candidates.isEmpty())
            reply.text += candidates.first().toObject().value(QLatin1String("w")).toString();
    }
    reply.isLast = reply.result.value(QLatin1String("ls")).toBool();
    const double sn = reply.result.value(QLatin1String("sn")).toDouble();
    reply.sn = (sn >= 0 && sn <= 4294967295.0) ? static_cast<unsigned>(sn) : 0;
    reply.hasPgs = reply.result.contains(QLatin1String("pgs"));
    return reply;
}

QList<Emission> ResultFolder::dynamicCorrection(const QJsonObject& result, const QString& text,
                                                bool isLast, unsigned sn, int status)
{
    Q_UNUSED(sn)
    QList<Emission> out;
    const QString pgs = result.value(QLatin1String("pgs")).toString();
    if (pgs == QLatin1String("apd")) {
        qDebug() << "动态修正 确认结果：" << text << " isLast: " << isLast;
        out.append({Kind::Confirm, text});
        const bool opensText = m_complete.isEmpty() && m_fixResult.isEmpty();
        if (opensText)
            m_complete = text;
        out.append({Kind::ShowText, m_complete});
        qDebug() << "complete: " << m_complete << " fixResult: " << m_fixResult << "status: " << status;
        const bool chainedRepeat = m_longAudio && status == 0
            && m_complete.lastIndexOf(m_fixResult) != 0;
        if (!chainedRepeat) {
            m_complete += m_fixResult;
            // Folded in once: a second appended piece must not add it again.
            m_fixResult.clear();
        }
        if (isLast) {
            // A piece that opened the text is in it already.
            if (!opensText)
                m_complete += text;
            qDebug() << "动态修正 完整结果：" << m_complete;
            if (m_complete.isEmpty()) {
                out.append({Kind::Error, noSpeechMessage()});
            } else {
                out.append({Kind::ShowText, m_complete});
                out.append({Kind::Finish, m_complete});
            }
        }
    } else if (pgs == QLatin1String("rpl")) {
        qDebug() << "动态修正 中间结果：" << text;
        const QJsonArray range = result.value(QLatin1String("rg")).toArray();
        if (range.size() > 1 && range.at(0).toDouble() == 1 && range.at(1).toDouble() == 1)
            m_complete.clear();
        m_fixResult = text;
        out.append({Kind::Continue, text});
        out.append({Kind::ShowText, m_complete + text});
    } else {
        qDebug() << "dynamic correction piece of unknown kind ignored";
    }
    return out;
}

QList<Emission> ResultFolder::plainAccumulation(const QString& text, bool isLast, unsigned sn)
{
    QList<Emission> out;
    out.append({Kind::Confirm, text});
    m_completeNoFix += text;
    out.append({Kind::ShowText, m_completeNoFix});
    qDebug() << "无修正 确认结果：" << text << " sn:" << sn << "nofix: " << m_completeNoFix;
    if (isLast) {
        if (m_completeNoFix.isEmpty()) {
            out.append({Kind::Error, noSpeechMessage()});
        } else {
            out.append({Kind::ShowText, m_completeNoFix});
            out.append({Kind::Finish, m_completeNoFix});
        }
        qDebug() << "无修正 完整结果：" << m_completeNoFix;
    }
    return out;
}

} // namespace IFlytek
