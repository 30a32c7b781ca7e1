#pragma once
// Records what a speech engine reports, in order, for comparing against the
// exact sequence of result kinds a test expects.
#include "core/speech/iflytekresults.h"

#include <QObject>

using AsrResults = QList<IFlytek::Emission>;

// "2:'text', 6:'text'" for failure messages.
QString describeResults(const AsrResults& results);

class ResultRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Connects to any signal of the shape (bool, QString, TVASRResultType).
    template <typename Sender, typename Signal>
    void listen(Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &ResultRecorder::record);
    }
    const AsrResults& results() const { return m_results; }
    int count(XFYunWebApiDomestic::TVASRResultType kind) const;
    bool allSucceeded() const { return m_allSucceeded; }
    void clear() { m_results.clear(); m_allSucceeded = true; }

public slots:
    void record(bool success, const QString& text, XFYunWebApiDomestic::TVASRResultType kind);

private:
    AsrResults m_results;
    bool m_allSucceeded = true;
};
