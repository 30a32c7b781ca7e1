#include "core/upload/logupload.h"

#include "core/vendor/vendorserver.h"
#include "curl/curlwrapper.h"
#include "utils/apppaths.h"
#include "utils/systemutils.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkInterface>
#include <QTemporaryDir>

namespace LogUpload {
namespace {
QMutex& sourcesMutex()
{
    static QMutex mutex;
    return mutex;
}

IdSources& installedSources()
{
    static IdSources sources = defaultIdSources();
    return sources;
}

IdSources currentSources()
{
    QMutexLocker lock(&sourcesMutex());
    return installedSources();
}

struct Grant {
    bool ok = false;
    QString token;
    QString key;
};

// Asks the administration server for a token and storage key for one file.
Grant requestGrant(const QString& fileName, const QString& folder)
{
    const std::string reply = CurlWrapper::postInterface(VendorServer::uploadTokenUrl().toStdString(),
                                                         VendorServer::uploadTokenForm(fileName, folder).toStdString());
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    if (doc.isNull()) {
        qDebug() << "JSON 解析失败";
        return {};
    }
    const QJsonObject object = doc.object();
    qDebug() << "code:" << object.value(QStringLiteral("code")).toInt();
    qDebug() << "msg:" << object.value(QStringLiteral("msg")).toString();
    const QJsonObject data = object.value(QStringLiteral("data")).toObject();
    return {true, data.value(QStringLiteral("token")).toString(), data.value(QStringLiteral("key")).toString()};
}

std::string storeFile(const Grant& grant, const QString& path)
{
    const std::vector<CurlWrapper::Part> parts = {
        {"token", grant.token.toStdString()},
        {"file", QFile::encodeName(path).toStdString()},
        {"key", grant.key.toStdString()},
    };
    return CurlWrapper::postMultiInterface(VendorServer::storageUploadUrl().toStdString(), parts, {});
}

// Both files may grow while they are sent (the log takes the upload's own
// lines, a recording under way takes audio), and a file that changes size
// under libcurl fails the transfer: send a copy made now, under the file's
// own name. False when the copy cannot be made.
bool storeSnapshot(const Grant& grant, const QString& source, QByteArray& reply)
{
    QTemporaryDir snapshotDir;
    const QString snapshot = snapshotDir.filePath(QFileInfo(source).fileName());
    if (!snapshotDir.isValid() || !QFile::copy(source, snapshot))
        return false;
    reply = QByteArray::fromStdString(storeFile(grant, snapshot));
    return true;
}
}

IdSources defaultIdSources()
{
    IdSources s;
    s.machineUuid = [] { return getMachineUuid(); };
    s.interfaceAddresses = [] {
        QStringList addresses;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
            if (i.isValid() && !(i.flags() & QNetworkInterface::IsLoopBack))
                addresses.append(i.hardwareAddress());
        }
        return addresses;
    };
    s.today = [] { return QDate::currentDate(); };
    return s;
}

void setIdSources(const IdSources& sources)
{
    const IdSources defaults = defaultIdSources();
    QMutexLocker lock(&sourcesMutex());
    IdSources& s = installedSources();
    s.machineUuid = sources.machineUuid ? sources.machineUuid : defaults.machineUuid;
    s.interfaceAddresses = sources.interfaceAddresses ? sources.interfaceAddresses : defaults.interfaceAddresses;
    s.today = sources.today ? sources.today : defaults.today;
}

void resetIdSources()
{
    setIdSources({});
}

QString uploaderId(const QString& serial)
{
    if (!serial.isEmpty())
        return serial;
    const IdSources sources = currentSources();
    const QString machine = appSpecificMachineId(sources.machineUuid());
    if (!machine.isEmpty())
        return machine;
    const QStringList addresses = sources.interfaceAddresses();
    qDebug() << "network interface addresses:" << addresses;
    return addresses.isEmpty() ? QString() : addresses.first().toUpper();
}

QString uploadFolder(const QString& uploaderId)
{
    return QStringLiteral("upload/log/") + currentSources().today().toString(QStringLiteral("yyyyMMdd"))
        + QLatin1Char('/') + uploaderId + QLatin1Char('/');
}

} // namespace LogUpload

int logUpload(const QString& id)
{
    using namespace LogUpload;
    qDebug() << "logUpload" << ": 1";
    const QString logPath = AppPaths::logFile();
    if (!QFile::exists(logPath)) {
        qDebug() << "file is not exist";
        return NoLogFile;
    }
    const QString folder = uploadFolder(uploaderId(id));

    const Grant logGrant = requestGrant(QStringLiteral("Log.txt"), folder);
    if (!logGrant.ok)
        return Failed;
    qDebug() << QFileInfo(logPath).absoluteFilePath();
    if (!QFile::exists(logPath)) {
        qDebug() << "文件不存在";
        return NoLogFile;
    }
    QByteArray stored;
    if (!storeSnapshot(logGrant, logPath, stored)) {
        qWarning() << "log file could not be copied for the upload";
        return Failed;
    }
    const QJsonDocument storedDoc = QJsonDocument::fromJson(stored);
    if (storedDoc.isNull()) {
        qDebug() << "JSON 解析失败";
        return Failed;
    }
    const QJsonObject storedObject = storedDoc.object();
    if (!storedObject.contains(QStringLiteral("hash")) || !storedObject.contains(QStringLiteral("key"))) {
        // The reply may echo what it refused; the grant's token and key stay out of the log.
        QString text = QString::fromUtf8(stored);
        for (const QString& secret : {logGrant.token, logGrant.key})
            if (!secret.isEmpty())
                text.replace(secret, QStringLiteral("<redacted>"));
        qDebug() << "log upload refused:" << text;
        return Failed;
    }

    const QString pcmPath = AppPaths::soundPcm();
    if (!QFile::exists(pcmPath)) {
        qDebug() << "";
        return Uploaded;
    }
    const Grant pcmGrant = requestGrant(QStringLiteral("sound.pcm"), folder);
    if (!pcmGrant.ok)
        return Uploaded;
    QFile pcm(pcmPath);
    if (!pcm.open(QIODevice::ReadOnly)) {
        qDebug() << "无法打开文件！";
        return Uploaded;
    }
    pcm.close();
    QByteArray pcmStored;
    if (!storeSnapshot(pcmGrant, pcmPath, pcmStored)) {
        qWarning() << "recording could not be copied for the upload";
        return Uploaded;
    }
    if (QJsonDocument::fromJson(pcmStored).isNull())
        qDebug() << "JSON 解析失败";
    return Uploaded;
}
