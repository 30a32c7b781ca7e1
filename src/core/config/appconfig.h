/*
 * Holds the keys and addresses of the cloud services as plain strings that only loadFromJson()
 * writes. A new object starts with all of them empty, one successful load replaces the whole set,
 * and the getters then hand out copies. There is no lock, so loading while another thread reads
 * needs outside synchronisation. The members, getters and properties are declared here, while the
 * link between a member and its JSON key is in the table behind fields().
 */
#pragma once
// The cloud key set: the credentials of every cloud service, fetched from
// the vendor's server as one JSON object of strings. Every value is a secret
// or service configuration: none of them is ever logged.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// The properties are marked CONSTANT and have no change signal, so a QML binding keeps the value
// it read first. loadFromJson() therefore has to run before anything binds to them, and a later
// reload would not reach such bindings.
class AppConfig : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString iatAppId READ iatAppId CONSTANT)
    Q_PROPERTY(QString iatAppKey READ iatAppKey CONSTANT)
    Q_PROPERTY(QString iatAppSecret READ iatAppSecret CONSTANT)
    Q_PROPERTY(QString otsAppId READ otsAppId CONSTANT)
    Q_PROPERTY(QString otsAppKey READ otsAppKey CONSTANT)
    Q_PROPERTY(QString otsAppSecret READ otsAppSecret CONSTANT)
    Q_PROPERTY(QString ocrAppId READ ocrAppId CONSTANT)
    Q_PROPERTY(QString ocrAppKey READ ocrAppKey CONSTANT)
    Q_PROPERTY(QString ocrAppSecret READ ocrAppSecret CONSTANT)
    Q_PROPERTY(QString cnUrlStr READ cnUrlStr CONSTANT)
    Q_PROPERTY(QString intIatAppId READ intIatAppId CONSTANT)
    Q_PROPERTY(QString intIatAppKey READ intIatAppKey CONSTANT)
    Q_PROPERTY(QString intIatAppSecret READ intIatAppSecret CONSTANT)
    Q_PROPERTY(QString intOtsAppId READ intOtsAppId CONSTANT)
    Q_PROPERTY(QString intOtsAppKey READ intOtsAppKey CONSTANT)
    Q_PROPERTY(QString intOtsAppSecret READ intOtsAppSecret CONSTANT)
    Q_PROPERTY(QString intOcrAppId READ intOcrAppId CONSTANT)
    Q_PROPERTY(QString intOcrAppKey READ intOcrAppKey CONSTANT)
    Q_PROPERTY(QString intOcrAppSecret READ intOcrAppSecret CONSTANT)
    Q_PROPERTY(QString intUrlStr READ intUrlStr CONSTANT)
    Q_PROPERTY(QString azureTranslateKey READ azureTranslateKey CONSTANT)
    Q_PROPERTY(QString azureTranslateUrl READ azureTranslateUrl CONSTANT)
    Q_PROPERTY(QString azureOcrKey READ azureOcrKey CONSTANT)
    Q_PROPERTY(QString azureOcrUrl READ azureOcrUrl CONSTANT)
    Q_PROPERTY(QString tencentAsrSecretid READ tencentAsrSecretid CONSTANT)
public:
    // Loads nothing by itself: the getters return empty strings until loadFromJson() succeeds.
    explicit AppConfig(QObject* parent = nullptr);

    // Parses json; false (fields unchanged) when it is not JSON at all.
    // Otherwise every field is overwritten from the top-level object: a
    // missing key, a non-string value or a non-object document gives "".
    bool loadFromJson(const QByteArray& json);

    // The JSON keys, in reading order.
    static QStringList jsonKeys();

    // An empty result can mean that nothing was loaded, that the key was missing or that its value
    // was not a string. The getters do not tell these cases apart, so callers must test for empty
    // before they use a value.
    QString iatAppId() const { return m_iatAppId; }
    QString iatAppKey() const { return m_iatAppKey; }
    QString iatAppSecret() const { return m_iatAppSecret; }
    QString otsAppId() const { return m_otsAppId; }
    QString otsAppKey() const { return m_otsAppKey; }
    QString otsAppSecret() const { return m_otsAppSecret; }
    QString ocrAppId() const { return m_ocrAppId; }
    QString ocrAppKey() const { return m_ocrAppKey; }
    QString ocrAppSecret() const { return m_ocrAppSecret; }
    QString cnUrlStr() const { return m_cnUrlStr; }
    QString intIatAppId() const { return m_intIatAppId; }
    QString intIatAppKey() const { return m_intIatAppKey; }
    QString intIatAppSecret() const { return m_intIatAppSecret; }
    QString intOtsAppId() const { return m_intOtsAppId; }
    QString intOtsAppKey() const { return m_intOtsAppKey; }
    QString intOtsAppSecret() const { return m_intOtsAppSecret; }
    QString intOcrAppId() const { return m_intOcrAppId; }
    QString intOcrAppKey() const { return m_intOcrAppKey; }
    QString intOcrAppSecret() const { return m_intOcrAppSecret; }
    QString intUrlStr() const { return m_intUrlStr; }
    QString azureTranslateKey() const { return m_azureTranslateKey; }
    QString azureTranslateUrl() const { return m_azureTranslateUrl; }
    QString azureOcrKey() const { return m_azureOcrKey; }
    QString azureOcrUrl() const { return m_azureOcrUrl; }
    QString tencentAsrSecretid() const { return m_tencentAsrSecretid; }
    // This getter and the next have no matching Q_PROPERTY, so the two values are reachable from
    // C++ but not by property name.
    QString tencentAsrAppid() const { return m_tencentAsrAppid; }
    QString tencentAsrSecretkey() const { return m_tencentAsrSecretkey; }

private:
    // Only declared here and defined in the source file, which keeps the table's layout out of the
    // header. As a nested type used by a private static method, it can name the private members
    // below without friends.
    struct Field;
    // Returns a reference to one table shared by all instances. It describes where values go and
    // holds no values itself.
    static const std::vector<Field>& fields();

    // Each member below is bound to its JSON key by a row in fields(). A member added without a
    // row would compile but stay empty after every load, and jsonKeys() would not list its key.
    QString m_iatAppId;
    QString m_iatAppKey;
    QString m_iatAppSecret;
    QString m_otsAppId;
    QString m_otsAppKey;
    QString m_otsAppSecret;
    QString m_ocrAppId;
    QString m_ocrAppKey;
    QString m_ocrAppSecret;
    QString m_cnUrlStr;
    QString m_intIatAppId;
    QString m_intIatAppKey;
    QString m_intIatAppSecret;
    QString m_intOtsAppId;
    QString m_intOtsAppKey;
    QString m_intOtsAppSecret;
    QString m_intOcrAppId;
    QString m_intOcrAppKey;
    QString m_intOcrAppSecret;
    QString m_intUrlStr;
    QString m_azureTranslateKey;
    QString m_azureTranslateUrl;
    QString m_azureOcrKey;
    QString m_azureOcrUrl;
    QString m_tencentAsrSecretid;
    QString m_tencentAsrAppid;
    QString m_tencentAsrSecretkey;
};
