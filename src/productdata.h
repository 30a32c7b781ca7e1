#pragma once
// The product data that ships beside the program, one file per model:
// <program folder>/device/<name>defaultkey.json, with the model pictures
// <model>-1.png beside it. A model name comes from the mouse, so it reaches
// a file name only when it is a plain name (DeviceFileUtils::isSafeMarkerName);
// any other model has no product data.
#include <QJsonObject>
#include <QString>

namespace ProductData {

// The folder of the files: the program's own "device" folder, unless
// `setFolder` named another (tests); an empty folder restores the default.
QString folder();
void setFolder(const QString& folder);

// The name part of the file: the model text "JTQX41" has a file of its own,
// every other model is named by its model name.
QString namePart(const QString& model, const QString& modelText);
QString filePath(const QString& model, const QString& modelText);
// The model's picture; empty for a model name that cannot be a file name.
QString picturePath(const QString& model);

} // namespace ProductData

// The "data" object of the model's product file; an empty object (with a log
// line) when the file is missing, is not JSON, or is not a JSON object.
QJsonObject loadProductData(const QString& model, const QString& modelText);
