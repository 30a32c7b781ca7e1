// Recognition result processing of the control centre: what becomes of every
// interim, confirmed and final text of the three engines.
#include "business/funcontrolcenter.h"

#include <QDebug>

void FunControlCenter::processingRecognitionResults(bool success, QString text,
                                                    XFYunWebApiDomestic::TVASRResultType kind)
{
    // Typing, pop-up texts and hand-overs are not written yet: each result
    // is only logged by its kind.
    Q_UNUSED(text);
    qDebug() << "FunControlCenter result" << success << int(kind) << "scene" << int(mSence);
}
