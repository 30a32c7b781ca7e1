#pragma once
// iFlytek machine translation ("POST /v2/ots"). Checks, as the service does:
// the digest against the body bytes that arrived, the HMAC signature rebuilt
// from the headers that arrived (host, date, request line, digest), the date
// within five minutes, the API key, and the body (app_id, both languages, the
// Base64 of UTF-8 text). Refusals: 401/403 with a "message" for the
// signature, date and key; a 200 reply with a non-zero "code" and no "data"
// for a bad body. Default answer: the text prefixed with "[<to>] ".
#include "cloudstandin.h"

class XfyunTranslateStandIn : public CloudStandIn {
public:
    explicit XfyunTranslateStandIn(const StandInCredentials& credentials) : CloudStandIn(credentials) {}

    QByteArray path() const override { return "/v2/ots"; }

    // A well-formed success reply carrying dst as the translation.
    static StubReply successReply(const QString& dst);

protected:
    Checker checker() const override;
    Answerer defaultAnswerer() const override;
};
