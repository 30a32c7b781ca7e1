/*
 * Gives settings pages rows of one common width and switches that take their state from the stored
 * setting once, when made, and write it back on each change.
 */
#include "settingrows.h"

#include "core/setting/inifileinf.h"
#include "widget/el/switch.h"

#include <QHBoxLayout>

namespace SettingRows {

FormItem* row(QWidget* label, QWidget* field, FormItem::FormType type)
{
    return new FormItem(label, field, type, kLabelMinWidth, kFieldMinWidth);
}

el::Switch* storedSwitch(const QString& key, QWidget* parent, const std::function<void(bool on)>& changed)
{
    auto* sw = new el::Switch(parent);
    sw->setChecked(IniFileInf::get_keydefine(key) == QLatin1String("1"));
    // The lambda keeps its own copies of key and changed, since the caller's arguments may be gone
    // by then; with sw as context the connection ends with the switch.
    QObject::connect(sw, &el::Switch::stateChanged, sw, [key, changed](int state) {
        IniFileInf::set_keydefine(key, state != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        if (changed)
            changed(state != 0);
    });
    return sw;
}

QWidget* switchField(el::Switch* sw, QWidget* parent)
{
    auto* field = new QWidget(parent);
    auto* layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addWidget(sw);
    return field;
}

}
