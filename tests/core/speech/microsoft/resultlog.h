#pragma once
// Every result of an engine as "<kind> <text>", with the thread it came on.
#include "core/speech/microsoftspeech.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

struct ResultLog : QObject {
    QStringList results;
    bool offGuiThread = false;
    explicit ResultLog(MicrosoftSpeech& engine)
    {
        // Direct: the slot runs on whatever thread emits.
        connect(&engine, &MicrosoftSpeech::asrResult, this,
                [this](bool suc, const QString& text, XFYunWebApiDomestic::TVASRResultType kind) {
                    if (QThread::currentThread() != QCoreApplication::instance()->thread())
                        offGuiThread = true;
                    results << QStringLiteral("%1%2 %3").arg(suc ? "" : "!").arg(int(kind)).arg(text);
                }, Qt::DirectConnection);
    }
};
