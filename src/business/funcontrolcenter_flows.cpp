// Translation, OCR and meeting flows of the control centre: the translators'
// and OCR clients' answers and the capture tool's OCR request.
#include "business/funcontrolcenter.h"
#include "core/setting/inifileinf.h"
#include "core/translator/xunfeitranslator.h"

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

// Until the flows are written: the iFlytek translator, to the voice target.
void FunControlCenter::translate(QString text) { if (!text.isEmpty()) xunfeiTranslator->translate(text, QStringLiteral("auto"), IniFileInf::get_keydefine(QStringLiteral("translatelangstr"))); }
