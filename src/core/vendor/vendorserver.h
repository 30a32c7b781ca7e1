#pragma once
// The vendor's own servers: the administration server (key set, device
// profile, upload token, update check) and the content server (meeting
// summary). Base URLs and the product key are deployment settings
// (deploy.ini "adminBaseUrl", "contentBaseUrl", "productKey"). Values that
// come from outside (a device's serial and model) are percent-encoded, so they
// can never add or change query items. URLs are never logged.
#include <QByteArray>
#include <QString>

namespace VendorServer {

inline constexpr char kKeySetPath[] = "/api/system/v3/getKey";
inline constexpr char kDeviceProfilePath[] = "/api/system/v1/authOpenKey";
inline constexpr char kUploadTokenPath[] = "/api/package/uploadToken";
inline constexpr char kPackageUpdatePath[] = "/api/app/v1/packageUpdate";
inline constexpr char kMeetingSummaryPath[] = "/api/content/v1/meeting_summary";
inline constexpr char kCustomer[] = "Tavrune";
inline constexpr int kPmId = 2;

QString adminBaseUrl();    // without a trailing "/"
QString contentBaseUrl();  // without a trailing "/"
QString productKey();
// The object-storage service's form-upload URL used by the log upload.
QString storageUploadUrl();

QByteArray keySetUrl();
QByteArray deviceProfileUrl(const QString& serial, const QString& productModel);
QByteArray uploadTokenUrl();
// The form body of an upload-token request, values percent-encoded.
QByteArray uploadTokenForm(const QString& fileName, const QString& folder);
QByteArray packageUpdateUrl();
QByteArray meetingSummaryUrl();

} // namespace VendorServer
