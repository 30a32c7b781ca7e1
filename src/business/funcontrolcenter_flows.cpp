// Translation, OCR and meeting flows of the control centre: the translators'
// and OCR clients' answers and the capture tool's OCR request.
#include "business/funcontrolcenter.h"

#include <QDebug>

// The flows are not written yet: each answer is only logged.

void FunControlCenter::onTranslationFinished(QString text)
{
    Q_UNUSED(text);
    qDebug() << "FunControlCenter translation result, scene" << int(mSence);
}

void FunControlCenter::onTranslationError(QString error)
{
    qDebug() << "FunControlCenter translation error:" << error;
}

void FunControlCenter::onOcrFinished(QString text)
{
    Q_UNUSED(text);
    qDebug() << "FunControlCenter OCR result, scene" << int(mSence);
}

void FunControlCenter::onCaptureTransfer(int type)
{
    qDebug() << "FunControlCenter capture request" << type;
}
