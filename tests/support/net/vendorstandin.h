#pragma once
// Stand-in for the vendor's servers on one StubHttpsServer: the five requests
// of the administration and content servers, the object-storage form upload
// the log upload sends its files to, and the installer download. It checks
// what the real servers check (required query items and form fields, issued
// one-time tokens and their storage keys, the product key) and answers with
// the fields the program relies on. The key set goes out the way the program
// decodes it (scrambled, checksummed, hex), with the scrambling byte shared
// through deploy.ini.
//
//   VendorStandIn vendor;             // fake credentials, default settings
//   vendor.registerOn(server);
//   vendor.applyDeploySettings(server);   // deploy.ini now points at it
//
// Handlers run on the server's thread; the accessors here are thread-safe.
#include "stubhttpsserver.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class VendorStandIn {
public:
    static constexpr char kStoragePath[] = "/storage/upload";
    static constexpr char kInstallerPath[] = "/download/Update.exe";

    struct Device {
        QString country = QStringLiteral("cn");
        QString product;
        QString voiceSrc = QStringLiteral("xunfei");
        QString mShort;  // empty: left out of the reply
        QString mLong;
    };

    VendorStandIn();

    // The key-set JSON served (every value a string). Default: fake values.
    void setKeySet(const QJsonObject& keySet);
    QJsonObject keySet() const;
    static QJsonObject fakeKeySet();
    // Its values, for checks that none of them reaches a log.
    static QStringList fakeKeySetValues();
    void setScrambleByte(quint8 scramble);
    quint8 scrambleByte() const;
    void setProductKey(const QString& key);
    // The release the update check announces: its version, the installer it
    // serves and that installer's SHA-256 ("sha256"). With a signing key set,
    // also "signature": the key's Ed25519 signature over the digest.
    void setLatestRelease(int versions, const QByteArray& installerBytes);
    // Announces this SHA-256 (hex) in place of the served bytes' own, until
    // the next setLatestRelease; "" leaves the field out.
    void setAnnouncedSha256(const QString& hex);
    // Signs every release with a fresh Ed25519 key from now on; its public key
    // (base64 of the raw key) joins deploySettings() as "updatePublicKey".
    void useSigningKey();
    QString updatePublicKey() const;  // "" without a signing key
    // A serial the device-profile request knows; any other gets errCode 10002
    // and the default country only.
    void addDevice(const QString& serial, const Device& device);

    void registerOn(StubHttpsServer& server);
    // deploy.ini entries that point the program at server.
    QList<QPair<QString, QString>> deploySettings(const StubHttpsServer& server) const;
    void applyDeploySettings(const StubHttpsServer& server) const;

    // Objects stored through the storage upload: storage key -> bytes.
    QHash<QString, QByteArray> storedObjects() const;
    int tokensIssued() const;
    QStringList issuedTokens() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
