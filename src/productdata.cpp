/*
 * Builds the paths of a model's product file and picture, and reads the product file's "data"
 * object. Paths start from the program's device folder or an override kept in a function-local
 * static. Loading checks the name part before the path is used, and failures end in an empty
 * object.
 */
#include "productdata.h"

#include "utils/apppaths.h"
#include "utils/devicefileutils.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
}

namespace ProductData {

QString folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return AppPaths::programDir() + QStringLiteral("/device");
}

void setFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString namePart(const QString& model, const QString& modelText)
{
    return modelText == QLatin1String("JTQX41") ? modelText : model;
}

QString filePath(const QString& model, const QString& modelText)
{
    return folder() + QLatin1Char('/') + namePart(model, modelText) + QStringLiteral("defaultkey.json");
}

QString picturePath(const QString& model)
{
    // The model becomes part of the path, so it is checked first. filePath makes no such check;
    // its caller has to.
    if (!DeviceFileUtils::isSafeMarkerName(model))
        return {};
    return folder() + QLatin1Char('/') + model + QStringLiteral("-1.png");
}

} // namespace ProductData

QJsonObject loadProductData(const QString& model, const QString& modelText)
{
    const QString name = ProductData::namePart(model, modelText);
    if (!DeviceFileUtils::isSafeMarkerName(name)) {
        qWarning() << "model name unfit for a file name, no product data:" << name;
        return {};
    }
    QFile file(ProductData::filePath(model, modelText));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qWarning() << "Failed to open file for reading:" << file.errorString();
    // A file that did not open goes on as empty text. The parser reports that as an error too, and
    // the last line then returns an empty object, so no early return is needed.
    const QByteArray text = file.isOpen() ? file.readAll() : QByteArray();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "Failed to parse JSON:" << error.errorString();
    if (!document.isObject())
        qWarning() << "JSON is not an object";
    return document.object().value(QStringLiteral("data")).toObject();
}
