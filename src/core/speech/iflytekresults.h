#pragma once
// Reading the dictation service's replies and folding its pieces into the
// session's running text. The client feeds every reply through this and
// emits what comes back, in order.
#include "core/speech/xfyunwebapidomestic.h"

#include <QJsonObject>
#include <QList>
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

class ResultFolder {
public:
    void setLongAudio(bool on) { m_longAudio = on; }

    // apd/rpl pieces (a reply with `pgs`).
    QList<Emission> dynamicCorrection(const QJsonObject& result, const QString& text, bool isLast,
                                      unsigned sn, int status);
    // Replies without correction information: plain accumulation.
    QList<Emission> plainAccumulation(const QString& text, bool isLast, unsigned sn);

    void clearCorrection() { m_complete.clear(); m_fixResult.clear(); }
    void clearPlain() { m_completeNoFix.clear(); }
    void clearAll() { clearCorrection(); clearPlain(); }

    QString complete() const { return m_complete; }
    QString fixResult() const { return m_fixResult; }
    QString completeNoFix() const { return m_completeNoFix; }
    bool nothingRecognised() const { return m_complete.isEmpty() && m_completeNoFix.isEmpty(); }

private:
    bool m_longAudio = false;
    QString m_complete;
    QString m_fixResult;
    QString m_completeNoFix;
};

} // namespace IFlytek
