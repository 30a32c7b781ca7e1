#pragma once
// Reading the dictation service's replies and folding its pieces into the
// session's running text. The client feeds every reply through this and
// emits what comes back, in order.
#include "core/speech/xfyunwebapidomestic.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace IFlytek {

struct Reply {
    bool isObject = false;    // false: not a JSON object, ignore it
    QJsonObject object;
    QString errorCode;        // empty: code 0
    int status = 0;           // data.status
    bool hasResult = false;   // data.result is an object
    QJsonObject result;       // data.result
    QString text;             // the first candidate of every word, joined
    bool isLast = false;      // data.result.ls
    unsigned sn = 0;          // data.result.sn
    bool hasPgs = false;      // dynamic correction information present
};
Reply parseReply(const QString& message);

struct Emission {
    XFYunWebApiDomestic::TVASRResultType kind;
    QString text;
    bool operator==(const Emission& o) const { return kind == o.kind && text == o.text; }
};

QString noSpeechMessage();

// The session's text. With dynamic correction the service numbers every
// piece (`sn`): "apd" adds the piece under its number, "rpl" first removes
// the pieces numbered rg[0] to rg[1] and then adds itself; the text is the
// held pieces in number order. Without correction the pieces just add up.
class ResultFolder {
public:
    // apd/rpl pieces (a reply with `pgs`).
    QList<Emission> dynamicCorrection(const QJsonObject& result, const QString& text, bool isLast,
                                      unsigned sn, int status);
    // Replies without correction information: plain accumulation.
    QList<Emission> plainAccumulation(const QString& text, bool isLast, unsigned sn);

    // Long audio: the next connection numbers its pieces from 1 again; the
    // text so far stays in front of them.
    void startNextConnection();
    void clearAll();

    // Everything recognised so far, with dynamic correction.
    QString complete() const;
    QString completeNoFix() const { return m_completeNoFix; }
    bool nothingRecognised() const { return complete().isEmpty() && m_completeNoFix.isEmpty(); }

private:
    void removeRange(const QJsonValue& range);

    QString m_earlier;               // text of the earlier connections (long audio)
    QMap<unsigned, QString> m_pieces; // by sn, on this connection
    QString m_fixResult;             // the latest replacement piece, for the log
    QString m_completeNoFix;
};

} // namespace IFlytek
