/*
 * Follows four nested keys without checks, since Qt turns a missing or mistyped level into an
 * empty value.
 */
#include "core/translator/translationreply.h"

QString iflytekTranslation(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("data")).toObject()
        .value(QStringLiteral("result")).toObject()
        .value(QStringLiteral("trans_result")).toObject()
        .value(QStringLiteral("dst")).toString();
}
