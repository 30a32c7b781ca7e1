#pragma once
#include <QString>
#include <QStringList>

// The product's mouse models by the names they advertise over Bluetooth. A
// name belongs to the product when it contains one of them (case-sensitive).
namespace BleNameFilter {

const QStringList& modelNames();
bool accepts(const QString& advertisedName);

} // namespace BleNameFilter
