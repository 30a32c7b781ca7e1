/*
 * Reads a dictation reply into a Reply and folds its text into the list of signals to emit.
 * ResultFolder keeps two separate texts: dynamicCorrection works on numbered pieces that can be
 * withdrawn, while plainAccumulation just appends to m_completeNoFix. Both end on the last piece
 * with Finish, or with Error when nothing was recognised. startNextConnection carries the numbered
 * text over to a new connection, and clearAll empties both texts.
 */
#include "core/speech/iflytekresults.h"

#include "core/speech/replycode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace IFlytek {

using Kind = XFYunWebApiDomestic::TVASRResultType;

// Tells the user that nothing seems to have been said or the key was held too briefly. Context and
// source text together form the translation key, so changing either loses existing translations.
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
    // Missing or mistyped fields turn into empty objects and default values, so the reads below
    // need no checks; hasResult tells an absent result from an empty one.
    const QJsonObject data = reply.object.value(QLatin1String("data")).toObject();
    reply.status = data.value(QLatin1String("status")).toInt();
    reply.hasResult = data.value(QLatin1String("result")).isObject();
    reply.result = data.value(QLatin1String("result")).toObject();
    const QJsonArray words = reply.result.value(QLatin1String("ws")).toArray();
    for (const QJsonValue& word : words) {
        const QJsonArray candidates = word.toObject().value(QLatin1String("cw")).toArray();
        // Later candidates are ignored, and a word without candidates is skipped because first()
        // needs an element. Words whose first candidates are "你" and "好" give "你好".
        if (!candidates.isEmpty())
            reply.text += candidates.first().toObject().value(QLatin1String("w")).toString();
    }
    reply.isLast = reply.result.value(QLatin1String("ls")).toBool();
    const double sn = reply.result.value(QLatin1String("sn")).toDouble();
    // The range is tested before the cast, since converting a double that does not fit into
    // unsigned is undefined.
    reply.sn = (sn >= 0 && sn <= 4294967295.0) ? static_cast<unsigned>(sn) : 0;
    reply.hasPgs = reply.result.contains(QLatin1String("pgs"));
    if (reply.hasPgs && !reply.result.value(QLatin1String("sn")).isDouble())
        qWarning() << "dictation piece without a number; held as number 0";
    return reply;
}

QString ResultFolder::complete() const
{
    QString text = m_earlier;
    // QMap iterates in ascending key order, so pieces follow their numbers even if they arrived
    // out of order.
    for (const QString& piece : m_pieces)
        text += piece;
    return text;
}

void ResultFolder::startNextConnection()
{
    // Must run before the pieces are cleared. With "A" held and pieces 1 "B" and 2 "C", this
    // becomes "ABC", and the next piece 1 lands behind it.
    m_earlier = complete();
    m_pieces.clear();
    m_fixResult.clear();
}

void ResultFolder::clearAll()
{
    m_earlier.clear();
    m_pieces.clear();
    m_fixResult.clear();
    m_completeNoFix.clear();
}

void ResultFolder::removeRange(const QJsonValue& range)
{
    const QJsonArray rg = range.toArray();
    // A short array or a non-number yields -1, which the test below rejects.
    const double from = rg.size() >= 2 ? rg.at(0).toDouble(-1) : -1;
    const double to = rg.size() >= 2 ? rg.at(1).toDouble(-1) : -1;
    if (from < 0 || to < from) {
        qWarning() << "replacement piece without a usable range; nothing removed";
        return;
    }
    // Both ends are included: rg [2,3] on pieces 1 to 3 leaves piece 1. erase returns the next
    // iterator, so the loop advances by hand.
    for (auto it = m_pieces.begin(); it != m_pieces.end();) {
        if (double(it.key()) >= from && double(it.key()) <= to)
            it = m_pieces.erase(it);
        else
            ++it;
    }
}

QList<Emission> ResultFolder::dynamicCorrection(const QJsonObject& result, const QString& text,
                                                bool isLast, unsigned sn, int status)
{
    QList<Emission> out;
    const QString pgs = result.value(QLatin1String("pgs")).toString();
    if (pgs == QLatin1String("apd")) {
        qDebug() << "动态修正 确认结果：" << text << " isLast: " << isLast;
        // A repeated number overwrites its piece, so a resent one is not doubled.
        m_pieces.insert(sn, text);
        out.append({Kind::Confirm, text});
        out.append({Kind::ShowText, complete()});
        qDebug() << "complete: " << complete() << " fixResult: " << m_fixResult << "status: " << status;
    } else if (pgs == QLatin1String("rpl")) {
        qDebug() << "动态修正 中间结果：" << text;
        // Removal comes before the insert; the other way round, a new piece numbered inside the
        // range would be erased at once.
        removeRange(result.value(QLatin1String("rg")));
        m_pieces.insert(sn, text);
        m_fixResult = text;
        out.append({Kind::Continue, text});
        out.append({Kind::ShowText, complete()});
    } else {
        qDebug() << "dynamic correction piece of unknown kind ignored";
        return out;
    }
    // The service's last piece, of either kind, ends the recognition.
    if (isLast) {
        const QString whole = complete();
        qDebug() << "动态修正 完整结果：" << whole;
        // Text from earlier connections counts too, so an empty last connection still finishes
        // normally.
        if (whole.isEmpty()) {
            out.append({Kind::Error, noSpeechMessage()});
        } else {
            out.append({Kind::ShowText, whole});
            out.append({Kind::Finish, whole});
        }
    }
    return out;
}

QList<Emission> ResultFolder::plainAccumulation(const QString& text, bool isLast, unsigned sn)
{
    QList<Emission> out;
    // Pieces "你" then "好" show "你" and then "你好", while Confirm carries just the new piece. The
    // number sn is merely logged.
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
