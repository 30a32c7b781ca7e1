#pragma once
// The administration server's answer to a device-profile request
// ("/api/system/v1/authOpenKey"), read into what the program stores.
#include <QByteArray>
#include <QString>

#include <optional>

struct DeviceProfileReply {
    enum Kind {
        Unreadable,   // no body, or not a JSON object
        CountryOnly,  // errCode 10002: the server knows the country only
        Profile,      // errCode 0
        ServerError,  // any other errCode
    };
    static constexpr int kCountryOnlyCode = 10002;

    Kind kind = Unreadable;
    int errCode = 0;
    QString msg;
    QString product;
    // Each is set only when the reply carries it as a text, so a field the
    // server left out keeps its previous value.
    std::optional<QString> country;
    std::optional<QString> voiceSrc;
    std::optional<QString> mShort;
    std::optional<QString> mLong;

    static DeviceProfileReply parse(const QByteArray& body);
};
