#pragma once
// Pieces the settings pages build their rows from: a row at the pages' common
// widths, a switch that mirrors a "1"/"0" setting, and the holder a switch
// sits in as a row's field.
#include "widget/formitem.h"

#include <functional>

class QString;

namespace el {
class Switch;
}

namespace SettingRows {

constexpr int kLabelMinWidth = 240;
constexpr int kFieldMinWidth = 240;

FormItem* row(QWidget* label, QWidget* field, FormItem::FormType type = FormItem::FT_P2);

// A switch that shows on exactly when `key` holds "1". Its initial state is
// set before anything is connected, so making it writes nothing; every later
// change stores "1" or "0" under `key` at once and then calls `changed`.
el::Switch* storedSwitch(const QString& key, QWidget* parent, const std::function<void(bool on)>& changed = {});

// A widget holding `sw` in a horizontal layout with margins (0, 5, 0, 5).
QWidget* switchField(el::Switch* sw, QWidget* parent);

}
