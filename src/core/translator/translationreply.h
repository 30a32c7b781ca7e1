#pragma once
#include <QJsonObject>
#include <QString>

// The translated text of an iFlytek-shaped reply: data.result.trans_result.dst,
// empty when any level is missing or not of its type.
QString iflytekTranslation(const QJsonObject& reply);
